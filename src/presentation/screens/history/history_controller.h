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
    Q_PROPERTY(HistoryEntriesModel* entries READ entries CONSTANT)
public:
    /// Follows the run's container.
    explicit HistoryController(QObject* parent = nullptr);
    explicit HistoryController(ProjectScreenCells cells, QObject* parent = nullptr);

    bool loading() const { return m_loading; }
    bool empty() const { return m_entries.rowCount() == 0; }
    HistoryEntriesModel* entries() { return &m_entries; }

    /// Only the first load shows the spinner; a failed load keeps the list shown.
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
};
