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

    void messageWithActionStaysUntilUsed() {
        QQuickWindow window;
        SnackBarHelper helper;
        int undone = 0;
        helper.show(window.contentItem(), QStringLiteral("deleted"),
                    {.duration = 20ms,
                     .actionLabel = QStringLiteral("Undo"),
                     .onAction = [&undone] { ++undone; }});
        QTest::qWait(150);
        QVERIFY(helper.showing());
        QCOMPARE(helper.actionLabel(), u"Undo");
        helper.triggerAction();
        QCOMPARE(undone, 1);
        QVERIFY(!helper.showing());
        helper.triggerAction();
        QCOMPARE(undone, 1);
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
