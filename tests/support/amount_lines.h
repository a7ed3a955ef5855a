#pragma once

// Header only: it needs Qt Quick, which only the view tests link.

#include <QQuickItem>
#include <QRectF>
#include <QRegularExpression>
#include <QStringList>

/// Where a view draws its amounts as it is laid out now: every text it shows that ends in a
/// currency's code or is a percentage, and every field that holds a number, each read against the
/// line it stands on, the item that lays it out beside or below its label (its parent). An amount
/// drawn outside its line stands over another line, or over nothing, while its own line shows no
/// figure. A text is read where its glyphs are drawn, not by the box it was given.
class AmountLines {
public:
    struct Reading {
        /// How many amounts were read.
        int amounts = 0;
        /// One line per amount drawn outside its line, naming it and both boxes.
        QStringList misplaced;
    };

    static Reading read(const QQuickItem* root) {
        Reading reading;
        visit(root, reading);
        return reading;
    }

private:
    static void visit(const QQuickItem* item, Reading& reading) {
        if (!item->isVisible() || item->opacity() <= 0.01) {
            return;
        }
        const QQuickItem* line = item->parentItem();
        if (line != nullptr && isAmount(item)) {
            ++reading.amounts;
            const QRectF drawn = drawnPart(item);
            const QRectF bounds = boxOf(line);
            constexpr double slack = 1.0;
            if (!bounds.adjusted(-slack, -slack, slack, slack).contains(drawn)) {
                reading.misplaced.append(
                    QStringLiteral("%1 (%2) drawn at %3 outside its line at %4")
                        .arg(item->property("text").toString(), nameOf(item), describe(drawn),
                             describe(bounds)));
            }
        }
        for (const QQuickItem* child : item->childItems()) {
            visit(child, reading);
        }
    }

    static bool isAmount(const QQuickItem* item) {
        static const QRegularExpression amount(QStringLiteral("\\d.*\\s(EUR|FCFA|USD)$"));
        static const QRegularExpression number(QStringLiteral("^-?\\d[\\d.,]*$"));
        static const QRegularExpression percent(QStringLiteral("^[+-]?\\d[\\d.,]*\\s?%$"));
        const QString text = item->property("text").toString().trimmed();
        if (item->inherits("QQuickText")) {
            return amount.match(text).hasMatch() || percent.match(text).hasMatch();
        }
        return item->inherits("QQuickTextInput") &&
               (amount.match(text).hasMatch() || number.match(text).hasMatch());
    }

    // A text's glyphs, placed in its box by its alignment; a field is the whole control.
    static QRectF drawnPart(const QQuickItem* item) {
        const QRectF box = boxOf(item);
        if (!item->inherits("QQuickText")) {
            return box;
        }
        // A text wider than its box runs out of it, so the content's own size counts.
        const double width = item->property("contentWidth").toReal();
        const double height = item->property("contentHeight").toReal();
        const int horizontal = item->property("effectiveHorizontalAlignment").toInt();
        const int vertical = item->property("verticalAlignment").toInt();
        double left = box.left();
        if ((horizontal & Qt::AlignRight) != 0) {
            left = box.right() - width;
        } else if ((horizontal & Qt::AlignHCenter) != 0) {
            left = box.center().x() - width / 2;
        }
        double top = box.top();
        if ((vertical & Qt::AlignBottom) != 0) {
            top = box.bottom() - height;
        } else if ((vertical & Qt::AlignVCenter) != 0) {
            top = box.center().y() - height / 2;
        }
        return {left, top, width, height};
    }

    static QRectF boxOf(const QQuickItem* item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }

    static QString describe(const QRectF& box) {
        return QStringLiteral("y %1..%2, x %3..%4")
            .arg(box.top())
            .arg(box.bottom())
            .arg(box.left())
            .arg(box.right());
    }

    static QString nameOf(const QQuickItem* item) {
        for (const QQuickItem* up = item; up != nullptr; up = up->parentItem()) {
            if (!up->objectName().isEmpty()) {
                return up == item ? up->objectName() : u"in "_qs + up->objectName();
            }
        }
        return QString::fromLatin1(item->metaObject()->className());
    }
};
