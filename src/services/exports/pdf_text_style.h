#pragma once

#include <cstdint>

/// An RGB colour, components from 0 to 1.
struct PdfColor {
    double r = 0;
    double g = 0;
    double b = 0;

    static constexpr PdfColor hex(std::uint32_t rgb) {
        return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
    }
    friend bool operator==(const PdfColor&, const PdfColor&) = default;
};

/// The three faces of the standard Helvetica family that documents use.
enum class PdfFontStyle { regular, bold, oblique };

enum class PdfAlign { left, center, right };

/// Space inside a box, in points.
struct PdfEdges {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    static constexpr PdfEdges all(double value) { return {value, value, value, value}; }
    static constexpr PdfEdges symmetric(double horizontal, double vertical) {
        return {horizontal, vertical, horizontal, vertical};
    }
};

struct PdfTextStyle {
    PdfFontStyle font = PdfFontStyle::regular;
    double size = 10;
    PdfColor color;
    /// Opacity of the glyphs, 1 for opaque.
    double alpha = 1;
    /// Extra space after every character, in points.
    double letterSpacing = 0;

    /// Height of one line of this text.
    double lineHeight() const { return size * lineHeightFactor; }
    /// A style in a colour given as 0xRRGGBB, as the documents' layouts write their colours.
    static PdfTextStyle of(PdfFontStyle font, double size, std::uint32_t rgb, double alpha = 1,
                           double letterSpacing = 0) {
        return {font, size, PdfColor::hex(rgb), alpha, letterSpacing};
    }

    static constexpr double lineHeightFactor = 1.2;
    /// The smallest size a figure shrinks to before it wraps.
    static constexpr double minFigureSize = 5;
};
