#pragma once

// Header only: it needs Qt Quick, which only the view tests link.

#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqml.h>

namespace ToolTips {

/// Whether the tip attached to the item shows now: the window's one tip is open with its text.
inline bool shown(const QQuickItem* item) {
    for (const QObject* child : item->children()) {
        if (child->inherits("QQuickToolTipAttached")) {
            const auto* tip = child->property("toolTip").value<QObject*>();
            return tip != nullptr && tip->property("visible").toBool() &&
                   child->property("text").toString() == tip->property("text").toString();
        }
    }
    return false;
}

/// Sets how long the pointer rests before a tip of the item's window shows, and how long the
/// tip then stays, so that a test waits on a time of its own.
inline bool setTiming(const QQuickItem* item, int delayMs, int timeoutMs) {
    QQmlEngine* engine = qmlEngine(item);
    const int theme = qmlTypeId("Quillbrook.App", 1, 0, "AppTheme");
    QObject* instance =
        engine != nullptr && theme >= 0 ? engine->singletonInstance<QObject*>(theme) : nullptr;
    return instance != nullptr && instance->setProperty("tooltipDelay", delayMs) &&
           instance->setProperty("tooltipTimeout", timeoutMs);
}

} // namespace ToolTips
