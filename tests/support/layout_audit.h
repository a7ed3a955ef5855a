#pragma once

// Header only: it needs Qt Quick, which only the view tests link.

#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QStringList>

/// What a user would find cut off in a window as it is drawn now: a text shortened with an
/// ellipsis or running out of its box, and a control or text lying partly outside the window
/// or outside the part of its scrolling parent that shows it (unless that parent scrolls that
/// way). Each fault is one line naming the item and its text. The module panel's tabs, a row of
/// equal tabs, shorten their names on purpose: a tab's name cut with an ellipsis is no fault
/// while the tab still gives the module's whole name, as its tooltip and as its accessible name.
/// Any other shortened text is one.
class LayoutAudit {
public:
    static QStringList faults(QQuickWindow* window) {
        QStringList found;
        const QRectF windowRect(0, 0, window->width(), window->height());
        visit(window->contentItem(), windowRect, windowRect, found);
        return found;
    }

    /// The item's tooltip and accessible name, as QML attaches them ("" where none is set).
    static QString toolTipOf(const QQuickItem* item) {
        return attached(item, "QQuickToolTipAttached", "text");
    }
    static QString accessibleNameOf(const QQuickItem* item) {
        return attached(item, "QQuickAccessibleAttached", "name");
    }

private:
    // An attached object is a child of the item it is attached to.
    static QString attached(const QQuickItem* item, const char* type, const char* property) {
        for (const QObject* child : item->children()) {
            if (child->inherits(type)) {
                return child->property(property).toString();
            }
        }
        return {};
    }

    // Whether the text is the name of a module tab, which gives the module's whole name
    // elsewhere.
    static bool tabNamedInFull(const QQuickItem* text) {
        const QQuickItem* tab = text->parentItem();
        if (tab == nullptr || !tab->inherits("QQuickAbstractButton") ||
            !tab->objectName().startsWith(u"moduleTab_") ||
            tab->property("contentItem").value<QQuickItem*>() != text) {
            return false;
        }
        const QString whole = toolTipOf(tab);
        return !whole.isEmpty() && accessibleNameOf(tab) == whole;
    }

    // `horizontal` and `vertical` bound what shows of the item along each axis; a scrolling
    // parent that scrolls along an axis lifts the bound for its content on that axis.
    static void visit(QQuickItem* item, QRectF horizontal, QRectF vertical, QStringList& found) {
        if (!item->isVisible() || item->opacity() <= 0.01) {
            return;
        }
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const bool sized = item->width() > 0.5 && item->height() > 0.5;
        const bool isText = item->inherits("QQuickText");
        if (sized && isText) {
            const QString text = item->property("text").toString();
            if (!text.isEmpty()) {
                if (item->property("truncated").toBool()) {
                    if (!tabNamedInFull(item)) {
                        found.append(describe(item, u"shortened"));
                    }
                } else if ((item->property("contentWidth").toReal() > item->width() + 1.0 &&
                            item->property("wrapMode").toInt() == 0) ||
                           item->property("contentHeight").toReal() > item->height() + 1.0) {
                    found.append(describe(item, u"runs out of its box") +
                                 QStringLiteral(" (%1x%2 in %3x%4)")
                                     .arg(item->property("contentWidth").toReal())
                                     .arg(item->property("contentHeight").toReal())
                                     .arg(item->width())
                                     .arg(item->height()));
                }
            }
        }
        if (sized &&
            (isText || item->inherits("QQuickControl") || item->inherits("QQuickTextInput"))) {
            constexpr double slack = 1.0;
            if (box.left() < horizontal.left() - slack ||
                box.right() > horizontal.right() + slack) {
                found.append(describe(item, u"outside sideways"));
            } else if (box.top() < vertical.top() - slack ||
                       box.bottom() > vertical.bottom() + slack) {
                found.append(describe(item, u"outside above or below"));
            }
        }
        if (item->inherits("QQuickFlickable")) {
            const bool sideways = item->property("contentWidth").toReal() > item->width() + 1.0 &&
                                  item->property("interactive").toBool();
            const bool upDown = item->property("contentHeight").toReal() > item->height() + 1.0 &&
                                item->property("interactive").toBool();
            const QRectF shown = box;
            if (!sideways) {
                horizontal = horizontal.intersected(
                    QRectF(shown.left(), horizontal.top(), shown.width(), horizontal.height()));
            } else {
                horizontal = QRectF(-1e9, 0, 2e9, 1);
            }
            if (!upDown) {
                vertical = vertical.intersected(
                    QRectF(vertical.left(), shown.top(), vertical.width(), shown.height()));
            } else {
                vertical = QRectF(0, -1e9, 1, 2e9);
            }
        }
        const QList<QQuickItem*> children = item->childItems();
        for (QQuickItem* child : children) {
            visit(child, horizontal, vertical, found);
        }
    }

    static QString describe(const QQuickItem* item, QStringView fault) {
        QString name = item->objectName();
        for (const QQuickItem* up = item->parentItem(); name.isEmpty() && up != nullptr;
             up = up->parentItem()) {
            if (!up->objectName().isEmpty()) {
                name = u"in "_qs + up->objectName();
            }
        }
        QString text = item->property("text").toString();
        if (text.isEmpty()) {
            text = QString::fromLatin1(item->metaObject()->className());
        }
        return QStringLiteral("%1 (%2): %3").arg(text, name, fault.toString());
    }
};
