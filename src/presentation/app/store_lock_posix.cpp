#include "presentation/app/store_lock.h"

#ifndef _WIN32

#include <QFile>
#include <QtGlobal>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A leftover is replaced and the lock tried again; another start replacing it at the same
// moment makes one more round, never many.
constexpr int attempts = 8;

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes what lies at the lock's path without following it: a link goes, not what it points
// to; a folder goes only when empty. Gives 0 or the system's error.
int removeLeftover(const QByteArray& path) {
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) {
        return errno == ENOENT ? 0 : errno;
    }
    const int removed =
        S_ISDIR(info.st_mode) ? ::rmdir(path.constData()) : ::unlink(path.constData());
    if (removed != 0 && errno != ENOENT) {
        // An error of rmdir for a folder with files in it differs between systems.
        return errno == EEXIST ? ENOTEMPTY : errno;
    }
    return 0;
}

StoreLockHolder readHolder(int fd) {
    QByteArray text(StoreLockHolder::textLimit, '\0');
    const ssize_t read = ::pread(fd, text.data(), static_cast<size_t>(text.size()), 0);
    text.truncate(read > 0 ? static_cast<qsizetype>(read) : 0);
    StoreLockHolder holder = StoreLockHolder::fromText(text);
    struct stat info {};
    if (!holder.since.isValid() && ::fstat(fd, &info) == 0) {
        // A holder writes the file as it takes the lock: its last change is when it started.
        holder.since = QDateTime::fromSecsSinceEpoch(info.st_mtime);
    }
    return holder;
}

// Whether a running process holds the lock of a file that this user may only read (left by a
// run under another account): such a lock is seen through a read-only handle as well.
bool heldReadOnly(const QByteArray& path, StoreLockHolder* holder) {
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    bool held = false;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) != 0 &&
        errno == EWOULDBLOCK) {
        held = true;
        *holder = readHolder(fd);
    }
    ::close(fd);
    return held;
}

} // namespace

StoreLock::StoreLock(QString path)
    : m_path(std::move(path)) {}

StoreLock::~StoreLock() {
    if (m_handle < 0) {
        return;
    }
    const int fd = static_cast<int>(m_handle);
    const QByteArray path = QFile::encodeName(m_path);
    // The file goes with the run, while it is still held, so that no later start takes over a
    // file that is being removed; a file that another start put in its place stays.
    struct stat held {};
    struct stat atPath {};
    if (::fstat(fd, &held) == 0 && ::lstat(path.constData(), &atPath) == 0 &&
        sameFile(held, atPath)) {
        ::unlink(path.constData());
    }
    ::close(fd);
}

StoreLock::Result StoreLock::take(const StoreLockHolder& self) {
    const QByteArray path = QFile::encodeName(m_path);
    int lastError = EAGAIN;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // Never through a link, never waiting on a pipe: O_NONBLOCK opens a FIFO at once, and the
        // kind of file is checked before anything is read or locked.
        const int fd =
            ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd < 0) {
            lastError = errno;
            if (lastError == EACCES || lastError == EPERM) {
                Result held{Outcome::held, {}, 0};
                if (heldReadOnly(path, &held.holder)) {
                    return held;
                }
            } else if (lastError != ELOOP && lastError != EISDIR && lastError != ENXIO &&
                       lastError != EOPNOTSUPP && lastError != ETXTBSY) {
                // Nothing is in the way: the folder itself refuses (read-only disk, full disk).
                return {Outcome::notReplaced, {}, lastError};
            }
            if (const int error = removeLeftover(path); error != 0) {
                return {Outcome::notReplaced, {}, error};
            }
            continue;
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            lastError = errno;
            ::close(fd);
            if (const int error = removeLeftover(path); error != 0) {
                return {Outcome::notReplaced, {}, error};
            }
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            lastError = errno;
            if (lastError == EWOULDBLOCK) {
                Result held{Outcome::held, readHolder(fd), 0};
                ::close(fd);
                return held;
            }
            // A file system without locks (some network shares): whether another copy runs
            // cannot be told, and refusing would lock the user out for good; the store's own
            // statements keep two writers apart.
            qWarning("Quillbrook cannot lock %s: %s", path.constData(), std::strerror(lastError));
        }
        // Another start may have replaced the file between the open and the lock: the lock
        // counts only on the file that is at the path now.
        struct stat atPath {};
        if (::lstat(path.constData(), &atPath) != 0 || !sameFile(opened, atPath)) {
            ::close(fd);
            continue;
        }
        const QByteArray text = self.toText();
        // What the file says only serves messages: a full disk leaves it short, and the lock holds.
        if (::ftruncate(fd, 0) == 0) {
            [[maybe_unused]] const ssize_t written =
                ::pwrite(fd, text.constData(), static_cast<size_t>(text.size()), 0);
        }
        m_handle = fd;
        return {Outcome::taken, self, 0};
    }
    return {Outcome::notReplaced, {}, lastError};
}

#endif
