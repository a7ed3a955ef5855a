#pragma once

#include "core/l10n/app_localizations.h"
#include "core/utils/app_folders.h"
#include "core/utils/clock.h"
#include "data/database/database_helper.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/theme_mode_notifier.h"

#include <QLocale>
#include <QObject>

#include <memory>
#include <optional>

class AddComputationRow;
class AuthNotifier;
class AuthRepository;
class ComputationNotifier;
class ComputationRowRepository;
class DeleteComputationRow;
class GetAllComputationRows;
class ReorderComputationRows;
class UpdateComputationRow;

class SnackBarHelper;
class TranslationMap;

/// Owns every state cell of the run. Cells are built on first read through the accessor named
/// after them; `main` creates the one container and QML reaches it as a singleton.
class AppContainer : public QObject {
    Q_OBJECT
    // Settings cells (language, locale, theme mode), read by the root and the settings panel.
    Q_PROPERTY(LanguageNotifier* languageNotifierProvider READ languageNotifierProvider CONSTANT)
    Q_PROPERTY(QLocale activeLocaleProvider READ activeLocaleProvider NOTIFY activeLocaleChanged)
    Q_PROPERTY(ThemeModeNotifier* themeModeProvider READ themeModeProvider CONSTANT)
public:
    AppContainer(DatabaseHelper& database, std::shared_ptr<const AppFolders> folders,
                 std::shared_ptr<const Clock> clock, QObject* parent = nullptr);
    ~AppContainer() override;

    /// The container of the run, once `main` (or a test) has created one.
    static AppContainer* instance();

    DatabaseHelper& databaseHelperProvider() const { return m_database; }
    const AppFolders& appFoldersProvider() const { return *m_folders; }
    std::shared_ptr<const Clock> clockProvider() const { return m_clock; }

    // Account cells: the store is the hosted one when the run set up its client, else the
    // offline one; both are built once per run.
    std::shared_ptr<AuthRepository> authRepositoryProvider();
    AuthNotifier& authNotifierProvider();
    /// The signed-in user's id, none without a user; follows authNotifierProvider().changed.
    std::optional<QString> currentUserIdProvider();
    // Settings cells: in memory only, French and follow-the-system at every start.
    LanguageNotifier* languageNotifierProvider();
    QLocale activeLocaleProvider();
    ThemeModeNotifier* themeModeProvider();
    /// The texts of the current interface language.
    AppLocalizations trProvider();
    /// The same texts, one QML property per key (the `Tr` singleton).
    TranslationMap* translationMap();

    /// The transient message of the window (`SnackBarHelper` in QML).
    SnackBarHelper* snackBarHelper();

    // Row store cells: built on first read, one object each for the whole run.
    std::shared_ptr<ComputationRowRepository> computationRowRepositoryProvider();
    std::shared_ptr<GetAllComputationRows> getAllComputationRowsProvider();
    std::shared_ptr<AddComputationRow> addComputationRowProvider();
    std::shared_ptr<UpdateComputationRow> updateComputationRowProvider();
    std::shared_ptr<DeleteComputationRow> deleteComputationRowProvider();
    std::shared_ptr<ReorderComputationRows> reorderComputationRowsProvider();

    /// The identifier of the project being worked on; empty before one is opened.
    QString activeProjectIdProvider() const;
    void setActiveProjectId(const QString& projectId);

    /// The sheet of the active project. Another active project gets a fresh sheet with empty
    /// histories (computationNotifierChanged); the former one finishes its running operations
    /// on its own rows and is then dropped.
    ComputationNotifier& computationNotifierProvider();
    /// The sheet's grand total; follows computationNotifierProvider().changed.
    double grandTotalProvider();

signals:
    void activeLocaleChanged();
    void activeProjectIdChanged();
    /// A new sheet took the place of the former one: watchers connect to it anew.
    void computationNotifierChanged();

private:
    DatabaseHelper& m_database;
    std::shared_ptr<const AppFolders> m_folders;
    std::shared_ptr<const Clock> m_clock;
    std::shared_ptr<AuthRepository> m_authRepository;
    AuthNotifier* m_authNotifier = nullptr;
    LanguageNotifier* m_languageNotifier = nullptr;
    ThemeModeNotifier* m_themeModeNotifier = nullptr;
    TranslationMap* m_translationMap = nullptr;
    SnackBarHelper* m_snackBarHelper = nullptr;
    std::shared_ptr<ComputationRowRepository> m_computationRowRepository;
    std::shared_ptr<GetAllComputationRows> m_getAllComputationRows;
    std::shared_ptr<AddComputationRow> m_addComputationRow;
    std::shared_ptr<UpdateComputationRow> m_updateComputationRow;
    std::shared_ptr<DeleteComputationRow> m_deleteComputationRow;
    std::shared_ptr<ReorderComputationRows> m_reorderComputationRows;
    QString m_activeProjectId;
    ComputationNotifier* m_computationNotifier = nullptr;
};
