#pragma once

#include "presentation/screens/dashboard/project_screen_controller.h"
#include "presentation/screens/history/history_entries_model.h"

#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

/// The history: the owner's completed and archived projects, most recently updated first. A
/// completed project can be reopened for editing or archived, each after a question.
class HistoryController : public ProjectScreenController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY loadChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY loadChanged)
    /// The last load failed with no list to show: the screen says why, by the store's cause in
    /// the user's language, with a retry, in place of "no history yet".
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY loadChanged)
    Q_PROPERTY(QString loadError READ loadError NOTIFY loadChanged)
    Q_PROPERTY(HistoryEntriesModel* entries READ entries CONSTANT)
public:
    /// Follows the run's container.
    explicit HistoryController(QObject* parent = nullptr);
    explicit HistoryController(ProjectScreenCells cells, QObject* parent = nullptr);

    bool loading() const { return m_loading; }
    bool empty() const { return m_entries.rowCount() == 0; }
    HistoryEntriesModel* entries() { return &m_entries; }
    bool loadFailed() const { return !m_loadFailure.isEmpty() && empty(); }
    QString loadError() const;

    /// Only the first load, and a retry after a failed one, show the spinner. A failed load
    /// keeps the list shown and says why in red; without a list it ends on the failure.
    QCoro::Task<bool> runLoad() override;
    Q_INVOKABLE QCoro::QmlTask load();

    /// The reopening question's text: a warning when another project is pending (it stays
    /// pending beside the reopened one), else the plain question. "" when the check failed,
    /// which shows; then nothing is asked.
    QCoro::Task<QString> runReopenQuestion();
    Q_INVOKABLE QCoro::QmlTask reopenQuestion();

    /// Makes the completed project pending again and gives where it opens (a ProjectOpening):
    /// the takeoff sheet, with the project made active first, when its last step was the sheet,
    /// else its set-up form. An empty map when it is no longer completed or a step failed (the
    /// failure shows).
    QCoro::Task<QVariantMap> runReopen(QString draftId);
    Q_INVOKABLE QCoro::QmlTask reopen(const QString& draftId);

    /// Gives whether the store archived it; then the message shows and the list reloads.
    Q_INVOKABLE QCoro::QmlTask archive(const QString& draftId);

signals:
    void loadChanged();

private:
    HistoryEntriesModel m_entries;
    bool m_loading = true;
    int m_loadSerial = 0;
    // The technical text of the last load's failure; "" once a load succeeded.
    QString m_loadFailure;
};
