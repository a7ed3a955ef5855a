#pragma once

#include <QObject>
#include <QPointer>

/// Tells a coroutine of a QObject whether its object still lives after a suspension.
///
/// The rule for every coroutine that is a member of a QObject (and for every lambda coroutine
/// capturing one): the object may be deleted while the coroutine waits, and a QCoro task cannot
/// be cancelled, so the coroutine is resumed all the same. It takes a guard before its first
/// `co_await` and, after each one, returns at once when the guard says the object is gone,
/// without reading a member, writing the state or emitting a signal. A local whose destructor
/// reaches the object (a queue turn, for one) must not hold it by a plain pointer either. Work
/// started in a constructor and never awaited follows the same rule.
///
///     const LifeGuard alive(this);
///     auto loading = store->load();
///     auto rows = co_await loading;
///     if (!alive) {
///         co_return;
///     }
///     setState(...);
///
/// The object is gone for the guard only once QObject's own destructor has run, so a coroutine
/// resumed from inside a member's destructor would still see it alive: nothing in this code
/// resumes a coroutine there, and TaskQueue hands its waiters to the event loop instead.
class LifeGuard {
public:
    explicit LifeGuard(const QObject* owner)
        : m_owner(owner) {}

    /// True while the object lives.
    explicit operator bool() const { return !m_owner.isNull(); }

private:
    QPointer<const QObject> m_owner;
};
