// Feeds arbitrary bytes to the CSV and TSV reader. The first byte picks the extension.
#include "core/errors/app_exceptions.h"
#include "imported_row_checks.h"
#include "services/imports/excel_import_service.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    static const QString extensions[] = {QStringLiteral("csv"), QStringLiteral("tsv"),
                                         QStringLiteral("txt")};
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1,
                           static_cast<qsizetype>(size - 1));
    try {
        const ImportResult result =
            ExcelImportService::importFromBytes(bytes, extensions[data[0] % 3]);
        if (result.importedCount != result.rows.size() || result.skippedCount < 0 ||
            (result.rows.isEmpty() && result.errors.isEmpty())) {
            std::abort();
        }
        checkRows(result.rows);
    } catch (const AppException&) {
        // Refused input (not UTF-8, beyond a bound): the failure the caller shows.
    }
    return 0;
}
