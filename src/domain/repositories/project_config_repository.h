#pragma once

#include "domain/entities/project_config.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

/// The configuration records of the projects. Failures are raised as AppDatabaseException.
class ProjectConfigRepository {
public:
    virtual ~ProjectConfigRepository() = default;

    /// One live configuration record, whichever the store finds first.
    virtual QCoro::Task<std::optional<ProjectConfig>> load() = 0;
    /// Inserts or replaces the record of that project. The project's draft takes over the
    /// currency and the coefficients, so that opening the project again brings back these.
    virtual QCoro::Task<> save(ProjectConfig config) = 0;
    /// Saves `config` (as save() does) after repricing every price-list item and every row of
    /// the project, those in the recycle bin included, and the amounts of the project's
    /// certificates, by `convertPrice`; all in one
    /// transaction, so a failure leaves every price and the currency as they were.
    virtual QCoro::Task<> saveWithConvertedPrices(ProjectConfig config,
                                                  std::function<double(double)> convertPrice) = 0;
};
