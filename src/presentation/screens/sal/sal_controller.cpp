/*
 * Joins the certificate screen to the container's notifiers: it fills the card and unpaid row
 * models, and runs the closing of a period. Changes of the notifiers arrive as signals, update the
 * models and end in changed(), on which the screen's count, amount and state properties depend. A
 * closing goes through prepareClosing(), which fills the form, then the form's own accept(), then
 * closePeriod(), which sends the form's values to the notifier and turns the outcome into a
 * message. The container is held by reference and must outlive the controller.
 */
#include "presentation/screens/sal/sal_controller.h"

#include "core/l10n/store_failure_text.h"
#include "core/utils/life_guard.h"
#include "core/utils/number_formatter.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/contract/measurement_book_cells.h"
#include "presentation/providers/contract/sal_notifier.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/project_config_notifier.h"
#include "presentation/theme/app_theme.h"
#include "presentation/widgets/common/snack_bar_helper.h"

SalController::SalController(QObject* parent)
    : SalController(AppContainer::current(), parent) {}

// The models and the form get callbacks instead of values, so each text they build uses the
// language and currency in force at that moment.
SalController::SalController(AppContainer& container, QObject* parent)
    : QObject(parent)
    , m_container(container)
    , m_cards([this] { return texts(); }, [this] { return m_container.activeCurrencyProvider(); })
    , m_unpaidRows([this] { return m_container.activeCurrencyProvider(); })
    , m_form(
          container.clockProvider(), [this] { return texts(); },
          [this] { return m_container.activeCurrencyProvider(); }) {
    SalNotifier& sals = m_container.salNotifierProvider();
    // The cards are updated before changed() goes out, because empty() counts the rows of that
    // model.
    connect(&sals, &StateNotifierBase::changed, this, [this] {
        m_cards.show(m_container.salNotifierProvider().state().sals);
        emit changed();
    });
    connect(&sals, &SalNotifier::closingChanged, this, &SalController::changed);
    connect(&m_container.measurementBookCellsProvider(), &MeasurementBookCells::changed, this,
            &SalController::showUnpaid);
    // A currency or language switch rewrites every amount and label.
    connect(&m_container.projectConfigNotifierProvider(), &StateNotifierBase::changed, this,
            &SalController::refresh);
    connect(&m_container.languageNotifierProvider(), &LanguageNotifier::languageChanged, this,
            &SalController::refresh);
    // Shows what the notifiers already hold, since the connections above report only later
    // changes.
    m_cards.show(sals.state().sals);
    showUnpaid();
    // Not awaited: the list shows when it arrives.
    sals.loadSals(m_container.activeProjectIdProvider());
}

void SalController::setContext(QQuickItem* context) {
    if (m_context != context) {
        m_context = context;
        emit contextChanged();
    }
}

AppLocalizations SalController::texts() const {
    return m_container.trProvider();
}

void SalController::showUnpaid() {
    m_unpaidRows.show(m_container.unpaidLibrettoRowsProvider());
    emit changed();
}

// The rows themselves stay the same here, so both models only renew their texts, and changed()
// makes the amount and count properties be read again.
void SalController::refresh() {
    m_cards.refresh();
    m_unpaidRows.refresh();
    emit changed();
}

bool SalController::hasUnpaid() const {
    return m_container.measurementBookCellsProvider().unpaidCount() > 0;
}

QString SalController::unpaidRowsText() const {
    return texts().count(u"rowCount", m_container.measurementBookCellsProvider().unpaidCount());
}

QString SalController::unpaidText() const {
    return texts().count(u"unpaidRows", m_container.measurementBookCellsProvider().unpaidCount());
}

QString SalController::unpaidAmountText() const {
    return NumberFormatter::formatCurrency(m_container.unpaidAmountProvider(),
                                           m_container.activeCurrencyProvider());
}

bool SalController::closing() const {
    return m_container.salNotifierProvider().isClosing();
}

bool SalController::prepareClosing() {
    // The count is checked before the form is touched, so a refused opening leaves the form's
    // former content alone.
    if (!hasUnpaid()) {
        m_container.snackBarHelperProvider().show(m_context, texts().lookup(u"noDataToExport"));
        return false;
    }
    m_form.reset(m_container.unpaidAmountProvider());
    return true;
}

// Gives true only when a certificate was stored; every other outcome falls through to the final
// false. The percents are read here without another check, so accept() must have passed before.
QCoro::Task<bool> SalController::close() {
    const LifeGuard alive(this);
    SalNotifier& sals = m_container.salNotifierProvider();
    auto closing = sals.closePeriod(m_container.activeProjectIdProvider(), m_form.periodStart(),
                                    m_form.periodEnd(), m_form.discountPercent(),
                                    m_form.withholdingPercent(), m_form.trimmedNotes());
    const SalNotifier::Closing closed = co_await closing;
    // The screen may close while the store works. From here on members are used, so a controller
    // that is gone must stop first; the closing itself has already been answered.
    if (!alive) {
        co_return false;
    }
    // The texts are fetched after the wait, so the message follows a language switch made
    // meanwhile.
    const AppLocalizations tr = texts();
    SnackBarHelper& messages = m_container.snackBarHelperProvider();
    using Outcome = SalNotifier::Closing::Outcome;
    switch (closed.outcome) {
    // The new certificate is read in this branch alone; the others use the failure text or a fixed
    // one.
    case Outcome::closed:
        messages.show(m_context,
                      QStringLiteral("SAL ") + QString::number(closed.sal->salNumber) +
                          QStringLiteral(" — ") +
                          NumberFormatter::formatCurrency(closed.sal->netPayable,
                                                          m_container.activeCurrencyProvider()));
        co_return true;
    case Outcome::nothingToCertify:
        messages.show(m_context, tr.lookup(u"noDataToExport"));
        break;
    case Outcome::failed:
        messages.show(m_context, storeFailureText(tr, closed.failure),
                      SnackBarOptions{.backgroundColor = AppTheme::failure()});
        break;
    case Outcome::stale:
        // The failure is the sheet's own sentence: nothing was stored, and why.
        messages.show(m_context, closed.failure,
                      SnackBarOptions{.backgroundColor = AppTheme::failure()});
        break;
    case Outcome::changed:
        messages.show(m_context, tr.lookup(u"salRowsChanged"),
                      SnackBarOptions{.backgroundColor = AppTheme::failure()});
        break;
    // Another closing is already running and will report its own outcome, so this call ends
    // without a message.
    case Outcome::busy:
        break;
    }
    co_return false;
}

// Wraps the coroutine for QML; C++ callers can await close() directly.
QCoro::QmlTask SalController::closePeriod() {
    return close();
}
