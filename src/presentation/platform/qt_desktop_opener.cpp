/*
 * Passes the URL to the desktop's handler and returns its verdict.
 */
#include "presentation/platform/qt_desktop_opener.h"

#include <QDesktopServices>

bool QtDesktopOpener::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}
