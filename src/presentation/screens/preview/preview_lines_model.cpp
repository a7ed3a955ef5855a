/*
 * Maps the roles that views read onto the fields of the preview's lines and header-block rows, and
 * filters a block's rows before the keyed list base takes them.
 */
#include "presentation/screens/preview/preview_lines_model.h"

QHash<int, QByteArray> PreviewLinesModel::roleNames() const {
    return {{kindRole, "kind"},
            {textRole, "text"},
            {cellsRole, "cells"},
            {backgroundRole, "background"}};
}

QVariant PreviewLinesModel::itemData(const PreviewLine& line, int role) const {
    switch (role) {
    case kindRole:
        return line.kind;
    case textRole:
        return line.text;
    case cellsRole:
        return line.cells;
    case backgroundRole:
        return line.background;
    default:
        return {};
    }
}

void PreviewInfoModel::show(const QList<PreviewInfoRow>& rows) {
    QList<PreviewInfoRow> shown;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (!rows[i].value.isEmpty()) {
            PreviewInfoRow row = rows[i];
            // The key is the position before filtering: with the second of three rows empty, the
            // shown rows keep keys "0" and "2", so a value arriving later adds "1" without
            // renaming them.
            row.key = QString::number(i);
            shown.append(std::move(row));
        }
    }
    updateItems(std::move(shown));
}

QHash<int, QByteArray> PreviewInfoModel::roleNames() const {
    return {{labelRole, "label"}, {valueRole, "value"}};
}

QVariant PreviewInfoModel::itemData(const PreviewInfoRow& row, int role) const {
    switch (role) {
    case labelRole:
        // The colon is added here, so callers pass labels without one.
        return row.label + u':';
    case valueRole:
        return row.value;
    default:
        return {};
    }
}
