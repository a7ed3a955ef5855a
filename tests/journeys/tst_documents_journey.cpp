/*
 * Runs one continuous session in which each slot starts on the page the previous one left. Qt Test
 * calls the slots in the order they are declared, so the sheet must be opened first, and the
 * summary slot has to return to it before the preview slot can use its menu. The draft and its
 * rows are stored before the window opens, and m_run holds the container and window that the slots
 * share. Expected file names are worked out from the open project's configuration and the current
 * date.
 */
#include "core/utils/clock.h"
#include "data/database/database_helper.h"
#include "domain/repositories/computation_row_repository.h"
#include "domain/usecases/project/config_lifecycle_manager.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/project_config_notifier.h"
#include "presentation/widgets/common/snack_bar_helper.h"
#include "services/exports/document_conventions.h"
#include "support/computation_row_samples.h"
#include "support/fake_platform.h"
#include "support/journey_run.h"
#include "support/menu_driver.h"
#include "support/root_window_driver.h"
#include "support/sync_await.h"
#include "support/test_folder.h"

#include <QFileInfo>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

// From the home page into a priced project's sheet, to its summary and back, and to its print
// preview, exporting from each; the desktop's opener is a fake.
class TestDocumentsJourney : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        m_run.prepare();
        // Replaced after prepare(), which sets up the container, and before the window is shown,
        // so the exports already meet the fake opener.
        m_run.container->replacePlatform({.desktopOpener = m_opener});
        const auto manager = m_run.container->configLifecycleManagerProvider();
        ConfigDraft draft = syncAwait(manager->createNewDraft());
        draft = draft.copyWith(QDateTime::currentDateTime(), {.lastStep = ConfigDraft::stepMetrics,
                                                              .clientType = ClientType::physical,
                                                              .clientName = u"Edil Srl"_qs});
        syncAwait(manager->saveDraft(draft));
        QList<ComputationRow> rows;
        for (int i = 1; i <= 3; ++i) {
            ComputationRow row =
                RowSamples::bareRow(draft.draftId + QString::number(i), draft.draftId, i);
            // The rows are worth 100, 200 and 300, and only the middle one has a section, so the
            // documents get rows of both kinds.
            row.manualQuantity = i;
            row.unitPrice = 100;
            row.sectionName = i == 2 ? u"masonry"_qs : QString();
            rows.append(row);
        }
        syncAwait(m_run.container->computationRowRepositoryProvider()->replaceLiveRows(
            draft.draftId, rows));
        // A failure here, in initTestCase(), makes Qt Test skip the slots that depend on the
        // window.
        QVERIFY(m_run.showWindow());
    }

    // Qt Test forgets its warning rules when a test function ends, so the rule is set again before
    // each slot rather than once at the start.
    void init() { RootWindowDriver::failOnEveryWarning(); }

    void cleanupTestCase() { m_run.close(); }

    void continueIntoTheSheet() {
        QVERIFY(m_run.resumePendingProject());
        QTRY_COMPARE(m_run.container->computationNotifierProvider().state().rows.size(), 3);
    }

    void exportTheSummary() {
        choose(u"summary"_qs);
        QTRY_COMPARE(RootWindowDriver::currentPageName(m_run.ui->gateNavigator()),
                     u"summaryScreen"_qs);
        // The page's name alone does not show that the navigator has come to rest, so the click
        // waits for settle().
        QVERIFY(RootWindowDriver::settle(m_run.ui->gateNavigator()));
        m_run.ui->click(u"summaryExportButton"_qs);
        const QString name =
            DocumentConventions::summaryPdfFileName(config(), QDate::currentDate());
        // Only the end of the message is compared, which leaves its wording free. Writing the PDF
        // gets 20 seconds in place of the macro's default of five.
        QTRY_VERIFY_WITH_TIMEOUT(snacks().message().endsWith(name), 20000);
        // The message only claims an export; this shows that the file is in the documents folder.
        QVERIFY(QFileInfo::exists(
            DocumentConventions::documentsFilePath(m_run.container->appFoldersProvider(), name)));
        m_run.ui->click(u"appBarBack"_qs);
        QTRY_COMPARE(RootWindowDriver::currentPageName(m_run.ui->gateNavigator()),
                     u"mainOperativeScreen"_qs);
        QVERIFY(RootWindowDriver::settle(m_run.ui->gateNavigator()));
    }

    void exportFromThePreview() {
        choose(u"preview"_qs);
        QTRY_COMPARE(RootWindowDriver::currentPageName(m_run.ui->gateNavigator()),
                     u"previewScreen"_qs);
        QVERIFY(RootWindowDriver::settle(m_run.ui->gateNavigator()));
        QTRY_VERIFY(m_run.ui->find(u"previewTable"_qs) != nullptr);
        m_run.ui->click(u"previewExportButton"_qs);
        QQuickItem* bar = nullptr;
        // The macro evaluates its condition again and again, so bar ends up as the item found
        // last. The action is looked up inside that bar, and only once the bar is not null.
        QTRY_VERIFY_WITH_TIMEOUT((bar = m_run.ui->find(QStringLiteral("snackBar"))) != nullptr &&
                                     m_run.ui->find(QStringLiteral("snackBarAction"), bar) !=
                                         nullptr,
                                 20000);
        // Waits until the bar is fully opaque before its action is clicked.
        QTRY_COMPARE(bar->opacity(), 1.0);
        m_run.ui->click(m_run.ui->find(QStringLiteral("snackBarAction"), bar));
        // The opener has recorded the whole session, so a count of one also shows that the
        // summary's export opened nothing by itself.
        QTRY_COMPARE(m_opener->opened.size(), 1);
        QCOMPARE(QFileInfo(m_opener->opened[0].toLocalFile()).fileName(),
                 DocumentConventions::takeoffPdfFileName(config(), QDate::currentDate()));
        QCOMPARE(RootWindowDriver::currentPageName(m_run.ui->gateNavigator()), u"previewScreen"_qs);
        m_run.ui->click(u"previewClose"_qs);
        QTRY_COMPARE(RootWindowDriver::currentPageName(m_run.ui->gateNavigator()),
                     u"mainOperativeScreen"_qs);
    }

private:
    SnackBarHelper& snacks() const { return m_run.container->snackBarHelperProvider(); }
    /// The open project's configuration, whose client and identifier name the documents.
    ProjectConfig config() const {
        return m_run.container->projectConfigNotifierProvider().state().config;
    }

    /// Opens the sheet's menu and chooses the entry of that value.
    void choose(const QString& value) const {
        // The menu's entries are found by object name, the prefix followed by the value: "summary"
        // becomes "sheetMenuItem_summary".
        MenuDriver::choose(*m_run.ui, QStringLiteral("sheetMenu"),
                           QStringLiteral("sheetMenuItem_") + value);
    }

    JourneyRun m_run;
    // Shared, so the test can still read what was opened after handing the fake to the container.
    std::shared_ptr<FakeDesktopOpener> m_opener = std::make_shared<FakeDesktopOpener>();
};

QTEST_MAIN(TestDocumentsJourney)
#include "tst_documents_journey.moc"
