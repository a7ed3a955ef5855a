#include "presentation/widgets/common/snack_bar_helper.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

using namespace std::chrono_literals;

class TestSnackBarHelper : public QObject {
    Q_OBJECT

private slots:
    void showReplacesTheMessageAndDropsTheQueue() {
        QQuickWindow window;
        SnackBarHelper helper;
        helper.show(window.contentItem(), QStringLiteral("first"));
        helper.enqueue(window.contentItem(), QStringLiteral("queued"));
        QCOMPARE(helper.queued(), 1);
        const int firstSerial = helper.serial();

        helper.show(window.contentItem(), QStringLiteral("second"));
        QCOMPARE(helper.message(), u"second");
        QCOMPARE(helper.serial(), firstSerial + 1);
        QCOMPARE(helper.queued(), 0);
        helper.dismiss();
        QVERIFY(!helper.showing());
    }

    void messageWithoutActionLeavesAfterItsDuration() {
        QQuickWindow window;
        SnackBarHelper helper;
        helper.show(window.contentItem(), QStringLiteral("saved"), {.duration = 50ms});
        QVERIFY(helper.showing());
        QTRY_VERIFY_WITH_TIMEOUT(!helper.showing(), 2000);
    }

    // An action is used once, and takes its message away.
    void messageWithActionGoesWhenUsed() {
        QQuickWindow window;
        SnackBarHelper helper;
        int undone = 0;
        helper.show(window.contentItem(), QStringLiteral("deleted"),
                    {.actionLabel = QStringLiteral("Undo"), .onAction = [&undone] { ++undone; }});
        QVERIFY(helper.showing());
        QCOMPARE(helper.actionLabel(), u"Undo");
        helper.triggerAction();
        QCOMPARE(undone, 1);
        QVERIFY(!helper.showing());
        helper.triggerAction();
        QCOMPARE(undone, 1);
    }

    // A message with an action goes after its time as any other: the default ten seconds, or
    // the time its caller gives (the documents' five).
    void messageWithActionLeavesAfterItsDuration_data() {
        QTest::addColumn<QVariantMap>("options");
        QTest::addColumn<int>("shownForMs");
        QTest::newRow("default") << QVariantMap{{"actionLabel", "Print / Save"}} << 10'000;
        QTest::newRow("documents")
            << QVariantMap{{"actionLabel", "Open Folder"}, {"duration", 5000}} << 5000;
        QTest::newRow("without action") << QVariantMap{} << 10'000;
    }

    void messageWithActionLeavesAfterItsDuration() {
        QFETCH(QVariantMap, options);
        QFETCH(int, shownForMs);
        QQuickWindow window;
        SnackBarHelper helper;
        helper.show(window.contentItem(), QStringLiteral("PDF generated"), options);
        QVERIFY(helper.showing());
        QCOMPARE(helper.shownFor().count(), shownForMs);

        // The same message, shortened for the test, goes by itself.
        options.insert("duration", 30);
        helper.show(window.contentItem(), QStringLiteral("PDF generated"), options);
        QCOMPARE(helper.shownFor().count(), 30);
        QTRY_VERIFY_WITH_TIMEOUT(!helper.showing(), 5000);
        QCOMPARE(helper.shownFor().count(), 0);
    }

    // A message leaves with the view that showed it: covered by another screen, taken out of
    // the window or destroyed. A queued message of such a view is dropped.
    void messageLeavesWithItsView_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("covered") << 0;
        QTest::newRow("out of the window") << 1;
        QTest::newRow("destroyed") << 2;
    }

    void messageLeavesWithItsView() {
        QFETCH(int, how);
        QQuickWindow window;
        auto* screen = new QQuickItem(window.contentItem());
        QQuickItem other(window.contentItem());
        SnackBarHelper helper;
        helper.show(screen, QStringLiteral("Item restored"),
                    {.actionLabel = QStringLiteral("Undo")});
        helper.enqueue(screen, QStringLiteral("queued"));
        helper.enqueue(&other, QStringLiteral("another screen's"));
        // A relayout that hides and shows the view within one turn keeps the message.
        screen->setVisible(false);
        screen->setVisible(true);
        QCoreApplication::processEvents();
        QCOMPARE(helper.message(), u"Item restored");

        if (how == 0) {
            screen->setVisible(false);
        } else if (how == 1) {
            screen->setParentItem(nullptr);
        } else {
            delete screen;
        }
        QTRY_COMPARE(helper.message(), u"another screen's");
        QCOMPARE(helper.queued(), 0);
        if (how != 2) {
            delete screen;
        }
    }

    // Messages are worded in the language of their moment: a switch takes them away.
    void languageSwitchTakesTheMessagesAway() {
        QQuickWindow window;
        SnackBarHelper helper;
        helper.show(window.contentItem(), QStringLiteral("PDF généré"),
                    {.actionLabel = QStringLiteral("IMPRIMER")});
        helper.enqueue(window.contentItem(), QStringLiteral("Excel généré"));
        helper.dropAll();
        QVERIFY(!helper.showing());
        QCOMPARE(helper.queued(), 0);
    }

    void defaultsToTenSecondsAndTheThemeColour() {
        QQuickWindow window;
        SnackBarHelper helper;
        helper.show(window.contentItem(), QStringLiteral("a"));
        QVERIFY(!helper.hasBackgroundColor());
        QTest::qWait(100);
        QVERIFY(helper.showing());
        helper.show(window.contentItem(), QStringLiteral("b"),
                    QVariantMap{{QStringLiteral("backgroundColor"), QColor(0xD3, 0x2F, 0x2F)}});
        QCOMPARE(helper.backgroundColor().rgba(), 0xFFD32F2Fu);
        QVERIFY(SnackBarOptions{}.duration == 10s);
    }

    void queuedMessagesWaitTheirTurn() {
        QQuickWindow window;
        SnackBarHelper helper;
        // Each message shown is recorded as it appears: polling could miss a short one on a
        // loaded machine.
        QStringList shown;
        connect(&helper, &SnackBarHelper::currentChanged, &helper, [&] {
            // The queue's count changing also signals; a message is recorded once.
            if (helper.showing() && (shown.isEmpty() || shown.last() != helper.message())) {
                shown.append(helper.message());
            }
        });
        helper.enqueue(window.contentItem(), QStringLiteral("one"), {.duration = 40ms});
        helper.enqueue(window.contentItem(), QStringLiteral("two"), {.duration = 40ms});
        QCOMPARE(helper.message(), u"one");
        QTRY_VERIFY_WITH_TIMEOUT(!helper.showing(), 5000);
        QCOMPARE(shown, QStringList({"one", "two"}));
    }

    // An action that finishes after its page closed asks with a view that has left its window.
    void viewThatIsGoneShowsNothing() {
        SnackBarHelper helper;
        QSignalSpy changed(&helper, &SnackBarHelper::currentChanged);
        QQuickItem detached;
        helper.show(&detached, QStringLiteral("late"));
        helper.show(nullptr, QStringLiteral("late"));
        helper.enqueue(&detached, QStringLiteral("late"));
        QVERIFY(!helper.showing());
        QCOMPARE(changed.count(), 0);
    }
};

QTEST_MAIN(TestSnackBarHelper)
#include "tst_snack_bar_helper.moc"
