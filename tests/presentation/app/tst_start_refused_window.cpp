/*
 * Opens the window shown when a start is refused and checks, once it is exposed, that long
 * translated messages fit and that the button closes it. The data rows choose a language, a kind
 * of start and a path; startRefusalText turns them into the message, which the QML engine receives
 * as an initial property. The test then measures label and button in window coordinates and ends
 * with a simulated click.
 */
#include "core/l10n/app_localizations.h"
#include "presentation/app/start_refusal_text.h"
#include "support/root_window_driver.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <cerrno>

// A statically linked QML module has to be named in the program, or the linker may leave out its
// registration and the engine would not find it.
Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

using Start = SingleStoreRun::Start;

// The window of a start that ends without the store: its words are read whole, however long
// the paths they name, and its button ends the start.
class TstStartRefusedWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RootWindowDriver::prepareViews(); }

    void theWholeMessageShowsAboveItsButton_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("path");
        QTest::newRow("a copy on another computer")
            << QStringLiteral("en") << static_cast<int>(Start::openElsewhere) << QString();
        QTest::newRow("a copy that does not answer")
            << QStringLiteral("it") << static_cast<int>(Start::noAnswer) << QString();
        QTest::newRow("a long path in the way")
            << QStringLiteral("fr") << static_cast<int>(Start::lockInTheWay)
            << QStringLiteral("/home/anna-maria.rossi-dupont/Documents/Bureau d'études/"
                              "Chantiers 2026/Groupe scolaire des Tilleuls/quillbrook.db.lock");
        // The folder name is fifty characters without a space, so wrapping between words alone
        // cannot keep this line inside the label.
        QTest::newRow("a folder that cannot be written")
            << QStringLiteral("fr") << static_cast<int>(Start::notWritable)
            << QStringLiteral("/media/anna/CLE_USB_CHANTIER_EXTERIEUR_SAUVEGARDE_HEBDOMADAIRE/"
                              "Documents");
    }
    void theWholeMessageShowsAboveItsButton() {
        QFETCH(QString, language);
        QFETCH(int, start);
        QFETCH(QString, path);
        RootWindowDriver::failOnEveryWarning();
        SingleStoreRun::Refusal refusal;
        refusal.path = path;
        // The lock case carries ENOTEMPTY and the other three EROFS; the holder is filled in for
        // every case, whichever fields the message uses.
        refusal.error = static_cast<Start>(start) == Start::lockInTheWay ? ENOTEMPTY : EROFS;
        refusal.holder.host = QStringLiteral("poste-du-bureau-d-etudes");
        refusal.holder.since = QDateTime(QDate(2026, 12, 17), QTime(9, 30));
        const AppLocalizations texts = AppLocalizations::of(language);
        const QString message =
            startRefusalText(static_cast<Start>(start), refusal, texts, QLocale(language));

        QQmlApplicationEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        // Initial properties apply while the root object is created, so they have to be set before
        // load().
        engine.setInitialProperties({{QStringLiteral("message"), message},
                                     {QStringLiteral("closeText"), texts.lookup(u"understood")}});
        engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Quillbrook/App/StartRefusedWindow.qml")));
        // A QML file that fails to load leaves the list empty, and constFirst() needs an element.
        QCOMPARE(engine.rootObjects().size(), 1);
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* label = window->findChild<QQuickItem*>(QStringLiteral("startRefusedMessage"));
        auto* button = window->findChild<QQuickItem*>(QStringLiteral("startRefusedClose"));
        QVERIFY(label && button);
        QCOMPARE(label->property("text").toString(), message);

        // Every line lies inside the window, above the button, none wider than the label.
        QTRY_VERIFY(label->height() >= label->property("contentHeight").toReal());
        QVERIFY(label->property("contentWidth").toReal() <= label->width());
        // Measured by contentHeight, the height of the wrapped text, since the label itself may be
        // taller than its words.
        const QRectF text = label->mapRectToScene(
            QRectF(0, 0, label->width(), label->property("contentHeight").toReal()));
        const QRectF press =
            button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
        QVERIFY2(text.bottom() <= press.top(), qPrintable(message));
        QVERIFY(press.bottom() <= window->height());
        QVERIFY(text.top() >= 0 && text.right() <= window->width());

        // Scene coordinates are the window's own, so the centre of the mapped rectangle is the
        // click position.
        QTest::mouseClick(window, Qt::LeftButton, {}, press.center().toPoint());
        QTRY_VERIFY(!window->isVisible());
    }
};

QTEST_MAIN(TstStartRefusedWindow)
#include "tst_start_refused_window.moc"
