/*
 * Runs loading, adding and deleting of one row's photos as coroutines and turns their failures
 * into messages. The operations go to the photo notifier and leave the model alone; the notifier's
 * changed signal leads to showPhotos, which fills the model from the notifier's state for the
 * current row. The strip can be destroyed while a coroutine waits, so after a wait each one asks
 * its LifeGuard before it uses a member again.
 */
#include "presentation/widgets/photos/row_photo_strip_controller.h"

#include "core/errors/app_exceptions.h"
#include "core/utils/life_guard.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/photo_notifier.h"
#include "presentation/theme/app_theme.h"
#include "presentation/widgets/common/snack_bar_helper.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(photosLog, "quillbrook.photos")

RowPhotoStripCells containerCells() {
    // The lambdas keep this plain pointer, so the container has to be there whenever a cell is
    // read.
    AppContainer* container = AppContainer::instance();
    return RowPhotoStripCells{
        .photos = &container->photoNotifierProvider(),
        .imageSource = [container] { return container->imageSourceProvider(); },
        .cameras = [container] { return container->cameraDevicesProvider(); },
        .texts = [container] { return container->trProvider(); },
        .snacks = &container->snackBarHelperProvider(),
    };
}

QString refusalText(const AppLocalizations& texts, PhotoRefusal reason) {
    switch (reason) {
    case PhotoRefusal::notAnImage:
        return texts.photoNotAnImage();
    case PhotoRefusal::notAFile:
        return texts.photoNotAFile();
    case PhotoRefusal::unreadable:
        return texts.photoUnreadable();
    // Has no text of its own and takes the general one. With no default label, the compiler can
    // warn when a new reason is not handled here.
    case PhotoRefusal::noDocumentsFolder:
        break;
    }
    return texts.photoAttachFailed();
}

QString cameraFailureText(const AppLocalizations& texts, CameraFailure failure) {
    return failure == CameraFailure::start ? texts.cameraStartFailed()
                                           : texts.cameraCaptureFailed();
}

} // namespace

RowPhotoStripController::RowPhotoStripController(QObject* parent)
    : RowPhotoStripController(containerCells(), parent) {}

RowPhotoStripController::RowPhotoStripController(RowPhotoStripCells cells, QObject* parent)
    : QObject(parent)
    , m_cells(std::move(cells)) {
    // A null notifier is accepted: the strip then stays empty, and load, pick and delete give
    // false.
    if (m_cells.photos) {
        connect(m_cells.photos, &StateNotifierBase::changed, this,
                &RowPhotoStripController::showPhotos);
    }
}

void RowPhotoStripController::setRowId(const QString& rowId) {
    if (rowId == m_rowId) {
        return;
    }
    // Set before the calls below, as both showPhotos and runLoad read the row from this member.
    m_rowId = rowId;
    emit rowIdChanged();
    // The photos held from an earlier load show at once; the load brings them up to date.
    showPhotos();
    if (!m_rowId.isEmpty()) {
        // Nobody waits for this task. The coroutine runs on without it and handles its own
        // exceptions, so a failed load still shows its message.
        runLoad();
    }
}

void RowPhotoStripController::setContext(QQuickItem* context) {
    if (context != m_context) {
        m_context = context;
        emit contextChanged();
    }
}

bool RowPhotoStripController::cameraAvailable() const {
    const std::shared_ptr<CameraDevices> cameras = m_cells.cameras ? m_cells.cameras() : nullptr;
    return cameras && cameras->hasCamera();
}

QCoro::Task<bool> RowPhotoStripController::runLoad() {
    const LifeGuard alive(this);
    const QPointer<PhotoNotifier> photos = m_cells.photos;
    if (!photos) {
        co_return false;
    }
    try {
        auto loading = photos->loadForRow(m_rowId);
        co_await loading;
        co_return true;
    } catch (...) {
        if (alive) {
            showFailure(m_cells.texts().photoLoadFailed());
        }
        co_return false;
    }
}

QCoro::Task<bool> RowPhotoStripController::runPick(ImageOrigin origin) {
    const LifeGuard alive(this);
    // A local pointer can be checked after a wait without reaching into the strip, and it turns
    // null if the notifier is destroyed.
    const QPointer<PhotoNotifier> photos = m_cells.photos;
    // Only one pick runs at a time; a second one gives false at once and shows no message.
    if (!photos || m_busy || m_rowId.isEmpty()) {
        co_return false;
    }
    // Kept before the wait: the strip may be set to another row while the picker is open, and the
    // photo belongs to the row it was picked for.
    const QString rowId = m_rowId;
    setBusy(true);
    QString failure;
    bool added = false;
    try {
        const std::shared_ptr<ImageSource> source = m_cells.imageSource();
        auto picking = source->pickImage(origin);
        const std::optional<QString> picked = co_await picking;
        // A cancelled pick holds no path, so it ends with `added` false and no failure text. A
        // file picked after the strip or the notifier has gone is not added.
        if (picked && alive && photos) {
            auto adding = photos->addPhoto(rowId, *picked);
            co_await adding;
            added = true;
        }
    } catch (const PhotoRefusedException& refused) {
        // The texts are reached through a member, so they are read only while the strip exists.
        // The message waits until the busy state is cleared below.
        failure = alive ? refusalText(m_cells.texts(), refused.reason()) : QString();
    } catch (const CameraFailedException& failed) {
        // The camera's own words (its driver's, GStreamer's) say more than the user's text can.
        qCWarning(photosLog).noquote()
            << QStringLiteral("The camera failed: ") + describeException(std::current_exception());
        failure = alive ? cameraFailureText(m_cells.texts(), failed.reason()) : QString();
    } catch (...) {
        qCWarning(photosLog).noquote() << QStringLiteral("A photo could not be added: ") +
                                              describeException(std::current_exception());
        failure = alive ? m_cells.texts().photoAttachFailed() : QString();
    }
    // The steps below use members, so a destroyed strip ends here. `added` is a local of the
    // coroutine and can still be returned.
    if (!alive) {
        co_return added;
    }
    setBusy(false);
    if (!failure.isEmpty()) {
        showFailure(failure);
    }
    co_return added;
}

QCoro::QmlTask RowPhotoStripController::pick(bool fromCamera) {
    return runPick(fromCamera ? ImageOrigin::camera : ImageOrigin::gallery);
}

// Takes the id by value: the coroutine outlives the call that started it, and a reference such as
// the one deletePhoto receives could dangle after the first wait.
QCoro::Task<bool> RowPhotoStripController::runDelete(QString photoId) {
    const LifeGuard alive(this);
    const QPointer<PhotoNotifier> photos = m_cells.photos;
    if (!photos) {
        co_return false;
    }
    try {
        auto deleting = photos->deletePhoto(photoId, m_rowId);
        co_await deleting;
        co_return true;
    } catch (...) {
        if (alive) {
            showFailure(m_cells.texts().photoDeleteFailed());
        }
        co_return false;
    }
}

QCoro::QmlTask RowPhotoStripController::deletePhoto(const QString& photoId) {
    return runDelete(photoId);
}

void RowPhotoStripController::showPhotos() {
    // Read before the model is filled, to compare with afterwards. Only a change between empty and
    // not empty is signalled: going from two photos to three emits nothing here.
    const bool had = hasPhotos();
    // Asks for the row set at this moment, so a load that ends after the row has changed does not
    // bring the earlier row's photos into view.
    m_model.setPhotos(m_cells.photos ? m_cells.photos->state().forRow(m_rowId) : QList<RowPhoto>());
    if (had != hasPhotos()) {
        emit photosChanged();
    }
}

void RowPhotoStripController::setBusy(bool busy) {
    if (busy != m_busy) {
        m_busy = busy;
        emit busyChanged();
    }
}

void RowPhotoStripController::showFailure(const QString& message) const {
    // Without a helper or a context item the message is dropped.
    if (m_cells.snacks && m_context) {
        m_cells.snacks->show(m_context, message,
                             SnackBarOptions{.backgroundColor = AppTheme::failure()});
    }
}
