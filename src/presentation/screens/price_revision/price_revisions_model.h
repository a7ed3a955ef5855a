#pragma once

#include "core/enums/currency_type.h"
#include "core/l10n/app_localizations.h"
#include "domain/contract/price_revision.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqml.h>

#include <functional>

/// The revision cards, in the order the revisions were added, with their texts in the active
/// project's currency. Revisions carry no identity, and the list changes by one revision added
/// at its end or one taken out anywhere: a new list is compared with the shown one from both
/// ends, and the rows between are inserted, removed or read anew.
class PriceRevisionsModel final : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The price revision controller gives its cards")
public:
    enum Role {
        DescriptionRole = Qt::UserRole + 1,
        ContractPriceTextRole,
        ActualPriceTextRole,
        /// "+10.0%", "-10.0%": one decimal, "+" for a variation of 0 or more.
        VariationTextRole,
        /// The price rose: the arrow, the actual price and the variation show red, else green.
        RisenRole,
        ExceedsAleaRole,
        /// "Q: 10,00".
        QuantityTextRole,
        /// "Risk Threshold: 5.0%".
        AleaTextRole,
        /// "Compensation: 50,00 EUR".
        CompensationTextRole,
        CompensationPositiveRole,
    };

    struct Context {
        CurrencyType currency = CurrencyType::eur;
        AppLocalizations texts;
    };

    explicit PriceRevisionsModel(std::function<Context()> context, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void show(QList<PriceRevision> revisions);
    /// Every card reads anew: the currency or the language changed.
    void refresh();

    static QString variationText(double variation);

private:
    QList<PriceRevision> m_revisions;
    std::function<Context()> m_context;
};
