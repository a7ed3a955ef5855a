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

// Removes the leftover at the lock's path without following it: a link goes, not what it points
// to; a folder goes only when empty. Only what was seen goes (`seen`, or without it anything but
// a plain file): a lock file that another start has just put in its place stays, and the lock is
// tried again. Gives 0 or the system's error.
int removeLeftover(const QByteArray& path, const struct stat* seen) {
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) {
        return errno == ENOENT ? 0 : errno;
    }
    if (seen ? !sameFile(info, *seen) : S_ISREG(info.st_mode)) {
        return 0;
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

// A plain file that this user may only read (left by a run under another account): whether a
// running process holds it is seen through a read-only handle as well.
enum class ReadOnlyLook { held, free, unknown };

ReadOnlyLook lookReadOnly(const QByteArray& path, StoreLockHolder* holder, struct stat* seen) {
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return ReadOnlyLook::unknown;
    }
    ReadOnlyLook look = ReadOnlyLook::unknown;
    if (::fstat(fd, seen) == 0 && S_ISREG(seen->st_mode)) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            look = ReadOnlyLook::free;
        } else if (errno == EWOULDBLOCK) {
            look = ReadOnlyLook::held;
            *holder = readHolder(fd);
        }
    }
    ::close(fd);
    return look;
}

// Starts replace a leftover one at a time: between seeing a leftover and removing it by its
// path, another start could put its own lock file there, and removing that one would let two
// copies run. They take turns by a lock on the folder, held only while the lock is taken; a
// folder that cannot be locked (some network shares), or one kept locked by another program past
// a second, leaves the start to go on without its turn.
class FolderTurn {
public:
    explicit FolderTurn(const QByteArray& lockPath) {
        const qsizetype slash = lockPath.lastIndexOf('/');
        const QByteArray folder =
            slash <= 0 ? QByteArray(slash == 0 ? "/" : ".") : lockPath.left(slash);
        m_fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0) {
            return;
        }
        for (int waited = 0; waited < 200; ++waited) {
            if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) {
                return;
            }
            ::usleep(5000);
        }
    }
    ~FolderTurn() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    FolderTurn(const FolderTurn&) = delete;
    FolderTurn& operator=(const FolderTurn&) = delete;

private:
    int m_fd = -1;
};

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
    const FolderTurn turn(path);
    int lastError = EAGAIN;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // Never through a link, never waiting on a pipe: O_NONBLOCK opens a FIFO at once, and the
        // kind of file is checked before anything is read or locked.
        const int fd =
            ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd < 0) {
            lastError = errno;
            struct stat seen {};
            if (lastError == EACCES || lastError == EPERM) {
                Result held{Outcome::held, {}, 0};
                switch (lookReadOnly(path, &held.holder, &seen)) {
                case ReadOnlyLook::held:
                    return held;
                case ReadOnlyLook::free:
                    break;
                case ReadOnlyLook::unknown:
                    // Unreadable: a plain file may be a running copy's and stays (the start then
                    // says it cannot be replaced); anything else is a leftover.
                    if (const int error = removeLeftover(path, nullptr); error != 0) {
                        return {Outcome::notReplaced, {}, error};
                    }
                    continue;
                }
                if (const int error = removeLeftover(path, &seen); error != 0) {
                    return {Outcome::notReplaced, {}, error};
                }
                continue;
            }
            if (lastError != ELOOP && lastError != EISDIR && lastError != ENXIO &&
                lastError != EOPNOTSUPP && lastError != ETXTBSY) {
                // Nothing is in the way: the folder itself refuses (read-only disk, full disk).
                return {Outcome::notReplaced, {}, lastError};
            }
            if (const int error = removeLeftover(path, nullptr); error != 0) {
                return {Outcome::notReplaced, {}, error};
            }
            continue;
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            lastError = errno;
            ::close(fd);
            if (const int error = removeLeftover(path, &opened); error != 0) {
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
