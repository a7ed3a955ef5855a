#pragma once

#include "presentation/models/keyed_list_model.h"

#include <QColor>
#include <QString>
#include <QtQml/qqml.h>

/// One line of a summary list: a cost type, a work category, a section or one of the largest
/// rows. Each list fills the fields it shows.
struct SummaryLine {
    QString key{};
    QString label{};
    QColor color{};
    /// "2 items".
    QString countText{};
    QString amountText{};
    /// "12.5%".
    QString shareText{};
    /// How much of its bar the line fills, 0 .. 1.
    double fill = 0.0;
    /// Its part of the stacked bar's width, 0 .. 1, and the share written on its segment ("8%"),
    /// empty when the segment is too narrow for it.
    double segmentFraction = 0.0;
    QString segmentText{};
    /// 1 .. 5 among the largest rows.
    int rank = 0;

    bool operator==(const SummaryLine&) const = default;
};

/// A list of the summary screen, brought to each new set of figures with the fewest signals.
class SummaryLinesModel : public KeyedListModel<SummaryLine> {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role {
        labelRole = Qt::UserRole + 1,
        colorRole,
        countTextRole,
        amountTextRole,
        shareTextRole,
        fillRole,
        segmentFractionRole,
        segmentTextRole,
        rankRole,
    };

    using KeyedListModel::KeyedListModel;

    void show(QList<SummaryLine> lines) { updateItems(std::move(lines)); }
    QHash<int, QByteArray> roleNames() const override;

protected:
    QString keyOf(const SummaryLine& line) const override { return line.key; }
    QVariant itemData(const SummaryLine& line, int role) const override;
};
