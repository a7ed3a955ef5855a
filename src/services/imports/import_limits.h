#pragma once

#include <QtGlobal>

/// Bounds on what an imported file may make the readers hold. Imported files come from
/// anywhere, and a file (or a compressed workbook part) can claim or unpack to any size, so
/// every read stops at these limits with a clear failure instead of allocating without end.
/// Each limit sits far above a real bill of quantities.
namespace ImportLimits {
/// A CSV, TSV or XLSX file on disk, and the workbook bytes handed to the XLSX reader.
inline constexpr qint64 maxFileBytes = 64LL * 1024 * 1024;
/// One part of a workbook once uncompressed.
inline constexpr qint64 maxEntryBytes = 64LL * 1024 * 1024;
/// Rows handed back by one read.
inline constexpr int maxRows = 100'000;
/// Cells on one line or row: Excel's last column is XFD, the 16,384th.
inline constexpr int maxColumns = 16'384;
/// Entries of a workbook's shared-string table.
inline constexpr int maxSharedStrings = 1'000'000;
} // namespace ImportLimits
