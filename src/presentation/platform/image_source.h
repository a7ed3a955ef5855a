#pragma once

#include "core/errors/reasoned_exception.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

/// Where a picked image comes from.
enum class ImageOrigin { camera, gallery };

/// What went wrong with the camera.
enum class CameraFailure {
    /// It could not be started (none is there any more, it is busy, it refused).
    start,
    /// It was running, but the photo could not be taken or saved.
    capture,
};

/// The camera failed; no image was taken.
using CameraFailedException = ReasonedException<CameraFailure>;

/// Picks one image for a row photo: an image file from the gallery, or a photo taken with the
/// camera (the rear one where there are several).
class ImageSource {
public:
    virtual ~ImageSource() = default;

    /// The path of the picked image, or none when the user cancels. A camera that cannot be
    /// started or cannot take the photo raises CameraFailedException.
    virtual QCoro::Task<std::optional<QString>> pickImage(ImageOrigin origin) = 0;
};
