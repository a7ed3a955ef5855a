#pragma once

#include <QDateTime>
#include <QString>

#include <SQLiteCpp/Database.h>

/// Creation and upgrade of the store's schema. Both run inside the caller's transaction.
namespace Schema {

/// Creates every table and index of the current schema in an empty file, then seeds it.
/// Raises when the file already holds one of the main tables.
void create(SQLite::Database& db, const QDateTime& now);

/// Runs every upgrade step above `oldVersion`, in order.
void upgrade(SQLite::Database& db, int oldVersion, const QDateTime& now);

/// Creates the indexes that only speed reads up, on a file of any version that lacks them: the
/// project lists' figures (each project's live rows counted and summed) read from an index
/// alone, not from each row. A file without them reads the same, only slower.
void addReadIndexes(SQLite::Database& db);

/// Adds the column unless the table already has one of that name.
void addColumnIfMissing(SQLite::Database& db, const QString& table, const QString& column,
                        const QString& definition);

} // namespace Schema
