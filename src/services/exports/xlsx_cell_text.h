#pragma once

#include <QString>

/// The text a workbook cell can hold. The package's parts are XML 1.0, which has no way to
/// write some characters at all, and a spreadsheet program opens no cell longer than 32,767
/// characters, so every text bound for a cell passes here first.
namespace XlsxCellText {

/// The most UTF-16 units a cell holds.
inline constexpr qsizetype maxLength = 32767;
/// What a shortened text ends with, in every language.
inline constexpr char16_t endMark[] = u"[…]";

/// The text with every character XML 1.0 forbids replaced by U+FFFD: the control characters
/// but tab, line feed and carriage return, a surrogate without its partner, U+FFFE and U+FFFF.
/// Every other character, those above U+FFFF included, stays.
QString xmlSafe(QString text);

struct Fitted {
    QString text;
    /// The text was longer than a cell holds: it is cut and ends with the end mark.
    bool shortened = false;
};

/// xmlSafe's text, cut to `maxLength` units with the end mark when it is longer; a cut never
/// splits a character made of two units.
Fitted fitted(const QString& text);

} // namespace XlsxCellText
