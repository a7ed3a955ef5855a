/*
 * Drives the price-list picker: it keeps the search text and category, and fills the item model
 * from the providers' current state. Every change of filter, price list or project configuration
 * runs through refilter, which reads the list and currency afresh, before the matching signal goes
 * out. An insert looks the item up in the whole list, hands its row to the computation notifier
 * and waits for the answer before it counts or announces anything.
 */
#include "presentation/screens/sheet/price_list_picker_controller.h"

#include "core/utils/life_guard.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/catalog_notifier.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/price_list_notifier.h"
#include "presentation/providers/project_config_notifier.h"
#include "presentation/screens/sheet/item_exchange.h"
#include "presentation/screens/sheet/sheet_choices.h"
#include "presentation/widgets/common/snack_bar_helper.h"

#include <chrono>

using namespace std::chrono_literals;

PriceListPickerController::PriceListPickerController(QObject* parent)
    : PriceListPickerController(AppContainer::current(), parent) {}

PriceListPickerController::PriceListPickerController(AppContainer& container, QObject* parent)
    : QObject(parent)
    , m_container(container) {
    // The model is refilled before listChanged, so whoever reacts to the signal already finds the
    // new items.
    connect(&m_container.priceListNotifierProvider(), &StateNotifierBase::changed, this, [this] {
        refilter();
        emit listChanged();
    });
    connect(&m_container.catalogNotifierProvider(), &StateNotifierBase::changed, this,
            &PriceListPickerController::catalogsChanged);
    // The project's currency may have changed with its configuration, and the prices are written
    // in it.
    connect(&m_container.projectConfigNotifierProvider(), &StateNotifierBase::changed, this,
            &PriceListPickerController::refilter);
    // The count text holds a translated word as well as the number, so it is renewed on a language
    // change and, below, on a count change.
    connect(&m_container.languageNotifierProvider(), &LanguageNotifier::languageChanged, this,
            &PriceListPickerController::countTextChanged);
    connect(&m_items, &PriceListItemsModel::countChanged, this,
            &PriceListPickerController::countTextChanged);
    // The connections report later changes only; this first call shows what the providers already
    // hold.
    refilter();
}

void PriceListPickerController::refilter() {
    m_items.show(m_container.priceListNotifierProvider().state().items, m_category, m_search,
                 m_container.activeCurrencyProvider());
}

void PriceListPickerController::setSearchText(const QString& text) {
    if (text != m_search) {
        m_search = text;
        refilter();
        emit filterChanged();
    }
}

QString PriceListPickerController::category() const {
    return m_category ? toString(*m_category) : QString();
}

// An empty text means no category filter, which is also the value of the first chip.
void PriceListPickerController::setCategory(const QString& category) {
    const std::optional<ItemCategory> next =
        category.isEmpty() ? std::nullopt : std::optional(fromString<ItemCategory>(category));
    if (next != m_category) {
        m_category = next;
        refilter();
        emit filterChanged();
    }
}

QVariantList PriceListPickerController::categoryChips() const {
    QVariantList chips{QVariantMap{{QStringLiteral("value"), QString()},
                                   {QStringLiteral("label"), QString()},
                                   {QStringLiteral("color"), QColor()}}};
    chips.append(SheetChoices::sections());
    return chips;
}

QVariantList PriceListPickerController::catalogs() const {
    const CatalogState& state = m_container.catalogNotifierProvider().state();
    QVariantList out;
    for (const ItemCatalog& catalog : state.catalogs) {
        out.append(
            QVariantMap{{QStringLiteral("catalogId"), catalog.id},
                        {QStringLiteral("name"), catalog.name},
                        {QStringLiteral("selected"), catalog.id == state.selectedCatalogId}});
    }
    return out;
}

// A single catalogue leaves nothing to choose.
bool PriceListPickerController::showCatalogs() const {
    return m_container.catalogNotifierProvider().state().catalogs.size() > 1;
}

bool PriceListPickerController::loading() const {
    return m_container.priceListNotifierProvider().state().isLoading;
}

// The reason from the notifier is put in place of {error} in the translated sentence.
QString PriceListPickerController::loadError() const {
    const std::optional<QString>& error = m_container.priceListNotifierProvider().state().error;
    if (!error) {
        return {};
    }
    return AppLocalizations::fill(m_container.trProvider().lookup(u"priceListLoadFailed"),
                                  {{u"{error}", *error}});
}

QString PriceListPickerController::countText() const {
    return QString::number(m_items.count()) + u' ' + m_container.trProvider().lookup(u"items");
}

void PriceListPickerController::setContext(QQuickItem* context) {
    if (context != m_context) {
        m_context = context;
        emit contextChanged();
    }
}

// Clears the fields directly rather than through the setters, so the list is filtered once and
// filterChanged goes out once for both.
void PriceListPickerController::reset() {
    m_search.clear();
    m_category.reset();
    refilter();
    emit filterChanged();
    if (m_inserted != 0) {
        m_inserted = 0;
        emit insertedCountChanged();
    }
}

// Choosing the catalogue that is already selected does nothing, so it causes no new request to the
// notifier.
void PriceListPickerController::selectCatalog(const QString& catalogId) {
    if (catalogId != m_container.catalogNotifierProvider().state().selectedCatalogId) {
        m_container.catalogNotifierProvider().selectCatalog(catalogId);
    }
}

void PriceListPickerController::retry() {
    m_container.priceListNotifierProvider().loadItems();
}

// The id is taken by value because the coroutine's frame must own it across the wait; a reference
// could outlive the caller's string.
QCoro::Task<bool> PriceListPickerController::runInsert(QString itemId) {
    // The picker may be destroyed while the row is being added; the guard tells so after the wait.
    const LifeGuard alive(this);
    std::optional<PriceListItem> item;
    for (const PriceListItem& listed : m_container.priceListNotifierProvider().state().items) {
        if (listed.id == itemId) {
            // Copied out of the list, which may be replaced during the wait while the name is
            // still needed for the message.
            item = listed;
        }
    }
    if (!item) {
        co_return false;
    }
    auto adding = m_container.computationNotifierProvider().addRow(ItemExchange::rowOfItem(*item));
    const bool added = co_await adding;
    // Comes before any use of a member, since none may be touched once the controller is gone. In
    // that case the result is false even if the row was added.
    if (!alive || !added) {
        co_return false;
    }
    ++m_inserted;
    emit insertedCountChanged();
    // The context is a guarded pointer and reads as null if the view has gone during the wait.
    m_container.snackBarHelperProvider().show(m_context, QStringLiteral("✓ ") + item->displayName(),
                                              SnackBarOptions{.duration = 1s});
    co_return true;
}

// Wraps the coroutine for QML, which cannot await a QCoro::Task itself.
QCoro::QmlTask PriceListPickerController::insert(const QString& itemId) {
    return runInsert(itemId);
}
