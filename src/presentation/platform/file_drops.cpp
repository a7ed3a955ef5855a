/*
 * Filters dropped URLs down to local paths and announces them in one signal per drop, so three
 * files and one web link arrive as a single list of three.
 */
#include "presentation/platform/file_drops.h"

QStringList FileDrops::localPaths(const QList<QUrl>& urls) {
    QStringList paths;
    for (const QUrl& url : urls) {
        if (url.isLocalFile()) {
            paths << url.toLocalFile();
        }
    }
    return paths;
}

void FileDrops::deliver(const QList<QUrl>& urls) {
    const QStringList paths = localPaths(urls);
    if (!paths.isEmpty()) {
        emit filesDropped(paths);
    }
}
