/*
 * Backs the variants screen: it loads the active project's variant records, shows them with the
 * baseline and approved totals, and runs the user's actions on them. m_ready gates the records,
 * the summary and the actions until the first load ends. Each action is a coroutine that calls the
 * variant notifier and reports a failure in a snack bar; the records come back through the
 * notifier's changed signal and showRecords. After each wait a LifeGuard tells whether the
 * controller still exists before its members are used.
 */
#include "presentation/screens/variants/variant_controller.h"

#include "core/errors/app_exceptions.h"
#include "core/errors/figure_refusal.h"
#include "core/l10n/store_failure_text.h"
#include "core/utils/life_guard.h"
#include "core/utils/number_formatter.h"
#include "presentation/app/app_container.h"
#include "presentation/models/row_field_texts.h"
#include "presentation/providers/contract/variant_notifier.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/project_config_notifier.h"
#include "presentation/theme/app_theme.h"
#include "presentation/widgets/common/snack_bar_helper.h"

namespace {
/// A typed quantity or price: an empty field is 0 where the field may stay empty.
std::optional<double> readNumber(const QString& text, std::optional<CurrencyType> currency,
                                 bool emptyIsZero) {
    // Blank text counts as empty. nullopt means the text can't be used as a number, which the
    // callers report instead of saving.
    if (text.trimmed().isEmpty()) {
        return emptyIsZero ? std::optional(0.0) : std::nullopt;
    }
    // Prices are parsed by the rules of their currency; quantities pass no currency and take the
    // plain number format.
    return currency ? NumberFormatter::parseAmount(text.trimmed(), *currency)
                    : NumberFormatter::parseFormatted(text.trimmed());
}
} // namespace

VariantController::VariantController(QObject* parent)
    : VariantController(AppContainer::current(), parent) {}

// The record list gets a function instead of a currency value, so it can ask for the active one
// whenever it formats amounts.
VariantController::VariantController(AppContainer& container, QObject* parent)
    : QObject(parent)
    , m_container(container)
    , m_records([this] { return m_container.activeCurrencyProvider(); }) {
    VariantNotifier& variants = m_container.variantNotifierProvider();
    connect(&variants, &StateNotifierBase::changed, this, &VariantController::showRecords);
    // A currency or language switch rewrites every amount and label.
    const auto refresh = [this] {
        m_records.refresh();
        emit changed();
    };
    connect(&m_container.projectConfigNotifierProvider(), &StateNotifierBase::changed, this,
            refresh);
    connect(&m_container.languageNotifierProvider(), &LanguageNotifier::languageChanged, this,
            refresh);
    // Not awaited: the cards show when they arrive; until then no other project's show.
    load();
}

QCoro::Task<> VariantController::load() {
    // The controller may be destroyed while the load is pending; the coroutine then resumes
    // without an object and must not touch its members.
    const LifeGuard alive(this);
    VariantNotifier& variants = m_container.variantNotifierProvider();
    auto loading = variants.loadVariants(m_container.activeProjectIdProvider());
    co_await loading;
    if (alive) {
        // Set before showRecords, which would otherwise still show an empty list.
        m_ready = true;
        showRecords();
    }
}

void VariantController::showRecords() {
    // Until the load ends the state may hold the project shown before.
    m_records.show(m_ready ? m_container.variantNotifierProvider().state().records
                           : QList<VariantRecord>());
    emit changed();
}

// The item is passed to the snack bar helper with each message. Setting the same item again emits
// nothing.
void VariantController::setContext(QQuickItem* context) {
    if (m_context != context) {
        m_context = context;
        emit contextChanged();
    }
}

AppLocalizations VariantController::texts() const {
    return m_container.trProvider();
}

QString VariantController::amount(double value) const {
    return NumberFormatter::formatCurrency(value, m_container.activeCurrencyProvider());
}

// Hidden while loading, and also when both totals are exactly 0, as there is nothing to compare. A
// baseline of 0 with approved amounts still shows.
bool VariantController::showsSummary() const {
    const QuadroComparativo quadro = m_container.quadroComparativoProvider();
    return m_ready && (quadro.baselineTotal != 0.0 || quadro.approvedTotal != 0.0);
}

QString VariantController::baselineText() const {
    return amount(m_container.quadroComparativoProvider().baselineTotal);
}

QString VariantController::approvedText() const {
    return amount(m_container.quadroComparativoProvider().approvedTotal);
}

// The sign is written here, so decreases is taken as an amount without one.
QString VariantController::economiesText() const {
    return u'-' + amount(m_container.quadroComparativoProvider().decreases);
}

QString VariantController::overrunsText() const {
    return u'+' + amount(m_container.quadroComparativoProvider().increases);
}

// Only a plus is added here; a negative amount is left to the formatter. A net of 0 also gets the
// plus, though balanceRaises is false for it.
QString VariantController::balanceText() const {
    const double net = m_container.quadroComparativoProvider().netDelta;
    return net >= 0 ? u'+' + amount(net) : amount(net);
}

QString VariantController::balancePercentText() const {
    return RowFieldTexts::oneDecimal(m_container.quadroComparativoProvider().netPercent()) + u'%';
}

bool VariantController::balanceRaises() const {
    return m_container.quadroComparativoProvider().netDelta > 0;
}

// Tied to showsSummary, so no warning appears for totals that may belong to the project shown
// before.
bool VariantController::overLimit() const {
    return showsSummary() && !m_container.quadroComparativoProvider().isWithinLimits();
}

// The stored exception is thrown again only to sort it by type. The stale case must come before
// the catch-all, which would take it too and lose its own message.
void VariantController::showFailure(const std::exception_ptr& failure) const {
    QString message;
    try {
        std::rethrow_exception(failure);
    } catch (const StaleRecordsException& stale) {
        message = AppLocalizations::fill(
            texts().lookup(u"staleAfterCurrencySwitch"),
            {{u"{error}", storeFailureText(texts(), stale.details().value_or(QString()))}});
    } catch (...) {
        // Refused in memory or by the store, with the sheet's words for figures too large.
        message = FigureRefusal::isIn(describeException(failure))
                      ? texts().lookup(u"variantFiguresTooLarge")
                      : storeFailureText(texts(), failure);
    }
    m_container.snackBarHelperProvider().show(
        m_context, message, SnackBarOptions{.backgroundColor = AppTheme::failure()});
}

void VariantController::showNotANumber() const {
    m_container.snackBarHelperProvider().show(
        m_context, texts().lookup(u"variantNotANumber"),
        SnackBarOptions{.backgroundColor = AppTheme::failure()});
}

// Gives whether the baseline was created. Before the load ends it does nothing and gives false
// without a message.
QCoro::Task<bool> VariantController::runSnapshot() {
    const LifeGuard alive(this);
    if (!m_ready) {
        co_return false;
    }
    try {
        auto snapshotting = m_container.variantNotifierProvider().snapshotBaseline(
            m_container.activeProjectIdProvider());
        co_await snapshotting;
    } catch (...) {
        // The message needs the container and the context item, both members, so it is dropped if
        // the controller is gone; the result is still false.
        if (alive) {
            showFailure(std::current_exception());
        }
        co_return false;
    }
    if (alive) {
        m_container.snackBarHelperProvider().show(m_context, texts().lookup(u"baselineCreated"));
    }
    // Reached even when the controller has gone, since the baseline was created all the same.
    co_return true;
}

// Works like runSnapshot but shows no message on success.
QCoro::Task<bool> VariantController::runReset() {
    const LifeGuard alive(this);
    if (!m_ready) {
        co_return false;
    }
    try {
        auto resetting = m_container.variantNotifierProvider().resetBaseline();
        co_await resetting;
    } catch (...) {
        if (alive) {
            showFailure(std::current_exception());
        }
        co_return false;
    }
    co_return true;
}

// Takes the id by value: a reference could dangle once the coroutine suspends and the caller
// returns.
QCoro::Task<bool> VariantController::runDelete(QString id) {
    const LifeGuard alive(this);
    if (!m_ready) {
        co_return false;
    }
    try {
        auto deleting = m_container.variantNotifierProvider().deleteRecord(id);
        co_await deleting;
    } catch (...) {
        if (alive) {
            showFailure(std::current_exception());
        }
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> VariantController::runApprove(QString id, QString quantityText) {
    const LifeGuard alive(this);
    // Checked before m_ready, so wrong input is reported even while loading. An empty field is
    // refused here, whereas a typed 0 goes on to the notifier.
    const std::optional<double> quantity = readNumber(quantityText, std::nullopt, false);
    if (!quantity) {
        showNotANumber();
        co_return false;
    }
    if (!m_ready) {
        co_return false;
    }
    try {
        auto approving = m_container.variantNotifierProvider().approveVariant(id, *quantity);
        co_await approving;
    } catch (...) {
        if (alive) {
            showFailure(std::current_exception());
        }
    }
    // Also reached after a failure that was reported above, so true doesn't mean the quantity was
    // approved.
    co_return true;
}

QCoro::Task<bool> VariantController::runAddNewPrice(QString description, QString quantityText,
                                                    QString unitPriceText, QString justification,
                                                    QString priceReference) {
    const LifeGuard alive(this);
    // Both fields may stay empty and then count as 0; other text that can't be read stops the
    // whole entry, even if only one of the two is wrong.
    const std::optional<double> quantity = readNumber(quantityText, std::nullopt, true);
    const std::optional<double> unitPrice =
        readNumber(unitPriceText, m_container.activeCurrencyProvider(), true);
    if (!quantity || !unitPrice) {
        showNotANumber();
        co_return false;
    }
    // A blank description adds nothing and shows nothing, yet gives true; so does a call before
    // the load has ended.
    if (description.trimmed().isEmpty() || !m_ready) {
        co_return true;
    }
    try {
        auto adding = m_container.variantNotifierProvider().addNewPrice(
            description, justification, priceReference, *quantity, *unitPrice);
        co_await adding;
    } catch (...) {
        if (alive) {
            showFailure(std::current_exception());
        }
    }
    // As in runApprove, a reported failure ends here too; false is kept for numbers that can't be
    // read.
    co_return true;
}

// The functions from here on wrap the coroutines as tasks QML can wait for; the bool each one
// gives becomes the task's result.
QCoro::QmlTask VariantController::snapshot() {
    return runSnapshot();
}

QCoro::QmlTask VariantController::reset() {
    return runReset();
}

QCoro::QmlTask VariantController::deleteRecord(const QString& id) {
    return runDelete(id);
}

QCoro::QmlTask VariantController::approve(const QString& id, const QString& quantityText) {
    return runApprove(id, quantityText);
}

QCoro::QmlTask VariantController::addNewPrice(const QString& description,
                                              const QString& quantityText,
                                              const QString& unitPriceText,
                                              const QString& justification,
                                              const QString& priceReference) {
    return runAddNewPrice(description, quantityText, unitPriceText, justification, priceReference);
}
