#pragma once

#include "core/errors/reasoned_exception.h"
#include "core/utils/app_folders.h"
#include "core/utils/clock.h"
#include "core/utils/state_notifier.h"
#include "domain/repositories/row_photo_repository.h"
#include "presentation/providers/photo_state.h"

#include <qcoro/qcorotask.h>

#include <memory>

/// Why a picked file is not attached.
enum class PhotoRefusal {
    /// Its name has no image suffix.
    notAnImage,
    /// It is a folder, a pipe or a device rather than a regular file.
    notAFile,
    /// Its content does not decode as an image.
    unreadable,
    /// There is no documents folder to keep the photo in.
    noDocumentsFolder,
};

/// A picked file that is not attached. Nothing was written.
using PhotoRefusedException = ReasonedException<PhotoRefusal>;

/// The photos of the rows: their records in the row-photo store and their image files, kept in
/// the photo folder of the documents folder as JPEG no larger than 1200 × 1200 (see
/// PhotoImage). Failures of the store and of the image reach the caller; the state then stays
/// as it was.
class PhotoNotifier : public StateNotifier<PhotoState> {
public:
    PhotoNotifier(std::shared_ptr<RowPhotoRepository> repository,
                  std::shared_ptr<const AppFolders> folders, std::shared_ptr<const Clock> clock,
                  QObject* parent = nullptr);

    /// The suffixes of the files a photo may be copied from, compared in any letter case.
    static const QStringList& imageSuffixes();
    /// The suffix of the kept file for a picked file with `suffix`.
    static QString storedSuffix(const QString& suffix);
    /// `<documents>/row_photos`; empty when there is no documents folder.
    static QString photoFolder(const AppFolders& folders);

    /// The row's photos from the store, newest first, in place of those held for the row.
    QCoro::Task<> loadForRow(QString rowId);
    /// Writes the image, upright and fitted into 1200 × 1200, into the photo folder under a new
    /// identifier, stores its record and appends it to the row's photos. The file keeps the
    /// picked file's suffix when that is a JPEG one ("JPG", "jpeg"), else it is named ".jpg".
    /// A file without an image suffix, one that is not a regular file and one that does not
    /// decode are refused (PhotoRefusedException); an image whose record could not be stored
    /// is removed again.
    QCoro::Task<RowPhoto> addPhoto(QString rowId, QString sourcePath);
    /// Deletes the record, then the image file (a file already gone is no failure), and drops
    /// the photo from the row's photos. A file outside the photo folder is never touched.
    QCoro::Task<> deletePhoto(QString photoId, QString rowId);

private:
    std::shared_ptr<RowPhotoRepository> m_repository;
    std::shared_ptr<const AppFolders> m_folders;
    std::shared_ptr<const Clock> m_clock;
};
