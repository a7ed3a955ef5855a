#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

/// A named pipe (FIFO) where the code under test expects a file. Code that opens it for
/// reading would wait for a writer for ever; the pipe's own writer stands by on a thread of its
/// own and opens the pipe as soon as any reader has, writes `bytes` and closes it, so that such
/// code goes on (and reads those bytes) instead of hanging the test, and `opened` tells that it
/// happened. Code that never opens the pipe leaves `opened` false.
class NamedPipe {
public:
    NamedPipe(QString path, QByteArray bytes)
        : m_path(std::move(path))
        , m_bytes(std::move(bytes)) {
        m_made = ::mkfifo(QFile::encodeName(m_path).constData(), 0600) == 0;
        if (m_made) {
            m_writer = std::thread([this] { standBy(); });
        }
    }
    ~NamedPipe() {
        m_stop = true;
        if (m_writer.joinable()) {
            m_writer.join();
        }
    }
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    bool made() const { return m_made; }
    const QString& path() const { return m_path; }
    /// Whether a reader opened the pipe.
    bool opened() const { return m_opened; }

private:
    void standBy() {
        const QByteArray name = QFile::encodeName(m_path);
        while (!m_stop) {
            // Without a reader a non-blocking open for writing fails (ENXIO) and is tried again.
            const int handle = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (handle >= 0) {
                m_opened = true;
                const int flags = ::fcntl(handle, F_GETFL);
                ::fcntl(handle, F_SETFL, flags & ~O_NONBLOCK);
                [[maybe_unused]] const ssize_t written =
                    ::write(handle, m_bytes.constData(), static_cast<size_t>(m_bytes.size()));
                ::close(handle);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    QString m_path;
    QByteArray m_bytes;
    bool m_made = false;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_opened{false};
    std::thread m_writer;
};
