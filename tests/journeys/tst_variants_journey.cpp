#include "core/utils/clock.h"
#include "data/database/database_helper.h"
#include "data/repositories/computation_row_repository_impl.h"
#include "domain/usecases/project/config_lifecycle_manager.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/contract/variant_notifier.h"
#include "presentation/widgets/common/snack_bar_helper.h"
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

    QObject* popup(const QString& name) const { return m_ui->root()->findChild<QObject*>(name); }
    bool opened(const QString& name) const {
        QObject* dialog = popup(name);
        return dialog != nullptr && dialog->property("opened").toBool();
    }

private slots:
    void initTestCase() {
        RootWindowDriver::prepareViews();
        m_database = std::make_unique<DatabaseHelper>(m_folder.folders());
        m_container =
            std::make_unique<AppContainer>(*m_database, m_folder.folders(), systemClock());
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
        bill.manualQuantity = 10.0;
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

    void resumeTheProjectAndOpenTheVariants() {
        QTRY_VERIFY(m_ui->find(QStringLiteral("continueCard")) != nullptr);
        m_ui->click("continueCard");
        QTRY_COMPARE(RootWindowDriver::pageNames(m_ui->gateNavigator()),
                     (QStringList{"welcomeScreen", "mainOperativeScreen"}));
        QVERIFY(RootWindowDriver::settle(m_ui->gateNavigator()));
        QTRY_COMPARE(m_container->computationNotifierProvider().state().rows.size(), 1);
        QTRY_VERIFY(m_ui->find(QStringLiteral("sheetModules")) != nullptr);
        m_ui->click("sheetModules");
        QTRY_VERIFY(m_ui->find(QStringLiteral("moduleTab_variants")) != nullptr);
        m_ui->click("moduleTab_variants");
        QTRY_VERIFY(m_ui->find(QStringLiteral("variantScreen")) != nullptr);
        QTRY_VERIFY(m_ui->find(QStringLiteral("variantEmpty")) != nullptr);
    }

    void freezeTheBillAsTheBaseline() {
        QTRY_VERIFY(m_ui->find(QStringLiteral("variantSnapshotButton"))->isEnabled());
        m_ui->click("variantSnapshotButton");
        QTRY_VERIFY(opened(QStringLiteral("variantQuestionDialog")));
        m_ui->click("variantSnapshotConfirm");
        QTRY_COMPARE(m_container->snackBarHelperProvider().message(),
                     m_container->trProvider().lookup(u"baselineCreated"));
        QTRY_VERIFY(m_ui->find(QStringLiteral("variantCard")) != nullptr);
        QVERIFY(m_ui->find(QStringLiteral("variantOverLimitWarning")) == nullptr);
    }

    void approveMoreThanTenPercentAbove() {
        m_ui->click(m_ui->find(QStringLiteral("variantEditButton"),
                               m_ui->find(QStringLiteral("variantCard"))));
        QTRY_VERIFY(opened(QStringLiteral("variantApprovalDialog")));
        QQuickItem* input = m_ui->find(QStringLiteral("approvedQuantityInput"));
        QCOMPARE(input->property("text").toString(), u"10.0"_qs);
        m_ui->click(input);
        QTRY_VERIFY(input->hasActiveFocus());
        QTest::keyClick(m_ui->window(), Qt::Key_A, Qt::ControlModifier);
        for (const char key : QByteArray("11.5")) {
            QTest::keyClick(m_ui->window(), key);
        }
        m_ui->click("approvedQuantityConfirm");
        QTRY_VERIFY(!opened(QStringLiteral("variantApprovalDialog")));
        QTRY_COMPARE(
            m_container->variantNotifierProvider().state().records.value(0).approvedQuantity, 11.5);
        QTRY_VERIFY(m_ui->find(QStringLiteral("variantOverLimitWarning")) != nullptr);
        QQuickItem* balance = m_ui->find(QStringLiteral("variantBalanceTile"));
        QVERIFY(balance != nullptr);
        QVERIFY(balance->property("tint").value<QColor>() == QColor(u"#D32F2F"_qs));
    }

private:
    TestFolder m_folder;
    std::unique_ptr<DatabaseHelper> m_database;
    std::unique_ptr<AppContainer> m_container;
    std::unique_ptr<RootWindowDriver> m_ui;
};

QTEST_MAIN(TestVariantsJourney)
#include "tst_variants_journey.moc"
