#include "presentation/app/single_store_run.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <filesystem>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// What a later start asks, and what the running copy answers once its window was shown.
constexpr char showRequest[] = "show\n";
constexpr char shownAnswer[] = "shown\n";

// A copy on another computer cannot be reached; the name of this one may have changed since
// its copy started (a laptop on another network), so it is still asked, briefly.
constexpr std::chrono::seconds otherHostWait{1};

int remainingMs(const QDeadlineTimer& deadline) {
    return static_cast<int>(qMax<qint64>(0, deadline.remainingTime()));
}

// 0 when this user may write at the path, else the system's error.
int writeError(const QString& path) {
#ifdef _WIN32
    return QFileInfo(path).isWritable() ? 0 : EACCES;
#else
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0 ? 0 : errno;
#endif
}

// The folder of the local sockets: the session's runtime folder, which every session of the
// user shares whatever its temporary folder; without one, a folder of this user's own in /tmp.
QString socketFolder() {
#ifdef _WIN32
    return {};
#else
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir()) {
        return runtime;
    }
    const QByteArray own = "/tmp/quillbrook-" + QByteArray::number(::geteuid());
    ::mkdir(own.constData(), 0700);
    struct stat info {};
    // Only a folder of this user's, that nobody else may write in, holds its sockets.
    if (::lstat(own.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
        info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0) {
        return QFile::decodeName(own);
    }
    return QDir::tempPath();
#endif
}

// The store's path through its real folder, so that every way of reaching the folder (a
// linked Documents folder, a relative path) gives the same one.
QString realPath(const QString& databasePath) {
    const QFileInfo store(databasePath);
    const QString folder = QFileInfo(store.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QDir::cleanPath(store.absoluteFilePath())
                            : folder + u'/' + store.fileName();
}

} // namespace

SingleStoreRun::SingleStoreRun(QString databasePath, QObject* parent)
    : QObject(parent)
    , m_databasePath(std::move(databasePath)) {}

SingleStoreRun::~SingleStoreRun() {
    // The socket closes before the lock goes, so that no later start finds the lock free while
    // this copy still answers.
    m_server.reset();
    m_lock.reset();
}

QString SingleStoreRun::socketPath(const QString& databasePath) {
    // Hashed, as a socket's name has a short length limit and no folder separators.
    const QByteArray hash =
        QCryptographicHash::hash(realPath(databasePath).toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(24);
    const QString name = QStringLiteral("quillbrook-") + QString::fromLatin1(hash);
    const QString folder = socketFolder();
    return folder.isEmpty() ? name : folder + u'/' + name;
}

SingleStoreRun::Start SingleStoreRun::refuse(Start why, QString path, int error) {
    m_refusal.path = QDir::toNativeSeparators(path);
    m_refusal.error = error;
    return why;
}

SingleStoreRun::Start SingleStoreRun::start(std::chrono::milliseconds wait) {
    const QFileInfo store(m_databasePath);
    const QString folder = store.absolutePath();
    std::error_code made;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), made);
    if (made) {
        return refuse(Start::notWritable, folder, made.value());
    }
    // A store that cannot be written is said at once, rather than by every save failing later.
    if (const int error = writeError(folder); error != 0) {
        return refuse(Start::notWritable, folder, error);
    }
    if (store.exists()) {
        if (const int error = writeError(store.absoluteFilePath()); error != 0) {
            return refuse(Start::notWritable, store.absoluteFilePath(), error);
        }
    }

    const QString lockPath = store.absoluteFilePath() + QStringLiteral(".lock");
    m_lock = std::make_unique<StoreLock>(realPath(m_databasePath) + QStringLiteral(".lock"));
    const QString socket = socketPath(m_databasePath);
    const StoreLockHolder self{QCoreApplication::applicationPid(), QSysInfo::machineHostName(),
                               QDateTime::currentDateTimeUtc(), socket};
    const StoreLock::Result lock = m_lock->take(self);
    m_refusal.holder = lock.holder;
    switch (lock.outcome) {
    case StoreLock::Outcome::taken:
        listen(socket);
        return Start::first;
    case StoreLock::Outcome::notReplaced:
        return refuse(Start::lockInTheWay, lockPath, lock.error);
    case StoreLock::Outcome::held:
        break;
    }
    // The holder says where it answers; a holder that did not say it yet answers where this
    // copy would.
    const QString holderSocket =
        QDir::isAbsolutePath(lock.holder.socketPath) ? lock.holder.socketPath : socket;
    const bool otherHost =
        !lock.holder.host.isEmpty() && lock.holder.host != QSysInfo::machineHostName();
    if (askToShow(holderSocket,
                  otherHost ? std::min<std::chrono::milliseconds>(wait, otherHostWait) : wait)) {
        return Start::handedOver;
    }
    return refuse(otherHost ? Start::openElsewhere : Start::noAnswer, lockPath, 0);
}

void SingleStoreRun::listen(const QString& socket) {
    // A socket file left by a copy that was killed would refuse the name; this copy holds the
    // lock, so no running copy listens on it.
    QLocalServer::removeServer(socket);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* client = m_server->nextPendingConnection()) {
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            connect(client, &QLocalSocket::readyRead, this, [this, client] {
                if (!client->canReadLine()) {
                    return;
                }
                if (client->readLine() == showRequest) {
                    emit showRequested();
                    client->write(shownAnswer);
                    client->flush();
                }
                client->disconnectFromServer();
            });
        }
    });
    if (!m_server->listen(socket)) {
        // Later starts then hear no answer and say so; this copy runs all the same.
        qWarning().noquote() << QStringLiteral("Quillbrook could not listen for later starts: ") +
                                    m_server->errorString();
        m_server.reset();
    }
}

bool SingleStoreRun::askToShow(const QString& socketPath, std::chrono::milliseconds wait) const {
    const QDeadlineTimer deadline(wait);
    QLocalSocket socket;
    // The running copy may still be starting: it holds the lock before it listens.
    while (true) {
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(remainingMs(deadline))) {
            break;
        }
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(50);
    }
    socket.write(showRequest);
    if (!socket.waitForBytesWritten(remainingMs(deadline))) {
        return false;
    }
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(remainingMs(deadline))) {
            return false;
        }
    }
    return socket.readLine() == shownAnswer;
}
