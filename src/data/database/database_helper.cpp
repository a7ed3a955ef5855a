#include "data/database/database_helper.h"

#include "core/constants/app_constants.h"
#include "core/errors/app_exceptions.h"
#include "data/database/schema.h"

#include <QDebug>
#include <QDir>

#include <sqlite3.h>
#include <stdexcept>

namespace {

int userVersion(SQLite::Database& db) {
    return db.execAndGet("PRAGMA user_version").getInt();
}

// A damaged file must be refused before anything writes to it.
void checkIntegrity(SQLite::Database& db) {
    SQLite::Statement check(db, "PRAGMA quick_check");
    while (check.executeStep()) {
        const std::string verdict = check.getColumn(0).getString();
        if (verdict != "ok") {
            throw std::runtime_error("the database file is damaged: " + verdict);
        }
    }
}

std::runtime_error newerFile(int version) {
    return std::runtime_error("the database file is from a newer version of the application "
                              "(schema " +
                              std::to_string(version) + ")");
}

// Brings an older or empty file to the current schema in one exclusive transaction: either
// everything of the creation or upgrade stays, or nothing does.
void migrate(SQLite::Database& db, const QDateTime& now) {
    db.exec("BEGIN EXCLUSIVE");
    try {
        // Read again under the lock: another connection may have created or upgraded the file
        // while this one waited for it.
        const int oldVersion = userVersion(db);
        if (oldVersion > DatabaseHelper::schemaVersion) {
            throw newerFile(oldVersion);
        }
        if (oldVersion == 0) {
            Schema::create(db, now);
        } else if (oldVersion < DatabaseHelper::schemaVersion) {
            Schema::upgrade(db, oldVersion, now);
        }
        db.exec("PRAGMA user_version = " + std::to_string(DatabaseHelper::schemaVersion));
        db.exec("COMMIT");
    } catch (...) {
        try {
            db.exec("ROLLBACK");
        } catch (...) {
            // The engine may have rolled back already; the first failure is the one to report.
        }
        throw;
    }
}

} // namespace

DatabaseHelper::DatabaseHelper(std::shared_ptr<const AppFolders> folders,
                               std::shared_ptr<const Clock> clock,
                               std::chrono::milliseconds busyTimeout)
    : m_folders(std::move(folders))
    , m_clock(std::move(clock))
    , m_busyTimeout(busyTimeout) {
    m_worker.setMaxThreadCount(1);
    // One thread for the whole run, so the connection always sees the same thread.
    m_worker.setExpiryTimeout(-1);
}

DatabaseHelper::~DatabaseHelper() {
    m_worker.waitForDone();
}

DatabaseHelper& DatabaseHelper::instance() {
    static DatabaseHelper helper(standardAppFolders());
    return helper;
}

QString DatabaseHelper::databasePath() const {
    return QDir(m_folders->documentsPath()).filePath(AppConstants::databaseFileName);
}

SQLite::Database& DatabaseHelper::connection() {
    if (!m_connection) {
        try {
            m_connection = open();
        } catch (...) {
            throw AppDatabaseException(QStringLiteral("Failed to initialize database"),
                                       describeException(std::current_exception()));
        }
    }
    return *m_connection;
}

std::unique_ptr<SQLite::Database> DatabaseHelper::open() const {
    const QString folder = m_folders->documentsPath();
    if (folder.isEmpty()) {
        throw std::runtime_error("the platform has no documents folder");
    }
    if (!QDir().mkpath(folder)) {
        throw std::runtime_error("cannot create the documents folder " + folder.toStdString());
    }
    // The connection is only ever used on the one worker thread, so it needs none of the engine's
    // per-call locking (which costs a mutex round trip for every column read).
    // The busy timeout is set before the first read: while another connection creates,
    // upgrades or writes the file, the version check, the integrity check and the exclusive
    // migration below wait for it instead of failing at once.
    auto db = std::make_unique<SQLite::Database>(databasePath().toStdString(),
                                                 SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE |
                                                     SQLite::OPEN_NOMUTEX,
                                                 static_cast<int>(m_busyTimeout.count()));
    try {
        if (sqlite3_db_readonly(db->getHandle(), "main") == 1) {
            throw std::runtime_error("the database file is read-only");
        }
        const int version = userVersion(*db);
        if (version > schemaVersion) {
            throw newerFile(version);
        }
        checkIntegrity(*db);
        if (version != schemaVersion) {
            migrate(*db, m_clock->now());
        }
    } catch (const std::exception& e) {
        qWarning().noquote() << "error" << e.what() << "during open, closing...";
        throw;
    }
    // A page cache of 32 MiB instead of SQLite's 2 MiB: the project lists read the drafts and
    // then the rows' figures index, and a small cache would drop the one to read the other, so
    // each listing read both from the file again.
    db->exec("PRAGMA cache_size = -32768");
    try {
        Schema::addReadIndexes(*db);
    } catch (const std::exception& e) {
        // Another connection holding the file past the timeout: the reads are only slower.
        qWarning().noquote() << "the read indexes were not created:" << e.what();
    }
    return db;
}
