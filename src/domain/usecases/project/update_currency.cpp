/*
 * Converts prices between currencies with fixed rates against the euro, and lets the configuration
 * repository apply that conversion together with the changed configuration.
 */
#include "domain/usecases/project/update_currency.h"

double UpdateCurrency::factor(CurrencyType currency) {
    switch (currency) {
    case CurrencyType::fcfa:
        return 700.0;
    case CurrencyType::usd:
        return 1.08;
    case CurrencyType::eur:
        break;
    }
    return 1.0;
}

// From usd to fcfa, 108 is divided by 1.08 to give 100 euros, then multiplied by 700 to give
// 70000. The euro side skips its step.
double UpdateCurrency::convert(double price, CurrencyType from, CurrencyType to) {
    double euros = price;
    if (from != CurrencyType::eur) {
        euros /= factor(from);
    }
    if (to != CurrencyType::eur) {
        euros *= factor(to);
    }
    return euros;
}

QCoro::Task<ProjectConfig> UpdateCurrency::call(ProjectConfig currentConfig,
                                                CurrencyType newCurrency) {
    const CurrencyType from = currentConfig.currency;
    if (newCurrency == from) {
        co_return currentConfig;
    }
    const ProjectConfig updated =
        currentConfig.copyWith({.currency = newCurrency, .updatedAt = m_clock->now()});
    // Captures both currencies by value, so the function depends on no local variable.
    const auto convertPrice = [from, newCurrency](double price) {
        return convert(price, from, newCurrency);
    };
    auto saving = m_configRepository->saveWithConvertedPrices(updated, convertPrice);
    co_await saving;
    co_return updated;
}
