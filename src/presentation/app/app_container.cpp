/*
 * Builds the application's repositories, use cases, notifiers and platform facilities on first
 * read and wires them together. A provider asks other providers for what it needs, so reading one
 * object creates its dependencies first and they share one database, clock and set of
 * repositories. Most slots are filled once; the recycle bin and the lifecycle manager are rebuilt
 * for another owner, the sheet for another project, and platform facilities can be replaced.
 * Derived figures are read from the notifiers at each call, so a reader has to ask again after a
 * change.
 */
#include "presentation/app/app_container.h"

#include "core/utils/run_folder.h"
#include "data/repositories/auth_repository_impl.h"
#include "data/repositories/computation_row_repository_impl.h"
#include "data/repositories/config_draft_repository_impl.h"
#include "data/repositories/item_catalog_repository_impl.h"
#include "data/repositories/offline_auth_repository.h"
#include "data/repositories/price_list_repository_impl.h"
#include "data/repositories/project_config_repository_impl.h"
#include "data/repositories/recycle_bin_repository.h"
#include "data/repositories/row_photo_repository_impl.h"
#include "data/repositories/sal_repository_impl.h"
#include "data/repositories/variant_repository_impl.h"
#include "data/repositories/zone_repository_impl.h"
#include "data/services/auth_client.h"
#include "data/services/template_service.h"
#include "domain/usecases/computation/add_computation_row.h"
#include "domain/usecases/computation/delete_computation_row.h"
#include "domain/usecases/computation/get_all_computation_rows.h"
#include "domain/usecases/computation/reorder_computation_rows.h"
#include "domain/usecases/computation/update_computation_row.h"
#include "domain/usecases/project/config_lifecycle_manager.h"
#include "domain/usecases/project/load_project_config.h"
#include "domain/usecases/project/save_project_config.h"
#include "domain/usecases/project/update_currency.h"
#include "presentation/platform/camera_image_source.h"
#include "presentation/platform/file_dialog_image_source.h"
#include "presentation/platform/qt_camera_devices.h"
#include "presentation/platform/qt_clipboard.h"
#include "presentation/platform/qt_desktop_opener.h"
#include "presentation/platform/qt_file_dialog.h"
#include "presentation/platform/qt_window_lifecycle.h"
#include "presentation/providers/auth_notifier.h"
#include "presentation/providers/catalog_notifier.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/contract/certificate_numbers.h"
#include "presentation/providers/contract/measurement_book_cells.h"
#include "presentation/providers/contract/price_revision_notifier.h"
#include "presentation/providers/contract/qe_config_notifier.h"
#include "presentation/providers/contract/sal_notifier.h"
#include "presentation/providers/contract/variant_notifier.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/module_panel_notifier.h"
#include "presentation/providers/panel_fraction_notifier.h"
#include "presentation/providers/percent_notifier.h"
#include "presentation/providers/photo_notifier.h"
#include "presentation/providers/price_list_notifier.h"
#include "presentation/providers/project_config_notifier.h"
#include "presentation/providers/signature_notifier.h"
#include "presentation/providers/theme_mode_notifier.h"
#include "presentation/providers/translation_map.h"
#include "presentation/providers/zone_notifier.h"
#include "presentation/widgets/common/snack_bar_helper.h"

#include <QDir>
#include <QQmlEngine>
#include <QtGlobal>

namespace {
// Set by the constructor and cleared by the destructor; it does not own the container.
AppContainer* currentContainer = nullptr;

/// Builds the cell's object on its first read and keeps it.
template <typename Object, typename Build>
std::shared_ptr<Object> cell(std::shared_ptr<Object>& slot, Build build) {
    // A filled slot wins over the builder, which is how an object placed by replacePlatform before
    // the first read keeps the default from being made.
    if (!slot) {
        slot = build();
    }
    return slot;
}
} // namespace

AppContainer::AppContainer(DatabaseHelper& database, std::shared_ptr<const AppFolders> folders,
                           std::shared_ptr<const Clock> clock, QObject* parent)
    : QObject(parent)
    , m_database(database)
    , m_folders(std::move(folders))
    , m_clock(std::move(clock)) {
    // Checked only where Qt's assertions are enabled; elsewhere the newest container simply
    // becomes the current one.
    Q_ASSERT_X(currentContainer == nullptr, "AppContainer", "one container per run");
    currentContainer = this;
}

AppContainer::~AppContainer() {
    // Clears the pointer only if it still names this container, so destroying an older one does
    // not unregister a newer one.
    if (currentContainer == this) {
        currentContainer = nullptr;
    }
}

// Null before a container is constructed and after it is destroyed, so callers that may run at
// those times have to test the result.
AppContainer* AppContainer::instance() {
    return currentContainer;
}

// For code that runs while a container exists: the pointer is dereferenced with no fallback.
AppContainer& AppContainer::current() {
    AppContainer* container = instance();
    Q_ASSERT(container != nullptr);
    return *container;
}

// The choice between hosted and offline accounts is made at the first read and kept. The account
// client must therefore be set up before that read; main waits for its setup before it constructs
// the container.
std::shared_ptr<AuthRepository> AppContainer::authRepositoryProvider() {
    if (!m_authRepository) {
        if (AuthClient* client = AuthClient::instance()) {
            m_authRepository = std::make_shared<AuthRepositoryImpl>(*client);
        } else {
            // The message is looked up when the function is called, so it follows a language
            // chosen after the repository was built.
            m_authRepository = std::make_shared<OfflineAuthRepository>(
                [this] { return trProvider().accountUnavailable(); });
        }
    }
    return m_authRepository;
}

AuthNotifier& AppContainer::authNotifierProvider() {
    if (!m_authNotifier) {
        m_authNotifier = new AuthNotifier(authRepositoryProvider(), this);
    }
    return *m_authNotifier;
}

// Empty while no user is signed in. Reading it also creates the authentication notifier, and with
// it the account repository.
std::optional<QString> AppContainer::currentUserIdProvider() {
    const auto& user = authNotifierProvider().state().user;
    return user ? std::optional(user->id) : std::nullopt;
}

LanguageNotifier& AppContainer::languageNotifierProvider() {
    if (m_languageNotifier == nullptr) {
        m_languageNotifier = new LanguageNotifier(this);
        // Passes the change on as the container's own signal, so those who show localized values
        // can watch the container without knowing the notifier.
        connect(m_languageNotifier, &LanguageNotifier::languageChanged, this,
                &AppContainer::activeLocaleChanged);
    }
    return *m_languageNotifier;
}

QLocale AppContainer::activeLocaleProvider() {
    return locale(languageNotifierProvider().state());
}

ThemeModeNotifier& AppContainer::themeModeProvider() {
    if (m_themeModeNotifier == nullptr) {
        m_themeModeNotifier = new ThemeModeNotifier(this);
    }
    return *m_themeModeNotifier;
}

// Built from the language of the moment and returned by value; an instance kept across a language
// change still speaks the former language.
AppLocalizations AppContainer::trProvider() {
    return AppLocalizations::of(code(languageNotifierProvider().state()));
}

TranslationMap& AppContainer::translationMapProvider() {
    if (m_translationMap == nullptr) {
        m_translationMap = new TranslationMap(languageNotifierProvider(), this);
    }
    return *m_translationMap;
}

SnackBarHelper& AppContainer::snackBarHelperProvider() {
    if (m_snackBarHelper == nullptr) {
        m_snackBarHelper = new SnackBarHelper(this);
        // Texts already handed to the helper were worded in the former language, so a change of
        // language drops them. The helper is the connection's context, which ends the connection
        // when the helper is destroyed.
        connect(&languageNotifierProvider(), &LanguageNotifier::languageChanged, m_snackBarHelper,
                &SnackBarHelper::dropAll);
    }
    return *m_snackBarHelper;
}

std::shared_ptr<FileDialog> AppContainer::fileDialogProvider() {
    return cell(m_platform.fileDialog, [] { return std::make_shared<QtFileDialog>(); });
}

std::shared_ptr<Clipboard> AppContainer::clipboardProvider() {
    return cell(m_platform.clipboard, [] { return std::make_shared<QtClipboard>(); });
}

std::shared_ptr<FileDrops> AppContainer::fileDropsProvider() {
    return cell(m_platform.fileDrops, [] {
        auto drops = std::make_shared<FileDrops>();
        // The QML engine may take ownership of a parentless object it receives from an invokable
        // call and delete it later. The shared pointer already owns this one, so it is pinned to
        // C++ to avoid a second deletion.
        QQmlEngine::setObjectOwnership(drops.get(), QQmlEngine::CppOwnership);
        return drops;
    });
}

std::shared_ptr<DesktopOpener> AppContainer::desktopOpenerProvider() {
    return cell(m_platform.desktopOpener, [] { return std::make_shared<QtDesktopOpener>(); });
}

std::shared_ptr<ImageSource> AppContainer::imageSourceProvider() {
    // The camera source wraps a file dialog source. The dialog is fetched once, when this is
    // built, so a replacement dialog has to be in place before the first read; the label of the
    // image files is looked up at each call.
    return cell(m_platform.imageSource, [this] {
        return std::make_shared<CameraImageSource>(std::make_shared<FileDialogImageSource>(
            fileDialogProvider(), [this] { return trProvider().lookup(u"fileKindImages"); }));
    });
}

std::shared_ptr<WindowLifecycle> AppContainer::windowLifecycleProvider() {
    return cell(m_platform.windowLifecycle, [] { return std::make_shared<QtWindowLifecycle>(); });
}

std::shared_ptr<CameraDevices> AppContainer::cameraDevicesProvider() {
    return cell(m_platform.cameraDevices, [] { return std::make_shared<QtCameraDevices>(); });
}

// Swaps in the facilities that are given and leaves the slots of the null ones as they were. With
// only a window lifecycle given, as main does, the other six slots stay untouched. Holders of a
// former shared pointer keep the former object until they read the provider again.
void AppContainer::replacePlatform(PlatformFacilities replacements) {
    const auto take = [](auto& slot, auto& replacement) {
        if (replacement) {
            slot = std::move(replacement);
        }
    };
    take(m_platform.fileDialog, replacements.fileDialog);
    take(m_platform.clipboard, replacements.clipboard);
    take(m_platform.fileDrops, replacements.fileDrops);
    take(m_platform.desktopOpener, replacements.desktopOpener);
    take(m_platform.imageSource, replacements.imageSource);
    take(m_platform.windowLifecycle, replacements.windowLifecycle);
    take(m_platform.cameraDevices, replacements.cameraDevices);
    // A replacement did not pass through the builder in fileDropsProvider, so its ownership is
    // fixed here. Repeating this for an object already kept is harmless.
    if (m_platform.fileDrops) {
        QQmlEngine::setObjectOwnership(m_platform.fileDrops.get(), QQmlEngine::CppOwnership);
    }
    // Emitted after the last slot is settled, so a listener that reads several facilities sees the
    // new set whole. It is emitted even when nothing was replaced.
    emit platformReplaced();
}

// The row use cases below are all built on this one repository, so they write through the same
// object.
std::shared_ptr<ComputationRowRepository> AppContainer::computationRowRepositoryProvider() {
    return cell(m_computationRowRepository, [this] {
        return std::make_shared<ComputationRowRepositoryImpl>(m_database, m_clock);
    });
}

std::shared_ptr<GetAllComputationRows> AppContainer::getAllComputationRowsProvider() {
    return cell(m_getAllComputationRows, [this] {
        return std::make_shared<GetAllComputationRows>(computationRowRepositoryProvider());
    });
}

std::shared_ptr<AddComputationRow> AppContainer::addComputationRowProvider() {
    return cell(m_addComputationRow, [this] {
        return std::make_shared<AddComputationRow>(computationRowRepositoryProvider());
    });
}

std::shared_ptr<UpdateComputationRow> AppContainer::updateComputationRowProvider() {
    return cell(m_updateComputationRow, [this] {
        return std::make_shared<UpdateComputationRow>(computationRowRepositoryProvider());
    });
}

std::shared_ptr<DeleteComputationRow> AppContainer::deleteComputationRowProvider() {
    return cell(m_deleteComputationRow, [this] {
        return std::make_shared<DeleteComputationRow>(computationRowRepositoryProvider());
    });
}

std::shared_ptr<ReorderComputationRows> AppContainer::reorderComputationRowsProvider() {
    return cell(m_reorderComputationRows, [this] {
        return std::make_shared<ReorderComputationRows>(computationRowRepositoryProvider());
    });
}

std::shared_ptr<RowPhotoRepository> AppContainer::rowPhotoRepositoryProvider() {
    return cell(m_rowPhotoRepository,
                [this] { return std::make_shared<RowPhotoRepositoryImpl>(m_database); });
}

std::shared_ptr<ZoneRepository> AppContainer::zoneRepositoryProvider() {
    return cell(m_zoneRepository,
                [this] { return std::make_shared<ZoneRepositoryImpl>(m_database); });
}

std::shared_ptr<SalRepository> AppContainer::salRepositoryProvider() {
    return cell(m_salRepository,
                [this] { return std::make_shared<SalRepositoryImpl>(m_database); });
}

std::shared_ptr<VariantRepository> AppContainer::variantRepositoryProvider() {
    return cell(m_variantRepository,
                [this] { return std::make_shared<VariantRepositoryImpl>(m_database); });
}

std::shared_ptr<TemplateService> AppContainer::templateServiceProvider() {
    return cell(m_templateService,
                [this] { return std::make_shared<TemplateService>(m_database, m_clock); });
}

// Bound to one owner, so the slot is compared with the current user at each read. When the user
// changes from A to B, the next read builds a repository for B, while a pointer fetched earlier
// still works for A. Fetch it anew for each use instead of keeping it.
std::shared_ptr<RecycleBinRepository> AppContainer::recycleBinRepositoryProvider() {
    const QString owner = currentUserIdProvider().value_or(QString());
    if (!m_recycleBin || m_recycleBin->ownerId() != owner) {
        m_recycleBin =
            std::make_shared<RecycleBinRepository>(m_database, owner, m_folders, m_clock);
    }
    return m_recycleBin;
}

std::shared_ptr<ProjectConfigRepository> AppContainer::projectConfigRepositoryProvider() {
    return cell(m_projectConfigRepository,
                [this] { return std::make_shared<ProjectConfigRepositoryImpl>(m_database); });
}

std::shared_ptr<PriceListRepository> AppContainer::priceListRepositoryProvider() {
    return cell(m_priceListRepository,
                [this] { return std::make_shared<PriceListRepositoryImpl>(m_database); });
}

std::shared_ptr<ItemCatalogRepository> AppContainer::itemCatalogRepositoryProvider() {
    return cell(m_itemCatalogRepository,
                [this] { return std::make_shared<ItemCatalogRepositoryImpl>(m_database); });
}

std::shared_ptr<ConfigDraftRepository> AppContainer::configDraftRepositoryProvider() {
    return cell(m_configDraftRepository, [this] {
        return std::make_shared<ConfigDraftRepositoryImpl>(m_database, m_clock);
    });
}

std::shared_ptr<LoadProjectConfig> AppContainer::loadProjectConfigProvider() {
    return cell(m_loadProjectConfig, [this] {
        return std::make_shared<LoadProjectConfig>(projectConfigRepositoryProvider());
    });
}

std::shared_ptr<SaveProjectConfig> AppContainer::saveProjectConfigProvider() {
    return cell(m_saveProjectConfig, [this] {
        return std::make_shared<SaveProjectConfig>(projectConfigRepositoryProvider(), m_clock);
    });
}

// Gets the container's clock, so the time of a currency change comes from the same source as the
// time of a plain save.
std::shared_ptr<UpdateCurrency> AppContainer::updateCurrencyProvider() {
    // The conversion of the configuration, the price lists and the rows is one transaction of
    // the configuration store, so the use case needs no other store.
    return cell(m_updateCurrency, [this] {
        return std::make_shared<UpdateCurrency>(projectConfigRepositoryProvider(), m_clock);
    });
}

// Rebuilt when the signed-in user differs from the owner it was made for, by the same comparison
// as for the recycle bin. The two repositories are reused; only the manager, which holds the
// owner, is new.
std::shared_ptr<ConfigLifecycleManager> AppContainer::configLifecycleManagerProvider() {
    const QString owner = currentUserIdProvider().value_or(QString());
    if (!m_configLifecycleManager || m_configLifecycleManager->ownerId() != owner) {
        m_configLifecycleManager = std::make_shared<ConfigLifecycleManager>(
            configDraftRepositoryProvider(), projectConfigRepositoryProvider(), owner, m_clock);
    }
    return m_configLifecycleManager;
}

CatalogNotifier& AppContainer::catalogNotifierProvider() {
    if (!m_catalogNotifier) {
        // Receives a function instead of the repository itself, so the repository is fetched when
        // the notifier calls it, not when the notifier is built.
        m_catalogNotifier =
            new CatalogNotifier([this] { return itemCatalogRepositoryProvider(); }, this);
    }
    return *m_catalogNotifier;
}

PriceListNotifier& AppContainer::priceListNotifierProvider() {
    // Building the price list notifier also creates the catalog notifier it refers to, if that was
    // not read before.
    if (!m_priceListNotifier) {
        m_priceListNotifier = new PriceListNotifier(
            catalogNotifierProvider(), [this] { return itemCatalogRepositoryProvider(); }, this);
    }
    return *m_priceListNotifier;
}

ProjectConfigNotifier& AppContainer::projectConfigNotifierProvider() {
    if (!m_projectConfigNotifier) {
        // The slot is still empty while this constructor runs, so the constructor must not read
        // the notifier back through the container it is given: that would build a second one.
        m_projectConfigNotifier = new ProjectConfigNotifier(*this, this);
        // Recorded before the connection is made, so the first change is compared with the project
        // the notifier started with.
        m_activeProjectId = m_projectConfigNotifier->state().config.projectId;
        connect(m_projectConfigNotifier, &StateNotifierBase::changed, this, [this] {
            const QString projectId = m_projectConfigNotifier->state().config.projectId;
            // The signal also reports changes within the same project. A new currency, for
            // example, leaves the identifier equal and ends here, so the sheet is not rebuilt.
            if (projectId == m_activeProjectId) {
                return;
            }
            // Updated before anything is replaced or emitted: a further change raised by a
            // listener is then compared with the new project. Without a sheet so far there is
            // nothing to replace, as its first read picks up the current project by itself.
            m_activeProjectId = projectId;
            // Watchers of the project find the new project's sheet in place already.
            if (m_computationNotifier) {
                replaceSheet(projectId);
            }
            emit activeProjectIdChanged();
        });
    }
    return *m_projectConfigNotifier;
}

// Asks the notifier's state instead of m_activeProjectId, which is only the value last seen by the
// change handler. The first read thus creates the notifier as well.
QString AppContainer::activeProjectIdProvider() {
    return projectConfigNotifierProvider().state().config.projectId;
}

CurrencyType AppContainer::activeCurrencyProvider() {
    return projectConfigNotifierProvider().state().config.currency;
}

LanguageType AppContainer::activeLanguageProvider() {
    return languageNotifierProvider().state();
}

ComputationNotifier& AppContainer::computationNotifierProvider() {
    if (!m_computationNotifier) {
        // The project identifier is fetched first, which creates the configuration notifier and
        // its change handler. From then on a change of project replaces this sheet.
        m_computationNotifier = new ComputationNotifier(*this, activeProjectIdProvider(), this);
    }
    return *m_computationNotifier;
}

// Needs an existing sheet, since the former one is used without a null test; the change handler
// checks for it before calling. References obtained from computationNotifierProvider before this
// point name the former sheet, so holders have to fetch the new one on computationNotifierChanged.
void AppContainer::replaceSheet(const QString& projectId) {
    ComputationNotifier* former = std::exchange(m_computationNotifier, nullptr);
    m_computationNotifier = new ComputationNotifier(*this, projectId, this);
    // A late result of the former sheet lands in the former sheet, never in this one.
    former->retire();
    // Comes last, when the slot holds the new sheet and the former one is retired. On a change of
    // project this signal precedes activeProjectIdChanged.
    emit computationNotifierChanged();
}

// Follows the sheet in place at the time of the call, so after a change of project it gives the
// new project's total.
double AppContainer::grandTotalProvider() {
    return computationNotifierProvider().state().grandTotal();
}

PhotoNotifier& AppContainer::photoNotifierProvider() {
    if (!m_photoNotifier) {
        m_photoNotifier = new PhotoNotifier(rowPhotoRepositoryProvider(), m_folders, m_clock, this);
    }
    return *m_photoNotifier;
}

SignatureNotifier& AppContainer::signatureProvider() {
    if (m_signatureNotifier == nullptr) {
        m_signatureNotifier = new SignatureNotifier(this);
    }
    return *m_signatureNotifier;
}

ModulePanelNotifier& AppContainer::activeModuleProvider() {
    if (m_modulePanelNotifier == nullptr) {
        m_modulePanelNotifier = new ModulePanelNotifier(this);
    }
    return *m_modulePanelNotifier;
}

PanelFractionNotifier& AppContainer::panelFractionProvider() {
    if (m_panelFractionNotifier == nullptr) {
        m_panelFractionNotifier = new PanelFractionNotifier(this);
    }
    return *m_panelFractionNotifier;
}

ZoneNotifier& AppContainer::zoneNotifierProvider() {
    if (!m_zoneNotifier) {
        m_zoneNotifier = new ZoneNotifier(zoneRepositoryProvider(), m_clock, this);
        // Whatever the project's status: the chooser offers the zones of the project on screen.
        const auto load = [this] { m_zoneNotifier->loadZones(activeProjectIdProvider()); };
        // The notifier is the connection's context, so the handler cannot run after the notifier
        // is destroyed.
        connect(this, &AppContainer::activeProjectIdChanged, m_zoneNotifier, load);
        // The signal tells only of later changes, so the current project's zones are requested at
        // once. This call also creates the configuration notifier, whose handler is what emits
        // activeProjectIdChanged.
        load();
    }
    return *m_zoneNotifier;
}

MarginNotifier& AppContainer::marginPercentProvider() {
    if (!m_marginNotifier) {
        m_marginNotifier = new MarginNotifier(this);
    }
    return *m_marginNotifier;
}

Tax2Notifier& AppContainer::tax2PercentProvider() {
    if (!m_tax2Notifier) {
        m_tax2Notifier = new Tax2Notifier(this);
    }
    return *m_tax2Notifier;
}

// Made at the first request for it, under the application data path, and then shared as a constant
// object for as long as the container or a caller holds it.
std::shared_ptr<const RunFolder> AppContainer::emailAttachmentFolderProvider() {
    if (!m_emailAttachmentFolder) {
        m_emailAttachmentFolder = std::make_shared<const RunFolder>(
            QDir(m_folders->applicationDataPath()).filePath(QStringLiteral("mail")));
    }
    return m_emailAttachmentFolder;
}

// The row lists, totals and progress figures below are all read from this one object, so the
// estimate and the measurement book are not worked out separately by each provider.
MeasurementBookCells& AppContainer::measurementBookCellsProvider() {
    if (!m_measurementBookCells) {
        m_measurementBookCells = new MeasurementBookCells(*this, this);
    }
    return *m_measurementBookCells;
}

SharedRowList AppContainer::computoRowsProvider() {
    return measurementBookCellsProvider().computoRows();
}

SharedRowList AppContainer::librettoRowsProvider() {
    return measurementBookCellsProvider().librettoRows();
}

double AppContainer::computoTotalProvider() {
    return measurementBookCellsProvider().computoTotal();
}

double AppContainer::librettoTotalProvider() {
    return measurementBookCellsProvider().librettoTotal();
}

double AppContainer::progressPercentProvider() {
    return measurementBookCellsProvider().progressPercent();
}

QList<ItemProgress> AppContainer::itemProgressProvider() {
    return measurementBookCellsProvider().itemProgress();
}

SharedRowList AppContainer::unpaidLibrettoRowsProvider() {
    return measurementBookCellsProvider().unpaidLibrettoRows();
}

double AppContainer::unpaidAmountProvider() {
    return measurementBookCellsProvider().unpaidAmount();
}

SalNotifier& AppContainer::salNotifierProvider() {
    if (!m_salNotifier) {
        m_salNotifier = new SalNotifier(*this, salRepositoryProvider(), this);
    }
    return *m_salNotifier;
}

// Uses the same certificate repository as salNotifierProvider, so both read one store.
CertificateNumbers& AppContainer::certificateNumbersProvider() {
    if (!m_certificateNumbers) {
        m_certificateNumbers = new CertificateNumbers(*this, salRepositoryProvider(), this);
    }
    return *m_certificateNumbers;
}

VariantNotifier& AppContainer::variantNotifierProvider() {
    if (!m_variantNotifier) {
        m_variantNotifier = new VariantNotifier(
            variantRepositoryProvider(),
            [this] { return computationNotifierProvider().storedRows(); }, m_clock, this);
    }
    return *m_variantNotifier;
}

QuadroComparativo AppContainer::quadroComparativoProvider() {
    return variantNotifierProvider().quadroComparativo();
}

PriceRevisionNotifier& AppContainer::priceRevisionProvider() {
    if (m_priceRevisionNotifier == nullptr) {
        m_priceRevisionNotifier = new PriceRevisionNotifier(this);
    }
    return *m_priceRevisionNotifier;
}

// Worked out from the revision state at each call; nothing is kept between calls.
double AppContainer::totalCompensationProvider() {
    return totalCompensationOf(priceRevisionProvider().state());
}

QeConfigNotifier& AppContainer::qeConfigProvider() {
    if (m_qeConfigNotifier == nullptr) {
        m_qeConfigNotifier = new QeConfigNotifier(this);
    }
    return *m_qeConfigNotifier;
}

// Combines the entered settings with figures read from other notifiers. Reading it creates those
// notifiers where needed, and the result is a snapshot that does not follow later changes.
QuadroEconomicoState AppContainer::quadroEconomicoProvider() {
    // Adds the net payable amounts of the certificates in the notifier's state: 1000 and 2500 give
    // 3500, and an empty list gives 0.
    double paid = 0.0;
    for (const Sal& sal : salNotifierProvider().state().sals) {
        paid += sal.netPayable;
    }
    // The four amounts are set on a copy, so the notifier's own state keeps what was entered and
    // the computed values are not written back to it.
    return qeConfigProvider().state().copyWith(
        {.contractAmount = computoTotalProvider(),
         .variantBalance = quadroComparativoProvider().netDelta,
         .executedAmount = librettoTotalProvider(),
         .paidAmount = paid});
}
