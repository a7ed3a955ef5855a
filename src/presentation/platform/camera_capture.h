#pragma once

#include "presentation/platform/image_source.h"

#include <QCamera>
#include <QCameraDevice>
#include <QImageCapture>
#include <QList>
#include <QMediaCaptureSession>
#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

#include <memory>
#include <optional>

/// One photo taken with one camera: the camera, its still-image capture and the session that
/// joins them to the capture page's viewfinder. It starts the camera, takes one photo into a
/// folder when the page's shutter is pressed, and ends once: with the photo's path, cancelled,
/// or failed.
class CameraCapture : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A capture is made by the camera's image source")
    /// The camera runs and a photo can be taken now.
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
public:
    /// How a capture ended: a path, a failure, or neither (cancelled).
    struct Outcome {
        std::optional<QString> path;
        std::optional<CameraFailure> failure;
        QString details;
    };

    /// Photos are saved into `folder`, which must exist. The capture owns what it is given as
    /// its children (its page) and deletes them first.
    CameraCapture(const QCameraDevice& device, QString folder, QObject* parent = nullptr);
    ~CameraCapture() override;

    /// Of cameras at these positions, the one to take photos with: the first rear camera, else
    /// the one the platform names as default, else the first; -1 when there is none.
    static int preferredCamera(const QList<QCameraDevice::Position>& positions, int defaultIndex);
    /// The machine's camera to take photos with, a null device when it has none.
    static QCameraDevice preferredCamera();

    /// Starts the camera; a camera that cannot be started ends the capture as failed, at once
    /// or when the camera reports it.
    void start();

    bool ready() const;
    bool isFinished() const { return m_finished; }
    const Outcome& outcome() const { return m_outcome; }

    /// Shows what the camera sees in `output`, an item with a `videoSink` (VideoOutput).
    Q_INVOKABLE void attachViewfinder(QObject* output);
    /// Takes the photo; does nothing unless ready.
    Q_INVOKABLE void shoot();
    /// Ends the capture without a photo; does nothing once it has ended.
    Q_INVOKABLE void cancel();

signals:
    void readyChanged();
    /// The capture has ended; `outcome` says how.
    void finished();

private:
    void finish(Outcome outcome);
    void fail(CameraFailure failure, const QString& details);

    QCameraDevice m_device;
    QString m_folder;
    /// Made when the capture starts, for a device there is.
    std::unique_ptr<QCamera> m_camera;
    QImageCapture m_imageCapture;
    QMediaCaptureSession m_session;
    int m_pendingShot = -1;
    bool m_finished = false;
    Outcome m_outcome;
};
