#pragma once

#include "core/enums/currency_type.h"
#include "core/l10n/app_localizations.h"
#include "domain/entities/sal.h"
#include "presentation/models/keyed_list_model.h"

#include <QtQml/qqml.h>

#include <functional>

/// The certificate cards, newest first, with every text a card shows.
class SalCardsModel final : public KeyedListModel<Sal, qint64> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The certificate screen's controller gives its cards")
public:
    enum Role {
        /// "SAL 3".
        NumberTextRole = Qt::UserRole + 1,
        /// "01/01/2026 — 31/01/2026".
        PeriodTextRole,
        IsSignedRole,
        PreviousTextRole,
        CurrentTextRole,
        TotalTextRole,
        /// "Discount: 10.0%", "" for none; the same for the withholding.
        DiscountTextRole,
        WithholdingTextRole,
        NetPayableTextRole,
        /// "4 rows".
        RowsTextRole,
        ClosedTextRole,
    };

    SalCardsModel(std::function<AppLocalizations()> texts, std::function<CurrencyType()> currency,
                  QObject* parent = nullptr);

    QHash<int, QByteArray> roleNames() const override;

    /// The certificates by ascending number, as the notifier holds them.
    void show(const QList<Sal>& sals);
    void refresh() { refreshAll(); }

    /// "dd/MM/yyyy".
    static QString dateText(const QDateTime& date);
    /// The shortest text of the percent with at least one decimal, then "%": "10.0%", "2.25%".
    static QString percentText(double percent);

protected:
    qint64 keyOf(const Sal& sal) const override { return sal.id; }
    QVariant itemData(const Sal& sal, int role) const override;

private:
    std::function<AppLocalizations()> m_texts;
    std::function<CurrencyType()> m_currency;
};
