#pragma once

#include <QStringView>

/// Where `needle` first stands in `text` from `from` on, or -1. What the importers seek (a
/// tag of a workbook part, a unit's word) is a few characters long and mostly near, so the
/// characters are compared in a plain loop: the toolkit's searches cost more to set up than
/// they save on so short a needle and so short a way, and the workbook reader seeks several
/// for each cell.
inline qsizetype findMarkup(QStringView text, QStringView needle, qsizetype from = 0) {
    const qsizetype rest = needle.size() - 1;
    if (from < 0 || rest < 0 || from + rest >= text.size()) {
        return -1;
    }
    const char16_t* const begin = text.utf16();
    const char16_t* const last = begin + text.size() - rest;
    const char16_t* const word = needle.utf16();
    const char16_t first = word[0];
    for (const char16_t* at = begin + from; at < last; ++at) {
        if (*at != first) {
            continue;
        }
        qsizetype i = 1;
        while (i <= rest && at[i] == word[i]) {
            ++i;
        }
        if (i > rest) {
            return at - begin;
        }
    }
    return -1;
}

inline bool holdsMarkup(QStringView text, QStringView needle) {
    return findMarkup(text, needle) >= 0;
}
