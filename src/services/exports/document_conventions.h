#pragma once

#include "core/enums/category_type.h"
#include "core/l10n/app_localizations.h"
#include "core/utils/app_folders.h"
#include "domain/entities/figure_bounds.h"
#include "domain/entities/project_config.h"

#include <QDate>
#include <QString>

#include <cmath>

/// The rules every written document follows: its file name and folder, its date texts, the
/// labels of row categories, and the message that reports a saved PDF. Section labels are the
/// sheet's own (SheetSections).
class DocumentConventions {
public:
    /// Longest stem a file name carries, in characters and in UTF-8 bytes, so that a long
    /// client name never makes a name the file system refuses (most take 255 bytes).
    static constexpr qsizetype maxStemLength = 80;
    static constexpr qsizetype maxStemBytes = 200;
    /// How many characters of the project's identifier name the files of a client whose name
    /// leaves no letter or digit.
    static constexpr qsizetype projectIdStemLength = 8;

    /// The client's display name as it names files: the letters and digits of every script
    /// (with their accents), "_" and the white space, which becomes "_", are kept; punctuation,
    /// symbols, control characters and every sign a file system refuses are removed. A name
    /// that leaves no letter or digit gives the first characters of the project's identifier,
    /// so that two such clients never share a file.
    static QString fileStem(const QString& clientDisplayName, const QString& projectId);
    /// The date as year, month and day without separators: 20250305.
    static QString dateSuffix(const QDate& date);
    /// The date as printed in documents: 05/03/2025.
    static QString documentDate(const QDate& date);

    static QString takeoffPdfFileName(const ProjectConfig& config, const QDate& date);
    static QString summaryPdfFileName(const ProjectConfig& config, const QDate& date);
    static QString workbookFileName(const ProjectConfig& config, const QDate& date);
    /// The workbook sent beside the takeoff PDF by e-mail: the PDF's name with ".xlsx".
    static QString takeoffWorkbookFileName(const ProjectConfig& config, const QDate& date);

    /// Where the takeoff PDF, the summary PDF and the workbook are written.
    static QString documentsFilePath(const AppFolders& folders, const QString& fileName);
    /// Where the e-mail composer writes its attachments.
    static QString temporaryFilePath(const AppFolders& folders, const QString& fileName);

    /// The translation key of a category's short code in PDF tables ("exportCatDem", ...).
    static QString categoryCodeKey(CategoryType category);
    /// The translation key of a category's full label in the workbook and the summary.
    static QString categoryLabelKey(CategoryType category);
    /// The translation key of the category column's header.
    static QString categoryHeaderKey() { return QStringLiteral("catCustomNote"); }
    /// The short code of PDF tables in the given language ("DEM", "NEW", "NOTE").
    static QString categoryCode(CategoryType category, const AppLocalizations& tr);
    /// The full label of the workbook and the summary ("Demolition", ...).
    static QString categoryLabel(CategoryType category, const AppLocalizations& tr);

    /// The size of a document in kilobytes with one decimal and "." as decimal point.
    static QString kilobytes(qint64 byteCount);
    /// The saved-PDF message: `generatedText` (the text of "pdfGenerated", holding "{size}")
    /// with the size filled in, then ": " and the file name.
    static QString savedPdfMessage(const QString& generatedText, qint64 byteCount,
                                   const QString& fileName);
    /// The saved-PDF message in the given language.
    static QString savedPdfMessage(const AppLocalizations& tr, qint64 byteCount,
                                   const QString& fileName);
    /// `failedText` (holding "{error}") with the failure's text filled in.
    static QString failureMessage(const QString& failedText, const QString& error);
    /// The failed-PDF message in the given language.
    static QString pdfFailedMessage(const AppLocalizations& tr, const QString& error);

    /// What a document prints in place of a figure beyond the sheet's bounds (FigureBounds):
    /// a row of an older file, rows whose sum passes the bound, or a value no double holds.
    /// The text of key `exportValueTooLarge`.
    static QString tooLargeMark(const AppLocalizations& tr);
    /// `format(value)` for an amount within FigureBounds::maxAmount, else tooLargeMark.
    template <typename Format>
    static QString figure(double value, const AppLocalizations& tr, Format format) {
        return FigureBounds::amountFits(value) ? format(value) : tooLargeMark(tr);
    }
    /// `format(value)` for a measure (a quantity) within FigureBounds::maxMeasure, else
    /// tooLargeMark.
    template <typename Format>
    static QString measure(double value, const AppLocalizations& tr, Format format) {
        return FigureBounds::measureFits(value) ? format(value) : tooLargeMark(tr);
    }
};
