/*
 * Recalculates a workbook by saving it to a temporary folder, having a separate LibreOffice
 * process convert it there and parsing the CSV files that come out. No program found gives
 * nullopt, while a failed preparation or conversion gives an empty map, so a caller can tell a
 * skip from a failure. The profile, the input and the output all share the one temporary folder,
 * which is removed when the call returns.
 */
#include "support/libreoffice_recalc.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtDebug>

namespace LibreOfficeRecalc {
namespace {

QString program() {
    for (const char* name : {"libreoffice", "soffice"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty()) {
            return found;
        }
    }
    return {};
}

// A fresh profile that recalculates OOXML files on every load instead of trusting the cached
// values, which are the very thing under test.
bool writeProfile(const QString& folder) {
    // QFile creates no missing folders, so the path has to exist before the open below.
    QDir().mkpath(folder + QStringLiteral("/user"));
    QFile file(folder + QStringLiteral("/user/registrymodifications.xcu"));
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
)");
    return true;
}

// One CSV line into cells: comma-separated, fields in double quotes with "" for a quote.
QStringList splitLine(const QString& line) {
    QStringList cells;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            // A doubled quote has to be tested before a closing one, or it would end the field
            // early: "a""b",c gives the cells a"b and c.
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            cells << cell;
            cell.clear();
        } else {
            cell += c;
        }
    }
    // No comma follows the last cell, so it is added here; an empty line therefore gives one empty
    // cell, not none.
    cells << cell;
    return cells;
}

} // namespace

bool available() {
    return !program().isEmpty();
}

std::optional<QMap<QString, Table>> recalculate(const QByteArray& workbook) {
    const QString libreoffice = program();
    if (libreoffice.isEmpty()) {
        return std::nullopt;
    }
    QMap<QString, Table> sheets;
    // Declared before the file and the process, so it is destroyed after them.
    QTemporaryDir folder;
    const QString profile = folder.filePath(QStringLiteral("profile"));
    const QString out = folder.filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    QFile input(folder.filePath(QStringLiteral("book.xlsx")));
    if (!writeProfile(profile) || !input.open(QIODevice::WriteOnly) ||
        input.write(workbook) != workbook.size()) {
        return sheets;
    }
    // Closing flushes the buffered bytes, so that the other process reads the whole workbook.
    input.close();

    // Comma, double quote, UTF-8, raw values rather than the shown texts, every sheet to a
    // file of its own ("book-<sheet>.csv").
    const QString filter = QStringLiteral(
        "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1");
    QProcess process;
    process.start(libreoffice, {QStringLiteral("-env:UserInstallation=") +
                                    QUrl::fromLocalFile(profile).toString(),
                                QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"),
                                out, input.fileName()});
    // Waits up to three minutes; a program that could not start also ends up here.
    if (!process.waitForFinished(180000) || process.exitCode() != 0) {
        qWarning() << "libreoffice failed:" << process.readAllStandardError();
        return sheets;
    }
    for (const QString& name : QDir(out).entryList({QStringLiteral("book-*.csv")})) {
        QFile csv(QDir(out).filePath(name));
        if (!csv.open(QIODevice::ReadOnly)) {
            continue;
        }
        Table table;
        const QStringList lines = QString::fromUtf8(csv.readAll()).split(u'\n');
        for (QString line : lines) {
            if (line.endsWith(u'\r')) {
                line.chop(1);
            }
            table << splitLine(line);
        }
        // The newline that ends the file leaves one blank row, dropped here with any other
        // trailing ones. Blank rows further up stay, so row positions still match the sheet.
        while (!table.isEmpty() && table.last() == QStringList{QString()}) {
            table.removeLast();
        }
        // Cuts "book-" (5) and ".csv" (4): "book-Sheet1.csv" has 15 characters, so 6 are kept from
        // position 5, "Sheet1".
        sheets.insert(name.mid(5, name.size() - 9), table);
    }
    return sheets;
}

} // namespace LibreOfficeRecalc
