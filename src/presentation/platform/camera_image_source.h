#pragma once

#include "presentation/platform/image_source.h"

#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class CameraCapture;
class QQuickWindow;

/// Takes photos with the machine's camera (the rear one preferred) on a capture page shown
/// over the application's window: a viewfinder, a shutter and a cancel button. Image files
/// come from the gallery source it is given.
class CameraImageSource : public QObject, public ImageSource {
    Q_OBJECT
public:
    explicit CameraImageSource(std::shared_ptr<ImageSource> gallery, QObject* parent = nullptr);

    QCoro::Task<std::optional<QString>> pickImage(ImageOrigin origin) override;

    /// Shows the capture page for `capture` over the window; gives the page, owned by the
    /// capture, or null when it cannot be built. Closing the page cancels the capture.
    static QObject* openCapturePage(QQuickWindow* window, CameraCapture* capture);
    /// The object name of the capture page while it is open.
    static constexpr const char* pageObjectName = "cameraCapturePage";

private:
    QCoro::Task<std::optional<QString>> takePhoto();
    /// The folder the photos are taken into; only the last photo is kept there, since the one
    /// before has been attached by then.
    QString captureFolder();

    std::shared_ptr<ImageSource> m_gallery;
    std::unique_ptr<QTemporaryDir> m_captures;
    QString m_lastCapture;
};
