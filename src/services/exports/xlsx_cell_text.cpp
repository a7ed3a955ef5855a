#include "services/exports/xlsx_cell_text.h"

namespace XlsxCellText {

namespace {

constexpr char16_t replacement = u'\uFFFD';

bool isForbiddenUnit(char16_t unit) {
    if (unit < 0x20) {
        return unit != u'\t' && unit != u'\n' && unit != u'\r';
    }
    return unit == 0xFFFE || unit == 0xFFFF;
}

} // namespace

QString xmlSafe(QString text) {
    const qsizetype size = text.size();
    // Read without detaching: most texts hold nothing to replace and are given back shared.
    const QChar* units = text.constData();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = units[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < size && units[i + 1].isLowSurrogate()) {
            ++i; // a character above U+FFFF, which XML allows
            continue;
        }
        if (isForbiddenUnit(unit) || QChar::isSurrogate(unit)) {
            text[i] = QChar(replacement);
            units = text.constData();
        }
    }
    return text;
}

Fitted fitted(const QString& text) {
    QString safe = xmlSafe(text);
    if (safe.size() <= maxLength) {
        return {std::move(safe), false};
    }
    const QString mark = QString::fromUtf16(endMark);
    qsizetype keep = maxLength - mark.size();
    if (safe.at(keep - 1).isHighSurrogate()) {
        --keep; // its low half would be cut off
    }
    safe.truncate(keep);
    safe += mark;
    return {std::move(safe), true};
}

} // namespace XlsxCellText
