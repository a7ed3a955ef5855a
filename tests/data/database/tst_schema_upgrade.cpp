/*
 * Checks that opening a database file through DatabaseHelper brings a file of version 1 to 16 up
 * to version 17 without losing or altering rows it should keep. A fresh file is created first and
 * its tables are read into a description; the helpers cut that description down to what a given
 * version had, write such a file with sample rows and stamp its version. The helper then opens
 * that file, which runs the upgrade, and a separate read-only connection compares schema and rows
 * with what is expected. Further tests cover clashes with the seeded catalogue, a repeated
 * upgrade, a failing one and the declared foreign keys. The old file must be written before the
 * helper first runs a job.
 */
#include "core/errors/app_exceptions.h"
#include "data/database/database_helper.h"
#include "support/sqlite_inspect.h"
#include "support/sync_await.h"
#include "support/test_folder.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <SQLiteCpp/Statement.h>
#include <algorithm>

using SqliteInspect::Column;

namespace {

// Older files are built here from what a new file holds minus what came later, so that the
// fixtures do not share a line with the upgrade code they check. Tables and columns not listed
// were there from the first version.
const QMap<QString, int> tableSince{
    {"project_config", 1}, {"price_list_items", 1}, {"computation_rows", 1},
    {"config_drafts", 2},  {"item_catalogs", 4},    {"project_templates", 6},
    {"zones", 8},          {"row_photos", 8},       {"item_usage", 8},
    {"sal_records", 10},   {"variant_records", 11},
};

// Keys are "table.column". A column not listed counts as version 1, so a column added to the
// schema later must be entered here, or every older fixture of its table will already contain it.
// For a table that came later itself, an unlisted column simply arrives with the table.
const QMap<QString, int> columnSince{
    {"project_config.project_date", 3},
    {"project_config.technician_surname", 6},
    {"project_config.user_id", 13},
    {"project_config.hourly_rate", 14},
    {"project_config.k_sg", 15},
    {"project_config.k_ui", 15},
    {"project_config.is_deleted", 16},
    {"project_config.deleted_at", 16},
    // The drafts table came with its project date, last step and completion already in it.
    {"config_drafts.user_id", 13},
    {"config_drafts.hourly_rate", 14},
    {"config_drafts.k_sg", 15},
    {"config_drafts.k_ui", 15},
    {"config_drafts.is_deleted", 16},
    {"config_drafts.deleted_at", 16},
    {"price_list_items.catalog_id", 4},
    {"price_list_items.item_name", 4},
    {"price_list_items.unit_type", 4},
    {"price_list_items.item_category", 4},
    {"price_list_items.labor_percent", 14},
    {"price_list_items.material_percent", 14},
    {"price_list_items.equipment_percent", 14},
    {"price_list_items.overhead_percent", 14},
    {"price_list_items.rental_type", 15},
    {"price_list_items.is_safety", 15},
    {"computation_rows.category_locked", 6},
    {"computation_rows.section_name", 6},
    {"computation_rows.manual_quantity", 6},
    {"computation_rows.row_unit_type", 7},
    {"computation_rows.row_zone_id", 8},
    {"computation_rows.row_zone_name", 8},
    {"computation_rows.calc_mode", 8},
    {"computation_rows.notes", 8},
    {"computation_rows.multiplier", 9},
    {"computation_rows.is_accounting", 9},
    {"computation_rows.measurement_date", 9},
    {"computation_rows.sal_id", 9},
    {"computation_rows.is_extra", 9},
    {"computation_rows.labor_percent", 14},
    {"computation_rows.material_percent", 14},
    {"computation_rows.equipment_percent", 14},
    {"computation_rows.overhead_percent", 14},
    {"computation_rows.rental_type", 15},
    {"computation_rows.is_safety", 15},
    {"computation_rows.is_deleted", 16},
    {"computation_rows.deleted_at", 16},
    {"computation_rows.price_list_item_id", 17},
};

struct IndexSince {
    QString name;
    // The text that follows ON in CREATE INDEX. It must start with the table name directly
    // followed by the bracket, because buildFile cuts it there to find the table.
    QString on;
    int version;
};

// Only a new file gets the index on the project alone; older files are given it from the first
// version, as the files of that version were created with it.
const QList<IndexSince> indexSince{
    {"idx_computation_project", "computation_rows(project_id)", 1},
    {"idx_price_list_catalog", "price_list_items(catalog_id)", 4},
    {"idx_computation_project_order", "computation_rows(project_id, order_number)", 8},
};

// The rows have different jobs in sampleValue: row 0 carries the 'draft' status, row 1 the NULLs
// and row 2 plain values. With fewer than two rows the NULL case would no longer be tested.
constexpr int rowsPerTable = 3;

class FixedClock final : public Clock {
public:
    // A constant time lets a test compare a date written during the upgrade with an exact text.
    QDateTime now() const override { return QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53)); }
};

std::shared_ptr<const Clock> fixedClock() {
    return std::make_shared<FixedClock>();
}

// A stored value with its storage class, so that 1, 1.0 and '1' never compare equal.
using Value = QVariant;
using Row = QMap<QString, Value>;

QString show(const Value& value) {
    if (value.isNull()) {
        return QStringLiteral("NULL");
    }
    switch (value.typeId()) {
    case QMetaType::LongLong:
        return QStringLiteral("int:") + value.toString();
    case QMetaType::Double:
        // Seventeen significant digits are enough to tell any two different doubles apart, so a
        // value changed in its last bit shows up in the comparison.
        return QStringLiteral("real:") + QString::number(value.toDouble(), 'g', 17);
    default:
        return QStringLiteral("text:'") + value.toString() + u'\'';
    }
}

// QMap iterates in key order, so two rows with the same values give the same text even if their
// tables hold the columns in a different order.
QString show(const Row& row) {
    QStringList parts;
    for (auto it = row.begin(); it != row.end(); ++it) {
        parts << it.key() + u'=' + show(it.value());
    }
    return parts.join(QStringLiteral(", "));
}

// A NULL becomes an invalid QVariant, which show and bind recognise through isNull. What is
// neither NULL, integer nor float is read as text.
Value read(const SQLite::Column& column) {
    if (column.isNull()) {
        return Value();
    }
    if (column.isInteger()) {
        // The conversion to qint64 matters where int64_t is long: without it the variant would not
        // have the type LongLong, which show and bind test for.
        return Value(qint64(column.getInt64()));
    }
    if (column.isFloat()) {
        return Value(column.getDouble());
    }
    return Value(QString::fromStdString(column.getString()));
}

void bind(SQLite::Statement& statement, int index, const Value& value) {
    if (value.isNull()) {
        // The overload without a value binds NULL. Indexes of statement parameters start at 1.
        statement.bind(index);
    } else if (value.typeId() == QMetaType::LongLong) {
        // Where int64_t is long, a qlonglong passed as it is would fit several overloads equally
        // well, so the type is named.
        statement.bind(index, static_cast<int64_t>(value.toLongLong()));
    } else if (value.typeId() == QMetaType::Double) {
        statement.bind(index, value.toDouble());
    } else {
        statement.bind(index, value.toString().toStdString());
    }
}

// The default a column gives a row that was there before the column, as the table keeps it.
Value defaultOf(const Column& column) {
    QString text = column.defaultValue;
    // No default at all means that older rows read NULL in the new column.
    if (text.isEmpty()) {
        return Value();
    }
    // Takes off the outer quotes and halves the doubled ones: 'l''été' as SQL text becomes l'été.
    // The literal '' has two characters, so the middle part has length 0 and the result is an
    // empty text, not NULL.
    if (text.startsWith(u'\'')) {
        return Value(
            text.mid(1, text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'")));
    }
    // A REAL column stores a whole number as floating point, so a default written as 1 is expected
    // back as 1.0. Testing the type before the number keeps the storage class right for show.
    if (column.type == u"REAL") {
        return Value(text.toDouble());
    }
    // Reached by numbers only if defaults are quoted texts or plain numbers; an expression as a
    // default would need a case of its own.
    return Value(text.toLongLong());
}

// The referencing column is kept beside the finished clause so that createTableAt can drop the
// clause when that column does not exist yet.
struct ForeignKey {
    QString from;
    QString sql;
};

struct TableShape {
    QList<Column> columns;
    QList<ForeignKey> foreignKeys;
    bool autoIncrement = false;
};

using Shapes = QMap<QString, TableShape>;

Shapes readShapes(SQLite::Database& db) {
    Shapes shapes;
    for (const QString& table : SqliteInspect::tables(db)) {
        TableShape shape;
        shape.columns = SqliteInspect::columns(db, table);
        SQLite::Statement keys(db, ("PRAGMA foreign_key_list(" + table + ")").toStdString());
        while (keys.executeStep()) {
            const QString from = QString::fromStdString(keys.getColumn("from").getString());
            shape.foreignKeys << ForeignKey{
                from, QStringLiteral("FOREIGN KEY (%1) REFERENCES %2(%3) ON DELETE %4")
                          .arg(from, QString::fromStdString(keys.getColumn("table").getString()),
                               QString::fromStdString(keys.getColumn("to").getString()),
                               QString::fromStdString(keys.getColumn("on_delete").getString()))};
        }
        SQLite::Statement sql(db,
                              "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?");
        sql.bind(1, table.toStdString());
        sql.executeStep();
        shape.autoIncrement = QString::fromStdString(sql.getColumn(0).getString())
                                  .contains(u"AUTOINCREMENT", Qt::CaseInsensitive);
        shapes.insert(table, shape);
    }
    return shapes;
}

bool existsAt(const QString& table, const QString& column, int version) {
    return columnSince.value(table + u'.' + column, 1) <= version;
}

// Keeps the order of the full table, so the primary key stays the first column, as readRows needs.
// The position in this shorter list is what buildFile hands to sampleValue.
QList<Column> columnsAt(const TableShape& shape, const QString& table, int version) {
    QList<Column> result;
    for (const Column& column : shape.columns) {
        if (existsAt(table, column.name, version)) {
            result << column;
        }
    }
    return result;
}

QString createTableAt(const TableShape& shape, const QString& table, int version) {
    QStringList parts;
    for (const Column& column : columnsAt(shape, table, version)) {
        QString part = column.name + u' ' + column.type;
        // The key is written as part of its column, which allows one primary key column per table.
        // SQLite also accepts AUTOINCREMENT only in this form.
        if (column.primaryKey) {
            part += shape.autoIncrement ? QStringLiteral(" PRIMARY KEY AUTOINCREMENT")
                                        : QStringLiteral(" PRIMARY KEY");
        }
        if (column.notNull) {
            part += QStringLiteral(" NOT NULL");
        }
        if (!column.defaultValue.isEmpty()) {
            part += QStringLiteral(" DEFAULT ") + column.defaultValue;
        }
        parts << part;
    }
    // Table constraints have to come after all column definitions. A clause whose column is not
    // there yet must be left out, since SQLite refuses a foreign key on an unknown column.
    for (const ForeignKey& key : shape.foreignKeys) {
        if (existsAt(table, key.from, version)) {
            parts << key.sql;
        }
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(table, parts.join(QStringLiteral(", ")));
}

// Distinct in every column and row; one row holds NULL wherever the column allows it, texts carry
// quotes and accents.
Value sampleValue(const QString& table, const Column& column, int columnIndex, int row) {
    // The primary key is excluded separately because SQLite allows NULL in a key that is not an
    // integer and need not report it as NOT NULL. The rows are found again by that key, so it must
    // have a value.
    if (!column.notNull && !column.primaryKey && row == 1) {
        return Value();
    }
    // Gives the upgrade from version 4 or earlier a status to rewrite, which the expected rows
    // then show as 'pending'.
    if (table == u"config_drafts" && column.name == u"status" && row == 0) {
        return Value(QStringLiteral("draft"));
    }
    // Row 2 and column index 3 give 2004. Adding 1 keeps the first value from being 0, which could
    // be mistaken for a default.
    if (column.type == u"INTEGER") {
        return Value(qint64(row * 1000 + columnIndex + 1));
    }
    // Row 2 and column index 3 give 2003.25. The quarter is exact in binary and makes a column
    // that lost its fraction visible.
    if (column.type == u"REAL") {
        return Value(row * 1000 + columnIndex + 0.25);
    }
    return Value(QStringLiteral("%1 n°%2 «l'été» \"%3\"").arg(column.name).arg(row).arg(table));
}

void insertRow(SQLite::Database& db, const QString& table, const Row& row) {
    QStringList marks(row.size(), QStringLiteral("?"));
    // Column names and values both come from the same map in key order, so the first mark belongs
    // to the first name and so on. Table and column names cannot be bound as parameters and are
    // put into the text.
    SQLite::Statement insert(
        db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, row.keys().join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))
                .toStdString());
    int index = 1;
    for (const Value& value : row) {
        bind(insert, index++, value);
    }
    insert.exec();
}

// Every row of a table, keyed by the text of its primary key (its first column).
QMap<QString, Row> readRows(SQLite::Database& db, const QString& table) {
    SQLite::Statement query(db, ("SELECT * FROM " + table).toStdString());
    QMap<QString, Row> rows;
    while (query.executeStep()) {
        Row row;
        for (int i = 0; i < query.getColumnCount(); ++i) {
            row.insert(QString::fromUtf8(query.getColumnName(i)), read(query.getColumn(i)));
        }
        // An integer key 1 is filed under "1". Two rows with the same key text would collapse into
        // one, so the first column has to be unique.
        rows.insert(read(query.getColumn(0)).toString(), row);
    }
    return rows;
}

using Fixture = QMap<QString, QList<Row>>; // the rows put into each table

// Writes a file as the given version left it, with rowsPerTable rows in each of its tables.
Fixture buildFile(const QString& path, const Shapes& shapes, int version, int rows = rowsPerTable,
                  const QStringList& leaveOut = {}) {
    // SQLite creates a missing file but not the folder around it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, 20000);
    Fixture fixture;
    for (auto it = shapes.begin(); it != shapes.end(); ++it) {
        const QString& table = it.key();
        // A table missing from tableSince gets 99 and is never built; initTestCase makes sure that
        // none is missing.
        if (tableSince.value(table, 99) > version || leaveOut.contains(table)) {
            continue;
        }
        db.exec(createTableAt(it.value(), table, version).toStdString());
        const QList<Column> columns = columnsAt(it.value(), table, version);
        for (int r = 0; r < rows; ++r) {
            Row row;
            for (int c = 0; c < columns.size(); ++c) {
                row.insert(columns[c].name, sampleValue(table, columns[c], c, r));
            }
            // Sample rows may name parents that do not exist. That works because SQLite does not
            // enforce foreign keys on a connection by default.
            insertRow(db, table, row);
            fixture[table] << row;
        }
    }
    for (const IndexSince& index : indexSince) {
        // The part before the bracket is the table: "zones(a)" would give "zones". An index on a
        // table that was left out must be skipped, or CREATE INDEX would fail.
        if (index.version <= version && !leaveOut.contains(index.on.section(u'(', 0, 0))) {
            db.exec(
                QStringLiteral("CREATE INDEX %1 ON %2").arg(index.name, index.on).toStdString());
        }
    }
    // This number tells the upgrade where to begin. The connection closes when the function
    // returns, so the helper finds a finished file.
    db.exec("PRAGMA user_version = " + std::to_string(version));
    return fixture;
}

// Sorted because ALTER TABLE appends new columns at the end, so an upgraded table may order them
// differently from a new one.
QStringList describeSorted(const QList<Column>& columns) {
    QStringList result;
    for (const Column& column : columns) {
        result << column.describe();
    }
    result.sort();
    return result;
}

// The whole content of a file as text: its schema objects and every row of every table.
QStringList dump(SQLite::Database& db) {
    QStringList lines;
    // Ordering by type and name makes the text independent of the order of creation. The user
    // version is not part of the dump and has to be checked apart.
    SQLite::Statement objects(db, "SELECT type, name, tbl_name, sql FROM sqlite_master "
                                  "ORDER BY type, name");
    while (objects.executeStep()) {
        lines << QStringLiteral("%1 %2 on %3: %4")
                     .arg(QString::fromStdString(objects.getColumn(0).getString()),
                          QString::fromStdString(objects.getColumn(1).getString()),
                          QString::fromStdString(objects.getColumn(2).getString()),
                          QString::fromStdString(objects.getColumn(3).getString()));
    }
    for (const QString& table : SqliteInspect::tables(db)) {
        const auto rows = readRows(db, table);
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            lines << table + QStringLiteral(": ") + show(it.value());
        }
    }
    return lines;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A job that does nothing is enough to make the helper open and upgrade its file. A failure to
// open comes out of syncAwait as an exception.
void open(DatabaseHelper& helper) {
    syncAwait(helper.run([](SQLite::Database&) {}));
}

} // namespace

// Qt Test runs initTestCase first and skips the rest if it fails. The other tests only read
// m_current and work in a TestFolder of their own.
class TestSchemaUpgrade : public QObject {
    Q_OBJECT

    Shapes m_current; // the tables of a new file, as the code under test creates them

private slots:
    void initTestCase() {
        TestFolder folder;
        DatabaseHelper helper(folder.folders());
        m_current = syncAwait(helper.run([](SQLite::Database& db) { return readShapes(db); }));
        // Eleven tables here, together with the loop finding each of the eleven names of
        // tableSince, prove that both hold the same tables. A new table needs its entry there and
        // a higher number here.
        QCOMPARE(m_current.size(), 11);
        // Every later table and column named above exists, so no fixture silently keeps it.
        for (auto it = tableSince.begin(); it != tableSince.end(); ++it) {
            QVERIFY2(m_current.contains(it.key()), qPrintable(it.key()));
        }
        for (auto it = columnSince.begin(); it != columnSince.end(); ++it) {
            const QStringList parts = it.key().split(u'.');
            const auto& columns = m_current.value(parts[0]).columns;
            QVERIFY2(std::any_of(columns.begin(), columns.end(),
                                 [&](const Column& c) { return c.name == parts[1]; }),
                     qPrintable(it.key()));
        }
    }

    void everyOlderVersionUpgradesKeepingItsRows_data() {
        QTest::addColumn<int>("version");
        // The upper bound is the version before the current one; it has to grow with each new
        // version.
        for (int version = 1; version <= 16; ++version) {
            QTest::addRow("version %d", version) << version;
        }
    }

    // Runs once per version. The expected content is worked out column by column from the fixture,
    // with the changes of data that the upgrade makes added by hand.
    void everyOlderVersionUpgradesKeepingItsRows() {
        QFETCH(int, version);
        TestFolder folder;
        DatabaseHelper helper(folder.folders(), fixedClock());
        // Must come before open, otherwise the helper would create a new file at this path and
        // there would be nothing to upgrade.
        const Fixture fixture = buildFile(helper.databasePath(), m_current, version);
        open(helper);

        SQLite::Database db(helper.databasePath().toStdString(), SQLite::OPEN_READONLY, 20000);
        QCOMPARE(SqliteInspect::userVersion(db), 17);
        QCOMPARE(SqliteInspect::tables(db), m_current.keys());
        // The index the project lists' figures read is given to a file of any version.
        QStringList indexes{u"idx_computation_project_figures"_qs};
        for (const IndexSince& index : indexSince) {
            indexes << index.name;
        }
        indexes.sort();
        QCOMPARE(SqliteInspect::indexes(db), indexes);

        // True for versions 1 to 3, where the upgrade itself creates the catalogue table and fills
        // it.
        const bool catalogsAdded = version < tableSince.value("item_catalogs");
        for (auto it = m_current.begin(); it != m_current.end(); ++it) {
            const QString& table = it.key();
            QList<Column> expectedColumns = it.value().columns;
            // A catalogue table made by the upgrade is expected to have '' as the default of both
            // dates. From version 4 on the table was already in the fixture and keeps its
            // declaration.
            if (table == u"item_catalogs" && catalogsAdded) {
                for (Column& column : expectedColumns) {
                    if (column.name == u"created_at" || column.name == u"updated_at") {
                        column.defaultValue = QStringLiteral("''");
                    }
                }
            }
            QCOMPARE(describeSorted(SqliteInspect::columns(db, table)),
                     describeSorted(expectedColumns));

            const QMap<QString, Row> stored = readRows(db, table);
            for (const Row& before : fixture.value(table)) {
                Row expected;
                for (const Column& column : it.value().columns) {
                    // Asks whether the column was there, not whether it had a value: a NULL stored
                    // in the old file must stay NULL and not turn into the column's default.
                    expected.insert(column.name, before.contains(column.name)
                                                     ? before.value(column.name)
                                                     : defaultOf(column));
                }
                // In effect versions 2 to 4, since a version 1 file has no drafts. From version 5
                // on a 'draft' status is kept as it is.
                if (table == u"config_drafts" && version <= 4 &&
                    expected["status"].toString() == u"draft") {
                    expected["status"] = QStringLiteral("pending");
                }
                if (table == u"price_list_items" && catalogsAdded) {
                    expected["catalog_id"] = QStringLiteral("default_catalog");
                }
                const QString key = before.value(it.value().columns.first().name).toString();
                QVERIFY2(stored.contains(key), qPrintable(table + ": " + key));
                QCOMPARE(show(stored.value(key)), show(expected));
            }
            // A version 3 file ends with 3 + 44 = 47 items and 0 + 1 = 1 catalogue; a version 4
            // file keeps its 3 and 3. The total catches surplus rows, which the loop above would
            // not notice.
            const int seeded = !catalogsAdded                 ? 0
                               : table == u"price_list_items" ? 44
                               : table == u"item_catalogs"    ? 1
                                                              : 0;
            QCOMPARE(stored.size(), fixture.value(table).size() + seeded);
        }

        if (catalogsAdded) {
            QCOMPARE(SqliteInspect::count(db, "SELECT COUNT(*) FROM price_list_items WHERE "
                                              "item_id LIKE 'seed_%' AND catalog_id = "
                                              "'default_catalog'"),
                     44);
            // The date is the time of FixedClock in ISO form with milliseconds, which shows that
            // the upgrade takes the time from the clock it was given.
            QCOMPARE(SqliteInspect::count(db, "SELECT COUNT(*) FROM item_catalogs WHERE catalog_id "
                                              "= 'default_catalog' AND is_preloaded = 1 AND "
                                              "created_at = '2025-03-14T09:26:53.000'"),
                     1);
        }
    }

    // Seeding an old file that already holds an item under a seed identifier keeps that item
    // and still opens; every item ends in the default catalogue.
    void seedingKeepsAnItemAlreadyThere() {
        TestFolder folder;
        DatabaseHelper helper(folder.folders(), fixedClock());
        // Version 3 is the last one without catalogues, so the step that seeds them still lies
        // ahead.
        buildFile(helper.databasePath(), m_current, 3);
        {
            // The inner block closes this connection before the helper opens the file.
            SQLite::Database db(helper.databasePath().toStdString(), SQLite::OPEN_READWRITE, 20000);
            db.exec("INSERT INTO price_list_items (item_id, description, unit_price) "
                    "VALUES ('seed_001', 'Démolition à l''ancienne', 99.5)");
        }
        open(helper);

        SQLite::Database db(helper.databasePath().toStdString(), SQLite::OPEN_READONLY, 20000);
        const Row kept = readRows(db, "price_list_items").value("seed_001");
        QCOMPARE(kept["description"].toString(), u"Démolition à l'ancienne");
        QCOMPARE(kept["unit_price"].toDouble(), 99.5);
        QCOMPARE(kept["item_name"].toString(), u"");
        QCOMPARE(kept["catalog_id"].toString(), u"default_catalog");
        // The kept item takes the place of one seed: 3 sample rows + 1 kept + 43 new ones = 47,
        // the same as 3 + 44.
        QCOMPARE(SqliteInspect::count(db, "SELECT COUNT(*) FROM price_list_items"),
                 rowsPerTable + 44);
        QCOMPARE(SqliteInspect::count(db, "SELECT COUNT(*) FROM price_list_items "
                                          "WHERE catalog_id <> 'default_catalog'"),
                 0);
    }

    // A file that already has the default catalogue is not seeded again; its items without a
    // catalogue, empty or missing, join it.
    void existingDefaultCatalogueTakesItemsWithoutOne() {
        TestFolder folder;
        DatabaseHelper helper(folder.folders(), fixedClock());
        // Zero rows gives the tables without content, so the three items inserted below are the
        // only ones the final key list can show.
        buildFile(helper.databasePath(), m_current, 3, 0);
        {
            SQLite::Database db(helper.databasePath().toStdString(), SQLite::OPEN_READWRITE, 20000);
            // The file still says version 3 but already has the catalogue table and, further down,
            // the catalog_id column. The upgrade has to cope with finding both.
            db.exec("CREATE TABLE item_catalogs (catalog_id TEXT PRIMARY KEY, catalog_name TEXT, "
                    "catalog_description TEXT, is_preloaded INTEGER, created_at TEXT, "
                    "updated_at TEXT)");
            db.exec("INSERT INTO item_catalogs VALUES ('default_catalog', 'Mon catalogue', '', 0, "
                    "'2020-01-01', '2020-01-02')");
            db.exec("ALTER TABLE price_list_items ADD COLUMN catalog_id TEXT");
            db.exec("INSERT INTO price_list_items (item_id, description, unit_price, catalog_id) "
                    "VALUES ('empty', 'a', 1.0, ''), ('missing', 'b', 2.0, NULL), "
                    "('other', 'c', 3.0, 'atelier')");
        }
        open(helper);

        SQLite::Database db(helper.databasePath().toStdString(), SQLite::OPEN_READONLY, 20000);
        const auto items = readRows(db, "price_list_items");
        // An exact list of keys, so a single seeded item would make it fail.
        QCOMPARE(items.keys(), (QStringList{"empty", "missing", "other"}));
        QCOMPARE(items["empty"]["catalog_id"].toString(), u"default_catalog");
        QCOMPARE(items["missing"]["catalog_id"].toString(), u"default_catalog");
        // An item that names some other catalogue stays with it, even though item_catalogs has no
        // such record.
        QCOMPARE(items["other"]["catalog_id"].toString(), u"atelier");
        const auto catalogs = readRows(db, "item_catalogs");
        QCOMPARE(catalogs.size(), 1);
        QCOMPARE(catalogs["default_catalog"]["catalog_name"].toString(), u"Mon catalogue");
    }

    // Stamps a complete file back to version 1 so that the upgrade runs over a schema that already
    // has everything. Each step must notice this and leave schema and rows alone.
    void everyStepOnACompleteFileChangesNothing() {
        TestFolder folder;
        QStringList before;
        {
            DatabaseHelper helper(folder.folders(), fixedClock());
            before = syncAwait(helper.run([this](SQLite::Database& db) {
                for (auto it = m_current.begin(); it != m_current.end(); ++it) {
                    Row row;
                    for (int c = 0; c < it.value().columns.size(); ++c) {
                        // Row number 2 avoids the values the upgrade is meant to change: row 0
                        // would bring a 'draft' status and row 1 a NULL catalog_id.
                        row.insert(it.value().columns[c].name,
                                   sampleValue(it.key(), it.value().columns[c], c, 2));
                    }
                    insertRow(db, it.key(), row);
                }
                const QStringList content = dump(db);
                db.exec("PRAGMA user_version = 1");
                return content;
            }));
        }
        // The first helper is gone by now, so this one has to open the file anew and reads the
        // lowered version.
        DatabaseHelper helper(folder.folders(), fixedClock());
        open(helper);
        SQLite::Database db(helper.databasePath().toStdString(), SQLite::OPEN_READONLY, 20000);
        QCOMPARE(SqliteInspect::userVersion(db), 17);
        QCOMPARE(dump(db), before);
    }

    // Step 14 alters the items, then meets no rows table: nothing of the upgrade may stay.
    void aFailedUpgradeLeavesTheFileAsItWas() {
        TestFolder folder;
        DatabaseHelper helper(folder.folders(), fixedClock());
        buildFile(helper.databasePath(), m_current, 13, rowsPerTable, {"computation_rows"});
        const QByteArray bytes = readAll(helper.databasePath());

        // Has to be set before the call that fails. Qt Test also fails the test if the announced
        // warning never appears.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^error .* during open, closing"));
        std::optional<AppDatabaseException> failure;
        try {
            open(helper);
        } catch (const AppDatabaseException& e) {
            // Kept for later so that the checks stand outside the handler; if nothing was thrown,
            // has_value fails the test.
            failure = e;
        }
        QVERIFY(failure.has_value());
        QCOMPARE(failure->message(), u"Failed to initialize database");
        QVERIFY(failure->details().has_value());
        QVERIFY2(failure->details()->contains(u"no such table: computation_rows"),
                 qPrintable(*failure->details()));

        // Comparing bytes covers schema, rows and file header at once. It is done before this test
        // opens a connection of its own.
        QCOMPARE(readAll(helper.databasePath()), bytes);
        // A journal left behind would mean an unfinished transaction that the next connection had
        // to roll back.
        QVERIFY(!QFile::exists(helper.databasePath() + "-journal"));
        SQLite::Database db(helper.databasePath().toStdString(), SQLite::OPEN_READONLY, 20000);
        QCOMPARE(SqliteInspect::userVersion(db), 13);
        // The columns of version 13 do not include the four percentages of version 14, so a
        // half-done step would show here.
        QCOMPARE(describeSorted(SqliteInspect::columns(db, "price_list_items")),
                 describeSorted(columnsAt(m_current["price_list_items"], "price_list_items", 13)));
        QCOMPARE(readRows(db, "price_list_items").size(), rowsPerTable);
    }

    // The declared references are never enforced: a row may name a project without a record,
    // and removing a project or a catalogue removes nothing else.
    void referencesAreNotEnforced() {
        TestFolder folder;
        DatabaseHelper helper(folder.folders());
        // SQLite sets enforcement per connection, so the statements have to run on the helper's
        // own one. If it were on, the first insert would already throw.
        const QList<int> counts = syncAwait(helper.run([](SQLite::Database& db) {
            db.exec("INSERT INTO computation_rows (row_id, project_id) VALUES ('r1', 'nowhere')");
            db.exec("INSERT INTO price_list_items (item_id, catalog_id) VALUES ('i1', 'nowhere')");
            db.exec("INSERT INTO project_config (project_id, created_at, updated_at) "
                    "VALUES ('p1', 'c', 'u')");
            db.exec("INSERT INTO computation_rows (row_id, project_id) VALUES ('r2', 'p1')");
            db.exec("DELETE FROM project_config WHERE project_id = 'p1'");
            db.exec("DELETE FROM item_catalogs WHERE catalog_id = 'default_catalog'");
            return QList<int>{SqliteInspect::count(db, "SELECT COUNT(*) FROM computation_rows"),
                              SqliteInspect::count(db, "SELECT COUNT(*) FROM price_list_items")};
        }));
        // Both rows outlive the deletion of p1, and 44 seeded items plus i1 outlive that of the
        // catalogue. A cascade would lower these numbers.
        QCOMPARE(counts, (QList<int>{2, 45}));
    }
};

// Starts a QCoreApplication, so the tests need no display. The moc file is included below because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestSchemaUpgrade)
#include "tst_schema_upgrade.moc"
