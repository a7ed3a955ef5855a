/*
 * Keeps the photos of rows in step across three places: the image file, the store's record and the
 * lists held in the state. Adding goes file, record, state, and a failure on the way removes the
 * file again; deleting goes record, file, state. The methods are coroutines that may outlive the
 * notifier, so each takes a LifeGuard before its first wait and checks it before touching members
 * again.
 */
#include "presentation/providers/photo_notifier.h"

#include "core/utils/life_guard.h"
#include "presentation/providers/photo_image.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <QtConcurrent>
#include <qcoro/qcorofuture.h>

namespace {

/// Decodes, fits and writes the image off the user-interface thread.
QFuture<PhotoImage::Outcome> storeImage(const QString& source, const QString& target) {
    // The paths are captured by value, because the worker thread may still use them after the
    // caller's strings are gone.
    return QtConcurrent::run([source, target] { return PhotoImage::store(source, target); });
}

// Compares the file's parent folder with the given one after resolving links and "..", so a path
// spelled differently still matches. A file in a subfolder does not count as lying in the folder.
bool liesIn(const QString& path, const QString& folder) {
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist; without this test two missing
    // folders would compare equal.
    return !canonicalFolder.isEmpty() &&
           QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath() == canonicalFolder;
}

} // namespace

PhotoNotifier::PhotoNotifier(std::shared_ptr<RowPhotoRepository> repository,
                             std::shared_ptr<const AppFolders> folders,
                             std::shared_ptr<const Clock> clock, QObject* parent)
    : StateNotifier(PhotoState{}, parent)
    , m_repository(std::move(repository))
    , m_folders(std::move(folders))
    , m_clock(std::move(clock)) {}

const QStringList& PhotoNotifier::imageSuffixes() {
    static const QStringList suffixes{
        QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"),
        QStringLiteral("webp"), QStringLiteral("heic"), QStringLiteral("gif"),
        QStringLiteral("bmp"),
    };
    return suffixes;
}

QString PhotoNotifier::storedSuffix(const QString& suffix) {
    // "JPG" stays "JPG", while "png" or "heic" becomes "jpg", since the content written is JPEG
    // whatever the source was.
    const bool jpeg = suffix.compare(u"jpg", Qt::CaseInsensitive) == 0 ||
                      suffix.compare(u"jpeg", Qt::CaseInsensitive) == 0;
    return jpeg ? suffix : QStringLiteral("jpg");
}

QString PhotoNotifier::photoFolder(const AppFolders& folders) {
    const QString documents = folders.documentsPath();
    return documents.isEmpty() ? QString() : documents + QStringLiteral("/row_photos");
}

QCoro::Task<> PhotoNotifier::loadForRow(QString rowId) {
    const LifeGuard alive(this);
    // The local copy keeps the repository alive while the read is awaited, even if the notifier is
    // destroyed meanwhile.
    const std::shared_ptr<RowPhotoRepository> repository = m_repository;
    auto reading = repository->getByRowId(rowId);
    QList<RowPhoto> photos = co_await reading;
    if (!alive) {
        co_return;
    }
    // The state is read after the wait, so changes made to other rows during it are kept.
    QHash<QString, QList<RowPhoto>> byRow = state().photosByRow;
    byRow.insert(rowId, std::move(photos));
    setState(state().copyWith(std::move(byRow)));
}

QCoro::Task<RowPhoto> PhotoNotifier::addPhoto(QString rowId, QString sourcePath) {
    // Only a known image suffix is taken: the picker offers no other, and a name that does not
    // look like an image is refused before the file is opened.
    const QString suffix = QFileInfo(sourcePath).suffix();
    if (!imageSuffixes().contains(suffix, Qt::CaseInsensitive)) {
        throw PhotoRefusedException(PhotoRefusal::notAnImage,
                                    QStringLiteral("Only image files can be attached"),
                                    QFileInfo(sourcePath).fileName());
    }
    const QString folder = photoFolder(*m_folders);
    if (folder.isEmpty()) {
        throw PhotoRefusedException(PhotoRefusal::noDocumentsFolder,
                                    QStringLiteral("There is no documents folder for photos"));
    }
    if (!QDir().mkpath(folder)) {
        throw AppException(QStringLiteral("Failed to create the photo folder"), folder);
    }
    // A fresh identifier names both the record and the file, so two photos picked from the same
    // source do not overwrite each other.
    const QString photoId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString target =
        folder + QLatin1Char('/') + photoId + QLatin1Char('.') + storedSuffix(suffix);

    const LifeGuard alive(this);
    auto writing = storeImage(sourcePath, target);
    const PhotoImage::Outcome outcome = co_await writing;
    if (!alive) {
        // The notifier is gone and no record was stored, so the image would be left behind without
        // an owner. Only the coroutine's own locals are used here.
        QFile::remove(target);
        throw AppException(QStringLiteral("The photos were closed"));
    }
    switch (outcome) {
    case PhotoImage::Outcome::stored:
        break;
    case PhotoImage::Outcome::notAFile:
        throw PhotoRefusedException(PhotoRefusal::notAFile,
                                    QStringLiteral("Only a regular file can be attached"),
                                    sourcePath);
    case PhotoImage::Outcome::unreadable:
        throw PhotoRefusedException(PhotoRefusal::unreadable,
                                    QStringLiteral("The image could not be read"), sourcePath);
    case PhotoImage::Outcome::notWritten:
        throw AppException(QStringLiteral("Failed to write the photo"), target);
    }

    const RowPhoto photo{.photoId = photoId,
                         .rowId = rowId,
                         .filePath = target,
                         .caption = QString(),
                         .timestamp = m_clock->now()};
    const std::shared_ptr<RowPhotoRepository> repository = m_repository;
    // The insert is awaited inside the try block, so a failure that arrives through the task also
    // reaches the cleanup below.
    try {
        auto storing = repository->insert(photo);
        co_await storing;
    } catch (...) {
        // No record refers to the image: it goes too.
        QFile::remove(target);
        throw;
    }
    // Record and image are both in place, so the photo is still returned; only the state can no
    // longer be updated.
    if (!alive) {
        co_return photo;
    }
    QHash<QString, QList<RowPhoto>> byRow = state().photosByRow;
    // For a row never loaded this creates a list holding just the new photo; a later loadForRow
    // replaces it with the store's list.
    byRow[rowId].append(photo);
    setState(state().copyWith(std::move(byRow)));
    co_return photo;
}

QCoro::Task<> PhotoNotifier::deletePhoto(QString photoId, QString rowId) {
    // The path is taken from the state before any wait, as the state may be gone afterwards. If
    // the row is not loaded or lacks the photo, it stays empty and only the record is deleted.
    std::optional<QString> file;
    for (const RowPhoto& photo : state().forRow(rowId)) {
        if (photo.photoId == photoId) {
            file = photo.filePath;
        }
    }
    // The record goes first: a failure of the store leaves both the record and its image.
    const LifeGuard alive(this);
    const std::shared_ptr<const AppFolders> folders = m_folders;
    const std::shared_ptr<RowPhotoRepository> repository = m_repository;
    auto deleting = repository->deletePhoto(photoId);
    co_await deleting;
    // Runs before the life check and uses the local folders copy, so the image is removed even
    // when the notifier went away during the wait.
    if (file && liesIn(*file, photoFolder(*folders))) {
        // A file already gone, or one that cannot be removed, leaves nothing to undo.
        QFile::remove(*file);
    }
    if (!alive) {
        co_return;
    }
    QHash<QString, QList<RowPhoto>> byRow = state().photosByRow;
    // Checked first because operator[] would add an empty list for a row that was never loaded.
    if (byRow.contains(rowId)) {
        byRow[rowId].removeIf(
            [&photoId](const RowPhoto& photo) { return photo.photoId == photoId; });
    }
    setState(state().copyWith(std::move(byRow)));
}
