#include "presentation/app/single_store_run.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>

namespace {

// What a later start asks, and what the running copy answers once its window was shown.
constexpr char showRequest[] = "show\n";
constexpr char shownAnswer[] = "shown\n";

int remainingMs(const QDeadlineTimer& deadline) {
    return static_cast<int>(qMax<qint64>(0, deadline.remainingTime()));
}

} // namespace

SingleStoreRun::SingleStoreRun(QString databasePath, QObject* parent)
    : QObject(parent)
    , m_databasePath(std::move(databasePath))
    , m_lock(m_databasePath + QStringLiteral(".lock")) {
    // A lock is stale only when the copy that holds it no longer runs, however long ago it was
    // taken: a copy that runs for days keeps its store.
    m_lock.setStaleLockTime(0);
}

SingleStoreRun::~SingleStoreRun() = default;

QString SingleStoreRun::socketName(const QString& databasePath) {
    // The path made absolute and clean, so that two spellings of one folder meet; hashed, as a
    // socket's name has a short length limit and no folder separators.
    const QString path = QDir::cleanPath(QFileInfo(databasePath).absoluteFilePath());
    const QByteArray hash =
        QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return QStringLiteral("quillbrook-") + QString::fromLatin1(hash);
}

SingleStoreRun::Start SingleStoreRun::start(std::chrono::milliseconds wait) {
    QDir().mkpath(QFileInfo(m_databasePath).absolutePath());
    // tryLock removes a stale lock (its process is gone) and takes it.
    if (m_lock.tryLock(0)) {
        listen();
        return Start::first;
    }
    if (m_lock.error() != QLockFile::LockFailedError) {
        // No lock can be made here (a folder without write access): the store reports its own
        // failure when it opens.
        return Start::first;
    }
    return askToShow(wait) ? Start::handedOver : Start::noAnswer;
}

void SingleStoreRun::listen() {
    const QString name = socketName(m_databasePath);
    // A socket file left by a copy that was killed would refuse the name; this copy holds the
    // lock, so no running copy listens on it.
    QLocalServer::removeServer(name);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine()) {
                    return;
                }
                if (socket->readLine() == showRequest) {
                    emit showRequested();
                    socket->write(shownAnswer);
                    socket->flush();
                }
                socket->disconnectFromServer();
            });
        }
    });
    if (!m_server->listen(name)) {
        // Later starts then hear no answer and say so; this copy runs all the same.
        qWarning().noquote() << QStringLiteral("Quillbrook could not listen for later starts: ") +
                                    m_server->errorString();
        m_server.reset();
    }
}

bool SingleStoreRun::askToShow(std::chrono::milliseconds wait) const {
    const QDeadlineTimer deadline(wait);
    const QString name = socketName(m_databasePath);
    QLocalSocket socket;
    // The running copy may still be starting: it holds the lock before it listens.
    while (true) {
        socket.connectToServer(name);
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
