/*
 * Checks the figures, line models and PDF export of a SummaryController against a real provider
 * container with a seeded sheet. Each test builds a Summary fixture from a few rows, reads the
 * controller's texts and models, and in some cases changes a provider or the sheet to see the
 * controller follow. The export tests await the controller's task, then look at the file on disk
 * and at the message held by the container's snack bar helper, which outlives the controller.
 */
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/percent_notifier.h"
#include "presentation/providers/project_config_notifier.h"
#include "presentation/screens/summary/summary_controller.h"
#include "presentation/theme/app_theme.h"
#include "presentation/widgets/common/snack_bar_helper.h"
#include "services/exports/document_conventions.h"
#include "support/model_signal_log.h"
#include "support/sheet_workspace.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSemaphore>
#include <QThreadPool>
#include <QtTest>

using namespace SheetTesting;

namespace {

// A row of project A worth `amount` (quantity 1), with its cost shares.
ComputationRow priced(const QString& id, double amount, double labor = 0, double material = 0,
                      double equipment = 0, double overhead = 0) {
    // The digits after the first character of the id become a number, so "r2" gives 2. An id
    // without digits there would give 0.
    ComputationRow row = RowSamples::bareRow(id, projectA, id.mid(1).toInt());
    row.manualQuantity = 1;
    row.unitPrice = amount;
    row.laborPercent = labor;
    row.materialPercent = material;
    row.equipmentPercent = equipment;
    row.overheadPercent = overhead;
    return row;
}

// Reads one role from top to bottom as text, so a whole column can be compared at once. The role
// is found by its name; a name the model lacks makes key() return 0, which is Qt::DisplayRole, so
// a typo shows up as wrong texts, not as an error.
QStringList texts(SummaryLinesModel& model, const QByteArray& role) {
    const int r = model.roleNames().key(role);
    QStringList out;
    for (int i = 0; i < model.rowCount(); ++i) {
        out << model.data(model.index(i), r).toString();
    }
    return out;
}

/// The summary over a sheet of `rows`, in English, with a view in a window for its messages.
struct Summary {
    // The order matters: rows, language and project settings are in place, and the sheet has been
    // asked for, before the controller is created. An hourly rate left at 0 means the hours stay
    // hidden.
    explicit Summary(const QList<ComputationRow>& rows, double hourlyRate = 0) {
        w.seedRows(rows);
        w.container.languageNotifierProvider().setCode(u"en"_qs);
        ProjectConfig config = ProjectConfig::empty().copyWith({.projectId = projectA});
        config.clientName = u"Jean"_qs;
        config.clientSurname = u"Dupont"_qs;
        config.hourlyRate = hourlyRate;
        syncAwait(w.container.projectConfigNotifierProvider().updateConfig(config));
        w.settledSheet();
        // A QQuickItem belongs to a window only through its parent item. This link is visual and
        // gives the window no ownership of the view.
        view.setParentItem(window.contentItem());
        controller = std::make_unique<SummaryController>(w.container);
        controller->setContext(&view);
    }
    SnackBarHelper& snacks() { return w.container.snackBarHelperProvider(); }
    // Worked out afresh from the current project settings and today's date, so it names the file
    // an export would write now.
    QString summaryPath() {
        return DocumentConventions::documentsFilePath(
            w.container.appFoldersProvider(),
            DocumentConventions::summaryPdfFileName(
                w.container.projectConfigNotifierProvider().state().config, QDate::currentDate()));
    }

    // Members are destroyed in reverse order: the controller goes first, while the view and the
    // container it was given still exist.
    Workspace w;
    QQuickWindow window;
    QQuickItem view;
    std::unique_ptr<SummaryController> controller;
};

} // namespace

class TestSummaryController : public QObject {
    Q_OBJECT

private slots:
    void marginLinesMatchTheTile() {
        // The subtotal is 600 + 400 = 1000, and 12.5 % of it is 125, which makes 1125 in total.
        Summary s({priced(u"r1"_qs, 600), priced(u"r2"_qs, 400)});
        s.w.container.marginPercentProvider().set(12.5);
        SummaryController& c = *s.controller;
        QVERIFY(c.showMargin());
        QCOMPARE(c.subtotalText(), u"1.000,00\u00A0 EUR"_qs);
        QCOMPARE(c.marginLabel(), u"Margin / Tax (12.5%)"_qs);
        QCOMPARE(c.marginText(), u"+ 125,00\u00A0 EUR"_qs);
        QCOMPARE(c.grandTotalText(), u"1.125,00\u00A0 EUR"_qs);
        QCOMPARE(c.itemsText(), u"2"_qs);
        // The same controller must drop the margin at once and fall back to the plain subtotal.
        s.w.container.marginPercentProvider().clear();
        QVERIFY(!c.showMargin());
        QCOMPARE(c.grandTotalText(), u"1.000,00\u00A0 EUR"_qs);
    }

    void hoursAndCostTypes_data() {
        QTest::addColumn<QList<ComputationRow>>("rows");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<bool>("costByType");
        // 40 % of 1000 is 400 of labour; at 25 an hour that is 16 hours, or 2 days of 8 hours.
        QTest::newRow("400 of labour at 25 an hour")
            << QList{priced(u"r1"_qs, 1000, 40)} << 25.0 << u"16.0h 2.0"_qs << true;
        // Without a rate there is nothing to divide by, so the hours disappear while the cost
        // types stay.
        QTest::newRow("a rate of 0")
            << QList{priced(u"r1"_qs, 1000, 40)} << 0.0 << QString() << true;
        // Overhead by itself does not bring up the cost breakdown; it takes one of the other
        // shares.
        QTest::newRow("overhead alone")
            << QList{priced(u"r1"_qs, 1000, 0, 0, 0, 30)} << 25.0 << QString() << false;
    }
    void hoursAndCostTypes() {
        QFETCH(QList<ComputationRow>, rows);
        QFETCH(double, rate);
        Summary s(rows, rate);
        SummaryController& c = *s.controller;
        // Hidden hours are turned into an empty string, so one column covers both the visibility
        // and the text.
        QTEST(c.showHours() ? c.hoursText() + u' ' + c.daysText() : QString(), "hours");
        QTEST(c.showCostByType(), "costByType");
        QCOMPARE(c.costTypes()->rowCount() > 0, c.showCostByType());
    }

    void chartSegmentsAndLegend() {
        // Of C = 1000: labour 8 %, material 8.1 %, equipment 0.04 %, overhead the rest.
        Summary s({priced(u"r1"_qs, 1000, 8, 8.1, 0.04, 83.86)});
        SummaryLinesModel& types = *s.controller->costTypes();
        QAbstractItemModelTester tester(&types);
        QCOMPARE(texts(types, "label"),
                 (QStringList{u"Labor"_qs, u"Materials"_qs, u"Equipment"_qs, u"Overhead"_qs}));
        // A segment of exactly 8 % carries no text while one of 8.1 % does. Segment texts round to
        // whole percents, so 83.86 gives 84 here but 83.9 in the legend.
        QCOMPARE(texts(types, "segmentText"),
                 (QStringList{QString(), u"8%"_qs, QString(), u"84%"_qs}));
        QCOMPARE(texts(types, "shareText"),
                 (QStringList{u"8.0%"_qs, u"8.1%"_qs, u"0.0%"_qs, u"83.9%"_qs}));
        // Weights 80, 81, 1 and 839 share the bar.
        const int fraction = types.roleNames().key("segmentFraction");
        // Weights are tenths of a percent, rounded, with at least 1 for a share above zero: 0.04 %
        // would round to 0 but gets 1. The sum is therefore 1001 and not 1000, and the fractions
        // divide by that sum so that they still fill the bar.
        QCOMPARE(types.data(types.index(2), fraction).toDouble(), 1.0 / 1001);
        QCOMPARE(types.data(types.index(1), fraction).toDouble(), 81.0 / 1001);
    }

    void categoriesSectionsAndTopRowsFollowTheSheet() {
        ComputationRow masonry = priced(u"r1"_qs, 100);
        masonry.sectionName = u"masonry"_qs;
        masonry.category = CategoryType::demolition;
        ComputationRow wingA = priced(u"r2"_qs, 20);
        wingA.sectionName = u"Wing A"_qs;
        ComputationRow wingB = priced(u"r3"_qs, 30);
        wingB.sectionName = u"Wing B"_qs;
        // A measurement counts like a bill row.
        wingB.isAccounting = true;
        Summary s({masonry, wingA, wingB});
        SummaryController& c = *s.controller;
        // The testers stay attached while the rows are changed below, so they also check the
        // signals the models send on each update.
        QAbstractItemModelTester categoryTester(c.categories());
        QAbstractItemModelTester sectionTester(c.sections());
        QVERIFY(c.showSections());
        // "masonry" is recognised and shown under its translated title, while Wing A and Wing B
        // fall together into one section worth 20 + 30 = 50.
        QCOMPARE(texts(*c.sections(), "label"),
                 (QStringList{u"Maçonnerie"_qs, u"Elenco Prezzi"_qs}));
        QCOMPARE(texts(*c.sections(), "amountText"),
                 (QStringList{u"100,00\u00A0 EUR"_qs, u"50,00\u00A0 EUR"_qs}));
        QCOMPARE(texts(*c.categories(), "label"),
                 (QStringList{u"Demolition"_qs, u"New Construction"_qs}));
        QCOMPARE(texts(*c.categories(), "countText"), (QStringList{u"1 items"_qs, u"2 items"_qs}));
        // Shares are taken of the total of 150: 100 / 150 and 50 / 150.
        QCOMPARE(texts(*c.categories(), "shareText"), (QStringList{u"66.7%"_qs, u"33.3%"_qs}));
        // Largest amount first, although the sheet holds the rows as 100, 20, 30.
        QCOMPARE(
            texts(*c.topRows(), "amountText"),
            (QStringList{u"100,00\u00A0 EUR"_qs, u"30,00\u00A0 EUR"_qs, u"20,00\u00A0 EUR"_qs}));

        // Every row at 0: the top-five title alone.
        ComputationNotifier& sheet = s.w.settledSheet();
        // The list is made once, before the first update, so replacing rows does not disturb the
        // loop.
        for (const ComputationRow& row : sheet.state().rows.toList()) {
            syncAwait(sheet.updateRow(row.copyWith({.unitPrice = 0.0})));
        }
        // The block depends on the sheet having rows, not on their worth; a sheet without rows
        // hides it.
        QVERIFY(c.showTopRows());
        QCOMPARE(c.topRows()->rowCount(), 0);
        // The currency follows the project.
        QCOMPARE(c.grandTotalText(), u"0,00\u00A0 EUR"_qs);
    }

    void emptySheetShowsNoFiguresAndExportsNothing() {
        Summary s({});
        SummaryController& c = *s.controller;
        QVERIFY(c.empty());
        QCOMPARE(c.itemsText(), u"0"_qs);
        QCOMPARE(c.grandTotalText(), u"0,00\u00A0 EUR"_qs);
        QVERIFY(!c.showHours() && !c.showSafety() && !c.showCostByType() && !c.showSections() &&
                !c.showTopRows());
        QCOMPARE(syncAwait(c.runExportPdf()), false);
        QCOMPARE(s.snacks().message(), u"No data to export."_qs);
        // Looks for any PDF in the folder, not just the name expected for today.
        QVERIFY(QDir(s.w.container.appFoldersProvider().documentsPath())
                    .entryList({u"*.pdf"_qs})
                    .isEmpty());
    }

    void exportWritesAndReportsTheSummary() {
        Summary s({priced(u"r1"_qs, 1000)});
        QVERIFY(syncAwait(s.controller->runExportPdf()));
        QFile written(s.summaryPath());
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll().startsWith("%PDF"));
        // The message quotes the size and name of the file, so both are taken from what was really
        // written.
        QCOMPARE(s.snacks().message(),
                 DocumentConventions::savedPdfMessage(s.w.container.trProvider(), written.size(),
                                                      QFileInfo(s.summaryPath()).fileName()));
        QCOMPARE(s.snacks().actionLabel(), QString());
        QVERIFY(!s.snacks().hasBackgroundColor());
        QVERIFY(!s.controller->exporting());
    }

    void failedWriteShowsInRed() {
        Summary s({priced(u"r1"_qs, 1000)});
        // A folder where the file should go: the write is refused.
        QVERIFY(QDir().mkpath(s.summaryPath()));
        QCOMPARE(syncAwait(s.controller->runExportPdf()), false);
        QVERIFY(s.snacks().message().startsWith(u"PDF export failed: "_qs));
        QCOMPARE(s.snacks().backgroundColor(), AppTheme::failure());
    }

    void closedScreenShowsNoMessageButKeepsTheFile() {
        Summary s({priced(u"r1"_qs, 1000)});
        // The document waits for the one worker until the screen has closed.
        QThreadPool& pool = *QThreadPool::globalInstance();
        const int threads = pool.maxThreadCount();
        // With a single worker held by the gate, work queued on the pool afterwards cannot start.
        // The limit belongs to the whole process, hence the saved count that is put back at the
        // end.
        pool.setMaxThreadCount(1);
        QSemaphore gate;
        pool.start([&gate] { gate.acquire(); });
        auto exporting = s.controller->runExportPdf();
        // The controller is destroyed while its export is still pending. The task must then finish
        // without it and still report success.
        s.controller.reset();
        gate.release();
        QVERIFY(syncAwait(std::move(exporting)));
        pool.setMaxThreadCount(threads);
        QVERIFY(QFile::exists(s.summaryPath()));
        QVERIFY(!s.snacks().showing());
    }
};

QTEST_MAIN(TestSummaryController)
#include "tst_summary_controller.moc"
