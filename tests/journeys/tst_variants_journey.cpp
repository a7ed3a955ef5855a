/*
 * Drives the application's window through one continuous story, with mouse clicks and key presses
 * instead of calls into the logic. The setup writes a draft and one bill row to the database and
 * then shows the window; the slots resume that project, freeze its row and raise the approved
 * quantity. They share one run and start from the screen the previous slot left, so their
 * declaration order matters. Results are read both from the notifiers' state and from the items on
 * screen.
 */
#include "core/utils/clock.h"
#include "data/database/database_helper.h"
#include "data/repositories/computation_row_repository_impl.h"
#include "domain/usecases/project/config_lifecycle_manager.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/contract/variant_notifier.h"
#include "presentation/widgets/common/snack_bar_helper.h"
#include "support/journey_run.h"
#include "support/root_window_driver.h"
#include "support/sync_await.h"
#include "support/test_folder.h"

#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

// From home to a variant past its limit: a project with a priced bill row, resumed from the
// home page; in the module panel's variants tab the bill is frozen as the baseline and its
// line is approved at more than 10 % above it.
class TestVariantsJourney : public QObject {
    Q_OBJECT

    QObject* popup(const QString& name) const { return m_run.popup(name); }
    bool opened(const QString& name) const { return m_run.opened(name); }

private slots:
    void initTestCase() {
        m_run.prepare();
        auto lifecycle = m_run.container->configLifecycleManagerProvider();
        const ConfigDraft created = syncAwait(lifecycle->createNewDraft());
        // The draft is changed on a copy, and its id then links the bill row below to this
        // project.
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
        bill.manualQuantity = 10.0;
        // Written straight to the run's database, and awaited, before the window is shown, so the
        // row is already stored when the project is resumed.
        ComputationRowRepositoryImpl rows(*m_run.database);
        syncAwait(rows.insert(bill));
        QVERIFY(m_run.showWindow());
    }

    // QTest calls this before each test slot but not before initTestCase, so the seeding above
    // runs ahead of the first call.
    void init() { RootWindowDriver::failOnEveryWarning(); }

    void cleanupTestCase() { m_run.close(); }

    void resumeTheProjectAndOpenTheVariants() {
        QVERIFY(m_run.resumePendingProject());
        // Waits for the seeded row to be loaded, so that the later steps have a bill to freeze.
        QTRY_COMPARE(m_run.container->computationNotifierProvider().state().rows.size(), 1);
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("sheetModules")) != nullptr);
        m_run.ui->click("sheetModules");
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("moduleTab_variants")) != nullptr);
        m_run.ui->click("moduleTab_variants");
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("variantScreen")) != nullptr);
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("variantEmpty")) != nullptr);
    }

    void freezeTheBillAsTheBaseline() {
        // The result of find is used at once, which relies on the previous slot having waited for
        // the variants screen.
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("variantSnapshotButton"))->isEnabled());
        m_run.ui->click("variantSnapshotButton");
        QTRY_VERIFY(opened(QStringLiteral("variantQuestionDialog")));
        m_run.ui->click("variantSnapshotConfirm");
        QTRY_COMPARE(m_run.container->snackBarHelperProvider().message(),
                     m_run.container->trProvider().lookup(u"baselineCreated"));
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("variantCard")) != nullptr);
        // Checked once, after the card exists: the approved quantity still equals the baseline's
        // 10, so nothing is over the limit yet.
        QVERIFY(m_run.ui->find(QStringLiteral("variantOverLimitWarning")) == nullptr);
    }

    void approveMoreThanTenPercentAbove() {
        m_run.ui->click(m_run.ui->find(QStringLiteral("variantEditButton"),
                                       m_run.ui->find(QStringLiteral("variantCard"))));
        QTRY_VERIFY(opened(QStringLiteral("variantApprovalDialog")));
        QQuickItem* input = m_run.ui->find(QStringLiteral("approvedQuantityInput"));
        QCOMPARE(input->property("text").toString(), u"10.0"_qs);
        m_run.ui->click(input);
        // Keys are sent to the window, which passes them to the item with focus; typing before the
        // focus arrives would lose them.
        QTRY_VERIFY(input->hasActiveFocus());
        // Selects the prefilled 10.0 so that the first key replaces it instead of adding to it.
        QTest::keyClick(m_run.ui->window(), Qt::Key_A, Qt::ControlModifier);
        // A QByteArray yields just the four characters; looping over the bare literal would also
        // send its closing null.
        for (const char key : QByteArray("11.5")) {
            QTest::keyClick(m_run.ui->window(), key);
        }
        m_run.ui->click("approvedQuantityConfirm");
        QTRY_VERIFY(!opened(QStringLiteral("variantApprovalDialog")));
        // 11.5 against a baseline of 10 is 15 % more, past the limit of 10 %, which would be
        // reached at 11.
        QTRY_COMPARE(
            m_run.container->variantNotifierProvider().state().records.value(0).approvedQuantity,
            11.5);
        QTRY_VERIFY(m_run.ui->find(QStringLiteral("variantOverLimitWarning")) != nullptr);
        QQuickItem* balance = m_run.ui->find(QStringLiteral("variantBalanceTile"));
        QVERIFY(balance != nullptr);
        QVERIFY(balance->property("tint").value<QColor>() == QColor(u"#D32F2F"_qs));
    }

private:
    JourneyRun m_run;
};

QTEST_MAIN(TestVariantsJourney)
#include "tst_variants_journey.moc"
