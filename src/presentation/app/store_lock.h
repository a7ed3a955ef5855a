#pragma once

#include <QDateTime>
#include <QString>

/// Who holds a store, as its lock file says: only ever shown in a message or used to reach the
/// holder, never to tell whether it still runs.
struct StoreLockHolder {
    qint64 pid = 0;
    QString host;
    QDateTime since;
    /// The full path of the local socket on which the holder answers later starts.
    QString socketPath;

    /// A lock file is read only up to this many bytes, so that a huge one costs nothing.
    static constexpr qsizetype textLimit = 1024;

    /// The file's text: one "key=value" line each.
    QByteArray toText() const;
    /// What a lock file's first bytes say; what it does not say stays empty.
    static StoreLockHolder fromText(const QByteArray& text);
};

/// The lock of one store: a lock of the operating system on a small file beside the store,
/// held for the whole run and released by the system when the process ends, however it ends.
/// A file that no running process holds is a leftover, whatever it contains, whoever owns it and
/// whatever kind of file it is: it is replaced. The file is never followed through a link, never
/// opened when it is not a plain file, and only its first bytes are read.
class StoreLock {
public:
    enum class Outcome {
        /// This process holds the lock and has written `holder` into the file.
        taken,
        /// A running process holds the lock; `holder` is what the file says about it.
        held,
        /// What lies at the lock's path cannot be replaced; `error` says why.
        notReplaced,
    };
    struct Result {
        Outcome outcome = Outcome::notReplaced;
        StoreLockHolder holder;
        /// The system's error number when the lock could not be replaced.
        int error = 0;
    };

    explicit StoreLock(QString path);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    /// Takes the lock without waiting, writing `self` into the file.
    Result take(const StoreLockHolder& self);

    const QString& path() const { return m_path; }
    bool isHeld() const { return m_handle >= 0; }

private:
    QString m_path;
    qintptr m_handle = -1;
};
