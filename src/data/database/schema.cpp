/*
 * Builds the store's tables in an empty file and carries older files forward step by step. A new
 * file goes through create, which runs the full table texts and then seeds; an older one goes
 * through upgrade, which walks a table of numbered steps, each adding what its version brought. No
 * state is kept between calls, and no version number is read or written here, so the caller picks
 * the path and records the result. A new column belongs both in the full text and in a new step,
 * with the same definition, or new and upgraded files drift apart.
 */
#include "data/database/schema.h"

#include "data/database/default_catalog_seed.h"

#include <SQLiteCpp/Statement.h>
#include <array>
#include <functional>

namespace Schema {
namespace {

// The two stamps have no default, so an insert that leaves either out fails. Deletion is a mark:
// setting is_deleted is an update, so the cascade declared on computation_rows does not fire; it
// takes a real DELETE of the project. In an upgraded file the added columns stand at the end of
// the table, not in the order given here, so statements must go by column name, not by position.
constexpr const char* createProjectConfig = R"(CREATE TABLE project_config (
  project_id TEXT PRIMARY KEY,
  user_id TEXT NOT NULL DEFAULT '',
  country TEXT NOT NULL DEFAULT '',
  city TEXT NOT NULL DEFAULT '',
  municipality TEXT NOT NULL DEFAULT '',
  project_date TEXT NOT NULL DEFAULT '',
  client_type TEXT NOT NULL DEFAULT 'physical',
  client_name TEXT NOT NULL DEFAULT '',
  client_surname TEXT,
  company_name TEXT,
  rccm_client TEXT,
  technician_name TEXT NOT NULL DEFAULT '',
  technician_surname TEXT,
  technician_title TEXT NOT NULL DEFAULT '',
  technician_rccm TEXT NOT NULL DEFAULT '',
  currency TEXT NOT NULL DEFAULT 'EUR',
  language TEXT NOT NULL DEFAULT 'fr',
  hourly_rate REAL NOT NULL DEFAULT 0.0,
  k_sg REAL NOT NULL DEFAULT 0.0,
  k_ui REAL NOT NULL DEFAULT 0.0,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL,
  is_deleted INTEGER NOT NULL DEFAULT 0,
  deleted_at TEXT
))";

// Leaving out a stamp fails on this table, but passes on one made by step4, where it becomes empty
// text.
constexpr const char* createItemCatalogs = R"(CREATE TABLE item_catalogs (
  catalog_id TEXT PRIMARY KEY,
  catalog_name TEXT NOT NULL DEFAULT '',
  catalog_description TEXT NOT NULL DEFAULT '',
  is_preloaded INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
))";

// The upgrade step that introduced catalogues gave the two stamps an empty default.
constexpr const char* createItemCatalogsOnUpgrade = R"(CREATE TABLE IF NOT EXISTS item_catalogs (
  catalog_id TEXT PRIMARY KEY,
  catalog_name TEXT NOT NULL DEFAULT '',
  catalog_description TEXT NOT NULL DEFAULT '',
  is_preloaded INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL DEFAULT '',
  updated_at TEXT NOT NULL DEFAULT ''
))";

// SQLite enforces the reference only on a connection with foreign keys switched on. There an item
// must name an existing catalogue, and deleting that catalogue deletes its items; the empty
// default of catalog_id then passes only if a catalogue with an empty id exists.
constexpr const char* createPriceListItems = R"(CREATE TABLE price_list_items (
  item_id TEXT PRIMARY KEY,
  catalog_id TEXT NOT NULL DEFAULT '',
  item_name TEXT NOT NULL DEFAULT '',
  description TEXT NOT NULL DEFAULT '',
  unit_price REAL NOT NULL DEFAULT 0.0,
  unit_type TEXT NOT NULL DEFAULT 'm2',
  item_category TEXT NOT NULL DEFAULT 'other',
  labor_percent REAL NOT NULL DEFAULT 0.0,
  material_percent REAL NOT NULL DEFAULT 0.0,
  equipment_percent REAL NOT NULL DEFAULT 0.0,
  overhead_percent REAL NOT NULL DEFAULT 0.0,
  rental_type TEXT NOT NULL DEFAULT 'none',
  is_safety INTEGER NOT NULL DEFAULT 0,
  FOREIGN KEY (catalog_id) REFERENCES item_catalogs(catalog_id) ON DELETE CASCADE
))";

constexpr const char* createPriceListCatalogIndex =
    "CREATE INDEX IF NOT EXISTS idx_price_list_catalog ON price_list_items(catalog_id)";

// The three dimensions and manual_quantity may be NULL, which keeps a figure that was not given
// apart from a zero. quantity and total are stored results: ComputationRowMapper takes them from
// the entity when a row is mapped, so changing their inputs in SQL alone leaves them stale.
constexpr const char* createComputationRows = R"(CREATE TABLE computation_rows (
  row_id TEXT PRIMARY KEY,
  project_id TEXT NOT NULL,
  order_number INTEGER NOT NULL DEFAULT 0,
  description TEXT NOT NULL DEFAULT '',
  category TEXT NOT NULL DEFAULT 'custom_note',
  custom_note TEXT,
  multiplier REAL NOT NULL DEFAULT 1.0,
  length REAL,
  width REAL,
  height REAL,
  quantity REAL NOT NULL DEFAULT 0.0,
  unit_price REAL NOT NULL DEFAULT 0.0,
  total REAL NOT NULL DEFAULT 0.0,
  category_locked INTEGER NOT NULL DEFAULT 0,
  section_name TEXT NOT NULL DEFAULT '',
  manual_quantity REAL,
  row_unit_type TEXT NOT NULL DEFAULT 'm2',
  row_zone_id TEXT NOT NULL DEFAULT '',
  row_zone_name TEXT NOT NULL DEFAULT '',
  calc_mode TEXT NOT NULL DEFAULT 'volume',
  notes TEXT NOT NULL DEFAULT '',
  is_accounting INTEGER NOT NULL DEFAULT 0,
  measurement_date TEXT,
  sal_id INTEGER,
  is_extra INTEGER NOT NULL DEFAULT 0,
  labor_percent REAL NOT NULL DEFAULT 0.0,
  material_percent REAL NOT NULL DEFAULT 0.0,
  equipment_percent REAL NOT NULL DEFAULT 0.0,
  overhead_percent REAL NOT NULL DEFAULT 0.0,
  rental_type TEXT NOT NULL DEFAULT 'none',
  is_safety INTEGER NOT NULL DEFAULT 0,
  price_list_item_id TEXT,
  is_deleted INTEGER NOT NULL DEFAULT 0,
  deleted_at TEXT,
  FOREIGN KEY (project_id) REFERENCES project_config(project_id) ON DELETE CASCADE
))";

constexpr const char* createComputationProjectIndex =
    "CREATE INDEX IF NOT EXISTS idx_computation_project ON computation_rows(project_id)";

// Lets one project's rows be read by order_number without a sort. Nothing makes the pair unique,
// so a query that needs a fixed order among equal numbers has to add a tie-break.
constexpr const char* createComputationProjectOrderIndex =
    "CREATE INDEX IF NOT EXISTS idx_computation_project_order "
    "ON computation_rows(project_id, order_number)";

// Holds every column the figures of the project lists read.
constexpr const char* createComputationFiguresIndex =
    "CREATE INDEX IF NOT EXISTS idx_computation_project_figures "
    "ON computation_rows(project_id, is_deleted, total)";

// Holds every column of project_config except project_id, plus the draft's own id, status,
// last_step and completed_at. A column added to one of the two tables is therefore added to the
// other in the same step, as in step13.
constexpr const char* createConfigDrafts = R"(CREATE TABLE config_drafts (
  draft_id TEXT PRIMARY KEY,
  user_id TEXT NOT NULL DEFAULT '',
  status TEXT NOT NULL DEFAULT 'pending',
  last_step TEXT NOT NULL DEFAULT 'config',
  country TEXT NOT NULL DEFAULT '',
  city TEXT NOT NULL DEFAULT '',
  municipality TEXT NOT NULL DEFAULT '',
  project_date TEXT NOT NULL DEFAULT '',
  client_type TEXT NOT NULL DEFAULT 'physical',
  client_name TEXT NOT NULL DEFAULT '',
  client_surname TEXT,
  company_name TEXT,
  rccm_client TEXT,
  technician_name TEXT NOT NULL DEFAULT '',
  technician_surname TEXT,
  technician_title TEXT NOT NULL DEFAULT '',
  technician_rccm TEXT NOT NULL DEFAULT '',
  currency TEXT NOT NULL DEFAULT 'EUR',
  language TEXT NOT NULL DEFAULT 'fr',
  hourly_rate REAL NOT NULL DEFAULT 0.0,
  k_sg REAL NOT NULL DEFAULT 0.0,
  k_ui REAL NOT NULL DEFAULT 0.0,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL,
  completed_at TEXT,
  is_deleted INTEGER NOT NULL DEFAULT 0,
  deleted_at TEXT
))";

// The first form of the drafts table; the owner, the rates and the deletion mark came later.
constexpr const char* createConfigDraftsOnUpgrade = R"(CREATE TABLE IF NOT EXISTS config_drafts (
  draft_id TEXT PRIMARY KEY,
  status TEXT NOT NULL DEFAULT 'pending',
  last_step TEXT NOT NULL DEFAULT 'config',
  country TEXT NOT NULL DEFAULT '',
  city TEXT NOT NULL DEFAULT '',
  municipality TEXT NOT NULL DEFAULT '',
  project_date TEXT NOT NULL DEFAULT '',
  client_type TEXT NOT NULL DEFAULT 'physical',
  client_name TEXT NOT NULL DEFAULT '',
  client_surname TEXT,
  company_name TEXT,
  rccm_client TEXT,
  technician_name TEXT NOT NULL DEFAULT '',
  technician_surname TEXT,
  technician_title TEXT NOT NULL DEFAULT '',
  technician_rccm TEXT NOT NULL DEFAULT '',
  currency TEXT NOT NULL DEFAULT 'EUR',
  language TEXT NOT NULL DEFAULT 'fr',
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL,
  completed_at TEXT
))";

// This text and those of the tables below serve both create and an upgrade step. A column added
// only here would reach new files and files from before that step, but not those already past it,
// since IF NOT EXISTS leaves their table alone; they need a step with addColumnIfMissing.
constexpr const char* createProjectTemplates = R"(CREATE TABLE IF NOT EXISTS project_templates (
  template_id TEXT PRIMARY KEY,
  template_name TEXT NOT NULL,
  template_data TEXT NOT NULL,
  created_at TEXT NOT NULL DEFAULT ''
))";

// project_id carries no foreign key, so deleting a project does not make the engine delete its
// zones; whoever deletes the project must see to them.
constexpr const char* createZones = R"(CREATE TABLE IF NOT EXISTS zones (
  zone_id TEXT PRIMARY KEY,
  project_id TEXT NOT NULL,
  name TEXT NOT NULL DEFAULT '',
  floor TEXT NOT NULL DEFAULT '',
  description TEXT NOT NULL DEFAULT '',
  created_at TEXT NOT NULL DEFAULT ''
))";

// Stores the path, not the picture. As with zones, there is no foreign key: deleting a computation
// row leaves its photo records in place.
constexpr const char* createRowPhotos = R"(CREATE TABLE IF NOT EXISTS row_photos (
  photo_id TEXT PRIMARY KEY,
  row_id TEXT NOT NULL,
  file_path TEXT NOT NULL DEFAULT '',
  caption TEXT NOT NULL DEFAULT '',
  timestamp TEXT NOT NULL DEFAULT ''
))";

// item_id is the key, so an item has one record at most, and counting a further use means updating
// it, since a second plain insert fails.
constexpr const char* createItemUsage = R"(CREATE TABLE IF NOT EXISTS item_usage (
  item_id TEXT PRIMARY KEY,
  usage_count INTEGER NOT NULL DEFAULT 0,
  last_used TEXT NOT NULL DEFAULT ''
))";

// AUTOINCREMENT keeps the id of a deleted record from being given out again, so a number kept
// elsewhere cannot come to mean a later record. sal_number is an ordinary column: nothing here
// keeps it unique within a project.
constexpr const char* createSalRecords = R"(CREATE TABLE IF NOT EXISTS sal_records (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  project_id TEXT NOT NULL,
  sal_number INTEGER NOT NULL DEFAULT 0,
  period_start TEXT NOT NULL DEFAULT '',
  period_end TEXT NOT NULL DEFAULT '',
  closed_at TEXT NOT NULL DEFAULT '',
  previous_amount REAL NOT NULL DEFAULT 0.0,
  current_amount REAL NOT NULL DEFAULT 0.0,
  total_amount REAL NOT NULL DEFAULT 0.0,
  withholding_percent REAL NOT NULL DEFAULT 0.0,
  withholding_amount REAL NOT NULL DEFAULT 0.0,
  net_payable REAL NOT NULL DEFAULT 0.0,
  discount_percent REAL NOT NULL DEFAULT 0.0,
  row_count INTEGER NOT NULL DEFAULT 0,
  is_signed INTEGER NOT NULL DEFAULT 0,
  notes TEXT NOT NULL DEFAULT ''
))";

constexpr const char* createVariantRecords = R"(CREATE TABLE IF NOT EXISTS variant_records (
  id TEXT PRIMARY KEY,
  project_id TEXT NOT NULL,
  description TEXT NOT NULL DEFAULT '',
  baseline_quantity REAL NOT NULL DEFAULT 0.0,
  approved_quantity REAL NOT NULL DEFAULT 0.0,
  unit_price REAL NOT NULL DEFAULT 0.0,
  is_new_price INTEGER NOT NULL DEFAULT 0,
  justification_note TEXT NOT NULL DEFAULT '',
  justification_doc_path TEXT,
  price_reference TEXT NOT NULL DEFAULT '',
  approved_at TEXT,
  approved_by TEXT NOT NULL DEFAULT ''
))";

// Takes fixed text without parameters. A failure leaves as SQLiteCpp's exception and ends the
// creation or upgrade at that statement.
void exec(SQLite::Database& db, const char* sql) {
    db.exec(sql);
}

// Lets the steps write plain literals where addColumnIfMissing takes QString.
void add(SQLite::Database& db, const char* table, const char* column, const char* definition) {
    addColumnIfMissing(db, QString::fromUtf8(table), QString::fromUtf8(column),
                       QString::fromUtf8(definition));
}

// Must come before the later steps that alter config_drafts, as ALTER TABLE fails on a missing
// table.
void step2(SQLite::Database& db, const QDateTime&) {
    exec(db, createConfigDraftsOnUpgrade);
}

// A file coming from version 1 has just got config_drafts from step2 with project_date in it, so
// the second call finds the column and does nothing; it matters for a drafts table that lacks it.
void step3(SQLite::Database& db, const QDateTime&) {
    add(db, "project_config", "project_date", "TEXT NOT NULL DEFAULT ''");
    add(db, "config_drafts", "project_date", "TEXT NOT NULL DEFAULT ''");
}

// The columns come before the index and the seeding, which both rely on them. This is the one step
// that uses `now`, passing it to the seed.
void step4(SQLite::Database& db, const QDateTime& now) {
    exec(db, createItemCatalogsOnUpgrade);
    add(db, "price_list_items", "catalog_id", "TEXT NOT NULL DEFAULT ''");
    add(db, "price_list_items", "item_name", "TEXT NOT NULL DEFAULT ''");
    add(db, "price_list_items", "unit_type", "TEXT NOT NULL DEFAULT 'm2'");
    add(db, "price_list_items", "item_category", "TEXT NOT NULL DEFAULT 'other'");
    exec(db, createPriceListCatalogIndex);
    // COUNT gives one row even when nothing matches, so the column can be read without checking
    // the step's result. A default catalogue already there is not seeded again, which would bring
    // back items removed from it.
    SQLite::Statement hasDefault(db, "SELECT COUNT(*) FROM item_catalogs WHERE catalog_id = ?");
    hasDefault.bind(1, DefaultCatalogSeed::catalogId);
    hasDefault.executeStep();
    if (hasDefault.getColumn(0).getInt() == 0) {
        DefaultCatalogSeed::seed(db, now);
    }
    // Items from before catalogues existed belong to no catalogue and would show in none:
    // they go into the default one, whether it was just seeded or already there.
    SQLite::Statement adopt(db, "UPDATE price_list_items SET catalog_id = ? "
                                "WHERE catalog_id = '' OR catalog_id IS NULL");
    adopt.bind(1, DefaultCatalogSeed::catalogId);
    adopt.exec();
}

void step5(SQLite::Database& db, const QDateTime&) {
    add(db, "config_drafts", "last_step", "TEXT NOT NULL DEFAULT 'config'");
    add(db, "config_drafts", "completed_at", "TEXT");
    // Renames the old status value; drafts with another status keep theirs, and a second run finds
    // nothing to change.
    exec(db, "UPDATE config_drafts SET status = 'pending' WHERE status = 'draft'");
}

void step6(SQLite::Database& db, const QDateTime&) {
    add(db, "computation_rows", "category_locked", "INTEGER NOT NULL DEFAULT 0");
    add(db, "computation_rows", "section_name", "TEXT NOT NULL DEFAULT ''");
    add(db, "computation_rows", "manual_quantity", "REAL");
    add(db, "config_drafts", "technician_surname", "TEXT");
    add(db, "project_config", "technician_surname", "TEXT");
    exec(db, createProjectTemplates);
}

void step7(SQLite::Database& db, const QDateTime&) {
    add(db, "computation_rows", "row_unit_type", "TEXT NOT NULL DEFAULT 'm2'");
}

// The index needs project_id and order_number, which no step adds: the table must have had them
// from its first form.
void step8(SQLite::Database& db, const QDateTime&) {
    exec(db, createZones);
    add(db, "computation_rows", "row_zone_id", "TEXT NOT NULL DEFAULT ''");
    add(db, "computation_rows", "row_zone_name", "TEXT NOT NULL DEFAULT ''");
    add(db, "computation_rows", "calc_mode", "TEXT NOT NULL DEFAULT 'volume'");
    add(db, "computation_rows", "notes", "TEXT NOT NULL DEFAULT ''");
    exec(db, createRowPhotos);
    exec(db, createItemUsage);
    exec(db, createComputationProjectOrderIndex);
}

// Existing rows take the default when a column is added, so multiplier starts at the neutral 1.0;
// a default of 0.0 would give them a zero factor.
void step9(SQLite::Database& db, const QDateTime&) {
    add(db, "computation_rows", "multiplier", "REAL NOT NULL DEFAULT 1.0");
    add(db, "computation_rows", "is_accounting", "INTEGER NOT NULL DEFAULT 0");
    add(db, "computation_rows", "measurement_date", "TEXT");
    add(db, "computation_rows", "sal_id", "INTEGER");
    add(db, "computation_rows", "is_extra", "INTEGER NOT NULL DEFAULT 0");
}

void step10(SQLite::Database& db, const QDateTime&) {
    exec(db, createSalRecords);
}

void step11(SQLite::Database& db, const QDateTime&) {
    exec(db, createVariantRecords);
}

// Records from before this step get an empty user_id, so a query for one particular user does not
// find them until something fills it in.
void step13(SQLite::Database& db, const QDateTime&) {
    add(db, "project_config", "user_id", "TEXT NOT NULL DEFAULT ''");
    add(db, "config_drafts", "user_id", "TEXT NOT NULL DEFAULT ''");
}

void step14(SQLite::Database& db, const QDateTime&) {
    for (const char* table : {"price_list_items", "computation_rows"}) {
        add(db, table, "labor_percent", "REAL NOT NULL DEFAULT 0.0");
        add(db, table, "material_percent", "REAL NOT NULL DEFAULT 0.0");
        add(db, table, "equipment_percent", "REAL NOT NULL DEFAULT 0.0");
        add(db, table, "overhead_percent", "REAL NOT NULL DEFAULT 0.0");
    }
    add(db, "project_config", "hourly_rate", "REAL NOT NULL DEFAULT 0.0");
    add(db, "config_drafts", "hourly_rate", "REAL NOT NULL DEFAULT 0.0");
}

void step15(SQLite::Database& db, const QDateTime&) {
    for (const char* table : {"price_list_items", "computation_rows"}) {
        add(db, table, "rental_type", "TEXT NOT NULL DEFAULT 'none'");
        add(db, table, "is_safety", "INTEGER NOT NULL DEFAULT 0");
    }
    for (const char* table : {"project_config", "config_drafts"}) {
        add(db, table, "k_sg", "REAL NOT NULL DEFAULT 0.0");
        add(db, table, "k_ui", "REAL NOT NULL DEFAULT 0.0");
    }
}

// The default 0 leaves every existing record live. Both columns come together, with deleted_at
// NULL until a deletion is stamped.
void step16(SQLite::Database& db, const QDateTime&) {
    for (const char* table : {"project_config", "computation_rows", "config_drafts"}) {
        add(db, table, "is_deleted", "INTEGER NOT NULL DEFAULT 0");
        add(db, table, "deleted_at", "TEXT");
    }
}

// Nullable without a default: rows from before this step hold NULL, naming no price list item.
void step17(SQLite::Database& db, const QDateTime&) {
    add(db, "computation_rows", "price_list_item_id", "TEXT");
}

// Pairs a step with the version a file has reached once it has run. The last version in the table
// has to match DatabaseHelper::schemaVersion, so a new step means raising both.
struct UpgradeStep {
    int version;
    void (*apply)(SQLite::Database&, const QDateTime&);
};

// There never was a step 12.
constexpr std::array<UpgradeStep, 15> upgradeSteps{{
    {2, step2},
    {3, step3},
    {4, step4},
    {5, step5},
    {6, step6},
    {7, step7},
    {8, step8},
    {9, step9},
    {10, step10},
    {11, step11},
    {13, step13},
    {14, step14},
    {15, step15},
    {16, step16},
    {17, step17},
}};

} // namespace

// Tables precede their indexes and the seed comes last, once the catalogue tables exist. The
// figures index is not among these; addReadIndexes makes it.
void create(SQLite::Database& db, const QDateTime& now) {
    // The five main tables are created without IF NOT EXISTS: a file at version 0 that already
    // holds one of them belongs to another program or to an interrupted creation, and adopting
    // its table would stamp a store that every later call fails on. The failure rolls the
    // caller's transaction back and leaves the file as it was.
    for (const char* sql :
         {createProjectConfig, createItemCatalogs, createPriceListItems,
          createPriceListCatalogIndex, createComputationRows, createComputationProjectIndex,
          createComputationProjectOrderIndex, createConfigDrafts, createProjectTemplates,
          createZones, createRowPhotos, createItemUsage, createSalRecords, createVariantRecords}) {
        exec(db, sql);
    }
    DefaultCatalogSeed::seed(db, now);
}

// Steps run in the table's own order, which must therefore stay ascending. From version 11, steps
// 13 to 17 run; from 17, none. Version 0 is for create: on an empty file step3 would fail, having
// no project_config to alter.
void upgrade(SQLite::Database& db, int oldVersion, const QDateTime& now) {
    for (const UpgradeStep& step : upgradeSteps) {
        if (step.version > oldVersion) {
            step.apply(db, now);
        }
    }
}

// Can be called again at no harm, as an existing index is left alone. It reads is_deleted, which
// step16 adds, so a file below version 16 must be upgraded first.
void addReadIndexes(SQLite::Database& db) {
    exec(db, createComputationFiguresIndex);
}

void addColumnIfMissing(SQLite::Database& db, const QString& table, const QString& column,
                        const QString& definition) {
    // Table and column names come from this file only; PRAGMA and ALTER take no parameters.
    SQLite::Statement info(db, ("PRAGMA table_info(" + table + ")").toStdString());
    const std::string wanted = column.toStdString();
    while (info.executeStep()) {
        // The comparison minds case while SQLite's column names do not: asking for "Notes" where
        // "notes" exists would pass this check and then fail in ALTER as a duplicate.
        if (info.getColumn("name").getString() == wanted) {
            return;
        }
    }
    db.exec(("ALTER TABLE " + table + " ADD COLUMN " + column + " " + definition).toStdString());
}

} // namespace Schema
