#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

struct SalChanges;

/// A progress payment certificate of a project: what one period's measurements are worth and
/// what the client owes for them. Amounts are in the project's currency.
struct Sal {
    qint64 id = 0; // the store's key; 0 until the certificate is stored
    QString projectId;
    int salNumber = 0; // 1, 2, 3 … within the project
    QDateTime periodStart;
    QDateTime periodEnd;
    QDateTime closedAt;
    double previousAmount = 0.0;
    double currentAmount = 0.0;
    double totalAmount = 0.0;
    double withholdingPercent = 0.0;
    double withholdingAmount = 0.0;
    double netPayable = 0.0;
    double discountPercent = 0.0;
    int rowCount = 0;
    bool isSigned = false;
    QString notes;

    /// A copy with the given key: how a certificate takes the key its insert returned.
    Sal copyWith(const SalChanges& changes) const;

    bool operator==(const Sal&) const = default;
};

/// Only the key changes after a certificate is built.
struct SalChanges {
    std::optional<qint64> id = std::nullopt;
};

inline Sal Sal::copyWith(const SalChanges& changes) const {
    Sal copy = *this;
    if (changes.id) {
        copy.id = *changes.id;
    }
    return copy;
}
