#include "core/utils/clock.h"
#include "data/database/database_helper.h"
#include "data/repositories/computation_row_repository_impl.h"
#include "domain/usecases/project/config_lifecycle_manager.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/module_panel_notifier.h"
#include "presentation/providers/theme_mode_notifier.h"
#include "presentation/widgets/common/snack_bar_helper.h"
#include "support/root_window_driver.h"
#include "support/sync_await.h"
#include "support/test_folder.h"

#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

// From home to a certificate: a project with a described and priced bill row, resumed from the
// home page; its measurement book in the module panel books two measurements, and the
// certificate tab closes a period over them.
class TestLibrettoJourney : public QObject {
    Q_OBJECT

    int measurementsOnTheSheet() const {
        int count = 0;
        for (const ComputationRow& row : m_container->computationNotifierProvider().state().rows) {
            count += row.isAccounting ? 1 : 0;
        }
        return count;
    }
    QObject* popup(const QString& name) const { return m_ui->root()->findChild<QObject*>(name); }
    QString message() const { return m_container->snackBarHelperProvider().message(); }

private slots:
    void initTestCase() {
        RootWindowDriver::prepareViews();
        m_database = std::make_unique<DatabaseHelper>(m_folder.folders());
        m_container =
            std::make_unique<AppContainer>(*m_database, m_folder.folders(), systemClock());
        // The project, on its sheet, with one bill row, in the store before the window opens.
        auto lifecycle = m_container->configLifecycleManagerProvider();
        const ConfigDraft created = syncAwait(lifecycle->createNewDraft());
        const ConfigDraft named = created.copyWith(
            QDateTime::currentDateTime(),
            {.lastStep = QStringLiteral("metrics"), .clientName = QStringLiteral("Edil Srl")});
        syncAwait(lifecycle->saveDraft(named));
        ComputationRow bill{.id = QStringLiteral("bill-1"),
                            .projectId = named.draftId,
                            .orderNumber = 1,
                            .description = QStringLiteral("Muratura in blocchi"),
                            .category = CategoryType::newConstruction,
                            .unitPrice = 40.0};
        ComputationRowRepositoryImpl rows(*m_database);
        syncAwait(rows.insert(bill));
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

    void resumeTheProjectOnItsSheet() {
        QTRY_VERIFY(m_ui->find(QStringLiteral("continueCard")) != nullptr);
        m_ui->click("continueCard");
        QTRY_COMPARE(RootWindowDriver::pageNames(m_ui->gateNavigator()),
                     (QStringList{"welcomeScreen", "mainOperativeScreen"}));
        QVERIFY(RootWindowDriver::settle(m_ui->gateNavigator()));
        QTRY_COMPARE(m_container->computationNotifierProvider().state().rows.size(), 1);
    }

    void theModulesButtonOpensTheMeasurementBook() {
        QTRY_VERIFY(m_ui->find(QStringLiteral("sheetModules")) != nullptr);
        m_ui->click("sheetModules");
        QTRY_VERIFY(m_ui->find(QStringLiteral("modulePanel")) != nullptr);
        QTRY_VERIFY(m_ui->find(QStringLiteral("librettoScreen")) != nullptr);
        QTRY_VERIFY(m_ui->find(QStringLiteral("librettoItemCard")) != nullptr);
    }

    void bookTwoMeasurements() {
        QQuickItem* card = m_ui->find(QStringLiteral("librettoItemCard"));
        m_ui->click(m_ui->find(QStringLiteral("librettoAddMeasurement"), card));
        QTRY_COMPARE(measurementsOnTheSheet(), 1);
        QTRY_VERIFY(message().contains(u"Muratura in blocchi"_qs));
        m_ui->click(m_ui->find(QStringLiteral("librettoAddMeasurement"), card));
        QTRY_COMPARE(measurementsOnTheSheet(), 2);
        // The sheet beside the panel shows the two measurements among its rows.
        QTRY_COMPARE(m_ui->find(QStringLiteral("sheetList"))->property("count").toInt(), 3);
        QTRY_COMPARE(m_ui->find(QStringLiteral("librettoItemPercent"))->property("text").toString(),
                     u"200%"_qs);
    }

    void closeAPeriodOnTheCertificateTab() {
        m_ui->click("moduleTab_sal");
        QTRY_VERIFY(m_ui->find(QStringLiteral("salScreen")) != nullptr);
        QTRY_VERIFY(m_ui->find(QStringLiteral("salUnpaidBanner")) != nullptr);
        m_ui->click("salGenerateButton");
        QTRY_VERIFY(popup(QStringLiteral("salCloseDialog")) != nullptr &&
                    popup(QStringLiteral("salCloseDialog"))->property("opened").toBool());
        m_ui->click("salCloseConfirm");
        QTRY_VERIFY(!popup(QStringLiteral("salCloseDialog"))->property("visible").toBool());
        QTRY_VERIFY(message().startsWith(u"SAL 1 — "_qs));
        QTRY_VERIFY(m_ui->find(QStringLiteral("salCard")) != nullptr);
        QTRY_VERIFY(m_ui->find(QStringLiteral("salUnpaidBanner")) == nullptr);
    }

    // Pictures for a look, only when QB_VIEW_SHOTS names a folder: both screens in the panel at
    // 1440x900 with the closing dialog and its date picker, and the measurement book as its
    // page at 834x1112, light and dark.
    void shotsForALook() {
        const QString dir = QString::fromLocal8Bit(qgetenv("QB_VIEW_SHOTS"));
        if (dir.isEmpty()) {
            QSKIP("pictures only on request");
        }
        // One more uncovered measurement, so that the banner and the dialog have something.
        m_ui->click("moduleTab_libretto");
        QTRY_VERIFY(m_ui->find(QStringLiteral("librettoAddMeasurement")) != nullptr);
        m_ui->click("librettoAddMeasurement");
        QTRY_COMPARE(measurementsOnTheSheet(), 3);
        const auto grab = [&](const QString& name) {
            QTest::qWait(400);
            QVERIFY(m_ui->grab().save(dir + u'/' + name + QStringLiteral(".png")));
        };
        m_ui->window()->resize(1440, 900);
        for (const bool dark : {false, true}) {
            const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
            if (dark) {
                m_container->themeModeProvider().setDark();
            } else {
                m_container->themeModeProvider().setLight();
            }
            if (m_container->activeModuleProvider().activeModuleName() != u"libretto") {
                m_ui->click("moduleTab_libretto");
            }
            grab(QStringLiteral("libretto_panel_1440x900_") + theme);
            m_ui->click("moduleTab_sal");
            QTRY_VERIFY(m_ui->find(QStringLiteral("salGenerateButton")) != nullptr);
            grab(QStringLiteral("sal_panel_1440x900_") + theme);
            m_ui->click("salGenerateButton");
            QTRY_VERIFY(popup(QStringLiteral("salCloseDialog"))->property("opened").toBool());
            grab(QStringLiteral("sal_dialog_1440x900_") + theme);
            m_ui->click("salPeriodEndInput");
            QTRY_VERIFY(popup(QStringLiteral("salPeriodEndDialog"))->property("opened").toBool());
            grab(QStringLiteral("sal_date_picker_1440x900_") + theme);
            QTest::keyClick(m_ui->window(), Qt::Key_Escape);
            QTRY_VERIFY(!popup(QStringLiteral("salPeriodEndDialog"))->property("visible").toBool());
            QTest::keyClick(m_ui->window(), Qt::Key_Escape);
            QTRY_VERIFY(!popup(QStringLiteral("salCloseDialog"))->property("visible").toBool());
        }
        m_ui->click("moduleTab_sal"); // closes the panel
        m_ui->window()->resize(834, 1112);
        for (const bool dark : {false, true}) {
            if (dark) {
                m_container->themeModeProvider().setDark();
            } else {
                m_container->themeModeProvider().setLight();
            }
            QTRY_VERIFY(m_ui->find(QStringLiteral("sheetModules")) != nullptr);
            m_ui->click("sheetModules");
            QTRY_COMPARE(RootWindowDriver::currentPageName(m_ui->gateNavigator()),
                         u"modulePage"_qs);
            QVERIFY(RootWindowDriver::settle(m_ui->gateNavigator()));
            grab(QStringLiteral("libretto_page_834x1112_") +
                 (dark ? QStringLiteral("dark") : QStringLiteral("light")));
            m_ui->click("appBarBack");
            QTRY_COMPARE(RootWindowDriver::currentPageName(m_ui->gateNavigator()),
                         u"mainOperativeScreen"_qs);
            QVERIFY(RootWindowDriver::settle(m_ui->gateNavigator()));
        }
    }

private:
    TestFolder m_folder;
    std::unique_ptr<DatabaseHelper> m_database;
    std::unique_ptr<AppContainer> m_container;
    std::unique_ptr<RootWindowDriver> m_ui;
};

QTEST_MAIN(TestLibrettoJourney)
#include "tst_libretto_journey.moc"
