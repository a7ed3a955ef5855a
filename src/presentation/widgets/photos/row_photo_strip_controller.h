#pragma once

#include "core/l10n/app_localizations.h"
#include "presentation/platform/camera_devices.h"
#include "presentation/platform/image_source.h"
#include "presentation/widgets/photos/row_photo_list_model.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqml.h>
#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class PhotoNotifier;
class SnackBarHelper;

/// What a photo strip works with; the platform cells are read at each use.
struct RowPhotoStripCells {
    QPointer<PhotoNotifier> photos;
    std::function<std::shared_ptr<ImageSource>()> imageSource;
    std::function<std::shared_ptr<CameraDevices>()> cameras;
    std::function<AppLocalizations()> texts;
    QPointer<SnackBarHelper> snacks;
};

/// The photo strip of one row: its photos, picking a new one (a file or a photo taken with the
/// camera) and deleting one. A failure of the picker, the camera, the image or the store shows
/// as a red message that names it; the strip keeps what it showed.
class RowPhotoStripController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The row whose photos are shown; each new row loads its photos once.
    Q_PROPERTY(QString rowId READ rowId WRITE setRowId NOTIFY rowIdChanged)
    Q_PROPERTY(RowPhotoListModel* photos READ photos CONSTANT)
    Q_PROPERTY(bool hasPhotos READ hasPhotos NOTIFY photosChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    /// The strip's item: messages show only while it is in a window.
    Q_PROPERTY(QQuickItem* context READ context WRITE setContext NOTIFY contextChanged)
public:
    /// Follows the run's container.
    explicit RowPhotoStripController(QObject* parent = nullptr);
    explicit RowPhotoStripController(RowPhotoStripCells cells, QObject* parent = nullptr);

    QString rowId() const { return m_rowId; }
    void setRowId(const QString& rowId);
    RowPhotoListModel* photos() { return &m_model; }
    bool hasPhotos() const { return m_model.rowCount() > 0; }
    bool busy() const { return m_busy; }
    QQuickItem* context() const { return m_context; }
    void setContext(QQuickItem* context);

    /// Whether "Take Photo" is offered: asked each time the add sheet opens.
    Q_INVOKABLE bool cameraAvailable() const;

    /// Loads the row's photos; gives whether the load succeeded.
    QCoro::Task<bool> runLoad();
    /// Asks the picker for one image and attaches it to the row; gives whether a photo was
    /// added (false after a cancel or a failure).
    QCoro::Task<bool> runPick(ImageOrigin origin);
    Q_INVOKABLE QCoro::QmlTask pick(bool fromCamera);
    /// Deletes one of the row's photos; gives whether it was deleted.
    QCoro::Task<bool> runDelete(QString photoId);
    Q_INVOKABLE QCoro::QmlTask deletePhoto(const QString& photoId);

signals:
    void rowIdChanged();
    void photosChanged();
    void busyChanged();
    void contextChanged();

private:
    void showPhotos();
    void setBusy(bool busy);
    void showFailure(const QString& message) const;

    RowPhotoStripCells m_cells;
    QString m_rowId;
    RowPhotoListModel m_model;
    bool m_busy = false;
    QPointer<QQuickItem> m_context;
};
