/*
 * Presents price revisions as rows of ready-made texts and flags. Texts are formatted on each
 * read, with the currency and language that the context callback gives at that moment, so refresh
 * only has to tell views to read again. A new list is compared with the current one from both
 * ends, and the narrowest matching notification is sent, which lets views keep the cards that did
 * not change.
 */
#include "presentation/screens/price_revision/price_revisions_model.h"

#include "core/utils/number_formatter.h"
#include "presentation/models/row_field_texts.h"

#include <algorithm>

PriceRevisionsModel::PriceRevisionsModel(std::function<Context()> context, QObject* parent)
    : QAbstractListModel(parent)
    , m_context(std::move(context)) {}

int PriceRevisionsModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is itself a row and has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_revisions.size());
}

QHash<int, QByteArray> PriceRevisionsModel::roleNames() const {
    return {
        {DescriptionRole, "description"},
        {ContractPriceTextRole, "contractPriceText"},
        {ActualPriceTextRole, "actualPriceText"},
        {VariationTextRole, "variationText"},
        {RisenRole, "risen"},
        {ExceedsAleaRole, "exceedsAlea"},
        {QuantityTextRole, "quantityText"},
        {AleaTextRole, "aleaText"},
        {CompensationTextRole, "compensationText"},
        {CompensationPositiveRole, "compensationPositive"},
    };
}

QString PriceRevisionsModel::variationText(double variation) {
    // Only the plus is added by hand, as a negative number brings its own sign; a variation of 0
    // also gets "+", though RisenRole is false for it.
    return (variation >= 0.0 ? QStringLiteral("+") : QString()) +
           RowFieldTexts::oneDecimal(variation) + u'%';
}

QVariant PriceRevisionsModel::data(const QModelIndex& index, int role) const {
    // Turns away invalid, out-of-range and nested indexes, so the row lookup below stays in
    // bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const PriceRevision& revision = m_revisions.at(index.row());
    switch (role) {
    case DescriptionRole:
        return revision.description;
    case ContractPriceTextRole:
        return NumberFormatter::formatCurrency(revision.contractPrice, m_context().currency);
    case ActualPriceTextRole:
        return NumberFormatter::formatCurrency(revision.actualPrice, m_context().currency);
    case VariationTextRole:
        return variationText(revision.variationPercent());
    case RisenRole:
        return revision.variationPercent() > 0.0;
    case ExceedsAleaRole:
        return revision.exceedsAlea();
    case QuantityTextRole:
        return QStringLiteral("Q: ") + NumberFormatter::formatQuantity(revision.quantity);
    case AleaTextRole:
        return m_context().texts.alea() + QStringLiteral(": ") +
               RowFieldTexts::plainWithDecimal(revision.aleaPercent) + u'%';
    case CompensationTextRole: {
        // Fetched once, so the label and the amount come from the same context.
        const Context context = m_context();
        return context.texts.compensation() + QStringLiteral(": ") +
               NumberFormatter::formatCurrency(revision.compensation(), context.currency);
    }
    case CompensationPositiveRole:
        return revision.compensation() > 0.0;
    default:
        return {};
    }
}

void PriceRevisionsModel::show(QList<PriceRevision> revisions) {
    const qsizetype formerSize = m_revisions.size();
    const qsizetype nextSize = revisions.size();
    const qsizetype shorter = std::min(formerSize, nextSize);
    // Counts the equal rows at the front, then at the back; what lies between is the changed
    // stretch. From [A, B, C] to [A, C], head and tail are both 1, so formerEnd is 2, nextEnd is 1
    // and just row 1 is removed.
    qsizetype head = 0;
    while (head < shorter && m_revisions.at(head) == revisions.at(head)) {
        ++head;
    }
    qsizetype tail = 0;
    // Stopping at shorter - head keeps a row from counting in both runs: from [A, A] to [A], head
    // is 1 and tail stays 0, so row 1 is removed.
    while (tail < shorter - head &&
           m_revisions.at(formerSize - 1 - tail) == revisions.at(nextSize - 1 - tail)) {
        ++tail;
    }
    const auto first = static_cast<int>(head);
    const auto formerEnd = static_cast<int>(formerSize - tail);
    const auto nextEnd = static_cast<int>(nextSize - tail);
    if (formerEnd > first && nextEnd == first) {
        // Qt requires the data to change between the begin and end calls, with the last row given
        // inclusively, hence the minus one.
        beginRemoveRows({}, first, formerEnd - 1);
        m_revisions = std::move(revisions);
        endRemoveRows();
    } else if (nextEnd > first && formerEnd == first) {
        beginInsertRows({}, first, nextEnd - 1);
        m_revisions = std::move(revisions);
        endInsertRows();
    } else if (formerEnd == nextEnd) {
        // Equal ends mean equal sizes, so rows are replaced in place; an identical list leaves
        // nothing between the ends and emits no signal.
        m_revisions = std::move(revisions);
        if (nextEnd > first) {
            emit dataChanged(index(first), index(nextEnd - 1));
        }
    } else {
        // Reached when the size changes and both stretches hold rows, as from [A, B] to [C, D, E];
        // no single insertion or removal describes that.
        beginResetModel();
        m_revisions = std::move(revisions);
        endResetModel();
    }
}

void PriceRevisionsModel::refresh() {
    // An empty list has no first or last row to build the range from. No roles are named, so views
    // take all of them as changed.
    if (!m_revisions.isEmpty()) {
        emit dataChanged(index(0), index(static_cast<int>(m_revisions.size()) - 1));
    }
}
