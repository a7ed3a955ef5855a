/*
 * Writes times as local text with milliseconds and reads ISO text back as local time.
 */
#include "core/utils/iso_date_time.h"

#include <QRegularExpression>

QString toIsoText(const QDateTime& time) {
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

std::optional<QDateTime> parseIsoText(const QString& text) {
    if (text.isEmpty()) {
        return std::nullopt;
    }
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid()) {
        // Microsecond fractions are longer than Qt's three digits: drop the extra digits.
        static const QRegularExpression longFraction(QStringLiteral("(\\.\\d{3})\\d+"));
        QString trimmed = text;
        // Cuts without rounding and keeps what follows the fraction: ".123987Z" becomes ".123Z".
        // Text without such a fraction is unchanged and fails again.
        trimmed.replace(longFraction, QStringLiteral("\\1"));
        parsed = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    }
    if (!parsed.isValid()) {
        return std::nullopt;
    }
    return parsed.toLocalTime();
}
