/*
 * Turns the text of an SVG path's data into a QPainterPath. The reader cuts the text into letters,
 * numbers and flags; the builder takes a command, reads its arguments and draws, carrying the
 * current point, the subpath's start and the last curve control from one command to the next.
 * Elliptical arcs are converted to cubic curves. Reading stops at the first command that fails,
 * and what was drawn up to there is returned.
 */
#include "presentation/widgets/icons/svg_path_data.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace {

bool isSeparator(QChar c) {
    return c.isSpace() || c == u',';
}

// The tokens of path data: command letters, numbers and the one-character flags of arcs.
class PathDataReader {
public:
    explicit PathDataReader(QStringView data)
        : m_data(data) {}

    /// The next command letter, when the next token is one.
    std::optional<QChar> command() {
        skipSeparators();
        if (m_at < m_data.size() && m_data[m_at].isLetter()) {
            return m_data[m_at++];
        }
        return std::nullopt;
    }

    /// True when a number follows, so the last command repeats.
    bool numberFollows() {
        // Judges by one character without consuming it. A lone "-" therefore passes here, and it
        // is number() that then fails and ends the data.
        skipSeparators();
        if (m_at >= m_data.size()) {
            return false;
        }
        const QChar c = m_data[m_at];
        return c.isDigit() || c == u'.' || c == u'-' || c == u'+';
    }

    // Scans ahead with a local index and moves the reader only on success. "-1.5e2,3" gives -150
    // and leaves ",3" for the next call.
    std::optional<double> number() {
        skipSeparators();
        const qsizetype start = m_at;
        qsizetype at = m_at;
        if (at < m_data.size() && (m_data[at] == u'-' || m_data[at] == u'+')) {
            ++at;
        }
        const qsizetype wholeStart = at;
        while (at < m_data.size() && m_data[at].isDigit()) {
            ++at;
        }
        bool hasDigits = at > wholeStart;
        // A second point starts the next number: "1.5.5" is 1.5 then .5.
        if (at < m_data.size() && m_data[at] == u'.') {
            const qsizetype fractionStart = ++at;
            while (at < m_data.size() && m_data[at].isDigit()) {
                ++at;
            }
            hasDigits = hasDigits || at > fractionStart;
        }
        // A sign or a point alone is no number.
        if (!hasDigits) {
            return std::nullopt;
        }
        if (at < m_data.size() && (m_data[at] == u'e' || m_data[at] == u'E')) {
            qsizetype exponent = at + 1;
            if (exponent < m_data.size() &&
                (m_data[exponent] == u'-' || m_data[exponent] == u'+')) {
                ++exponent;
            }
            const qsizetype exponentDigits = exponent;
            while (exponent < m_data.size() && m_data[exponent].isDigit()) {
                ++exponent;
            }
            // An "e" without digits is not part of the number.
            if (exponent > exponentDigits) {
                at = exponent;
            }
        }
        bool ok = false;
        const double value = m_data.sliced(start, at - start).toDouble(&ok);
        // Also turns away values too large for a double, so no infinite coordinate reaches the
        // path.
        if (!ok || !std::isfinite(value)) {
            return std::nullopt;
        }
        m_at = at;
        return value;
    }

    /// An arc's flag: a single "0" or "1", which may touch the token after it ("011 1").
    std::optional<bool> flag() {
        // Takes one character only; number() would read "011" as a single value and swallow both
        // flags and the coordinate after them.
        skipSeparators();
        if (m_at < m_data.size() && (m_data[m_at] == u'0' || m_data[m_at] == u'1')) {
            return m_data[m_at++] == u'1';
        }
        return std::nullopt;
    }

private:
    void skipSeparators() {
        while (m_at < m_data.size() && isSeparator(m_data[m_at])) {
            ++m_at;
        }
    }

    QStringView m_data;
    qsizetype m_at = 0;
};

// The signed angle from u to v, between -pi and pi: from (1, 0) to (0, 1) it is pi/2, and the
// other way round -pi/2. The vectors need not have unit length.
double angleBetween(QPointF u, QPointF v) {
    return std::atan2(u.x() * v.y() - u.y() * v.x(), u.x() * v.x() + u.y() * v.y());
}

// An elliptical arc from the current point to `to`, as cubic curves of at most a quarter turn
// each, from the arc's centre form.
void arcTo(QPainterPath& path, QPointF from, double rx, double ry, double rotationDegrees,
           bool largeArc, bool sweep, QPointF to) {
    // With equal end points the denominator further down would be zero.
    if (from == to) {
        return;
    }
    rx = std::abs(rx);
    ry = std::abs(ry);
    // An ellipse without width or height is drawn as a straight line, which also avoids dividing
    // by a zero radius.
    if (rx == 0.0 || ry == 0.0) {
        path.lineTo(to);
        return;
    }
    const double phi = rotationDegrees * std::numbers::pi / 180.0;
    const double cosPhi = std::cos(phi);
    const double sinPhi = std::sin(phi);
    const double dx = (from.x() - to.x()) / 2.0;
    const double dy = (from.y() - to.y()) / 2.0;
    // Half the chord, turned into the ellipse's own axes, where the rotation drops out of the
    // equations.
    const double x1 = cosPhi * dx + sinPhi * dy;
    const double y1 = -sinPhi * dx + cosPhi * dy;

    // Radii too small to join the two points grow until they just do.
    const double reach = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // From (0, 0) to (10, 0) with both radii 3, reach is 25/9, so the radii are multiplied by 5/3
    // and become 5, half the distance.
    if (reach > 1.0) {
        rx *= std::sqrt(reach);
        ry *= std::sqrt(reach);
    }
    const double numerator = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // When the radii have just been grown, the numerator is zero in theory and may round to
    // slightly below it; the max keeps the root real.
    double factor = std::sqrt(std::max(0.0, numerator / denominator));
    // Two ellipses of this size pass through both points; the sign picks the centre that suits the
    // two flags.
    if (largeArc == sweep) {
        factor = -factor;
    }
    const double centreX1 = factor * rx * y1 / ry;
    const double centreY1 = -factor * ry * x1 / rx;
    const QPointF centre(cosPhi * centreX1 - sinPhi * centreY1 + (from.x() + to.x()) / 2.0,
                         sinPhi * centreX1 + cosPhi * centreY1 + (from.y() + to.y()) / 2.0);

    // Both end points as seen from the centre, scaled to the unit circle so that plain angles
    // apply.
    const QPointF startVector((x1 - centreX1) / rx, (y1 - centreY1) / ry);
    const QPointF endVector((-x1 - centreX1) / rx, (-y1 - centreY1) / ry);
    const double start = angleBetween(QPointF(1.0, 0.0), startVector);
    double turn = angleBetween(startVector, endVector);
    // The angle found is the shorter way round. If its sign goes against the sweep, a full turn is
    // added or removed: -pi/2 with sweep set becomes 3pi/2.
    if (!sweep && turn > 0.0) {
        turn -= 2.0 * std::numbers::pi;
    } else if (sweep && turn < 0.0) {
        turn += 2.0 * std::numbers::pi;
    }

    // A half turn needs two pieces. The small subtraction keeps a rounding error just above 2 from
    // producing a third.
    const int pieces =
        std::max(1, static_cast<int>(std::ceil(std::abs(turn) / (std::numbers::pi / 2.0) - 1e-9)));
    const double step = turn / pieces;
    // The distance of the control points along the tangent, on the unit circle: about 0.5523 for a
    // quarter turn. It takes the sign of the step, so arcs turning the other way work too.
    const double handle = 4.0 / 3.0 * std::tan(step / 4.0);
    const auto onEllipse = [&](double x, double y) {
        return QPointF(centre.x() + rx * cosPhi * x - ry * sinPhi * y,
                       centre.y() + rx * sinPhi * x + ry * cosPhi * y);
    };
    for (int piece = 0; piece < pieces; ++piece) {
        const double a = start + piece * step;
        const double b = a + step;
        const QPointF first =
            onEllipse(std::cos(a) - handle * std::sin(a), std::sin(a) + handle * std::cos(a));
        const QPointF second =
            onEllipse(std::cos(b) + handle * std::sin(b), std::sin(b) - handle * std::cos(b));
        // The last piece ends exactly where the data says.
        const QPointF end = piece + 1 == pieces ? to : onEllipse(std::cos(b), std::sin(b));
        path.cubicTo(first, second, end);
    }
}

// Builds the path command by command; a command that cannot read its numbers ends the data.
class PathBuilder {
public:
    explicit PathBuilder(QStringView data)
        : m_reader(data) {}

    QPainterPath build() {
        std::optional<QChar> command = m_reader.command();
        // Data that doesn't open with a move gives an empty path.
        if (!command || command->toLower() != u'm') {
            return m_path;
        }

        while (command && apply(*command)) {
            if (m_reader.numberFollows()) {
                // More numbers repeat the command; after a move they are lines of its kind.
                if (command->toLower() == u'z') {
                    // Closing takes no numbers, so there is nothing to repeat.
                    break;
                }
                // "M0 0 10 0 10 10" is thus one move and two lines.
                if (*command == u'M') {
                    command = u'L';
                } else if (*command == u'm') {
                    command = u'l';
                }
                continue;
            }
            command = m_reader.command();
        }
        // Set last: setting it on a path without elements would add a move to the origin.
        if (m_path.elementCount() > 0) {
            m_path.setFillRule(Qt::OddEvenFill);
        }
        return m_path;
    }

private:
    // Relative points count from the current point, which apply() moves only once a command is
    // complete, so all points of one curve share the same origin. The target is left untouched on
    // failure.
    bool readPoint(bool relative, QPointF& point) {
        const std::optional<double> x = m_reader.number();
        const std::optional<double> y = x ? m_reader.number() : std::nullopt;
        if (!y) {
            return false;
        }
        point = relative ? m_current + QPointF(*x, *y) : QPointF(*x, *y);
        return true;
    }

    // Every drawing command goes through this first. After a close without a new move, drawing
    // goes on from the closed subpath's start, in a subpath of its own.
    void startSubpathIfClosed() {
        if (m_closed) {
            m_path.moveTo(m_current);
            m_closed = false;
        }
    }

    bool apply(QChar command) {
        const bool relative = command.isLower();
        const QChar kind = command.toLower();
        QPointF point;
        QPointF control;
        std::optional<QPointF> nextCubic;
        std::optional<QPointF> nextQuadratic;
        if (kind == u'm') {
            if (!readPoint(relative, point)) {
                return false;
            }
            m_path.moveTo(point);
            m_current = m_subpathStart = point;
            m_closed = false;
        } else if (kind == u'z') {
            m_path.closeSubpath();
            m_current = m_subpathStart;
            m_closed = true;
        } else if (kind == u'l') {
            if (!readPoint(relative, point)) {
                return false;
            }
            lineTo(point);
        } else if (kind == u'h' || kind == u'v') {
            const std::optional<double> value = m_reader.number();
            if (!value) {
                return false;
            }
            point = m_current;
            // Refers into the point, so the other coordinate keeps its current value.
            double& coordinate = kind == u'h' ? point.rx() : point.ry();
            coordinate = relative ? coordinate + *value : *value;
            lineTo(point);
        } else if (kind == u'c' || kind == u's') {
            // The smooth form uses the reflected point as it is; the full form overwrites it with
            // the one it reads.
            QPointF first = reflected(m_lastCubicControl);
            if (kind == u'c' && !readPoint(relative, first)) {
                return false;
            }
            if (!readPoint(relative, control) || !readPoint(relative, point)) {
                return false;
            }
            startSubpathIfClosed();
            m_path.cubicTo(first, control, point);
            m_current = point;
            nextCubic = control;
        } else if (kind == u'q' || kind == u't') {
            control = reflected(m_lastQuadraticControl);
            if (kind == u'q' && !readPoint(relative, control)) {
                return false;
            }
            if (!readPoint(relative, point)) {
                return false;
            }
            startSubpathIfClosed();
            m_path.quadTo(control, point);
            m_current = point;
            nextQuadratic = control;
        } else if (kind == u'a') {
            // Each argument is read only if the one before it was, so a present sweep flag proves
            // that all five are there to dereference.
            const std::optional<double> rx = m_reader.number();
            const std::optional<double> ry = rx ? m_reader.number() : std::nullopt;
            const std::optional<double> rotation = ry ? m_reader.number() : std::nullopt;
            const std::optional<bool> largeArc = rotation ? m_reader.flag() : std::nullopt;
            const std::optional<bool> sweep = largeArc ? m_reader.flag() : std::nullopt;
            if (!sweep || !readPoint(relative, point)) {
                return false;
            }
            startSubpathIfClosed();
            arcTo(m_path, m_current, *rx, *ry, *rotation, *largeArc, *sweep, point);
            m_current = point;
        } else {
            return false;
        }
        // The smooth curves reflect the last control point only right after a curve of
        // their own kind.
        m_lastCubicControl = nextCubic;
        m_lastQuadraticControl = nextQuadratic;
        return true;
    }

    void lineTo(QPointF point) {
        startSubpathIfClosed();
        m_path.lineTo(point);
        m_current = point;
    }

    // Mirrors the control through the current point: at (10, 10), a control at (8, 6) gives (12,
    // 14). Without one, the current point itself serves.
    QPointF reflected(const std::optional<QPointF>& control) const {
        return control ? 2.0 * m_current - *control : m_current;
    }

    PathDataReader m_reader;
    QPainterPath m_path;
    QPointF m_current;
    QPointF m_subpathStart;
    bool m_closed = false;
    std::optional<QPointF> m_lastCubicControl;
    std::optional<QPointF> m_lastQuadraticControl;
};

} // namespace

// The reader only moves forward, so each call gets a fresh builder.
QPainterPath parseSvgPathData(QStringView data) {
    return PathBuilder(data).build();
}
