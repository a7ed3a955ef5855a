/*
 * Drives the sheet's menu through pricing, export and templates, and checks the results in the
 * notifier's rows, in the documents folder and in what the fake opener recorded. The test slots
 * run in declaration order and build on one another: the two rows added from the picker are part
 * of the template that is saved, and that template is what the other project loads. Most menu
 * steps go through choose, and the export messages through useMessageAction. The row counts follow
 * from this chain, so a change in one step shifts the numbers expected later.
 */
#include "core/utils/clock.h"
#include "data/database/database_helper.h"
#include "domain/repositories/computation_row_repository.h"
#include "domain/usecases/project/config_lifecycle_manager.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/widgets/common/snack_bar_helper.h"
#include "support/computation_row_samples.h"
#include "support/fake_platform.h"
#include "support/journey_run.h"
#include "support/menu_driver.h"
#include "support/root_window_driver.h"
#include "support/sync_await.h"
#include "support/test_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

// From the home page into a project's sheet, as a user prices it from the price list, exports
// its documents, keeps it as a template and adds that template to another project. Two pending
// projects wait in the store before the window opens; the desktop's opener is a fake.
class TestSheetActionsJourney : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        m_run.prepare();
        // Replaced before the window is shown, so that no step reaches the desktop's own opener.
        // The test keeps its pointer to the fake and reads from it what was opened.
        m_run.container->replacePlatform({.desktopOpener = m_opener});
        const auto manager = m_run.container->configLifecycleManagerProvider();
        // Two rows in each; which one the home page offers to continue is the home page's rule.
        auto rows = m_run.container->computationRowRepositoryProvider();
        // Both projects have the same client name, so the workbook pattern BoQ_Edil_Srl_* fits
        // whichever of them the home page continues.
        for (const char* client : {"Edil Srl", "Edil Srl"}) {
            const QString id = pendingProject(*manager, client);
            // The row ids are built from the project id, with the order numbers 1 and 2; the
            // template step relies on both to recognise the project's own rows.
            syncAwait(rows->replaceLiveRows(id, {RowSamples::bareRow(id + "-1", id, 1),
                                                 RowSamples::bareRow(id + "-2", id, 2)}));
            m_projectIds.append(id);
        }
        QVERIFY(m_run.showWindow());
    }

    void init() { RootWindowDriver::failOnEveryWarning(); }

    void cleanupTestCase() { m_run.close(); }

    void continueIntoTheSheet() {
        QVERIFY(m_run.resumePendingProject());
        QTRY_COMPARE(sheet().state().rows.size(), 2);
        // Which project was continued is known only now, so the two ids are sorted out here: if
        // the first seeded id is active, the other is at index 1, otherwise at index 0.
        m_firstId = m_run.container->activeProjectIdProvider();
        m_otherId = m_projectIds.at(m_projectIds.at(0) == m_firstId ? 1 : 0);
    }

    // Two taps in the picker add two rows, counted in its header.
    void priceFromThePicker() {
        choose("price_list");
        QQuickItem* tile = nullptr;
        // The assignment sits inside the condition so that each poll looks the tile up again, and
        // the one found is kept for the clicks.
        QTRY_VERIFY((tile = firstPickerTile()) != nullptr);
        // A QML popup is a QObject and not an Item, hence findChild with the plain object type.
        QObject* picker = m_run.ui->root()->findChild<QObject*>("priceListPicker");
        QTRY_VERIFY(picker->property("opened").toBool());
        m_run.ui->click(tile);
        // The two seeded rows and one tap make three. Tapping the same tile again adds a further
        // row instead of merging with the first, which makes four.
        QTRY_COMPARE(sheet().state().rows.size(), 3);
        m_run.ui->click(tile);
        QTRY_COMPARE(sheet().state().rows.size(), 4);
        // The badge counts what was inserted from the picker, +2, and not the sheet's four rows.
        QTRY_COMPARE(m_run.ui->find("pickerInsertedBadge")->property("text").toString(), u"+2"_qs);
        m_run.ui->click("pickerClose");
        QTRY_VERIFY(!picker->property("visible").toBool());
    }

    // The PDF and the workbook are written; their messages open the file and the folder.
    void exportTheDocuments() {
        choose("pdf");
        useMessageAction();
        // The fake keeps its list across both exports, so the PDF is entry 0 and the workbook's
        // action adds entry 1.
        QTRY_COMPARE(m_opener->opened.size(), 1);
        const QString pdf = m_opener->opened[0].toLocalFile();
        QVERIFY2(pdf.endsWith(u".pdf"_qs) && QFileInfo::exists(pdf), qPrintable(pdf));
        QCOMPARE(QFileInfo(pdf).absolutePath(),
                 QFileInfo(m_run.folder.folders()->documentsPath()).absoluteFilePath());

        choose("excel");
        useMessageAction();
        QTRY_COMPARE(m_opener->opened.size(), 2);
        // This message opens the folder and not the file, so the workbook itself is looked for by
        // name below. Both sides are made absolute before they are compared.
        QCOMPARE(QFileInfo(m_opener->opened[1].toLocalFile()).absoluteFilePath(),
                 QFileInfo(m_run.folder.folders()->documentsPath()).absoluteFilePath());
        QVERIFY(!QDir(m_run.folder.folders()->documentsPath())
                     .entryList({QStringLiteral("BoQ_Edil_Srl_*.xlsx")})
                     .isEmpty());
    }

    void saveAsTemplate() {
        choose("save_template");
        QObject* dialog = m_run.ui->root()->findChild<QObject*>("saveTemplateDialog");
        QTRY_VERIFY(dialog->property("opened").toBool());
        m_run.ui->type(QStringLiteral("templateNameInput"), QStringLiteral("Base"));
        m_run.ui->click("templateNameConfirm");
        // The expected text comes from the container's own translations, so the check doesn't
        // depend on the language in use.
        QTRY_COMPARE(snacks().message(), m_run.container->trProvider().lookup(u"templateSaved"));
        QTRY_VERIFY(!dialog->property("visible").toBool());
    }

    // In the other project, the template's rows come after the project's own.
    void loadTheTemplateIntoAnotherProject() {
        QQuickItem* navigator = m_run.ui->gateNavigator();
        m_run.ui->click("mainHomeButton");
        // The page change has to end before the next click, or the click could land on a moving
        // page.
        QVERIFY(RootWindowDriver::settle(navigator));
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("dashboardCard")) != nullptr);
        m_run.ui->click("dashboardCard");
        QTRY_COMPARE(RootWindowDriver::currentPageName(navigator), u"projectDashboardScreen"_qs);
        QVERIFY(RootWindowDriver::settle(navigator));
        QQuickItem* card = nullptr;
        // The card's object name carries the project id, which picks the other project whatever
        // the order of the cards.
        QTRY_VERIFY((card = m_run.ui->find("projectCard_" + m_otherId)) != nullptr);
        m_run.ui->click(card);
        QTRY_COMPARE(RootWindowDriver::currentPageName(navigator), u"mainOperativeScreen"_qs);
        QVERIFY(RootWindowDriver::settle(navigator));
        QTRY_COMPARE(m_run.container->activeProjectIdProvider(), m_otherId);
        // The first project holds four rows by now, so a count of two shows that the sheet has
        // changed to the other project's rows.
        QTRY_COMPARE(sheet().state().rows.size(), 2);

        choose("load_template");
        QQuickItem* option = nullptr;
        QTRY_VERIFY((option = m_run.ui->find(QStringLiteral("templateOption"))) != nullptr);
        QObject* dialog = m_run.ui->root()->findChild<QObject*>("loadTemplateDialog");
        QTRY_VERIFY(dialog->property("opened").toBool());
        m_run.ui->click(option);
        // Two rows of its own and the template's four, the two seeded and the two from the picker,
        // make six.
        QTRY_COMPARE(sheet().state().rows.size(), 6);
        const SharedRowList& rows = sheet().state().rows;
        QCOMPARE(rows[0].id, m_otherId + "-1");
        QCOMPARE(rows[1].id, m_otherId + "-2");
        // The project's own rows hold the order numbers 1 and 2, so a loaded row must have a
        // number above 2 to come after them.
        for (qsizetype i = 2; i < rows.size(); ++i) {
            QVERIFY(rows[i].orderNumber > 2);
        }
        // The load's own sort into sections runs a turn later, within the same step.
        QTRY_VERIFY(!sheet().isBusy());
    }

private:
    // Returns the id of a saved draft whose last step is the sheet, which is what lets the home
    // page offer it to be continued there.
    static QString pendingProject(ConfigLifecycleManager& manager, const QString& client) {
        ConfigDraft draft = syncAwait(manager.createNewDraft());
        draft = draft.copyWith(QDateTime::currentDateTime(), {.lastStep = ConfigDraft::stepMetrics,
                                                              .clientType = ClientType::physical,
                                                              .clientName = client});
        syncAwait(manager.saveDraft(draft));
        return draft.draftId;
    }

    ComputationNotifier& sheet() const { return m_run.container->computationNotifierProvider(); }
    SnackBarHelper& snacks() const { return m_run.container->snackBarHelperProvider(); }

    /// Opens the sheet's menu and chooses the entry of that value.
    void choose(const QString& value) const {
        MenuDriver::choose(*m_run.ui, QStringLiteral("sheetMenu"),
                           QStringLiteral("sheetMenuItem_") + value);
    }

    /// The action of the message on screen, once the message has faded in.
    void useMessageAction() const {
        // The helper returns void because a QTRY macro that fails leaves its function with a plain
        // return.
        QQuickItem* bar = nullptr;
        QTRY_VERIFY((bar = m_run.ui->find(QStringLiteral("snackBar"))) != nullptr &&
                    m_run.ui->find(QStringLiteral("snackBarAction"), bar) != nullptr);
        // The bar exists before its fade has ended; full opacity marks the moment to click.
        QTRY_COMPARE(bar->opacity(), 1.0);
        m_run.ui->click(m_run.ui->find(QStringLiteral("snackBarAction"), bar));
    }

    // Asks the list for its first delegate by name, through the meta-object. The result stays null
    // while the list is missing or has not built that delegate, so callers poll until a tile comes
    // back.
    QQuickItem* firstPickerTile() const {
        QQuickItem* items = m_run.ui->find(QStringLiteral("pickerItems"));
        QQuickItem* tile = nullptr;
        if (items != nullptr) {
            QMetaObject::invokeMethod(items, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, tile),
                                      Q_ARG(int, 0));
        }
        return tile;
    }

    JourneyRun m_run;
    // Shared with the container's platform, so that both see the same list of opened addresses.
    std::shared_ptr<FakeDesktopOpener> m_opener = std::make_shared<FakeDesktopOpener>();
    // Filled in the order the projects are seeded; the two ids below stay empty until
    // continueIntoTheSheet has run.
    QStringList m_projectIds;
    QString m_firstId;
    QString m_otherId;
};

QTEST_MAIN(TestSheetActionsJourney)
#include "tst_sheet_actions_journey.moc"
