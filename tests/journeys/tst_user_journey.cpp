#include "core/utils/clock.h"
#include "core/utils/number_formatter.h"
#include "data/database/database_helper.h"
#include "domain/usecases/project/config_lifecycle_manager.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/theme_mode_notifier.h"
#include "presentation/widgets/common/snack_bar_helper.h"
#include "support/contrast_audit.h"
#include "support/fake_platform.h"
#include "support/root_window_driver.h"
#include "support/sqlite_inspect.h"
#include "support/sync_await.h"
#include "support/test_folder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QWheelEvent>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <SQLiteCpp/Database.h>
#include <algorithm>
#include <memory>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

// A user's way through the application, from the first page on: the real root window over an
// empty documents folder, the offline account of an installation without the hosted service,
// mouse and key events only. Each step starts where the one before it ended.
class TestUserJourney : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        RootWindowDriver::failOnEveryWarning();
        RootWindowDriver::prepareViews();
        m_database = std::make_unique<DatabaseHelper>(m_folder.folders());
        m_container =
            std::make_unique<AppContainer>(*m_database, m_folder.folders(), systemClock());
        m_ui = std::make_unique<RootWindowDriver>(QSize(1024, 768));
        QVERIFY(m_ui->loaded());
        QVERIFY(m_ui->exposed());
    }

    // What a user sees goes without a warning at every step.
    void init() { RootWindowDriver::failOnEveryWarning(); }

    void cleanupTestCase() {
        m_ui.reset();
        m_container.reset();
        m_database.reset();
    }

    // The offline account counts as a guest, already in: the home page comes first.
    void startsAtHome() {
        QTRY_COMPARE(RootWindowDriver::pageNames(m_ui->gateNavigator()),
                     QStringList{"welcomeScreen"});
    }

    // Reaching home is the first use of the store: it is created at the current schema.
    void homeLoadCreatesTheStore() {
        QTRY_VERIFY(m_ui->find(QStringLiteral("accountChip")) != nullptr);
        const QString file =
            QDir(m_folder.folders()->documentsPath()).filePath(QStringLiteral("quillbrook.db"));
        QTRY_VERIFY(QFile::exists(file));
        SQLite::Database db(file.toStdString(), SQLite::OPEN_READONLY, 20000);
        QCOMPARE(SqliteInspect::userVersion(db), 17);
    }

    // From home, the sign-in entry opens the sign-in screen over it; going on as a guest comes
    // back to the same home page.
    void signInScreenAndBackAsGuest() {
        QQuickItem* navigator = m_ui->gateNavigator();
        QQuickItem* home = RootWindowDriver::currentPage(navigator);
        m_ui->click("accountChip");
        QVERIFY(RootWindowDriver::settle(navigator));
        QCOMPARE(RootWindowDriver::pageNames(navigator),
                 (QStringList{"welcomeScreen", "loginScreen"}));

        m_ui->click("continueWithoutAccount");
        QVERIFY(RootWindowDriver::settle(navigator));
        QCOMPARE(RootWindowDriver::pageNames(navigator), QStringList{"welcomeScreen"});
        QCOMPARE(RootWindowDriver::currentPage(navigator), home);
    }

    // Without the hosted service a sign-in says so on a new sign-in screen, the only page;
    // going on as a guest then puts a home page in its place.
    void signInWithoutTheServiceThenContinueAsGuest() {
        m_ui->click("accountChip");
        QVERIFY(RootWindowDriver::settle(m_ui->gateNavigator()));
        m_ui->type("loginEmailInput", "ada@example.com");
        m_ui->type("loginPasswordInput", "secret");
        m_ui->click("loginSubmit");
        QTRY_COMPARE(RootWindowDriver::pageNames(m_ui->gateNavigator()),
                     QStringList{"loginScreen"});
        QQuickItem* banner = nullptr;
        QTRY_VERIFY((banner = m_ui->find("loginErrorBanner")) != nullptr);
        // The refusal reads in the interface's language, French at the first start.
        QCOMPARE(banner->property("text").toString(),
                 AppLocalizations::of(QStringLiteral("fr")).accountUnavailable());

        m_ui->click("continueWithoutAccount");
        QVERIFY(RootWindowDriver::settle(m_ui->gateNavigator()));
        QCOMPARE(RootWindowDriver::pageNames(m_ui->gateNavigator()), QStringList{"welcomeScreen"});
        QVERIFY(m_ui->find("loginErrorBanner") == nullptr);
    }

    // The settings panel from the gear: English at once, then closed by a tap beside it.
    void settingsSwitchToEnglish() {
        QTRY_VERIFY(m_ui->find(QStringLiteral("settingsButton")) != nullptr);
        m_ui->click("settingsButton");
        auto* drawer = RootWindowDriver::currentPage(m_ui->gateNavigator())
                           ->property("drawer")
                           .value<QObject*>();
        QTRY_COMPARE(drawer->property("position").toDouble(), 1.0);
        QVERIFY(m_ui->find(QStringLiteral("settingsSignIn")) != nullptr);
        QVERIFY(m_ui->find(QStringLiteral("settingsAccountCard")) == nullptr);
        m_ui->click("languageChip_en");
        QCOMPARE(m_ui->find("accountChipLabel")->property("text").toString(), u"Sign In"_qs);
        QTest::mouseClick(m_ui->window(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 300));
        QTRY_VERIFY(m_ui->find(QStringLiteral("settingsDrawer")) == nullptr);
    }

    // A new project opens its set-up form; back home, the continue card resumes it there, and
    // a second new project is asked about first.
    void createAProjectAndResumeIt() {
        QQuickItem* navigator = m_ui->gateNavigator();
        QVERIFY(m_ui->find(QStringLiteral("continueCard")) == nullptr);
        m_ui->click("createCard");
        QTRY_COMPARE(RootWindowDriver::pageNames(navigator),
                     (QStringList{"welcomeScreen", "projectConfigScreen"}));
        QVERIFY(RootWindowDriver::settle(navigator));
        m_ui->click("appBarHomeSmall");
        QVERIFY(RootWindowDriver::settle(navigator));
        QCOMPARE(RootWindowDriver::pageNames(navigator), QStringList{"welcomeScreen"});

        QQuickItem* card = nullptr;
        QTRY_VERIFY((card = m_ui->find(QStringLiteral("continueCard"))) != nullptr);
        QCOMPARE(m_ui->find("continueCardSubtitle")->property("text").toString(),
                 u"Resume at: Project Setup"_qs);
        m_ui->click("createCard");
        QQuickItem* cancel = nullptr;
        QTRY_VERIFY((cancel = m_ui->find(QStringLiteral("createNewCancel"))) != nullptr);
        m_ui->click(cancel);
        QTRY_VERIFY(m_ui->find(QStringLiteral("createNewCancel")) == nullptr);
        QCOMPARE(RootWindowDriver::pageNames(navigator), QStringList{"welcomeScreen"});

        m_ui->click(card);
        QTRY_COMPARE(RootWindowDriver::pageNames(navigator),
                     (QStringList{"welcomeScreen", "projectConfigScreen"}));
    }

    // The resumed set-up form, filled for a company: save and continue stores it on its way
    // to the sheet, makes it the active project and opens the takeoff screen above the form.
    void setUpALegalClientAndContinue() {
        QQuickItem* navigator = m_ui->gateNavigator();
        QVERIFY(RootWindowDriver::settle(navigator));
        QTRY_VERIFY(m_ui->find(QStringLiteral("countryInput")) != nullptr);
        m_ui->type("countryInput", "ital");
        QTRY_VERIFY(m_ui->find(QStringLiteral("countryOption_Italy")) != nullptr);
        m_ui->pressEnter();
        QTRY_COMPARE(m_ui->find("countryInput")->property("text").toString(), u"Italy"_qs);
        QTRY_VERIFY(m_ui->find(QStringLiteral("countryOption_Italy")) == nullptr);
        m_ui->type("cityInput", "Roma 3");
        QCOMPARE(m_ui->find("cityInput")->property("text").toString(), u"Roma "_qs);
        m_ui->click("clientTypeLegal");
        QTRY_VERIFY(m_ui->find(QStringLiteral("companyNameInput")) != nullptr);
        QVERIFY(m_ui->find(QStringLiteral("clientNameInput")) == nullptr);
        m_ui->type("companyNameInput", "Edil Srl");
        m_ui->type("rccmClientInput", "RC/2024");
        m_ui->type("technicianNameInput", "Luca");

        // Another program holds the file: the press is answered by the cause, in English, in
        // the box above the first card, brought into view from the button at the bottom.
        {
            SQLite::Database holder(databaseFile().toStdString(), SQLite::OPEN_READWRITE);
            holder.exec("BEGIN EXCLUSIVE");
            scrollIntoView(QStringLiteral("saveAndContinue"));
            m_ui->click("saveAndContinue");
            // The store waits its busy time for the file before it gives up.
            QQuickItem* box = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT(
                (box = m_ui->find(QStringLiteral("projectConfigSaveError"))) != nullptr, 30000);
            QTRY_COMPARE(m_ui->find(QStringLiteral("saveAndContinue"))->property("enabled"), true);
            QCOMPARE(m_ui->find(QStringLiteral("projectConfigSaveErrorText"))->property("text"),
                     AppLocalizations::of(QStringLiteral("en")).lookup(u"storeFileBusy"));
            QTRY_VERIFY(box->mapToScene(QPointF(0, 0)).y() >= 0 &&
                        box->mapToScene(QPointF(0, box->height())).y() <= m_ui->window()->height());
            holder.exec("ROLLBACK");
        }
        scrollIntoView(QStringLiteral("saveAndContinue"));
        m_ui->click("saveAndContinue");
        QTRY_COMPARE(RootWindowDriver::pageNames(navigator),
                     (QStringList{"welcomeScreen", "projectConfigScreen", "mainOperativeScreen"}));
        QVERIFY(RootWindowDriver::settle(navigator));
        const QString projectId = m_container->activeProjectIdProvider();
        QVERIFY(!projectId.isEmpty());
        SQLite::Database db(databaseFile().toStdString(), SQLite::OPEN_READONLY, 20000);
        SQLite::Statement row(db, "SELECT last_step, client_type, client_name, company_name, "
                                  "rccm_client, country, city FROM config_drafts "
                                  "WHERE draft_id = ?");
        row.bind(1, projectId.toStdString());
        QVERIFY(row.executeStep());
        QCOMPARE(row.getColumn(0).getString(), std::string("metrics"));
        QCOMPARE(row.getColumn(1).getString(), std::string("legal"));
        QCOMPARE(row.getColumn(2).getString(), std::string("Edil Srl"));
        QCOMPARE(row.getColumn(3).getString(), std::string("Edil Srl"));
        QCOMPARE(row.getColumn(4).getString(), std::string("RC/2024"));
        QCOMPARE(row.getColumn(5).getString(), std::string("Italy"));
        QCOMPARE(row.getColumn(6).getString(), std::string("Roma"));
    }

    // A new run on the same folder: the home screen offers to continue the project on its
    // sheet.
    void restartOffersToContinueTheProject() {
        m_ui.reset();
        m_container.reset();
        m_database.reset();
        m_database = std::make_unique<DatabaseHelper>(m_folder.folders());
        m_container =
            std::make_unique<AppContainer>(*m_database, m_folder.folders(), systemClock());
        m_ui = std::make_unique<RootWindowDriver>(QSize(1024, 768));
        QVERIFY(m_ui->exposed());
        QTRY_VERIFY(m_ui->find(QStringLiteral("continueCard")) != nullptr);
        QCOMPARE(m_ui->find("continueCardSubtitle")->property("text").toString(), u"Edil Srl"_qs);
        m_ui->click("continueCard");
        QTRY_COMPARE(RootWindowDriver::pageNames(m_ui->gateNavigator()),
                     (QStringList{"welcomeScreen", "mainOperativeScreen"}));
    }

    // On the sheet: three new rows from "+", a description typed into one, the last keystroke
    // undone and done again.
    void addRowsTypeThenUndoAndRedo() {
        QVERIFY(RootWindowDriver::settle(m_ui->gateNavigator()));
        ComputationNotifier& sheet = m_container->computationNotifierProvider();
        const qsizetype before = sheet.state().rows.size();
        const QObject* table = m_ui->find(QStringLiteral("computationTable"))
                                   ->property("controller")
                                   .value<QObject*>();
        for (qsizetype added = 1; added <= 3; ++added) {
            m_ui->click("sheetAdd");
            QTRY_COMPARE(sheet.state().rows.size(), before + added);
            // A growth sorts the sheet a moment later, within the same step as the row it adds.
            QTRY_VERIFY_WITH_TIMEOUT(!table->property("arranging").toBool(), 20'000);
            QTRY_VERIFY(!sheet.isBusy());
        }
        const auto described = [&sheet](const QString& text) {
            const QList<ComputationRow> rows = sheet.state().rows.toList();
            return std::any_of(rows.cbegin(), rows.cend(), [&text](const ComputationRow& row) {
                return row.description == text;
            });
        };
        QTRY_VERIFY(m_ui->find(QStringLiteral("descriptionField")) != nullptr);
        m_ui->type("descriptionField", QStringLiteral("Scavo"));
        QTRY_VERIFY(described(QStringLiteral("Scavo")));
        QTRY_VERIFY(!sheet.isBusy());

        // Each keystroke is one step. Undo and redo write every row of the sheet again, which
        // can take seconds on a machine whose disk other tests keep busy.
        constexpr int storeWait = 20'000;
        m_ui->click("sheetUndo");
        QTRY_VERIFY_WITH_TIMEOUT(described(QStringLiteral("Scav")), storeWait);
        QTRY_VERIFY_WITH_TIMEOUT(!sheet.isBusy(), storeWait);
        m_ui->click("sheetRedo");
        QTRY_VERIFY_WITH_TIMEOUT(described(QStringLiteral("Scavo")), storeWait);
        QTRY_VERIFY_WITH_TIMEOUT(!sheet.isBusy(), storeWait);
        QCOMPARE(sheet.state().rows.size(), before + 3);
    }

    // A row's details: opened from its chip, its length and width entered with the keypad, a
    // photo added through the picker on a machine without a camera ("Take Photo" is not
    // offered), then one taken with the camera once there is one, kept within 1200 x 1200.
    void measureARowWithTheKeypadAndAddAPhoto() {
        QVERIFY(RootWindowDriver::settle(m_ui->gateNavigator()));
        ComputationNotifier& sheet = m_container->computationNotifierProvider();
        auto picker = std::make_shared<FakeImageSource>();
        auto cameras = std::make_shared<FakeCameraDevices>();
        m_container->replacePlatform({.imageSource = picker, .cameraDevices = cameras});
        picker->answer = m_folder.filePath(QStringLiteral("picked/site.jpeg"));
        QDir().mkpath(QFileInfo(*picker->answer).absolutePath());
        QImage image(160, 120, QImage::Format_RGB32);
        image.fill(QColor(0x26, 0x8B, 0xD2));
        QVERIFY(image.save(*picker->answer, "JPEG"));

        QQuickItem* card = nullptr;
        QTRY_VERIFY((card = m_ui->find(QStringLiteral("rowCard"))) != nullptr);
        const QString rowId = card->property("rowId").toString();
        m_ui->click(m_ui->find(QStringLiteral("detailsChip"), card));
        QTRY_VERIFY(m_ui->find(QStringLiteral("rowDetailsEditor"), card) != nullptr);

        scrollIntoView(QStringLiteral("detailsKeypad"));
        m_ui->click(m_ui->find(QStringLiteral("detailsKeypad"), card));
        QTRY_VERIFY(m_ui->find(QStringLiteral("keypadKey_confirm")) != nullptr);
        QVERIFY(RootWindowDriver::waitAtRest(m_ui->find(QStringLiteral("keypadKey_confirm"))));
        for (const char* key : {"clear", "3", "point", "5", "times", "2", "confirm"}) {
            m_ui->click(QStringLiteral("keypadKey_") + QLatin1String(key));
        }
        const auto row = [&sheet, &rowId] {
            const SharedRowList& rows = sheet.state().rows;
            return rows[rows.indexOfId(rowId)];
        };
        QTRY_COMPARE(row().length, std::optional(3.5));
        QCOMPARE(row().width, std::optional(2.0));
        QTRY_COMPARE(
            m_ui->find(QStringLiteral("detailsLengthInput"), card)->property("text").toString(),
            u"3,5"_qs);

        QTRY_VERIFY(m_ui->find(QStringLiteral("keypadKey_confirm")) == nullptr);
        scrollIntoView(QStringLiteral("photoAddTile"));
        m_ui->click(m_ui->find(QStringLiteral("photoAddTile"), card));
        QQuickItem* gallery = nullptr;
        QTRY_VERIFY((gallery = m_ui->find(QStringLiteral("photoGalleryEntry"))) != nullptr);
        QVERIFY(RootWindowDriver::waitAtRest(gallery));
        QVERIFY(m_ui->find(QStringLiteral("photoTakeEntry")) == nullptr);
        m_ui->click(gallery);
        QTRY_VERIFY(m_ui->find(QStringLiteral("photoThumbnail"), card) != nullptr);
        QTRY_VERIFY(m_ui->find(QStringLiteral("photoGalleryEntry")) == nullptr);
        QTRY_VERIFY(!sheet.isBusy());
        const QDir photos(
            QDir(m_folder.folders()->documentsPath()).filePath(QStringLiteral("row_photos")));
        QCOMPARE(photos.entryList({QStringLiteral("*.jpeg")}, QDir::Files).size(), 1);

        cameras->present = true;
        picker->answer = m_folder.filePath(QStringLiteral("picked/capture.jpg"));
        QImage capture(3000, 4000, QImage::Format_RGB32);
        capture.fill(QColor(0xE0, 0x8E, 0x2B));
        QVERIFY(capture.save(*picker->answer, "JPEG"));
        QTRY_VERIFY(m_ui->find(QStringLiteral("photoAddTile"), card)->isEnabled());
        m_ui->click(m_ui->find(QStringLiteral("photoAddTile"), card));
        QQuickItem* take = nullptr;
        QTRY_VERIFY((take = m_ui->find(QStringLiteral("photoTakeEntry"))) != nullptr);
        QVERIFY(RootWindowDriver::waitAtRest(take));
        m_ui->click(take);
        QTRY_COMPARE(photos.entryList({QStringLiteral("*.jpg")}, QDir::Files).size(), 1);
        QTRY_COMPARE(m_ui->find(QStringLiteral("photoThumbnails"), card)->property("count").toInt(),
                     2);
        QCOMPARE(picker->origins.last(), ImageOrigin::camera);
        const QString taken = photos.filePath(photos.entryList({QStringLiteral("*.jpg")}).first());
        QCOMPARE(QImageReader(taken).size(), QSize(900, 1200));
        QTRY_VERIFY(m_ui->find(QStringLiteral("photoTakeEntry")) == nullptr);
    }

    // A price typed one key at a time past what the sheet admits: each nine the sheet takes is
    // stored and each it refuses goes at once, the field back at the price kept and the red
    // strip naming it; the field, the card and the store agree after every key. The price is
    // then emptied again.
    void typeAPricePastTheBound() {
        ComputationNotifier& sheet = m_container->computationNotifierProvider();
        QQuickItem* card = m_ui->find(QStringLiteral("rowCard"));
        QVERIFY(card != nullptr);
        const QString rowId = card->property("rowId").toString();
        const auto row = [&sheet, &rowId] {
            const SharedRowList& rows = sheet.state().rows;
            return rows[rows.indexOfId(rowId)];
        };
        // 3.5 by 2: thirteen nines keep the amount within its bound, fourteen take it past.
        QCOMPARE(row().quantity(), 7.0);
        scrollIntoView(QStringLiteral("detailsPriceInput"));
        QQuickItem* price = m_ui->find(QStringLiteral("detailsPriceInput"), card);
        QVERIFY(RootWindowDriver::waitAtRest(price));
        m_ui->click(price);
        QTRY_VERIFY(price->hasActiveFocus());
        const QString file =
            QDir(m_folder.folders()->documentsPath()).filePath(QStringLiteral("quillbrook.db"));
        for (int key = 1; key <= 15; ++key) {
            QTest::keyClick(m_ui->window(), '9');
            const QString nines(std::min(key, 13), u'9');
            QTRY_VERIFY2(!sheet.isBusy() && price->property("text").toString() == nines &&
                             row().unitPrice == nines.toDouble(),
                         qPrintable(QStringLiteral("after key %1 the field shows %2")
                                        .arg(key)
                                        .arg(price->property("text").toString())));
            SQLite::Database db(file.toStdString(), SQLite::OPEN_READONLY, 20000);
            QCOMPARE(SqliteInspect::count(
                         db, QStringLiteral("SELECT COUNT(*) FROM computation_rows WHERE row_id "
                                            "= '%1' AND unit_price = %2")
                                 .arg(rowId, nines)),
                     1);
            QTRY_COMPARE(
                m_ui->find(QStringLiteral("rowAmount"), card)->property("text").toString(),
                NumberFormatter::formatValue(m_container->activeCurrencyProvider(), row().total()));
        }
        QQuickItem* strip = m_ui->find(QStringLiteral("sheetError"));
        QVERIFY(strip != nullptr);
        QVERIFY2(strip->property("text").toString().contains(u"9.999.999.999.999,00"),
                 qPrintable(strip->property("text").toString()));
        QTest::keyClick(m_ui->window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(m_ui->window(), Qt::Key_Backspace);
        QTRY_COMPARE(row().unitPrice, 0.0);
        QTRY_VERIFY(!sheet.isBusy());
        QTRY_VERIFY(m_ui->find(QStringLiteral("sheetError")) == nullptr);
    }

    // The project lists. A second project, one of the two completed (as the takeoff sheet's
    // complete action does), found in the history and reopened into its set-up form.
    void completeAProjectAndReopenItFromTheHistory() {
        QQuickItem* navigator = m_ui->gateNavigator();
        QVERIFY(RootWindowDriver::settle(navigator));
        m_ui->click("mainHomeButton");
        QVERIFY(RootWindowDriver::settle(navigator));
        QTRY_VERIFY(m_ui->find(QStringLiteral("continueCard")) != nullptr);
        m_ui->click("createCard");
        QQuickItem* confirm = nullptr;
        QTRY_VERIFY((confirm = m_ui->find(QStringLiteral("createNewConfirm"))) != nullptr);
        // The question reads in both themes, its confirm button's label too.
        QVERIFY(RootWindowDriver::waitAtRest(confirm));
        const QStringList faint =
            ContrastAudit::faultsInBothThemes(m_container->themeModeProvider(), m_ui->window());
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(u"; ")));
        // The backdrop behind the question darkens the screen in both themes.
        for (const bool dark : {true, false}) {
            ThemeModeNotifier& mode = m_container->themeModeProvider();
            dark ? mode.setDark() : mode.setLight();
            QTRY_VERIFY2(scrimDarkens(), dark ? "dark" : "light");
        }
        m_ui->click(confirm);
        QTRY_COMPARE(RootWindowDriver::pageNames(navigator),
                     (QStringList{"welcomeScreen", "projectConfigScreen"}));
        QVERIFY(RootWindowDriver::settle(navigator));
        m_ui->click("appBarHomeSmall");
        QVERIFY(RootWindowDriver::settle(navigator));

        const auto manager = m_container->configLifecycleManagerProvider();
        const QList<ConfigDraft> projects = syncAwait(manager->getAllProjects());
        QCOMPARE(projects.size(), 2);
        m_completedId = projects.last().draftId;
        syncAwait(manager->completeDraft(projects.last()));

        QTRY_VERIFY(m_ui->find(QStringLiteral("historyCard")) != nullptr);
        m_ui->click("historyCard");
        QTRY_COMPARE(RootWindowDriver::currentPageName(navigator), u"historyScreen"_qs);
        QVERIFY(RootWindowDriver::settle(navigator));
        QQuickItem* entry = nullptr;
        QTRY_VERIFY((entry = m_ui->find("historyEntry_" + m_completedId)) != nullptr);
        m_ui->click(m_ui->find("historyReopen", entry));
        QQuickItem* yes = nullptr;
        QTRY_VERIFY((yes = m_ui->find(QStringLiteral("projectConfirmYes"))) != nullptr);
        QVERIFY(RootWindowDriver::waitAtRest(yes));
        // Another project is pending: the question says it stays so.
        QCOMPARE(m_ui->find("projectConfirmMessage")->property("text").toString(),
                 m_container->trProvider().lookup(u"reopenWarningOtherPending"));
        m_ui->click(yes);
        QTRY_COMPARE(RootWindowDriver::pageNames(navigator),
                     (QStringList{"welcomeScreen", "mainOperativeScreen"}));
        QVERIFY(RootWindowDriver::settle(navigator));
        QVERIFY(syncAwait(manager->draftRepository().loadDraftById(m_completedId))->status ==
                ConfigStatus::pending);
    }

    // A project deleted from the dashboard comes back from the recycle bin.
    void deleteFromTheDashboardAndRestoreFromTheBin() {
        QQuickItem* navigator = m_ui->gateNavigator();
        QVERIFY(RootWindowDriver::settle(navigator));
        m_ui->click("mainHomeButton");
        QVERIFY(RootWindowDriver::settle(navigator));
        QTRY_VERIFY(m_ui->find(QStringLiteral("dashboardCard")) != nullptr);
        m_ui->click("dashboardCard");
        QTRY_COMPARE(RootWindowDriver::currentPageName(navigator), u"projectDashboardScreen"_qs);
        QVERIFY(RootWindowDriver::settle(navigator));
        QQuickItem* card = nullptr;
        QTRY_VERIFY((card = m_ui->find("projectCard_" + m_completedId)) != nullptr);
        const auto pendingCount = [this] {
            QQuickItem* count = m_ui->find(QStringLiteral("dashboardFilterCount_pending"));
            return count != nullptr ? count->property("text").toString() : QString();
        };
        QCOMPARE(pendingCount(), u"2"_qs);
        m_ui->click(m_ui->find("projectCardDelete", card));
        QQuickItem* yes = nullptr;
        QTRY_VERIFY((yes = m_ui->find(QStringLiteral("projectConfirmYes"))) != nullptr);
        QVERIFY(RootWindowDriver::waitAtRest(yes));
        m_ui->click(yes);
        const auto live = [this] {
            return syncAwait(m_container->configLifecycleManagerProvider()
                                 ->draftRepository()
                                 .loadDraftById(m_completedId))
                .has_value();
        };
        QTRY_VERIFY(!live());
        // A card that leaves waits hidden for reuse, so the list is read from its count.
        QTRY_COMPARE(pendingCount(), u"1"_qs);

        m_ui->click("appBarHome");
        QVERIFY(RootWindowDriver::settle(navigator));
        QTRY_VERIFY(m_ui->find(QStringLiteral("settingsButton")) != nullptr);
        m_ui->click("settingsButton");
        QQuickItem* binEntry = nullptr;
        QTRY_VERIFY((binEntry = m_ui->find(QStringLiteral("settingsRecycleBin"))) != nullptr);
        QVERIFY(RootWindowDriver::waitAtRest(binEntry));
        m_ui->click(binEntry);
        QTRY_COMPARE(RootWindowDriver::currentPageName(navigator), u"recycleBinScreen"_qs);
        QVERIFY(RootWindowDriver::settle(navigator));
        QQuickItem* tile = nullptr;
        QTRY_VERIFY((tile = m_ui->find("binTile_project:" + m_completedId)) != nullptr);
        m_ui->click(m_ui->find("binTileRestore", tile));
        QTRY_VERIFY((yes = m_ui->find(QStringLiteral("projectConfirmYes"))) != nullptr);
        QVERIFY(RootWindowDriver::waitAtRest(yes));
        m_ui->click(yes);
        QTRY_VERIFY(m_ui->find(QStringLiteral("binEmptyState")) != nullptr);
        QVERIFY(syncAwait(
                    m_container->configLifecycleManagerProvider()->draftRepository().loadDraftById(
                        m_completedId))
                    .has_value());
    }

    // A third project from its set-up form into its screen: rows from the keyboard and from
    // "+", the bar counting them, then completed from the bottom bar and back home.
    void fromTheSetUpFormAddRowsAndComplete() {
        QQuickItem* navigator = m_ui->gateNavigator();
        QVERIFY(RootWindowDriver::settle(navigator));
        // The bin's message would lie over the form's last button: swiped away.
        m_container->snackBarHelperProvider().dismiss();
        m_ui->click("appBarHomeSmall");
        QVERIFY(RootWindowDriver::settle(navigator));
        QTRY_VERIFY(m_ui->find(QStringLiteral("createCard")) != nullptr);
        m_ui->click("createCard");
        QQuickItem* confirm = nullptr;
        QTRY_VERIFY((confirm = m_ui->find(QStringLiteral("createNewConfirm"))) != nullptr);
        m_ui->click(confirm);
        QTRY_COMPARE(RootWindowDriver::currentPageName(navigator), u"projectConfigScreen"_qs);
        QVERIFY(RootWindowDriver::settle(navigator));
        QTRY_VERIFY(m_ui->find(QStringLiteral("countryInput")) != nullptr);
        m_ui->type("countryInput", "fran");
        QTRY_VERIFY(m_ui->find(QStringLiteral("countryOption_France")) != nullptr);
        m_ui->pressEnter();
        QTRY_COMPARE(m_ui->find("countryInput")->property("text").toString(), u"France"_qs);
        QTRY_VERIFY(m_ui->find(QStringLiteral("countryOption_France")) == nullptr);
        m_ui->type("cityInput", "Lyon");
        m_ui->click("clientTypeLegal");
        QTRY_VERIFY(m_ui->find(QStringLiteral("companyNameInput")) != nullptr);
        m_ui->type("companyNameInput", "Beta Sarl");
        m_ui->type("rccmClientInput", "RC/2025");
        m_ui->type("technicianNameInput", "Marie");
        scrollIntoView(QStringLiteral("saveAndContinue"));
        m_ui->click("saveAndContinue");
        QTRY_COMPARE(RootWindowDriver::currentPageName(navigator), u"mainOperativeScreen"_qs);
        QVERIFY(RootWindowDriver::settle(navigator));
        m_thirdId = m_container->activeProjectIdProvider();
        QTRY_COMPARE(m_ui->find("mainTitle")->property("text").toString(), u"Beta Sarl"_qs);
        QCOMPARE(m_ui->find("mainSubtitle")->property("text").toString(), u"EUR"_qs);

        ComputationNotifier& sheet = m_container->computationNotifierProvider();
        QTest::keyClick(m_ui->window(), Qt::Key_N, Qt::ControlModifier);
        QTRY_COMPARE(sheet.state().rows.size(), 1);
        QTRY_VERIFY(!sheet.isBusy());
        m_ui->click("sheetAdd");
        QTRY_COMPARE(sheet.state().rows.size(), 2);
        QTRY_VERIFY(!sheet.isBusy());
        QTRY_COMPARE(m_ui->find("mainSubtitle")->property("text").toString(),
                     u"2 "_qs + m_container->trProvider().rows() +
                         QStringLiteral(" \u00B7 0,00\u00A0 EUR"));

        m_ui->click("completeProjectButton");
        QQuickItem* yes = nullptr;
        QTRY_VERIFY((yes = m_ui->find(QStringLiteral("projectConfirmYes"))) != nullptr);
        QVERIFY(RootWindowDriver::waitAtRest(yes));
        m_ui->click(yes);
        QTRY_COMPARE(RootWindowDriver::pageNames(navigator), QStringList{"welcomeScreen"});
        const auto manager = m_container->configLifecycleManagerProvider();
        QVERIFY(syncAwait(manager->draftRepository().loadDraftById(m_thirdId))->status ==
                ConfigStatus::completed);
    }

    // The completed project archived from the history, then opened from the project list:
    // its screen is read-only, with the badge, no menu and no bottom bar, deaf to the keys.
    void archiveFromTheHistoryThenOpenItReadOnly() {
        QQuickItem* navigator = m_ui->gateNavigator();
        QVERIFY(RootWindowDriver::settle(navigator));
        QTRY_VERIFY(m_ui->find(QStringLiteral("historyCard")) != nullptr);
        m_ui->click("historyCard");
        QTRY_COMPARE(RootWindowDriver::currentPageName(navigator), u"historyScreen"_qs);
        QVERIFY(RootWindowDriver::settle(navigator));
        QQuickItem* entry = nullptr;
        QTRY_VERIFY((entry = m_ui->find("historyEntry_" + m_thirdId)) != nullptr);
        m_ui->click(m_ui->find("historyArchive", entry));
        QQuickItem* yes = nullptr;
        QTRY_VERIFY((yes = m_ui->find(QStringLiteral("projectConfirmYes"))) != nullptr);
        QVERIFY(RootWindowDriver::waitAtRest(yes));
        m_ui->click(yes);
        const auto manager = m_container->configLifecycleManagerProvider();
        QTRY_VERIFY(syncAwait(manager->draftRepository().loadDraftById(m_thirdId))->status ==
                    ConfigStatus::archived);

        m_ui->click("appBarHomeSmall");
        QVERIFY(RootWindowDriver::settle(navigator));
        QTRY_VERIFY(m_ui->find(QStringLiteral("dashboardCard")) != nullptr);
        m_ui->click("dashboardCard");
        QTRY_COMPARE(RootWindowDriver::currentPageName(navigator), u"projectDashboardScreen"_qs);
        QVERIFY(RootWindowDriver::settle(navigator));
        QQuickItem* archivedFilter = nullptr;
        QTRY_VERIFY((archivedFilter = m_ui->find(QStringLiteral("dashboardFilter_archived"))) !=
                    nullptr);
        m_ui->click(archivedFilter);
        QQuickItem* card = nullptr;
        QTRY_VERIFY((card = m_ui->find("projectCard_" + m_thirdId)) != nullptr);
        m_ui->click(card);
        QTRY_COMPARE(RootWindowDriver::currentPageName(navigator), u"mainOperativeScreen"_qs);
        QVERIFY(RootWindowDriver::settle(navigator));
        QQuickItem* screen = RootWindowDriver::currentPage(navigator);
        QVERIFY(screen->property("isReadOnly").toBool());
        QCOMPARE(m_container->activeProjectIdProvider(), m_thirdId);
        QVERIFY(m_ui->find(QStringLiteral("archivedBadge")) != nullptr);
        QVERIFY(m_ui->find(QStringLiteral("readOnlyBanner")) != nullptr);
        QVERIFY(m_ui->find(QStringLiteral("mainMenuButton")) == nullptr);
        QVERIFY(m_ui->find(QStringLiteral("projectActionBar")) == nullptr);
        ComputationNotifier& sheet = m_container->computationNotifierProvider();
        QTRY_COMPARE(sheet.state().rows.size(), 2);
        QTest::keyClick(m_ui->window(), Qt::Key_N, Qt::ControlModifier);
        QTest::qWait(300);
        QCOMPARE(sheet.state().rows.size(), 2);
        // The back chevron goes back to the list it was opened from.
        m_ui->click("mainEditConfigButton");
        QTRY_COMPARE(RootWindowDriver::currentPageName(navigator), u"projectDashboardScreen"_qs);
        QVERIFY(RootWindowDriver::settle(navigator));
        QVERIFY(m_ui->find(QStringLiteral("projectConfigScreen")) == nullptr);
        QQuickItem* again = nullptr;
        QTRY_VERIFY((again = m_ui->find("projectCard_" + m_thirdId)) != nullptr);
        QVERIFY(RootWindowDriver::waitAtRest(again));
        m_ui->click(again);
        QTRY_COMPARE(RootWindowDriver::currentPageName(navigator), u"mainOperativeScreen"_qs);
        QVERIFY(RootWindowDriver::settle(navigator));
        m_ui->click("mainHomeButton");
        QTRY_COMPARE(RootWindowDriver::pageNames(navigator), QStringList{"welcomeScreen"});
    }

    // Another program holds the file: the history and the project list say so, by the cause,
    // in place of an empty list, each with a retry that shows the list once the file is free;
    // the list's failure page has its way back.
    void aHeldFileIsSaidOnTheHistoryAndTheListAndRetried() {
        QQuickItem* navigator = m_ui->gateNavigator();
        QVERIFY(RootWindowDriver::settle(navigator));
        const QString busy = m_container->trProvider().lookup(u"storeFileBusy");
        const auto shown = [this](const char* name) {
            QQuickItem* item = m_ui->find(QString::fromLatin1(name));
            return item != nullptr && item->isVisible() ? item : nullptr;
        };
        SQLite::Database holder(m_database->databasePath().toStdString(),
                                SQLite::OPEN_READWRITE);
        holder.exec("BEGIN EXCLUSIVE");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^History load: "_qs));
        QTRY_VERIFY(m_ui->find(QStringLiteral("historyCard")) != nullptr);
        m_ui->click("historyCard");
        QTRY_COMPARE(RootWindowDriver::currentPageName(navigator), u"historyScreen"_qs);
        // The store waits its time for the file before it gives up.
        QTRY_VERIFY_WITH_TIMEOUT(shown("historyRetry") != nullptr, 20000);
        QCOMPARE(shown("historyLoadError")->property("text").toString(), busy);
        QVERIFY(shown("historyEmpty") == nullptr);
        holder.exec("ROLLBACK");
        QVERIFY(RootWindowDriver::waitAtRest(shown("historyRetry")));
        m_ui->click(shown("historyRetry"));
        QTRY_VERIFY(m_ui->find("historyEntry_" + m_thirdId) != nullptr);
        QVERIFY(shown("historyRetry") == nullptr);
        m_ui->click("appBarBack");
        QTRY_COMPARE(RootWindowDriver::pageNames(navigator), QStringList{"welcomeScreen"});
        QVERIFY(RootWindowDriver::settle(navigator));

        holder.exec("BEGIN EXCLUSIVE");
        QTRY_VERIFY(m_ui->find(QStringLiteral("dashboardCard")) != nullptr);
        m_ui->click("dashboardCard");
        QTRY_COMPARE(RootWindowDriver::currentPageName(navigator), u"projectDashboardScreen"_qs);
        QTRY_VERIFY_WITH_TIMEOUT(shown("dashboardRetry") != nullptr, 20000);
        QCOMPARE(shown("dashboardLoadError")->property("text").toString(), busy);
        QVERIFY(shown("dashboardGrid") == nullptr);
        QVERIFY(shown("appBarBack") != nullptr);
        holder.exec("ROLLBACK");
        QVERIFY(RootWindowDriver::waitAtRest(shown("dashboardRetry")));
        m_ui->click(shown("dashboardRetry"));
        QTRY_VERIFY(shown("dashboardGrid") != nullptr);
        QVERIFY(shown("dashboardRetry") == nullptr);
        QQuickItem* all = nullptr;
        QTRY_VERIFY((all = m_ui->find(QStringLiteral("dashboardFilter_all"))) != nullptr);
        QVERIFY(RootWindowDriver::waitAtRest(all));
        m_ui->click(all);
        QTRY_VERIFY(m_ui->find("projectCard_" + m_thirdId) != nullptr);
        m_ui->click("appBarHome");
        QTRY_COMPARE(RootWindowDriver::pageNames(navigator), QStringList{"welcomeScreen"});
    }

private:
    // Turns the mouse wheel over the window until the item lies wholly inside it.
    void scrollIntoView(const QString& name) {
        QQuickWindow* window = m_ui->window();
        const QPointF middle(window->width() / 2.0, window->height() / 2.0);
        const auto inside = [&] {
            QQuickItem* item = m_ui->find(name);
            return item != nullptr &&
                   item->mapToScene(QPointF(0, item->height())).y() <= window->height();
        };
        for (int turn = 0; turn < 20 && !inside(); ++turn) {
            QWheelEvent wheel(middle, window->mapToGlobal(middle), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(window, &wheel);
            QTest::qWait(50);
        }
        QTRY_VERIFY(inside());
    }

    // Whether the open modal popup's backdrop is there and darkens what lies under it.
    bool scrimDarkens() const {
        QQuickItem* overlay = nullptr;
        for (QQuickItem* child : m_ui->window()->contentItem()->childItems()) {
            if (child->inherits("QQuickOverlay")) {
                overlay = child;
            }
        }
        if (overlay == nullptr) {
            return false;
        }
        bool found = false;
        for (QQuickItem* child : overlay->childItems()) {
            if (child->inherits("QQuickRectangle") && child->isVisible()) {
                const auto color = child->property("color").value<QColor>();
                if (color.alphaF() < 1.0) {
                    found = true;
                    if (color.lightnessF() > 0.5 || color.alphaF() < 0.3) {
                        return false;
                    }
                }
            }
        }
        return found;
    }

    QString databaseFile() const {
        return QDir(m_folder.folders()->documentsPath()).filePath(QStringLiteral("quillbrook.db"));
    }

    TestFolder m_folder;
    QString m_completedId;
    QString m_thirdId;
    std::unique_ptr<DatabaseHelper> m_database;
    std::unique_ptr<AppContainer> m_container;
    std::unique_ptr<RootWindowDriver> m_ui;
};

QTEST_MAIN(TestUserJourney)
#include "tst_user_journey.moc"
