#pragma once

#include "core/enums/calc_mode.h"

#include <QString>

#include <optional>

/// The shortest decimal text that reads back as the same double ("2", "1.5", "1e-07"), as a
/// formula constant.
QString xlsxNumberText(double value);

/// As xlsxNumberText, with at least one digit after the point when the text has neither a
/// point nor an exponent ("30" becomes "30.0").
QString xlsxDecimalText(double value);

/// The quantity column's formula on sheet row `sheetRow` (counted from 1), over the length,
/// width and height in columns D, E and F, so that the workbook recalculates a row exactly as
/// the takeoff sheet does: a 0 dimension counts as 1, a multiplier of 0 counts as 1, and the
/// mode decides which dimensions take part. Empty when the quantity does not depend on the
/// dimensions (a manual quantity above 0, or a count): the cell then holds the quantity as a
/// plain number.
QString xlsxQuantityFormula(CalcMode mode, double multiplier, std::optional<double> manualQuantity,
                            int sheetRow);
