/*
 * Drives the signature pad with real mouse and key events in a small QML window and checks what it
 * hands back. Each test builds a PadScene, opens the pad with capture(), draws with drag() and
 * closes it by a button or Escape. The QML handler then notes the answer in a list and passes a
 * confirmed PNG to the signature provider. The tests read both ends: the list for how often and
 * how the pad answered, the provider for the signature now held.
 */
#include "presentation/providers/signature_notifier.h"
#include "support/app/app_workspace.h"
#include "support/root_window_driver.h"

#include <QImage>
#include <QQuickStyle>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

// The QML module is linked in statically; without this reference its plugin would not be
// registered and the scene's import of Quillbrook.App could fail.
Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

namespace {

// The pad as the main screen uses it: a confirmed drawing becomes the run's signature.
const QByteArray scene = R"(
import QtQuick
import QtQuick.Controls
import Quillbrook.App

ApplicationWindow {
    visible: true
    property var answers: []
    property alias pad: pad

    SignaturePad {
        id: pad
        onFinished: png => {
            answers.push(png === null ? "none" : "png")
            if (png !== null)
                AppContainer.signatureProvider.replace(png)
        }
    }
}
)";

struct PadScene {
    PadScene()
        : ui(scene, QSize(600, 500)) {}

    QObject* pad() const { return ui.root()->property("pad").value<QObject*>(); }
    QStringList answers() const { return ui.root()->property("answers").toStringList(); }
    QQuickItem* surface() const { return ui.find(QStringLiteral("signatureSurface")); }
    bool confirmEnabled() const {
        return ui.find(QStringLiteral("signatureConfirm"))->property("enabled").toBool();
    }

    void capture() {
        // QML functions with untyped parameters take QVariant, so each text is wrapped in one; a
        // plain QString argument would not match the signature.
        QMetaObject::invokeMethod(pad(), "capture", Q_ARG(QVariant, QStringLiteral("Signature")),
                                  Q_ARG(QVariant, QStringLiteral("Draw your signature above")),
                                  Q_ARG(QVariant, QStringLiteral("Cancel")),
                                  Q_ARG(QVariant, QStringLiteral("Clear All")),
                                  Q_ARG(QVariant, QStringLiteral("Confirm")));
        // Opening may take several turns of the event loop, and the clicks that follow need the
        // pad in place.
        QTRY_VERIFY(pad()->property("opened").toBool());
    }
    bool closed() const {
        return waitUntil([this] { return !pad()->property("visible").toBool(); });
    }

    /// Presses at `from` of the surface, moves by the offsets and releases.
    void drag(QPointF from, const QList<QPointF>& offsets) {
        QQuickItem* area = surface();
        // The mouse functions of QTest take window coordinates, so the point on the surface is
        // mapped first.
        const QPoint start = area->mapToScene(from).toPoint();
        QTest::mousePress(ui.window(), Qt::LeftButton, Qt::NoModifier, start);
        QPoint at = start;
        for (const QPointF& offset : offsets) {
            // Offsets count from the press, not from the previous point: after a press at (40,
            // 80), {20, 10} and {60, -20} lead to (60, 90) and (100, 60).
            at = start + offset.toPoint();
            QTest::mouseMove(ui.window(), at);
        }
        QTest::mouseRelease(ui.window(), Qt::LeftButton, Qt::NoModifier, at);
    }

    // Members are built in this order and destroyed in reverse, so the workspace exists before the
    // window loads its QML and outlives it.
    AppWorkspace app;
    RootWindowDriver ui;
};

} // namespace

class TestSignaturePad : public QObject {
    Q_OBJECT

private slots:
    // The style has to be chosen before the first Qt Quick Controls type is loaded, hence once
    // ahead of all tests.
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }
    // failOnWarning holds for the running test function only, so it is set anew before each one;
    // the pattern matches any warning text.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    // A click draws nothing; a drag enables confirm, which gives the drawing at three times
    // the surface's size.
    void confirmsADraggedStroke() {
        PadScene scene;
        QVERIFY(scene.ui.exposed());
        scene.capture();
        scene.ui.click(scene.surface());
        QVERIFY(!scene.surface()->property("hasSignature").toBool());
        QVERIFY(!scene.confirmEnabled());

        scene.drag({40, 80}, {{20, 10}, {60, -20}, {120, 15}, {200, -10}, {260, 20}});
        QVERIFY(scene.confirmEnabled());
        // With QB_VIEW_SHOTS naming a folder, a picture of the drawn pad is saved there; otherwise
        // the step is skipped.
        if (const QByteArray dir = qgetenv("QB_VIEW_SHOTS"); !dir.isEmpty()) {
            scene.ui.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/signature.png"));
        }
        // Taken while the pad is still open, as confirming closes it.
        const QSize surfaceSize = scene.surface()->size().toSize();
        scene.ui.click(QStringLiteral("signatureConfirm"));
        QVERIFY(scene.closed());
        QCOMPARE(scene.answers(), QStringList{QStringLiteral("png")});
        const std::optional<QByteArray> held = scene.app.container.signatureProvider().state();
        QVERIFY(held.has_value());
        const QImage image = QImage::fromData(*held, "PNG");
        QCOMPARE(image.size(), surfaceSize * 3);
        QVERIFY(image.hasAlphaChannel());
        // This pixel lies in the corner, away from the stroke, so zero alpha shows that the pad's
        // background is not part of the image.
        QCOMPARE(qAlpha(image.pixel(2, 2)), 0);
    }

    // A press that is recognised as a drag and released at once leaves a one-point stroke:
    // confirm is enabled. Clear, then cancel, keeps the earlier signature; so does Escape.
    void clearThenCancelKeepsTheSignature() {
        PadScene scene;
        QVERIFY(scene.ui.exposed());
        // The bytes need not be a PNG: they are only compared at the end to show that nothing
        // replaced them.
        scene.app.container.signatureProvider().replace(QByteArray("earlier"));
        scene.capture();
        scene.drag({100, 60}, {{30, 0}});
        QVERIFY(scene.confirmEnabled());
        scene.ui.click(QStringLiteral("signatureClear"));
        QVERIFY(!scene.confirmEnabled());
        scene.ui.click(QStringLiteral("signatureCancel"));
        QVERIFY(scene.closed());

        scene.capture();
        QVERIFY(!scene.confirmEnabled());
        QTest::keyClick(scene.ui.window(), Qt::Key_Escape);
        QVERIFY(scene.closed());
        // Each closing answers once with null, which the handler notes as "none" without touching
        // the provider.
        QCOMPARE(scene.answers(), (QStringList{QStringLiteral("none"), QStringLiteral("none")}));
        QCOMPARE(scene.app.container.signatureProvider().state(),
                 std::optional(QByteArray("earlier")));
    }
};

QTEST_MAIN(TestSignaturePad)
#include "tst_signature_pad.moc"
