/*
 * Writes numbers and the quantity formula as text for a sheet's cells. The formula multiplies the
 * multiplier, unless it counts as 1, by the factors the mode calls for.
 */
#include "services/exports/xlsx_quantity_formula.h"

#include <QLocale>
#include <QStringList>

QString xlsxNumberText(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString xlsxDecimalText(double value) {
    QString text = xlsxNumberText(value);
    if (!text.contains(u'.') && !text.contains(u'e')) {
        text += QStringLiteral(".0");
    }
    return text;
}

QString xlsxQuantityFormula(CalcMode mode, double multiplier, std::optional<double> manualQuantity,
                            int sheetRow) {
    // A manual quantity of 0 or below does not count as one, so the formula is still written.
    if ((manualQuantity && *manualQuantity > 0.0) || mode == CalcMode::count) {
        return {};
    }
    const QString n = QString::number(sheetRow);
    // An empty or 0 dimension is written as 0 and counts as 1.
    const auto factor = [&](QChar column) {
        const QString cell = column + n;
        return QStringLiteral("IF(%1=0,1,%1)").arg(cell);
    };
    // Operands in the order the sheet multiplies them, so both give the same double.
    QStringList terms;
    // For perimeter with multiplier 3 on row 7 the result is "=3*2*(IF(D7=0,1,D7)+IF(E7=0,1,E7))";
    // with multiplier 0 or 1 the leading "3*" is left out.
    const double m = multiplier == 0.0 ? 1.0 : multiplier;
    if (m != 1.0) {
        terms << xlsxNumberText(m);
    }
    switch (mode) {
    case CalcMode::perimeter:
        terms << QStringLiteral("2") << QStringLiteral("(%1+%2)").arg(factor(u'D'), factor(u'E'));
        break;
    case CalcMode::circular:
        // Only the length column takes part, squared as the radius would be.
        terms << QStringLiteral("PI()") << factor(u'D') << factor(u'D');
        break;
    case CalcMode::area:
    case CalcMode::volume:
    case CalcMode::count:
        terms << factor(u'D') << factor(u'E') << factor(u'F');
        break;
    }
    return u'=' + terms.join(u'*');
}
