#pragma once

#include <QVariant>
#include <QtQml/qqml.h>

#include <optional>

/// The factors confirmed on the measurement keypad: the first (length, or radius of a circle),
/// the second (width) and the third (height), each absent when it was not typed.
struct MeasurementResult {
    Q_GADGET
    QML_VALUE_TYPE(measurementResult)
    QML_UNCREATABLE("Given by the measurement keypad")
    /// Each factor, or null when absent.
    Q_PROPERTY(QVariant first READ firstValue CONSTANT)
    Q_PROPERTY(QVariant second READ secondValue CONSTANT)
    Q_PROPERTY(QVariant third READ thirdValue CONSTANT)
public:
    std::optional<double> first;
    std::optional<double> second;
    std::optional<double> third;

    bool operator==(const MeasurementResult&) const = default;

private:
    static QVariant valueOf(std::optional<double> value) {
        return value ? QVariant(*value) : QVariant::fromValue(nullptr);
    }
    QVariant firstValue() const { return valueOf(first); }
    QVariant secondValue() const { return valueOf(second); }
    QVariant thirdValue() const { return valueOf(third); }
};
