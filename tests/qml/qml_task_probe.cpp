/*
 * Doubles an integer in a coroutine that first awaits a zero-length timer, so QML receives the
 * result later.
 */
#include "qml_task_probe.h"

#include <QTimer>
#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

namespace {
QCoro::Task<int> doubled(int value) {
    QTimer turn;
    turn.setSingleShot(true);
    turn.start(0);
    co_await turn;
    co_return value * 2;
}
} // namespace

QCoro::QmlTask QmlTaskProbe::doubledLater(int value) {
    return doubled(value);
}
