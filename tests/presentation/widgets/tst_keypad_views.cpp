/*
 * Drives the keypad and the numeric text field as live controls in a window, through synthesized
 * clicks and keys. Each test builds its own KeypadScene, whose QML root gathers what the controls
 * signal into the arrays `results` and `edits`, so C++ reads signals back as properties. The
 * keypad must be shown before its keys are pressed, and a test waits for it to shut before reading
 * the result.
 */
#include "support/app/app_workspace.h"
#include "support/root_window_driver.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickStyle>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

namespace {

// A finish without factors is recorded as "none". Otherwise the three factors are joined with ";"
// and an absent one leaves an empty place, so 4 and 5 alone give "4;5;".
const QByteArray scene = R"(
import QtQuick
import QtQuick.Controls
import Quillbrook.App

ApplicationWindow {
    visible: true
    property var results: []
    property var edits: []
    property alias keypad: keypad
    property alias field: field

    NumericTextField {
        id: field
        objectName: "numericField"
        x: 20; y: 20; width: 160
        label: "L"
        suffix: "m"
        onEdited: text => edits.push(text)
    }

    MeasurementKeypad {
        id: keypad
        onFinished: result => results.push(result === null ? "none"
            : [result.first, result.second, result.third].join(";"))
    }
}
)";

/// The keypad's scene: a numeric field and the keypad, over a run of the application.
struct KeypadScene {
    KeypadScene()
        : ui(scene, QSize(390, 844)) {}

    QObject* keypad() const { return ui.root()->property("keypad").value<QObject*>(); }
    QStringList results() const { return ui.root()->property("results").toStringList(); }
    QString expression() const {
        // A label that is not found reads as an empty string, so the caller's comparison fails
        // instead of dereferencing null.
        QQuickItem* label = ui.find(QStringLiteral("keypadExpression"));
        return label != nullptr ? label->property("text").toString() : QString();
    }
    void show(const QVariant& length, const QVariant& width, const QVariant& height) {
        QMetaObject::invokeMethod(keypad(), "show", Q_ARG(QVariant, QStringLiteral("a")),
                                  Q_ARG(QVariant, length), Q_ARG(QVariant, width),
                                  Q_ARG(QVariant, height));
        // The popup's position reaches 1.0 once it is fully open; clicking earlier could miss keys
        // that are still moving.
        QTRY_COMPARE(keypad()->property("position").toDouble(), 1.0);
    }
    void press(const QString& keyName) { ui.click(QStringLiteral("keypadKey_") + keyName); }
    void typeText(const QString& text) const {
        for (const QChar character : text) {
            QTest::keyClick(ui.window(), character.toLatin1());
        }
    }
    // A closing popup stays visible until its exit transition ends, so this waits, and returns the
    // outcome for the test itself to verify.
    bool shut() const {
        return waitUntil([this] { return !keypad()->property("visible").toBool(); });
    }

    // Declared before `ui`, so the application is set up before the window loads and outlives it
    // on destruction.
    AppWorkspace app;
    RootWindowDriver ui;
};

} // namespace

class TestKeypadViews : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }
    // Qt Test drops this setting after each test function, hence `init` rather than
    // `initTestCase`.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    // The keypad starts from the factors given, types with its keys, and "✓" hands on the
    // factors; a tap outside closes it without any.
    void confirmsTheTypedFactors() {
        KeypadScene scene;
        QVERIFY(scene.ui.exposed());
        scene.show(2.5, 3, QVariant());
        QCOMPARE(scene.expression(), QStringLiteral("2.5 \u00D7 3"));
        if (const QByteArray dir = qgetenv("QB_VIEW_SHOTS"); !dir.isEmpty()) {
            scene.ui.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/keypad.png"));
        }
        scene.press(QStringLiteral("clear"));
        QCOMPARE(scene.expression(), QStringLiteral("0"));
        // The second "times" and the second "point" are refused, so the text grows to "4 × 5." and
        // backspace takes the point off.
        for (const char* key : {"4", "times", "times", "5", "point", "point", "backspace"}) {
            scene.press(QString::fromLatin1(key));
        }
        QCOMPARE(scene.expression(), QStringLiteral("4 \u00D7 5"));
        QQuickItem* second = scene.ui.find(QStringLiteral("keypadSlot1"));
        QVERIFY(second != nullptr);
        QCOMPARE(second->property("border").value<QObject*>()->property("width").toInt(), 2);
        scene.press(QStringLiteral("confirm"));
        QVERIFY(scene.shut());
        QCOMPARE(scene.results(), QStringList{QStringLiteral("4;5;")});

        // Only the height is given, and it moves forward to be the first factor.
        scene.show(QVariant(), QVariant(), 7);
        QCOMPARE(scene.expression(), QStringLiteral("7"));
        QTest::mouseClick(scene.ui.window(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 10));
        QVERIFY(scene.shut());
        QCOMPARE(scene.results(), (QStringList{QStringLiteral("4;5;"), QStringLiteral("none")}));
    }

    // Refused characters never reach the field, typed or pasted, and the cursor stays put.
    void numericFieldDropsRefusedCharacters() {
        KeypadScene scene;
        QVERIFY(scene.ui.exposed());
        QQuickItem* field = scene.ui.find(QStringLiteral("numericField"));
        scene.ui.click(field);
        // Key events go to the item with focus, so typing has to wait for it.
        QTRY_VERIFY(field->hasActiveFocus());
        scene.typeText(QStringLiteral("a2,5b"));
        QCOMPARE(field->property("text").toString(), QStringLiteral("2,5"));
        field->setProperty("cursorPosition", 1);
        scene.typeText(QStringLiteral("-x"));
        QCOMPARE(field->property("text").toString(), QStringLiteral("2,5"));
        QCOMPARE(field->property("cursorPosition").toInt(), 1);

        QGuiApplication::clipboard()->setText(QStringLiteral(" 1 0a"));
        // The paste lands at position 1: "10" survives from " 1 0a", giving "2" + "10" + ",5", and
        // the cursor moves from 1 to 3.
        QTest::keyClick(scene.ui.window(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->property("text").toString(), QStringLiteral("210,5"));
        QCOMPARE(field->property("cursorPosition").toInt(), 3);
        QCOMPARE(scene.ui.root()->property("edits").toStringList().last(), QStringLiteral("210,5"));
    }
};

QTEST_MAIN(TestKeypadViews)
#include "tst_keypad_views.moc"
