#pragma once

#include "core/l10n/app_localizations.h"
#include "domain/contract/item_progress.h"
#include "presentation/models/keyed_list_model.h"

#include <QColor>
#include <QtQml/qqml.h>

#include <functional>

/// The measurement book's item cards, by description, with every text and colour a card shows.
class LibrettoItemsModel final : public KeyedListModel<ItemProgress> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The measurement book's controller gives its items")
public:
    enum Role {
        DescriptionRole = Qt::UserRole + 1,
        IsExtraRole,
        OverBudgetRole,
        /// "onTrack", "nearBudget" or "overBudget".
        ToneRole,
        /// Red over budget, orange above 80 %, green otherwise.
        ToneColorRole,
        /// The bar's share, 0..1.
        FractionRole,
        /// "Budget: 10,00" and "Executed: 12,00".
        PlannedTextRole,
        ExecutedTextRole,
        /// "120%".
        PercentTextRole,
        /// In English whatever the language: "Wall, 120% complete, over budget".
        AccessibleLabelRole,
    };

    explicit LibrettoItemsModel(std::function<AppLocalizations()> texts, QObject* parent = nullptr);

    QHash<int, QByteArray> roleNames() const override;

    void show(QList<ItemProgress> items) { updateItems(std::move(items)); }
    void retranslate() { refreshAll(); }

    static QColor toneColor(ItemProgress::Tone tone);
    /// The percent rounded to a whole number, then "%".
    static QString percentText(double percent);
    static QString accessibleLabel(const ItemProgress& item);

protected:
    QString keyOf(const ItemProgress& item) const override { return item.description; }
    QVariant itemData(const ItemProgress& item, int role) const override;

private:
    std::function<AppLocalizations()> m_texts;
};
