/*
 * Drives RowDetailsController without a window, from a text typed in a field to the value in the
 * database and back to the text shown. Each test builds one or more Details, which seeds a single
 * row, loads the sheet and ties the controller to that row through a table controller. Edits go in
 * through the controller; stored() then waits for the writes and reads the row afresh, so the
 * tests compare what was saved and not only what is held in memory. The keypad, the cost box and
 * the price-list note are checked on the same setup.
 */
#include "presentation/providers/language_notifier.h"
#include "presentation/screens/price_analysis/price_analysis_controller.h"
#include "presentation/screens/sheet/computation_table_controller.h"
#include "presentation/screens/sheet/row_details_controller.h"
#include "presentation/widgets/keypad/measurement_keypad_controller.h"
#include "support/sheet_workspace.h"

#include <QtTest>

#include <memory>

// Lets rows and optional numbers be columns of a test table, which keeps its values by meta type.
Q_DECLARE_METATYPE(ComputationRow)
Q_DECLARE_METATYPE(std::optional<double>)

using namespace SheetTesting;

namespace {

/// One row of project A, open in a row card's details, the project in `currency` and paid
/// `hourlyRate` an hour.
struct Details {
    // The steps depend on each other: the project takes its currency and rate, the row is seeded
    // and the sheet settles, and only then are the controllers built over it. The row must belong
    // to project A, since stored() reads that project.
    explicit Details(const ComputationRow& row, CurrencyType currency = CurrencyType::eur,
                     double hourlyRate = 0.0) {
        ProjectConfigNotifier& project = w.container.projectConfigNotifierProvider();
        const ProjectConfig config =
            project.state().config.copyWith({.currency = currency, .hourlyRate = hourlyRate});
        // A constructor cannot fail a test with QVERIFY, which would only return and leave the
        // controllers null. Stopping the run is clearer than a crash in the first test line that
        // uses them.
        if (!syncAwait(project.updateConfig(config))) {
            qFatal("the project did not take its currency");
        }
        w.container.languageNotifierProvider().setCode(QStringLiteral("en"));
        w.seedRows({row});
        w.settledSheet();
        table = std::make_unique<ComputationTableController>(w.container);
        details = std::make_unique<RowDetailsController>(w.container);
        // The details receive the table first and then the row to show. The table is handed over
        // as a plain pointer and stays owned by this struct.
        details->setTable(table.get());
        details->setRowId(row.id);
    }

    /// The row as a fresh read of the store gives it, once every edit is written.
    ComputationRow stored() {
        // Edits are written in the background, so reading before they settle could return the row
        // as it was seeded. Only one row is ever seeded here, which is why the first one is the
        // right one.
        AppWorkspace::settle(w.container.computationNotifierProvider());
        return w.storedRows(projectA).constFirst();
    }

    // Declared first and so destroyed last, after both controllers that were built on its
    // container.
    Workspace w;
    // Built over the seeded sheet.
    std::unique_ptr<ComputationTableController> table;
    // Declared after the table, so it is destroyed before the table it points to.
    std::unique_ptr<RowDetailsController> details;
};

// The bare row "r1" with the given changes laid over it; whatever a test leaves out keeps the bare
// row's value.
ComputationRow row(ComputationRowChanges changes = {}) {
    return RowSamples::bareRow(QStringLiteral("r1"), projectA, 1).copyWith(changes);
}

// The multiplier and the price are wrapped as optionals so that one column type serves for all
// fields. A name not listed falls through to the manual quantity, so a new field needs a branch
// both here and in shownField.
std::optional<double> storedField(const ComputationRow& row, const QString& field) {
    if (field == u"multiplier") {
        return row.multiplier;
    }
    if (field == u"length") {
        return row.length;
    }
    if (field == u"unitPrice") {
        return row.unitPrice;
    }
    return row.manualQuantity;
}

// The text counterpart of storedField, with the same names and the same fall-through to the
// quantity.
QString shownField(const RowDetailsController& details, const QString& field) {
    if (field == u"multiplier") {
        return details.multiplierText();
    }
    if (field == u"length") {
        return details.lengthText();
    }
    if (field == u"unitPrice") {
        return details.priceText();
    }
    return details.quantityText();
}

} // namespace

// The details of a row card without a window: how each field is read into the row, what it
// shows after, and what every other field keeps.
class TestRowDetailsController : public QObject {
    Q_OBJECT

private slots:
    // A typed text is stored as the row's value; the field then shows the value in its format,
    // and the focus gives it back plainly.
    void readsTypedTextsAndShowsThemInTheirFormat_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::optional<double>>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("focused");
        const std::optional<double> none;
        // Dimensions show a comma and no padding, while the focus gives the value with a point.
        QTest::newRow("length with a comma") << "length"
                                             << "2,5" << std::optional(2.5) << "2,5"
                                             << "2.5";
        QTest::newRow("length emptied") << "length"
                                        << "" << none << ""
                                        << "";
        // A text that holds no number empties the dimension, just as an empty text does; the 4.0
        // seeded before is not kept.
        QTest::newRow("length unreadable") << "length"
                                           << "." << none << ""
                                           << "";
        QTest::newRow("quantity") << "quantity"
                                  << "1,5" << std::optional(1.5) << "1,50"
                                  << "1.5";
        QTest::newRow("quantity emptied") << "quantity"
                                          << "" << none << ""
                                          << "";
        // The multiplier shows a point and at least one decimal, unlike the dimensions and the
        // quantity.
        QTest::newRow("multiplier") << "multiplier"
                                    << "2,5" << std::optional(2.5) << "2.5"
                                    << "2.5";
        QTest::newRow("multiplier deducts") << "multiplier"
                                            << "-2" << std::optional(-2.0) << "-2.0"
                                            << "-2";
        // An emptied multiplier is stored as 1, the factor that changes nothing, and the field
        // stays blank.
        QTest::newRow("multiplier emptied") << "multiplier"
                                            << "" << std::optional(1.0) << ""
                                            << "";
        // A price of 0 is stored as 0 but shown blank, and the focus gives back the same blank.
        QTest::newRow("price 0") << "unitPrice"
                                 << "0" << std::optional(0.0) << ""
                                 << "";
        // With both separators present the point groups thousands, so this is 1234.5; the next row
        // has a point alone, which is read as the decimal.
        QTest::newRow("price in euro") << "unitPrice"
                                       << "1.234,5" << std::optional(1234.5) << "1.234,50"
                                       << "1234.5";
        QTest::newRow("price with a point") << "unitPrice"
                                            << "12.5" << std::optional(12.5) << "12,50"
                                            << "12.5";
    }
    void readsTypedTextsAndShowsThemInTheirFormat() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(std::optional<double>, stored);
        QFETCH(QString, shown);
        QFETCH(QString, focused);
        // Each field starts from a value that differs from the typed ones, so an edit that is not
        // taken cannot pass unnoticed.
        Details d(row({.multiplier = 3.0, .length = 4.0, .unitPrice = 9.0, .manualQuantity = 2.0}));
        d.details->edit(field, typed);
        // This comes first because it waits for the write; the texts below are then those of the
        // saved row.
        QCOMPARE(storedField(d.stored(), field), stored);
        QCOMPARE(shownField(*d.details, field), shown);
        QCOMPARE(d.details->focusText(field, shown), focused);
    }

    // A value the user did not touch is stored exactly as it was, however its field shows it,
    // when another field is edited.
    void keepsExactValuesWhenAnotherFieldIsEdited_data() {
        QTest::addColumn<int>("currency");
        QTest::addColumn<ComputationRow>("seeded");
        QTest::addColumn<QString>("editedField");
        QTest::addColumn<QString>("shownPrice");
        const auto eur = int(CurrencyType::eur);
        // Each row holds a value that its field cannot show in full. Writing the shown text back
        // would spoil it: "12,35" would replace 12.3456, and the blank shown for -40 would lose
        // the price altogether.
        QTest::newRow("CFA franc price")
            << int(CurrencyType::fcfa) << row({.unitPrice = 15000.0}) << "notes"
            << "15.000";
        QTest::newRow("negative price") << eur << row({.unitPrice = -40.0}) << "length"
                                        << "";
        QTest::newRow("price of four decimals") << eur << row({.unitPrice = 12.3456}) << "notes"
                                                << "12,35";
        QTest::newRow("manual quantity of three decimals")
            << eur << row({.unitPrice = 2.0, .manualQuantity = 1.234}) << "unitPrice"
            << "2,00";
        QTest::newRow("length of five decimals")
            << eur << row({.multiplier = 1.5, .length = 1.23456}) << "multiplier"
            << "";
    }
    void keepsExactValuesWhenAnotherFieldIsEdited() {
        QFETCH(int, currency);
        QFETCH(ComputationRow, seeded);
        QFETCH(QString, editedField);
        QFETCH(QString, shownPrice);
        // The currency travels through the table as an int and is turned back into its type here.
        Details d(seeded, CurrencyType(currency));
        QCOMPARE(d.details->priceText(), shownPrice);
        if (editedField == u"notes") {
            d.details->editNotes(QStringLiteral("  checked on site "));
        } else if (editedField == u"unitPrice") {
            d.details->edit(editedField, QStringLiteral("3"));
            // The seeded row gets the same change as the edited one, so it becomes the expected
            // result with every other field exact.
            seeded.unitPrice = 3.0;
        } else if (editedField == u"length") {
            d.details->edit(editedField, QStringLiteral("2"));
            seeded.length = 2.0;
        } else {
            d.details->edit(editedField, QStringLiteral("2"));
            seeded.multiplier = 2.0;
        }
        ComputationRow expected = seeded;
        if (editedField == u"notes") {
            // The blanks around the typed note are dropped when it is stored.
            expected.notes = QStringLiteral("checked on site");
        }
        // Compares the whole row, and an empty list means no difference. A field changed by
        // accident is caught even if this test never names it.
        QCOMPARE(RowSamples::differences(d.stored(), expected), QStringList());
    }

    // A CFA franc price reads in the currency's own format: the grouped "15.000" is fifteen
    // thousand, typed or given back by the focus.
    void readsACfaPriceInItsOwnFormat() {
        // In euro a lone point is the decimal, so the same text would be read as 15; here the
        // project's currency decides.
        Details d(row({.unitPrice = 15000.0}), CurrencyType::fcfa);
        QCOMPARE(d.details->focusText(QStringLiteral("unitPrice"), d.details->priceText()),
                 u"15000"_qs);
        d.details->edit(QStringLiteral("unitPrice"), QStringLiteral("25.000"));
        QCOMPARE(d.stored().unitPrice, 25000.0);
        QCOMPARE(d.details->priceText(), u"25.000"_qs);
    }

    // A typed quantity blocks the dimensions; a typed dimension drops the manual quantity.
    void quantityAndDimensionsGiveWay() {
        Details d(row({.length = 2.0, .width = 3.0, .manualQuantity = 12.0}));
        // The hint is the product of the dimensions, 2 * 3, and is given even though a manual
        // quantity of 12 is set.
        QCOMPARE(d.details->quantityHint(), u"6,00"_qs);
        // Passes on the text the quantity field holds at the moment. It is this text that blocks
        // the dimensions, so they open up as soon as it is cleared, while the row still has its
        // 12.
        d.details->setQuantityFieldText(d.details->quantityText());
        QVERIFY(d.details->dimensionsBlocked());
        // A measurement is refused while the dimensions are blocked, and the false result tells
        // the caller that nothing was written.
        QVERIFY(!d.details->applyMeasurement({.first = 4.0, .second = {}, .third = {}}));
        d.details->setQuantityFieldText(QString());
        QVERIFY(!d.details->dimensionsBlocked());
        d.details->edit(QStringLiteral("width"), QStringLiteral("5"));
        const ComputationRow stored = d.stored();
        QCOMPARE(stored.width, std::optional(5.0));
        QCOMPARE(stored.length, std::optional(2.0));
        // The manual quantity has to go with the new width, or it would hide the 2 * 5 = 10 that
        // the dimensions now give.
        QCOMPARE(stored.manualQuantity, std::nullopt);
        QCOMPARE(d.details->quantityText(), QString());
        QCOMPARE(d.details->quantityHint(), u"10,00"_qs);
    }

    // The keypad starts from the stored dimensions; its factors replace the dimensions they
    // give, and a dismissed or empty keypad changes nothing.
    void keypadEntry() {
        {
            Details d(row({.length = 2.5, .width = 3.0, .height = 7.0}));
            const QVariantMap start = d.details->keypadStart();
            QCOMPARE(start.value("label").toString(), u"a"_qs);
            QCOMPARE(start.value("length").toDouble(), 2.5);
            QCOMPARE(start.value("width").toDouble(), 3.0);
            QCOMPARE(start.value("height").toDouble(), 7.0);

            // A null value stands for a dismissed keypad, and the empty result in the next line
            // for one confirmed without factors. Both report false.
            QVERIFY(!d.details->applyKeypad(QVariant::fromValue(nullptr)));
            QVERIFY(!d.details->applyKeypad(QVariant::fromValue(MeasurementResult{})));
            // Two factors replace length and width only; the height of 7 is not among them and
            // stays.
            QVERIFY(d.details->applyKeypad(
                QVariant::fromValue(MeasurementResult{.first = 4.0, .second = 5.0, .third = {}})));
            const ComputationRow stored = d.stored();
            QCOMPARE(stored.length, std::optional(4.0));
            QCOMPARE(stored.width, std::optional(5.0));
            QCOMPARE(stored.height, std::optional(7.0));
            QCOMPARE(d.details->lengthText(), u"4"_qs);
            QCOMPARE(d.details->heightText(), u"7"_qs);
        }
        // One run at a time.
        Details circle(row({.calcMode = CalcMode::circular}));
        // In circular mode the first dimension is labelled "R", on the keypad as in the field.
        // With no length stored the keypad gets a null and not a 0.
        QCOMPARE(circle.details->keypadStart().value("label").toString(), u"R"_qs);
        QCOMPARE(circle.details->lengthLabel(), u"R"_qs);
        QVERIFY(circle.details->keypadStart().value("length").isNull());
    }

    void keypadWritesTheDimensionsItShowed_data() {
        QTest::addColumn<ComputationRow>("start");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<std::optional<double>>>("dimensions"); // length, width, height
        // Empty dimensions are skipped, so the keypad's second factor is the height here. The
        // typed 3 must return to the height and leave the width empty.
        QTest::newRow("no width") << row({.length = 12.5, .height = 2.8}) << u"12.5 × 2.8"_qs
                                  << u"15.5 × 3"_qs
                                  << QList<std::optional<double>>{15.5, std::nullopt, 3.0};
        QTest::newRow("no length")
            << row({.width = 4.0, .height = 3.0}) << u"4 × 3"_qs << u"5 × 2"_qs
            << QList<std::optional<double>>{std::nullopt, 5.0, 2.0};
        QTest::newRow("all three")
            << row({.length = 2.0, .width = 3.0, .height = 4.0}) << u"2 × 3 × 4"_qs
            << u"5 × 6 × 7.5"_qs << QList<std::optional<double>>{5.0, 6.0, 7.5};
        // A factor typed past those shown fills the first dimension the keypad left out.
        QTest::newRow("one more factor") << row({.height = 2.0}) << u"2"_qs << u"3 × 4"_qs
                                         << QList<std::optional<double>>{4.0, std::nullopt, 3.0};
    }
    // What the keypad showed as a, b and c is what it writes back to: the row holds the factors
    // confirmed in the dimensions they were read from, and the keypad opened again shows them.
    void keypadWritesTheDimensionsItShowed() {
        QFETCH(ComputationRow, start);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QList<std::optional<double>>, dimensions);
        Details d(start);
        // Opens a new keypad on the row as it is now, so calling it before and after the entry
        // compares two independent readings.
        const auto opened = [&d] {
            const QVariantMap values = d.details->keypadStart();
            MeasurementKeypadController keypad;
            keypad.startFrom(values.value("length"), values.value("width"), values.value("height"));
            return keypad.expression();
        };
        QCOMPARE(opened(), shown);
        QVERIFY(d.details->applyMeasurement(MeasurementKeypadController::parse(typed)));
        const ComputationRow stored = d.stored();
        QCOMPARE(stored.length, dimensions[0]);
        QCOMPARE(stored.width, dimensions[1]);
        QCOMPARE(stored.height, dimensions[2]);
        // With a dimension missing, the order can differ from what was typed: after "3 × 4" the 4
        // is in the length and the 3 in the height, so the keypad would open with "4 × 3".
        if (!dimensions.contains(std::nullopt)) {
            QCOMPARE(opened(), typed);
        }
        // A missing dimension counts as 1 in the product, so 15.5 and 3 without a width give 46.5.
        QCOMPARE(stored.quantity(), dimensions[0].value_or(1.0) * dimensions[1].value_or(1.0) *
                                        dimensions[2].value_or(1.0));
    }

    // The cost box: a chip for each share above 0, and the labour it takes at the project's
    // hourly rate.
    void costBox() {
        {
            // Ten units at 60 make 600. Labour is 30% of that, 180, which at 15 an hour is 12
            // hours, or 1.5 days of 8 hours. The overhead of 12.6% is rounded to 13% in its chip.
            Details d(row({.unitPrice = 60.0,
                           .manualQuantity = 10.0,
                           .laborPercent = 30.0,
                           .overheadPercent = 12.6}),
                      CurrencyType::eur, 15.0);
            QVERIFY(d.details->showCostBox());
            const QVariantList chips = d.details->costChips();
            QCOMPARE(chips.size(), 2);
            QCOMPARE(chips[0].toMap().value("label").toString(), u"Labor 30%"_qs);
            QCOMPARE(chips[0].toMap().value("amount").toString(), u"180,00\u00A0"_qs);
            QCOMPARE(chips[1].toMap().value("label").toString(), u"Overhead 13%"_qs);
            QCOMPARE(d.details->laborHoursText(), u"Labor Hours: 12.0h"_qs);
            QCOMPARE(d.details->laborDaysText(), u"1.5d"_qs);
            QCOMPARE(d.details->totalText(), u"600,00\u00A0"_qs);
            // A new rate saved through the price analysis counts at once.
            PriceAnalysisController analysis(d.w.container);
            // Only the third text, the hourly rate, is given. At 30 an hour the same 180 buys 6
            // hours, and the open details must show it without being built again.
            QVERIFY(syncAwait(analysis.runSave(QString(), QString(), u"30"_qs)));
            QCOMPARE(d.details->laborHoursText(), u"Labor Hours: 6.0h"_qs);
        }
        {
            Details overheadOnly(row({.unitPrice = 60.0, .overheadPercent = 20.0}));
            // An overhead alone does not open the box; it takes a labour share.
            QVERIFY(!overheadOnly.details->showCostBox());
        }

        Details withoutRate(row({.unitPrice = 60.0, .laborPercent = 20.0}));
        QVERIFY(withoutRate.details->showCostBox());
        QCOMPARE(withoutRate.details->costChips().size(), 1);
        // The hourly rate is 0 by default, so hours cannot be worked out and their text stays
        // empty instead of showing a figure.
        QCOMPARE(withoutRate.details->laborHoursText(), QString());
    }

    // A row made from a price-list item shows the item's description, unless the row is a
    // custom note, whose field shows it instead.
    void priceListDescription() {
        {
            Details made(row({.customNote = QStringLiteral("Intonaco civile")}));
            QCOMPARE(made.details->priceListNote(), u"Intonaco civile"_qs);
        }
        // The same text as above with only the category changed, so the category alone decides
        // whether the note is given.
        Details note(row({.category = CategoryType::customNote,
                          .customNote = QStringLiteral("Intonaco civile")}));
        QCOMPARE(note.details->priceListNote(), QString());
    }
};

// Runs on a core application without a GUI, so nothing these controllers do in the tests may need
// a window or a screen.
QTEST_GUILESS_MAIN(TestRowDetailsController)
#include "tst_row_details_controller.moc"
