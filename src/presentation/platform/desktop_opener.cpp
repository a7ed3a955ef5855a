/*
 * Turns local paths into file URLs and passes them to the virtual openUrl, whose result is
 * returned unchanged.
 */
#include "presentation/platform/desktop_opener.h"

#include <QFileInfo>

bool DesktopOpener::openFile(const QString& path) {
    return openUrl(QUrl::fromLocalFile(path));
}

// A path that is not an existing folder opens its parent: for the file /home/a/plan.pdf that is
// /home/a, and the same holds if the file is missing.
bool DesktopOpener::openFolder(const QString& path) {
    const QFileInfo info(path);
    return openUrl(
        QUrl::fromLocalFile(info.isDir() ? info.absoluteFilePath() : info.absolutePath()));
}
