/*
 * Turns the figures computed by the container's quadroEconomicoProvider into the texts the page
 * binds to, and takes the dialog's typed settings back. No figure is cached: each getter asks
 * state() again, so the one changed signal is enough to refresh amounts, labels and input texts
 * together. The constructor forwards the changes of every source it follows to that signal.
 * Settings travel the other way, from applySettings to the qeConfigProvider notifier, whose own
 * change then comes back as changed. The only thing kept here is the text of the last refusal.
 */
#include "presentation/screens/quadro_economico/quadro_economico_controller.h"

#include "core/utils/number_formatter.h"
#include "presentation/app/app_container.h"
#include "presentation/models/row_field_texts.h"
#include "presentation/models/typed_numbers.h"
#include "presentation/providers/contract/measurement_book_cells.h"
#include "presentation/providers/contract/qe_config_notifier.h"
#include "presentation/providers/contract/sal_notifier.h"
#include "presentation/providers/contract/variant_notifier.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/project_config_notifier.h"

#include <algorithm>
#include <cmath>

QuadroEconomicoController::QuadroEconomicoController(QObject* parent)
    : QuadroEconomicoController(AppContainer::current(), parent) {}

QuadroEconomicoController::QuadroEconomicoController(AppContainer& container, QObject* parent)
    : QObject(parent)
    , m_container(container) {
    // These four share a notifier base, so one loop forwards them. The list's type must be spelled
    // out, because pointers to four different classes give the range-for no common type to deduce.
    for (StateNotifierBase* source : std::initializer_list<StateNotifierBase*>{
             &m_container.qeConfigProvider(), &m_container.salNotifierProvider(),
             &m_container.variantNotifierProvider(),
             &m_container.projectConfigNotifierProvider()}) {
        connect(source, &StateNotifierBase::changed, this, &QuadroEconomicoController::changed);
    }
    // The cells are connected on their own, through the changed signal of their own class.
    connect(&m_container.measurementBookCellsProvider(), &MeasurementBookCells::changed, this,
            &QuadroEconomicoController::changed);
    // The labels are translated when read, so a change of language must have the bindings read
    // them again although no figure moved.
    connect(&m_container.languageNotifierProvider(), &LanguageNotifier::languageChanged, this,
            &QuadroEconomicoController::changed);
    // A switch of project starts the loads and emits nothing by itself; the page refreshes through
    // the sources connected above.
    connect(&m_container, &AppContainer::activeProjectIdChanged, this,
            &QuadroEconomicoController::loadProjectData);
    // Runs after the connections, so that a change signalled while loading already reaches the
    // page.
    loadProjectData();
}

void QuadroEconomicoController::loadProjectData() {
    const QString projectId = m_container.activeProjectIdProvider();
    // Without an active project nothing is asked for, and both notifiers keep the lists they hold.
    if (projectId.isEmpty()) {
        return;
    }
    // Each catches its own failures, keeping the list it had.
    m_container.salNotifierProvider().loadSals(projectId);
    m_container.variantNotifierProvider().loadVariants(projectId);
}

QuadroEconomicoState QuadroEconomicoController::state() const {
    return m_container.quadroEconomicoProvider();
}

// Drops the sign: -1500 and 1500 give the same text. The currency is read at each call, so the
// text follows the project's present one.
QString QuadroEconomicoController::amount(double value) const {
    return NumberFormatter::formatCurrency(std::abs(value), m_container.activeCurrencyProvider());
}

QString QuadroEconomicoController::signedAmount(double value) const {
    const CurrencyType currency = m_container.activeCurrencyProvider();
    const QString magnitude = NumberFormatter::formatCurrency(std::abs(value), currency);
    // A total below zero by less than the last shown digit reads as zero, not as "-0,00".
    if (value >= 0.0 || magnitude == NumberFormatter::formatCurrency(0.0, currency)) {
        return magnitude;
    }
    return NumberFormatter::formatCurrency(value, currency);
}

// The percentage is written by the same function that fills the dialog's fields, so a line's label
// and its field show the same digits.
QString QuadroEconomicoController::partLabel(const QString& text, double percent) const {
    return text + QStringLiteral(" (") + RowFieldTexts::plainWithDecimal(percent) +
           QStringLiteral("%)");
}

QString QuadroEconomicoController::contractAmountText() const {
    return amount(state().contractAmount);
}

QString QuadroEconomicoController::discountLabel() const {
    return partLabel(m_container.trProvider().discount(), state().discountPercent);
}

QString QuadroEconomicoController::discountText() const {
    return amount(state().discountAmount());
}

QString QuadroEconomicoController::afterDiscountText() const {
    return amount(state().afterDiscount());
}

QString QuadroEconomicoController::safetyText() const {
    return amount(state().safetyCosts);
}

QString QuadroEconomicoController::variantText() const {
    return amount(state().variantBalance);
}

// The letter is added outside the translation, so it stays the same in every language and matches
// the (A + B) of the grand total.
QString QuadroEconomicoController::totalWorksLabel() const {
    return m_container.trProvider().totalWorks() + QStringLiteral(" (A)");
}

QString QuadroEconomicoController::totalWorksText() const {
    return signedAmount(state().totalWorksA());
}

QString QuadroEconomicoController::technicalFeesLabel() const {
    return partLabel(m_container.trProvider().technicalFees(), state().technicalFeesPercent);
}

QString QuadroEconomicoController::technicalFeesText() const {
    return amount(state().technicalFeesAmount());
}

QString QuadroEconomicoController::vatLabel() const {
    return partLabel(m_container.trProvider().vat(), state().vatPercent);
}

QString QuadroEconomicoController::vatText() const {
    return amount(state().vatAmount());
}

QString QuadroEconomicoController::contingencyLabel() const {
    return partLabel(m_container.trProvider().contingency(), state().contingencyPercent);
}

QString QuadroEconomicoController::contingencyText() const {
    return amount(state().contingencyAmount());
}

QString QuadroEconomicoController::totalDispositionLabel() const {
    return m_container.trProvider().totalDisposition() + QStringLiteral(" (B)");
}

QString QuadroEconomicoController::totalDispositionText() const {
    return signedAmount(state().totalDispositionB());
}

QString QuadroEconomicoController::grandTotalLabel() const {
    return m_container.trProvider().grandTotal() + QStringLiteral(" (A + B)");
}

QString QuadroEconomicoController::grandTotalText() const {
    return signedAmount(state().grandTotal());
}

QString QuadroEconomicoController::executedText() const {
    return amount(state().executedAmount);
}

QString QuadroEconomicoController::paidText() const {
    return amount(state().paidAmount);
}

QString QuadroEconomicoController::remainingText() const {
    return amount(state().remainingToPay());
}

// Limits the share to what a bar can draw. A share of 1.2 fills it to 1.0, while overrun turns
// true and executedPercentText still tells 120.0%.
double QuadroEconomicoController::executedFill() const {
    return std::clamp(state().executedShare(), 0.0, 1.0);
}

// Uses the share before any clamping, so an overrun reads above 100%.
QString QuadroEconomicoController::executedPercentText() const {
    return RowFieldTexts::oneDecimal(state().executedShare() * 100.0) + QStringLiteral("% ") +
           m_container.trProvider().executed();
}

// Leaves the field empty for 0, which loses nothing: applySettings reads an empty safety field as
// 0 again.
QString QuadroEconomicoController::safetyInput() const {
    const double safety = state().safetyCosts;
    return safety > 0.0 ? RowFieldTexts::plainWithDecimal(safety) : QString();
}

QString QuadroEconomicoController::discountInput() const {
    const double discount = state().discountPercent;
    return discount > 0.0 ? RowFieldTexts::plainWithDecimal(discount) : QString();
}

// Written out even when 0, because an empty field would be read as the default: fees set to 0
// would turn into 10 the next time the dialog is confirmed. The same holds for the VAT and the
// contingency below.
QString QuadroEconomicoController::technicalFeesInput() const {
    return RowFieldTexts::plainWithDecimal(state().technicalFeesPercent);
}

QString QuadroEconomicoController::vatInput() const {
    return RowFieldTexts::plainWithDecimal(state().vatPercent);
}

QString QuadroEconomicoController::contingencyInput() const {
    return RowFieldTexts::plainWithDecimal(state().contingencyPercent);
}

// Reads and checks every field before it writes one, and stops at the first refusal, so the error
// names the first bad field in the order safety costs, discount, fees, VAT, contingency.
bool QuadroEconomicoController::applySettings(const QString& safetyCosts, const QString& discount,
                                              const QString& technicalFees, const QString& vat,
                                              const QString& contingency) {
    const AppLocalizations texts = m_container.trProvider();
    // A state built without data supplies the values for empty percentage fields, so the defaults
    // are not repeated here.
    const QuadroEconomicoState defaults;
    // The last argument is the value for an empty field; no value at all means the text is not a
    // number.
    const std::optional<double> safety =
        TypedNumbers::amount(safetyCosts, m_container.activeCurrencyProvider(), 0.0);
    if (!safety) {
        setSettingsError(
            AppLocalizations::fill(texts.numberRefused(), {{u"{field}", texts.safetyCosts()}}));
        return false;
    }
    // Only the lower end is checked: an amount, unlike the percentages, has no upper limit here.
    if (*safety < 0.0) {
        setSettingsError(
            AppLocalizations::fill(texts.amountRefused(), {{u"{field}", texts.safetyCosts()}}));
        return false;
    }
    // One row of the check below. The text is a reference to the caller's argument, which is
    // enough because the rows do not outlive this call; value is filled once the text has passed.
    struct Percent {
        const QString& text;
        double whenEmpty;
        QString label;
        double value = 0.0;
    };
    // The order counts twice: it decides which error shows first, and the setters at the end pick
    // the values by index 0 to 3. A row moved or inserted here needs those indexes changed too.
    Percent percents[] = {
        {discount, defaults.discountPercent, texts.discount()},
        {technicalFees, defaults.technicalFeesPercent, texts.technicalFees()},
        {vat, defaults.vatPercent, texts.vat()},
        {contingency, defaults.contingencyPercent, texts.contingency()},
    };
    for (Percent& percent : percents) {
        const std::optional<double> value = TypedNumbers::number(percent.text, percent.whenEmpty);
        if (!value) {
            setSettingsError(
                AppLocalizations::fill(texts.numberRefused(), {{u"{field}", percent.label}}));
            return false;
        }
        // Both ends are allowed: 0 and 100 pass, 100.5 and -1 are refused.
        if (*value < 0.0 || *value > 100.0) {
            setSettingsError(
                AppLocalizations::fill(texts.percentRefused(), {{u"{field}", percent.label}}));
            return false;
        }
        percent.value = *value;
    }
    // Reached only when all five have passed, so an earlier refusal disappears and the writes
    // below cannot be cut short by a bad field.
    setSettingsError({});
    QeConfigNotifier& settings = m_container.qeConfigProvider();
    settings.setSafetyCosts(*safety);
    settings.setDiscount(percents[0].value);
    settings.setTechnicalFeesPercent(percents[1].value);
    settings.setVatPercent(percents[2].value);
    settings.setContingencyPercent(percents[3].value);
    return true;
}

// Goes through the setter, so clearing when there is no error emits nothing.
void QuadroEconomicoController::clearSettingsError() {
    setSettingsError({});
}

// Signals only a real change: the same refusal twice in a row emits once.
void QuadroEconomicoController::setSettingsError(QString error) {
    if (error != m_settingsError) {
        m_settingsError = std::move(error);
        emit settingsErrorChanged();
    }
}
