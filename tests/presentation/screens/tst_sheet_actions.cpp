/*
 * Runs the sheet's menu model, actions controller, item exchange and price list picker against a
 * test workspace, with no view attached. Apart from the tests of the row conversion and the picker
 * filter, a test builds an Actions fixture, starts an action on a controller and lets it finish.
 * It then reads the outcome in the sheet's rows, in the snack bar and in what the fakes recorded.
 * Expected texts are literal English unless a test sets another language, and the clock moves just
 * when a test moves it. State must settle before rows are read, because the actions work
 * asynchronously.
 */
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/price_list_notifier.h"
#include "presentation/screens/sheet/computation_table_controller.h"
#include "presentation/screens/sheet/item_exchange.h"
#include "presentation/screens/sheet/price_list_picker_controller.h"
#include "presentation/screens/sheet/sheet_actions_controller.h"
#include "presentation/screens/sheet/sheet_menu_model.h"
#include "presentation/theme/app_theme.h"
#include "presentation/widgets/common/snack_bar_helper.h"
#include "support/fake_platform.h"
#include "support/held_clock.h"
#include "support/manual_clock.h"
#include "support/named_pipe.h"
#include "support/sheet_workspace.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

using namespace SheetTesting;

namespace {

/// The sheet's actions over project A, with fake clipboard, opener and drops, a clock the
/// test moves, and a context in a window so that messages show.
struct Actions : Workspace {
    /// The sheet holds the rows from its first load on.
    explicit Actions(const QList<ComputationRow>& rows = {}) {
        // Seeding comes before the controllers are built, so the rows are in place before anything
        // here can ask for the sheet.
        seedRows(rows);
        // The tests compare whole English messages; one that wants another language sets it again
        // after construction.
        container.languageNotifierProvider().setCode(QStringLiteral("en"));
        // The fakes go in before the controllers exist, so whatever these fetch from the container
        // is already the fake.
        container.replacePlatform(
            {.clipboard = clipboard, .fileDrops = drops, .desktopOpener = opener});
        // An item reaches a window through its parent item. This parent is visual and takes no
        // ownership, so the struct still destroys both.
        context.setParentItem(window.contentItem());
        table = std::make_unique<ComputationTableController>(container);
        actions = std::make_unique<SheetActionsController>(container, clock);
        // The controller gets plain pointers to the table and the context, so both must outlive
        // it; the member order below sees to that.
        actions->setTable(table.get());
        actions->setContext(&context);
    }

    // Each call goes through settledSheet(), so a reference taken here can be read at once. Tests
    // also call it as a bare statement, to have the sheet ready before they act on it.
    ComputationNotifier& sheet() { return settledSheet(); }
    SnackBarHelper& snacks() { return container.snackBarHelperProvider(); }
    // The colour is compared only after the message is known to show and to have a colour of its
    // own, so a plain message never counts as red.
    bool redShown() {
        return snacks().showing() && snacks().hasBackgroundColor() &&
               snacks().backgroundColor() == AppTheme::failure();
    }
    // Writes under the workspace's "drops" folder, which is made on first use, and returns the
    // full path. The QFile closes as it goes out of scope, so the bytes are on disk when the
    // caller gets the path.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = folder.filePath(QStringLiteral("drops/") + name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // qFatal rather than QVERIFY: the Qt Test macros leave with a bare return, which does not
        // compile in a function that returns a value.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            qFatal("cannot write the dropped file");
        }
        return path;
    }
    // Returns the count the controller reports, but settles the sheet first, so the caller can
    // compare both the count and the rows.
    int dropFiles(const QStringList& paths) {
        const int added = syncAwait(actions->runDropFiles(paths));
        settle(sheet());
        return added;
    }
    /// The first item of the seeded default catalogue, once the price list has it.
    PriceListItem firstItem() {
        // The list loads asynchronously, so its state may still be empty here; first() on an empty
        // list would be invalid, hence the wait.
        PriceListNotifier& list = container.priceListNotifierProvider();
        if (!waitUntil([&] { return !list.state().items.isEmpty(); })) {
            qFatal("the price list did not load");
        }
        return list.state().items.first();
    }

    // Shared with the container: the test keeps its own handle to set what a fake answers and to
    // read what it recorded.
    std::shared_ptr<FakeClipboard> clipboard = std::make_shared<FakeClipboard>();
    std::shared_ptr<FakeFileDrops> drops = std::make_shared<FakeFileDrops>();
    std::shared_ptr<FakeDesktopOpener> opener = std::make_shared<FakeDesktopOpener>();
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    // Members are destroyed in reverse order: the actions first, then the table they point to,
    // then the context, and the window last.
    QQuickWindow window;
    QQuickItem context;
    std::unique_ptr<ComputationTableController> table;
    std::unique_ptr<SheetActionsController> actions;
};

// The item texts of the tables, kept here: moc reads no raw string inside a class.
const char* const json0 = R"({"type":"price_list_item","name":"","description":"Enduit"})";
const char* const json1 = R"({"type":"price_list_item"})";
// 1e999 is well-formed JSON but beyond the largest double, about 1.8e308, so no finite price can
// come out of it.
const char* const json2 = R"({"type":"price_list_item","name":"X","unitPrice":1e999})";
// The name is fine; the percentage of 120 is the one value out of range.
const char* const json3 = R"({"type":"price_list_item","name":"X","laborPercent":120})";
const char* const json4 = R"({"type":"price_list_item","name":5})";
// Ends inside an open string: the table of file contents appends filler and the closing quote and
// brace, which makes it whole JSON of a chosen size.
const char* const json5 = R"({"type":"price_list_item","name":"X","pad":")";
const char* const json6 = R"({"type":"zone"})";
// The price is a JSON string, not a number. Clipboard samples spell their keys unit_price and
// unit_type, while file samples use unitPrice and laborPercent.
const char* const json7 = R"({"type":"price_list_item","unit_price":"12"})";
// Left open like the padded file sample: the paste table completes it with a very long name.
const char* const json8 = R"({"type":"price_list_item","name":")";
const char* const json9 =
    R"({"type":"price_list_item","name":"","description":"Béton","unit_price":95.5,"unit_type":"m³"})";
// "sacks" is no unit the sheet knows; the paste table expects the row to fall back to m2.
const char* const json10 = R"({"type":"price_list_item","name":"Béton","unit_type":"sacks"})";
const char* const json11 = R"({"type":"price_list_item","name":"X"})";
const char* const json12 = R"({"type":"price_list_item","description":"Enduit"})";

// An empty id leaves the "id" key out altogether instead of writing an empty one, which gives a
// file that the check for repeated drops cannot recognise.
QByteArray itemFile(const QString& id, const QString& name, double price = 12.5) {
    QJsonObject item{{"type", "price_list_item"}, {"name", name}, {"unitPrice", price}};
    if (!id.isEmpty()) {
        item.insert("id", id);
    }
    return QJsonDocument(item).toJson();
}

// Keeps the order of the rows, so comparing the result checks their positions as well as their
// texts.
QStringList descriptions(const ComputationNotifier& sheet) {
    QStringList out;
    for (const ComputationRow& row : sheet.state().rows) {
        out.append(row.description);
    }
    return out;
}

} // namespace

// What the sheet's menu starts and the items that reach the sheet from outside the picker,
// without a view.
class TestSheetActions : public QObject {
    Q_OBJECT

private slots:
    // The entries of both menus and when each can be chosen, on all rows of the sheet.
    void menuEntries_data() {
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("disabled");
        // Sorting needs at least two rows, so these are off with none and with one.
        const QStringList sorts{"sort_zone", "sort_section", "sort_category", "sort_name",
                                "sort_total"};
        // The compact menu has no "sort_zone". Dropping it by position relies on it being first in
        // the list above.
        const QStringList compactSorts = sorts.mid(1);
        // These need something to work on: they are off on an empty sheet and on from the first
        // row.
        const QStringList needRows{"summary", "save_template", "bulk", "clear"};
        QTest::newRow("wide, empty") << false << 0 << (needRows + sorts);
        QTest::newRow("wide, one row") << false << 1 << sorts;
        QTest::newRow("wide, two rows") << false << 2 << QStringList{};
        QTest::newRow("compact, empty") << true << 0 << (needRows + compactSorts);
        QTest::newRow("compact, one row") << true << 1 << compactSorts;
        QTest::newRow("compact, two rows") << true << 2 << QStringList{};
    }
    void menuEntries() {
        QFETCH(bool, compact);
        QFETCH(int, rows);
        QFETCH(QStringList, disabled);
        Actions a;
        SheetMenuModel menu(a.container);
        // Attached before the changes below, so the tester also checks the signals the model sends
        // when its layout and row count change.
        QAbstractItemModelTester tester(&menu);
        menu.setCompact(compact);
        menu.setSheetRowCount(rows);
        // Of 29 rows 18 are entries, and in the compact menu 17 of 28. The other 11 rows, such as
        // the header at index 0, are the same number in both, so the layouts differ by the single
        // "sort_zone" entry.
        QCOMPARE(menu.rowCount(), compact ? 28 : 29);
        QCOMPARE(menu.entryCount(), compact ? 17 : 18);
        QCOMPARE(menu.values().contains("sort_zone"), !compact);
        QStringList off;
        for (const QString& value : menu.values()) {
            if (!menu.isEnabled(value)) {
                off.append(value);
            }
        }
        // The menu lists values in display order and the table groups them by rule, so both sides
        // are sorted and just the set is compared.
        std::sort(off.begin(), off.end());
        std::sort(disabled.begin(), disabled.end());
        QCOMPARE(off, disabled);
        // A running export waits; the labels are the interface language's.
        menu.setPdfRunning(true);
        // Exports are held back one by one: a running PDF turns off its own entry and leaves Excel
        // available. Neither is among the entries an empty sheet disables, so this holds for each
        // row of the table.
        QVERIFY(!menu.isEnabled("pdf"));
        QVERIFY(menu.isEnabled("excel"));
        const QModelIndex last = menu.index(menu.rowCount() - 1);
        QCOMPARE(last.data(SheetMenuModel::labelRole).toString(), u"Clear All"_qs);
        QVERIFY(last.data(SheetMenuModel::dangerRole).toBool());
        QCOMPARE(menu.index(0).data(SheetMenuModel::kindRole).toString(), u"header"_qs);
        // The header reads the same with the interface in English, unlike the translated label
        // checked above.
        QCOMPARE(menu.index(0).data(SheetMenuModel::labelRole).toString(), u"Elenco Prezzi"_qs);
    }

    // One dispatch by value: the view's own actions are handed back, the others run here.
    void dispatchByValue() {
        // The sheet starts as b, then a. Renaming b to "Zinc" gives the search a text that one row
        // has, and leaves an order that sorting by name has to swap.
        Actions a({RowSamples::bareRow("b", projectA, 1), RowSamples::bareRow("a", projectA, 2)});
        a.sheet().updateRow(a.sheet().state().rows[0].copyWith({.description = "Zinc"}));
        a.settle(a.sheet());
        QSignalSpy asked(a.actions.get(), &SheetActionsController::viewActionRequested);
        // These values need something from the view, such as a dialog, so the controller just
        // passes them on.
        for (const char* value : {"price_list", "preview", "summary", "import_csv", "save_template",
                                  "load_template", "clear"}) {
            a.actions->trigger(value);
            // takeFirst() removes the signal it reads, so each turn checks its own value and the
            // spy is empty again after the loop. There is no wait: the signal has to come before
            // trigger() returns.
            QCOMPARE(asked.takeFirst().at(0).toString(), QString::fromLatin1(value));
        }
        a.actions->trigger("search");
        QVERIFY(a.table->showSearch());
        a.table->setSearchQuery("zinc");
        // The same value toggles: the second trigger closes the search. Closing has to lift the
        // query too, since with "zinc" still applied "Row a" would be missing from the count of 2.
        a.actions->trigger("search");
        QVERIFY(!a.table->showSearch());
        QCOMPARE(a.table->rows()->count(), 2);
        a.actions->trigger("autogroup");
        // One trigger turns grouping off, which means it was on to begin with.
        QVERIFY(!a.table->autoGroup());
        a.actions->trigger("bulk");
        QVERIFY(a.table->selectionMode());
        a.actions->trigger("sort_name");
        // The sort is saved asynchronously, so the new order is polled for rather than read at
        // once.
        QTRY_COMPARE(descriptions(a.sheet()), (QStringList{"Row a", "Zinc"}));
        a.actions->setReadOnly(true);
        a.actions->trigger("price_list");
        // "price_list" was passed on earlier in this test; on a read-only sheet the same value has
        // to emit nothing.
        QVERIFY(asked.isEmpty());
    }

    // Dropped item files: only valid ones of type "price_list_item" become rows, one after
    // the other; a repeated "id" within 800 ms is ignored.
    void droppedFiles() {
        Actions a;
        a.sheet();
        // Holds a complete, valid item, so the file's name is the one thing that can get it
        // refused.
        const QString text = a.writeFile("notes.txt", itemFile("t", "Text"));
        // Cut off after the comma, so it does not parse; the file of type "catalogue" below parses
        // but is no item.
        const QString broken = a.writeFile("broken.json", "{\"type\": \"price_list_item\",");
        const QString valid = a.writeFile("enduit.json", itemFile("e1", "Enduit"));
        const QString other = a.writeFile("other.json", "{\"type\": \"catalogue\"}");
        // The valid file comes last: the three refused before it must not end the drop.
        QCOMPARE(a.dropFiles({text, broken, other, valid}), 1);
        QCOMPARE(descriptions(a.sheet()), QStringList{"Enduit"});
        QCOMPARE(a.snacks().message(), u"✓ Enduit"_qs);
        // The file's "id" becomes the row's link to its price list item.
        QCOMPARE(a.sheet().state().rows[0].priceListItemId, std::optional<QString>("e1"));
        QCOMPARE(a.sheet().state().rows[0].unitPrice, 12.5);

        a.clock->advance(799);
        // 799 ms after the first drop the same id is still refused. One more millisecond makes 800
        // and it is accepted, so the limit itself is outside the window. The refused try must not
        // restart the window either, or just 1 ms would have passed.
        QCOMPARE(a.dropFiles({valid}), 0);
        a.clock->advance(1);
        QCOMPARE(a.dropFiles({valid}), 1);
        const QString anonymous = a.writeFile("anonymous.json", itemFile("", "Anonymous"));
        // Files without an id are not compared with each other: the same one twice in a single
        // drop, with the clock standing still, gives two rows. With the two of "e1" that makes 4.
        QCOMPARE(a.dropFiles({anonymous, anonymous}), 2);
        QCOMPARE(a.sheet().state().rows.size(), 4);
    }

    // A pipe or a folder named like an item file is never opened, which for a pipe would hold
    // the window's thread for good: it is refused with a message in the user's language, and
    // the other files of the drop are still read.
    void droppedFilesThatAreNoRegularFiles_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        // The message names the file without its folder, and each language has its own quotation
        // marks around it.
        QTest::newRow("en") << "en"
                            << "\"pipe.json\" is not a regular file (it may be a folder, a pipe "
                               "or a device) and was not read.";
        QTest::newRow("fr") << "fr"
                            << "« pipe.json » n'est pas un fichier ordinaire (peut-être un "
                               "dossier, un tube ou un périphérique) : il n'a pas été lu.";
        QTest::newRow("it") << "it"
                            << "\"pipe.json\" non è un file ordinario (forse una cartella, una "
                               "pipe o un dispositivo): non è stato letto.";
    }
    void droppedFilesThatAreNoRegularFiles() {
        QFETCH(QString, language);
        QFETCH(QString, message);
        Actions a;
        a.container.languageNotifierProvider().setCode(language);
        a.sheet();
        // The pipe needs its folder to exist, and writeFile(), which would make it, has not run
        // yet.
        QVERIFY(QDir().mkpath(a.folder.filePath("drops")));
        // The pipe is given a valid item, so it is refused for what it is and not for what it
        // holds.
        NamedPipe pipe(a.folder.filePath("drops/pipe.json"), itemFile("p", "From the pipe"));
        QVERIFY(pipe.made());
        QCOMPARE(a.dropFiles({pipe.path()}), 0);
        // Checked apart from the count: a pipe that was opened and then rejected would also give 0
        // rows.
        QVERIFY(!pipe.opened());
        QVERIFY(a.redShown());
        QCOMPARE(a.snacks().message(), message);

        QVERIFY(QDir().mkpath(a.folder.filePath("drops/folder.json")));
        const QString valid = a.writeFile("enduit.json", itemFile("e1", "Enduit"));
        // Both refused paths come before the valid file, so a drop that stopped at the first
        // refusal would return 0 here.
        QCOMPARE(a.dropFiles({pipe.path(), a.folder.filePath("drops/folder.json"), valid}), 1);
        QVERIFY(!pipe.opened());
        QCOMPARE(descriptions(a.sheet()), QStringList{"Enduit"});
    }

    // What a file may hold: unsafe or malformed files are refused without a row.
    void droppedFileContents_data() {
        // "note" is the row's custom note, with "-" when it has none; "message" is compared whole.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("description"); // "-" for no row
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("message");
        // The empty name gives way to the description in the row, but the message still shows the
        // name, so nothing follows the "✓ ".
        QTest::newRow("empty name, description") << QByteArray(json0) << "Enduit"
                                                 << "Enduit"
                                                 << "✓ ";
        // With no "name" key at all the message falls back to "Item", unlike the empty name above,
        // which is shown as it is. The row is still added, with an empty description and no note.
        QTest::newRow("no name, no description") << QByteArray(json1) << ""
                                                 << "-"
                                                 << "✓ Item";
        QTest::newRow("infinite price") << QByteArray(json2) << "-"
                                        << ""
                                        << "";
        QTest::newRow("percentage over 100") << QByteArray(json3) << "-"
                                             << ""
                                             << "";
        QTest::newRow("number for the name") << QByteArray(json4) << "-"
                                             << ""
                                             << "";
        // Well-formed once closed: 10,485,760 filler bytes plus the JSON around them take the file
        // just past 10 MB.
        QTest::newRow("10 MB") << QByteArray(json5) + QByteArray(10 * 1024 * 1024, 'a') +
                                      QByteArray("\"}")
                               << "-"
                               << ""
                               << "";
    }
    void droppedFileContents() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, description);
        QFETCH(QString, note);
        QFETCH(QString, message);
        Actions a;
        a.sheet();
        QCOMPARE(a.dropFiles({a.writeFile("item.json", bytes)}), description == "-" ? 0 : 1);
        // Bad contents are refused silently, with neither a row nor a message, whereas a pipe or a
        // folder is reported in red.
        if (description == "-") {
            QVERIFY(a.sheet().state().rows.isEmpty());
            QVERIFY(!a.snacks().showing());
            return;
        }
        const ComputationRow row = a.sheet().state().rows[0];
        QCOMPARE(row.description, description);
        // Maps a missing note to "-", so that a note which is present but empty would not pass for
        // none.
        QCOMPARE(row.customNote.value_or("-"), note);
        QCOMPARE(a.snacks().message(), message);
    }

    // Files reach the sheet that is on screen, through the run's drops.
    void dropsReachTheShownSheet() {
        Actions a;
        a.sheet();
        // The drop comes through the fake, not from a call the test could await, so this signal
        // tells when the files are done. The spy must exist before the drop.
        QSignalSpy handled(a.actions.get(), &SheetActionsController::filesHandled);
        // Drops go to the sheet on screen, so the window that holds the context has to be shown
        // first.
        a.window.show();
        a.drops->drop({a.writeFile("a.json", itemFile("a", "Mortier"))});
        QTRY_COMPARE(handled.size(), 1);
        a.settle(a.sheet());
        QCOMPARE(descriptions(a.sheet()), QStringList{"Mortier"});
    }

    void paste_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("unit"); // "" for no row
        QTest::addColumn<QString>("description");
        QTest::newRow("empty") << ""
                               << "Clipboard is empty"
                               << ""
                               << "";
        QTest::newRow("a JSON list") << "[1, 2]"
                                     << "No valid price list item in clipboard"
                                     << ""
                                     << "";
        QTest::newRow("another type") << json6 << "No valid price list item in clipboard"
                                      << ""
                                      << "";
        // Text that is not JSON fails with a reason, whereas the JSON of the wrong kind above gets
        // the plain "No valid price list item" answer.
        QTest::newRow("plain words") << "Enduit de façade"
                                     << "Paste failed: "
                                     << ""
                                     << "";
        QTest::newRow("a text for the price") << json7 << "Paste failed: "
                                              << ""
                                              << "";
        // The name alone is 2,097,152 letters long; the text is otherwise a complete item.
        QTest::newRow("2 MB") << json8 + QString(2 * 1024 * 1024, u'a') + "\"}"
                              << "Paste failed: "
                              << ""
                              << "";
        // A name, even an empty one, is the description; without one, the description.
        QTest::newRow("an item in m³, empty name") << json9 << "Item pasted successfully"
                                                   << "m3"
                                                   << "";
        // The unknown unit ends as m2, the same unit that an item without one gets in the last row
        // of this table.
        QTest::newRow("an unknown unit") << json10 << "Item pasted successfully"
                                         << "m2"
                                         << "Béton";
        QTest::newRow("no name") << json12 << "Item pasted successfully"
                                 << "m2"
                                 << "Enduit";
    }
    void paste() {
        QFETCH(QString, clipboard);
        QFETCH(QString, message);
        QFETCH(QString, unit);
        QFETCH(QString, description);
        Actions a;
        a.sheet();
        a.clipboard->text = clipboard;
        // The unit column doubles as the mark for a row: runPaste() must return true exactly where
        // a unit is expected.
        QCOMPARE(syncAwait(a.actions->runPaste()), !unit.isEmpty());
        QVERIFY2(a.snacks().message().startsWith(message), qPrintable(a.snacks().message()));
        // The prefix alone would pass the check above, so the message must also go on with a
        // reason.
        if (message == "Paste failed: ") {
            QVERIFY(a.snacks().message().size() > message.size());
        }
        QCOMPARE(a.sheet().state().rows.size(), unit.isEmpty() ? 0 : 1);
        if (!unit.isEmpty()) {
            const ComputationRow row = a.sheet().state().rows[0];
            QCOMPARE(toString(row.unitType), unit);
            QCOMPARE(row.description, description);
            // The samples carry no "id", so the pasted row must not claim to come from a price
            // list item.
            QVERIFY(!row.priceListItemId.has_value());
        }
    }

    // The row a picker item becomes, by tap or by drop.
    void rowOfAnItem() {
        // The empty name and the filled description show which of the two the row takes. The other
        // fields are set so that their way into the row can be seen.
        PriceListItem item{.id = "i1",
                           .itemName = "",
                           .description = "Enduit",
                           .unitPrice = 14.0,
                           .unitType = UnitType::m3,
                           .category = ItemCategory::woodJoinery,
                           .catalogId = "mine",
                           .laborPercent = 30,
                           .rentalType = RentalType::hot,
                           .isSafety = true};
        NewRowValues row = ItemExchange::rowOfItem(item);
        QCOMPARE(row.description, u"Enduit"_qs);
        QCOMPARE(row.customNote, std::optional<QString>("Enduit"));
        // The category reaches the row as its text form and serves as the section name.
        QCOMPARE(row.sectionName, u"wood_joinery"_qs);
        // Whether the category is locked depends on the catalogue: an item from "mine" leaves it
        // free, and the same item from "default_catalog", tried at the end, locks it.
        QVERIFY(!row.categoryLocked);
        QVERIFY(row.unitType == UnitType::m3 && row.rentalType == RentalType::hot);
        QVERIFY(row.isSafety);
        QCOMPARE(row.laborPercent, 30.0);
        QCOMPARE(row.priceListItemId, std::optional<QString>("i1"));
        item.catalogId = "default_catalog";
        QVERIFY(ItemExchange::rowOfItem(item).categoryLocked);
    }

    // Category, then the untrimmed lower-cased text on name and description.
    void pickerFilter_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("all") << ""
                             << "" << QStringList{"a", "b", "c"};
        // Item texts and search are both lower-cased, so "ENDUIT" finds "Enduit" and "Enduit fin".
        QTest::newRow("capitals") << ""
                                  << "ENDUIT" << QStringList{"a", "c"};
        QTest::newRow("in the description") << ""
                                            << "façade" << QStringList{"c"};
        // The space counts: "enduit " is found in "Enduit fin" but not in "Enduit", where the word
        // ends the text. Trimming the search would bring back "a".
        QTest::newRow("trailing space") << ""
                                        << "enduit " << QStringList{"c"};
        // Both conditions must hold: the text alone matches "a" and "c", and masonry leaves "a".
        QTest::newRow("category and text") << "masonry"
                                           << "enduit" << QStringList{"a"};
        QTest::newRow("category only") << "plumbing"
                                       << "" << QStringList{"b"};
    }
    void pickerFilter() {
        QFETCH(QString, category);
        QFETCH(QString, search);
        const QList<PriceListItem> items{
            {.id = "a", .itemName = "Enduit", .category = ItemCategory::masonry},
            {.id = "b", .itemName = "Tuyau", .category = ItemCategory::plumbing},
            {.id = "c",
             .itemName = "Enduit fin",
             .description = "Enduit de façade",
             .category = ItemCategory::finishing},
        };
        PriceListItemsModel model;
        QAbstractItemModelTester tester(&model);
        // An empty category in the table stands for no category filter, so it becomes nullopt and
        // is never parsed.
        model.show(items,
                   category.isEmpty() ? std::nullopt
                                      : std::optional(fromString<ItemCategory>(category)),
                   search, CurrencyType::eur);
        QStringList shown;
        for (int i = 0; i < model.count(); ++i) {
            shown.append(model.index(i).data(PriceListItemsModel::itemIdRole).toString());
        }
        // Compares with the "shown" column of the current data row, order included.
        QTEST(shown, "shown");
    }

    // A tap appends the item's row; the count and the "✓" follow the store's answer.
    void pickerTap() {
        Actions a;
        a.sheet();
        PriceListPickerController picker(a.container);
        picker.setContext(&a.context);
        const PriceListItem item = a.firstItem();
        // Capitals again, this time against the loaded catalogue. Other items may contain the same
        // text, so the next check asks for at least one match, not exactly one.
        picker.setSearchText(item.displayName().toUpper());
        QVERIFY(picker.items()->count() >= 1);
        QVERIFY(picker.countText().endsWith(u" items"_qs));
        QVERIFY(syncAwait(picker.runInsert(item.id)));
        // The same item twice in a row counts twice: taps are not held back as repeated file drops
        // are.
        QVERIFY(syncAwait(picker.runInsert(item.id)));
        QCOMPARE(picker.insertedCount(), 2);
        QCOMPARE(a.snacks().message(), u"✓ "_qs + item.displayName());
        const ComputationRow row = a.sheet().state().rows.last();
        QCOMPARE(row.description, item.displayName());
        // The item comes from the default catalogue, so its category is locked in the row.
        QVERIFY(row.categoryLocked);
        QCOMPARE(row.sectionName, toString(item.category));
        QCOMPARE(row.priceListItemId, std::optional<QString>(item.id));
        // Starts the picker afresh: both the count of inserted items and the search text are
        // cleared.
        picker.reset();
        QCOMPARE(picker.insertedCount(), 0);
        QCOMPARE(picker.searchText(), QString());
    }

    // A store that refuses rows: no count, no "✓", no "Added", and the sheet's error set.
    void refusedRowsAnnounceNothing() {
        Actions a(numbered(2));
        PriceListPickerController picker(a.container);
        picker.setContext(&a.context);
        const PriceListItem item = a.firstItem();
        // Writes are refused only after the price list has loaded, so the item is there and it is
        // the adding of its row that fails.
        a.refuseWrites();
        QVERIFY(!syncAwait(picker.runInsert(item.id)));
        QCOMPARE(picker.insertedCount(), 0);
        QVERIFY(!syncAwait(a.actions->runDropItem(item.id, 1)));
        QVERIFY(!a.snacks().showing());
        // The failure shows in the table's error, which is why the snack bar may stay silent.
        QVERIFY(!a.table->error().isEmpty());
        a.clipboard->text = json11;
        // Pasting and dropping a file end in the same refusal, so they must also report no success
        // and show no message.
        QVERIFY(!syncAwait(a.actions->runPaste()));
        QVERIFY(!a.snacks().showing());
        QCOMPARE(a.dropFiles({a.writeFile("x.json", itemFile("x", "X"))}), 0);
        QVERIFY(!a.snacks().showing());
    }

    // An item dropped at a slot lands at the sheet position the indicator marks, before the
    // grouping places it in its section, then says so; the list stays where it is, while an
    // appended row still scrolls it to the end.
    void dropAtSlot() {
        Actions a(numbered(3));
        const PriceListItem item = a.firstItem();
        QSignalSpy scrolls(a.table.get(), &ComputationTableController::scrollToEndRequested);
        ComputationNotifier& sheet = a.sheet();
        QString landed;
        // Catches the first state with four rows, before the grouping can move the new one. Slot 1
        // of three rows lies between the first and the second, so the item must then be at index
        // 1. Later states are ignored, because landed is no longer empty.
        connect(&sheet, &StateNotifierBase::changed, &a.context, [&] {
            if (landed.isEmpty() && sheet.state().rows.size() == 4) {
                landed = sheet.state().rows[1].description;
            }
        });
        QVERIFY(syncAwait(a.actions->runDropItem(item.id, 1)));
        QCOMPARE(landed, item.displayName());
        QCOMPARE(a.snacks().message(), u"Added: "_qs + item.displayName());
        // A timer started after the drop's and longer than the scroll's delay fires after any
        // scroll the drop could have asked for, and after the grouping's sort.
        bool pastTheScroll = false;
        QTimer::singleShot(2 * a.table->growthDelays().scroll, &a.context,
                           [&pastTheScroll] { pastTheScroll = true; });
        // Both conditions are needed: the timer covers the scroll's delay, and arranging() the
        // sort that may still be running.
        QTRY_VERIFY(pastTheScroll && !a.table->arranging());
        QCOMPARE(scrolls.size(), 0);
        // Here the item is appended, without a task to await, so the sheet is settled before its
        // rows are counted.
        a.actions->dropItemOnEmpty(item.id);
        a.settle(a.sheet());
        QCOMPARE(a.sheet().state().rows.size(), 5);
        // The earlier drop asked for no scroll, so the one counted here belongs to the appended
        // row.
        QTRY_COMPARE(scrolls.size(), 1);
    }

    // A row appended and taken back by an undo before the list's scroll to the end has run asks
    // no scroll: the list stays where the surveyor works instead of moving under the pointer.
    void appendUndoneBeforeItsScroll() {
        Actions a(numbered(3));
        // A scroll later than an undo takes on the busiest machine the tests run on, so the
        // undo comes first on every run.
        ComputationTableController::GrowthDelays delays = a.table->growthDelays();
        delays.scroll = std::chrono::milliseconds(TestCeilings::ms(2000));
        a.table->setGrowthDelays(delays);
        ComputationNotifier& sheet = a.sheet();
        QSignalSpy scrolls(a.table.get(), &ComputationTableController::scrollToEndRequested);
        QElapsedTimer sinceAppended;
        // Starts at the first state with four rows. The timer stays valid from then on, so later
        // changes, the undo among them, do not start it again.
        connect(&sheet, &StateNotifierBase::changed, &a.context, [&] {
            if (!sinceAppended.isValid() && sheet.state().rows.size() == 4) {
                sinceAppended.start();
            }
        });
        a.actions->dropItemOnEmpty(a.firstItem().id);
        // The undo must wait until the row is really there, or it would have a different step to
        // take back.
        QTRY_VERIFY(sinceAppended.isValid());
        QVERIFY(syncAwait(sheet.undo()));
        QCOMPARE(sheet.state().rows.size(), 3);
        // Guards the test itself: had the undo taken longer than the delay, the scroll could have
        // run first and the last check would say nothing about the undo.
        QVERIFY2(sinceAppended.elapsed() < delays.scroll.count(),
                 "the undo came after the scroll it was to forestall");
        // Started after the scroll's timer with the same delay: it fires after the scroll.
        bool pastTheScroll = false;
        QTimer::singleShot(delays.scroll, &a.context, [&pastTheScroll] { pastTheScroll = true; });
        QTRY_VERIFY_WITH_TIMEOUT(pastTheScroll && !a.table->arranging(), 3 * 2000);
        QCOMPARE(scrolls.size(), 0);
    }

    // The store refuses to save, load or delete a template: the red message says why.
    void refusedTemplates_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("refused");
        // Each text completes the trigger built in the test, so it names the operation and the
        // table to refuse. Loading a template fails where its rows are inserted into the sheet.
        QTest::newRow("save") << "save"
                              << "INSERT ON project_templates";
        QTest::newRow("load") << "load"
                              << "INSERT ON computation_rows";
        QTest::newRow("delete") << "delete"
                                << "DELETE ON project_templates";
    }
    void refusedTemplates() {
        QFETCH(QString, action);
        QFETCH(QString, refused);
        Actions a(numbered(2));
        // Saved before the trigger exists, so that loading and deleting have a real template to
        // fail on.
        QVERIFY(syncAwait(a.actions->runSaveTemplate("Walls")));
        // value(0) gives an empty QVariant when the list is empty, so a missing template leads to
        // an empty id and not to an index out of range.
        const QString id =
            syncAwait(a.actions->runTemplates()).value(0).toMap()["templateId"].toString();
        // For "save" this reads CREATE TRIGGER refuse BEFORE INSERT ON project_templates.
        // RAISE(ABORT) undoes the statement and returns an error with the given text.
        a.inspect().exec(("CREATE TRIGGER refuse BEFORE " + refused +
                          " BEGIN SELECT RAISE(ABORT, 'disk is full'); END")
                             .toStdString());
        // Starts as true, so the check below passes only if an action ran and reported failure.
        bool done = true;
        if (action == "save") {
            done = syncAwait(a.actions->runSaveTemplate("Floors"));
        } else if (action == "load") {
            done = syncAwait(a.actions->runLoadTemplate(id));
        } else {
            done = syncAwait(a.actions->runDeleteTemplate(id));
        }
        QVERIFY(!done);
        QVERIFY(a.redShown());
        // Worded by its cause in the user's language; the store's own text is for the log.
        QCOMPARE(a.snacks().message(), a.container.trProvider().lookup(u"storeDiskFull"));
        // A template loaded even in part would leave more than the two seeded rows.
        QCOMPARE(a.sheet().state().rows.size(), 2);
    }

    // A price list that cannot be read says why in the picker, not that it is empty; the retry
    // reads it again.
    void pickerLoadErrorAndRetry() {
        Actions a;
        a.sheet();
        // The table is moved away before the picker exists, so the picker's first load meets the
        // error. Renaming keeps the rows for the retry.
        a.inspect().exec("ALTER TABLE price_list_items RENAME TO price_list_items_away");
        PriceListPickerController picker(a.container);
        QTRY_VERIFY(!picker.loading());
        QVERIFY2(picker.loadError().startsWith(u"The price list could not be loaded: "_qs),
                 qPrintable(picker.loadError()));
        QCOMPARE(picker.items()->count(), 0);
        a.inspect().exec("ALTER TABLE price_list_items_away RENAME TO price_list_items");
        // The retry has to clear the old error as well as fill the list.
        picker.retry();
        QTRY_VERIFY(!picker.loading());
        QCOMPARE(picker.loadError(), QString());
        QVERIFY(picker.items()->count() > 0);
    }

    // Exports: nothing on an empty sheet, a red message for a failed write, and an opener
    // that cannot open says so.
    void exports() {
        Actions a;
        a.sheet();
        QVERIFY(!syncAwait(a.actions->runExportPdf()));
        QCOMPARE(a.snacks().message(), u"No data to export."_qs);
        a.sheet().addRow(NewRowValues{.description = "Wall", .unitPrice = 10.0});
        a.settle(a.sheet());
        // A second export asked for while the first is being built does nothing; the build
        // reads a held clock, so it is still running when the second is asked for.
        {
            // A controller of its own with its own clock, so the hold does not touch the
            // fixture's. Both end with this block.
            const auto held = std::make_shared<HeldClock>();
            SheetActionsController exporter(a.container, held);
            exporter.setContext(&a.context);
            held->hold();
            // A QCoro task starts running when it is called, so the export is under way before
            // anything awaits it.
            QCoro::Task<bool> first = exporter.runExportPdf();
            QVERIFY(exporter.pdfRunning());
            // Clears the message left by the empty export, so that one showing later could only
            // come from the second request.
            a.snacks().dismiss();
            QVERIFY(!syncAwait(exporter.runExportPdf()));
            // The refused second call must not reset the flag that belongs to the first.
            QVERIFY(exporter.pdfRunning());
            QVERIFY(!a.snacks().showing());
            held->release();
            // A task can be moved but not copied, so it is handed over to the wait.
            QVERIFY(syncAwait(std::move(first)));
            QVERIFY(!exporter.pdfRunning());
        }
        QVERIFY(syncAwait(a.actions->runExportPdf()));
        QVERIFY2(a.snacks().message().startsWith(u"PDF generated ("_qs),
                 qPrintable(a.snacks().message()));
        a.opener->opens = false;
        // The message's action opens the document just written. The fake records the request even
        // when it is told to fail, so the path can be checked.
        a.snacks().triggerAction();
        QCOMPARE(a.opener->opened.size(), 1);
        QVERIFY(a.opener->opened[0].toLocalFile().endsWith(u".pdf"_qs));
        QVERIFY(a.redShown());
        QVERIFY(a.snacks().message().startsWith(u"The file could not be opened: "_qs));

        QVERIFY(syncAwait(a.actions->runExportExcel()));
        QVERIFY(a.snacks().message().startsWith(u"Excel generated: BoQ_"_qs));
        a.opener->opens = true;
        a.snacks().triggerAction();
        // One request for the PDF and one for the workbook. When opening succeeds, no error
        // message follows.
        QCOMPARE(a.opener->opened.size(), 2);
        QVERIFY(!a.snacks().showing());

        // A text longer than a cell holds is cut in the workbook, and the message says so.
        a.sheet().addRow(NewRowValues{.description = QString(40000, u'w')});
        a.settle(a.sheet());
        // The added text of 40,000 characters is over the 32,767 an Excel cell can hold, while
        // "Wall" fits, so exactly one text is reported as cut.
        QVERIFY(syncAwait(a.actions->runExportExcel()));
        QVERIFY2(a.snacks().message().startsWith(u"Excel generated: BoQ_"_qs) &&
                     a.snacks().message().endsWith(
                         u"\n1 text was longer than a cell holds: it is cut at 32,767 "
                         u"characters and ends with […]"_qs),
                 qPrintable(a.snacks().message()));

        // The documents folder is a file: neither document can be written.
        const QString documents = a.container.appFoldersProvider().documentsPath();
        // A file takes the folder's place under the same name, so nothing can be created below
        // that path. This works for any user, while access rights would not stop an administrator.
        QDir(documents).removeRecursively();
        QFile blocker(documents);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY(!syncAwait(a.actions->runExportPdf()));
        QVERIFY(a.redShown());
        QVERIFY(a.snacks().message().startsWith(u"PDF export failed: "_qs));
        QVERIFY(!syncAwait(a.actions->runExportExcel()));
        QVERIFY(a.redShown());
        QVERIFY(a.snacks().message().startsWith(u"Excel export failed: "_qs));
        // A failed export must clear its flag too, or its menu entry would stay off.
        QVERIFY(!a.actions->pdfRunning() && !a.actions->excelRunning());
    }

    // Templates: a blank name saves nothing; a saved one is listed, loaded and deleted.
    void templates() {
        Actions a(numbered(2));
        QVERIFY(syncAwait(a.actions->runTemplates()).isEmpty());
        QCOMPARE(a.snacks().message(), u"No templates yet"_qs);
        QVERIFY(!syncAwait(a.actions->runSaveTemplate("   ")));
        // The spaces around the name are trimmed before saving; the list below shows "Walls".
        QVERIFY(syncAwait(a.actions->runSaveTemplate("  Walls ")));
        QCOMPARE(a.snacks().message(), u"Template saved"_qs);
        const QVariantList listed = syncAwait(a.actions->runTemplates());
        QCOMPARE(listed.size(), 1);
        const QVariantMap only = listed[0].toMap();
        QCOMPARE(only["name"].toString(), u"Walls"_qs);
        QCOMPARE(only["countText"].toString(), u"2 items"_qs);
        QVERIFY(syncAwait(a.actions->runLoadTemplate(only["templateId"].toString())));
        // Loading appends to the sheet and replaces nothing: 2 seeded rows plus the template's 2
        // make 4.
        QCOMPARE(a.sheet().state().rows.size(), 4);
        QVERIFY(syncAwait(a.actions->runDeleteTemplate(only["templateId"].toString())));
        QVERIFY(syncAwait(a.actions->runTemplates()).isEmpty());
    }
};

// The test class is declared in this source, so the code moc generates for it has to be included
// here, after the class.
QTEST_MAIN(TestSheetActions)
#include "tst_sheet_actions.moc"
