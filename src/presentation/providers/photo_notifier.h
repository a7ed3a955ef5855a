#pragma once

#include "core/errors/app_exceptions.h"
#include "core/utils/app_folders.h"
#include "core/utils/clock.h"
#include "core/utils/state_notifier.h"
#include "domain/repositories/row_photo_repository.h"
#include "presentation/providers/photo_state.h"

#include <qcoro/qcorotask.h>

#include <memory>

/// A picked file that is not attached: it is not an image, or there is no documents folder to
/// keep the copy in. Nothing was written.
class PhotoRefusedException : public AppException {
public:
    using AppException::AppException;
};

/// The photos of the rows: their records in the row-photo store and their image files, byte
/// copies of the picked images kept in the photo folder of the documents folder. Failures of
/// the store and of the copy reach the caller; the state then stays as it was.
class PhotoNotifier : public StateNotifier<PhotoState> {
public:
    PhotoNotifier(std::shared_ptr<RowPhotoRepository> repository,
                  std::shared_ptr<const AppFolders> folders, std::shared_ptr<const Clock> clock,
                  QObject* parent = nullptr);

    /// The suffixes of the files a photo may be copied from, compared in any letter case.
    static const QStringList& imageSuffixes();
    /// `<documents>/row_photos`; empty when there is no documents folder.
    static QString photoFolder(const AppFolders& folders);

    /// The row's photos from the store, newest first, in place of those held for the row.
    QCoro::Task<> loadForRow(QString rowId);
    /// Copies the image into the photo folder under a new identifier with the picked file's
    /// suffix, stores its record and appends it to the row's photos. A file that is not an
    /// image is refused (PhotoRefusedException); a copy whose record could not be stored is
    /// removed again.
    QCoro::Task<RowPhoto> addPhoto(QString rowId, QString sourcePath);
    /// Deletes the record, then the image file (a file already gone is no failure), and drops
    /// the photo from the row's photos. A file outside the photo folder is never touched.
    QCoro::Task<> deletePhoto(QString photoId, QString rowId);

private:
    std::shared_ptr<RowPhotoRepository> m_repository;
    std::shared_ptr<const AppFolders> m_folders;
    std::shared_ptr<const Clock> m_clock;
};
