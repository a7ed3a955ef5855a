/*
 * Answers an image request with a file dialog limited to image extensions; the origin is ignored,
 * and the dialog's path or none is passed on as it comes.
 */
#include "presentation/platform/file_dialog_image_source.h"

FileDialogImageSource::FileDialogImageSource(std::shared_ptr<FileDialog> dialog,
                                             std::function<QString()> label)
    : m_dialog(std::move(dialog))
    , m_label(std::move(label)) {}

QStringList FileDialogImageSource::imageExtensions() {
    return {QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"),
            QStringLiteral("heic"), QStringLiteral("webp"), QStringLiteral("bmp")};
}

QCoro::Task<std::optional<QString>> FileDialogImageSource::pickImage(ImageOrigin) {
    // The dialog is held for the whole wait, even if the cell is replaced meanwhile.
    const std::shared_ptr<FileDialog> dialog = m_dialog;
    // Calling an empty std::function throws, so it is tested first. With an empty label the filter
    // shows just its patterns, such as *.jpg *.jpeg.
    FileFilter images{.label = m_label ? m_label() : QString(), .extensions = imageExtensions()};
    auto picking = dialog->openFile(std::move(images));
    co_return co_await picking;
}
