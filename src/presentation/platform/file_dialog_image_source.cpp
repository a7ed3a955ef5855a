#include "presentation/platform/file_dialog_image_source.h"

FileDialogImageSource::FileDialogImageSource(std::shared_ptr<FileDialog> dialog)
    : m_dialog(std::move(dialog)) {}

QStringList FileDialogImageSource::imageExtensions() {
    return {QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"),
            QStringLiteral("heic"), QStringLiteral("webp"), QStringLiteral("bmp")};
}

QCoro::Task<std::optional<QString>> FileDialogImageSource::pickImage(ImageOrigin) {
    // The dialog is held for the whole wait, even if the cell is replaced meanwhile.
    const std::shared_ptr<FileDialog> dialog = m_dialog;
    auto picking = dialog->openFile(imageExtensions());
    co_return co_await picking;
}
