#pragma once

#include "core/l10n/app_localizations.h"
#include "presentation/navigation/project_opening.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqml.h>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class ConfigLifecycleManager;
class LanguageNotifier;
class RecycleBinRepository;
class SnackBarHelper;

/// What the project screens (dashboard, history, recycle bin) work with. The lifecycle and
/// the bin are read at each use, since they follow the signed-in owner.
struct ProjectScreenCells {
    std::function<std::shared_ptr<ConfigLifecycleManager>()> lifecycle;
    std::function<std::shared_ptr<RecycleBinRepository>()> recycleBin;
    ProjectOpening::Activate activateProject;
    std::function<AppLocalizations()> texts;
    /// The texts change with it; may be none.
    QPointer<LanguageNotifier> language;
    QPointer<SnackBarHelper> snacks;

    /// The run's container's cells.
    static ProjectScreenCells fromContainer();
};

/// What the project screens' controllers share: the cells, the screen's item (messages show
/// only while it is in a window) and the messages themselves.
class ProjectScreenController : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QQuickItem* context READ context WRITE setContext NOTIFY contextChanged)
public:
    QQuickItem* context() const { return m_context; }
    void setContext(QQuickItem* context);

    /// Loads the screen's list anew; gives whether this load's list is the one shown.
    virtual QCoro::Task<bool> runLoad() = 0;
    /// Archives the project; gives whether the store did it, and then the message shows and
    /// the list reloads.
    QCoro::Task<bool> runArchive(QString draftId);

signals:
    void contextChanged();
    /// The language changed: every text built here reads anew.
    void textsChanged();

protected:
    ProjectScreenController(ProjectScreenCells cells, QObject* parent);

    AppLocalizations texts() const { return m_cells.texts(); }
    const ProjectScreenCells& cells() const { return m_cells; }
    void showMessage(const QString& message) const;
    /// The red message of a failed action, naming its cause in the user's language;
    /// `failure` is the failure's technical text.
    void showFailure(const std::exception_ptr& failure) const;
    void showFailure(const QString& failure) const;
    /// Awaits the store's `work` and gives whether it succeeded. A failure shows in red; a
    /// success shows `done` (when there is one), each only while the screen lives.
    QCoro::Task<bool> storeAction(QCoro::Task<> work, QString done);

private:
    ProjectScreenCells m_cells;
    QPointer<QQuickItem> m_context;
};
