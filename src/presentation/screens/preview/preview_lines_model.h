#pragma once

#include "presentation/models/keyed_list_model.h"

#include <QColor>
#include <QStringList>
#include <QtQml/qqml.h>

/// One line of the preview's table: the header, a band, a row, its note or a section total.
struct PreviewLine {
    QString key{};
    /// "header", "zone", "section", "data", "note" or "total".
    QString kind{};
    /// A band's label, a note's text, a section total's amount.
    QString text{};
    /// The header's or a row's ten cells.
    QStringList cells{};
    QColor background{};

    bool operator==(const PreviewLine&) const = default;
};

/// The lines of the takeoff table as the preview shows them, in the takeoff PDF's order.
class PreviewLinesModel : public KeyedListModel<PreviewLine> {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { kindRole = Qt::UserRole + 1, textRole, cellsRole, backgroundRole };

    using KeyedListModel::KeyedListModel;

    void show(QList<PreviewLine> lines) { updateItems(std::move(lines)); }
    QHash<int, QByteArray> roleNames() const override;

protected:
    QString keyOf(const PreviewLine& line) const override { return line.key; }
    QVariant itemData(const PreviewLine& line, int role) const override;
};

/// A label and its value in one of the preview's header blocks.
struct PreviewInfoRow {
    QString label{};
    QString value{};
    /// Which row of its block it is, whatever the language of its label.
    QString key{};

    bool operator==(const PreviewInfoRow&) const = default;
};

/// The rows of one header block: only those with a value.
class PreviewInfoModel : public KeyedListModel<PreviewInfoRow> {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { labelRole = Qt::UserRole + 1, valueRole };

    using KeyedListModel::KeyedListModel;

    /// Leaves out the rows whose value is empty. A row is known by its place in `rows`, so
    /// that another language relabels the rows shown rather than replacing them.
    void show(const QList<PreviewInfoRow>& rows);
    QHash<int, QByteArray> roleNames() const override;

protected:
    QString keyOf(const PreviewInfoRow& row) const override { return row.key; }
    QVariant itemData(const PreviewInfoRow& row, int role) const override;
};
