#pragma once

#include "core/l10n/app_localizations.h"
#include "domain/entities/project_config.h"
#include "presentation/navigation/project_opening.h"
#include "presentation/screens/welcome/welcome_layout.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqml.h>
#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class AuthNotifier;
class ConfigLifecycleManager;
class LanguageNotifier;
class RecycleBinRepository;
class SnackBarHelper;

/// What the home screen works with. The lifecycle and the bin are read at each use, since they
/// follow the signed-in owner.
struct WelcomeCells {
    std::function<std::shared_ptr<ConfigLifecycleManager>()> lifecycle;
    std::function<std::shared_ptr<RecycleBinRepository>()> recycleBin;
    QPointer<AuthNotifier> account;
    ProjectOpening::Activate activateProject;
    std::function<AppLocalizations()> texts;
    /// The texts change with it; may be none.
    QPointer<LanguageNotifier> language;
    QPointer<SnackBarHelper> snacks;
    /// Whether the guest's bin was already emptied in this run; shared by every home screen.
    bool* guestBinEmptied = nullptr;
};

/// The home screen: its load (pending project and recycle-bin upkeep), the cards, the account
/// chip and the layout. Each home screen loads once, when it is created; the values it shows
/// change only by a new load, or for the bin count by a recount after the recycle bin closed.
class WelcomeController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY loadChanged)
    /// The last load failed: the screen shows `loadError` and a way to load again.
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY loadChanged)
    Q_PROPERTY(QString loadError READ loadError NOTIFY loadChanged)
    Q_PROPERTY(bool hasPending READ hasPending NOTIFY loadChanged)
    Q_PROPERTY(QString lastStep READ lastStep NOTIFY loadChanged)
    Q_PROPERTY(QString pendingClientName READ pendingClientName NOTIFY loadChanged)
    /// The continue card's second line.
    Q_PROPERTY(QString continueSubtitle READ continueSubtitle NOTIFY textsChanged)
    /// The create card is the emphasised one when there is nothing to continue.
    Q_PROPERTY(bool createEmphasised READ createEmphasised NOTIFY loadChanged)
    Q_PROPERTY(int binCount READ binCount NOTIFY binCountChanged)

    Q_PROPERTY(bool accountUser READ accountUser NOTIFY accountChanged)
    /// The chip's text: the account's name or e-mail, or "Sign In" for a guest.
    Q_PROPERTY(QString chipLabel READ chipLabel NOTIFY textsChanged)
    Q_PROPERTY(QString avatarLetter READ avatarLetter NOTIFY accountChanged)

    /// The width the screen is laid out in, and what follows from it.
    Q_PROPERTY(double layoutWidth READ layoutWidth WRITE setLayoutWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool wideLayout READ wideLayout NOTIFY layoutChanged)
    Q_PROPERTY(double sideMargin READ sideMargin NOTIFY layoutChanged)
    Q_PROPERTY(double bottomGap READ bottomGap NOTIFY layoutChanged)
    Q_PROPERTY(double columnMaxWidth READ columnMaxWidth CONSTANT)

    /// The screen's item: messages show only while it is in a window.
    Q_PROPERTY(QQuickItem* context READ context WRITE setContext NOTIFY contextChanged)
public:
    /// Follows the run's container.
    explicit WelcomeController(QObject* parent = nullptr);
    explicit WelcomeController(WelcomeCells cells, QObject* parent = nullptr);

    bool loading() const { return m_loading; }
    bool loadFailed() const { return !m_loadError.isEmpty(); }
    QString loadError() const { return m_loadError; }
    bool hasPending() const { return m_hasPending; }
    QString lastStep() const { return m_lastStep; }
    QString pendingClientName() const { return m_pendingClientName; }
    QString continueSubtitle() const;
    bool createEmphasised() const { return !m_hasPending; }
    int binCount() const { return m_binCount; }
    bool accountUser() const;
    QString chipLabel() const;
    QString avatarLetter() const;

    double layoutWidth() const { return m_layoutWidth; }
    void setLayoutWidth(double width);
    bool wideLayout() const { return m_layout.wide; }
    double sideMargin() const { return m_layout.sideMargin; }
    double bottomGap() const { return m_layout.bottomGap; }
    static double columnMaxWidth() { return WelcomeLayout::maxColumnWidth; }

    QQuickItem* context() const { return m_context; }
    void setContext(QQuickItem* context);

    /// Reads the pending project and keeps the bin in order; gives whether it succeeded. A
    /// failure to read the pending project ends the load with `loadError`; a failure of the
    /// bin's upkeep or count is ignored (the count stays 0).
    QCoro::Task<bool> runLoad();
    Q_INVOKABLE QCoro::QmlTask load();

    /// Where the continue card leads (a ProjectOpening): the project shown at load, reloaded,
    /// when it is still live and pending; an empty map when nothing opens. A project resumed on the
    /// takeoff sheet first becomes the active project; when that fails the failure shows and
    /// nothing opens.
    QCoro::Task<QVariantMap> runResume();
    Q_INVOKABLE QCoro::QmlTask resume();

    /// Makes and stores a new project for the owner; gives its identifier, or "" after a
    /// failure, which shows.
    QCoro::Task<QString> runCreateNew();
    Q_INVOKABLE QCoro::QmlTask createNew();

    /// Counts the bin again (after the recycle bin screen closed); a failure keeps the count.
    QCoro::Task<int> runRecountBin();
    Q_INVOKABLE QCoro::QmlTask recountBin();

    static inline const QString& toTakeoff = ProjectOpening::toTakeoff;
    static inline const QString& toSetup = ProjectOpening::toSetup;

signals:
    void loadChanged();
    void binCountChanged();
    void accountChanged();
    void textsChanged();
    void layoutChanged();
    void contextChanged();

private:
    void showFailure(const QString& message) const;
    AppLocalizations texts() const { return m_cells.texts(); }

    WelcomeCells m_cells;
    bool m_loading = true;
    bool m_loadRunning = false;
    QString m_loadError;
    bool m_hasPending = false;
    QString m_lastStep;
    QString m_pendingClientName;
    std::optional<QString> m_pendingDraftId;
    int m_binCount = 0;
    double m_layoutWidth = 0;
    WelcomeLayout m_layout = WelcomeLayout::forWidth(0);
    QPointer<QQuickItem> m_context;
};
