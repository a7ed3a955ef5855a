#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

/// Opens a workbook in LibreOffice headless, which recalculates every formula on loading, and
/// returns each sheet as CSV lines of raw (unformatted) values, by sheet name. None when
/// LibreOffice is not installed; a failed conversion is reported as a test failure by the
/// caller through an empty map.
namespace LibreOfficeRecalc {

using Table = QList<QStringList>; // rows of cells, row 1 first

bool available();
std::optional<QMap<QString, Table>> recalculate(const QByteArray& workbook);

} // namespace LibreOfficeRecalc
