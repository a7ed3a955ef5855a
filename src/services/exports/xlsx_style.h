#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

/// How a workbook cell looks. Plain value type: two cells with equal styles share one format
/// of the workbook, so a sheet of any length holds only a handful of formats.
struct XlsxStyle {
    enum class Align : std::uint8_t { none, left, centre, right };
    enum class Line : std::uint8_t { none, thin, medium };

    bool bold = false;
    double fontSize = 11.0;
    std::optional<std::uint32_t> fontColour = std::nullopt; // 0xRRGGBB
    std::optional<std::uint32_t> fillColour = std::nullopt; // solid fill, 0xRRGGBB
    Align horizontal = Align::none;
    bool verticalCentre = false;
    /// The line around the cell, on all four sides.
    Line border = Line::none;
    std::optional<std::uint32_t> borderColour = std::nullopt;
    /// The bottom line alone; drawn instead of the bottom side of `border` when set.
    Line bottom = Line::none;
    std::optional<std::uint32_t> bottomColour = std::nullopt;
    /// Empty for the general format.
    std::string numberFormat = {};

    auto operator<=>(const XlsxStyle&) const = default;
};
