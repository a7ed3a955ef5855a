/*
 * Drives a project's currency switch through the application container and checks the outcome
 * twice: in the notifiers' states, which the screens show, and in the database, read with plain
 * SQL over a second connection. The fixture starts in euros, and the expected figures follow from
 * 700 francs and 1.08 dollars to the euro. The tests cover the plain conversion, writes that
 * overlap the switch, reloads that fail after the commit, and switches that are refused and must
 * leave prices and currency as they were. Rows are seeded before the project is opened, and the
 * sheet is settled before a switch, so the figures compared come from the switch and not from a
 * first load still under way.
 */
#include "core/errors/app_exceptions.h"
#include "data/repositories/variant_repository_impl.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/contract/sal_notifier.h"
#include "presentation/providers/contract/variant_notifier.h"
#include "presentation/providers/price_list_notifier.h"
#include "presentation/providers/project_config_notifier.h"
#include "support/app/app_workspace.h"
#include "support/computation_row_samples.h"
#include "support/sync_await.h"

#include <QSignalSpy>
#include <QtTest>

#include <SQLiteCpp/Database.h>
#include <algorithm>
#include <chrono>
#include <optional>

namespace {

// The SQL texts below spell this identifier out as 'project-a', so changing it here alone would
// leave their records outside the open project.
const QString projectId = QStringLiteral("project-a");

// Takes the first column of the first result row, so the query must match a row: execAndGet throws
// when there is none. The connection is the caller's, apart from the one the application uses.
double storedPrice(SQLite::Database& db, const char* sql) {
    return db.execAndGet(sql).getDouble();
}

// A row of "Wall" priced 10.
ComputationRow wallRow(const QString& id, int orderNumber, double quantity) {
    // The quantity is given directly rather than through measures, so an amount is easy to
    // foretell: quantity 2 at 10 euros is 20, and 14000 once the price has become 7000.
    ComputationRow row = RowSamples::bareRow(id, projectId, orderNumber);
    row.description = QStringLiteral("Wall");
    row.unitPrice = 10.0;
    row.manualQuantity = quantity;
    return row;
}

// The project's variant line "v1" of "Wall", priced 10.
void storeVariantLine(DatabaseHelper& db, double baseline, double approved) {
    // Writes straight to the store, past the variant notifier, so a caller must run loadVariants
    // afterwards to see the line. The fixed "v1" is the identifier the approve action names later.
    VariantRecord line;
    line.id = QStringLiteral("v1");
    line.projectId = projectId;
    line.description = QStringLiteral("Wall");
    line.baselineQuantity = baseline;
    line.approvedQuantity = approved;
    line.unitPrice = 10;
    syncAwait(VariantRepositoryImpl(db).insert(line));
}

} // namespace

// The currency switch end to end: the project, its rows and every catalogue's items converted,
// the sheet and the price list reloaded.
class TestCurrencySwitch : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWorkspace> m_app;

private slots:
    // Runs before each test function and each of its data rows, so no converted price carries over
    // to the next one. The row has price 10 and length 2, which gives the total of 14000 francs
    // checked after a switch.
    void init() {
        m_app = std::make_unique<AppWorkspace>();
        ComputationRow row = RowSamples::bareRow(QStringLiteral("r1"), projectId, 1);
        row.unitPrice = 10.0;
        row.length = 2.0;
        m_app->seedRows({row});
        {
            // The inner scope closes this connection before the project is opened. The item goes
            // into a catalogue of its own, beside the one holding "seed_001", so that a conversion
            // limited to a single catalogue would be noticed.
            SQLite::Database db = m_app->inspect();
            db.exec("INSERT INTO item_catalogs (catalog_id, catalog_name, created_at, updated_at) "
                    "VALUES ('own', 'Own', '', '')");
            db.exec("INSERT INTO price_list_items (item_id, catalog_id, item_name, unit_price) "
                    "VALUES ('own-1', 'own', 'Own item', 2.5)");
        }
        m_app->openProject(projectId);
    }

    void cleanup() { m_app.reset(); }

    // Follows one edited row and two catalogue items from euros to francs, then the row on to
    // dollars and back to euros, which shows that successive switches do not pile up their rates.
    void convertsStoresAndReloads() {
        ComputationNotifier& sheet = m_app->settledSheet();
        QCOMPARE(sheet.state().rows.size(), 1);
        ComputationRow edited = sheet.state().rows.constFirst();
        edited.description = QStringLiteral("Edited");
        // The edit puts a step in the undo history. Without it, the later check that canUndo is
        // false would hold even if the switch left the histories alone.
        QVERIFY(syncAwait(sheet.updateRow(edited)));
        QVERIFY(sheet.state().canUndo);
        PriceListNotifier& prices = m_app->container.priceListNotifierProvider();
        // The price list fills in the background. Waiting for its first items means that the
        // converted price looked for below comes from a list already shown in euros.
        QTRY_VERIFY(!prices.state().items.isEmpty());

        ProjectConfigNotifier& project = m_app->container.projectConfigNotifierProvider();
        syncAwait(project.switchCurrency(CurrencyType::fcfa));
        QCOMPARE(toString(project.state().config.currency), u"FCFA");
        QVERIFY(!project.state().isLoading);

        // Polled rather than compared once, because the sheet may still be reading its rows when
        // the switch's task ends. The price goes from 10 to 10 × 700 = 7000.
        QTRY_COMPARE(m_app->settledSheet().state().rows.constFirst().unitPrice, 7000.0);
        // An undo would bring back a price of the former currency: the histories are gone.
        QVERIFY(!m_app->settledSheet().state().canUndo);
        const auto seededPrice = [&prices] {
            for (const PriceListItem& item : prices.state().items) {
                if (item.id == u"seed_001") {
                    return item.unitPrice;
                }
            }
            // No price is negative here, so a list without the item, as while it reloads, cannot
            // pass for the expected value and the polling goes on.
            return -1.0;
        };
        QTRY_COMPARE(seededPrice(), 12.5 * 700);
        {
            SQLite::Database db = m_app->inspect();
            QCOMPARE(storedPrice(db, "SELECT unit_price FROM price_list_items WHERE item_id = "
                                     "'seed_001'"),
                     8750.0);
            QCOMPARE(storedPrice(db, "SELECT unit_price FROM price_list_items WHERE item_id = "
                                     "'own-1'"),
                     1750.0);
            // The total is stored beside the price and has to follow it: 7000 × length 2 = 14000.
            // A conversion of unit_price alone would leave the euro total in this column.
            QCOMPARE(storedPrice(db, "SELECT total FROM computation_rows WHERE row_id = 'r1'"),
                     14000.0);
        }

        syncAwait(project.switchCurrency(CurrencyType::usd));
        // From francs to dollars the price goes 7000 / 700 × 1.08 = 10.8, and the next switch
        // brings it back to 10. The comparison is fuzzy because these divisions and products may
        // not land on the exact double.
        QTRY_VERIFY(qFuzzyCompare(m_app->settledSheet().state().rows.constFirst().unitPrice, 10.8));
        syncAwait(project.switchCurrency(CurrencyType::eur));
        QTRY_VERIFY(qFuzzyCompare(m_app->settledSheet().state().rows.constFirst().unitPrice, 10.0));
    }

    // A certificate or a variant keeps no currency: the project's amounts follow its currency,
    // on screen too, and other projects' stay.
    void convertsTheProjectsCertificates() {
        m_app->settledSheet();
        {
            SQLite::Database db = m_app->inspect();
            // Both projects get the same figures, so any difference at the end is the work of the
            // switch. The two percentages, 0.5 and 10, are there to show that rates stay while
            // amounts change.
            db.exec("INSERT INTO sal_records (project_id, sal_number, previous_amount, "
                    "current_amount, total_amount, withholding_percent, withholding_amount, "
                    "net_payable, discount_percent) VALUES "
                    "('project-a', 1, 1, 2, 3, 0.5, 4, 5, 10), "
                    "('project-b', 1, 1, 2, 3, 0.5, 4, 5, 10)");
        }
        storeVariantLine(m_app->db, 1, 2);
        SalNotifier& sals = m_app->container.salNotifierProvider();
        VariantNotifier& variants = m_app->container.variantNotifierProvider();
        syncAwait(sals.loadSals(projectId));
        syncAwait(variants.loadVariants(projectId));
        // Confirms that the certificate was shown in euros beforehand. value(0) yields a default
        // record on an empty list, so a failed load fails the comparison instead of reading past
        // the end.
        QCOMPARE(sals.state().sals.value(0).netPayable, 5.0);

        ProjectConfigNotifier& project = m_app->container.projectConfigNotifierProvider();
        syncAwait(project.switchCurrency(CurrencyType::fcfa));
        QCOMPARE(toString(project.state().config.currency), u"FCFA");
        // The size is compared before the element is read: a failing QCOMPARE returns from the
        // test, so the index below is reached with one record in the list.
        QCOMPARE(sals.state().sals.size(), 1);
        QCOMPARE(sals.state().sals[0].currentAmount, 1400.0);
        QCOMPARE(sals.state().sals[0].netPayable, 3500.0);
        QCOMPARE(variants.state().records.size(), 1);
        QCOMPARE(variants.state().records[0].unitPrice, 7000.0);
        const QuadroEconomicoState framework = m_app->container.quadroEconomicoProvider();
        // The summary is worked out from the converted records: the paid amount is the net
        // payable, 5 × 700 = 3500, and the variant balance is the quantity approved beyond the
        // baseline at the new price, (2 - 1) × 7000 = 7000.
        QCOMPARE(framework.paidAmount, 3500.0);
        QCOMPARE(framework.variantBalance, 7000.0);
        SQLite::Database db = m_app->inspect();
        // Joins the amounts of each certificate with slashes, project-a first, so one comparison
        // covers both projects. The first group is multiplied by 700 up to the net payable (1
        // becomes 700, 5 becomes 3500) and keeps its percentages; the second is as inserted.
        QCOMPARE(QString::fromStdString(
                     db.execAndGet("SELECT group_concat(previous_amount || '/' || current_amount "
                                   "|| '/' || total_amount || '/' || withholding_amount || '/' "
                                   "|| net_payable || '/' || withholding_percent || '/' || "
                                   "discount_percent, ' ') FROM (SELECT * FROM sal_records "
                                   "ORDER BY project_id)")
                         .getString()),
                 u"700.0/1400.0/2100.0/2800.0/3500.0/0.5/10.0 1.0/2.0/3.0/4.0/5.0/0.5/10.0"_qs);
    }

    void sameCurrencyDoesNothing() {
        m_app->settledSheet();
        ProjectConfigNotifier& project = m_app->container.projectConfigNotifierProvider();
        // The spy is attached once the sheet has settled, so that changes made while the project
        // opened are not counted. Switching from euros to euros must not even announce a loading
        // state.
        QSignalSpy changes(&project, &StateNotifierBase::changed);
        syncAwait(project.switchCurrency(CurrencyType::eur));
        QCOMPARE(changes.count(), 0);
        SQLite::Database db = m_app->inspect();
        QCOMPARE(storedPrice(db, "SELECT unit_price FROM computation_rows WHERE row_id = 'r1'"),
                 10.0);
    }

    void rowsWrittenDuringTheSwitchEndConverted_data() {
        QTest::addColumn<bool>("editFirst");
        QTest::newRow("edit queued behind the switch") << false;
        QTest::newRow("edit running when the switch starts") << true;
    }
    // The rows brought while the switch runs carry prices of the former currency: each ends in
    // the new one, whichever of the two got the sheet's turn first.
    void rowsWrittenDuringTheSwitchEndConverted() {
        // The edited copy is taken before the switch and so carries the price 10. Stored as it is
        // after the conversion, it would put a euro figure into a project kept in francs.
        QFETCH(bool, editFirst);
        ComputationNotifier& sheet = m_app->settledSheet();
        ComputationRow edited = sheet.state().rows.constFirst();
        edited.description = QStringLiteral("Edited");
        ProjectConfigNotifier& project = m_app->container.projectConfigNotifierProvider();

        // A QCoro task starts running when its coroutine is called, not when it is awaited, so the
        // place of the call decides who comes first. The optional lets the same edit be started on
        // either side of the switch.
        std::optional<QCoro::Task<bool>> editing;
        if (editFirst) {
            editing.emplace(sheet.updateRow(edited));
        }
        auto switching = project.switchCurrency(CurrencyType::fcfa);
        if (!editFirst) {
            editing.emplace(sheet.updateRow(edited));
        }
        // In both cases the new row is brought after the switch has started, with a price still in
        // euros: 2 must end as 2 × 700 = 1400.
        auto adding = sheet.addRow({.description = "Added", .unitPrice = 2.0});
        // The tasks are awaited only after all three have been started, which is what makes them
        // overlap. Awaiting the edit where it is created would turn the test into a plain
        // sequence.
        syncAwait(std::move(switching));
        QVERIFY(syncAwait(std::move(*editing)));
        QVERIFY(syncAwait(std::move(adding)));

        QCOMPARE(toString(project.state().config.currency), u"FCFA");
        const SharedRowList& rows = sheet.state().rows;
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].description, QStringLiteral("Edited"));
        QCOMPARE(rows[0].unitPrice, 7000.0);
        QCOMPARE(rows[1].unitPrice, 1400.0);
        SQLite::Database db = m_app->inspect();
        QCOMPARE(storedPrice(db, "SELECT unit_price FROM computation_rows WHERE row_id = 'r1'"),
                 7000.0);
        QCOMPARE(storedPrice(db, "SELECT unit_price FROM computation_rows WHERE description = "
                                 "'Added'"),
                 1400.0);
        QTRY_VERIFY(!m_app->container.priceListNotifierProvider().state().items.isEmpty());
    }

    void writesAfterFailedReloadsStoreTheNewCurrency_data() {
        QTest::addColumn<QString>("action");
        // These names are also the keys that run() and the table of expected prices go by. A name
        // that run() does not know falls through to adding a row, and one missing from the table
        // is compared with an empty string.
        for (const char* action :
             {"approve", "new price", "snapshot", "close", "edit row", "reorder", "add row"}) {
            QTest::newRow(action) << QString::fromLatin1(action);
        }
    }
    // The conversion committed, then another connection held the file past the busy timeout,
    // so the sheet, the certificates and the variants could not be read again. They show the
    // converted amounts all the same; a write that reads them is refused, saying why, while
    // the file is held, and reads the store first once it is free: every price it stores is
    // in the project's currency, and a later switch converts the right ones.
    void writesAfterFailedReloadsStoreTheNewCurrency() {
        QFETCH(QString, action);
        // The workspace made by init() is dropped in favour of a local one with a short wait of
        // 300 ms, so that the reads refused under the lock give up quickly. cleanup() then finds
        // an empty pointer, which reset() accepts.
        m_app.reset();
        AppWorkspace app(std::chrono::milliseconds(300));
        // The two rows feed different sums: r1 counts towards the contract, 2 × 7000 = 14000
        // francs, and m1, an accounting row, towards the work executed, 1 × 7000. The date of m1
        // falls within the January period that the close action covers.
        const ComputationRow bill = wallRow(QStringLiteral("r1"), 1, 2.0);
        ComputationRow measured = wallRow(QStringLiteral("m1"), 2, 1.0);
        measured.isAccounting = true;
        measured.measurementDate = QDateTime(QDate(2026, 1, 5), QTime(9, 0));
        app.seedRows({bill, measured});
        {
            SQLite::Database db = app.inspect();
            db.exec("INSERT INTO sal_records (project_id, sal_number, previous_amount, "
                    "current_amount, total_amount, withholding_percent, withholding_amount, "
                    "net_payable, discount_percent) VALUES ('project-a', 1, 0, 5, 5, 0, 0, 5, 0)");
        }
        storeVariantLine(app.db, 2, 2);
        app.openProject(projectId);
        ComputationNotifier& sheet = app.settledSheet();
        SalNotifier& sals = app.container.salNotifierProvider();
        VariantNotifier& variants = app.container.variantNotifierProvider();
        syncAwait(sals.loadSals(projectId));
        syncAwait(variants.loadVariants(projectId));
        QTRY_VERIFY(!app.container.priceListNotifierProvider().state().items.isEmpty());

        ProjectConfigNotifier& project = app.container.projectConfigNotifierProvider();
        // The connection is opened ahead of the switch but takes no lock yet. An exclusive
        // transaction begun here would keep the conversion itself from being committed.
        SQLite::Database lock = app.inspect();
        bool locked = false;
        // Taken the moment the converted configuration is active, before anything reads.
        connect(&project, &StateNotifierBase::changed, this, [&] {
            // The handler runs inside the emission of the signal, so the lock is in place before
            // the switch goes on to its reloads. The flag keeps a later change from issuing a
            // second BEGIN, which SQLite refuses within an open transaction.
            if (!locked && project.state().config.currency == CurrencyType::fcfa) {
                lock.exec("BEGIN EXCLUSIVE");
                locked = true;
            }
        });
        syncAwait(project.switchCurrency(CurrencyType::fcfa));
        // The handler refers to local variables, while its context object, the test class,
        // outlives this function. Left connected, it could be called after those variables are
        // gone.
        disconnect(&project, nullptr, this, nullptr);
        QVERIFY(locked);
        QCOMPARE(toString(project.state().config.currency), u"FCFA");
        QVERIFY(!project.state().isLoading);
        // The sheet shows converted prices but knows that they were not read back from the store.
        // This flag is what the check after the release expects to see cleared.
        QVERIFY(sheet.rowsUnconfirmed());
        // What the screens show is in the new currency, though nothing could be read again.
        QCOMPARE(sheet.state().rows[0].unitPrice, 7000.0);
        QCOMPARE(sheet.state().rows[1].unitPrice, 7000.0);
        QCOMPARE(sals.state().sals.value(0).netPayable, 3500.0);
        QCOMPARE(variants.state().records.value(0).unitPrice, 7000.0);
        // A price picked from the list now is one of the new currency.
        const QList<PriceListItem> listed = app.container.priceListNotifierProvider().state().items;
        const auto seeded =
            std::find_if(listed.begin(), listed.end(),
                         [](const PriceListItem& item) { return item.id == u"seed_001"; });
        QVERIFY(seeded != listed.end());
        QCOMPARE(seeded->unitPrice, 12.5 * 700);
        const QuadroEconomicoState framework = app.container.quadroEconomicoProvider();
        QCOMPARE(framework.contractAmount, 14000.0);
        QCOMPARE(framework.executedAmount, 7000.0);
        QCOMPARE(framework.paidAmount, 3500.0);

        // The translated text has a placeholder for the cause. Cutting it at the first brace
        // leaves its fixed beginning, which a refusal can be compared with whatever cause was
        // filled in.
        const QString refusal =
            app.container.trProvider().lookup(u"staleAfterCurrencySwitch").section(u'{', 0, 0);
        // Each action, and whether it did what was asked; a refusal's message is checked.
        const auto run = [&]() -> bool {
            // Rethrowing the stored exception is the way to learn its type. It counts as the
            // expected refusal only if it is a StaleRecordsException whose details hold SQLite's
            // word "locked"; another failure gives false.
            const auto refusedWith = [&](const std::exception_ptr& failure) {
                try {
                    std::rethrow_exception(failure);
                } catch (const StaleRecordsException& stale) {
                    return stale.details().value_or(QString()).contains("locked");
                } catch (...) {
                    return false;
                }
            };
            // The variant actions report failure by throwing, unlike those of the sheet and of the
            // certificates, so this turns the outcome into the bool that run() returns.
            const auto variantAction = [&](auto task) {
                try {
                    syncAwait(std::move(task));
                    return true;
                } catch (...) {
                    const bool stale = refusedWith(std::current_exception());
                    // QVERIFY leaves its function with a bare return, which would not compile in a
                    // lambda returning bool, hence the inner lambda. A failure is recorded but
                    // does not stop the caller, which has to ask currentTestFailed().
                    [&] { QVERIFY(stale); }();
                    return false;
                }
            };
            if (action == u"approve") {
                return variantAction(variants.approveVariant(QStringLiteral("v1"), 3.0));
            }
            if (action == u"new price") {
                return variantAction(variants.addNewPrice(QStringLiteral("Extra"), QString(),
                                                          QString(), 1.0, 500.0));
            }
            if (action == u"snapshot") {
                return variantAction(variants.snapshotBaseline(projectId));
            }
            bool done = false;
            if (action == u"close") {
                // Closing reports its result as an outcome and not as an exception. The period
                // runs from 1 to 31 January 2026 and takes in m1, measured on the 5th.
                const SalNotifier::Closing closing = syncAwait(
                    sals.closePeriod(projectId, QDateTime(QDate(2026, 1, 1), QTime(0, 0)),
                                     QDateTime(QDate(2026, 1, 31), QTime(0, 0)), 0, 0, QString()));
                done = closing.outcome == SalNotifier::Closing::Outcome::closed;
                if (!done) {
                    const bool stale = closing.outcome == SalNotifier::Closing::Outcome::stale &&
                                       closing.failure.startsWith(refusal);
                    [&] { QVERIFY2(stale, qPrintable(closing.failure)); }();
                }
                return done;
            }
            if (action == u"edit row") {
                // The copy comes from the rows on show, whose price is already 7000. Edit and
                // reorder therefore hand back converted prices, and the store must hold them
                // unchanged, not multiplied by 700 again.
                ComputationRow edited = sheet.state().rows.constFirst();
                edited.notes = QStringLiteral("checked");
                done = syncAwait(sheet.updateRow(edited));
            } else if (action == u"reorder") {
                QList<ComputationRow> reversed = sheet.state().rows.toList();
                std::reverse(reversed.begin(), reversed.end());
                done = syncAwait(sheet.reorderRows(reversed));
            } else {
                // The price is meant as francs, as a user would type it after the switch, so it
                // has to be stored as 1400.
                done = syncAwait(sheet.addRow({.description = "Added", .unitPrice = 1400.0}));
            }
            if (!done) {
                const QString error = sheet.state().error.value_or(QString());
                [&] { QVERIFY2(error.startsWith(refusal), qPrintable(error)); }();
            }
            return done;
        };
        // Read through the connection that holds the file, which a second one would wait for.
        const auto storedPrices = [&lock] {
            // Builds one line of three parts: the rows' prices, the variants' prices with approved
            // quantities, and the certificates' current and previous amounts. The inner ORDER BY
            // clauses keep the text the same whatever the rows' display order. Each table needs at
            // least one record, because group_concat over none is NULL and would make the whole
            // line NULL.
            return QString::fromStdString(
                lock.execAndGet(
                        "SELECT (SELECT group_concat(description || '=' || unit_price, ' ') "
                        "FROM (SELECT * FROM computation_rows ORDER BY description, "
                        "unit_price)) || ' | ' || "
                        "(SELECT group_concat(description || '=' || unit_price || 'x' || "
                        "approved_quantity, ' ') FROM (SELECT * FROM variant_records ORDER "
                        "BY description)) || ' | ' || (SELECT group_concat(sal_number || "
                        "'=' || current_amount || '/' || previous_amount, ' ') FROM (SELECT "
                        "* FROM sal_records ORDER BY sal_number))")
                    .getString());
        };
        const QString converted = storedPrices();
        QCOMPARE(converted, u"Wall=7000.0 Wall=7000.0 | Wall=7000.0x2.0 | 1=3500.0/0.0"_qs);

        // The first attempt is made under the lock: it must be refused and leave the stored line
        // as it was. The next check is needed because failures noted inside run() return from its
        // inner lambdas alone.
        QVERIFY(!run());
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(storedPrices(), converted);

        // The transaction wrote nothing, so rolling it back just frees the file. The same action
        // is then repeated and must read the store first and go through.
        lock.exec("ROLLBACK");
        QVERIFY(run());
        // Approving a variant and adding a new price work on the variant list, so the test lets
        // the sheet's rows stay unconfirmed after these two. The other five actions must have
        // brought the sheet up to date with the store.
        QVERIFY(!sheet.rowsUnconfirmed() || action.startsWith(u"approve") ||
                action.startsWith(u"new"));
        // For "close", certificate 2 takes its current amount, 7000, from m1 and its previous
        // amount, 3500, from certificate 1. "Extra" keeps the 500 it was given. Snapshot, edit and
        // reorder touch the baseline, the notes and the order numbers, which the line does not
        // print, so it reads as before.
        const QHash<QString, QString> expected{
            {u"approve"_qs, u"Wall=7000.0 Wall=7000.0 | Wall=7000.0x3.0 | 1=3500.0/0.0"_qs},
            {u"new price"_qs,
             u"Wall=7000.0 Wall=7000.0 | Extra=500.0x1.0 Wall=7000.0x2.0 | 1=3500.0/0.0"_qs},
            {u"snapshot"_qs, u"Wall=7000.0 Wall=7000.0 | Wall=7000.0x2.0 | 1=3500.0/0.0"_qs},
            {u"close"_qs,
             u"Wall=7000.0 Wall=7000.0 | Wall=7000.0x2.0 | 1=3500.0/0.0 2=7000.0/3500.0"_qs},
            {u"edit row"_qs, converted},
            {u"reorder"_qs, converted},
            {u"add row"_qs,
             u"Added=1400.0 Wall=7000.0 Wall=7000.0 | Wall=7000.0x2.0 | 1=3500.0/0.0"_qs},
        };
        QCOMPARE(storedPrices(), expected.value(action));
        if (action == u"approve" || action == u"new price") {
            // The list is the store's again: no amount of the former currency in it.
            for (const VariantRecord& record : variants.state().records) {
                QVERIFY(record.unitPrice == 7000.0 || record.unitPrice == 500.0);
            }
        }

        // Switching back divides by 700, so 7000 becomes 10 and 3500 becomes 5. A figure that
        // stayed in francs would still show here as 7000 or 3500.
        syncAwait(project.switchCurrency(CurrencyType::eur));
        const QString back = storedPrices();
        QVERIFY2(!back.contains("7000") && !back.contains("3500") && back.contains("Wall=10.0"),
                 qPrintable(back));
        // Lets the sheet finish what the last switch set going while the local workspace still
        // exists.
        AppWorkspace::settle(app.container.computationNotifierProvider());
    }

    // Approved at 1e306 × 100 EUR by an older file: each price converted into francs stays
    // finite, the approved amount would not. The switch is refused in its one transaction,
    // saying so to its caller, and every price stays as it was.
    void variantAmountsTooLargeForTheCurrencyRefuseTheSwitch() {
        ComputationNotifier& sheet = m_app->settledSheet();
        {
            SQLite::Database db = m_app->inspect();
            // In euros the approved amount is 1e306 × 100 = 1e308, which a double can hold. In
            // francs the price is a harmless 70000, but the amount would be 7e310, past the
            // largest double of about 1.8e308. Looking at prices alone would miss it.
            db.exec("INSERT INTO variant_records (id, project_id, description, baseline_quantity, "
                    "approved_quantity, unit_price, is_new_price) VALUES ('v1', 'project-a', "
                    "'Wall', 1, 1e306, 100, 0)");
        }
        VariantNotifier& variants = m_app->container.variantNotifierProvider();
        syncAwait(variants.loadVariants(projectId));
        ProjectConfigNotifier& project = m_app->container.projectConfigNotifierProvider();

        // The result is empty when the switch went through and holds the message when it was
        // refused.
        const std::optional<QString> failure =
            syncAwait(project.switchCurrency(CurrencyType::fcfa));
        QVERIFY(failure.has_value());
        QVERIFY2(failure->contains(u"The value is too large"), qPrintable(*failure));
        QVERIFY(!project.state().isLoading);
        QCOMPARE(toString(project.state().config.currency), u"EUR");
        QCOMPARE(sheet.state().rows.constFirst().unitPrice, 10.0);
        QCOMPARE(variants.state().records.value(0).unitPrice, 100.0);
        SQLite::Database db = m_app->inspect();
        QCOMPARE(storedPrice(db, "SELECT unit_price FROM variant_records WHERE id = 'v1'"), 100.0);
        QCOMPARE(storedPrice(db, "SELECT unit_price FROM computation_rows WHERE row_id = 'r1'"),
                 10.0);
        QCOMPARE(storedPrice(db, "SELECT unit_price FROM price_list_items WHERE item_id = 'own-1'"),
                 2.5);
        // A switch that keeps every amount finite goes through, and says nothing.
        QVERIFY(!syncAwait(project.switchCurrency(CurrencyType::usd)));
        QCOMPARE(toString(project.state().config.currency), u"USD");
    }

    void failureKeepsTheFormerCurrencyAndPrices() {
        ComputationNotifier& sheet = m_app->settledSheet();
        {
            SQLite::Database db = m_app->inspect();
            // The configuration is written last: the prices before it must come back too.
            for (const char* event : {"INSERT", "UPDATE", "DELETE"}) {
                // Refusing all three kinds of statement makes the write to project_config fail
                // however the configuration is saved. SQLite then raises an error late in the
                // switch, after prices have been converted within the transaction.
                db.exec(std::string("CREATE TRIGGER refuse_") + event + " BEFORE " + event +
                        " ON project_config BEGIN SELECT RAISE(ABORT, 'refused'); END");
            }
        }
        ProjectConfigNotifier& project = m_app->container.projectConfigNotifierProvider();
        syncAwait(project.switchCurrency(CurrencyType::fcfa));
        QVERIFY(!project.state().isLoading);
        QCOMPARE(toString(project.state().config.currency), u"EUR");
        QCOMPARE(sheet.state().rows.constFirst().unitPrice, 10.0);
        SQLite::Database db = m_app->inspect();
        // A row and a catalogue item are both read back: 10 and 2.5 instead of 7000 and 1750 show
        // that the two tables were rolled back together with the configuration.
        QCOMPARE(storedPrice(db, "SELECT unit_price FROM computation_rows WHERE row_id = 'r1'"),
                 10.0);
        QCOMPARE(storedPrice(db, "SELECT unit_price FROM price_list_items WHERE item_id = 'own-1'"),
                 2.5);
    }

    // Amounts that the new currency would take past what the sheet admits are refused with
    // the sheet's message: nothing is converted, the former currency stays.
    void switchPastTheAmountsBoundIsRefused() {
        ComputationNotifier& sheet = m_app->settledSheet();
        // Within the bound in euros, 700 times past it in francs.
        QVERIFY(syncAwait(sheet.updateRow(
            sheet.state().rows.constFirst().copyWith({.unitPrice = 1e12, .manualQuantity = 1.0}))));
        ProjectConfigNotifier& project = m_app->container.projectConfigNotifierProvider();
        syncAwait(project.switchCurrency(CurrencyType::fcfa));
        QVERIFY(!project.state().isLoading);
        QCOMPARE(toString(project.state().config.currency), u"EUR");
        // The refusal is read from the sheet's own error and compared with the translated text
        // under that key, so the user sees the message that a too large entry in the sheet would
        // bring.
        QCOMPARE(m_app->settledSheet().state().error.value_or(QString()),
                 m_app->container.trProvider().lookup(u"rowFiguresTooLarge"));
        QCOMPARE(sheet.state().rows.constFirst().unitPrice, 1e12);
        SQLite::Database db = m_app->inspect();
        QCOMPARE(storedPrice(db, "SELECT unit_price FROM computation_rows WHERE row_id = 'r1'"),
                 1e12);
        QCOMPARE(storedPrice(db, "SELECT unit_price FROM price_list_items WHERE item_id = 'own-1'"),
                 2.5);
        // A switch within the bound still goes through.
        syncAwait(project.switchCurrency(CurrencyType::usd));
        QCOMPARE(toString(project.state().config.currency), u"USD");
    }
};

QTEST_GUILESS_MAIN(TestCurrencySwitch)
#include "tst_currency_switch.moc"
