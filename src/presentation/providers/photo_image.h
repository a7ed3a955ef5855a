#pragma once

#include <QSize>
#include <QString>

/// The image file kept for a row photo: the picked or captured image turned upright, no larger
/// than `maxSide` on either side, as JPEG.
namespace PhotoImage {

constexpr int maxSide = 1200;
constexpr int jpegQuality = 80;

/// What became of one image.
enum class Outcome { stored, notAFile, unreadable, notWritten };

/// The size an image of `size` is kept at: fitted into maxSide × maxSide with its proportions,
/// or its own size when it fits already.
QSize fittedSize(QSize size);

/// Reads the image at `source`, turns it as its orientation tag says, fits it into
/// maxSide × maxSide and writes it to `target` as JPEG at jpegQuality; transparent parts are
/// laid on white. Only a regular file is read, and it is opened without waiting, so a pipe
/// or a device at the path never blocks the calling thread. Nothing is left at `target`
/// unless the outcome is `stored`. Blocks on the decoding: call it off the user-interface
/// thread.
Outcome store(const QString& source, const QString& target);

} // namespace PhotoImage
