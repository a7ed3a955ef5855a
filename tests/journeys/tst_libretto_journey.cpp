/*
 * Seeds a store, opens the window on it and clicks through booking and closing, checking both the
 * notifiers' state and the items on screen. Qt Test runs the slots in the order they are declared,
 * and the journey's steps build on one another: a step starts on the screen and with the rows that
 * the one before it left, so moving one or running it alone breaks the chain. JourneyRun holds
 * what they share: the container, the database and the window. The window reacts over later turns
 * of the event loop, so the steps wait with QTRY macros before they go on.
 */
#include "core/utils/clock.h"
#include "data/database/database_helper.h"
#include "data/repositories/computation_row_repository_impl.h"
#include "domain/usecases/project/config_lifecycle_manager.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/module_panel_notifier.h"
#include "presentation/providers/theme_mode_notifier.h"
#include "presentation/widgets/common/snack_bar_helper.h"
#include "support/journey_run.h"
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
        // Bill rows and measurements share one list, told apart by isAccounting: one bill row with
        // two measurements gives 2 here, while the sheet lists 3.
        int count = 0;
        for (const ComputationRow& row :
             m_run.container->computationNotifierProvider().state().rows) {
            count += row.isAccounting ? 1 : 0;
        }
        return count;
    }
    QObject* popup(const QString& name) const { return m_run.popup(name); }
    QString message() const { return m_run.container->snackBarHelperProvider().message(); }

private slots:
    void initTestCase() {
        // Must come first, as the steps below take the container and the database from the run.
        m_run.prepare();
        // The project, on its sheet, with one bill row, in the store before the window opens.
        auto lifecycle = m_run.container->configLifecycleManagerProvider();
        const ConfigDraft created = syncAwait(lifecycle->createNewDraft());
        // The draft is changed through a copy that names the fields to replace; the id used for
        // the bill row below is read from that copy.
        const ConfigDraft named = created.copyWith(
            QDateTime::currentDateTime(),
            {.lastStep = QStringLiteral("metrics"), .clientName = QStringLiteral("Edil Srl")});
        syncAwait(lifecycle->saveDraft(named));
        // The projectId ties the row to the draft saved above. The description returns later in
        // the booking message, so changing it here breaks bookTwoMeasurements.
        ComputationRow bill{.id = QStringLiteral("bill-1"),
                            .projectId = named.draftId,
                            .orderNumber = 1,
                            .description = QStringLiteral("Muratura in blocchi"),
                            .category = CategoryType::newConstruction,
                            .unitPrice = 40.0};
        ComputationRowRepositoryImpl rows(*m_run.database);
        syncAwait(rows.insert(bill));
        // Shown last, so that the home page already finds the project and its row in the store.
        QVERIFY(m_run.showWindow());
    }

    // Qt Test calls this before each test function, so the rule on warnings is set anew for each
    // of them.
    void init() { RootWindowDriver::failOnEveryWarning(); }

    void cleanupTestCase() { m_run.close(); }

    void resumeTheProjectOnItsSheet() {
        QVERIFY(m_run.resumePendingProject());
        // The one row is the seeded bill row; a measurement already present would raise the count
        // and upset the later ones.
        QTRY_COMPARE(m_run.container->computationNotifierProvider().state().rows.size(), 1);
    }

    void theModulesButtonOpensTheMeasurementBook() {
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("sheetModules")) != nullptr);
        m_run.ui->click("sheetModules");
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("modulePanel")) != nullptr);
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("librettoScreen")) != nullptr);
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("librettoItemCard")) != nullptr);
    }

    void bookTwoMeasurements() {
        // Looked up once and used for both clicks, so the card item has to outlive the first
        // booking. Passing it to find limits the search for the button to this card.
        QQuickItem* card = m_run.ui->find(QStringLiteral("librettoItemCard"));
        m_run.ui->click(m_run.ui->find(QStringLiteral("librettoAddMeasurement"), card));
        // Waiting for the first measurement before the second click keeps the two bookings apart:
        // the count goes 0, 1, 2.
        QTRY_COMPARE(measurementsOnTheSheet(), 1);
        QTRY_VERIFY(message().contains(u"Muratura in blocchi"_qs));
        m_run.ui->click(m_run.ui->find(QStringLiteral("librettoAddMeasurement"), card));
        QTRY_COMPARE(measurementsOnTheSheet(), 2);
        // The sheet beside the panel shows the two measurements among its rows.
        QTRY_COMPARE(m_run.ui->find(QStringLiteral("sheetList"))->property("count").toInt(), 3);
        // The share isn't capped at 100: two bookings on the one item read 200%.
        QTRY_COMPARE(
            m_run.ui->find(QStringLiteral("librettoItemPercent"))->property("text").toString(),
            u"200%"_qs);
    }

    void closeAPeriodOnTheCertificateTab() {
        m_run.ui->click("moduleTab_sal");
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("salScreen")) != nullptr);
        // The banner stands while measurements are not yet covered by a period, here the two just
        // booked; the last line of this slot checks that closing the period removes it.
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("salUnpaidBanner")) != nullptr);
        m_run.ui->click("salGenerateButton");
        // The null check comes first because the dialog may not exist yet on the first polls. A
        // popup's "opened" turns true once its enter transition has ended, so the confirm button
        // is at rest when clicked.
        QTRY_VERIFY(popup(QStringLiteral("salCloseDialog")) != nullptr &&
                    popup(QStringLiteral("salCloseDialog"))->property("opened").toBool());
        m_run.ui->click("salCloseConfirm");
        // "visible" stays true during the exit transition, so this waits until the dialog has
        // really gone.
        QTRY_VERIFY(!popup(QStringLiteral("salCloseDialog"))->property("visible").toBool());
        // The number 1 holds because no period was closed before in this store; the text after the
        // dash is left open.
        QTRY_VERIFY(message().startsWith(u"SAL 1 — "_qs));
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("salCard")) != nullptr);
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("salUnpaidBanner")) == nullptr);
    }

    // Pictures for a look, only when QB_VIEW_SHOTS names a folder: both screens in the panel at
    // 1440x900 with the closing dialog and its date picker, and the measurement book as its
    // page at 834x1112, light and dark.
    void shotsForALook() {
        // An unset variable and an empty one both give an empty string, and both skip the
        // pictures.
        const QString dir = QString::fromLocal8Bit(qgetenv("QB_VIEW_SHOTS"));
        if (dir.isEmpty()) {
            QSKIP("pictures only on request");
        }
        // One more uncovered measurement, so that the banner and the dialog have something.
        m_run.ui->click("moduleTab_libretto");
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("librettoAddMeasurement")) != nullptr);
        m_run.ui->click("librettoAddMeasurement");
        // The two measurements of the closed period stay on the sheet, so the new one makes three.
        QTRY_COMPARE(measurementsOnTheSheet(), 3);
        // The pause leaves running transitions time to end before the picture is taken. Names
        // combine screen, size and theme, as in libretto_panel_1440x900_light.png; nothing here
        // creates the folder, so it must exist.
        const auto grab = [&](const QString& name) {
            QTest::qWait(400);
            QVERIFY(m_run.ui->grab().save(dir + u'/' + name + QStringLiteral(".png")));
        };
        m_run.ui->window()->resize(1440, 900);
        for (const bool dark : {false, true}) {
            const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
            if (dark) {
                m_run.container->themeModeProvider().setDark();
            } else {
                m_run.container->themeModeProvider().setLight();
            }
            // A click on the tab already active closes the panel, so the tab is clicked only when
            // another is active. In the light pass libretto is already active from the click
            // above; in the dark pass sal is, left by the light one.
            if (m_run.container->activeModuleProvider().activeModuleName() != u"libretto") {
                m_run.ui->click("moduleTab_libretto");
            }
            grab(QStringLiteral("libretto_panel_1440x900_") + theme);
            m_run.ui->click("moduleTab_sal");
            QTRY_VERIFY(m_run.ui->find(QStringLiteral("salGenerateButton")) != nullptr);
            grab(QStringLiteral("sal_panel_1440x900_") + theme);
            m_run.ui->click("salGenerateButton");
            QTRY_VERIFY(popup(QStringLiteral("salCloseDialog"))->property("opened").toBool());
            grab(QStringLiteral("sal_dialog_1440x900_") + theme);
            m_run.ui->click("salPeriodEndInput");
            QTRY_VERIFY(popup(QStringLiteral("salPeriodEndDialog"))->property("opened").toBool());
            grab(QStringLiteral("sal_date_picker_1440x900_") + theme);
            // The date picker lies over the closing dialog, so the first Escape closes the picker
            // and the second the dialog, with a wait between them. Nothing is confirmed, which
            // leaves the measurement uncovered for the dark pass.
            QTest::keyClick(m_run.ui->window(), Qt::Key_Escape);
            QTRY_VERIFY(!popup(QStringLiteral("salPeriodEndDialog"))->property("visible").toBool());
            QTest::keyClick(m_run.ui->window(), Qt::Key_Escape);
            QTRY_VERIFY(!popup(QStringLiteral("salCloseDialog"))->property("visible").toBool());
        }
        m_run.ui->click("moduleTab_sal"); // closes the panel
        m_run.ui->window()->resize(834, 1112);
        for (const bool dark : {false, true}) {
            if (dark) {
                m_run.container->themeModeProvider().setDark();
            } else {
                m_run.container->themeModeProvider().setLight();
            }
            QTRY_VERIFY(m_run.ui->find(QStringLiteral("sheetModules")) != nullptr);
            m_run.ui->click("sheetModules");
            // At this width the same button opens the modules as a page of the navigator, not as a
            // panel beside the sheet, so the page name is what to wait for.
            QTRY_COMPARE(RootWindowDriver::currentPageName(m_run.ui->gateNavigator()),
                         u"modulePage"_qs);
            QVERIFY(RootWindowDriver::settle(m_run.ui->gateNavigator()));
            grab(QStringLiteral("libretto_page_834x1112_") +
                 (dark ? QStringLiteral("dark") : QStringLiteral("light")));
            // Going back to the sheet lets the next pass find the modules button again.
            m_run.ui->click("appBarBack");
            QTRY_COMPARE(RootWindowDriver::currentPageName(m_run.ui->gateNavigator()),
                         u"mainOperativeScreen"_qs);
            QVERIFY(RootWindowDriver::settle(m_run.ui->gateNavigator()));
        }
    }

private:
    JourneyRun m_run;
};

QTEST_MAIN(TestLibrettoJourney)
#include "tst_libretto_journey.moc"
