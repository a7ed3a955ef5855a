/*
 * Cuts the text at the cursor and filters both halves on their own, so that the length of the
 * filtered first half is the new cursor position; without a pattern, text and cursor pass through
 * unchanged.
 */
#include "presentation/widgets/keypad/text_field_filter.h"

#include <algorithm>

void TextFieldFilter::setPattern(const QString& pattern) {
    if (pattern == this->pattern()) {
        return;
    }
    m_filter.emplace(pattern);
    emit patternChanged();
}

void TextFieldFilter::setLeadingMinus(bool on) {
    if (on != m_leadingMinus) {
        m_leadingMinus = on;
        // Shares the pattern's signal, since either property changes which characters are kept.
        emit patternChanged();
    }
}

TextFieldFilter::Filtered TextFieldFilter::filter(const QString& text, int cursorPosition) const {
    if (!m_filter) {
        return {text, cursorPosition};
    }
    if (m_leadingMinus && text.startsWith(u'-')) {
        // The sign is set aside because the class may refuse it. With "[0-9]", "-x5" and the
        // cursor at 2, the rest "x5" at 1 becomes "5" at 0, and the result is "-5" at 1.
        const Filtered rest = keepClass(text.sliced(1), std::max(cursorPosition - 1, 0));
        return {u'-' + rest.text, cursorPosition > 0 ? rest.cursorPosition + 1 : 0};
    }
    return keepClass(text, cursorPosition);
}

TextFieldFilter::Filtered TextFieldFilter::keepClass(const QString& text,
                                                     int cursorPosition) const {
    // The cursor keeps its place among the characters that stay: only the refused characters
    // before it move it back.
    const int cursor = std::clamp(cursorPosition, 0, static_cast<int>(text.size()));
    const QString before = m_filter->apply(text.first(cursor));
    return {before + m_filter->apply(text.sliced(cursor)), static_cast<int>(before.size())};
}

QVariantMap TextFieldFilter::apply(const QString& text, int cursorPosition) const {
    const Filtered result = filter(text, cursorPosition);
    return {{QStringLiteral("text"), result.text},
            {QStringLiteral("cursorPosition"), result.cursorPosition}};
}
