#include "presentation/providers/photo_image.h"

#include "core/utils/regular_file.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

namespace PhotoImage {

namespace {

QImage readFitted(QFile& file) {
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    // The box is square, so the size fitted before the image is turned fits it after too. A
    // format that decodes at a smaller size (JPEG) then never holds the full image in memory.
    const QSize size = reader.size();
    if (size.isValid() && fittedSize(size) != size) {
        reader.setScaledSize(fittedSize(size));
        // The smooth scaling, not the fast one, for what is decoded at a smaller size.
        reader.setQuality(100);
    }
    QImage image = reader.read();
    if (!image.isNull() && fittedSize(image.size()) != image.size()) {
        image =
            image.scaled(fittedSize(image.size()), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

/// JPEG has no transparency: what shows through is white, as on a page.
QImage opaque(const QImage& image) {
    if (!image.hasAlphaChannel()) {
        return image;
    }
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

} // namespace

QSize fittedSize(QSize size) {
    if (size.width() <= maxSide && size.height() <= maxSide) {
        return size;
    }
    const QSize fitted = size.scaled(maxSide, maxSide, Qt::KeepAspectRatio);
    return fitted.expandedTo(QSize(1, 1));
}

Outcome store(const QString& source, const QString& target) {
    QFile file;
    switch (RegularFile::openForReading(file, source).outcome) {
    case RegularFile::Outcome::opened:
        break;
    case RegularFile::Outcome::notRegular:
        return Outcome::notAFile;
    case RegularFile::Outcome::missing:
    case RegularFile::Outcome::failed:
        return Outcome::unreadable;
    }
    const QImage image = readFitted(file);
    if (image.isNull()) {
        return Outcome::unreadable;
    }
    // Written under a temporary name and renamed once whole: a failed write leaves nothing.
    QSaveFile saved(target);
    if (!saved.open(QIODevice::WriteOnly)) {
        return Outcome::notWritten;
    }
    QImageWriter writer(&saved, "jpeg");
    writer.setQuality(jpegQuality);
    if (!writer.write(opaque(image))) {
        saved.cancelWriting();
        return Outcome::notWritten;
    }
    return saved.commit() ? Outcome::stored : Outcome::notWritten;
}

} // namespace PhotoImage
