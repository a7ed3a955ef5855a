#pragma once

#include "presentation/screens/dashboard/dashboard_layout.h"
#include "presentation/screens/dashboard/filter_chips_model.h"
#include "presentation/screens/dashboard/project_cards_model.h"
#include "presentation/screens/dashboard/project_screen_controller.h"

#include <QStringList>
#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

/// The project dashboard: every live project of the owner with its figures, the summary, the
/// filters, the layout by window width, and the card actions (open, duplicate, archive,
/// delete with undo). Each action that changes projects reloads the whole list.
class ProjectDashboardController : public ProjectScreenController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY loadChanged)
    /// The last load could not read the list: the screen says why, by the store's cause in the
    /// user's language, with a retry that loads the list again.
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY loadChanged)
    Q_PROPERTY(QString loadError READ loadError NOTIFY loadChanged)
    Q_PROPERTY(ProjectCardsModel* cards READ cards CONSTANT)
    Q_PROPERTY(FilterChipsModel* chips READ chips CONSTANT)
    /// "pending", "all", "completed" or "archived"; any other key keeps every project.
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)

    Q_PROPERTY(int totalCount READ totalCount NOTIFY loadChanged)
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY loadChanged)
    Q_PROPERTY(int completedCount READ completedCount NOTIFY loadChanged)
    Q_PROPERTY(int archivedCount READ archivedCount NOTIFY loadChanged)
    Q_PROPERTY(bool summaryVisible READ summaryVisible NOTIFY loadChanged)
    /// The summed totals of the projects not archived, one text per currency, the currency of
    /// the most recently updated project first.
    Q_PROPERTY(QStringList summaryValues READ summaryValues NOTIFY loadChanged)

    Q_PROPERTY(bool showsEmptyState READ showsEmptyState NOTIFY filteredChanged)
    Q_PROPERTY(QString emptyIcon READ emptyIcon NOTIFY filterChanged)
    Q_PROPERTY(bool emptyOffersCreate READ emptyOffersCreate NOTIFY filterChanged)

    /// The window's width and the width of the card area; the cards' layout follows them.
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY layoutChanged)
    Q_PROPERTY(double viewWidth READ viewWidth WRITE setViewWidth NOTIFY layoutChanged)
    Q_PROPERTY(int columns READ columns NOTIFY layoutChanged)
    /// The single column puts the summary's value under its counts.
    Q_PROPERTY(bool summaryStacked READ summaryStacked NOTIFY layoutChanged)
    Q_PROPERTY(double margin READ margin CONSTANT)
    Q_PROPERTY(double cardWidth READ cardWidth NOTIFY layoutChanged)
    Q_PROPERTY(double cardHeight READ cardHeight NOTIFY layoutChanged)
    Q_PROPERTY(double cellWidth READ cellWidth NOTIFY layoutChanged)
    Q_PROPERTY(double cellHeight READ cellHeight NOTIFY layoutChanged)
public:
    static inline const QString filterPending = QStringLiteral("pending");
    static inline const QString filterAll = QStringLiteral("all");
    static inline const QString filterCompleted = QStringLiteral("completed");
    static inline const QString filterArchived = QStringLiteral("archived");

    /// Follows the run's container.
    explicit ProjectDashboardController(QObject* parent = nullptr);
    explicit ProjectDashboardController(ProjectScreenCells cells, QObject* parent = nullptr);

    bool loading() const { return m_loading; }
    bool loadFailed() const { return !m_loadFailure.isEmpty(); }
    QString loadError() const;
    ProjectCardsModel* cards() { return &m_cards; }
    FilterChipsModel* chips() { return &m_chips; }
    const QList<ProjectCardData>& projects() const { return m_projects; }

    const QString& filter() const { return m_filter; }
    void setFilter(const QString& filter);

    int totalCount() const { return int(m_projects.size()); }
    int pendingCount() const { return countOf(ConfigStatus::pending); }
    int completedCount() const { return countOf(ConfigStatus::completed); }
    int archivedCount() const { return countOf(ConfigStatus::archived); }
    bool summaryVisible() const { return !m_projects.isEmpty(); }
    QStringList summaryValues() const;

    bool showsEmptyState() const { return m_cards.rowCount() == 0; }
    QString emptyIcon() const;
    bool emptyOffersCreate() const;

    double windowWidth() const { return m_windowWidth; }
    void setWindowWidth(double width);
    double viewWidth() const { return m_viewWidth; }
    void setViewWidth(double width);
    int columns() const { return m_layout.columns; }
    bool summaryStacked() const { return m_layout.columns == 1; }
    static double margin() { return DashboardLayout::margin; }
    double cardWidth() const { return m_layout.cardWidth; }
    double cardHeight() const { return m_layout.cardHeight; }
    double cellWidth() const { return m_layout.cellWidth(); }
    double cellHeight() const { return m_layout.cellHeight(); }

    /// Reads the projects and their figures. Loads are numbered: only the newest one that
    /// ends shows its list, so one that was overtaken changes nothing. A failing list shows
    /// no project and the failure; failing figures show 0 rows and 0.0 for every project. Gives
    /// whether this load's list is the one shown.
    QCoro::Task<bool> runLoad() override;
    Q_INVOKABLE QCoro::QmlTask load();

    /// A new project of the owner; gives its identifier, or "" after a failure, which shows.
    QCoro::Task<QString> runCreateNew();
    Q_INVOKABLE QCoro::QmlTask createNew();

    /// Where the card's project opens (a ProjectOpening). A project on the takeoff sheet, a
    /// completed or an archived one first becomes the active project (archived ones open
    /// read-only) and a completed one becomes pending again; when either step fails, the
    /// failure shows and nothing opens.
    QCoro::Task<QVariantMap> runOpen(QString draftId);
    Q_INVOKABLE QCoro::QmlTask open(const QString& draftId);

    /// Each gives whether the store did it; the message shows only then, a failure shows in
    /// red, and the list reloads after a success.
    QCoro::Task<bool> runDuplicate(QString draftId);
    Q_INVOKABLE QCoro::QmlTask duplicate(const QString& draftId);
    Q_INVOKABLE QCoro::QmlTask archive(const QString& draftId);
    /// To the recycle bin; the message offers to undo it, which restores the project with the
    /// rows deleted together with it even once the dashboard is gone.
    QCoro::Task<bool> runRemove(QString draftId);
    Q_INVOKABLE QCoro::QmlTask remove(const QString& draftId);

signals:
    void loadChanged();
    void filterChanged();
    void filteredChanged();
    void layoutChanged();

private:
    int countOf(ConfigStatus status) const;
    std::optional<ConfigDraft> projectOf(const QString& draftId) const;
    /// `failure` is the technical text of the list's failure, "" when it was read.
    void showList(QList<ProjectCardData> projects, const QString& failure = {});
    void showFiltered();
    void undoRemove(const QString& draftId);

    ProjectCardsModel m_cards;
    FilterChipsModel m_chips;
    QList<ProjectCardData> m_projects;
    QString m_filter = filterPending;
    bool m_loading = true;
    int m_loadSerial = 0;
    QString m_loadFailure;
    double m_windowWidth = 0;
    double m_viewWidth = 0;
    DashboardLayout m_layout = DashboardLayout::forWidth(0, 0);
};
