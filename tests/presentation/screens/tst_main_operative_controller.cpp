#include "core/enums/module_type.h"
#include "domain/repositories/config_draft_repository.h"
#include "domain/usecases/project/config_lifecycle_manager.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/module_panel_notifier.h"
#include "presentation/providers/panel_fraction_notifier.h"
#include "presentation/providers/project_config_notifier.h"
#include "presentation/providers/signature_notifier.h"
#include "presentation/screens/main_operative/main_operative_controller.h"
#include "presentation/theme/app_theme.h"
#include "presentation/widgets/common/snack_bar_helper.h"
#include "support/app/app_workspace.h"
#include "support/sync_await.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace {

const QString ok = QStringLiteral("\u2713 ");

/// A run over a fresh store with the screen's controller, in English, its messages shown in a
/// window of their own.
struct Screen : AppWorkspace {
    Screen() {
        container.languageNotifierProvider().setCode(QStringLiteral("en"));
        context.setParentItem(window.contentItem());
        controller = std::make_unique<MainOperativeController>(container);
        controller->setContext(&context);
    }

    std::shared_ptr<ConfigLifecycleManager> lifecycle() {
        return container.configLifecycleManagerProvider();
    }

    /// A new pending project of the run's owner, stored.
    ConfigDraft newProject(const QString& clientName = QString(),
                           CurrencyType currency = CurrencyType::eur) {
        ConfigDraft draft = syncAwait(lifecycle()->createNewDraft());
        draft = draft.copyWith(QDateTime::currentDateTime(),
                               {.clientName = clientName, .currency = currency});
        syncAwait(lifecycle()->saveDraft(draft));
        return draft;
    }

    /// Makes the project active, as the screens that open this one do.
    void open(const ConfigDraft& draft, const QList<ComputationRow>& rows = {}) {
        seedRows(rows);
        QVERIFY(syncAwait(
            container.projectConfigNotifierProvider().updateConfig(draft.toProjectConfig())));
        settledSheet();
    }

    ConfigDraft stored(const QString& draftId) {
        const std::optional<ConfigDraft> draft =
            syncAwait(container.configDraftRepositoryProvider()->loadDraftById(draftId));
        if (!draft) {
            qFatal("the project is gone");
        }
        return *draft;
    }

    /// The store refuses to give the project the status.
    void refuseStatus(const char* status) {
        SQLite::Database c = inspect();
        for (const char* event : {"INSERT", "UPDATE"}) {
            c.exec(QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %1 ON config_drafts "
                                  "WHEN NEW.status = '%2' "
                                  "BEGIN SELECT RAISE(ABORT, 'disk is full'); END")
                       .arg(QLatin1String(event), QLatin1String(status))
                       .toStdString());
        }
    }

    SnackBarHelper& snacks() { return container.snackBarHelperProvider(); }
    bool redShown() {
        return snacks().showing() && snacks().hasBackgroundColor() &&
               snacks().backgroundColor() == AppTheme::failure();
    }

    QQuickWindow window;
    QQuickItem context;
    std::unique_ptr<MainOperativeController> controller;
};

/// Two rows that total 1320 at their unit prices.
QList<ComputationRow> twoRows(const QString& projectId) {
    QList<ComputationRow> rows;
    for (int i = 1; i <= 2; ++i) {
        rows.append(ComputationRow{.id = QStringLiteral("r%1").arg(i),
                                   .projectId = projectId,
                                   .orderNumber = i,
                                   .category = CategoryType::newConstruction,
                                   .unitPrice = 660.0,
                                   .manualQuantity = 1.0});
    }
    return rows;
}

} // namespace

// The project screen's rules without a view: its bar's texts, its layout, and what it does to
// the open project and to no other.
class TestMainOperativeController : public QObject {
    Q_OBJECT

private slots:
    void subtitle_data() {
        QTest::addColumn<CurrencyType>("currency");
        QTest::addColumn<bool>("withRows");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty sheet, euro") << CurrencyType::eur << false << u"EUR"_qs;
        QTest::newRow("empty sheet, CFA franc") << CurrencyType::fcfa << false << u"FCFA"_qs;
        // The euro's amount ends in a no-break space before the code's own space.
        QTest::newRow("two rows, euro")
            << CurrencyType::eur << true << QStringLiteral("2 rows \u00B7 1.320,00\u00A0 EUR");
        QTest::newRow("two rows, dollar")
            << CurrencyType::usd << true << QStringLiteral("2 rows \u00B7 1,320.00 USD");
    }
    void subtitle() {
        QFETCH(CurrencyType, currency);
        QFETCH(bool, withRows);
        QFETCH(QString, expected);
        Screen s;
        const ConfigDraft project = s.newProject(QStringLiteral("Rossi"), currency);
        s.open(project, withRows ? twoRows(project.draftId) : QList<ComputationRow>{});
        QTRY_COMPARE(s.controller->subtitle(), expected);
    }

    // The bar names the client, or the application for a project without one, and follows
    // the sheet as rows come.
    void titleAndSubtitleFollowTheProject() {
        Screen s;
        s.open(s.newProject());
        QCOMPARE(s.controller->title(), u"Quillbrook"_qs);
        QSignalSpy texts(s.controller.get(), &MainOperativeController::textsChanged);
        s.controller->addEmptyRow();
        QTRY_COMPARE(s.controller->subtitle(), QStringLiteral("1 row \u00B7 0,00\u00A0 EUR"));
        QVERIFY(!texts.isEmpty());
        s.open(s.newProject(QStringLiteral("Edil Srl")));
        QCOMPARE(s.controller->title(), u"Edil Srl"_qs);
    }

    // An editable screen marks its pending project as being on the sheet; a read-only one
    // leaves the store alone.
    void startMarksTheSheetStep() {
        Screen s;
        const ConfigDraft project = s.newProject();
        s.open(project);
        QCOMPARE(s.stored(project.draftId).lastStep, ConfigDraft::stepConfig);
        s.controller->setReadOnly(true);
        QVERIFY(!syncAwait(s.controller->runStart()));
        QCOMPARE(s.stored(project.draftId).lastStep, ConfigDraft::stepConfig);
        s.controller->setReadOnly(false);
        QVERIFY(syncAwait(s.controller->runStart()));
        QCOMPARE(s.stored(project.draftId).lastStep, ConfigDraft::stepMetrics);
    }

    // Completing and archiving touch the open project only, and report once the store has it.
    void completeAndArchiveTheOpenProjectOnly() {
        Screen s;
        const ConfigDraft other = s.newProject(QStringLiteral("Other"));
        const ConfigDraft open = s.newProject(QStringLiteral("Open"));
        s.open(open);
        QVERIFY(syncAwait(s.controller->runComplete()));
        QCOMPARE(s.snacks().message(), u"Project completed"_qs);
        QVERIFY(!s.redShown());
        QVERIFY(s.stored(open.draftId).status == ConfigStatus::completed);
        QVERIFY(s.stored(other.draftId).status == ConfigStatus::pending);

        s.open(other);
        const ConfigDraft third = s.newProject(QStringLiteral("Third"));
        QVERIFY(syncAwait(s.controller->runArchive()));
        QCOMPARE(s.snacks().message(), u"Configuration archived"_qs);
        QVERIFY(s.stored(other.draftId).status == ConfigStatus::archived);
        QVERIFY(s.stored(other.draftId).completedAt.has_value());
        QVERIFY(s.stored(third.draftId).status == ConfigStatus::pending);
        QVERIFY(s.stored(open.draftId).status == ConfigStatus::completed);
    }

    // A refused completion or archiving shows the store's failure in red and keeps the screen:
    // nothing reports success.
    void refusedCompletionOrArchivingStays_data() {
        QTest::addColumn<bool>("archiving");
        QTest::addColumn<QByteArray>("refused");
        QTest::newRow("completion") << false << QByteArray("completed");
        QTest::newRow("archiving, completion refused") << true << QByteArray("completed");
        QTest::newRow("archiving refused") << true << QByteArray("archived");
    }
    void refusedCompletionOrArchivingStays() {
        QFETCH(bool, archiving);
        QFETCH(QByteArray, refused);
        Screen s;
        const ConfigDraft project = s.newProject(QStringLiteral("Rossi"));
        s.open(project);
        s.refuseStatus(refused.constData());
        const bool done = archiving ? syncAwait(s.controller->runArchive())
                                    : syncAwait(s.controller->runComplete());
        QVERIFY(!done);
        QVERIFY(s.redShown());
        // Worded by its cause in the interface's language.
        QCOMPARE(s.snacks().message(),
                 AppLocalizations::of(QStringLiteral("en")).lookup(u"storeDiskFull"));
        QVERIFY(s.stored(project.draftId).status != ConfigStatus::archived);
    }

    // A read-only screen changes nothing: no step, no completion, no archive, no rows.
    void readOnlyChangesNothing() {
        Screen s;
        const ConfigDraft project = s.newProject();
        s.open(project);
        s.controller->setReadOnly(true);
        QVERIFY(!syncAwait(s.controller->runComplete()));
        QVERIFY(!syncAwait(s.controller->runArchive()));
        s.controller->addEmptyRow();
        QVERIFY(s.controller->emailRequest(u"pdf"_qs).isEmpty());
        AppWorkspace::settle(s.container.computationNotifierProvider());
        QCOMPARE(s.container.computationNotifierProvider().state().rows.size(), 0);
        QVERIFY(s.stored(project.draftId).status == ConfigStatus::pending);
        QVERIFY(!s.snacks().showing());
    }

    // The workbook alone is never signed, even with a signature held; the documents with a
    // PDF carry it. An empty sheet sends nothing.
    void emailRequest_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("withSignature");
        QTest::newRow("pdf") << u"pdf"_qs << true;
        QTest::newRow("excel") << u"excel"_qs << false;
        QTest::newRow("both") << u"both"_qs << true;
    }
    void emailRequest() {
        QFETCH(QString, kind);
        QFETCH(bool, withSignature);
        Screen s;
        s.open(s.newProject());
        QVERIFY(s.controller->emailRequest(kind).isEmpty());
        QCOMPARE(s.snacks().message(), u"No data to export."_qs);

        const ConfigDraft project = s.newProject();
        s.open(project, twoRows(project.draftId));
        const QVariantMap unsigned_ = s.controller->emailRequest(kind);
        QCOMPARE(unsigned_.value(u"attachmentType"_qs).toString(), kind);
        QVERIFY(unsigned_.value(u"signature"_qs).isNull());

        const QByteArray png("\x89PNG-signature");
        s.container.signatureProvider().replace(png);
        const QVariant signature = s.controller->emailRequest(kind).value(u"signature"_qs);
        QCOMPARE(!signature.isNull(), withSignature);
        if (!signature.isNull()) {
            QCOMPARE(signature.toByteArray(), png);
        }

        s.snacks().dismiss();
        s.controller->emailFinished(QVariant());
        QVERIFY(!s.snacks().showing());
        s.controller->emailFinished(QVariantMap{});
        QCOMPARE(s.snacks().message(), u"Shared successfully"_qs);
    }

    // A confirmed signature replaces the held one and says so for two seconds; a cancel
    // changes nothing.
    void signatureCapture() {
        Screen s;
        QCOMPARE(s.controller->signatureLabel(), u"Signature"_qs);
        s.controller->signatureCaptured(QVariant());
        QVERIFY(!s.container.signatureProvider().hasSignature());
        QVERIFY(!s.snacks().showing());

        QSignalSpy changes(s.controller.get(), &MainOperativeController::signatureChanged);
        s.controller->signatureCaptured(QByteArray("first"));
        s.controller->signatureCaptured(QByteArray("second"));
        QCOMPARE(s.container.signatureProvider().state(), std::optional(QByteArray("second")));
        QCOMPARE(changes.size(), 2);
        QCOMPARE(s.snacks().message(), ok + u"Signature"_qs);
        QCOMPARE(s.controller->signatureLabel(), ok + u"Signature"_qs);
        QTRY_VERIFY_WITH_TIMEOUT(!s.snacks().showing(), 10000);
    }

    // The panel stands beside the sheet from 900 pixels on, with a module open, on an editable
    // screen only; it takes the window width times the fraction, but no less than 288 pixels,
    // which a window below 1440 pixels gives at its narrowest shares.
    void panelLayout_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("share");
        QTest::addColumn<bool>("moduleOpen");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<double>("panelWidth");
        QTest::newRow("phone") << 599.0 << 0.4 << true << false << u"phone"_qs << false << 288.0;
        QTest::newRow("tablet") << 600.0 << 0.4 << true << false << u"tablet"_qs << false << 288.0;
        QTest::newRow("wide tablet")
            << 899.0 << 0.4 << true << false << u"tablet"_qs << false << 359.6;
        QTest::newRow("desktop") << 900.0 << 0.4 << true << false << u"desktop"_qs << true << 360.0;
        QTest::newRow("desktop, narrowest share")
            << 900.0 << 0.2 << true << false << u"desktop"_qs << true << 288.0;
        QTest::newRow("desktop, first share")
            << 900.0 << 0.3 << true << false << u"desktop"_qs << true << 288.0;
        QTest::newRow("desktop, just above the least")
            << 1000.0 << 0.3 << true << false << u"desktop"_qs << true << 300.0;
        QTest::newRow("desktop, widest share")
            << 900.0 << 0.5 << true << false << u"desktop"_qs << true << 450.0;
        QTest::newRow("1440, narrowest share")
            << 1440.0 << 0.2 << true << false << u"desktop"_qs << true << 288.0;
        QTest::newRow("desktop, no module")
            << 1440.0 << 0.4 << false << false << u"desktop"_qs << false << 576.0;
        QTest::newRow("desktop, read-only")
            << 1440.0 << 0.4 << true << true << u"desktop"_qs << false << 576.0;
    }
    void panelLayout() {
        QFETCH(double, width);
        QFETCH(double, share);
        QFETCH(bool, moduleOpen);
        QFETCH(bool, readOnly);
        QFETCH(QString, form);
        QFETCH(bool, shown);
        QFETCH(double, panelWidth);
        Screen s;
        if (moduleOpen) {
            s.container.activeModuleProvider().open(ModuleType::sal);
        }
        s.container.panelFractionProvider().set(share);
        s.controller->setReadOnly(readOnly);
        s.controller->setLayoutWidth(width);
        QCOMPARE(s.controller->form(), form);
        QCOMPARE(s.controller->panelShown(), shown);
        QCOMPARE(s.controller->panelWidth(), panelWidth);
    }
};

QTEST_MAIN(TestMainOperativeController)
#include "tst_main_operative_controller.moc"
