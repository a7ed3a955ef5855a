#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

/// Files dragged from the desktop and dropped onto a region of the window. The region's
/// `DropArea` hands over what it received (`deliver(drop.urls)`); whoever handles dropped
/// files listens to `filesDropped`.
class FileDrops : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    /// The local files among the URLs, as paths in the order given, reach `filesDropped`;
    /// other URLs (a web address dragged from a browser) are left out. Nothing is announced
    /// when no local file remains.
    Q_INVOKABLE void deliver(const QList<QUrl>& urls);

    /// The local paths of the file URLs, in order.
    static QStringList localPaths(const QList<QUrl>& urls);

signals:
    void filesDropped(const QStringList& paths);
};
