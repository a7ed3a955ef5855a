#pragma once

// The sheet's tests on one run of the application over a fresh file. Header-only: it needs
// the presentation layer, which the support library does not link.

#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/project_config_notifier.h"
#include "support/app/app_workspace.h"
#include "support/computation_row_samples.h"
#include "support/sqlite_inspect.h"
#include "support/sync_await.h"

#include <QtTest>

#include <SQLiteCpp/Database.h>
#include <algorithm>

namespace SheetTesting {

inline const QString projectA = QStringLiteral("project-a");
inline const QString projectB = QStringLiteral("project-b");

/// A fresh file with project A open.
struct Workspace : AppWorkspace {
    Workspace() { openProject(projectA); }

    bool isDeletedInStore(const QString& rowId) {
        SQLite::Database c = inspect();
        return SqliteInspect::count(c, QStringLiteral("SELECT COUNT(*) FROM computation_rows "
                                                      "WHERE row_id = '%1' AND is_deleted = 1 "
                                                      "AND deleted_at IS NOT NULL")
                                           .arg(rowId)) == 1;
    }

    /// How many order numbers two or more live rows of the project share.
    int sharedOrderNumbers(const QString& projectId = projectA) {
        SQLite::Database c = inspect();
        return SqliteInspect::count(
            c, QStringLiteral("SELECT COUNT(*) FROM (SELECT order_number FROM computation_rows "
                              "WHERE project_id = '%1' AND is_deleted = 0 "
                              "GROUP BY order_number HAVING COUNT(*) > 1)")
                   .arg(projectId));
    }

    /// Every later write of a row is refused by the store.
    void refuseWrites() {
        SQLite::Database c = inspect();
        for (const char* event : {"INSERT", "UPDATE"}) {
            c.exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON computation_rows "
                                  "BEGIN SELECT RAISE(ABORT, 'disk is full'); END")
                       .arg(QLatin1String(event))
                       .toStdString());
        }
    }
};

inline QList<ComputationRow> byId(QList<ComputationRow> rows) {
    std::sort(rows.begin(), rows.end(),
              [](const ComputationRow& a, const ComputationRow& b) { return a.id < b.id; });
    return rows;
}

/// The rows shown are the project's live rows in the store, field for field (order numbers
/// included; the order on screen is each test's own check).
inline void expectShownAsStored(Workspace& w, ComputationNotifier& sheet) {
    const QList<ComputationRow> stored = byId(w.storedRows(sheet.projectId()));
    const QList<ComputationRow> shown = byId(sheet.state().rows.toList());
    QCOMPARE(RowSamples::orderOf(shown), RowSamples::orderOf(stored));
    for (qsizetype i = 0; i < shown.size(); ++i) {
        QCOMPARE(RowSamples::differences(shown[i], stored[i]), QStringList());
    }
}

/// Rows r1..r`count` of project A, numbered 1..count.
inline QList<ComputationRow> numbered(int count,
                                      CategoryType category = CategoryType::newConstruction) {
    QList<ComputationRow> rows;
    for (int i = 1; i <= count; ++i) {
        rows.append(RowSamples::bareRow(QStringLiteral("r%1").arg(i), projectA, i, category));
    }
    return rows;
}

} // namespace SheetTesting
