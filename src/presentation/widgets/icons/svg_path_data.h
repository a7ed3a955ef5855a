#pragma once

#include <QPainterPath>
#include <QStringView>

/// Reads the path data of an outline as SVG writes it ("M10 4H4c-1.1 0-2 .9-2 2z": moves,
/// lines, cubic and quadratic curves with their smooth forms, elliptical arcs and closes, in
/// absolute and relative form) into a painter path filled by the odd-even rule. Data that
/// goes wrong part way keeps what was read before the fault, as SVG renderers do; data that
/// does not start with a move gives an empty path.
QPainterPath parseSvgPathData(QStringView data);
