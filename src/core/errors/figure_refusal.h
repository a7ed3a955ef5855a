#pragma once

#include <QString>

/// The refusal of a change that would hold a figure too large to keep (or not finite), by the
/// store or earlier in memory. It may reach a screen wrapped in the failure of a larger step,
/// so a screen finds it in the failure's text.
namespace FigureRefusal {

inline QString sentence() {
    return QStringLiteral("The value is too large");
}

/// Whether the technical text of a failure is, or wraps, that refusal.
inline bool isIn(const QString& failure) {
    return failure.contains(sentence());
}

} // namespace FigureRefusal
