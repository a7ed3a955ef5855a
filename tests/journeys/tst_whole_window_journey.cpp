#include "presentation/providers/language_notifier.h"
#include "support/root_window_driver.h"
#include "support/window_walk.h"

#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

// Every landed screen and menu in French at a desktop's and a phone's width: nothing cut off
// or off the window, every text readable in both themes, and the keyboard's undo on the sheet.
class TestWholeWindowJourney : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        RootWindowDriver::prepareViews();
        m_walk = std::make_unique<WindowWalk>();
    }
    void init() { RootWindowDriver::failOnEveryWarning(); }
    void cleanupTestCase() { m_walk.reset(); }

    void inFrench_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1440x900") << QSize(1440, 900);
        QTest::newRow("390x844") << QSize(390, 844);
    }
    void inFrench() {
        QFETCH(QSize, size);
        m_walk->walk(size, true);
    }

private:
    std::unique_ptr<WindowWalk> m_walk;
};

QTEST_MAIN(TestWholeWindowJourney)
#include "tst_whole_window_journey.moc"
