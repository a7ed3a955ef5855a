/*
 * Drives a computation row through the mapper, the model and the column map in both directions and
 * checks what comes out of each. Writing goes entity to model to map. Reading goes map to model to
 * entity, with fromMap refusing values of a wrong kind and the rest of the path replacing unknown
 * values with defaults. Quantity and total are written to the record but worked out again after
 * reading. The cases share no state, since each builds its own row or record.
 */
#include "data/mappers/computation_row_mapper.h"
#include "data/models/computation_row_model.h"
#include "support/computation_row_samples.h"

#include <QtTest>

namespace {

// A stored record as the engine gives it: integers as qint64, reals as double, texts.
ColumnMap storedRecord(std::initializer_list<std::pair<const char*, QVariant>> extra = {}) {
    ColumnMap map;
    // These two keys are enough for a readable record; every other column may be absent.
    map.insert("row_id", QString("r1"));
    map.insert("project_id", QString("p1"));
    // Extras go in last, so a case can add a column or give one a NULL.
    for (const auto& [name, value] : extra) {
        map.insert(QString::fromLatin1(name), value);
    }
    return map;
}

} // namespace

class TestComputationRowModel : public QObject {
    Q_OBJECT

private slots:
    void everyFieldSurvivesTheRecord() {
        // The full row exercises filled columns and the bare row NULL ones, so a field dropped on
        // either path shows up.
        for (const ComputationRow& row :
             {RowSamples::fullRow(), RowSamples::bareRow("r2", "p1", 3)}) {
            const ColumnMap map = ComputationRowMapper::toModel(row).toMap();
            const ComputationRow back =
                ComputationRowMapper::toEntity(ComputationRowModel::fromMap(map));
            // The helper lists what does not match, so an empty list is the pass.
            QCOMPARE(RowSamples::differences(back, row), QStringList());
        }
    }

    void toMapWritesTheColumnsInTableOrder() {
        const ComputationRow row = RowSamples::fullRow();
        const ColumnMap map = ComputationRowMapper::toModel(row).toMap();
        // Both the set of columns and their order are pinned, so adding or moving a column means
        // editing this text. The literals are joined before the split, so each piece but the last
        // needs its trailing space or two names fuse into one.
        QCOMPARE(map.names(),
                 QString("row_id project_id order_number description category custom_note "
                         "multiplier length width height quantity unit_price total "
                         "category_locked section_name manual_quantity row_unit_type row_zone_id "
                         "row_zone_name calc_mode notes is_accounting measurement_date sal_id "
                         "is_extra labor_percent material_percent equipment_percent "
                         "overhead_percent rental_type is_safety price_list_item_id")
                     .split(' '));
        QCOMPARE(*map.find(u"category"), QVariant(QString("demolition")));
        QCOMPARE(*map.find(u"row_unit_type"), QVariant(QString("m3")));
        QCOMPARE(*map.find(u"calc_mode"), QVariant(QString("perimeter")));
        QCOMPARE(*map.find(u"rental_type"), QVariant(QString("cold")));
        QCOMPARE(*map.find(u"category_locked"), QVariant(qint64(1)));
        // Date and time are kept as ISO text down to the millisecond, with no zone suffix.
        QCOMPARE(*map.find(u"measurement_date"), QVariant(QString("2024-03-05T14:07:09.123")));
        // The stored figures are the getters' at the time of writing.
        QCOMPARE(map.find(u"quantity")->toDouble(), row.quantity());
        QCOMPARE(map.find(u"total")->toDouble(), row.total());

        // Unset optionals must still appear as columns holding NULL. Leaving them out of the map
        // would make find have nothing to point to.
        const ColumnMap bare =
            ComputationRowMapper::toModel(RowSamples::bareRow("r", "p", 1)).toMap();
        for (const char* column : {"custom_note", "length", "width", "height", "manual_quantity",
                                   "measurement_date", "sal_id", "price_list_item_id"}) {
            QVERIFY2(bare.find(QString::fromLatin1(column))->isNull(), column);
        }
        // A flag that is off is written as 0, not as NULL like the optionals above.
        QCOMPARE(*bare.find(u"is_safety"), QVariant(qint64(0)));
    }

    void storedQuantityIsNeverReadBack() {
        ComputationRow row = RowSamples::bareRow("r", "p", 1);
        row.length = 2;
        row.unitPrice = 3;
        ComputationRowModel model = ComputationRowMapper::toModel(row);
        // Both figures are spoilt on purpose. The read must still give 2 from length 2 with the
        // other dimensions unset, and 2 x 3 = 6 for the total.
        model.quantity = 999;
        model.total = 999;
        QCOMPARE(ComputationRowMapper::toEntity(model).quantity(), 2.0);
        QCOMPARE(ComputationRowMapper::toEntity(model).total(), 6.0);
    }

    void missingColumnsTakeTheDefaults() {
        const ComputationRow row =
            ComputationRowMapper::toEntity(ComputationRowModel::fromMap(storedRecord()));
        ComputationRow expected{.id = "r1", .projectId = "p1"};
        QCOMPARE(RowSamples::differences(row, expected), QStringList());
        // The comparison above takes its defaults from ComputationRow itself, so it would follow a
        // changed default silently. These lines fix the actual values.
        QVERIFY(row.category == CategoryType::customNote);
        QVERIFY(row.calcMode == CalcMode::volume);
        QCOMPARE(row.multiplier, 1.0);
        // NULL is the same as absent.
        const ComputationRow nulls = ComputationRowMapper::toEntity(ComputationRowModel::fromMap(
            storedRecord({{"multiplier", QVariant()}, {"description", QVariant()}})));
        QCOMPARE(nulls.multiplier, 1.0);
        QCOMPARE(nulls.description, QString());
    }

    void damagedTextsReadAsFallbacks_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("lock 2 is not set") << "category_locked" << QVariant(qint64(2)) << "false";
        QTest::newRow("lock 1") << "category_locked" << QVariant(qint64(1)) << "true";
        QTest::newRow("capital Volume") << "calc_mode" << QVariant("Volume") << "CalcMode.volume";
        // Calculation modes are matched with their exact case, so this falls back to volume,
        // whereas the rental type below is accepted in capitals.
        QTest::newRow("capital Area") << "calc_mode" << QVariant("Area") << "CalcMode.volume";
        QTest::newRow("unit label") << "row_unit_type" << QVariant("m²") << "UnitType.m2";
        QTest::newRow("unit u") << "row_unit_type" << QVariant("u") << "UnitType.unit";
        QTest::newRow("old category")
            << "category" << QVariant("other") << "CategoryType.customNote";
        QTest::newRow("rental case") << "rental_type" << QVariant("HOT") << "RentalType.hot";
        QTest::newRow("bad date") << "measurement_date" << QVariant("yesterday") << "none";
        // The fraction is dropped, not rounded: 3.9 gives 3, not 4.
        QTest::newRow("real order is cut") << "order_number" << QVariant(3.9) << "3";
        QTest::newRow("integer multiplier") << "multiplier" << QVariant(qint64(4)) << "4";
    }
    void damagedTextsReadAsFallbacks() {
        QFETCH(QString, column);
        QFETCH(QVariant, stored);
        QFETCH(QString, expected);
        ColumnMap map = storedRecord();
        map.insert(column, stored);
        const ComputationRow row =
            ComputationRowMapper::toEntity(ComputationRowModel::fromMap(map));
        // Each readable column is turned into text so that one table can cover several field
        // types. A data row for a column without an entry here would read as an empty string and
        // fail.
        const QHash<QString, QString> read{
            {"category_locked", row.categoryLocked ? "true" : "false"},
            {"calc_mode", debugName(row.calcMode)},
            {"row_unit_type", debugName(row.unitType)},
            {"category", debugName(row.category)},
            {"rental_type", debugName(row.rentalType)},
            {"measurement_date", row.measurementDate ? "some" : "none"},
            {"order_number", QString::number(row.orderNumber)},
            {"multiplier", QString::number(row.multiplier)},
        };
        QCOMPARE(read.value(column), expected);
    }

    void wrongKindsAreRefused_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("stored");
        // For the row id NULL is an error, while multiplier and description take their defaults.
        QTest::newRow("no row_id") << "row_id" << QVariant();
        QTest::newRow("numeric project_id") << "project_id" << QVariant(qint64(5));
        QTest::newRow("text multiplier") << "multiplier" << QVariant("abc");
        QTest::newRow("text order") << "order_number" << QVariant("1");
        QTest::newRow("numeric description") << "description" << QVariant(qint64(1));
        // A real is refused for a flag even when its value is whole, although order_number accepts
        // one.
        QTest::newRow("real flag") << "is_safety" << QVariant(1.0);
        QTest::newRow("real sal_id") << "sal_id" << QVariant(2.5);
        QTest::newRow("blob note") << "notes" << QVariant(QByteArray("x"));
    }
    void wrongKindsAreRefused() {
        QFETCH(QString, column);
        QFETCH(QVariant, stored);
        ColumnMap map = storedRecord();
        map.insert(column, stored);
        // The exception is caught by hand because its message matters too: it must name the
        // offending column.
        try {
            ComputationRowModel::fromMap(map);
            QFAIL("the record was accepted");
        } catch (const std::invalid_argument& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(column), e.what());
        }
    }
};

QTEST_GUILESS_MAIN(TestComputationRowModel)
#include "tst_computation_row_model.moc"
