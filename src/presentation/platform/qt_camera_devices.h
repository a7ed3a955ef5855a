#pragma once

#include "presentation/platform/camera_devices.h"

/// The video inputs Qt Multimedia finds; asked at each call, so a camera plugged in later
/// counts.
class QtCameraDevices : public CameraDevices {
public:
    bool hasCamera() const override;
};
