/*
 * Drives the measurement book screen from the container's providers. Changes of the measurement
 * cells and of the search lead to refresh, which refills the cards and emits changed so that the
 * totals are read again; those totals are computed on each read and not stored here. The card
 * actions find their item by its description, change rows through the sheet, and report the
 * outcome in a snack bar. Each coroutine that uses members after an await asks LifeGuard first.
 */
#include "presentation/screens/libretto/libretto_controller.h"

#include "core/utils/life_guard.h"
#include "core/utils/number_formatter.h"
#include "domain/contract/measurement_book.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/contract/certificate_numbers.h"
#include "presentation/providers/contract/measurement_book_cells.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/project_config_notifier.h"
#include "presentation/theme/app_theme.h"
#include "presentation/widgets/common/snack_bar_helper.h"

#include <QSet>

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace std::chrono_literals;

LibrettoController::LibrettoController(QObject* parent)
    : LibrettoController(AppContainer::current(), parent) {}

LibrettoController::LibrettoController(AppContainer& container, QObject* parent)
    : QObject(parent)
    , m_container(container)
    , m_items([this] { return texts(); }) {
    connect(&m_container.measurementBookCellsProvider(), &MeasurementBookCells::changed, this,
            &LibrettoController::refresh);
    // A configuration change only has the properties read again; the cards are not rebuilt.
    connect(&m_container.projectConfigNotifierProvider(), &StateNotifierBase::changed, this,
            &LibrettoController::changed);
    connect(&m_container.languageNotifierProvider(), &LanguageNotifier::languageChanged, this,
            [this] {
                // The cards hold translated texts of their own, which the changed signal does not
                // reach.
                m_items.retranslate();
                emit changed();
            });
    // The connections only report later changes, so the first list is filled here.
    refresh();
}

void LibrettoController::setContext(QQuickItem* context) {
    if (m_context != context) {
        m_context = context;
        emit contextChanged();
    }
}

void LibrettoController::setSearchText(const QString& text) {
    if (m_searchText != text) {
        m_searchText = text;
        emit searchTextChanged();
        refresh();
    }
}

AppLocalizations LibrettoController::texts() const {
    return m_container.trProvider();
}

ComputationNotifier& LibrettoController::sheet() const {
    return m_container.computationNotifierProvider();
}

void LibrettoController::refresh() {
    // Filtering starts from the full list each time, so shortening or clearing the search brings
    // cards back. Both sides are lowercased: "MUR" keeps "Muratura".
    QList<ItemProgress> shown = m_container.itemProgressProvider();
    if (!m_searchText.isEmpty()) {
        const QString needle = m_searchText.toLower();
        shown.removeIf([&needle](const ItemProgress& item) {
            return !item.description.toLower().contains(needle);
        });
    }
    m_items.show(std::move(shown));
    emit changed();
}

bool LibrettoController::overBudget() const {
    // Exactly 100 is still within budget.
    return m_container.progressPercentProvider() > 100.0;
}

QString LibrettoController::progressText() const {
    return QString::number(m_container.progressPercentProvider(), 'f', 1) + u'%';
}

double LibrettoController::progressFraction() const {
    // The bar stops at full while progressText goes on: 112.34 gives 1.0 here and "112.3%" there.
    return std::clamp(m_container.progressPercentProvider() / 100.0, 0.0, 1.0);
}

QString LibrettoController::budgetText() const {
    return texts().lookup(u"budget") + QStringLiteral(": ") +
           NumberFormatter::formatCurrency(m_container.computoTotalProvider(),
                                           m_container.activeCurrencyProvider());
}

QString LibrettoController::executedText() const {
    return texts().lookup(u"executed") + QStringLiteral(": ") +
           NumberFormatter::formatCurrency(m_container.librettoTotalProvider(),
                                           m_container.activeCurrencyProvider());
}

// Looks through all items, not only those the search leaves, and needs the exact description, case
// included. The item is returned as a copy, so it stays valid when the rows change.
std::optional<ItemProgress> LibrettoController::itemOf(const QString& description) const {
    for (const ItemProgress& item : m_container.itemProgressProvider()) {
        if (item.description == description) {
            return item;
        }
    }
    return std::nullopt;
}

void LibrettoController::showAdded(const QString& description) {
    m_container.snackBarHelperProvider().show(
        m_context, AppLocalizations::fill(texts().lookup(u"added"), {{u"{name}", description}}),
        SnackBarOptions{.duration = 1s});
}

// Takes no error argument but reads the sheet's current state, so it is called straight after the
// failed change.
void LibrettoController::showFailure() {
    // A refusal as worded, a failure of the store by its cause: its technical text is the
    // sheet table's to log.
    const QString failure = sheet().state().shownError(texts());
    m_container.snackBarHelperProvider().show(
        m_context, texts().lookup(u"errorOccurred") + QStringLiteral(": ") + failure,
        SnackBarOptions{.backgroundColor = AppTheme::failure()});
}

QCoro::Task<bool> LibrettoController::storeMeasurement(NewRowValues values) {
    const LifeGuard alive(this);
    // Copied before values is moved into addRow, because the message still needs it afterwards.
    const QString description = values.description;
    auto adding = sheet().addRow(std::move(values));
    const bool added = co_await adding;
    // False here says only that the screen is gone; the row may have been stored all the same.
    if (!alive) {
        co_return false;
    }
    if (!added) {
        showFailure();
        co_return false;
    }
    showAdded(description);
    co_return true;
}

// Needs no LifeGuard of its own, as it touches no member after the await. An unknown description
// gives false without a message. The quantity fields are not set, so they keep the defaults of
// NewRowValues.
QCoro::Task<bool> LibrettoController::book(QString description) {
    const std::optional<ItemProgress> item = itemOf(description);
    if (!item) {
        co_return false;
    }
    // One add stores the whole measurement, so one undo takes it away.
    NewRowValues values{.category = CategoryType::newConstruction,
                        .description = item->description,
                        .unitPrice = item->unitPrice,
                        .sectionName = QString(),
                        .isAccounting = true,
                        .measurementDate = m_container.clockProvider()->now()};
    auto adding = storeMeasurement(std::move(values));
    co_return co_await adding;
}

QCoro::Task<bool> LibrettoController::copy(QString description) {
    const SharedRowList bill = m_container.computoRowsProvider();
    // An item may be billed in several rows; the first in bill order is the one copied. The local
    // bill holds the list that the iterator points into.
    const auto first = std::find_if(bill.begin(), bill.end(), [&](const ComputationRow& row) {
        return row.description == description;
    });
    if (first == bill.end()) {
        co_return false;
    }
    // Booked as billed: the bill row's quantity (its dimensions, multiplier and mode, and its
    // manual quantity where it has one; an imported line keeps the file's quantity so). The
    // rest takes the defaults of a new row: no zone, no notes, no cost shares.
    NewRowValues values{.category = first->category,
                        .description = first->description,
                        .unitPrice = first->unitPrice,
                        .customNote = first->customNote,
                        .length = first->length,
                        .width = first->width,
                        .height = first->height,
                        .sectionName = first->sectionName,
                        .unitType = first->unitType,
                        .manualQuantity = first->manualQuantity,
                        .multiplier = first->multiplier,
                        .calcMode = first->calcMode,
                        .isAccounting = true,
                        .measurementDate = m_container.clockProvider()->now()};
    auto adding = storeMeasurement(std::move(values));
    co_return co_await adding;
}

QString LibrettoController::deleteQuestion(const QString& description) const {
    return AppLocalizations::fill(texts().lookup(u"librettoDeleteConfirm"),
                                  {{u"{name}", description}});
}

// Works in three steps: collect the ids of the item's measurements, delete them in one call, then
// report. The count and the certificate text are taken before the deletion, while the rows can
// still be looked up.
QCoro::Task<bool> LibrettoController::deleteItem(QString description) {
    const LifeGuard alive(this);
    QStringList ids;
    QSet<QString> seen;
    for (const ComputationRow& row : m_container.librettoRowsProvider()) {
        // The set drops repeated ids and later answers which rows belong to the item, while the
        // list is what bulkDelete takes.
        if (row.description == description && !seen.contains(row.id)) {
            seen.insert(row.id);
            ids.append(row.id);
        }
    }
    // The certified measurements stay as they were certified: only the others go.
    const QString kept =
        m_container.certificateNumbersProvider().keptText(sheet().state().rows, seen, texts());
    // Counts only what can go: with five measurements of which two are certified, the message says
    // (3) and kept is appended to it.
    qsizetype count = 0;
    for (const ComputationRow& row : m_container.librettoRowsProvider()) {
        if (seen.contains(row.id) && !MeasurementBook::isCertified(row)) {
            ++count;
        }
    }
    // When all measurements are certified, or there are none, the sheet is not called, yet the
    // message still appears with (0) and the result is true.
    if (count > 0) {
        // ids still includes the certified rows, so sparing them is left to bulkDelete; count
        // decides only whether to call it and which number is shown.
        auto deleting = sheet().bulkDelete(ids);
        const bool deleted = co_await deleting;
        if (!alive) {
            co_return false;
        }
        if (!deleted) {
            showFailure();
            co_return false;
        }
    }
    QString message = texts().lookup(u"delete") + QStringLiteral(": ") + description +
                      QStringLiteral(" (") + QString::number(count) + u')';
    if (!kept.isEmpty()) {
        message += QStringLiteral(" — ") + kept;
    }
    // The longer message, with the certificates in it, stays up twice as long.
    m_container.snackBarHelperProvider().show(
        m_context, message, SnackBarOptions{.duration = kept.isEmpty() ? 2s : 4s});
    co_return true;
}

// The by-value parameter of book gives the coroutine its own copy of the description, which
// outlives this call's reference.
QCoro::QmlTask LibrettoController::addMeasurement(const QString& description) {
    return book(description);
}

QCoro::QmlTask LibrettoController::copyFromBill(const QString& description) {
    return copy(description);
}

QCoro::QmlTask LibrettoController::deleteMeasurements(const QString& description) {
    return deleteItem(description);
}
