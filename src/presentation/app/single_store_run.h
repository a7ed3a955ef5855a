#pragma once

#include "presentation/app/store_lock.h"

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>

/// One running copy of the application per store. The copy that starts first takes the store's
/// lock (a lock of the system on a file beside the store, released when that copy ends, however
/// it ends) and listens on a local socket named after the store's real path; a later start on
/// the same store, through whatever path or session, finds the lock held, asks that copy to
/// bring its window to the front and ends without opening the store.
class SingleStoreRun final : public QObject {
    Q_OBJECT
public:
    enum class Start {
        /// This copy holds the store's lock and answers later starts.
        first,
        /// Another copy runs on the store and was asked to show its window.
        handedOver,
        /// Another copy on this computer holds the store's lock but did not answer in time.
        noAnswer,
        /// A copy on another computer holds the store's lock (a shared folder).
        openElsewhere,
        /// Something that is not the lock of a running copy lies at the lock's path and cannot
        /// be replaced.
        lockInTheWay,
        /// The store's folder, or the store, cannot be written.
        notWritable,
    };

    /// Why a start was refused, for its message.
    struct Refusal {
        /// The file or folder concerned.
        QString path;
        /// The system's error number, where the system refused.
        int error = 0;
        /// The running copy, as the lock names it.
        StoreLockHolder holder;
    };

    /// `databasePath` is the store's file; the lock is the same file with ".lock" added, in the
    /// folder that the path leads to.
    explicit SingleStoreRun(QString databasePath, QObject* parent = nullptr);
    ~SingleStoreRun() override;

    /// Takes the store's lock, or hands over to the copy that holds it, waiting up to `wait`
    /// for its answer. Creates the store's folder when it is missing, and nothing else.
    Start start(std::chrono::milliseconds wait);

    /// What the last refused start reports.
    const Refusal& refusal() const { return m_refusal; }

    /// The full path of the local socket for a store: the same store, through whatever path,
    /// always gives the same one, in a folder that every session of this user finds.
    static QString socketPath(const QString& databasePath);

signals:
    /// A later start on the store handed over to this copy: its window comes to the front.
    void showRequested();

private:
    Start refuse(Start why, QString path, int error);
    void listen(const QString& socket);
    bool askToShow(const QString& socket, std::chrono::milliseconds wait) const;

    QString m_databasePath;
    std::unique_ptr<StoreLock> m_lock;
    std::unique_ptr<QLocalServer> m_server;
    Refusal m_refusal;
};
