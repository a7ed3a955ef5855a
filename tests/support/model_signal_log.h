/*
 * Keeps a running text record of a model's change signals. The constructor ties six of them to
 * handlers that each append one line to the shared list, so the order of the lines is the order in
 * which the signals arrived. Parent indexes and columns are dropped, so the text speaks of rows
 * alone. A test makes its change, then takes the lines, which empties the list for the next
 * change.
 */
#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QStringList>

#include <utility>

/// What a list model told its views, one line per signal: "changed 3-5", "inserted 0-1",
/// "removed 4-4", "moved 0-0 to 3", "layout", "reset". A test compares the lines with the ones
/// the change should give.
class ModelSignalLog : public QObject {
public:
    explicit ModelSignalLog(QAbstractItemModel& model) {
        const auto range = [](const char* what, int first, int last) {
            return QStringLiteral("%1 %2-%3").arg(QLatin1String(what)).arg(first).arg(last);
        };
        // Naming the log as the receiver ends the connection when the log goes. The formatter is
        // captured by copy because it is a local of the constructor.
        connect(&model, &QAbstractItemModel::dataChanged, this,
                [this, range](const QModelIndex& top, const QModelIndex& bottom) {
                    lines.append(range("changed", top.row(), bottom.row()));
                });
        connect(&model, &QAbstractItemModel::rowsInserted, this,
                [this, range](const QModelIndex&, int first, int last) {
                    lines.append(range("inserted", first, last));
                });
        connect(&model, &QAbstractItemModel::rowsRemoved, this,
                [this, range](const QModelIndex&, int first, int last) {
                    lines.append(range("removed", first, last));
                });
        connect(&model, &QAbstractItemModel::rowsMoved, this,
                [this, range](const QModelIndex&, int first, int last, const QModelIndex&,
                              int destination) {
                    // The destination counts rows as they stood before the move: "moved 0-0 to 3"
                    // means that row 0 ended up as row 2.
                    lines.append(range("moved", first, last) +
                                 QStringLiteral(" to %1").arg(destination));
                });
        connect(&model, &QAbstractItemModel::layoutChanged, this,
                [this] { lines.append(QStringLiteral("layout")); });
        connect(&model, &QAbstractItemModel::modelReset, this,
                [this] { lines.append(QStringLiteral("reset")); });
    }

    /// The lines so far, forgetting them.
    QStringList take() { return std::exchange(lines, {}); }

    QStringList lines;
};
