#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

struct VariantRecordChanges;

/// One line of a project's variant, measured against the frozen baseline quantity.
struct VariantRecord {
    QString id;
    QString projectId;
    QString description;
    double baselineQuantity = 0.0;
    double approvedQuantity = 0.0;
    double unitPrice = 0.0;
    bool isNewPrice = false;
    QString justificationNote;
    std::optional<QString> justificationDocPath;
    QString priceReference;
    std::optional<QDateTime> approvedAt; // none until the line is approved
    QString approvedBy;

    /// A copy with new approval values; every other field is kept. An absent value keeps its
    /// field.
    VariantRecord copyWith(const VariantRecordChanges& changes) const;

    bool operator==(const VariantRecord&) const = default;
};

/// Only the approval of a line changes once it is recorded.
struct VariantRecordChanges {
    std::optional<double> approvedQuantity = std::nullopt;
    std::optional<QDateTime> approvedAt = std::nullopt;
    std::optional<QString> approvedBy = std::nullopt;
};

inline VariantRecord VariantRecord::copyWith(const VariantRecordChanges& changes) const {
    VariantRecord copy = *this;
    if (changes.approvedQuantity) {
        copy.approvedQuantity = *changes.approvedQuantity;
    }
    if (changes.approvedAt) {
        copy.approvedAt = changes.approvedAt;
    }
    if (changes.approvedBy) {
        copy.approvedBy = *changes.approvedBy;
    }
    return copy;
}
