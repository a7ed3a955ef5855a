#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>

/// One running copy of the application per store. The copy that starts first takes a lock
/// file beside the store and listens on a local socket named after the store's path; a later
/// start on the same store finds the lock held, asks that copy to bring its window to the
/// front and ends without opening the store. A lock left by a copy that was killed is taken
/// over: the lock names its process, which no longer runs.
class SingleStoreRun final : public QObject {
    Q_OBJECT
public:
    enum class Start {
        /// This copy holds the store's lock and answers later starts.
        first,
        /// Another copy runs on the store and was asked to show its window.
        handedOver,
        /// Another copy holds the store's lock but did not answer in time.
        noAnswer,
    };

    /// `databasePath` is the store's file; the lock is the same path with ".lock" added.
    explicit SingleStoreRun(QString databasePath, QObject* parent = nullptr);
    ~SingleStoreRun() override;

    /// Takes the store's lock, or hands over to the copy that holds it, waiting up to `wait`
    /// for its answer. Creates the store's folder when it is missing, and nothing else.
    Start start(std::chrono::milliseconds wait);

    /// The local socket's name for a store: the same path always gives the same name.
    static QString socketName(const QString& databasePath);

signals:
    /// A later start on the store handed over to this copy: its window comes to the front.
    void showRequested();

private:
    void listen();
    bool askToShow(std::chrono::milliseconds wait) const;

    QString m_databasePath;
    QLockFile m_lock;
    std::unique_ptr<QLocalServer> m_server;
};
