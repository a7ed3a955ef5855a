/*
 * Turns the three typed fields of the price analysis into one stored project configuration. Each
 * save reads all three texts, marks those that are not numbers, fills their places with the last
 * accepted values and awaits the store. Saves may overlap, so the accepted values live in members
 * shared by successive calls, while the pending count tells how many are unanswered. The labels
 * are computed on demand and announced again when the project or the language changes.
 */
#include "presentation/screens/price_analysis/price_analysis_controller.h"

#include "core/utils/life_guard.h"
#include "presentation/app/app_container.h"
#include "presentation/models/row_field_texts.h"
#include "presentation/models/typed_numbers.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/project_config_notifier.h"
#include "presentation/theme/app_theme.h"
#include "presentation/widgets/common/snack_bar_helper.h"

PriceAnalysisController::PriceAnalysisController(QObject* parent)
    : PriceAnalysisController(AppContainer::current(), parent) {}

PriceAnalysisController::PriceAnalysisController(AppContainer& container, QObject* parent)
    : QObject(parent)
    , m_container(container) {
    const ProjectConfig& config = m_container.projectConfigNotifierProvider().state().config;
    m_kSgText = fieldText(config.kSg);
    m_kUiText = fieldText(config.kUi);
    m_hourlyRateText = fieldText(config.hourlyRate);
    // A project change can bring another currency, which the hourly rate's label and suffix show;
    // the fields' first texts stay as read above.
    connect(&m_container.projectConfigNotifierProvider(), &StateNotifierBase::changed, this,
            &PriceAnalysisController::textsChanged);
    connect(&m_container.languageNotifierProvider(), &LanguageNotifier::languageChanged, this,
            &PriceAnalysisController::textsChanged);
}

QString PriceAnalysisController::fieldText(double value) {
    // Zero shows as an empty field, and runSave reads an empty field back as 0, so the two
    // directions agree.
    return value > 0.0 ? RowFieldTexts::plainWithDecimal(value) : QString();
}

QString PriceAnalysisController::currencySign(CurrencyType currency) {
    switch (currency) {
    case CurrencyType::eur:
        return QStringLiteral("€");
    case CurrencyType::fcfa:
        return QStringLiteral("FCFA");
    case CurrencyType::usd:
        return QStringLiteral("$");
    }
    return {};
}

QString PriceAnalysisController::overheadLabel() const {
    return m_container.trProvider().overheadCoeff() + QStringLiteral(" (Kₛᵍ)");
}

QString PriceAnalysisController::profitLabel() const {
    return m_container.trProvider().profitCoeff() + QStringLiteral(" (Kᵤᵢ)");
}

QString PriceAnalysisController::hourlyRateLabel() const {
    return m_container.trProvider().hourlyRate() + QStringLiteral(" (") +
           currencySign(m_container.activeCurrencyProvider()) + QStringLiteral("/h)");
}

QString PriceAnalysisController::hourlyRateSuffix() const {
    return currencySign(m_container.activeCurrencyProvider()) + QStringLiteral("/h");
}

QString PriceAnalysisController::refusedText() const {
    return m_container.trProvider().notANumber();
}

void PriceAnalysisController::setContext(QQuickItem* context) {
    if (context != m_context) {
        m_context = context;
        emit contextChanged();
    }
}

// The texts are taken by value because a coroutine keeps its parameters in its own frame;
// references could dangle once it suspends.
QCoro::Task<bool> PriceAnalysisController::runSave(QString kSg, QString kUi, QString hourlyRate) {
    // Created before the first suspension, so that it can tell afterwards whether the controller
    // was destroyed during the wait.
    const LifeGuard alive(this);
    ProjectConfigNotifier& project = m_container.projectConfigNotifierProvider();
    const ProjectConfig current = project.state().config;
    const std::optional<double> kSgValue = TypedNumbers::number(kSg, 0.0);
    const std::optional<double> kUiValue = TypedNumbers::number(kUi, 0.0);
    const std::optional<double> rateValue = TypedNumbers::number(hourlyRate, 0.0);
    // The three flags share one signal, sent only when at least one differs, and before the store
    // is awaited, so a refusal shows at once.
    if (m_kSgRefused != !kSgValue || m_kUiRefused != !kUiValue ||
        m_hourlyRateRefused != !rateValue) {
        m_kSgRefused = !kSgValue;
        m_kUiRefused = !kUiValue;
        m_hourlyRateRefused = !rateValue;
        emit refusalsChanged();
    }
    // The project's state changes only once the store answers: a field refused while an
    // earlier save is under way keeps the value that save carries, not the one it replaces.
    if (m_acceptedFor != current.projectId) {
        // Accepted values belong to one project; dropping them on a new id keeps one project's
        // coefficients from being saved into another.
        m_acceptedFor = current.projectId;
        m_acceptedKSg.reset();
        m_acceptedKUi.reset();
        m_acceptedRate.reset();
    }
    const auto accept = [](std::optional<double>& accepted, std::optional<double> typed) {
        if (typed) {
            accepted = typed;
        }
    };
    accept(m_acceptedKSg, kSgValue);
    accept(m_acceptedKUi, kUiValue);
    accept(m_acceptedRate, rateValue);
    // With a stored kSg of 20 and an unanswered save carrying 25, a next call with kSg "abc" and
    // rate "30" sends 25 and 30: the state still says 20, but m_acceptedKSg holds 25.
    const ProjectConfig next =
        current.copyWith({.hourlyRate = m_acceptedRate.value_or(current.hourlyRate),
                          .kSg = m_acceptedKSg.value_or(current.kSg),
                          .kUi = m_acceptedKUi.value_or(current.kUi)});
    // A count rather than a flag, since a second save can start before the first is answered; each
    // one takes back its own step below.
    ++m_pendingSaves;
    emit pendingSavesChanged();
    auto saving = project.updateConfig(next);
    const bool saved = co_await saving;
    // No member may be touched once the controller is gone, but the caller still gets the store's
    // answer.
    if (!alive) {
        co_return saved;
    }
    --m_pendingSaves;
    emit pendingSavesChanged();
    // The accepted values are kept after a failure, so the next save carries them again. m_context
    // is a QPointer and reads null if its item was destroyed meanwhile.
    if (!saved) {
        m_container.snackBarHelperProvider().show(
            m_context, m_container.trProvider().coefficientsSaveFailed(),
            SnackBarOptions{.backgroundColor = AppTheme::failure()});
    }
    co_return saved;
}

QCoro::QmlTask PriceAnalysisController::save(const QString& kSg, const QString& kUi,
                                             const QString& hourlyRate) {
    return runSave(kSg, kUi, hourlyRate);
}
