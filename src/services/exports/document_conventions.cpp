/*
 * Builds the file names, paths, dates, category texts and messages of the exported documents,
 * without keeping any state. A file name is a prefix, a stem, "_", the date and an extension. The
 * stem comes from the client's name, reduced to characters fit for a file name and capped in
 * length, or from the project id when no letter or digit is left of the name. Texts are looked up
 * by key in the given localization.
 */
#include "services/exports/document_conventions.h"

#include <QDir>

#include <algorithm>

namespace {

// White space as regular expressions of the documents' original rules saw it: the ASCII
// blanks, the no-break spaces, the Unicode space separators and the byte-order mark.
bool isRegexSpace(char16_t c) {
    switch (c) {
    case u' ':
    case u'\t':
    case u'\n':
    case 0x0B:
    case 0x0C:
    case u'\r':
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
        return true;
    default:
        // U+200B, the zero-width space, lies just outside this range: it is no space here, and
        // stemOf drops it as a format character.
        return c >= 0x2000 && c <= 0x200A;
    }
}

// Letters and digits of every script, the marks that accent them (a name typed in decomposed
// form keeps its accents) and "_". Everything else is punctuation, a symbol, a control
// character or a sign that a file system refuses (/ \ : * ? " < > |), and is removed.
bool isWordCharacter(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        // "_" counts as punctuation in Unicode, so it has to be let through by name.
        return c == U'_';
    }
}

bool isLetterOrDigit(char32_t c) {
    // Marks and "_" may stand in a stem, but they cannot make a name on their own.
    return c != U'_' && isWordCharacter(c) && !QChar::isMark(c);
}

// The client's name kept as far as it may name a file, capped in characters and in bytes.
QString stemOf(const QString& name) {
    QString stem;
    qsizetype characters = 0;
    qsizetype bytes = 0;
    // Goes by code points, so a character beyond U+FFFF counts once and is not cut between its two
    // UTF-16 halves.
    for (const char32_t c : name.toUcs4()) {
        QString kept;
        // The range is checked before the cast: cut to 16 bits, U+10020 would become U+0020 and
        // pass for a space.
        if (c <= 0xFFFF && isRegexSpace(static_cast<char16_t>(c))) {
            // Tabs and line breaks too: they must not reach a file name.
            kept = QStringLiteral("_");
        } else if (isWordCharacter(c)) {
            kept = QString::fromUcs4(&c, 1);
        } else {
            // Removed without a replacement, while the spaces around it stay: "Oak & Sons" becomes
            // "Oak__Sons", with two underscores.
            continue;
        }
        const qsizetype size = kept.toUtf8().size();
        // Checked before the character is added, so the stem stays within both limits and ends on
        // a whole character. Removed characters count towards neither; "é" as one code point
        // counts as 1 character and 2 bytes.
        if (characters == DocumentConventions::maxStemLength ||
            bytes + size > DocumentConventions::maxStemBytes) {
            break;
        }
        stem += kept;
        ++characters;
        bytes += size;
    }
    return stem;
}

bool holdsLetterOrDigit(const QString& stem) {
    const QList<uint> characters = stem.toUcs4();
    return std::any_of(characters.begin(), characters.end(),
                       [](uint c) { return isLetterOrDigit(c); });
}

QString twoDigits(int value) {
    // Pads with a zero: 7 becomes "07", and 12 stays "12".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString nameOf(const char* prefix, const ProjectConfig& config, const QDate& date,
               const char* extension) {
    return QString::fromLatin1(prefix) +
           DocumentConventions::fileStem(config.clientDisplayName(), config.projectId) + u'_' +
           DocumentConventions::dateSuffix(date) + QString::fromLatin1(extension);
}

QString join(const QString& folder, const QString& fileName) {
    // cleanPath drops a trailing slash, so "/docs/" and "/docs" lead to the same path.
    return QDir::cleanPath(folder) + u'/' + fileName;
}

} // namespace

QString DocumentConventions::fileStem(const QString& clientDisplayName, const QString& projectId) {
    const QString stem = stemOf(clientDisplayName);
    if (holdsLetterOrDigit(stem)) {
        return stem;
    }
    // Cut only after the reduction, so removed characters use up none of the length: "ab-12"
    // counts as "ab12".
    return stemOf(projectId).left(projectIdStemLength);
}

QString DocumentConventions::dateSuffix(const QDate& date) {
    // Year first and both other parts padded, so for four-digit years names with the same stem
    // sort by date.
    return QString::number(date.year()) + twoDigits(date.month()) + twoDigits(date.day());
}

QString DocumentConventions::documentDate(const QDate& date) {
    return twoDigits(date.day()) + u'/' + twoDigits(date.month()) + u'/' +
           QString::number(date.year());
}

QString DocumentConventions::takeoffPdfFileName(const ProjectConfig& config, const QDate& date) {
    return nameOf("Quillbrook_", config, date, ".pdf");
}

QString DocumentConventions::takeoffWorkbookFileName(const ProjectConfig& config,
                                                     const QDate& date) {
    return nameOf("Quillbrook_", config, date, ".xlsx");
}

QString DocumentConventions::summaryPdfFileName(const ProjectConfig& config, const QDate& date) {
    return nameOf("Summary_", config, date, ".pdf");
}

QString DocumentConventions::workbookFileName(const ProjectConfig& config, const QDate& date) {
    // The prefix tells this workbook from the takeoff workbook, which has the same stem, date and
    // extension.
    return nameOf("BoQ_", config, date, ".xlsx");
}

QString DocumentConventions::documentsFilePath(const AppFolders& folders, const QString& fileName) {
    return join(folders.documentsPath(), fileName);
}

QString DocumentConventions::temporaryFilePath(const AppFolders& folders, const QString& fileName) {
    return join(folders.temporaryPath(), fileName);
}

QString DocumentConventions::categoryCodeKey(CategoryType category) {
    switch (category) {
    case CategoryType::demolition:
        return QStringLiteral("exportCatDem");
    case CategoryType::newConstruction:
        return QStringLiteral("exportCatNew");
    // A note, like a value outside the enumeration, gets the key after the switch, so the result
    // is never empty.
    case CategoryType::customNote:
        break;
    }
    return QStringLiteral("exportCatNote");
}

QString DocumentConventions::categoryLabelKey(CategoryType category) {
    switch (category) {
    case CategoryType::demolition:
        return QStringLiteral("catDemolition");
    case CategoryType::newConstruction:
        return QStringLiteral("catNewConstruction");
    case CategoryType::customNote:
        break;
    }
    return QStringLiteral("catCustomNote");
}

QString DocumentConventions::categoryCode(CategoryType category, const AppLocalizations& tr) {
    return tr.lookup(categoryCodeKey(category));
}

QString DocumentConventions::categoryLabel(CategoryType category, const AppLocalizations& tr) {
    return tr.lookup(categoryLabelKey(category));
}

QString DocumentConventions::tooLargeMark(const AppLocalizations& tr) {
    return tr.lookup(u"exportValueTooLarge");
}

QString DocumentConventions::kilobytes(qint64 byteCount) {
    // 1536 bytes give "1.5". The decimal sign is a point in every locale, as QString::number
    // ignores the locale.
    return QString::number(static_cast<double>(byteCount) / 1024.0, 'f', 1);
}

QString DocumentConventions::savedPdfMessage(const QString& generatedText, qint64 byteCount,
                                             const QString& fileName) {
    QString text = generatedText;
    // Filled in before the file name is appended, so a "{size}" within the file name stays as it
    // is.
    text.replace(QStringLiteral("{size}"), kilobytes(byteCount));
    return text + QStringLiteral(": ") + fileName;
}

QString DocumentConventions::failureMessage(const QString& failedText, const QString& error) {
    QString text = failedText;
    // The inserted text is not searched again, so an error that itself contains "{error}" is shown
    // as it is.
    text.replace(QStringLiteral("{error}"), error);
    return text;
}

QString DocumentConventions::savedPdfMessage(const AppLocalizations& tr, qint64 byteCount,
                                             const QString& fileName) {
    return savedPdfMessage(tr.pdfGenerated(), byteCount, fileName);
}

QString DocumentConventions::pdfFailedMessage(const AppLocalizations& tr, const QString& error) {
    return failureMessage(tr.pdfExportFailed(), error);
}
