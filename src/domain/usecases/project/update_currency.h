#pragma once

#include "core/enums/currency_type.h"
#include "core/utils/clock.h"
#include "domain/repositories/project_config_repository.h"

#include <memory>

/// Switches the open project to another currency: every price of the price list and of the
/// project's rows is converted, and the configuration records the new currency, all at once.
class UpdateCurrency {
public:
    explicit UpdateCurrency(std::shared_ptr<ProjectConfigRepository> configRepository,
                            std::shared_ptr<const Clock> clock = systemClock())
        : m_configRepository(std::move(configRepository))
        , m_clock(std::move(clock)) {}

    /// How many units of the currency make one euro.
    static double factor(CurrencyType currency);
    /// Through the euro, in double arithmetic without any rounding.
    static double convert(double price, CurrencyType from, CurrencyType to);

    /// The configuration now in force; the given one, with nothing written, when the currency
    /// does not change.
    QCoro::Task<ProjectConfig> call(ProjectConfig currentConfig, CurrencyType newCurrency);

private:
    std::shared_ptr<ProjectConfigRepository> m_configRepository;
    std::shared_ptr<const Clock> m_clock;
};
