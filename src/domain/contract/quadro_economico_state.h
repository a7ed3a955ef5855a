#pragma once

#include <optional>

/// The budget table of a public works contract. Part A is the works: the contract amount less
/// the tender discount, plus the safety costs and the variants' balance. Part B is the sums at
/// the client's disposal: technical fees on A, VAT on A and the fees, contingencies on A. The
/// execution status sets what the measurement book executed against what the certificates
/// paid. Nothing is rounded here.
///
/// The user's settings are the safety costs and the four percentages; the other four amounts
/// come from the project's bill, variants, measurement book and certificates.
struct QuadroEconomicoState {
    double contractAmount = 0.0;
    double safetyCosts = 0.0;
    double discountPercent = 0.0;
    double variantBalance = 0.0;
    double executedAmount = 0.0;
    double paidAmount = 0.0;
    double technicalFeesPercent = 10.0;
    double vatPercent = 10.0;
    double contingencyPercent = 5.0;

    struct Changes {
        std::optional<double> contractAmount = std::nullopt;
        std::optional<double> safetyCosts = std::nullopt;
        std::optional<double> discountPercent = std::nullopt;
        std::optional<double> variantBalance = std::nullopt;
        std::optional<double> executedAmount = std::nullopt;
        std::optional<double> paidAmount = std::nullopt;
        std::optional<double> technicalFeesPercent = std::nullopt;
        std::optional<double> vatPercent = std::nullopt;
        std::optional<double> contingencyPercent = std::nullopt;
    };
    /// Fields without a value in `changes` keep their current value.
    QuadroEconomicoState copyWith(const Changes& changes) const;

    /// The tender discount on the contract amount, as a positive amount.
    double discountAmount() const { return contractAmount * discountPercent / 100.0; }
    double afterDiscount() const { return contractAmount * (1.0 - discountPercent / 100.0); }
    /// A.
    double totalWorksA() const { return afterDiscount() + safetyCosts + variantBalance; }
    double technicalFeesAmount() const { return totalWorksA() * technicalFeesPercent / 100.0; }
    /// VAT is charged on the works and their technical fees.
    double vatBase() const { return totalWorksA() + technicalFeesPercent * totalWorksA() / 100.0; }
    double vatAmount() const { return vatBase() * vatPercent / 100.0; }
    double contingencyAmount() const { return totalWorksA() * contingencyPercent / 100.0; }
    /// B.
    double totalDispositionB() const {
        return technicalFeesAmount() + vatAmount() + contingencyAmount();
    }
    double grandTotal() const { return totalWorksA() + totalDispositionB(); }
    double remainingToPay() const { return executedAmount - paidAmount; }
    /// The executed amount against the contract amount, unclamped; 0 without a contract amount.
    double executedShare() const {
        return contractAmount > 0.0 ? executedAmount / contractAmount : 0.0;
    }

    bool operator==(const QuadroEconomicoState&) const = default;
};
