#pragma once

#include "presentation/screens/dashboard/project_screen_controller.h"
#include "presentation/screens/recycle_bin/recycle_bin_entries_model.h"

#include <QSet>
#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

/// The recycle bin: the owner's deleted projects and rows in two groups, restoring and
/// deleting for good one entry, the selection, or everything. Entries are named by their key
/// (RecycleBinEntry::keyOf), so a selection outlives a reload for the entries still there.
class RecycleBinController : public ProjectScreenController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY loadChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY loadChanged)
    Q_PROPERTY(RecycleBinEntriesModel* entries READ entries CONSTANT)
    Q_PROPERTY(bool selectionMode READ selectionMode NOTIFY selectionChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    /// The selection bar's title: "{n} selected".
    Q_PROPERTY(QString selectionTitle READ selectionTitle NOTIFY selectionTextChanged)
public:
    /// Follows the run's container.
    explicit RecycleBinController(QObject* parent = nullptr);
    explicit RecycleBinController(ProjectScreenCells cells, QObject* parent = nullptr);

    bool loading() const { return m_loading; }
    bool empty() const { return m_items.isEmpty(); }
    RecycleBinEntriesModel* entries() { return &m_entries; }
    bool selectionMode() const { return m_selectionMode; }
    int selectedCount() const { return int(m_selected.size()); }
    QString selectionTitle() const;
    const QList<RecycleBinItem>& items() const { return m_items; }

    /// Replaces the list; selected keys no longer in the bin are dropped, and an empty
    /// selection ends the selection mode. A failed load keeps the list shown.
    QCoro::Task<bool> runLoad() override;
    Q_INVOKABLE QCoro::QmlTask load();

    Q_INVOKABLE void enterSelection(const QString& key);
    Q_INVOKABLE void toggleSelection(const QString& key);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void clearSelection();

    /// Each gives whether the store did all of it: then its message shows once. A failure
    /// shows in red; what was done before it stays done. Every one ends with a reload.
    QCoro::Task<bool> runRestore(QString key);
    Q_INVOKABLE QCoro::QmlTask restore(const QString& key);
    QCoro::Task<bool> runPurge(QString key);
    Q_INVOKABLE QCoro::QmlTask purge(const QString& key);
    /// The selected entries one after the other, in list order; the selection ends after a
    /// success. Nothing happens without a selection.
    QCoro::Task<bool> runRestoreSelected();
    Q_INVOKABLE QCoro::QmlTask restoreSelected();
    QCoro::Task<bool> runPurgeSelected();
    Q_INVOKABLE QCoro::QmlTask purgeSelected();
    /// Every entry of the owner's bin, listed or not.
    QCoro::Task<bool> runEmptyBin();
    Q_INVOKABLE QCoro::QmlTask emptyBin();

signals:
    void loadChanged();
    void selectionChanged();
    void selectionTextChanged();

private:
    enum class Work { restore, purge };

    std::optional<RecycleBinItem> itemOf(const QString& key) const;
    QList<RecycleBinItem> selectedItems() const;
    /// Runs the work on each item in order; gives false at the first failure, which shows.
    QCoro::Task<bool> runOn(QList<RecycleBinItem> items, Work work, QString done,
                            bool endsSelection);
    void setSelection(QSet<QString> keys);
    void showEntries();

    RecycleBinEntriesModel m_entries;
    QList<RecycleBinItem> m_items;
    QSet<QString> m_selected;
    bool m_selectionMode = false;
    bool m_loading = true;
    int m_loadSerial = 0;
};
