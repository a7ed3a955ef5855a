#include "presentation/providers/computation_notifier.h"

#include "core/errors/app_exceptions.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/store_failure_text.h"
#include "core/utils/life_guard.h"
#include "domain/contract/measurement_book.h"
#include "domain/entities/sheet_totals.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/contract/certificate_numbers.h"
#include "presentation/providers/percent_notifier.h"

#include <QMetaObject>
#include <QSet>
#include <qcoro/qcorotimer.h>

#include <algorithm>

namespace {

// The sorts work on a plain list of the rows; what they give shares every row with the rows
// shown, only the numbers being new.
template <auto Sort> SharedRowList sorted(const SharedRowList& rows) {
    return SharedRowList::sharing(Sort(rows.toList()), rows);
}

bool admitsInto(const SharedRowList& shown, const QList<ComputationRow>& entering,
                GrandTotalParts::Percentages percentages, const QString& leavingId = {}) {
    return SheetTotals::admits(
        shown.size(), [&shown](qsizetype i) -> const ComputationRow& { return shown.fieldsAt(i); },
        entering, leavingId, percentages);
}

} // namespace

ComputationNotifier::ComputationNotifier(AppContainer& container, QString projectId,
                                         QObject* parent)
    : StateNotifier<ComputationState>(ComputationState::initial(), parent)
    , m_container(container)
    , m_projectId(std::move(projectId))
    , m_crud(container, m_projectId)
    , m_undoRedo(container) {
    // The first load takes the sheet's first turn here, before anyone can ask for another: an
    // edit, an undo step or a template saved before the rows were read would work on an empty
    // sheet. The first frame still shows an empty sheet while the rows are read.
    loadRows();
}

void ComputationNotifier::writeState(ComputationState next) {
    next.canUndo = m_undoRedo.canUndo();
    next.canRedo = m_undoRedo.canRedo();
    setState(std::move(next));
}

template <typename Edit> void ComputationNotifier::editRows(Edit edit) {
    SharedRowList rows = state().rows;
    edit(rows);
    writeState(state().copyWith({.rows = std::move(rows)}));
}

void ComputationNotifier::pushUndo() {
    m_undoRedo.pushState(state().rows);
    m_stepOpen = true;
}

void ComputationNotifier::fail(const std::exception_ptr& failure) {
    writeState(state().copyWith({.error = describeException(failure)}));
}

QCoro::Task<bool> ComputationNotifier::confirmRows() {
    if (!m_staleRows) {
        co_return true;
    }
    const LifeGuard alive(this);
    // The rows shown were converted in memory only: nothing is written from them, or handed
    // out, before the store has been read again.
    auto reloading = reloadNow();
    co_await reloading;
    if (!alive) {
        co_return false;
    }
    if (!m_staleRows) {
        co_return true;
    }
    m_staleCause = state().error.value_or(QString());
    const AppLocalizations& texts = m_container.trProvider();
    // The cause is told by what the user can do about it; its technical text is in the log.
    writeState(state().copyWith(
        {.error = AppLocalizations::fill(texts.lookup(u"staleAfterCurrencySwitch"),
                                         {{u"{error}", storeFailureText(texts, m_staleCause)}}),
         .errorIsRefusal = true}));
    co_return false;
}

QString ComputationNotifier::figuresTooLargeText() const {
    return m_container.trProvider().lookup(u"rowFiguresTooLarge");
}

GrandTotalParts::Percentages ComputationNotifier::barPercentages() const {
    return {.margin = m_container.marginPercentProvider().state(),
            .tax = m_container.tax2PercentProvider().state()};
}

bool ComputationNotifier::admits(const QList<ComputationRow>& entering, const QString& leavingId,
                                 const std::function<QString()>& refusal) {
    if (admitsInto(state().rows, entering, barPercentages(), leavingId)) {
        return true;
    }
    QString text = refusal ? refusal() : QString();
    if (text.isEmpty()) {
        text = figuresTooLargeText();
    }
    writeState(state().copyWith({.error = std::move(text), .errorIsRefusal = true}));
    return false;
}

bool ComputationNotifier::admitsConverted(const PriceConversion& rule) {
    QList<ComputationRow> converted = state().rows.toList();
    for (ComputationRow& row : converted) {
        row.unitPrice = rule(row.unitPrice);
    }
    // The converted rows take the place of every row shown.
    if (admitsInto(SharedRowList(), converted, barPercentages())) {
        return true;
    }
    writeState(state().copyWith({.error = figuresTooLargeText(), .errorIsRefusal = true}));
    return false;
}

double ComputationNotifier::priceNow(std::size_t seen, double price) const {
    for (std::size_t i = seen; i < m_priceConversions.size(); ++i) {
        price = m_priceConversions[i](price);
    }
    return price;
}

QCoro::Task<> ComputationNotifier::storeShownOrder(SharedRowList stored) {
    const LifeGuard alive(this);
    std::exception_ptr failure;
    try {
        auto storing = order().persist(state().rows.toList());
        co_await storing;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (alive) {
            editRows([&](SharedRowList& rows) { rows.takeNumbersFrom(stored); });
        }
        std::rethrow_exception(failure);
    }
}

QCoro::Task<> ComputationNotifier::reloadNow() {
    const LifeGuard alive(this);
    writeState(state().copyWith({.isLoading = true}));
    try {
        auto loading = m_crud.loadAll();
        QList<ComputationRow> rows = co_await loading;
        if (!alive) {
            co_return;
        }
        m_staleRows = false;
        writeState(ComputationState{.rows = SharedRowList::sharing(std::move(rows), state().rows)});
    } catch (...) {
        if (alive) {
            writeState(state().copyWith(
                {.isLoading = false, .error = describeException(std::current_exception())}));
        }
    }
}

template <typename Work> QCoro::Task<bool> ComputationNotifier::inTurn(Access access, Work work) {
    if (m_retired) {
        co_return false;
    }
    const LifeGuard alive(this);
    auto waiting = m_queue.acquire();
    const auto turn = co_await waiting;
    if (!alive) {
        co_return false;
    }
    if (access == Access::writes) {
        auto confirming = confirmRows();
        const bool confirmed = co_await confirming;
        if (!alive || !confirmed) {
            co_return false;
        }
    }
    m_stepOpen = false;
    auto running = work();
    const bool done = co_await running;
    if (!alive) {
        co_return false;
    }
    // Still in this turn, so that nothing runs between the step and its follow-up.
    if (m_followUp) {
        auto following = runFollowUp(done);
        co_await following;
        if (!alive) {
            co_return false;
        }
    }
    m_stepOpen = false;
    co_return done;
}

bool ComputationNotifier::followStep(FollowUp followUp) {
    if (!m_stepOpen) {
        return false;
    }
    std::optional<FollowUp> replaced = std::exchange(m_followUp, std::move(followUp));
    if (replaced && replaced->ended) {
        replaced->ended();
    }
    return true;
}

QCoro::Task<> ComputationNotifier::runFollowUp(bool stepDone) {
    const LifeGuard alive(this);
    const FollowUp followUp = std::move(*m_followUp);
    m_followUp.reset();
    // The step is closed: what the follow-up publishes is followed by nothing more.
    m_stepOpen = false;
    if (stepDone) {
        auto waiting = QCoro::sleepFor(followUp.delay);
        co_await waiting;
        if (alive) {
            auto arranging = arrangeShown(followUp.arrange, Step::joined);
            co_await arranging;
        }
    }
    if (followUp.ended) {
        followUp.ended();
    }
}

QCoro::Task<bool> ComputationNotifier::loadRows() {
    return inTurn(Access::reads, [this]() -> QCoro::Task<bool> {
        const LifeGuard alive(this);
        auto reloading = reloadNow();
        co_await reloading;
        if (!alive) {
            co_return false;
        }
        co_return !state().error.has_value();
    });
}

QCoro::Task<bool> ComputationNotifier::switchCurrency(CurrencyConversion convert) {
    // Reads: the switch is what brings stale rows back in line.
    return inTurn(Access::reads, [this, convert = std::move(convert)]() -> QCoro::Task<bool> {
        const LifeGuard alive(this);
        std::optional<PriceConversion> applied;
        try {
            auto converting = convert();
            applied = co_await converting;
        } catch (...) {
            applied.reset();
        }
        if (!alive || !applied) {
            co_return false;
        }
        m_priceConversions.push_back(std::move(*applied));
        m_undoRedo.clear();
        auto reloading = reloadNow();
        co_await reloading;
        if (!alive) {
            co_return false;
        }
        if (state().error) {
            // The store holds the converted prices: the rows shown take them by the same rule,
            // so that no amount shows in the former currency, until a read confirms them.
            m_staleRows = true;
            QList<ComputationRow> converted = state().rows.toList();
            for (ComputationRow& row : converted) {
                row.unitPrice = m_priceConversions.back()(row.unitPrice);
            }
            writeState(state().copyWith(
                {.rows = SharedRowList::sharing(std::move(converted), state().rows),
                 .error = state().error,
                 .errorIsRefusal = state().errorIsRefusal}));
            co_return false;
        }
        co_return true;
    });
}

QCoro::Task<SharedRowList> ComputationNotifier::storedRows() {
    const LifeGuard alive(this);
    auto rows = std::make_shared<std::optional<SharedRowList>>();
    auto reading = inTurn(Access::writes, [this, rows]() -> QCoro::Task<bool> {
        *rows = state().rows;
        co_return true;
    });
    co_await reading;
    if (!*rows && alive && m_staleRows) {
        throw StaleRecordsException(QStringLiteral("The sheet could not be read again"),
                                    m_staleCause);
    }
    if (!*rows) {
        throw AppException(alive && state().error ? *state().error
                                                  : QStringLiteral("The sheet was closed"));
    }
    co_return std::move(**rows);
}

QCoro::Task<bool> ComputationNotifier::certifyRows(Certification certify) {
    return inTurn(Access::writes, [this, certify = std::move(certify)]() -> QCoro::Task<bool> {
        const LifeGuard alive(this);
        std::optional<CertifiedRows> certified;
        try {
            auto certifying = certify(state().rows);
            certified = co_await certifying;
        } catch (...) {
            certified.reset();
        }
        if (!alive || !certified) {
            co_return false;
        }
        m_undoRedo.clear();
        const qint64 salId = certified->salId;
        // One walk over the sheet, however many rows the certificate covers.
        const QSet<QString> covered(certified->rowIds.cbegin(), certified->rowIds.cend());
        editRows([&](SharedRowList& rows) {
            rows.replaceIds(covered, [salId](const ComputationRow& row) {
                return row.copyWith({.salId = salId});
            });
        });
        co_return true;
    });
}

template <typename Work> QCoro::Task<bool> ComputationNotifier::mutate(Work work) {
    return inTurn(Access::writes, [this, work = std::move(work)]() -> QCoro::Task<bool> {
        const LifeGuard alive(this);
        const UndoRedoService::Histories histories = m_undoRedo.histories();
        // Taken before any store call, so an undo after a failed step restores the same rows.
        pushUndo();
        m_refusedWhole = false;
        std::exception_ptr failure;
        try {
            auto running = work();
            const bool done = co_await running;
            // A change refused before any store call, or a delete of certified rows only, is
            // no step: the histories stay as they were.
            if (alive && (!done || m_refusedWhole)) {
                takeBackStep(histories);
            }
            co_return done;
        } catch (...) {
            failure = std::current_exception();
        }
        if (alive) {
            fail(failure);
        }
        co_return false;
    });
}

void ComputationNotifier::takeBackStep(UndoRedoService::Histories histories) {
    m_undoRedo.putBack(std::move(histories));
    m_stepOpen = false;
    // Nothing follows a step that is not one.
    if (std::optional<FollowUp> dropped = std::exchange(m_followUp, std::nullopt);
        dropped && dropped->ended) {
        dropped->ended();
    }
    writeState(state());
}

QCoro::Task<bool> ComputationNotifier::addAt(NewRowValues values, qsizetype position) {
    const LifeGuard alive(this);
    if (!admits(m_crud.rowsOf({values}))) {
        co_return false;
    }
    if (!state().rows.numbersAscend()) {
        // A sheet whose numbers do not follow its order (an older sort that was not stored) is
        // numbered as it stands first, so that the rows numbered after the new one are those
        // after it.
        const SharedRowList stored = state().rows;
        editRows([](SharedRowList& rows) { rows.renumber(); });
        auto ordering = storeShownOrder(stored);
        co_await ordering;
        if (!alive) {
            co_return false;
        }
    }
    const SharedRowList& shown = state().rows;
    const qsizetype at = std::clamp<qsizetype>(position, 0, shown.size());
    // The new row takes the number of the row it displaces; past the last row, the next one.
    int number = 1;
    if (at < shown.size()) {
        number = shown.orderNumberAt(at);
    } else if (!shown.isEmpty()) {
        number = shown.orderNumberAt(shown.size() - 1) + 1;
    }
    auto adding = m_crud.addAt(std::move(values), number);
    ComputationRow added = co_await adding;
    if (!alive) {
        co_return false;
    }
    // The same shift as the store's: the sheet holds what the store holds without reading it.
    editRows([&](SharedRowList& rows) {
        rows.shiftNumbersFrom(added.orderNumber);
        rows.insert(at, std::move(added));
    });
    co_return true;
}

QCoro::Task<bool> ComputationNotifier::addRow(NewRowValues values) {
    const std::size_t seen = m_priceConversions.size();
    return mutate([this, values, seen]() -> QCoro::Task<bool> {
        const LifeGuard alive(this);
        NewRowValues priced = values;
        priced.unitPrice = priceNow(seen, values.unitPrice);
        if (!admits(m_crud.rowsOf({priced}))) {
            co_return false;
        }
        auto adding = m_crud.add(priced);
        ComputationRow added = co_await adding;
        if (!alive) {
            co_return false;
        }
        editRows([&](SharedRowList& rows) { rows.append(std::move(added)); });
        co_return true;
    });
}

QCoro::Task<bool> ComputationNotifier::addRows(QList<NewRowValues> values) {
    const std::size_t seen = m_priceConversions.size();
    return mutate([this, values = std::move(values), seen]() -> QCoro::Task<bool> {
        const LifeGuard alive(this);
        QList<NewRowValues> priced = values;
        for (NewRowValues& each : priced) {
            each.unitPrice = priceNow(seen, each.unitPrice);
        }
        if (!admits(m_crud.rowsOf(priced))) {
            co_return false;
        }
        auto adding = m_crud.addAll(std::move(priced));
        QList<ComputationRow> added = co_await adding;
        if (!alive) {
            co_return false;
        }
        editRows([&](SharedRowList& rows) {
            for (ComputationRow& row : added) {
                rows.append(std::move(row));
            }
        });
        co_return true;
    });
}

QCoro::Task<bool> ComputationNotifier::updateRow(ComputationRow row, RefusalWording wording) {
    const std::size_t seen = m_priceConversions.size();
    return mutate([this, row, seen, wording = std::move(wording)]() -> QCoro::Task<bool> {
        const LifeGuard alive(this);
        ComputationRow priced = row;
        priced.unitPrice = priceNow(seen, row.unitPrice);
        // The number is the sheet's: an edit built before an insert or a reorder took effect
        // carries the row's former number, which another row may hold now.
        const qsizetype shown = state().rows.indexOfId(priced.id);
        if (shown >= 0) {
            priced.orderNumber = state().rows.orderNumberAt(shown);
            const ComputationRow& held = state().rows.fieldsAt(shown);
            if (MeasurementBook::isCertified(held) &&
                MeasurementBook::changesCertifiedFigures(held, priced)) {
                auto refusing = refuseCertified(*held.salId);
                co_await refusing;
                co_return false;
            }
            // Only a booking and a closing book and stamp a row, and the store takes neither
            // from an edit: an edit made before them keeps them, as the sheet shows.
            priced.isAccounting = held.isAccounting;
            priced.measurementDate = held.measurementDate;
            priced.salId = held.salId;
        }
        std::function<QString()> refusal;
        if (wording && shown >= 0) {
            refusal = [&] { return wording(state().rows.fieldsAt(shown)); };
        }
        if (!admits({priced}, priced.id, refusal)) {
            co_return false;
        }
        std::optional<qint64> refusedBy;
        try {
            auto storing = m_crud.update(priced);
            co_await storing;
        } catch (const CertifiedRowException& refused) {
            refusedBy = refused.salId();
        }
        if (!alive) {
            co_return false;
        }
        if (refusedBy) {
            auto refusing = refuseStoredCertified(*refusedBy);
            co_await refusing;
            co_return false;
        }
        if (shown >= 0) {
            editRows([&](SharedRowList& rows) { rows.replace(shown, priced); });
        }
        co_return true;
    });
}

QCoro::Task<bool> ComputationNotifier::deleteRow(QString rowId) {
    return mutate([this, rowId]() -> QCoro::Task<bool> {
        const LifeGuard alive(this);
        const qsizetype shown = state().rows.indexOfId(rowId);
        if (shown >= 0 && MeasurementBook::isCertified(state().rows.fieldsAt(shown))) {
            auto refusing = refuseCertified(*state().rows.fieldsAt(shown).salId);
            co_await refusing;
            co_return false;
        }
        std::optional<qint64> refusedBy;
        try {
            auto deleting = m_crud.deleteRow(rowId);
            co_await deleting;
        } catch (const CertifiedRowException& refused) {
            refusedBy = refused.salId();
        }
        if (!alive) {
            co_return false;
        }
        if (refusedBy) {
            auto refusing = refuseStoredCertified(*refusedBy);
            co_await refusing;
            co_return false;
        }
        editRows([&](SharedRowList& rows) { rows.removeIds({rowId}); });
        co_return true;
    });
}

QCoro::Task<bool> ComputationNotifier::restoreRow(ComputationRow row, int position) {
    const std::size_t seen = m_priceConversions.size();
    return mutate([this, row, position, seen]() -> QCoro::Task<bool> {
        const LifeGuard alive(this);
        SharedRowList rows = state().rows;
        if (rows.indexOfId(row.id) >= 0) {
            co_return true;
        }
        ComputationRow priced = row;
        priced.unitPrice = priceNow(seen, row.unitPrice);
        if (!admits({priced})) {
            co_return false;
        }
        rows.insert(position, std::move(priced));
        rows.renumber();
        auto syncing = m_undoRedo.syncToDb(rows, m_projectId);
        co_await syncing;
        if (!alive) {
            co_return false;
        }
        writeState(state().copyWith({.rows = std::move(rows)}));
        co_return true;
    });
}

QCoro::Task<bool> ComputationNotifier::insertRowAt(int index, NewRowValues values) {
    values.category = CategoryType::newConstruction;
    const std::size_t seen = m_priceConversions.size();
    return mutate([this, index, values, seen]() -> QCoro::Task<bool> {
        const LifeGuard alive(this);
        NewRowValues priced = values;
        priced.unitPrice = priceNow(seen, values.unitPrice);
        auto placing = addAt(std::move(priced), index);
        co_return co_await placing;
    });
}

QCoro::Task<bool> ComputationNotifier::duplicateRow(ComputationRow row) {
    const std::size_t seen = m_priceConversions.size();
    return mutate([this, row, seen]() -> QCoro::Task<bool> {
        const LifeGuard alive(this);
        // The row as the sheet holds it now, when it still shows it.
        const qsizetype shown = state().rows.indexOfId(row.id);
        const ComputationRow source = shown >= 0 ? state().rows[shown] : row;
        // Its measure and price, whole; never its contract records (certificate, booking) nor
        // its photos, which belong to the row they were taken for.
        const NewRowValues copy{
            .category = source.category,
            .description = source.description,
            .unitPrice = shown >= 0 ? source.unitPrice : priceNow(seen, source.unitPrice),
            .categoryLocked = source.categoryLocked,
            .customNote = source.customNote,
            .laborPercent = source.laborPercent,
            .materialPercent = source.materialPercent,
            .equipmentPercent = source.equipmentPercent,
            .overheadPercent = source.overheadPercent,
            .length = source.length,
            .width = source.width,
            .height = source.height,
            .isSafety = source.isSafety,
            .priceListItemId = source.priceListItemId,
            .rentalType = source.rentalType,
            .sectionName = source.sectionName,
            .unitType = source.unitType,
            .manualQuantity = source.manualQuantity,
            .notes = source.notes,
            .multiplier = source.multiplier,
            .calcMode = source.calcMode,
            .zoneId = source.zoneId,
            .zoneName = source.zoneName,
        };
        // Just after the original; at the end when the sheet no longer shows it.
        auto placing = addAt(copy, shown >= 0 ? shown + 1 : state().rows.size());
        co_return co_await placing;
    });
}

QCoro::Task<bool> ComputationNotifier::clearAllRows() {
    return mutate([this]() -> QCoro::Task<bool> {
        QStringList rowIds;
        rowIds.reserve(state().rows.size());
        for (qsizetype i = 0; i < state().rows.size(); ++i) {
            rowIds.append(state().rows.fieldsAt(i).id);
        }
        auto deleting = deleteUncertified(std::move(rowIds));
        co_return co_await deleting;
    });
}

QCoro::Task<bool> ComputationNotifier::bulkDelete(QStringList rowIds) {
    return mutate([this, rowIds]() -> QCoro::Task<bool> {
        auto deleting = deleteUncertified(rowIds);
        co_return co_await deleting;
    });
}

QCoro::Task<bool> ComputationNotifier::deleteUncertified(QStringList rowIds) {
    const LifeGuard alive(this);
    // A certified measurement stays as it was certified: it is kept in place.
    QSet<QString> gone(rowIds.cbegin(), rowIds.cend());
    for (qsizetype i = 0; i < state().rows.size(); ++i) {
        const ComputationRow& row = state().rows.fieldsAt(i);
        if (MeasurementBook::isCertified(row)) {
            gone.remove(row.id);
        }
    }
    const bool asked = !rowIds.isEmpty();
    rowIds.removeIf([&gone](const QString& id) { return !gone.contains(id); });
    if (rowIds.isEmpty()) {
        // Every row asked for is certified: nothing is deleted, and nothing is a step.
        m_refusedWhole = asked;
        co_return true;
    }
    std::optional<qint64> refusedBy;
    try {
        auto deleting = m_crud.bulkDeleteIds(rowIds);
        co_await deleting;
    } catch (const CertifiedRowException& refused) {
        refusedBy = refused.salId();
    }
    if (!alive) {
        co_return false;
    }
    if (refusedBy) {
        auto refusing = refuseStoredCertified(*refusedBy);
        co_await refusing;
        co_return false;
    }
    SharedRowList stored = state().rows;
    stored.removeIds(gone);
    SharedRowList rows = stored;
    rows.renumber();
    const bool empty = rows.isEmpty();
    writeState(state().copyWith({.rows = std::move(rows)}));
    if (!empty) {
        auto ordering = storeShownOrder(stored);
        co_await ordering;
    }
    co_return true;
}

QCoro::Task<> ComputationNotifier::refuseCertified(qint64 salId) {
    const LifeGuard alive(this);
    CertificateNumbers& numbers = m_container.certificateNumbersProvider();
    if (!numbers.knows(salId)) {
        // The message names the certificate: its number is read first when not known yet.
        auto reading = numbers.load(m_projectId);
        co_await reading;
        if (!alive) {
            co_return;
        }
    }
    writeState(state().copyWith(
        {.error = AppLocalizations::fill(m_container.trProvider().lookup(u"certifiedRowLocked"),
                                         {{u"{sal}", numbers.labelOf(salId)}}),
         .errorIsRefusal = true}));
}

QCoro::Task<> ComputationNotifier::refuseStoredCertified(qint64 salId) {
    const LifeGuard alive(this);
    // The store holds the row as certified although the sheet showed it uncovered: another
    // program closed a certificate over it. The sheet shows the rows as stored, and the
    // histories are forgotten, as after a closing of this sheet.
    m_undoRedo.clear();
    auto reloading = reloadNow();
    co_await reloading;
    if (!alive) {
        co_return;
    }
    auto refusing = refuseCertified(salId);
    co_await refusing;
}

QCoro::Task<bool> ComputationNotifier::undo() {
    auto restoring = restore(History::undo);
    co_return co_await restoring;
}

QCoro::Task<bool> ComputationNotifier::redo() {
    auto restoring = restore(History::redo);
    co_return co_await restoring;
}

QCoro::Task<bool> ComputationNotifier::restore(History history) {
    return inTurn(Access::writes, [this, history]() -> QCoro::Task<bool> {
        const LifeGuard alive(this);
        const SharedRowList current = state().rows;
        const std::optional<SharedRowList> snapshot =
            history == History::undo ? m_undoRedo.undo(current) : m_undoRedo.redo(current);
        if (!snapshot) {
            co_return true;
        }
        // The sheet shows the restored rows at once; the store follows.
        writeState(state().copyWith({.rows = *snapshot}));
        std::optional<QString> failure;
        std::optional<qint64> refusedBy;
        try {
            auto syncing = m_undoRedo.syncToDb(*snapshot, m_projectId);
            co_await syncing;
        } catch (const CertifiedRowException& refused) {
            refusedBy = refused.salId();
        } catch (...) {
            failure = describeException(std::current_exception());
        }
        if (!alive) {
            co_return false;
        }
        if (refusedBy) {
            // The step would have undone a certificate another program closed meanwhile.
            auto refusing = refuseStoredCertified(*refusedBy);
            co_await refusing;
            co_return false;
        }
        if (!failure) {
            co_return true;
        }
        // The store kept its rows, the ones shown before the step: the step goes back on its
        // history (the opposite move) and those rows are shown again.
        if (history == History::undo) {
            m_undoRedo.redo(*snapshot);
        } else {
            m_undoRedo.undo(*snapshot);
        }
        writeState(state().copyWith({.rows = current, .error = failure}));
        co_return false;
    });
}

RowOrderService& ComputationNotifier::order() {
    if (!m_order) {
        m_order = std::make_unique<RowOrderService>(
            [container = &m_container] { return container->reorderComputationRowsProvider(); });
    }
    return *m_order;
}

QCoro::Task<bool> ComputationNotifier::rearrange(Arrange arrange) {
    return inTurn(Access::writes, [this, arrange = std::move(arrange)]() -> QCoro::Task<bool> {
        auto arranging = arrangeShown(arrange, Step::own);
        co_return co_await arranging;
    });
}

QCoro::Task<bool> ComputationNotifier::arrangeShown(Arrange arrange, Step step) {
    const LifeGuard alive(this);
    const SharedRowList stored = state().rows;
    try {
        SharedRowList arranged = arrange(stored);
        // The arrangements share every row with the rows shown: the same pointers in the same
        // places are the same order.
        if (arranged.rowPointers() == stored.rowPointers()) {
            if (arranged.orderNumbers() == stored.orderNumbers()) {
                co_return true;
            }
        } else if (step == Step::own) {
            pushUndo();
        }
        writeState(state().copyWith({.rows = std::move(arranged)}));
        auto storing = storeShownOrder(stored);
        co_await storing;
        co_return true;
    } catch (...) {
        if (alive) {
            fail(std::current_exception());
        }
    }
    co_return false;
}

// The sorts and the reorder are plain calls handing their arrangement to the one coroutine, so
// no temporary lives across a suspension.
QCoro::Task<bool> ComputationNotifier::reorderRows(QList<ComputationRow> rows) {
    QStringList rowIds;
    rowIds.reserve(rows.size());
    for (const ComputationRow& row : rows) {
        rowIds.append(row.id);
    }
    return rearrange([rowIds = std::move(rowIds)](const SharedRowList& shown) {
        SharedRowList arranged = shown.arrangedBy(rowIds);
        arranged.renumber();
        return arranged;
    });
}

SharedRowList ComputationNotifier::sectionOrder(const SharedRowList& rows) {
    return sorted<&RowOrderService::sortBySection>(rows);
}

QCoro::Task<bool> ComputationNotifier::sortBySection() {
    return rearrange(&sectionOrder);
}

QCoro::Task<bool> ComputationNotifier::sortByZone() {
    return rearrange(&sorted<&RowOrderService::sortByZone>);
}

QCoro::Task<bool> ComputationNotifier::sortByTotal() {
    return rearrange(&sorted<&RowOrderService::sortByTotal>);
}

QCoro::Task<bool> ComputationNotifier::sortByDescription() {
    return rearrange(&sorted<&RowOrderService::sortByDescription>);
}

QCoro::Task<bool> ComputationNotifier::sortByCategory() {
    return rearrange(&sorted<&RowOrderService::sortByCategory>);
}

TemplateOpsService& ComputationNotifier::templates() {
    if (!m_templates) {
        m_templates = std::make_unique<TemplateOpsService>(TemplateOpsService::Sources{
            .templates = [container =
                              &m_container] { return container->templateServiceProvider(); },
            .addRow = [container = &m_container] { return container->addComputationRowProvider(); },
            .activeProjectId = [this] { return m_projectId; },
        });
    }
    return *m_templates;
}

QCoro::Task<bool> ComputationNotifier::saveAsTemplate(QString name) {
    return inTurn(Access::writes, [this, name = std::move(name)]() -> QCoro::Task<bool> {
        const LifeGuard alive(this);
        try {
            QList<ComputationRow> rows = state().rows.toList();
            auto saving = templates().saveAsTemplate(name, std::move(rows));
            co_await saving;
            co_return true;
        } catch (...) {
            if (alive) {
                fail(std::current_exception());
            }
        }
        co_return false;
    });
}

QCoro::Task<bool> ComputationNotifier::loadFromTemplate(QString templateId) {
    return inTurn(
        Access::writes, [this, templateId = std::move(templateId)]() -> QCoro::Task<bool> {
            const LifeGuard alive(this);
            const UndoRedoService::Histories histories = m_undoRedo.histories();
            pushUndo();
            // Asked once the template is read, when this sheet may be gone: it holds
            // the rows it checks against, which cannot change during this turn.
            auto refused = std::make_shared<bool>(false);
            TemplateOpsService::Admission admit = [shown = state().rows,
                                                   percentages = barPercentages(),
                                                   refused](const QList<ComputationRow>& entering) {
                *refused = !admitsInto(shown, entering, percentages);
                return !*refused;
            };
            std::exception_ptr failure;
            try {
                auto adding = templates().loadFromTemplate(templateId, std::move(admit));
                co_await adding;
            } catch (...) {
                failure = std::current_exception();
            }
            if (!alive) {
                co_return false;
            }
            if (failure) {
                fail(failure);
                co_return false;
            }
            if (*refused) {
                writeState(
                    state().copyWith({.error = figuresTooLargeText(), .errorIsRefusal = true}));
                takeBackStep(histories);
                co_return false;
            }
            auto reloading = reloadNow();
            co_await reloading;
            if (!alive) {
                co_return false;
            }
            co_return !state().error.has_value();
        });
}

void ComputationNotifier::retire() {
    if (m_retired) {
        return;
    }
    m_retired = true;
    connect(&m_queue, &TaskQueue::idle, this, &ComputationNotifier::scheduleDisposal);
    scheduleDisposal();
}

void ComputationNotifier::scheduleDisposal() {
    // Checked again from the event loop: the turn that just ended may still be unwinding.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_queue.isBusy()) {
                deleteLater();
            }
        },
        Qt::QueuedConnection);
}
