#pragma once

#include "domain/contract/quadro_economico_state.h"

#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

class AppContainer;

/// The economic framework of the active project: part A (the works), part B (the sums at the
/// client's disposal), the grand total and the execution status, every amount in the project's
/// currency, and the settings dialog's reading. It loads the active project's certificates and
/// variants when it is made and whenever another project becomes active, so the paid amount
/// and the variants' balance are always those of the project shown.
class QuadroEconomicoController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Part A.
    Q_PROPERTY(QString contractAmountText READ contractAmountText NOTIFY changed)
    /// The discount line shows only for a discount above 0, its amount without a sign.
    Q_PROPERTY(bool showDiscount READ showDiscount NOTIFY changed)
    Q_PROPERTY(QString discountLabel READ discountLabel NOTIFY changed)
    Q_PROPERTY(QString discountText READ discountText NOTIFY changed)
    Q_PROPERTY(QString afterDiscountText READ afterDiscountText NOTIFY changed)
    Q_PROPERTY(bool showSafety READ showSafety NOTIFY changed)
    Q_PROPERTY(QString safetyText READ safetyText NOTIFY changed)
    /// The variants' line shows for a balance other than 0; a negative one in red, unsigned.
    Q_PROPERTY(bool showVariants READ showVariants NOTIFY changed)
    Q_PROPERTY(bool variantsNegative READ variantsNegative NOTIFY changed)
    Q_PROPERTY(QString variantText READ variantText NOTIFY changed)
    /// The totals (A), (B) and (A + B) keep their sign; every other line shows its amount
    /// without one.
    Q_PROPERTY(QString totalWorksLabel READ totalWorksLabel NOTIFY changed)
    Q_PROPERTY(QString totalWorksText READ totalWorksText NOTIFY changed)
    // Part B, the grand total and the execution status (the page form).
    Q_PROPERTY(QString technicalFeesLabel READ technicalFeesLabel NOTIFY changed)
    Q_PROPERTY(QString technicalFeesText READ technicalFeesText NOTIFY changed)
    Q_PROPERTY(QString vatLabel READ vatLabel NOTIFY changed)
    Q_PROPERTY(QString vatText READ vatText NOTIFY changed)
    Q_PROPERTY(QString contingencyLabel READ contingencyLabel NOTIFY changed)
    Q_PROPERTY(QString contingencyText READ contingencyText NOTIFY changed)
    Q_PROPERTY(QString totalDispositionLabel READ totalDispositionLabel NOTIFY changed)
    Q_PROPERTY(QString totalDispositionText READ totalDispositionText NOTIFY changed)
    Q_PROPERTY(QString grandTotalLabel READ grandTotalLabel NOTIFY changed)
    Q_PROPERTY(QString grandTotalText READ grandTotalText NOTIFY changed)
    Q_PROPERTY(QString executedText READ executedText NOTIFY changed)
    Q_PROPERTY(QString paidText READ paidText NOTIFY changed)
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY changed)
    /// The execution bar's fill, 0..1, red once the works executed exceed the contract.
    Q_PROPERTY(double executedFill READ executedFill NOTIFY changed)
    Q_PROPERTY(bool overrun READ overrun NOTIFY changed)
    /// "45.0% Executed".
    Q_PROPERTY(QString executedPercentText READ executedPercentText NOTIFY changed)
    // The settings dialog's first texts: the safety costs and the discount "" for 0, the
    // three percentages also when 0.
    Q_PROPERTY(QString safetyInput READ safetyInput NOTIFY changed)
    Q_PROPERTY(QString discountInput READ discountInput NOTIFY changed)
    Q_PROPERTY(QString technicalFeesInput READ technicalFeesInput NOTIFY changed)
    Q_PROPERTY(QString vatInput READ vatInput NOTIFY changed)
    Q_PROPERTY(QString contingencyInput READ contingencyInput NOTIFY changed)
    /// Why the dialog refused what was typed; "" while nothing was refused.
    Q_PROPERTY(QString settingsError READ settingsError NOTIFY settingsErrorChanged)
public:
    /// Follows the run's container.
    explicit QuadroEconomicoController(QObject* parent = nullptr);
    explicit QuadroEconomicoController(AppContainer& container, QObject* parent = nullptr);

    QuadroEconomicoState state() const;

    QString contractAmountText() const;
    bool showDiscount() const { return state().discountPercent > 0.0; }
    QString discountLabel() const;
    QString discountText() const;
    QString afterDiscountText() const;
    bool showSafety() const { return state().safetyCosts > 0.0; }
    QString safetyText() const;
    bool showVariants() const { return state().variantBalance != 0.0; }
    bool variantsNegative() const { return state().variantBalance < 0.0; }
    QString variantText() const;
    QString totalWorksLabel() const;
    QString totalWorksText() const;
    QString technicalFeesLabel() const;
    QString technicalFeesText() const;
    QString vatLabel() const;
    QString vatText() const;
    QString contingencyLabel() const;
    QString contingencyText() const;
    QString totalDispositionLabel() const;
    QString totalDispositionText() const;
    QString grandTotalLabel() const;
    QString grandTotalText() const;
    QString executedText() const;
    QString paidText() const;
    QString remainingText() const;
    double executedFill() const;
    bool overrun() const { return state().executedShare() > 1.0; }
    QString executedPercentText() const;
    QString safetyInput() const;
    QString discountInput() const;
    QString technicalFeesInput() const;
    QString vatInput() const;
    QString contingencyInput() const;
    QString settingsError() const { return m_settingsError; }

    /// Takes the five typed settings and gives true; the dialog then closes. Either decimal
    /// separator reads, the safety costs in the project's currency; an empty field takes its
    /// default (0, 0, 10, 10, 5). Gives false, taking none of them, when one is no number, a
    /// percentage lies outside 0..100 or the safety costs below 0 (settingsError says which).
    Q_INVOKABLE bool applySettings(const QString& safetyCosts, const QString& discount,
                                   const QString& technicalFees, const QString& vat,
                                   const QString& contingency);
    Q_INVOKABLE void clearSettingsError();

signals:
    void changed();
    void settingsErrorChanged();

private:
    /// Loads the active project's certificates and variants.
    void loadProjectData();
    /// An amount of an ordinary line: its absolute value, the line's colour telling a loss.
    QString amount(double value) const;
    /// A part's total or the grand total: with its sign, as a budget that shrank reads.
    QString signedAmount(double value) const;
    QString partLabel(const QString& text, double percent) const;
    void setSettingsError(QString error);

    AppContainer& m_container;
    QString m_settingsError;
};
