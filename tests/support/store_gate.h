#pragma once

// Header only: it needs the data layer, which the support library does not link.

#include "data/database/database_helper.h"
#include "support/sync_await.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSemaphore>
#include <qcoro/qcorotask.h>

#include <memory>

/// Holds the store's one worker thread from its construction until open(): every store call
/// made meanwhile waits behind it, so a test can act while those calls are in flight and then
/// let them finish. Several gates on one store hold it one after another.
class StoreGate {
public:
    explicit StoreGate(DatabaseHelper& db)
        : m_db(db)
        , m_semaphore(std::make_shared<QSemaphore>()) {
        auto wait = [semaphore = m_semaphore](SQLite::Database&) { semaphore->acquire(); };
        m_held = m_db.run(std::move(wait));
    }
    StoreGate(const StoreGate&) = delete;
    StoreGate& operator=(const StoreGate&) = delete;
    // A gate left closed would hold the worker, and the helper's destruction, for ever.
    ~StoreGate() { open(); }

    void open() {
        if (!m_opened) {
            m_opened = true;
            m_semaphore->release();
        }
    }

    /// Opens the gate, waits until the worker has run every call queued so far and lets the
    /// awaiting coroutines, and whatever they post, run to their end.
    void openAndDrain() {
        open();
        auto nothing = [](SQLite::Database&) {};
        syncAwait(m_db.run(std::move(nothing)));
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

private:
    DatabaseHelper& m_db;
    std::shared_ptr<QSemaphore> m_semaphore;
    QCoro::Task<> m_held;
    bool m_opened = false;
};
