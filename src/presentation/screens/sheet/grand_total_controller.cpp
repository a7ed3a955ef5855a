/*
 * Presents the sheet's total with its margin and tax as amounts, labels and texts, takes in new
 * percentages and switches the currency. The getters keep no copies: each reads the container's
 * providers when called, and the shared changed signal tells the view to read them again. Typed
 * percentages are parsed and weighed against the current total before either is stored. A currency
 * switch runs as a coroutine whose failure ends in a logged line and a message.
 */
#include "presentation/screens/sheet/grand_total_controller.h"

#include "core/errors/figure_refusal.h"
#include "core/l10n/store_failure_text.h"
#include "core/utils/life_guard.h"
#include "core/utils/number_formatter.h"
#include "domain/entities/grand_total_parts.h"
#include "presentation/app/app_container.h"
#include "presentation/models/row_field_texts.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/percent_notifier.h"
#include "presentation/providers/project_config_notifier.h"
#include "presentation/theme/app_theme.h"
#include "presentation/widgets/common/snack_bar_helper.h"

#include <algorithm>
#include <cmath>

GrandTotalController::GrandTotalController(QObject* parent)
    : GrandTotalController(AppContainer::current(), parent) {}

GrandTotalController::GrandTotalController(AppContainer& container, QObject* parent)
    : QObject(parent)
    , m_container(container) {
    followSheet();
    // The container can put another computation notifier in place of the one followed so far, so
    // the connection to it is made anew each time.
    connect(&m_container, &AppContainer::computationNotifierChanged, this,
            &GrandTotalController::followSheet);
    for (StateNotifierBase* source : std::initializer_list<StateNotifierBase*>{
             &m_container.marginPercentProvider(), &m_container.tax2PercentProvider(),
             &m_container.projectConfigNotifierProvider()}) {
        connect(source, &StateNotifierBase::changed, this, &GrandTotalController::changed);
    }
    // The labels are built from translated words, so a new language has to refresh them just as a
    // new figure does.
    connect(&m_container.languageNotifierProvider(), &LanguageNotifier::languageChanged, this,
            &GrandTotalController::changed);
}

// The former connection is dropped first, or a notifier followed twice would signal each change
// twice. On the first call there is none yet and the disconnect does nothing. The closing signal
// is needed because another sheet may bring another total without changing afterwards.
void GrandTotalController::followSheet() {
    disconnect(m_sheetChanges);
    m_sheetChanges = connect(&m_container.computationNotifierProvider(),
                             &StateNotifierBase::changed, this, &GrandTotalController::changed);
    emit changed();
}

CurrencyType GrandTotalController::currency() const {
    return m_container.activeCurrencyProvider();
}

double GrandTotalController::sheetTotal() const {
    return m_container.grandTotalProvider();
}

double GrandTotalController::margin() const {
    return m_container.marginPercentProvider().state();
}

double GrandTotalController::tax2() const {
    return m_container.tax2PercentProvider().state();
}

// The amounts come from the same GrandTotalParts calculation that confirmPercentages weighs, so
// what is shown and what is admitted follow one rule.
double GrandTotalController::marginAmount() const {
    return GrandTotalParts::of(sheetTotal(), {.margin = margin(), .tax = tax2()}).margin;
}

double GrandTotalController::taxAmount() const {
    return GrandTotalParts::of(sheetTotal(), {.margin = margin(), .tax = tax2()}).tax;
}

double GrandTotalController::grandTotal() const {
    return GrandTotalParts::of(sheetTotal(), {.margin = margin(), .tax = tax2()}).grand;
}

QString GrandTotalController::subtotalText() const {
    return NumberFormatter::formatCurrency(sheetTotal(), currency());
}

QString GrandTotalController::marginLabel() const {
    return m_container.trProvider().marginTax() + QStringLiteral(" (") +
           RowFieldTexts::oneDecimal(margin()) + QStringLiteral("%)");
}

QString GrandTotalController::marginText() const {
    return QStringLiteral("+ ") + NumberFormatter::formatCurrency(marginAmount(), currency());
}

QString GrandTotalController::taxLabel() const {
    return m_container.trProvider().tax2() + QStringLiteral(" (") +
           RowFieldTexts::oneDecimal(tax2()) + QStringLiteral("%)");
}

QString GrandTotalController::taxText() const {
    return QStringLiteral("+ ") + NumberFormatter::formatCurrency(taxAmount(), currency());
}

QString GrandTotalController::grandTotalText() const {
    return NumberFormatter::formatCurrency(grandTotal(), currency());
}

QString GrandTotalController::accessibleText() const {
    return m_container.trProvider().grandTotal() + QStringLiteral(": ") + grandTotalText();
}

// With the details shown, the figure is the plain sum of the two percentages, not a rate worked
// out from the amounts: margin 10 and tax 5 give 15.
QString GrandTotalController::chipText() const {
    if (!showDetails()) {
        return m_container.trProvider().marginTax();
    }
    return RowFieldTexts::plainWithDecimal(margin() + tax2()) + u'%';
}

QString GrandTotalController::currencyCode() const {
    return toString(currency());
}

QStringList GrandTotalController::currencyCodes() {
    QStringList codes;
    for (const CurrencyType code : allCurrencyTypeValues) {
        codes.append(toString(code));
    }
    return codes;
}

// This is the project configuration's own loading flag, not one kept here, so whatever sets it
// also makes runSwitch turn a request down.
bool GrandTotalController::switching() const {
    return m_container.projectConfigNotifierProvider().state().isLoading;
}

// A percentage of zero leaves the input empty, which readPercent turns back into 0.
QString GrandTotalController::marginInput() const {
    return margin() > 0.0 ? RowFieldTexts::oneDecimal(margin()) : QString();
}

QString GrandTotalController::taxInput() const {
    return tax2() > 0.0 ? RowFieldTexts::oneDecimal(tax2()) : QString();
}

// Blank text counts as 0, while unreadable or non-finite text gives no value, so the caller can
// tell a cleared field from a wrong one. The range is not checked here: -5 or 150 can come
// through.
std::optional<double> GrandTotalController::readPercent(const QString& text) {
    if (text.trimmed().isEmpty()) {
        return 0.0;
    }
    const std::optional<double> value = NumberFormatter::parseFormatted(text.trimmed());
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

double GrandTotalController::totalRoom(double lineWidth, double labelWidth, double gap,
                                       double besideWidth) {
    // Written as a negation so that a NaN width ends here too.
    if (!(lineWidth > 0.0)) {
        return 0.0;
    }
    // A label's glyphs may reach a pixel past its rounded width.
    const double labelShare = std::min(std::ceil(std::max(labelWidth, 0.0)) + 2.0, lineWidth * 0.4);
    return std::max(0.0, lineWidth - labelShare - gap - std::max(besideWidth, 0.0));
}

// Both texts are read and weighed before anything is stored, so a false result leaves both
// percentages as they were.
bool GrandTotalController::confirmPercentages(const QString& margin, const QString& tax) {
    const std::optional<double> marginValue = readPercent(margin);
    const std::optional<double> taxValue = readPercent(tax);
    // Unreadable input returns without touching the refusal text; that text is kept for figures
    // that are too large.
    if (!marginValue || !taxValue) {
        return false;
    }
    // Weighed as the percentages will be kept, each within 0 .. 100.
    const GrandTotalParts parts =
        GrandTotalParts::of(sheetTotal(), {.margin = std::clamp(*marginValue, 0.0, 100.0),
                                           .tax = std::clamp(*taxValue, 0.0, 100.0)});
    if (!parts.fit()) {
        setPercentRefusal(m_container.trProvider().lookup(u"rowFiguresTooLarge"));
        return false;
    }
    setPercentRefusal(QString());
    // The notifiers get the values as read; the clamped ones served the weighing alone, where 150
    // counts as 100.
    m_container.marginPercentProvider().set(*marginValue);
    m_container.tax2PercentProvider().set(*taxValue);
    return true;
}

void GrandTotalController::clearPercentages() {
    setPercentRefusal(QString());
    m_container.marginPercentProvider().clear();
    m_container.tax2PercentProvider().clear();
}

void GrandTotalController::forgetRefusal() {
    setPercentRefusal(QString());
}

// Signals only when the text differs, so clearing an already empty refusal does not make the view
// read everything again.
void GrandTotalController::setPercentRefusal(const QString& text) {
    if (m_percentRefusal != text) {
        m_percentRefusal = text;
        emit changed();
    }
}

void GrandTotalController::setContext(QQuickItem* context) {
    if (m_context != context) {
        m_context = context;
        emit contextChanged();
    }
}

// The reason is worded first and then set into the outer sentence. Amounts too large for the new
// currency name that currency; other failures get the store's wording.
QString GrandTotalController::switchFailureText(const QString& failure, CurrencyType target) const {
    const AppLocalizations tr = m_container.trProvider();
    const QString reason = FigureRefusal::isIn(failure)
                               ? AppLocalizations::fill(tr.lookup(u"currencyAmountsTooLarge"),
                                                        {{u"{currency}", toString(target)}})
                               : storeFailureText(tr, failure);
    return AppLocalizations::fill(tr.lookup(u"currencyNotSwitched"), {{u"{reason}", reason}});
}

// Gives true only when the switch reported no failure and the target is the active currency
// afterwards. An exception and a returned failure end in the same message.
QCoro::Task<bool> GrandTotalController::runSwitch(CurrencyType target) {
    // A request made while the configuration is loading is dropped without a message.
    if (switching()) {
        co_return false;
    }
    const LifeGuard alive(this);
    std::optional<QString> failure;
    try {
        auto switchingTask = m_container.projectConfigNotifierProvider().switchCurrency(target);
        failure = co_await switchingTask;
    } catch (...) {
        failure = describeException(std::current_exception());
    }
    // The controller may have been destroyed during the wait, so no member may be used before this
    // check; up to here the result lives in locals.
    if (!alive) {
        co_return false;
    }
    if (failure) {
        logFailure(QStringLiteral("Currency switch"), *failure);
        m_container.snackBarHelperProvider().show(
            m_context, switchFailureText(*failure, target),
            SnackBarOptions{.backgroundColor = AppTheme::failure()});
        co_return false;
    }
    co_return currency() == target;
}

QCoro::QmlTask GrandTotalController::switchCurrency(const QString& code) {
    return runSwitch(fromString<CurrencyType>(code));
}
