/*
 * Routes image picks: gallery requests go to the source given at construction, camera requests to
 * takePhoto. A photo passes through one CameraCapture object, which openCapturePage shows in a QML
 * page, start() sets going and its finished signal ends. The page belongs to the capture and the
 * capture to this source, so deleting the capture removes both. Failures leave as
 * CameraFailedException, while an outcome with neither failure nor path comes back as none.
 */
#include "presentation/platform/camera_image_source.h"

#include "presentation/platform/camera_capture.h"
#include "presentation/platform/qt_file_dialog.h"

#include <QFile>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <qcoro/qcorosignal.h>

namespace {
constexpr auto pageUrl = "qrc:/qt/qml/Quillbrook/App/CameraCapturePage.qml";
}

CameraImageSource::CameraImageSource(std::shared_ptr<ImageSource> gallery, QObject* parent)
    : QObject(parent)
    , m_gallery(std::move(gallery)) {}

QCoro::Task<std::optional<QString>> CameraImageSource::pickImage(ImageOrigin origin) {
    if (origin == ImageOrigin::camera) {
        auto taking = takePhoto();
        co_return co_await taking;
    }
    // The gallery is held for the whole wait, even if it is replaced meanwhile.
    const std::shared_ptr<ImageSource> gallery = m_gallery;
    auto picking = gallery->pickImage(origin);
    co_return co_await picking;
}

// The folder is created on the first photo and reused afterwards. QTemporaryDir deletes it with
// its contents when this source is destroyed, so a returned path must not be relied on beyond
// that.
QString CameraImageSource::captureFolder() {
    if (!m_captures) {
        m_captures = std::make_unique<QTemporaryDir>();
    }
    return m_captures->isValid() ? m_captures->path() : QString();
}

QObject* CameraImageSource::openCapturePage(QQuickWindow* window, CameraCapture* capture) {
    QQmlEngine* engine = window != nullptr ? qmlEngine(window) : nullptr;
    if (engine == nullptr) {
        return nullptr;
    }
    QQmlComponent component(engine, QUrl(QString::fromLatin1(pageUrl)));
    // Both values are set during creation, so the page's first bindings already see them. The
    // content item is the visual parent, which puts the page in the window's scene; the QObject
    // parent is set separately below.
    QObject* page = component.createWithInitialProperties(
        {{QStringLiteral("capture"), QVariant::fromValue(capture)},
         {QStringLiteral("parent"), QVariant::fromValue(window->contentItem())}});
    if (page == nullptr) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }
    // Explicit C++ ownership keeps the QML engine's garbage collector from deleting the page while
    // it is open; the capture, as its parent, then decides how long it lives.
    QQmlEngine::setObjectOwnership(page, QQmlEngine::CppOwnership);
    page->setParent(capture);
    page->setObjectName(QString::fromLatin1(pageObjectName));
    // A window closed under the page takes the page with it: the capture ends there.
    QObject::connect(page, &QObject::destroyed, capture, &CameraCapture::cancel);
    QMetaObject::invokeMethod(page, "open");
    return page;
}

QCoro::Task<std::optional<QString>> CameraImageSource::takePhoto() {
    const QCameraDevice device = CameraCapture::preferredCamera();
    if (device.isNull()) {
        throw CameraFailedException(CameraFailure::start, QStringLiteral("There is no camera"));
    }
    const QString folder = captureFolder();
    if (folder.isEmpty()) {
        throw CameraFailedException(CameraFailure::capture,
                                    QStringLiteral("There is no folder to take the photo into"));
    }
    // The previous photo goes before the new capture starts, so it is gone even if the user then
    // cancels.
    if (!m_lastCapture.isEmpty()) {
        QFile::remove(m_lastCapture);
        m_lastCapture.clear();
    }
    QPointer<CameraCapture> capture = new CameraCapture(device, folder, this);
    if (openCapturePage(QtFileDialog::applicationWindow(), capture) == nullptr) {
        delete capture;
        throw CameraFailedException(CameraFailure::start,
                                    QStringLiteral("There is no window to show the camera in"));
    }
    capture->start();
    // The capture may already have ended inside start(). A signal emitted before anyone awaits it
    // is not seen, so waiting then would never return.
    if (!capture->isFinished()) {
        auto ending = qCoro(capture.data(), &CameraCapture::finished);
        co_await std::move(ending);
    }
    const CameraCapture::Outcome outcome = capture->outcome();
    // Still inside the capture's own signal: it and its page go once control is back in the
    // event loop.
    capture->deleteLater();
    if (outcome.failure) {
        throw CameraFailedException(*outcome.failure, QStringLiteral("The camera failed"),
                                    outcome.details);
    }
    // Remembered so that the next call can delete it; a cancelled capture has no path and leaves
    // the field empty.
    if (outcome.path) {
        m_lastCapture = *outcome.path;
    }
    co_return outcome.path;
}
