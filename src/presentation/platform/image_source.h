#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

/// Where a picked image comes from.
enum class ImageOrigin { camera, gallery };

/// Picks one image for a row photo.
class ImageSource {
public:
    virtual ~ImageSource() = default;

    /// The path of the picked image, or none when the user cancels.
    virtual QCoro::Task<std::optional<QString>> pickImage(ImageOrigin origin) = 0;
};
