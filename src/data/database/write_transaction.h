#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

/// A transaction that takes the file's write lock when it begins.
///
/// A transaction begun plainly holds only a read lock until its first write; when another
/// connection (a second window, another process) is writing by then, the engine refuses the
/// upgrade at once with "database is locked" rather than wait, so as never to deadlock. Taking
/// the write lock first lets the connection's busy timeout cover the whole transaction. Every
/// transaction of the stores that writes begins this way.
class WriteTransaction : public SQLite::Transaction {
public:
    explicit WriteTransaction(SQLite::Database& db)
        : SQLite::Transaction(db, SQLite::TransactionBehavior::IMMEDIATE) {}
};
