#pragma once

#include "presentation/platform/file_dialog.h"
#include "presentation/platform/image_source.h"

#include <memory>

/// Picks an image file through the open-file dialog. A desktop has no camera to take a
/// photo with, so both origins open the dialog on image files.
class FileDialogImageSource : public ImageSource {
public:
    explicit FileDialogImageSource(std::shared_ptr<FileDialog> dialog);

    QCoro::Task<std::optional<QString>> pickImage(ImageOrigin origin) override;

    /// The image files the dialog offers.
    static QStringList imageExtensions();

private:
    std::shared_ptr<FileDialog> m_dialog;
};
