#pragma once

// Header only: it needs Qt Quick, which only the view tests link.

#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QString>

namespace FieldCaption {

namespace detail {

inline void nearestAbove(QQuickItem* item, const QQuickItem* field, const QRectF& box,
                         double& bestGap, QString& best) {
    // The field's own texts (its placeholder, which goes once it is filled) are no caption.
    if (!item->isVisible() || item->opacity() <= 0.01 || item == field) {
        return;
    }
    if (item->inherits("QQuickText")) {
        const QString text = item->property("text").toString().trimmed();
        const QRectF place = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const double gap = box.top() - place.bottom();
        const bool across = place.right() > box.left() && place.left() < box.right();
        if (!text.isEmpty() && across && gap >= -1 && gap < bestGap) {
            bestGap = gap;
            best = text;
        }
    }
    const QList<QQuickItem*> children = item->childItems();
    for (QQuickItem* child : children) {
        nearestAbove(child, field, box, bestGap, best);
    }
}

} // namespace detail

/// The caption a field shows whatever it holds: the text drawn right above it (its bottom at
/// most 12 px above the field's top, overlapping the field across) in the same dialog, or none.
inline QString above(const QQuickItem* field) {
    if (field == nullptr || field->window() == nullptr) {
        return QString();
    }
    const QRectF box = field->mapRectToScene(QRectF(0, 0, field->width(), field->height()));
    // A field of a dialog is named inside the dialog, not by the page behind it.
    QQuickItem* within = field->window()->contentItem();
    for (QQuickItem* up = field->parentItem(); up != nullptr; up = up->parentItem()) {
        if (up->inherits("QQuickPopupItem")) {
            within = up;
            break;
        }
    }
    double bestGap = 12.5;
    QString best;
    detail::nearestAbove(within, field, box, bestGap, best);
    return best;
}

} // namespace FieldCaption
