#pragma once

#include "presentation/platform/file_dialog.h"
#include "presentation/platform/image_source.h"

#include <functional>
#include <memory>

/// Picks an image file through the open-file dialog, whatever the origin asked: the gallery of
/// the camera's image source (CameraImageSource), which takes the camera's photos itself.
class FileDialogImageSource : public ImageSource {
public:
    /// `label` names the image files in the interface's language at the time of each pick.
    explicit FileDialogImageSource(std::shared_ptr<FileDialog> dialog,
                                   std::function<QString()> label = {});

    QCoro::Task<std::optional<QString>> pickImage(ImageOrigin origin) override;

    /// The image files the dialog offers.
    static QStringList imageExtensions();

private:
    std::shared_ptr<FileDialog> m_dialog;
    std::function<QString()> m_label;
};
