#include "services/exports/document_conventions.h"

#include <QDir>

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
        return c >= 0x2000 && c <= 0x200A;
    }
}

bool isAsciiWord(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_';
}

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString nameOf(const char* prefix, const QString& clientDisplayName, const QDate& date,
               const char* extension) {
    return QString::fromLatin1(prefix) + DocumentConventions::fileStem(clientDisplayName) + u'_' +
           DocumentConventions::dateSuffix(date) + QString::fromLatin1(extension);
}

QString join(const QString& folder, const QString& fileName) {
    return QDir::cleanPath(folder) + u'/' + fileName;
}

} // namespace

QString DocumentConventions::fileStem(const QString& clientDisplayName) {
    QString stem;
    stem.reserve(clientDisplayName.size());
    for (const QChar qc : clientDisplayName) {
        const char16_t c = qc.unicode();
        if (isAsciiWord(c)) {
            stem.append(qc);
        } else if (isRegexSpace(c)) {
            // Tabs and line breaks too: they must not reach a file name.
            stem.append(u'_');
        }
        if (stem.size() == maxStemLength) {
            break;
        }
    }
    return stem;
}

QString DocumentConventions::dateSuffix(const QDate& date) {
    return QString::number(date.year()) + twoDigits(date.month()) + twoDigits(date.day());
}

QString DocumentConventions::documentDate(const QDate& date) {
    return twoDigits(date.day()) + u'/' + twoDigits(date.month()) + u'/' +
           QString::number(date.year());
}

QString DocumentConventions::takeoffPdfFileName(const QString& clientDisplayName,
                                                const QDate& date) {
    return nameOf("Quillbrook_", clientDisplayName, date, ".pdf");
}

QString DocumentConventions::takeoffWorkbookFileName(const QString& clientDisplayName,
                                                     const QDate& date) {
    return nameOf("Quillbrook_", clientDisplayName, date, ".xlsx");
}

QString DocumentConventions::summaryPdfFileName(const QString& clientDisplayName,
                                                const QDate& date) {
    return nameOf("Summary_", clientDisplayName, date, ".pdf");
}

QString DocumentConventions::workbookFileName(const QString& clientDisplayName, const QDate& date) {
    return nameOf("BoQ_", clientDisplayName, date, ".xlsx");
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
    return QString::number(static_cast<double>(byteCount) / 1024.0, 'f', 1);
}

QString DocumentConventions::savedPdfMessage(const QString& generatedText, qint64 byteCount,
                                             const QString& fileName) {
    QString text = generatedText;
    text.replace(QStringLiteral("{size}"), kilobytes(byteCount));
    return text + QStringLiteral(": ") + fileName;
}

QString DocumentConventions::failureMessage(const QString& failedText, const QString& error) {
    QString text = failedText;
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
