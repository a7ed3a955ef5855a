/*
 * Checks that runOnWorker executes a function away from the calling thread, on the default or a
 * given pool, and brings back its result or its exception.
 */
#include "core/errors/app_exceptions.h"
#include "core/utils/worker_task.h"
#include "support/sync_await.h"

#include <QThread>
#include <QtTest>

#include <stdexcept>

class TestWorkerTask : public QObject {
    Q_OBJECT

private slots:
    void runsTheWorkOnAnotherThreadAndGivesItsResult() {
        QThread* ranOn = nullptr;
        // The work writes to a local variable by reference, which holds because syncAwait gives
        // control back only once the work has ended.
        auto work = [&ranOn] {
            ranOn = QThread::currentThread();
            return QStringLiteral("done");
        };
        QCOMPARE(syncAwait(runOnWorker(std::move(work))), QStringLiteral("done"));
        QVERIFY(ranOn != nullptr);
        QVERIFY(ranOn != QThread::currentThread());

        QThreadPool pool;
        QThread* voidRanOn = nullptr;
        auto voidWork = [&voidRanOn] { voidRanOn = QThread::currentThread(); };
        syncAwait(runOnWorker(std::move(voidWork), &pool));
        QVERIFY(voidRanOn != nullptr);
        QVERIFY(voidRanOn != QThread::currentThread());
    }

    // QtConcurrent alone would turn these into QUnhandledException and lose their texts.
    void raisesTheWorksFailureWithItsTypeAndText() {
        // The exception carries both a message and details, so the checks below show that the
        // whole object crosses the threads and not just its type.
        auto failing = []() -> int {
            throw AppException(QStringLiteral("Failed to build"), QStringLiteral("no room"));
        };
        try {
            syncAwait(runOnWorker(std::move(failing)));
            QFAIL("no failure raised");
        } catch (const AppException& error) {
            QCOMPARE(error.message(), QStringLiteral("Failed to build"));
            QCOMPARE(error.details(), std::optional(QStringLiteral("no room")));
        }
        auto plain = [] { throw std::runtime_error("plain"); };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, syncAwait(runOnWorker(std::move(plain))));
    }
};

QTEST_GUILESS_MAIN(TestWorkerTask)
#include "tst_worker_task.moc"
