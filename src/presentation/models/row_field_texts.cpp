/*
 * Turns numbers into the texts of the sheet's fields, either plain through QString::number, which
 * ignores the locale, or formatted for display through NumberFormatter.
 */
#include "presentation/models/row_field_texts.h"

#include "core/utils/number_formatter.h"

#include <QLocale>

namespace RowFieldTexts {

QString plainNumber(double value) {
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString oneDecimal(double value) {
    return QString::number(value, 'f', 1);
}

QString plainWithDecimal(double value) {
    QString text = plainNumber(value);
    // 3 comes out as "3" and gains ".0", while 2.5 already has its point and stays as it is.
    if (!text.contains(u'.')) {
        text += u".0";
    }
    return text;
}

QString multiplier(double value) {
    return value == 1.0 ? QString() : plainWithDecimal(value);
}

QString price(CurrencyType currency, double value) {
    return value > 0.0 ? NumberFormatter::formatPriceForDisplay(currency, value) : QString();
}

QString manualQuantity(std::optional<double> value) {
    return value && *value > 0.0 ? NumberFormatter::formatQuantityForDisplay(*value) : QString();
}

} // namespace RowFieldTexts
