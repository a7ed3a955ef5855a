#pragma once

// Header only: it needs Qt Quick, which only the view tests link.

#include "presentation/providers/theme_mode_notifier.h"
#include "presentation/theme/app_theme.h"
#include "support/test_ceilings.h"

#include <QColor>
#include <QFont>
#include <QJSValue>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QTest>

#include <algorithm>

/// The contrast of every text in a window as it is drawn now, labels and what fields hold alike:
/// the text's colour against what lies behind its middle, the window's colour with every
/// rectangle painted below the text blended over it at its own opacity. A text that reads below
/// 4.5:1 (3:1 when it is large, 24 px or 18.7 px bold) is a fault; texts of a control that is
/// switched off on its own are not read as content and are left out, while those of a view
/// switched off as a whole (a read-only sheet) are.
class ContrastAudit {
public:
    /// `top` drawn over `below` at `opacity` times its own alpha.
    static QColor over(const QColor& top, const QColor& below, double opacity) {
        const double a = std::clamp(top.alphaF() * opacity, 0.0, 1.0);
        return QColor::fromRgbF(float(top.redF() * a + below.redF() * (1 - a)),
                                float(top.greenF() * a + below.greenF() * (1 - a)),
                                float(top.blueF() * a + below.blueF() * (1 - a)));
    }

    /// The faults of the window in the light theme and then the dark one, each marked with its
    /// theme; the window is left light.
    static QStringList faultsInBothThemes(ThemeModeNotifier& mode, QQuickWindow* window) {
        QStringList found;
        for (const bool dark : {false, true}) {
            dark ? mode.setDark() : mode.setLight();
            const QColor scaffold =
                dark ? AppTheme::darkTheme().scaffold : AppTheme::lightTheme().scaffold;
            if (!waitUntil([&] { return window->color() == scaffold; })) {
                found.append(u"the theme did not change"_qs);
            }
            for (const QString& fault : faultsAtRest(window)) {
                found.append((dark ? u"dark: "_qs : u"light: "_qs) + fault);
            }
        }
        mode.setLight();
        return found;
    }

    /// The faults of the window once it has come to rest: a list still laying out its rows,
    /// or a view easing its colours into the theme's, can show a fault for a frame that the
    /// user never reads. What stays after the ceiling is reported.
    static QStringList faultsAtRest(QQuickWindow* window) {
        QStringList found;
        (void)waitUntil(
            [&] {
                found = faults(window);
                return found.isEmpty();
            },
            2000);
        return found;
    }

    static QStringList faults(QQuickWindow* window) {
        ContrastAudit audit;
        audit.m_base = window->color();
        audit.visit(window->contentItem(), 1.0);
        return audit.m_found;
    }

private:
    // A rectangle's fill as it is drawn at a point of the window: its colour, or its
    // gradient's colour there.
    struct Layer {
        QQuickItem* item;
        double opacity;
        // Where its clipping parents let it be seen.
        QRectF shown;

        bool covers(QPointF scenePoint) const {
            return shown.contains(scenePoint) && item->contains(item->mapFromScene(scenePoint));
        }
        QColor colourAt(QPointF scenePoint) const {
            QObject* gradient = item->property("gradient").value<QJSValue>().toQObject();
            if (gradient == nullptr) {
                return item->property("color").value<QColor>();
            }
            const QPointF local = item->mapFromScene(scenePoint);
            const bool across = gradient->property("orientation").toInt() == Qt::Horizontal;
            const double at = std::clamp(
                across ? local.x() / item->width() : local.y() / item->height(), 0.0, 1.0);
            const QQmlListReference stops(gradient, "stops");
            QColor colour;
            double before = -1;
            for (qsizetype i = 0; i < stops.count(); ++i) {
                const double position = stops.at(i)->property("position").toDouble();
                const QColor stop = stops.at(i)->property("color").value<QColor>();
                if (position <= at || before < 0) {
                    colour = stop;
                    before = position;
                } else {
                    const double share = (at - before) / (position - before);
                    return over(stop, colour, share);
                }
            }
            return colour;
        }
    };

    void visit(QQuickItem* item, double opacity, QRectF shown = QRectF(-1e9, -1e9, 2e9, 2e9)) {
        if (!item->isVisible()) {
            return;
        }
        // What a clipping parent cuts away is not seen.
        if (item->clip()) {
            shown = shown.intersected(
                item->mapRectToScene(QRectF(0, 0, item->width(), item->height())));
        }
        opacity *= item->opacity();
        if (opacity <= 0.01) {
            return;
        }
        QList<QQuickItem*> children = item->childItems();
        std::stable_sort(children.begin(), children.end(),
                         [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
        for (QQuickItem* child : children) {
            if (child->z() < 0) {
                visit(child, opacity, shown);
            }
        }
        paint(item, opacity, shown);
        for (QQuickItem* child : children) {
            if (child->z() >= 0) {
                visit(child, opacity, shown);
            }
        }
    }

    void paint(QQuickItem* item, double opacity, const QRectF& shown) {
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (item->inherits("QQuickRectangle")) {
            if (item->width() > 0 && item->height() > 0) {
                m_layers.append({item, opacity, shown});
            }
            return;
        }
        if (!isText(item) || switchedOff(item)) {
            return;
        }
        const QString text = item->property("text").toString().trimmed();
        if (text.isEmpty() || box.width() < 1 || box.height() < 1 ||
            !shown.contains(box.center())) {
            return;
        }
        const QPointF middle = box.center();
        QColor behind = m_base;
        for (const Layer& layer : std::as_const(m_layers)) {
            if (layer.covers(middle)) {
                behind = over(layer.colourAt(middle), behind, layer.opacity);
            }
        }
        const QFont font = item->property("font").value<QFont>();
        const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 4 / 3;
        const bool large = pixels >= 24 || (pixels >= 18.66 && font.weight() >= QFont::Bold);
        const double needed = large ? 3.0 : 4.5;
        const QColor ink = over(item->property("color").value<QColor>(), behind, opacity);
        const double measured = AppTheme::contrast(ink, behind);
        if (measured < needed - 0.005) {
            m_found.append(QStringLiteral("\"%1\" (%2): %3 on %4, %5:1")
                               .arg(text.left(40), nameNear(item), ink.name(), behind.name(),
                                    QString::number(measured, 'f', 2)));
        }
    }

    // A label, or the text a field holds (drawn by the field itself, not by a text of its own).
    static bool isText(const QQuickItem* item) {
        return item->inherits("QQuickText") || item->inherits("QQuickTextInput") ||
               item->inherits("QQuickTextEdit");
    }

    // A control switched off on its own (not because the view it lies in is) shows that it
    // cannot act: its text is not held to the reading contrast. Text fields are controls too,
    // though not of the controls' own kind.
    static bool switchedOff(const QQuickItem* item) {
        for (const QQuickItem* up = item; up != nullptr; up = up->parentItem()) {
            const bool control = up->inherits("QQuickControl") || up->inherits("QQuickTextField") ||
                                 up->inherits("QQuickTextArea");
            if (control && !up->isEnabled() &&
                (up->parentItem() == nullptr || up->parentItem()->isEnabled())) {
                return true;
            }
        }
        return false;
    }

    static QString nameNear(const QQuickItem* item) {
        for (const QQuickItem* up = item; up != nullptr; up = up->parentItem()) {
            if (!up->objectName().isEmpty()) {
                return up->objectName();
            }
        }
        return QString();
    }

    QColor m_base;
    QList<Layer> m_layers;
    QStringList m_found;
};
