/*
 * Hands the fields of a SummaryLine to QML by role; the base class keeps the list and asks
 * itemData for each value. A new field needs a role, a name in roleNames and a case in itemData.
 */
#include "presentation/screens/summary/summary_lines_model.h"

// QML finds the values by these names, so a rename must be made in the delegates too. The key has
// no role.
QHash<int, QByteArray> SummaryLinesModel::roleNames() const {
    return {
        {labelRole, "label"},
        {colorRole, "lineColor"},
        {countTextRole, "countText"},
        {amountTextRole, "amountText"},
        {shareTextRole, "shareText"},
        {fillRole, "fill"},
        {segmentFractionRole, "segmentFraction"},
        {segmentTextRole, "segmentText"},
        {rankRole, "rank"},
    };
}

QVariant SummaryLinesModel::itemData(const SummaryLine& line, int role) const {
    switch (role) {
    case labelRole:
        return line.label;
    case colorRole:
        return line.color;
    case countTextRole:
        return line.countText;
    case amountTextRole:
        return line.amountText;
    case shareTextRole:
        return line.shareText;
    case fillRole:
        return line.fill;
    case segmentFractionRole:
        return line.segmentFraction;
    case segmentTextRole:
        return line.segmentText;
    case rankRole:
        return line.rank;
    default:
        return {};
    }
}
