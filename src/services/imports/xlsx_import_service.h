#pragma once

#include "services/imports/imported_row.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

/// Reads the rows of one sheet of an XLSX workbook given as bytes. Holds no state. The parts of
/// the workbook are picked out of their XML by plain text patterns, not by an XML parser, so a
/// workbook written by any program reads the same way as long as it keeps the usual layout.
class XlsxImportService {
public:
    /// The workbook's sheet names in workbook order; the empty list on any failure. When
    /// `failure` is given it receives the reason for an empty list that came from a failure
    /// (not a ZIP archive, a part too large, not UTF-8, ...).
    static QStringList getSheetNames(const QByteArray& workbook, QString* failure = nullptr);

    /// The rows of the named sheet; the empty list when the sheet yields none or on any
    /// failure, whose reason goes to `failure` when given.
    static QList<ImportedRow> parseSheet(const QByteArray& workbook, const QString& sheetName,
                                         QString* failure = nullptr);

private:
    static QStringList _parseSheetNamesFromXml(const QString& workbookXml);
    static std::optional<QString> _getSheetRId(const QString& workbookXml, int index);
    static std::optional<QString> _resolveRelationship(const QString& relsXml, const QString& rId);
    static QStringList _parseSharedStrings(QStringView xml);
    static QList<ImportedRow> _parseSheetData(QStringView xml, const QStringList& sharedStrings);
};
