#include "core/utils/clock.h"
#include "core/utils/number_formatter.h"
#include "data/database/database_helper.h"
#include "data/repositories/computation_row_repository_impl.h"
#include "data/repositories/variant_repository_impl.h"
#include "domain/usecases/project/config_lifecycle_manager.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/contract/price_revision_notifier.h"
#include "presentation/providers/panel_fraction_notifier.h"
#include "support/amount_lines.h"
#include "support/computation_row_samples.h"
#include "support/fake_platform.h"
#include "support/journey_run.h"
#include "support/root_window_driver.h"
#include "support/sync_await.h"
#include "support/test_folder.h"

#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <SQLiteCpp/Database.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

// A surveyor's way through the price modules of an open project, in the desktop window's
// module panel: the hourly rate typed into the price analysis, a price revision added, and
// the economic framework's works, which take in the variants' balance.
class TestRevisionJourney : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        m_run.prepare();
        m_run.container->languageNotifierProvider().setCode(QStringLiteral("en"));
        prepareProject();
        QVERIFY(m_run.showWindow());
    }

    void init() { RootWindowDriver::failOnEveryWarning(); }

    void cleanupTestCase() { m_run.close(); }

    // Home offers the project on its sheet; its modules button opens the panel beside it, and
    // the divider gives the panel half the window, room for the six tabs side by side.
    void openTheProjectAndItsPanel() {
        QVERIFY(m_run.resumePendingProject());
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("sheetModules")) != nullptr);
        m_run.ui->click("sheetModules");
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("modulePanel")) != nullptr);
        m_run.container->panelFractionProvider().set(PanelFractionNotifier::maximum);
        QTRY_COMPARE(m_run.ui->find(QStringLiteral("modulePanel"))->width(),
                     PanelFractionNotifier::maximum * m_run.ui->window()->width());
    }

    // The hourly rate typed into the price analysis is in the store at once.
    void hourlyRateIntoTheStore() {
        m_run.ui->click("moduleTab_priceAnalysis");
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("priceAnalysisScreen")) != nullptr);
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("hourlyRateInput")) != nullptr);
        m_run.ui->type("hourlyRateInput", "25");
        QTRY_COMPARE(storedHourlyRate(), 25.0);
        QCOMPARE(m_run.ui->find("hourlyRateInput")->property("suffix").toString(), u"€/h"_qs);
    }

    // A revision added through the dialog shows as a card under the banner of its total.
    void addARevision() {
        m_run.ui->click("moduleTab_priceRevision");
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("priceRevisionScreen")) != nullptr);
        QVERIFY(m_run.ui->find(QStringLiteral("totalCompensationBanner")) == nullptr);
        m_run.ui->click("addRevisionButton");
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("revisionConfirm")) != nullptr);
        QTRY_VERIFY(m_run.ui->find("revisionDescriptionInput")->hasActiveFocus());
        for (const char* key : {"S", "t", "e", "e", "l"}) {
            QTest::keyClick(m_run.ui->window(), key[0]);
        }
        m_run.ui->type("revisionContractPriceInput", "100");
        m_run.ui->type("revisionActualPriceInput", "110");
        m_run.ui->type("revisionQuantityInput", "10");
        m_run.ui->click("revisionConfirm");
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("revisionConfirm")) == nullptr);
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("revisionCard")) != nullptr);
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("totalCompensationBanner")) != nullptr);
        QCOMPARE(m_run.ui->find("totalCompensationText")->property("text").toString(),
                 u"50,00\u00A0 EUR"_qs);
        QCOMPARE(m_run.container->priceRevisionProvider().state().size(), 1);
    }

    // The framework's total works are the bill's total with the variants' balance, and each
    // of its amounts stands on its own line as the screen first shows.
    void frameworkTotalWorks() {
        m_run.ui->click("moduleTab_quadroEconomico");
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("quadroEconomicoScreen")) != nullptr);
        const QString expected =
            NumberFormatter::formatCurrency(billTotal + variantBalance, CurrencyType::eur);
        QTRY_COMPARE(m_run.ui->find("qeTotalWorks")->property("amount").toString(), expected);
        QVERIFY(m_run.ui->find(QStringLiteral("qeVariantBalance")) != nullptr);
        QQuickItem* screen = m_run.ui->find(QStringLiteral("quadroEconomicoScreen"));
        QVERIFY(RootWindowDriver::waitAtRest(m_run.ui->find(QStringLiteral("qeTotalWorks"))));
        const AmountLines::Reading lines = AmountLines::read(screen);
        QVERIFY(lines.amounts >= 4);
        QVERIFY2(lines.misplaced.isEmpty(), qPrintable(lines.misplaced.join(u"; "_qs)));
    }

    // Pictures of the three screens in the panel of a desktop window, light and dark, only
    // when QB_VIEW_SHOTS names a folder.
    void shotsForALook() {
        const QString dir = qEnvironmentVariable("QB_VIEW_SHOTS");
        if (dir.isEmpty()) {
            QSKIP("pictures only on request");
        }
        m_run.ui->window()->resize(1440, 900);
        for (const bool dark : {false, true}) {
            if (dark) {
                m_run.container->themeModeProvider().setDark();
            } else {
                m_run.container->themeModeProvider().setLight();
            }
            for (const char* module : {"priceAnalysis", "priceRevision", "quadroEconomico"}) {
                m_run.ui->click(u"moduleTab_"_qs + QString::fromLatin1(module));
                QTest::qWait(600);
                QVERIFY(m_run.ui->grab().save(
                    QStringLiteral("%1/panel_%2_1440x900_%3.png")
                        .arg(dir, QString::fromLatin1(module), dark ? u"dark" : u"light")));
            }
        }
    }

private:
    static constexpr double billTotal = 12 * 85.0 + 40 * 12.5;
    static constexpr double variantBalance = -150.0;

    // A project on its sheet with two priced bill rows and one variant line that lowers the
    // bill by 150.
    void prepareProject() {
        const std::shared_ptr<ConfigLifecycleManager> lifecycle =
            m_run.container->configLifecycleManagerProvider();
        ConfigDraft draft = syncAwait(lifecycle->createNewDraft());
        draft.lastStep = ConfigDraft::stepMetrics;
        draft.clientName = QStringLiteral("Edil Srl");
        draft.city = QStringLiteral("Torino");
        draft.technicianName = QStringLiteral("Ada");
        syncAwait(lifecycle->saveDraft(draft));
        m_projectId = draft.draftId;

        ComputationRowRepositoryImpl rows(*m_run.database);
        ComputationRow concrete = RowSamples::bareRow(QStringLiteral("r1"), m_projectId, 1);
        concrete.description = QStringLiteral("Concrete slab");
        concrete.manualQuantity = 12.0;
        concrete.unitPrice = 85.0;
        ComputationRow plaster = RowSamples::bareRow(QStringLiteral("r2"), m_projectId, 2);
        plaster.description = QStringLiteral("Plaster");
        plaster.manualQuantity = 40.0;
        plaster.unitPrice = 12.5;
        syncAwait(rows.insert(concrete));
        syncAwait(rows.insert(plaster));

        VariantRepositoryImpl variants(*m_run.database);
        VariantRecord line;
        line.id = QStringLiteral("v1");
        line.projectId = m_projectId;
        line.description = QStringLiteral("Plaster");
        line.baselineQuantity = 40.0;
        line.approvedQuantity = 28.0;
        line.unitPrice = 12.5;
        syncAwait(variants.insert(line));
    }

    /// -1 while the store has no record, or holds its file for a write.
    double storedHourlyRate() {
        try {
            SQLite::Database c(m_run.database->databasePath().toStdString(), SQLite::OPEN_READONLY,
                               20000);
            c.setBusyTimeout(2000);
            SQLite::Statement read(c,
                                   "SELECT hourly_rate FROM project_config WHERE project_id = ?");
            read.bind(1, m_projectId.toStdString());
            return read.executeStep() ? read.getColumn(0).getDouble() : -1.0;
        } catch (const SQLite::Exception&) {
            return -1.0;
        }
    }

    JourneyRun m_run;
    QString m_projectId;
};

QTEST_MAIN(TestRevisionJourney)
#include "tst_revision_journey.moc"
