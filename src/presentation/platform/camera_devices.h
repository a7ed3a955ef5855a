#pragma once

/// Whether the machine has a camera to take a photo with.
class CameraDevices {
public:
    virtual ~CameraDevices() = default;

    virtual bool hasCamera() const = 0;
};
