/*
 * Runs one photo from starting the camera to a single outcome. A shot is remembered by its id, and
 * the signals of the image capture and the camera bring back its result. Success, failure and
 * cancelling all go through finish, which lets only the first of them count.
 */
#include "presentation/platform/camera_capture.h"

#include <QDir>
#include <QMediaDevices>
#include <QUuid>

CameraCapture::CameraCapture(const QCameraDevice& device, QString folder, QObject* parent)
    : QObject(parent)
    , m_device(device)
    , m_folder(std::move(folder)) {
    m_imageCapture.setFileFormat(QImageCapture::JPEG);
    m_imageCapture.setQuality(QImageCapture::VeryHighQuality);
    m_session.setImageCapture(&m_imageCapture);

    connect(&m_imageCapture, &QImageCapture::readyForCaptureChanged, this,
            &CameraCapture::readyChanged);
    connect(&m_imageCapture, &QImageCapture::imageSaved, this,
            [this](int id, const QString& fileName) {
                if (id == m_pendingShot) {
                    finish(Outcome{.path = fileName, .failure = std::nullopt, .details = {}});
                }
            });
    // While no shot is pending, an error with any id ends the capture; during a shot, only an
    // error with that shot's id does.
    connect(&m_imageCapture, &QImageCapture::errorOccurred, this,
            [this](int id, QImageCapture::Error, const QString& text) {
                if (id == m_pendingShot || m_pendingShot < 0) {
                    fail(CameraFailure::capture, text);
                }
            });
}

CameraCapture::~CameraCapture() {
    // The page binds to this capture: it goes while the capture is whole, and its going
    // cancels nothing any more.
    m_finished = true;
    // The list is copied because each deleted child takes itself out of children().
    const QObjectList owned = children();
    qDeleteAll(owned);
    m_session.setVideoOutput(nullptr);
}

int CameraCapture::preferredCamera(const QList<QCameraDevice::Position>& positions,
                                   int defaultIndex) {
    // Front, rear, rear with default 0 gives 1: a rear camera goes before the default.
    if (const qsizetype rear = positions.indexOf(QCameraDevice::BackFace); rear >= 0) {
        return int(rear);
    }
    if (defaultIndex >= 0 && defaultIndex < positions.size()) {
        return defaultIndex;
    }
    return positions.isEmpty() ? -1 : 0;
}

QCameraDevice CameraCapture::preferredCamera() {
    const QList<QCameraDevice> cameras = QMediaDevices::videoInputs();
    QList<QCameraDevice::Position> positions;
    for (const QCameraDevice& camera : cameras) {
        positions.append(camera.position());
    }
    // indexOf gives -1 when the default is not in the list, which the overload takes as no
    // default.
    const int index =
        preferredCamera(positions, int(cameras.indexOf(QMediaDevices::defaultVideoInput())));
    return index >= 0 ? cameras.at(index) : QCameraDevice();
}

void CameraCapture::start() {
    // The camera object is kept after the end, so a capture starts at most once.
    if (m_finished || m_camera) {
        return;
    }
    if (m_device.isNull()) {
        fail(CameraFailure::start, QStringLiteral("No camera is available"));
        return;
    }
    m_camera = std::make_unique<QCamera>(m_device);
    connect(m_camera.get(), &QCamera::activeChanged, this, [this](bool active) {
        emit readyChanged();
        // A camera that stops by itself (unplugged, taken by another program) ends the capture.
        if (!active && !m_finished && m_pendingShot < 0) {
            // Not reached while a shot is pending, whose own signals then decide the outcome, nor
            // when finish stops the camera, since the flag is set by then.
            fail(CameraFailure::start, QStringLiteral("The camera stopped"));
        }
    });
    connect(m_camera.get(), &QCamera::errorOccurred, this,
            [this](QCamera::Error error, const QString& text) {
                if (error != QCamera::NoError) {
                    fail(CameraFailure::start, text);
                }
            });
    // The handlers are connected before the camera starts, so an error reported during the start
    // is caught.
    if (!m_camera->isAvailable()) {
        fail(CameraFailure::start, QStringLiteral("The camera is not available"));
        return;
    }
    m_session.setCamera(m_camera.get());
    m_camera->start();
}

bool CameraCapture::ready() const {
    return !m_finished && m_pendingShot < 0 && m_camera && m_camera->isActive() &&
           m_imageCapture.isReadyForCapture();
}

void CameraCapture::attachViewfinder(QObject* output) {
    m_session.setVideoOutput(output);
}

void CameraCapture::shoot() {
    if (!ready()) {
        return;
    }
    // A fresh UUID names each photo, so it does not overwrite one already in the folder.
    const QString path = QDir(m_folder).filePath(
        QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".jpg"));
    m_pendingShot = m_imageCapture.captureToFile(path);
    // No id means no saved signal to wait for, so the capture ends here. If the error handler has
    // already ended it, this call has no effect.
    if (m_pendingShot < 0) {
        fail(CameraFailure::capture, m_imageCapture.errorString());
        return;
    }
    // The pending id makes ready() false, which keeps a second press from taking another photo.
    emit readyChanged();
}

void CameraCapture::cancel() {
    // Neither path nor failure is set, which stands for cancelled.
    finish(Outcome{});
}

void CameraCapture::fail(CameraFailure failure, const QString& details) {
    finish(Outcome{.path = std::nullopt, .failure = failure, .details = details});
}

void CameraCapture::finish(Outcome outcome) {
    if (m_finished) {
        return;
    }
    // Set before the camera stops: stopping can trigger activeChanged, whose handler would
    // otherwise report a camera failure. The outcome is stored before the signals so that
    // listeners can read it.
    m_finished = true;
    m_outcome = std::move(outcome);
    if (m_camera) {
        m_camera->stop();
    }
    m_session.setVideoOutput(nullptr);
    emit readyChanged();
    emit finished();
}
