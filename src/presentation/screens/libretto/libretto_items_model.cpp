/*
 * Turns an ItemProgress into what a card of the measurement book shows: quantities, percent, bar
 * share, tone and a spoken label. Values are derived on each read, with the labels taken from
 * m_texts, so a language change needs only a re-read. The percent text may pass 100 while the bar
 * share is held to 0..1.
 */
#include "presentation/screens/libretto/libretto_items_model.h"

#include "core/utils/number_formatter.h"

#include <algorithm>
#include <cmath>

LibrettoItemsModel::LibrettoItemsModel(std::function<AppLocalizations()> texts, QObject* parent)
    : KeyedListModel<ItemProgress>(parent)
    , m_texts(std::move(texts)) {}

QHash<int, QByteArray> LibrettoItemsModel::roleNames() const {
    return {
        {DescriptionRole, "description"}, {IsExtraRole, "isExtra"},
        {OverBudgetRole, "overBudget"},   {ToneRole, "tone"},
        {ToneColorRole, "toneColor"},     {FractionRole, "fraction"},
        {PlannedTextRole, "plannedText"}, {ExecutedTextRole, "executedText"},
        {PercentTextRole, "percentText"}, {AccessibleLabelRole, "accessibleLabel"},
    };
}

QColor LibrettoItemsModel::toneColor(ItemProgress::Tone tone) {
    switch (tone) {
    case ItemProgress::Tone::overBudget:
        return QColor::fromRgb(0xD32F2F);
    case ItemProgress::Tone::nearBudget:
        return QColor::fromRgb(0xF57C00);
    case ItemProgress::Tone::onTrack:
        // On track shares the final return, which also gives a colour for a value outside the
        // enum.
        break;
    }
    return QColor::fromRgb(0x2E7D32);
}

QString LibrettoItemsModel::percentText(double percent) {
    // Formatted rather than cast, so that no percent is too large to write.
    QString text = QString::number(std::round(percent), 'f', 0);
    // A small negative percent such as -0.4 rounds to negative zero, which would print as "-0%".
    if (text == u"-0") {
        text = QStringLiteral("0");
    }
    return text + u'%';
}

// For 112.6 percent and an item over budget this gives "Muratura, 113% complete, over budget". The
// words around the description are fixed English, not taken from m_texts.
QString LibrettoItemsModel::accessibleLabel(const ItemProgress& item) {
    return item.description + QStringLiteral(", ") + percentText(item.percent) +
           QStringLiteral(" complete") +
           (item.isOverBudget() ? QStringLiteral(", over budget") : QString());
}

QVariant LibrettoItemsModel::itemData(const ItemProgress& item, int role) const {
    switch (role) {
    case DescriptionRole:
        return item.description;
    case IsExtraRole:
        return item.isExtra;
    case OverBudgetRole:
        return item.isOverBudget();
    case ToneRole:
        switch (item.tone()) {
        case ItemProgress::Tone::overBudget:
            return QStringLiteral("overBudget");
        case ItemProgress::Tone::nearBudget:
            return QStringLiteral("nearBudget");
        case ItemProgress::Tone::onTrack:
            return QStringLiteral("onTrack");
        }
        // Reached only by a tone outside the three above.
        return {};
    case ToneColorRole:
        return toneColor(item.tone());
    case FractionRole:
        // Clamping would let NaN through, as its comparisons are false, so it is turned into an
        // empty bar first. Otherwise 45 gives 0.45 and 130 gives 1.0.
        return std::isnan(item.percent) ? 0.0 : std::clamp(item.percent / 100.0, 0.0, 1.0);
    case PlannedTextRole:
        return m_texts().lookup(u"budget") + QStringLiteral(": ") +
               NumberFormatter::formatQuantity(item.plannedQuantity);
    case ExecutedTextRole:
        return m_texts().lookup(u"executed") + QStringLiteral(": ") +
               NumberFormatter::formatQuantity(item.executedQuantity);
    case PercentTextRole:
        return percentText(item.percent);
    case AccessibleLabelRole:
        return accessibleLabel(item);
    default:
        return {};
    }
}
