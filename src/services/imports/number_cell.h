#pragma once

#include <QStringView>

#include <cstdint>

/// The two ways a bill of quantities writes its numbers: the English one groups thousands with
/// commas and marks the decimals with a point (1,234.5), the French one (Italian too) groups
/// them with dots or blanks and marks the decimals with a comma (1.234,5).
enum class NumberConvention : std::uint8_t { english, french };

/// What a number cell's text is, read once, before its column's convention is known.
enum class NumberForm : std::uint8_t {
    /// Blank: 0, and no unread number.
    empty,
    /// Read alike by both conventions (digits alone: 1234, -3.5e2 is English).
    plain,
    /// Read by the English convention only (1,234.5, 12.50, 1,234,567).
    english,
    /// Read by the French convention only (1.234,5, 12,50, 1 234,56, 1.234.567).
    french,
    /// A single comma before three digits (1,234, 2,500): English thousands or French decimals.
    ambiguousComma,
    /// A single dot before three digits (1.234): English decimals or French thousands.
    ambiguousDot,
    /// Read by neither (abc, 12 €, 1,2,3, 1,234,56).
    unread,
};

/// One number cell in the form its column's rows are kept in until every row is in: what the
/// text is and what it reads as in each convention (the same value twice unless it is
/// ambiguous; 0 when unread). Blanks (spaces, no-break spaces) are dropped; groups of
/// thousands count only in their true shape, one to three digits (the first not a 0) then
/// groups of exactly three.
struct NumberCell {
    double english = 0.0;
    double french = 0.0;
    NumberForm form = NumberForm::empty;

    static NumberCell of(QStringView text);

    bool deciding() const { return form == NumberForm::english || form == NumberForm::french; }
    bool ambiguous() const {
        return form == NumberForm::ambiguousComma || form == NumberForm::ambiguousDot;
    }
    /// The convention an ambiguous cell is read by when its column has no say: the single
    /// separator is the decimal one (1,234 is 1.234 and so is 1.234).
    NumberConvention ownConvention() const {
        return form == NumberForm::ambiguousComma ? NumberConvention::french
                                                  : NumberConvention::english;
    }
    /// The value in the convention given, which tells only an ambiguous cell's two apart.
    double value(NumberConvention convention) const {
        return convention == NumberConvention::french ? french : english;
    }
};

/// How one number column's cells decide the convention of its ambiguous cells: the
/// convention most of its deciding cells are written in; with none, or as many of each, each
/// ambiguous cell keeps its own.
struct NumberColumnVotes {
    int english = 0;
    int french = 0;

    void count(const NumberCell& cell) {
        english += cell.form == NumberForm::english ? 1 : 0;
        french += cell.form == NumberForm::french ? 1 : 0;
    }
    NumberConvention conventionOf(const NumberCell& cell) const {
        if (english != french) {
            return english > french ? NumberConvention::english : NumberConvention::french;
        }
        return cell.ownConvention();
    }
};
