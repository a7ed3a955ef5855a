#pragma once

// Header only: it needs Qt Quick, which only the view tests link.

#include "support/root_window_driver.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>

/// Pictures of a view test's window for a look, on request: QB_VIEW_SHOTS names the folder,
/// QB_VIEW_SIZE ("390x844") and QB_VIEW_THEME ("dark") the window's size and theme.
namespace ViewShots {

/// The size asked for, else `fallback`.
inline QSize size(QSize fallback) {
    const QList<QByteArray> parts = qgetenv("QB_VIEW_SIZE").split('x');
    return parts.size() == 2 ? QSize(parts[0].toInt(), parts[1].toInt()) : fallback;
}

inline bool dark() {
    return qgetenv("QB_VIEW_THEME") == "dark";
}

/// Saves the window as "<name>_<width>x<height>_<theme>.png" when a folder is named.
inline void save(const RootWindowDriver& ui, const QString& name) {
    const QByteArray dir = qgetenv("QB_VIEW_SHOTS");
    if (dir.isEmpty()) {
        return;
    }
    const QSize shown = ui.window()->size();
    ui.grab().save(QStringLiteral("%1/%2_%3x%4_%5.png")
                       .arg(QString::fromLocal8Bit(dir), name)
                       .arg(shown.width())
                       .arg(shown.height())
                       .arg(dark() ? QStringLiteral("dark") : QStringLiteral("light")));
}

} // namespace ViewShots
