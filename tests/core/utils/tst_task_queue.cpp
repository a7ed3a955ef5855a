#include "core/utils/life_guard.h"
#include "core/utils/task_queue.h"
#include "support/sync_await.h"

#include <QtTest>
#include <qcoro/qcorosignal.h>

namespace {

class Gate : public QObject {
    Q_OBJECT
signals:
    void opened();
};

struct Owner : QObject {
    TaskQueue queue;
    int steps = 0;
};

// One step of the owner's work: its turn, a wait on the gate, then a change to the owner.
QCoro::Task<bool> step(Owner* owner, Gate* gate) {
    const LifeGuard alive(owner);
    auto waiting = owner->queue.acquire();
    const auto turn = co_await waiting;
    if (!alive) {
        co_return false;
    }
    co_await qCoro(gate, &Gate::opened);
    if (!alive) {
        co_return false;
    }
    ++owner->steps;
    co_return true;
}

} // namespace

class TestTaskQueue : public QObject {
    Q_OBJECT

private slots:
    // The holder of the turn and the waiter behind it both end once the owner is gone, and
    // neither reaches the destroyed queue or owner.
    void ownerDeletedWithATurnHeldAndAWaiter() {
        Gate gate;
        auto* owner = new Owner;
        QCoro::Task<bool> holding = step(owner, &gate);
        QCoro::Task<bool> waiting = step(owner, &gate);
        delete owner;
        QTRY_VERIFY(waiting.isReady());
        QVERIFY(!syncAwait(std::move(waiting)));
        QVERIFY(!holding.isReady());
        emit gate.opened();
        QTRY_VERIFY(holding.isReady());
        QVERIFY(!syncAwait(std::move(holding)));
    }
};

QTEST_GUILESS_MAIN(TestTaskQueue)
#include "tst_task_queue.moc"
