/*
 * Holds the deleted entries and the set of selected keys, and rebuilds the tiles from the two
 * whenever either changes. Loads replace the entries and trim the selection; the user's selecting
 * goes through setSelection. Restoring and purging, of one entry or many, share runOn, which works
 * through the items in turn and then reloads, while emptying the bin is a single store call. These
 * are coroutines that may resume after the screen is gone, so they test a LifeGuard before
 * touching members after a wait.
 */
#include "presentation/screens/recycle_bin/recycle_bin_controller.h"

#include "core/utils/life_guard.h"

RecycleBinController::RecycleBinController(QObject* parent)
    : RecycleBinController(ProjectScreenCells::fromContainer(), parent) {}

// The model gets a function instead of the texts themselves, so each read of a tile uses the
// current language.
RecycleBinController::RecycleBinController(ProjectScreenCells cells, QObject* parent)
    : ProjectScreenController(std::move(cells), parent)
    , m_entries([this] { return texts(); }) {
    connect(this, &ProjectScreenController::textsChanged, &m_entries,
            &RecycleBinEntriesModel::retranslate);
    // The selection title depends on both the language and the count, so its signal is fed from
    // both sides.
    connect(this, &ProjectScreenController::textsChanged, this,
            &RecycleBinController::selectionTextChanged);
    connect(this, &RecycleBinController::selectionChanged, this,
            &RecycleBinController::selectionTextChanged);
}

QString RecycleBinController::selectionTitle() const {
    return AppLocalizations::fill(texts().selectedCount(),
                                  {{u"{n}", QString::number(m_selected.size())}});
}

// Gives a copy, so the item stays usable after a reload has replaced m_items.
std::optional<RecycleBinItem> RecycleBinController::itemOf(const QString& key) const {
    for (const RecycleBinItem& item : m_items) {
        if (RecycleBinEntry::keyOf(item) == key) {
            return item;
        }
    }
    return std::nullopt;
}

// Walks the list, not the set, because a QSet has no order of its own and the work must follow the
// list.
QList<RecycleBinItem> RecycleBinController::selectedItems() const {
    QList<RecycleBinItem> selected;
    for (const RecycleBinItem& item : m_items) {
        if (m_selected.contains(RecycleBinEntry::keyOf(item))) {
            selected.append(item);
        }
    }
    return selected;
}

void RecycleBinController::showEntries() {
    // Projects first, then rows; an entry of any other kind is in neither group.
    QList<RecycleBinEntry> entries;
    for (const QString& group : {RecycleBinItem::projectType, RecycleBinItem::rowType}) {
        const qsizetype first = entries.size();
        for (const RecycleBinItem& item : m_items) {
            if (item.type == group) {
                entries.append({item, m_selected.contains(RecycleBinEntry::keyOf(item))});
            }
        }
        // The size of a group is known only once it is gathered, so its tiles are marked in a
        // second pass. With 2 projects and 3 rows, the second round starts at first = 2, counts 3
        // and makes entries[2] the opening tile. An empty group adds no tile and so no header.
        const int count = int(entries.size() - first);
        for (qsizetype i = first; i < entries.size(); ++i) {
            entries[i].firstOfGroup = i == first;
            entries[i].groupCount = count;
        }
    }
    m_entries.show(std::move(entries));
}

// Keeps the rule that the mode is on exactly while keys are selected. Both members are set before
// the tiles are rebuilt and the signal goes out, so listeners read a matching pair.
void RecycleBinController::setSelection(QSet<QString> keys) {
    const bool mode = !keys.isEmpty();
    if (keys == m_selected && mode == m_selectionMode) {
        return;
    }
    m_selected = std::move(keys);
    m_selectionMode = mode;
    showEntries();
    emit selectionChanged();
}

// An unknown key is ignored; one already selected leaves the set equal, and setSelection then
// returns early.
void RecycleBinController::enterSelection(const QString& key) {
    if (!itemOf(key)) {
        return;
    }
    QSet<QString> keys = m_selected;
    keys.insert(key);
    setSelection(std::move(keys));
}

void RecycleBinController::toggleSelection(const QString& key) {
    QSet<QString> keys = m_selected;
    // Removal is tried first and needs no lookup; only adding requires the entry to be in the
    // list. Removing the last key ends the selection mode.
    if (!keys.remove(key) && itemOf(key)) {
        keys.insert(key);
    }
    setSelection(std::move(keys));
}

// With an empty bin the set stays empty, so the selection mode does not start.
void RecycleBinController::selectAll() {
    QSet<QString> keys;
    for (const RecycleBinItem& item : m_items) {
        keys.insert(RecycleBinEntry::keyOf(item));
    }
    setSelection(std::move(keys));
}

void RecycleBinController::clearSelection() {
    setSelection({});
}

QCoro::Task<bool> RecycleBinController::runLoad() {
    // Numbers each load so that only the newest counts: if load 2 starts while load 1 waits, load
    // 1 finds 1 != 2 on its return and drops its result.
    const int serial = ++m_loadSerial;
    const LifeGuard alive(this);
    // A local share of the repository keeps it alive across the wait, even if this controller
    // goes.
    const std::shared_ptr<RecycleBinRepository> bin = cells().recycleBin();
    QList<RecycleBinItem> items;
    bool loaded = true;
    try {
        auto listing = bin->getAllDeletedItems();
        items = co_await listing;
    } catch (...) {
        loaded = false;
    }
    // The guard is tested first because m_loadSerial is itself a member. An overtaken load leaves
    // m_loading and the signal to the newer one.
    if (!alive || serial != m_loadSerial) {
        co_return false;
    }
    if (loaded) {
        m_items = std::move(items);
        QSet<QString> kept;
        for (const RecycleBinItem& item : m_items) {
            if (const QString key = RecycleBinEntry::keyOf(item); m_selected.contains(key)) {
                kept.insert(key);
            }
        }
        // The second half compares the mode with what the kept keys call for: no keys left while
        // the mode is on gives true != false. setSelection is not used here, since it would skip
        // rebuilding the tiles when the keys are unchanged although the items are new.
        const bool selectionChanges = kept != m_selected || kept.isEmpty() != !m_selectionMode;
        m_selected = std::move(kept);
        m_selectionMode = !m_selected.isEmpty();
        showEntries();
        if (selectionChanges) {
            emit selectionChanged();
        }
    }
    // Also cleared after a failure, so the page stops waiting. Nothing sets it back to true, so
    // later reloads happen behind the list already shown.
    m_loading = false;
    emit loadChanged();
    co_return loaded;
}

QCoro::QmlTask RecycleBinController::load() {
    return runLoad();
}

// The items are taken by value: they live in the coroutine's frame and stay valid when a reload
// replaces m_items during a wait.
QCoro::Task<bool> RecycleBinController::runOn(QList<RecycleBinItem> items, Work work, QString done,
                                              bool endsSelection) {
    const LifeGuard alive(this);
    const std::shared_ptr<RecycleBinRepository> bin = cells().recycleBin();
    bool succeeded = true;
    for (const RecycleBinItem& item : items) {
        try {
            auto step = work == Work::restore ? bin->restore(item) : bin->permanentlyDelete(item);
            co_await step;
        } catch (...) {
            if (alive) {
                showFailure(std::current_exception());
            }
            succeeded = false;
            // Stops at the first failure: if the second of three fails, the first stays done and
            // the third is not tried.
            break;
        }
    }
    // The outcome is still returned when the controller is gone, but no message, selection or list
    // is touched.
    if (!alive) {
        co_return succeeded;
    }
    if (succeeded) {
        showMessage(done);
        if (endsSelection) {
            clearSelection();
        }
    }
    // Also after a failure: what was done before it has left the bin.
    auto reloading = runLoad();
    co_await reloading;
    // Tells how the work went, whatever the reload gave.
    co_return succeeded;
}

// The key is taken by value because a reference could dangle once the coroutine waits. Work on one
// entry passes false for endsSelection, so other selected entries stay selected.
QCoro::Task<bool> RecycleBinController::runRestore(QString key) {
    const std::optional<RecycleBinItem> item = itemOf(key);
    if (!item) {
        co_return false;
    }
    auto restoring = runOn({*item}, Work::restore, texts().itemRestored(), false);
    co_return co_await restoring;
}

QCoro::QmlTask RecycleBinController::restore(const QString& key) {
    return runRestore(key);
}

QCoro::Task<bool> RecycleBinController::runPurge(QString key) {
    const std::optional<RecycleBinItem> item = itemOf(key);
    if (!item) {
        co_return false;
    }
    auto purging = runOn({*item}, Work::purge, texts().itemPermanentlyDeleted(), false);
    co_return co_await purging;
}

QCoro::QmlTask RecycleBinController::purge(const QString& key) {
    return runPurge(key);
}

QCoro::Task<bool> RecycleBinController::runRestoreSelected() {
    // The selection is copied before the first wait, so selecting or deselecting during the work
    // does not change what is restored.
    QList<RecycleBinItem> selected = selectedItems();
    if (selected.isEmpty()) {
        co_return false;
    }
    auto restoring = runOn(std::move(selected), Work::restore, texts().itemRestored(), true);
    co_return co_await restoring;
}

QCoro::QmlTask RecycleBinController::restoreSelected() {
    return runRestoreSelected();
}

QCoro::Task<bool> RecycleBinController::runPurgeSelected() {
    // Copied up front as in runRestoreSelected; with nothing selected no store call and no reload
    // take place.
    QList<RecycleBinItem> selected = selectedItems();
    if (selected.isEmpty()) {
        co_return false;
    }
    auto purging = runOn(std::move(selected), Work::purge, texts().itemPermanentlyDeleted(), true);
    co_return co_await purging;
}

QCoro::QmlTask RecycleBinController::purgeSelected() {
    return runPurgeSelected();
}

QCoro::Task<bool> RecycleBinController::runEmptyBin() {
    const LifeGuard alive(this);
    const std::shared_ptr<RecycleBinRepository> bin = cells().recycleBin();
    auto emptying = bin->emptyAll();
    auto acting = storeAction(std::move(emptying), texts().recycleBinEmptied());
    const bool done = co_await acting;
    // The success of the store does not mean the screen is still there, so both are tested before
    // the selection and the list are touched.
    if (done && alive) {
        clearSelection();
        auto reloading = runLoad();
        co_await reloading;
    }
    co_return done;
}

QCoro::QmlTask RecycleBinController::emptyBin() {
    return runEmptyBin();
}
