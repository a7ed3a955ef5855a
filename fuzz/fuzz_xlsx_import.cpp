// Feeds arbitrary workbooks to the XLSX reader. An even first byte hands the rest over as the
// archive itself, which tries the archive handling; an odd one splits the rest at 0xFF bytes
// (never part of UTF-8 text) into the workbook, relationships, shared strings and sheet parts
// and zips them, which takes the fuzzer straight to the XML scanning.
#include "imported_row_checks.h"
#include "services/imports/xlsx_import_service.h"
#include "support/zip_builder.h"

#include <cstdint>

namespace {

QByteArray zipParts(const QByteArray& rest) {
    static const QString names[] = {
        QStringLiteral("xl/workbook.xml"), QStringLiteral("xl/_rels/workbook.xml.rels"),
        QStringLiteral("xl/sharedStrings.xml"), QStringLiteral("xl/worksheets/sheet1.xml")};
    const QList<QByteArray> pieces = rest.split('\xFF');
    QList<std::pair<QString, QByteArray>> entries;
    for (qsizetype i = 0; i < pieces.size() && i < 4; ++i) {
        entries.append({names[i], pieces[i]});
    }
    // Stored, not deflated: setting up a compressor for every run would cost more than the
    // run itself; deflated entries still come in through the raw archives.
    return buildZip(entries, false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const QByteArray rest(reinterpret_cast<const char*>(data) + 1,
                          static_cast<qsizetype>(size - 1));
    const QByteArray workbook = (data[0] % 2 == 0) ? rest : zipParts(rest);

    const QStringList names = XlsxImportService::getSheetNames(workbook);
    for (qsizetype i = 0; i < names.size() && i < 3; ++i) {
        checkRows(XlsxImportService::parseSheet(workbook, names[i]));
    }
    checkRows(XlsxImportService::parseSheet(workbook, QStringLiteral("Sheet1")));
    return 0;
}
