#include "core/utils/run_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <atomic>
#include <limits>

namespace {

constexpr QFileDevice::Permissions ownerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

QString lockPathOf(const QString& folder) {
    return folder + QStringLiteral(".lock");
}

// Removes the folders in `root` whose run has ended, with their locks: a lock that can be
// taken belongs to no living run. A lock is never taken for its age alone, as a run may go
// on for days.
void removeEndedRuns(const QDir& root) {
    QSet<QString> runs;
    const QFileInfoList entries =
        root.entryInfoList({RunFolder::prefix + u'*'},
                           QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        QString name = entry.fileName();
        if (name.endsWith(u".lock")) {
            name.chop(5);
        } else if (!entry.isDir() || entry.isSymLink()) {
            continue;
        }
        runs.insert(name);
    }
    for (const QString& run : std::as_const(runs)) {
        const QString folder = root.filePath(run);
        QLockFile lock(lockPathOf(folder));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0)) {
            continue;
        }
        const QFileInfo info(folder);
        if (info.isDir() && !info.isSymLink()) {
            QDir(folder).removeRecursively();
        }
        lock.unlock();
    }
}

} // namespace

RunFolder::RunFolder(const QString& root) {
    const QString rootPath = QFileInfo(root).absoluteFilePath();
    QDir rootDir(rootPath);
    if (!rootDir.exists()) {
        QDir().mkpath(QFileInfo(rootPath).absolutePath());
        QDir().mkdir(rootPath, ownerOnly);
    }
    if (!rootDir.exists() || !QFile::setPermissions(rootPath, ownerOnly)) {
        m_error = QStringLiteral("Cannot create the folder %1").arg(rootPath);
        return;
    }
    removeEndedRuns(rootDir);

    // The process's own number names the run; a count tells apart the folders of one process.
    static std::atomic<int> made{0};
    const QString name = prefix + QString::number(QCoreApplication::applicationPid()) + u'-' +
                         QString::number(++made);
    const QString folder = rootDir.filePath(name);
    // The lock comes first: a run starting meanwhile sees a locked folder, never a free one.
    auto lock = std::make_unique<QLockFile>(lockPathOf(folder));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        m_error = QStringLiteral("Cannot lock the folder %1").arg(folder);
        return;
    }
    if (!QDir().mkdir(folder, ownerOnly)) {
        m_error = QStringLiteral("Cannot create the folder %1").arg(folder);
        return;
    }
    m_path = folder;
    m_lock = std::move(lock);
}

RunFolder::~RunFolder() = default;

QString RunFolder::filePath(const QString& name) const {
    return QDir(m_path).filePath(name);
}

RunFolder::Made RunFolder::makeFolder() const {
    if (!isValid()) {
        return {{}, m_error};
    }
    const QDir run(m_path);
    // A name taken, by a folder or anything else, is passed over; a run makes few folders.
    for (int number = 1; number < std::numeric_limits<int>::max(); ++number) {
        const QString path = run.filePath(QString::number(number));
        const QFileInfo taken(path);
        if (taken.exists() || taken.isSymLink()) {
            continue;
        }
        if (QDir().mkdir(path, ownerOnly)) {
            return {path, {}};
        }
        if (!QFileInfo::exists(path)) {
            return {{}, QStringLiteral("Cannot create the folder %1").arg(path)};
        }
    }
    return {{}, QStringLiteral("No folder name is left in %1").arg(m_path)};
}
