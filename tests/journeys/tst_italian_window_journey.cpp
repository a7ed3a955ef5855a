/*
 * Takes one WindowWalk through the window in Italian at three sizes, one data row per size, with
 * the walk built before the first row and released after the last.
 */
#include "presentation/providers/language_notifier.h"
#include "support/root_window_driver.h"
#include "support/window_walk.h"

#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

// The landed screens and menus in Italian, whose texts have their own lengths: they fit at the
// three widths.
class TestItalianWindowJourney : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        RootWindowDriver::prepareViews();
        m_walk = std::make_unique<WindowWalk>();
    }
    void init() { RootWindowDriver::failOnEveryWarning(); }
    void cleanupTestCase() { m_walk.reset(); }

    void fitsAtEachWidth_data() {
        // The column's name and type must match the QFETCH in fitsAtEachWidth.
        QTest::addColumn<QSize>("size");
        QTest::newRow("1440x900") << QSize(1440, 900);
        QTest::newRow("834x1112") << QSize(834, 1112);
        QTest::newRow("390x844") << QSize(390, 844);
    }
    void fitsAtEachWidth() {
        QFETCH(QSize, size);
        // Set before the walk starts, so that the screens are visited with their Italian texts.
        m_walk->container().languageNotifierProvider().setCode(u"it"_qs);
        m_walk->walk(size, false);
    }

private:
    std::unique_ptr<WindowWalk> m_walk;
};

QTEST_MAIN(TestItalianWindowJourney)
#include "tst_italian_window_journey.moc"
