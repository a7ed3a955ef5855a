#include "support/sqlite_inspect.h"

#include <SQLiteCpp/Statement.h>

namespace SqliteInspect {

QString Column::describe() const {
    QString text = name + u' ' + type;
    if (notNull) {
        text += QStringLiteral(" NOT NULL");
    }
    if (!defaultValue.isEmpty()) {
        text += QStringLiteral(" DEFAULT ") + defaultValue;
    }
    if (primaryKey) {
        text += QStringLiteral(" PK");
    }
    return text;
}

static QStringList names(SQLite::Database& db, const char* type) {
    SQLite::Statement query(db, "SELECT name FROM sqlite_master WHERE type = ? AND name NOT LIKE "
                                "'sqlite_%' ORDER BY name");
    query.bind(1, type);
    QStringList result;
    while (query.executeStep()) {
        result << QString::fromStdString(query.getColumn(0).getString());
    }
    return result;
}

QStringList tables(SQLite::Database& db) {
    return names(db, "table");
}

QStringList indexes(SQLite::Database& db) {
    return names(db, "index");
}

QList<Column> columns(SQLite::Database& db, const QString& table) {
    SQLite::Statement query(db, ("PRAGMA table_info(" + table + ")").toStdString());
    QList<Column> result;
    while (query.executeStep()) {
        Column column;
        column.name = QString::fromStdString(query.getColumn("name").getString());
        column.type = QString::fromStdString(query.getColumn("type").getString());
        column.notNull = query.getColumn("notnull").getInt() != 0;
        column.defaultValue =
            query.getColumn("dflt_value").isNull()
                ? QString()
                : QString::fromStdString(query.getColumn("dflt_value").getString());
        column.primaryKey = query.getColumn("pk").getInt() != 0;
        result << column;
    }
    return result;
}

int userVersion(SQLite::Database& db) {
    return db.execAndGet("PRAGMA user_version").getInt();
}

int count(SQLite::Database& db, const QString& sql) {
    return db.execAndGet(sql.toStdString()).getInt();
}

} // namespace SqliteInspect
