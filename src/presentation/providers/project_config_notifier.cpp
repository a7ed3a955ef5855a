#include "presentation/providers/project_config_notifier.h"

#include "core/errors/app_exceptions.h"
#include "core/errors/figure_refusal.h"
#include "core/utils/life_guard.h"
#include "domain/usecases/project/load_project_config.h"
#include "domain/usecases/project/save_project_config.h"
#include "domain/usecases/project/update_currency.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/contract/sal_notifier.h"
#include "presentation/providers/contract/variant_notifier.h"
#include "presentation/providers/price_list_notifier.h"

#include <QMetaObject>
#include <QPointer>
#include <QUuid>

ProjectConfigNotifier::ProjectConfigNotifier(AppContainer& container, QObject* parent)
    : StateNotifier<ProjectConfigState>(
          ProjectConfigState{.config = ProjectConfig::empty(container.clockProvider()->now())},
          parent)
    , m_container(container) {
    QMetaObject::invokeMethod(
        this, [this] { init(); }, Qt::QueuedConnection);
}

QCoro::Task<> ProjectConfigNotifier::init() {
    const LifeGuard alive(this);
    const int activationsBefore = m_activations;
    setState(state().copyWith({.isLoading = true}));
    std::optional<ProjectConfig> loaded;
    bool failed = false;
    try {
        const auto useCase = m_container.loadProjectConfigProvider();
        auto loading = useCase->call();
        loaded = co_await loading;
    } catch (...) {
        // The start goes on from the empty configuration; opening a project sets a real one.
        failed = true;
    }
    if (!alive) {
        co_return;
    }
    if (failed || m_activations != activationsBefore) {
        setState(state().copyWith({.isLoading = false}));
        co_return;
    }
    ProjectConfig config = loaded.value_or(
        ProjectConfig::empty(m_container.clockProvider()->now())
            .copyWith({.projectId = QUuid::createUuid().toString(QUuid::WithoutBraces)}));
    setState(ProjectConfigState{.config = std::move(config)});
}

QCoro::Task<bool> ProjectConfigNotifier::updateConfig(ProjectConfig config) {
    auto activating = activate(std::move(config));
    const std::optional<QString> failure = co_await activating;
    co_return !failure.has_value();
}

QCoro::Task<std::optional<QString>> ProjectConfigNotifier::activate(ProjectConfig config) {
    const LifeGuard alive(this);
    try {
        const auto useCase = m_container.saveProjectConfigProvider();
        auto saving = useCase->call(config);
        co_await saving;
    } catch (...) {
        const QString failure = describeException(std::current_exception());
        if (alive) {
            setState(state());
        }
        co_return failure;
    }
    if (!alive) {
        co_return QStringLiteral("The project was closed before it became active");
    }
    ++m_activations;
    setState(ProjectConfigState{
        .config = config.copyWith({.updatedAt = m_container.clockProvider()->now()})});
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>>
ProjectConfigNotifier::switchCurrency(CurrencyType newCurrency) {
    if (state().config.currency == newCurrency) {
        co_return std::nullopt;
    }
    const LifeGuard alive(this);
    setState(state().copyWith({.isLoading = true}));
    ComputationNotifier& sheet = m_container.computationNotifierProvider();
    const QString projectId = sheet.projectId();
    // Why the conversion failed, for the caller to say.
    auto failure = std::make_shared<std::optional<QString>>();
    // Runs in the sheet's turn, so no row is written between the conversion and the sheet's
    // reload: a row written there would keep its price in the former currency.
    ComputationNotifier::CurrencyConversion convert =
        [this, alive, projectId, newCurrency, failure,
         sheetNow = QPointer<ComputationNotifier>(
             &sheet)]() -> QCoro::Task<std::optional<ComputationNotifier::PriceConversion>> {
        if (!alive || !sheetNow) {
            co_return std::nullopt;
        }
        // Read when the turn comes: an operation queued before it may have opened another
        // project.
        const ProjectConfig current = state().config;
        if (current.currency == newCurrency || current.projectId != projectId) {
            co_return std::nullopt;
        }
        // Prices that the new currency would take past what the sheet admits are not
        // converted: the sheet says so, and nothing changes.
        const ComputationNotifier::PriceConversion planned = [from = current.currency,
                                                              newCurrency](double price) {
            return UpdateCurrency::convert(price, from, newCurrency);
        };
        if (!sheetNow->admitsConverted(planned)) {
            *failure = FigureRefusal::sentence();
            co_return std::nullopt;
        }
        std::optional<ProjectConfig> converted;
        try {
            const auto useCase = m_container.updateCurrencyProvider();
            auto converting = useCase->call(current, newCurrency);
            converted = co_await converting;
        } catch (...) {
            // The conversion is one transaction: on failure nothing was converted.
            *failure = describeException(std::current_exception());
            co_return std::nullopt;
        }
        if (!alive) {
            co_return std::nullopt;
        }
        ++m_activations;
        const ComputationNotifier::PriceConversion& rule = planned;
        // The same transaction converted the project's certificates, its variant prices and
        // the price list: the lists that hold them follow at once, before the new currency shows,
        // so that none of their amounts shows in the former one even if they cannot be read again.
        m_container.salNotifierProvider().followConversion(projectId, rule);
        m_container.variantNotifierProvider().followConversion(projectId, rule);
        m_container.priceListNotifierProvider().followConversion(rule);
        // Still loading: the switch ends once the sheet and the price list show the new prices.
        setState(ProjectConfigState{.config = *converted, .isLoading = true});
        co_return rule;
    };
    auto switching = sheet.switchCurrency(std::move(convert));
    co_await switching;
    if (!alive) {
        co_return std::nullopt;
    }
    if (state().config.currency == newCurrency) {
        // Catches its own failures.
        auto loading = m_container.priceListNotifierProvider().loadItems();
        co_await loading;
        if (!alive) {
            co_return std::nullopt;
        }
        // The certificates and variants converted in memory are read again to confirm them.
        SalNotifier& sals = m_container.salNotifierProvider();
        if (sals.projectId() == projectId) {
            auto reloading = sals.loadSals(projectId);
            co_await reloading;
        }
        VariantNotifier& variants = m_container.variantNotifierProvider();
        if (alive && variants.projectId() == projectId) {
            auto reloading = variants.loadVariants(projectId);
            co_await reloading;
        }
        if (!alive) {
            co_return std::nullopt;
        }
    }
    setState(state().copyWith({.isLoading = false}));
    co_return state().config.currency == newCurrency ? std::nullopt : *failure;
}
