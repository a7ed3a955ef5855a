#pragma once

#include "core/enums/currency_type.h"
#include "core/l10n/app_localizations.h"
#include "domain/entities/computation_row.h"
#include "domain/entities/sheet_sections.h"
#include "services/exports/pdf_text_style.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

/// One line of the takeoff table, as the takeoff PDF prints it and the print preview shows it.
struct TakeoffTableLine {
    enum class Kind { zoneBand, sectionBand, data, note, sectionTotal };

    Kind kind = Kind::data;
    /// The position of the row the line belongs to, among the rows walked.
    qsizetype row = 0;
    /// A band's text, a note's text ("> " and the notes), a section total's amount.
    QString text{};
    /// A data line's ten cell texts, in column order.
    QStringList cells{};
    /// A data line at an odd position in the row list, drawn on the stripe.
    bool striped = false;
};

/// The takeoff table in one place for every view of it, so that the PDF and the preview cannot
/// drift apart: its ten columns (header texts and alignments), a row's cell texts, and the walk
/// over the rows with zone and section bands, note lines and section totals after each
/// section's last row.
class TakeoffTable {
public:
    static constexpr int columnCount = 10;
    /// The column that shares out the width the others leave.
    static constexpr int descriptionColumn = 1;

    static QStringList headerTexts(const AppLocalizations& tr);
    static PdfAlign alignment(int column);
    /// The cells that hold figures and never wrap: all but the description and the category.
    static bool isFigure(int column);
    /// The total, printed in bold.
    static constexpr int totalColumn = 9;

    /// The ten cell texts of a row.
    static QStringList cellTexts(const ComputationRow& row, CurrencyType currency,
                                 const AppLocalizations& tr);
    /// The multiplier cell: empty for exactly 1, no decimals when whole, else two.
    static QString multiplierText(double multiplier);
    /// A dimension cell: "-" when absent or 0, else two decimals with a decimal point.
    static QString dimensionText(std::optional<double> value);

    using RowAt = std::function<const ComputationRow&(qsizetype)>;
    using Visit = std::function<void(const TakeoffTableLine&)>;

    /// Walks `rowCount` rows and hands every line below the header to `visit` in order, one at a
    /// time, so that a long table never sits in memory whole. Bands and totals follow the raw
    /// section name; a band shows the name's label.
    static void walk(qsizetype rowCount, const RowAt& rowAt, CurrencyType currency,
                     const AppLocalizations& tr, const Visit& visit);
    template <typename Rows>
    static void walk(const Rows& rows, CurrencyType currency, const AppLocalizations& tr,
                     const Visit& visit) {
        walk(rows.size(), SheetSections::readerOf(rows), currency, tr, visit);
    }
};
