/*
 * Grants one holder at a time an exclusive claim on a store, through a byte-range lock on a file
 * that also carries the holder's text. Taking it opens or creates the file, clears a folder or
 * link found in its place and retries, then asks for the lock without waiting. On success the open
 * handle stays in m_handle and keeps the lock until destruction; on refusal the file's text tells
 * who has it.
 */
#include "presentation/app/store_lock.h"

#ifdef _WIN32

#include <QDir>

#include <cerrno>
#include <windows.h>

namespace {

constexpr int attempts = 8;

// The lock is one byte far past the file's end: a locked range cannot be read by others, and
// the holder's few lines stay readable for the message.
OVERLAPPED lockedRange() {
    // The two offset halves form one 64-bit position, here 0x40000000 * 2^32 = 2^62. Unlocking
    // must name exactly the range that was locked, so both sides build it here.
    OVERLAPPED range{};
    range.OffsetHigh = 0x40000000;
    return range;
}

// The system's error as the messages name it.
int errnoOf(DWORD error) {
    switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return EACCES;
    case ERROR_DIR_NOT_EMPTY:
        return ENOTEMPTY;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    default:
        return EIO;
    }
}

// Removes a leftover that is not a plain file (a folder only when empty, a link without what
// it points to). Gives 0 or the error.
int removeLeftover(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // Attributes that cannot be read count as nothing left to remove, and take() goes on to its
    // next attempt.
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return 0;
    }
    const BOOL removed = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                             ? RemoveDirectoryW(path.c_str())
                             : DeleteFileW(path.c_str());
    return removed ? 0 : errnoOf(GetLastError());
}

StoreLockHolder readHolder(HANDLE file) {
    QByteArray text(StoreLockHolder::textLimit, '\0');
    OVERLAPPED start{};
    DWORD read = 0;
    // The zeroed OVERLAPPED reads from offset 0 wherever the file pointer stands. A failed read,
    // as at the end of an empty file, becomes an empty text.
    if (!ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, &start)) {
        read = 0;
    }
    text.truncate(static_cast<qsizetype>(read));
    return StoreLockHolder::fromText(text);
}

} // namespace

StoreLock::StoreLock(QString path)
    : m_path(std::move(path)) {}

StoreLock::~StoreLock() {
    // A negative handle means that no lock is held.
    if (m_handle < 0) {
        return;
    }
    const auto file = reinterpret_cast<HANDLE>(m_handle);
    OVERLAPPED range = lockedRange();
    UnlockFileEx(file, 0, 1, 0, &range);
    CloseHandle(file);
}

StoreLock::Result StoreLock::take(const StoreLockHolder& self) {
    const std::wstring path = QDir::toNativeSeparators(m_path).toStdWString();
    // Stays EAGAIN when each attempt opened the file but found a leftover to remove; a failed open
    // overwrites it.
    int lastError = EAGAIN;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // A link is opened as itself, never followed.
        const HANDLE file =
            CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            // Read before GetFileAttributesW, which may replace the thread's last error.
            lastError = errnoOf(GetLastError());
            const DWORD attributes = GetFileAttributesW(path.c_str());
            // Only a folder or link is worth removing; for a plain file or an unreadable path the
            // open's own error is the answer.
            if (attributes == INVALID_FILE_ATTRIBUTES ||
                (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0) {
                return {Outcome::notReplaced, {}, lastError};
            }
            if (const int error = removeLeftover(path); error != 0) {
                return {Outcome::notReplaced, {}, error};
            }
            continue;
        }
        BY_HANDLE_FILE_INFORMATION info{};
        if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
            (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) !=
                0) {
            // Closed before the removal, since an open handle can keep a deleted name in place.
            CloseHandle(file);
            if (const int error = removeLeftover(path); error != 0) {
                return {Outcome::notReplaced, {}, error};
            }
            continue;
        }
        OVERLAPPED range = lockedRange();
        if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                        &range)) {
            Result held{Outcome::held, readHolder(file), 0};
            CloseHandle(file);
            return held;
        }
        const QByteArray text = self.toText();
        OVERLAPPED start{};
        DWORD written = 0;
        // Emptied only once the lock is held, so a refused caller never wipes the holder's text,
        // and a shorter text leaves no tail of a longer one.
        SetFilePointer(file, 0, nullptr, FILE_BEGIN);
        SetEndOfFile(file);
        WriteFile(file, text.constData(), static_cast<DWORD>(text.size()), &written, &start);
        m_handle = reinterpret_cast<qintptr>(file);
        return {Outcome::taken, self, 0};
    }
    return {Outcome::notReplaced, {}, lastError};
}

#endif
