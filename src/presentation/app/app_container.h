#pragma once

#include "core/enums/currency_type.h"
#include "core/enums/language_type.h"
#include "core/l10n/app_localizations.h"
#include "core/utils/app_folders.h"
#include "core/utils/clock.h"
#include "data/database/database_helper.h"
#include "domain/contract/item_progress.h"
#include "domain/contract/quadro_comparativo.h"
#include "domain/contract/quadro_economico_state.h"
#include "presentation/platform/platform_facilities.h"
#include "presentation/providers/computation/shared_row_list.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/theme_mode_notifier.h"

#include <QLocale>
#include <QObject>

#include <memory>
#include <optional>

class AddComputationRow;
class ConfigDraftRepository;
class ConfigLifecycleManager;
class ItemCatalogRepository;
class LoadProjectConfig;
class PriceListRepository;
class RunFolder;
class ProjectConfigNotifier;
class ProjectConfigRepository;
class SaveProjectConfig;
class UpdateCurrency;
class CatalogNotifier;
class PriceListNotifier;
class AuthNotifier;
class AuthRepository;
class ComputationNotifier;
class ComputationRowRepository;
class DeleteComputationRow;
class GetAllComputationRows;
class RecycleBinRepository;
class ReorderComputationRows;
class RowPhotoRepository;
class SalRepository;
class TemplateService;
class VariantRepository;
class ZoneRepository;
class ZoneNotifier;
class MarginNotifier;
class Tax2Notifier;
class UpdateComputationRow;

class SnackBarHelper;
class TranslationMap;
class PhotoNotifier;
class SignatureNotifier;
class ModulePanelNotifier;
class PanelFractionNotifier;
class MeasurementBookCells;
class SalNotifier;
class CertificateNumbers;
class VariantNotifier;
class PriceRevisionNotifier;
class QeConfigNotifier;

/// Owns every state cell of the run. Each cell is read through one accessor, `fooProvider()`,
/// which builds it on first read and does nothing else: an object the container owns comes by
/// reference, a store or platform facility shared with its users by `std::shared_ptr`, a value
/// by value. `main` creates the one container and QML reaches it as a singleton.
class AppContainer : public QObject {
    Q_OBJECT
    // Settings cells (language, locale, theme mode), read by the root and the settings panel.
    Q_PROPERTY(LanguageNotifier* languageNotifierProvider READ languageNotifierForViews CONSTANT)
    Q_PROPERTY(QLocale activeLocaleProvider READ activeLocaleProvider NOTIFY activeLocaleChanged)
    Q_PROPERTY(ThemeModeNotifier* themeModeProvider READ themeModeForViews CONSTANT)
    /// The drop regions of the views hand their dropped files to it.
    Q_PROPERTY(FileDrops* fileDrops READ fileDropsForViews NOTIFY platformReplaced)
    // Run-wide cells of the main project screen: the signature, the open module and the
    // module panel's share of the width.
    Q_PROPERTY(SignatureNotifier* signatureProvider READ signatureForViews CONSTANT)
    Q_PROPERTY(ModulePanelNotifier* activeModuleProvider READ activeModuleForViews CONSTANT)
    Q_PROPERTY(PanelFractionNotifier* panelFractionProvider READ panelFractionForViews CONSTANT)
    Q_MOC_INCLUDE("presentation/providers/signature_notifier.h")
    Q_MOC_INCLUDE("presentation/providers/module_panel_notifier.h")
    Q_MOC_INCLUDE("presentation/providers/panel_fraction_notifier.h")
    // Contract modules' cells: the measurement book and the certificates.
    Q_PROPERTY(MeasurementBookCells* measurementBookCells READ measurementBookForViews CONSTANT)
    Q_PROPERTY(SalNotifier* salNotifierProvider READ salNotifierForViews CONSTANT)
    Q_PROPERTY(VariantNotifier* variantNotifierProvider READ variantNotifierForViews CONSTANT)
    Q_MOC_INCLUDE("presentation/providers/contract/measurement_book_cells.h")
    Q_MOC_INCLUDE("presentation/providers/contract/sal_notifier.h")
    Q_MOC_INCLUDE("presentation/providers/contract/variant_notifier.h")
public:
    AppContainer(DatabaseHelper& database, std::shared_ptr<const AppFolders> folders,
                 std::shared_ptr<const Clock> clock, QObject* parent = nullptr);
    ~AppContainer() override;

    /// The container of the run, once `main` (or a test) has created one.
    static AppContainer* instance();
    /// The same for views' own objects, which QML creates only after the container exists.
    static AppContainer& current();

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
    LanguageNotifier& languageNotifierProvider();
    QLocale activeLocaleProvider();
    ThemeModeNotifier& themeModeProvider();
    /// The texts of the current interface language.
    AppLocalizations trProvider();
    /// The same texts, one QML property per key (the `Tr` singleton).
    TranslationMap& translationMapProvider();

    /// The transient message of the window (`SnackBarHelper` in QML).
    SnackBarHelper& snackBarHelperProvider();

    // Platform cells: the Qt implementations, built on first read; a test replaces them
    // with fakes (replacePlatform) before anything reads them.
    std::shared_ptr<FileDialog> fileDialogProvider();
    std::shared_ptr<Clipboard> clipboardProvider();
    std::shared_ptr<FileDrops> fileDropsProvider();
    std::shared_ptr<DesktopOpener> desktopOpenerProvider();
    /// The camera's capture page, and the file dialog cell for the gallery, unless replaced
    /// itself.
    std::shared_ptr<ImageSource> imageSourceProvider();
    std::shared_ptr<WindowLifecycle> windowLifecycleProvider();
    std::shared_ptr<CameraDevices> cameraDevicesProvider();
    /// Puts every facility that `replacements` holds in place of the cell's current one.
    void replacePlatform(PlatformFacilities replacements);

    // Row store cells: built on first read, one object each for the whole run.
    std::shared_ptr<ComputationRowRepository> computationRowRepositoryProvider();
    std::shared_ptr<GetAllComputationRows> getAllComputationRowsProvider();
    std::shared_ptr<AddComputationRow> addComputationRowProvider();
    std::shared_ptr<UpdateComputationRow> updateComputationRowProvider();
    std::shared_ptr<DeleteComputationRow> deleteComputationRowProvider();
    std::shared_ptr<ReorderComputationRows> reorderComputationRowsProvider();

    // Module, zone, photo and template stores: built on first read, one each for the run.
    std::shared_ptr<RowPhotoRepository> rowPhotoRepositoryProvider();
    std::shared_ptr<ZoneRepository> zoneRepositoryProvider();
    std::shared_ptr<SalRepository> salRepositoryProvider();
    std::shared_ptr<VariantRepository> variantRepositoryProvider();
    std::shared_ptr<TemplateService> templateServiceProvider();

    /// The recycle bin of the signed-in user ("" for nobody). A read after the user changed
    /// gives a new bin for the new owner; one already taken keeps its owner to its end.
    std::shared_ptr<RecycleBinRepository> recycleBinRepositoryProvider();

    // Project stores and use cases: built on first read, one each for the run.
    std::shared_ptr<ProjectConfigRepository> projectConfigRepositoryProvider();
    std::shared_ptr<PriceListRepository> priceListRepositoryProvider();
    std::shared_ptr<ItemCatalogRepository> itemCatalogRepositoryProvider();
    std::shared_ptr<ConfigDraftRepository> configDraftRepositoryProvider();
    std::shared_ptr<LoadProjectConfig> loadProjectConfigProvider();
    std::shared_ptr<SaveProjectConfig> saveProjectConfigProvider();
    std::shared_ptr<UpdateCurrency> updateCurrencyProvider();
    /// The project lifecycle of the signed-in user ("" for nobody), renewed like the bin.
    std::shared_ptr<ConfigLifecycleManager> configLifecycleManagerProvider();

    /// The active project; built once, on first read.
    ProjectConfigNotifier& projectConfigNotifierProvider();
    /// The catalogues and the selected one's items, application-wide.
    CatalogNotifier& catalogNotifierProvider();
    PriceListNotifier& priceListNotifierProvider();
    /// The active project's identifier; empty until one is loaded or opened.
    QString activeProjectIdProvider();
    CurrencyType activeCurrencyProvider();
    /// The interface language (new projects take it), not the active project's own language.
    LanguageType activeLanguageProvider();

    /// The sheet of the active project, built on first read. When another project becomes the
    /// active one, the container replaces the sheet (replaceSheet) before it announces the new
    /// project.
    ComputationNotifier& computationNotifierProvider();
    /// The sheet's grand total; follows computationNotifierProvider().changed.
    double grandTotalProvider();

    // Photos, signature and module panel: built on first read, kept for the whole run
    // whatever project is open, and never stored.
    PhotoNotifier& photoNotifierProvider();
    SignatureNotifier& signatureProvider();
    ModulePanelNotifier& activeModuleProvider();
    PanelFractionNotifier& panelFractionProvider();
    /// The zones of the active project, loaded again whenever another project becomes active.
    ZoneNotifier& zoneNotifierProvider();
    /// The margin and second-tax percentages of the grand total; in memory for the run.
    MarginNotifier& marginPercentProvider();
    Tax2Notifier& tax2PercentProvider();

    // Documents: the private folder of this run inside the application's data folder,
    // readable by the user alone, where the e-mail composer writes its attachments; built on
    // first read (the start of the run), when it also removes the folders of ended runs. It
    // stays after the run, so the user can still attach its documents.
    std::shared_ptr<const RunFolder> emailAttachmentFolderProvider();
    // Contract modules. The measurement book's cells follow the rows of the current sheet
    // (computationNotifierChanged included) and are computed again whenever they change.
    MeasurementBookCells& measurementBookCellsProvider();
    SharedRowList computoRowsProvider();
    SharedRowList librettoRowsProvider();
    double computoTotalProvider();
    double librettoTotalProvider();
    double progressPercentProvider();
    QList<ItemProgress> itemProgressProvider();
    SharedRowList unpaidLibrettoRowsProvider();
    double unpaidAmountProvider();
    /// The certificates of the project last loaded; built on first read, kept for the run.
    SalNotifier& salNotifierProvider();
    /// The certificates' numbers by key, for the marks of certified rows; follows the sheet's
    /// project and the certificate list.
    CertificateNumbers& certificateNumbersProvider();
    /// The variants of the project last loaded; built on first read, kept for the run.
    VariantNotifier& variantNotifierProvider();
    /// The comparison of the variant records, computed again whenever they change.
    QuadroComparativo quadroComparativoProvider();

    // Price revisions and the economic framework's settings: built on first read, kept in
    // memory for the run, shared by every project and never stored.
    PriceRevisionNotifier& priceRevisionProvider();
    /// The sum of the revisions' compensations; follows priceRevisionProvider().changed.
    double totalCompensationProvider();
    QeConfigNotifier& qeConfigProvider();
    /// The framework of the active project: the settings with the bill total, the variants'
    /// balance, the measurement book's total and the certificates' net payable put in.
    QuadroEconomicoState quadroEconomicoProvider();

signals:
    void activeLocaleChanged();
    void activeProjectIdChanged();
    /// A new sheet took the place of the former one: watchers connect to it anew.
    void computationNotifierChanged();
    /// replacePlatform put other facilities in place.
    void platformReplaced();

private:
    // The cells that QML reads as properties, by pointer.
    LanguageNotifier* languageNotifierForViews() { return &languageNotifierProvider(); }
    ThemeModeNotifier* themeModeForViews() { return &themeModeProvider(); }
    SignatureNotifier* signatureForViews() { return &signatureProvider(); }
    ModulePanelNotifier* activeModuleForViews() { return &activeModuleProvider(); }
    PanelFractionNotifier* panelFractionForViews() { return &panelFractionProvider(); }
    FileDrops* fileDropsForViews() { return fileDropsProvider().get(); }
    MeasurementBookCells* measurementBookForViews() { return &measurementBookCellsProvider(); }
    SalNotifier* salNotifierForViews() { return &salNotifierProvider(); }
    VariantNotifier* variantNotifierForViews() { return &variantNotifierProvider(); }
    /// Puts a fresh sheet with empty histories for `projectId` in place of the current one
    /// (computationNotifierChanged); the former one finishes its running operations on its own
    /// rows and is then dropped.
    void replaceSheet(const QString& projectId);

    DatabaseHelper& m_database;
    std::shared_ptr<const AppFolders> m_folders;
    std::shared_ptr<const Clock> m_clock;
    std::shared_ptr<AuthRepository> m_authRepository;
    AuthNotifier* m_authNotifier = nullptr;
    LanguageNotifier* m_languageNotifier = nullptr;
    ThemeModeNotifier* m_themeModeNotifier = nullptr;
    TranslationMap* m_translationMap = nullptr;
    SnackBarHelper* m_snackBarHelper = nullptr;
    PlatformFacilities m_platform;
    std::shared_ptr<ComputationRowRepository> m_computationRowRepository;
    std::shared_ptr<GetAllComputationRows> m_getAllComputationRows;
    std::shared_ptr<AddComputationRow> m_addComputationRow;
    std::shared_ptr<UpdateComputationRow> m_updateComputationRow;
    std::shared_ptr<DeleteComputationRow> m_deleteComputationRow;
    std::shared_ptr<ReorderComputationRows> m_reorderComputationRows;
    std::shared_ptr<RowPhotoRepository> m_rowPhotoRepository;
    std::shared_ptr<ZoneRepository> m_zoneRepository;
    std::shared_ptr<SalRepository> m_salRepository;
    std::shared_ptr<VariantRepository> m_variantRepository;
    std::shared_ptr<TemplateService> m_templateService;
    std::shared_ptr<RecycleBinRepository> m_recycleBin;
    std::shared_ptr<ProjectConfigRepository> m_projectConfigRepository;
    std::shared_ptr<PriceListRepository> m_priceListRepository;
    std::shared_ptr<ItemCatalogRepository> m_itemCatalogRepository;
    std::shared_ptr<ConfigDraftRepository> m_configDraftRepository;
    std::shared_ptr<LoadProjectConfig> m_loadProjectConfig;
    std::shared_ptr<SaveProjectConfig> m_saveProjectConfig;
    std::shared_ptr<UpdateCurrency> m_updateCurrency;
    std::shared_ptr<ConfigLifecycleManager> m_configLifecycleManager;
    ProjectConfigNotifier* m_projectConfigNotifier = nullptr;
    CatalogNotifier* m_catalogNotifier = nullptr;
    PriceListNotifier* m_priceListNotifier = nullptr;
    QString m_activeProjectId;
    ComputationNotifier* m_computationNotifier = nullptr;
    PhotoNotifier* m_photoNotifier = nullptr;
    SignatureNotifier* m_signatureNotifier = nullptr;
    ModulePanelNotifier* m_modulePanelNotifier = nullptr;
    PanelFractionNotifier* m_panelFractionNotifier = nullptr;
    ZoneNotifier* m_zoneNotifier = nullptr;
    MarginNotifier* m_marginNotifier = nullptr;
    Tax2Notifier* m_tax2Notifier = nullptr;
    std::shared_ptr<const RunFolder> m_emailAttachmentFolder;
    MeasurementBookCells* m_measurementBookCells = nullptr;
    SalNotifier* m_salNotifier = nullptr;
    CertificateNumbers* m_certificateNumbers = nullptr;
    VariantNotifier* m_variantNotifier = nullptr;
    PriceRevisionNotifier* m_priceRevisionNotifier = nullptr;
    QeConfigNotifier* m_qeConfigNotifier = nullptr;
};
