#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

/// Reads figures back as a reader meets them, line by line: a figure wrapped over several lines
/// must show whole digit groups on each, so that no line reads as a number of its own.
namespace FigureParts {

/// The faults among `parts`, the words of amounts with German separators in reading order
/// ("-89.", "999.", "999,50", "EUR", ...): a part that is not a figure's start or its
/// continuation after a thousands separator ("-89.999.999.999.999," then "50", or
/// "89.999.999.999.99" then "9,50"). Words without a digit (units, codes) are passed over.
inline QStringList faults(const QStringList& parts) {
    // A line of a figure: its start (a sign and one to three digits) or, after a line that
    // ended on a thousands separator, a group of three; then whole groups; then a separator
    // that ends the line, or the decimals that end the figure.
    static const QRegularExpression start(u"^-?\\d{1,3}(\\.\\d{3})*(\\.|,\\d{2})$"_qs);
    static const QRegularExpression continuation(u"^\\d{3}(\\.\\d{3})*(\\.|,\\d{2})$"_qs);
    static const QRegularExpression digit(u"\\d"_qs);
    QStringList found;
    bool continues = false;
    for (const QString& part : parts) {
        if (!part.contains(digit)) {
            continue;
        }
        const QRegularExpression& shape = continues ? continuation : start;
        if (!shape.match(part).hasMatch()) {
            found << part;
        }
        continues = part.endsWith(u'.');
    }
    if (continues) {
        found << u"a figure that ends on its separator"_qs;
    }
    return found;
}

} // namespace FigureParts
