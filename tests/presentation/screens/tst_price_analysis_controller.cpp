/*
 * Exercises PriceAnalysisController over a workspace with a database: the texts its three fields
 * start with, the currency in the hourly rate's label, and how typed text becomes stored numbers.
 * Saves are checked in two places, the active project config in memory and the project_config row
 * read straight from the database. runSave gives a task, which the tests either await with
 * syncAwait or leave running until pendingSaves falls to 0. A failing store is imitated with
 * SQLite triggers.
 */
#include "domain/usecases/project/config_lifecycle_manager.h"
#include "presentation/providers/project_config_notifier.h"
#include "presentation/screens/price_analysis/price_analysis_controller.h"
#include "support/sheet_workspace.h"

#include <QtTest>

#include <vector>

using namespace SheetTesting;

namespace {

// The fields stand in the order in which runSave takes its texts: kSg, kUi, hourly rate.
struct Coefficients {
    double kSg;
    double kUi;
    double hourlyRate;
};

ProjectConfig activeConfig(Workspace& w) {
    return w.container.projectConfigNotifierProvider().state().config;
}

// Waits for the update, so a controller built afterwards starts from these values. A failed
// QVERIFY returns from this helper only: the calling test runs on, already marked as failed.
void setCoefficients(Workspace& w, Coefficients values) {
    const ProjectConfig next = activeConfig(w).copyWith(
        {.hourlyRate = values.hourlyRate, .kSg = values.kSg, .kUi = values.kUi});
    QVERIFY(syncAwait(w.container.projectConfigNotifierProvider().updateConfig(next)));
}

// Goes around the notifier and reads the table itself, so a value that changed only in memory does
// not pass for a stored one.
Coefficients storedCoefficients(Workspace& w, const QString& projectId = projectA) {
    SQLite::Database c = w.inspect();
    SQLite::Statement read(c, "SELECT k_sg, k_ui, hourly_rate FROM project_config "
                              "WHERE project_id = ?");
    read.bind(1, projectId.toStdString());
    if (!read.executeStep()) {
        // -1 in each field stands for a project without a row. 0 would not do, since an emptied
        // field is stored as 0.
        return {-1, -1, -1};
    }
    return {read.getColumn(0).getDouble(), read.getColumn(1).getDouble(),
            read.getColumn(2).getDouble()};
}

} // namespace

// The price analysis: the fields' first texts, their labels per currency, and what each
// change stores in the project.
class TestPriceAnalysisController : public QObject {
    Q_OBJECT

private slots:
    void firstTexts() {
        Workspace w;
        {
            // The coefficients of the fresh workspace show as empty fields, not as zeros.
            PriceAnalysisController zeros(w.container);
            QCOMPARE(zeros.kSgText(), QString());
            QCOMPARE(zeros.kUiText(), QString());
            QCOMPARE(zeros.hourlyRateText(), QString());
        }
        // The negative kUi must come out as an empty field too, and the whole number 25 with one
        // decimal.
        setCoefficients(w, {1.15, -2.0, 25.0});
        PriceAnalysisController controller(w.container);
        QCOMPARE(controller.kSgText(), u"1.15"_qs);
        QCOMPARE(controller.kUiText(), QString());
        QCOMPARE(controller.hourlyRateText(), u"25.0"_qs);
        // Filled once: a later change of the project does not refill the fields.
        setCoefficients(w, {2.0, 2.0, 30.0});
        QCOMPARE(controller.hourlyRateText(), u"25.0"_qs);
    }

    void labelsFollowTheCurrency() {
        Workspace w;
        w.container.languageNotifierProvider().setCode(QStringLiteral("en"));
        PriceAnalysisController controller(w.container);
        QCOMPARE(controller.overheadLabel(), u"Overhead (Kₛᵍ)"_qs);
        QCOMPARE(controller.profitLabel(), u"Profit (Kᵤᵢ)"_qs);
        QSignalSpy texts(&controller, &PriceAnalysisController::textsChanged);
        // The euro comes back at the end to check the return to an earlier sign. The first switch
        // may change nothing, so three signals are the least to expect and the check is a lower
        // bound.
        const std::pair<CurrencyType, QString> signs[] = {
            {CurrencyType::eur, u"€"_qs},
            {CurrencyType::fcfa, u"FCFA"_qs},
            {CurrencyType::usd, u"$"_qs},
            {CurrencyType::eur, u"€"_qs},
        };
        for (const auto& [currency, sign] : signs) {
            syncAwait(w.container.projectConfigNotifierProvider().switchCurrency(currency));
            QCOMPARE(controller.hourlyRateLabel(), u"Hourly Rate ("_qs + sign + u"/h)"_qs);
            QCOMPARE(controller.hourlyRateSuffix(), sign + u"/h"_qs);
        }
        QVERIFY(texts.count() >= 3);
    }

    // Every change stores the three fields: either decimal separator, blanks ignored, an empty
    // field as 0; a field that is no number keeps its stored value and says so, and the other
    // two still store.
    void savesAllThree_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QList<double>>("stored");
        QTest::addColumn<QList<bool>>("refused");
        QTest::newRow("point") << QStringList{"1.15", "1.1", "25"} << QList<double>{1.15, 1.1, 25}
                               << QList<bool>{false, false, false};
        // The empty third field replaces the earlier 40 with 0: empty counts as a value, not as a
        // refusal.
        QTest::newRow("comma and blanks")
            << QStringList{"1,15", " 12.5 ", ""} << QList<double>{1.15, 12.5, 0}
            << QList<bool>{false, false, false};
        QTest::newRow("all emptied") << QStringList{"", "", ""} << QList<double>{0, 0, 0}
                                     << QList<bool>{false, false, false};
        // The second field keeps the 3.0 set before the save, while its neighbours take the new
        // numbers.
        QTest::newRow("no number")
            << QStringList{"1.15", "1..2", "30"} << QList<double>{1.15, 3.0, 30}
            << QList<bool>{false, true, false};
        // 1e999 is beyond the range of a double and is refused like the lone point, so the earlier
        // 2.0 and 40 stay.
        QTest::newRow("lone point") << QStringList{".", "2", "1e999"} << QList<double>{2.0, 2, 40}
                                    << QList<bool>{true, false, true};
    }
    void savesAllThree() {
        QFETCH(QStringList, typed);
        QFETCH(QList<double>, stored);
        QFETCH(QList<bool>, refused);
        Workspace w;
        // Three different values, none of them 0, so a kept value can be told from an emptied
        // field and from its neighbours.
        setCoefficients(w, {2.0, 3.0, 40.0});
        PriceAnalysisController controller(w.container);
        // The save succeeds even when a field is refused. The refusal is reported by that field's
        // flag alone.
        QVERIFY(syncAwait(controller.runSave(typed[0], typed[1], typed[2])));
        QCOMPARE((QList<bool>{controller.kSgRefused(), controller.kUiRefused(),
                              controller.hourlyRateRefused()}),
                 refused);
        const ProjectConfig active = activeConfig(w);
        QCOMPARE((QList<double>{active.kSg, active.kUi, active.hourlyRate}), stored);
        const Coefficients inStore = storedCoefficients(w);
        QCOMPARE((QList<double>{inStore.kSg, inStore.kUi, inStore.hourlyRate}), stored);
        QCOMPARE(controller.pendingSaves(), 0);
    }

    // Saves started one per keystroke, none awaited, land in the order typed; a text that is
    // no number while the one before is still being saved keeps that one's value.
    void keystrokesLandInOrder_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<bool>("refused");
        QTest::newRow("a rate typed") << QStringList{"2", "25", "25.", "25.5"} << 25.5 << false;
        // The value kept must be the 1 whose save may still be running, not the one the project
        // began with.
        QTest::newRow("a second point") << QStringList{"1", "1.."} << 1.0 << true;
    }
    void keystrokesLandInOrder() {
        QFETCH(QStringList, typed);
        QFETCH(double, stored);
        QFETCH(bool, refused);
        Workspace w;
        PriceAnalysisController controller(w.container);
        // The tasks are collected without being awaited, so a save can start while earlier ones
        // are still under way.
        std::vector<QCoro::Task<bool>> saves;
        for (const QString& text : typed) {
            // The same text goes to kSg and to the hourly rate. kUi gets 1.1 each time, which
            // shows that a good field is stored beside refused ones.
            saves.push_back(controller.runSave(text, u"1.1"_qs, text));
        }
        // Turns the event loop until the saves are through. Reading the values sooner could catch
        // one from the middle of the typing.
        QTRY_COMPARE(controller.pendingSaves(), 0);
        QCOMPARE(controller.kSgRefused(), refused);
        QCOMPARE(activeConfig(w).kSg, stored);
        QCOMPARE(activeConfig(w).hourlyRate, stored);
        const Coefficients inStore = storedCoefficients(w);
        QCOMPARE((QList<double>{inStore.kSg, inStore.kUi, inStore.hourlyRate}),
                 (QList<double>{stored, 1.1, stored}));
    }

    // A save the store refuses leaves the project as it was and is reported as failed.
    void refusedSave() {
        Workspace w;
        // Has to come before the triggers, which would refuse this write as well.
        setCoefficients(w, {1.0, 1.0, 20.0});
        {
            // The enclosing braces close this connection before the controller writes.
            SQLite::Database c = w.inspect();
            for (const char* event : {"INSERT", "UPDATE"}) {
                // One arg() fills both places of %1. Inserts and updates are both blocked, so the
                // test holds whichever of them the store uses. RAISE(ABORT) makes the statement
                // fail and undoes what it did.
                c.exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON project_config "
                                      "BEGIN SELECT RAISE(ABORT, 'disk is full'); END")
                           .arg(QLatin1String(event))
                           .toStdString());
            }
        }
        PriceAnalysisController controller(w.container);
        QVERIFY(!syncAwait(controller.runSave(u"1"_qs, u"1"_qs, u"35"_qs)));
        QCOMPARE(activeConfig(w).hourlyRate, 20.0);
        QCOMPARE(storedCoefficients(w).hourlyRate, 20.0);
        QCOMPARE(controller.pendingSaves(), 0);
    }

    // The rate survives reopening the project as the home page opens it, from its draft.
    void rateSurvivesReopening() {
        Workspace w;
        const std::shared_ptr<ConfigLifecycleManager> lifecycle =
            w.container.configLifecycleManagerProvider();
        const ConfigDraft draft = syncAwait(lifecycle->createNewDraft());
        ProjectConfigNotifier& project = w.container.projectConfigNotifierProvider();
        QVERIFY(syncAwait(project.updateConfig(draft.toProjectConfig())));
        {
            // This controller is gone before the project changes, so the texts read at the end
            // cannot come from it.
            PriceAnalysisController controller(w.container);
            QVERIFY(syncAwait(controller.runSave(u"1.2"_qs, u""_qs, u"25"_qs)));
        }
        // Another project becomes the active one first, so the coefficients must come back through
        // the draft and not from what was still in memory.
        w.openProject(projectB);
        const QList<ConfigDraft> projects = syncAwait(lifecycle->getAllProjects());
        QCOMPARE(projects.size(), 1);
        QVERIFY(syncAwait(project.updateConfig(projects.constFirst().toProjectConfig())));
        PriceAnalysisController reopened(w.container);
        QCOMPARE(reopened.hourlyRateText(), u"25.0"_qs);
        QCOMPARE(reopened.kSgText(), u"1.2"_qs);
        // The emptied kUi was stored as 0 and so shows as an empty field again.
        QCOMPARE(reopened.kUiText(), QString());
    }
};

QTEST_MAIN(TestPriceAnalysisController)
#include "tst_price_analysis_controller.moc"
