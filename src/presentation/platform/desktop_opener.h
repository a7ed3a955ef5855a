#pragma once

#include <QString>
#include <QUrl>

/// Hands a URI or a file to the program the desktop has for it: the browser for a web
/// address, the mail program for a mailto: URI, the registered program for a document, the
/// file manager for a folder.
class DesktopOpener {
public:
    virtual ~DesktopOpener() = default;

    /// Opens the URI; false when the desktop could not open it.
    virtual bool openUrl(const QUrl& url) = 0;

    /// Opens the local file with its program.
    bool openFile(const QString& path);
    /// Opens the folder in the file manager; for the path of a file, the folder holding it.
    bool openFolder(const QString& path);
};
