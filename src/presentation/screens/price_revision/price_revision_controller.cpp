/*
 * Connects the price revision screen to the run's revision notifier. Typed texts are parsed and
 * checked here, and accepted ones go to the notifier; the cards are not edited directly but
 * reloaded when the notifier reports a change. The empty state and the total are read from the
 * container on each call, so they hold no copy that could go stale. Currency and language changes
 * leave the revisions alone and only make their texts be read again.
 */
#include "presentation/screens/price_revision/price_revision_controller.h"

#include "core/utils/number_formatter.h"
#include "presentation/app/app_container.h"
#include "presentation/models/typed_numbers.h"
#include "presentation/providers/contract/price_revision_notifier.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/project_config_notifier.h"

namespace {
// The tolerance, in percent, that an empty field stands for.
constexpr double defaultAlea = 5.0;
} // namespace

PriceRevisionController::PriceRevisionController(QObject* parent)
    : PriceRevisionController(AppContainer::current(), parent) {}

PriceRevisionController::PriceRevisionController(AppContainer& container, QObject* parent)
    : QObject(parent)
    , m_container(container)
    , m_revisions([this] { return context(); }) {
    // The model receives a callback instead of a currency and texts, so each cell is formatted
    // with those in force when it is read.
    PriceRevisionNotifier& notifier = m_container.priceRevisionProvider();
    m_revisions.show(notifier.state());
    connect(&notifier, &StateNotifierBase::changed, this, [this] {
        // The cards are updated before changed is emitted, so bindings that read the total or the
        // empty state find the list already matching.
        m_revisions.show(m_container.priceRevisionProvider().state());
        emit changed();
    });
    // Calling show here would announce nothing, because the revisions themselves are equal;
    // refresh makes the views read every card's texts again.
    const auto retext = [this] {
        m_revisions.refresh();
        emit changed();
    };
    connect(&m_container.projectConfigNotifierProvider(), &StateNotifierBase::changed, this,
            retext);
    connect(&m_container.languageNotifierProvider(), &LanguageNotifier::languageChanged, this,
            retext);
}

PriceRevisionsModel::Context PriceRevisionController::context() const {
    return {.currency = m_container.activeCurrencyProvider(), .texts = m_container.trProvider()};
}

bool PriceRevisionController::empty() const {
    return m_container.priceRevisionProvider().state().isEmpty();
}

QString PriceRevisionController::totalCompensationText() const {
    return NumberFormatter::formatCurrency(m_container.totalCompensationProvider(),
                                           m_container.activeCurrencyProvider());
}

bool PriceRevisionController::totalAboveZero() const {
    return m_container.totalCompensationProvider() > 0.0;
}

bool PriceRevisionController::acceptsPrice(const QString& text) const {
    // Parsed with the same function, currency and fallback as in add, so a price that passes here
    // also passes there while the currency stays the same.
    return TypedNumbers::amount(text, m_container.activeCurrencyProvider(), 0.0).has_value();
}

bool PriceRevisionController::acceptsNumber(const QString& text) const {
    // The fallback only replaces empty text, so this check serves the tolerance too, although add
    // gives that field another fallback.
    return TypedNumbers::number(text, 0.0).has_value();
}

bool PriceRevisionController::add(const QString& description, const QString& contractPrice,
                                  const QString& actualPrice, const QString& quantity,
                                  const QString& tolerance) {
    const QString trimmed = description.trimmed();
    if (trimmed.isEmpty()) {
        // Clears a message left by an earlier attempt, so that it does not seem to explain this
        // refusal.
        setAddError({});
        return false;
    }
    const CurrencyType currency = m_container.activeCurrencyProvider();
    const AppLocalizations texts = m_container.trProvider();
    const std::optional<double> contract = TypedNumbers::amount(contractPrice, currency, 0.0);
    const std::optional<double> actual = TypedNumbers::amount(actualPrice, currency, 0.0);
    const std::optional<double> amount = TypedNumbers::number(quantity, 0.0);
    const std::optional<double> alea = TypedNumbers::number(tolerance, defaultAlea);
    // The order decides which field is named when several fail: with both the contract price and
    // the quantity unreadable, the message names the contract price.
    const std::pair<bool, QString> readings[] = {
        {contract.has_value(), texts.contractPrice()},
        {actual.has_value(), texts.actualPrice()},
        {amount.has_value(), texts.qty()},
        {alea.has_value(), texts.alea()},
    };
    for (const auto& [read, label] : readings) {
        if (!read) {
            setAddError(AppLocalizations::fill(texts.numberRefused(), {{u"{field}", label}}));
            return false;
        }
    }
    setAddError({});
    // The loop has returned for any missing value, so all four optionals can be dereferenced here.
    m_container.priceRevisionProvider().addRevision(PriceRevision{.description = trimmed,
                                                                  .contractPrice = *contract,
                                                                  .actualPrice = *actual,
                                                                  .quantity = *amount,
                                                                  .aleaPercent = *alea});
    return true;
}

void PriceRevisionController::clearAddError() {
    setAddError({});
}

void PriceRevisionController::setAddError(QString error) {
    // Unchanged text emits nothing, so clearing an already empty error is free of notifications.
    if (error != m_addError) {
        m_addError = std::move(error);
        emit addErrorChanged();
    }
}

void PriceRevisionController::remove(int index) {
    // The model is not touched here: the card leaves the list through the notifier's changed
    // signal, as for an addition.
    m_container.priceRevisionProvider().removeAt(index);
}
