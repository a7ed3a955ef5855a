/*
 * Reports a camera whenever the current list of video inputs is not empty.
 */
#include "presentation/platform/qt_camera_devices.h"

#include <QCameraDevice>
#include <QMediaDevices>

bool QtCameraDevices::hasCamera() const {
    return !QMediaDevices::videoInputs().isEmpty();
}
