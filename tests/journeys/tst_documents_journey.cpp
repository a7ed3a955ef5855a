#include "core/utils/clock.h"
#include "data/database/database_helper.h"
#include "domain/repositories/computation_row_repository.h"
#include "domain/usecases/project/config_lifecycle_manager.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/widgets/common/snack_bar_helper.h"
#include "services/exports/document_conventions.h"
#include "support/computation_row_samples.h"
#include "support/fake_platform.h"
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
        RootWindowDriver::prepareViews();
        m_database = std::make_unique<DatabaseHelper>(m_folder.folders());
        m_container =
            std::make_unique<AppContainer>(*m_database, m_folder.folders(), systemClock());
        m_container->replacePlatform({.desktopOpener = m_opener});
        const auto manager = m_container->configLifecycleManagerProvider();
        ConfigDraft draft = syncAwait(manager->createNewDraft());
        draft = draft.copyWith(QDateTime::currentDateTime(), {.lastStep = ConfigDraft::stepMetrics,
                                                              .clientType = ClientType::physical,
                                                              .clientName = u"Edil Srl"_qs});
        syncAwait(manager->saveDraft(draft));
        QList<ComputationRow> rows;
        for (int i = 1; i <= 3; ++i) {
            ComputationRow row =
                RowSamples::bareRow(draft.draftId + QString::number(i), draft.draftId, i);
            row.manualQuantity = i;
            row.unitPrice = 100;
            row.sectionName = i == 2 ? u"masonry"_qs : QString();
            rows.append(row);
        }
        syncAwait(
            m_container->computationRowRepositoryProvider()->replaceLiveRows(draft.draftId, rows));
        m_ui = std::make_unique<RootWindowDriver>(QSize(1024, 768));
        QVERIFY(m_ui->loaded());
        QVERIFY(m_ui->exposed());
    }

    void init() { RootWindowDriver::failOnEveryWarning(); }

    void cleanupTestCase() {
        m_ui.reset();
        m_container.reset();
        m_database.reset();
    }

    void continueIntoTheSheet() {
        QQuickItem* card = nullptr;
        QTRY_VERIFY((card = m_ui->find(QStringLiteral("continueCard"))) != nullptr);
        m_ui->click(card);
        QTRY_COMPARE(RootWindowDriver::pageNames(m_ui->gateNavigator()),
                     (QStringList{"welcomeScreen", "mainOperativeScreen"}));
        QVERIFY(RootWindowDriver::settle(m_ui->gateNavigator()));
        QTRY_COMPARE(m_container->computationNotifierProvider().state().rows.size(), 3);
    }

    void exportTheSummary() {
        choose(u"summary"_qs);
        QTRY_COMPARE(RootWindowDriver::currentPageName(m_ui->gateNavigator()), u"summaryScreen"_qs);
        QVERIFY(RootWindowDriver::settle(m_ui->gateNavigator()));
        m_ui->click(u"summaryExportButton"_qs);
        const QString name =
            DocumentConventions::summaryPdfFileName(u"Edil Srl"_qs, QDate::currentDate());
        QTRY_VERIFY_WITH_TIMEOUT(snacks().message().endsWith(name), 20000);
        QVERIFY(QFileInfo::exists(
            DocumentConventions::documentsFilePath(m_container->appFoldersProvider(), name)));
        m_ui->click(u"appBarBack"_qs);
        QTRY_COMPARE(RootWindowDriver::currentPageName(m_ui->gateNavigator()),
                     u"mainOperativeScreen"_qs);
        QVERIFY(RootWindowDriver::settle(m_ui->gateNavigator()));
    }

    void exportFromThePreview() {
        choose(u"preview"_qs);
        QTRY_COMPARE(RootWindowDriver::currentPageName(m_ui->gateNavigator()), u"previewScreen"_qs);
        QVERIFY(RootWindowDriver::settle(m_ui->gateNavigator()));
        QTRY_VERIFY(m_ui->find(u"previewTable"_qs) != nullptr);
        m_ui->click(u"previewExportButton"_qs);
        QQuickItem* bar = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((bar = m_ui->find(QStringLiteral("snackBar"))) != nullptr &&
                                     m_ui->find(QStringLiteral("snackBarAction"), bar) != nullptr,
                                 20000);
        QTRY_COMPARE(bar->opacity(), 1.0);
        m_ui->click(m_ui->find(QStringLiteral("snackBarAction"), bar));
        QTRY_COMPARE(m_opener->opened.size(), 1);
        QCOMPARE(QFileInfo(m_opener->opened[0].toLocalFile()).fileName(),
                 DocumentConventions::takeoffPdfFileName(u"Edil Srl"_qs, QDate::currentDate()));
        QCOMPARE(RootWindowDriver::currentPageName(m_ui->gateNavigator()), u"previewScreen"_qs);
        m_ui->click(u"previewClose"_qs);
        QTRY_COMPARE(RootWindowDriver::currentPageName(m_ui->gateNavigator()),
                     u"mainOperativeScreen"_qs);
    }

private:
    SnackBarHelper& snacks() const { return m_container->snackBarHelperProvider(); }

    /// Opens the sheet's menu and chooses the entry of that value.
    void choose(const QString& value) const {
        m_ui->click("sheetMenu");
        QQuickItem* entry = nullptr;
        QTRY_VERIFY((entry = m_ui->find(QStringLiteral("sheetMenuItem_") + value)) != nullptr);
        QTRY_VERIFY(entry->property("menu").value<QObject*>()->property("opened").toBool());
        MenuDriver::scrollIntoView(entry);
        m_ui->click(entry);
    }

    TestFolder m_folder;
    std::unique_ptr<DatabaseHelper> m_database;
    std::unique_ptr<AppContainer> m_container;
    std::shared_ptr<FakeDesktopOpener> m_opener = std::make_shared<FakeDesktopOpener>();
    std::unique_ptr<RootWindowDriver> m_ui;
};

QTEST_MAIN(TestDocumentsJourney)
#include "tst_documents_journey.moc"
