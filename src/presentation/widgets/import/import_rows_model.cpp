/*
 * Lists imported rows with a tick beside each, held in two lists of equal length where position i
 * in both means the same row. The number of ticks is kept as a running count, so each change of a
 * tick adjusts the count first and then tells the views and the controller.
 */
#include "presentation/widgets/import/import_rows_model.h"

namespace {

// No value, zero and negative values all show as "-"; 12.5 shows as "12.50".
QString figure(std::optional<double> value) {
    return value.has_value() && *value > 0 ? QString::number(*value, 'f', 2) : QStringLiteral("-");
}

} // namespace

QString ImportRowsModel::subtitle(const ImportedRow& row) {
    QString text = figure(row.unitPrice) + QStringLiteral(" | ") + figure(row.quantity) + u' ' +
                   label(row.unitType);
    if (!row.sectionName.isEmpty()) {
        text += QStringLiteral(" | ") + row.sectionName;
    }
    return text;
}

int ImportRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant ImportRowsModel::data(const QModelIndex& index, int role) const {
    // An index that is out of range, or that has a parent, gives an empty value instead of
    // reaching into the lists.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const ImportedRow& row = m_rows.at(index.row());
    switch (role) {
    case DescriptionRole:
        return row.description;
    case SubtitleRole:
        return subtitle(row);
    case CheckedRole:
        return m_checked.at(index.row());
    default:
        return {};
    }
}

// Delegates read the tick as "ticked", not by the name of the enum value.
QHash<int, QByteArray> ImportRowsModel::roleNames() const {
    return {{DescriptionRole, "description"}, {SubtitleRole, "subtitle"}, {CheckedRole, "ticked"}};
}

void ImportRowsModel::setRows(QList<ImportedRow> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    m_checked = QList<bool>(m_rows.size(), true);
    m_checkedCount = static_cast<int>(m_rows.size());
    endResetModel();
    emit checkedCountChanged();
}

void ImportRowsModel::setChecked(int index, bool checked) {
    // Setting a tick to the value it already has must stop here, or the count below would move
    // without a change.
    if (index < 0 || index >= m_rows.size() || m_checked.at(index) == checked) {
        return;
    }
    m_checked[index] = checked;
    m_checkedCount += checked ? 1 : -1;
    const QModelIndex changed = this->index(index);
    emit dataChanged(changed, changed, {CheckedRole});
    emit checkedCountChanged();
}

void ImportRowsModel::setAllChecked(bool checked) {
    // Without rows the last index would be -1, which gives no valid range to announce.
    if (m_rows.isEmpty()) {
        return;
    }
    m_checked.fill(checked);
    m_checkedCount = checked ? static_cast<int>(m_rows.size()) : 0;
    emit dataChanged(index(0), index(static_cast<int>(m_rows.size()) - 1), {CheckedRole});
    emit checkedCountChanged();
}

QList<ImportedRow> ImportRowsModel::checkedRows() const {
    QList<ImportedRow> ticked;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_checked.at(i)) {
            ticked.append(m_rows.at(i));
        }
    }
    return ticked;
}
