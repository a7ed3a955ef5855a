/*
 * Keeps a form and its stored draft in step. Loading copies the draft into one member per field,
 * the setters mark the form changed, and a save rebuilds a draft from those members on top of the
 * working copy, then hands it to the store. Timer ticks and window state changes share one
 * autosave path, while "save and continue" stops the timer, stores, moves the step and activates
 * the project. The saves and the load are coroutines, so the form may be destroyed while they
 * wait: they test a life guard before they touch members again. Nothing counts as changed until a
 * load has given a working copy.
 */
#include "presentation/screens/project_config/project_config_controller.h"

#include "core/errors/app_exceptions.h"
#include "core/l10n/store_failure_text.h"
#include "core/utils/input_validators.h"
#include "core/utils/life_guard.h"
#include "domain/repositories/config_draft_repository.h"
#include "domain/usecases/project/config_lifecycle_manager.h"
#include "presentation/app/app_container.h"
#include "presentation/platform/window_lifecycle.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/project_config_notifier.h"
#include "presentation/screens/project_config/repeating_timer.h"
#include "presentation/widgets/form/country_list.h"

namespace {

// The texts, the language and the lifecycle are fetched at each call, but the two objects whose
// signals are followed are taken once, here. The closures keep the bare container pointer, so the
// container must outlive the controller.
ProjectConfigCells containerCells() {
    AppContainer* container = AppContainer::instance();
    return ProjectConfigCells{
        .lifecycle = [container] { return container->configLifecycleManagerProvider(); },
        .activateProject =
            [container](ProjectConfig config) {
                return container->projectConfigNotifierProvider().activate(std::move(config));
            },
        .texts = [container] { return container->trProvider(); },
        .language = [container] { return container->activeLanguageProvider(); },
        .languageNotifier = &container->languageNotifierProvider(),
        .windowLifecycle = container->windowLifecycleProvider(),
        .autosaveTimer = std::make_shared<QtRepeatingTimer>(),
    };
}

// A text the form leaves optional is stored as none once it is blank.
std::optional<QString> unlessBlank(const QString& text) {
    // "  " gives none and " AB " gives "AB".
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

// The save of a form that closes: it runs on after the form, and its failure has nowhere to
// show. The store has taken the work by the time this returns, and the store's worker finishes
// it before the process ends.
QCoro::Task<> storeOnClose(std::shared_ptr<ConfigLifecycleManager> manager, ConfigDraft draft) {
    // The manager and the draft are by-value parameters, so they live in the coroutine's frame and
    // outlast the controller whose destructor started the save.
    try {
        auto saving = manager->saveDraft(std::move(draft));
        co_await saving;
    } catch (...) {
    }
}

// How a save ended: its failure, or none. (A task cannot carry a bare exception_ptr.)
struct SaveOutcome {
    std::exception_ptr failure;
};

// Stores the draft and then, when one is given, moves the project to that step.
QCoro::Task<SaveOutcome> storeDraft(std::shared_ptr<ConfigLifecycleManager> manager,
                                    ConfigDraft draft, std::optional<QString> step) {
    // The step moves only after the draft is stored. When the step fails, the draft is already in
    // the store but the outcome is still a failure, so the caller keeps the form changed and a
    // later save stores it again.
    try {
        // Passed without a move, since the draft's id is needed again for the step.
        auto saving = manager->saveDraft(draft);
        co_await saving;
        if (step) {
            auto stepping = manager->setLastStep(draft.draftId, *step);
            co_await stepping;
        }
    } catch (...) {
        co_return SaveOutcome{std::current_exception()};
    }
    co_return SaveOutcome{};
}

// The message keys of the checks.
const QString countryField = QStringLiteral("country");
// These names are the keys of the errors map, so each must stay equal to the property name by
// which the form looks up its message.
const QString cityField = QStringLiteral("city");
const QString municipalityField = QStringLiteral("municipality");
const QString clientNameField = QStringLiteral("clientName");
const QString clientSurnameField = QStringLiteral("clientSurname");
const QString companyNameField = QStringLiteral("companyName");
const QString rccmClientField = QStringLiteral("rccmClient");
const QString technicianNameField = QStringLiteral("technicianName");
const QString technicianRccmField = QStringLiteral("technicianRccm");
// A check may give this sign in place of a translation key; errors() then passes it on without a
// lookup.
const QString warningSign = QStringLiteral("⚠");

} // namespace

ProjectConfigController::ProjectConfigController(QObject* parent)
    : ProjectConfigController(containerCells(), parent) {}

ProjectConfigController::ProjectConfigController(ProjectConfigCells cells, QObject* parent)
    : QObject(parent)
    , m_cells(std::move(cells)) {
    if (m_cells.languageNotifier) {
        // The error keys and the technical failure text are stored untranslated, so announcing
        // them again is enough for the form to read them in the new language.
        connect(m_cells.languageNotifier, &LanguageNotifier::languageChanged, this, [this] {
            emit errorsChanged();
            emit saveErrorChanged();
            relayout();
        });
    }
    if (m_cells.windowLifecycle) {
        connect(m_cells.windowLifecycle.get(), &WindowLifecycle::stateChanged, this,
                [this](WindowLifecycleState state) {
                    // A window may pass through several of these states in a row. The first save
                    // clears the changed flag, so the following calls return at once unless
                    // something was edited in between.
                    if (state == WindowLifecycleState::paused ||
                        state == WindowLifecycleState::inactive ||
                        state == WindowLifecycleState::detached) {
                        runAutoSave();
                    }
                });
    }
    if (m_cells.autosaveTimer) {
        connect(m_cells.autosaveTimer.get(), &RepeatingTimer::fired, this,
                [this] { runAutoSave(); });
    }
}

ProjectConfigController::~ProjectConfigController() {
    // QObject cuts its connections only in its own destructor, after this class's members are
    // gone. Cutting them here keeps a late signal from running an autosave on a form being torn
    // down.
    if (m_cells.windowLifecycle) {
        disconnect(m_cells.windowLifecycle.get(), nullptr, this, nullptr);
    }
    if (m_cells.autosaveTimer) {
        m_cells.autosaveTimer->stop();
        disconnect(m_cells.autosaveTimer.get(), nullptr, this, nullptr);
    }
    // The draft must be built here, while the fields still exist. A form that was never loaded has
    // nothing to store.
    if (m_dirty && m_working) {
        storeOnClose(m_cells.lifecycle(), buildDraft());
    }
}

// Only keeps the id for runLoad to read. Saves go by the id inside the working copy.
void ProjectConfigController::setDraftId(const QString& draftId) {
    if (draftId == m_draftId) {
        return;
    }
    m_draftId = draftId;
    emit draftIdChanged();
}

void ProjectConfigController::setCountryText(const QString& text) {
    if (text == m_countryText) {
        return;
    }
    m_countryText = text;
    // The typed text and the chosen country are kept apart. With France listed and chosen,
    // deleting its last letter clears the country and marks the form changed; going on from "Fran"
    // to "Fra" changes only the text, as neither names a country.
    const QString named = CountryList::named(text).value_or(QString());
    if (named != m_country) {
        m_country = named;
        markDirty();
        relayout();
    }
    emit fieldsChanged();
}

void ProjectConfigController::chooseCountry(const QString& name) {
    // Unlike typing, an unlisted name here leaves the present choice alone.
    const std::optional<QString> named = CountryList::named(name);
    if (!named) {
        return;
    }
    m_countryText = *named;
    if (*named != m_country) {
        m_country = *named;
        markDirty();
        relayout();
    }
    // Sent even when the country is the same, because the field's text may have been replaced by
    // the listed spelling.
    emit fieldsChanged();
}

void ProjectConfigController::setLegalClient(bool legal) {
    const ClientType type = legal ? ClientType::legal : ClientType::physical;
    if (type == m_clientType) {
        return;
    }
    // The fields of the other client type keep their texts, so switching back shows them again;
    // buildDraft decides which set is stored.
    m_clientType = type;
    markDirty();
    relayout();
    emit fieldsChanged();
}

QString ProjectConfigController::projectDate() const {
    return m_projectDate ? m_projectDate->date().toString(Qt::ISODate) : QString();
}

void ProjectConfigController::chooseDate(const QString& isoDate) {
    const QDate date = QDate::fromString(isoDate, Qt::ISODate);
    if (!date.isValid()) {
        return;
    }
    // Only the days are compared: with 2024-03-05 14:30 stored, picking 2024-03-05 keeps the time
    // and leaves the form unchanged. A different day is set at midnight.
    if (!m_projectDate || m_projectDate->date() != date) {
        m_projectDate = QDateTime(date, QTime(0, 0));
        markDirty();
        emit fieldsChanged();
    }
    relayout();
}

QVariantMap ProjectConfigController::errors() const {
    QVariantMap shown;
    const AppLocalizations tr = texts();
    for (auto it = m_errors.cbegin(); it != m_errors.cend(); ++it) {
        shown.insert(it.key(), it.value() == warningSign ? warningSign : tr.lookup(it.value()));
    }
    return shown;
}

void ProjectConfigController::setText(QString& field, const QString& text) {
    if (text == field) {
        return;
    }
    // The text is kept as typed, spaces included; trimming waits until buildDraft, so the field is
    // not rewritten under the user.
    field = text;
    markDirty();
    emit fieldsChanged();
}

void ProjectConfigController::markDirty() {
    if (m_working) {
        setDirty(true);
    }
}

void ProjectConfigController::setDirty(bool dirty) {
    if (dirty != m_dirty) {
        m_dirty = dirty;
        emit dirtyChanged();
    }
}

QString ProjectConfigController::saveError() const {
    return m_saveFailure.isEmpty() ? QString() : storeFailureText(texts(), m_saveFailure);
}

void ProjectConfigController::setSaveFailure(const QString& failure, bool ofContinue) {
    // An autosave that fails while a failed "save and continue" shows (the file held past
    // the store's wait) leaves that failure to a "save and continue" to clear: else the first
    // autosave once the file is free would take the box away with the project not gone on.
    const bool continueFailureShown = m_saveFailureOfContinue && !m_saveFailure.isEmpty();
    if (continueFailureShown && !ofContinue && !failure.isEmpty()) {
        return;
    }
    // Set even when the text below is the same: if "save and continue" fails for the reason an
    // autosave just did, no signal is sent, but the failure now stays until a "save and continue"
    // clears it.
    m_saveFailureOfContinue = ofContinue;
    if (failure != m_saveFailure) {
        m_saveFailure = failure;
        emit saveErrorChanged();
    }
}

void ProjectConfigController::clearSaveFailure(bool ofContinue) {
    // A stored autosave clears only an autosave's failure; a completed "save and continue" clears
    // either kind.
    if (ofContinue || !m_saveFailureOfContinue) {
        setSaveFailure({}, false);
    }
}

ConfigDraft ProjectConfigController::takeDraft() {
    // The flag is cleared before the save is known to succeed, so each caller must call
    // keepAfterFailure when it fails, or the edits would count as stored.
    setDirty(false);
    m_working = buildDraft();
    return *m_working;
}

void ProjectConfigController::keepAfterFailure(const std::exception_ptr& failure, bool ofContinue) {
    setDirty(true);
    setSaveFailure(describeException(failure), ofContinue);
}

void ProjectConfigController::startAutosave() {
    if (m_cells.autosaveTimer && !m_autosaveCancelled) {
        m_cells.autosaveTimer->start(autosaveInterval);
    }
}

void ProjectConfigController::relayout() {
    // The client name is read from the working copy, not from the field, so a newly typed name
    // counts only after a save has rebuilt that copy and the form is laid out again. For a legal
    // client that name is the company's, as buildDraft writes it there.
    const bool enabled = m_working && !m_country.isEmpty() && !m_city.trimmed().isEmpty() &&
                         !m_working->clientName.isEmpty();
    if (enabled != m_forwardEnabled) {
        m_forwardEnabled = enabled;
        emit forwardEnabledChanged();
    }
}

void ProjectConfigController::fill(const ConfigDraft& draft) {
    // The members are written directly, not through the setters, so loading does not mark the form
    // changed. No signal is sent either; runLoad sends them once everything is in place.
    m_working = draft;
    m_country = draft.country;
    m_countryText = draft.country;
    m_city = draft.city;
    m_municipality = draft.municipality;
    m_clientType = draft.clientType;
    m_clientName = draft.clientName;
    m_clientSurname = draft.clientSurname.value_or(QString());
    m_companyName = draft.companyName.value_or(QString());
    m_rccmClient = draft.rccmClient.value_or(QString());
    m_technicianName = draft.technicianName;
    m_technicianSurname = draft.technicianSurname.value_or(QString());
    m_technicianTitle = draft.technicianTitle;
    m_technicianRccm = draft.technicianRccm;
    m_projectDate = draft.projectDate;
    m_dirty = false;
}

QCoro::Task<bool> ProjectConfigController::runLoad() {
    // A call during a load gives false, and a call after a successful one gives true without
    // reading again, so edits are not overwritten. After a failed load neither holds, and the
    // draft can be read again.
    if (m_loading || m_working) {
        co_return m_working.has_value();
    }
    const LifeGuard alive(this);
    m_loading = true;
    m_loadError.clear();
    emit loadChanged();
    // Held locally so that the manager whose repository is being read stays alive through the
    // wait.
    const std::shared_ptr<ConfigLifecycleManager> manager = m_cells.lifecycle();
    std::optional<ConfigDraft> draft;
    QString failure;
    try {
        auto reading = manager->draftRepository().loadDraftById(m_draftId);
        draft = co_await reading;
    } catch (...) {
        failure = describeException(std::current_exception());
    }
    if (!alive) {
        co_return false;
    }
    m_loading = false;
    // No draft and no failure text means the store had none under this id, which shows the general
    // error; an exception shows a text for its cause.
    if (!draft) {
        m_loadError =
            failure.isEmpty() ? texts().errorOccurred() : storeFailureText(texts(), failure);
        emit loadChanged();
        co_return false;
    }
    // The fields and the chevron are settled before any signal goes out, so a handler never reads
    // a half-filled form.
    fill(*draft);
    relayout();
    startAutosave();
    emit loadChanged();
    emit fieldsChanged();
    emit dirtyChanged();
    co_return true;
}

QCoro::QmlTask ProjectConfigController::load() {
    return runLoad();
}

bool ProjectConfigController::validate() {
    // Collected afresh on each check, so a corrected field drops out, and the form is told only
    // when the result differs from the one shown.
    QHash<QString, QString> failing;
    const auto note = [&failing](const QString& field, const std::optional<QString>& message) {
        if (message) {
            failing.insert(field, *message);
        }
    };
    // A text that names no listed country fails as an empty one does.
    if (m_country.isEmpty()) {
        failing.insert(countryField, QStringLiteral("countryRequired"));
    }
    note(cityField, InputValidators::validateAlpha(m_city, QStringLiteral("cityRequired")));
    note(municipalityField, InputValidators::validateOptionalAlphanumeric(m_municipality));
    // Only the shown client type is checked, so a text left in the other type's hidden fields
    // cannot block the form.
    if (m_clientType == ClientType::physical) {
        note(clientNameField,
             InputValidators::validateAlpha(m_clientName, QStringLiteral("nameRequired")));
        note(clientSurnameField,
             InputValidators::validateAlpha(m_clientSurname, QStringLiteral("surnameRequired")));
    } else {
        note(companyNameField, InputValidators::validateAlphanumeric(
                                   m_companyName, QStringLiteral("companyNameRequired")));
        note(rccmClientField, InputValidators::validateOptionalAlphanumeric(m_rccmClient));
    }
    note(technicianNameField, InputValidators::validateAlpha(
                                  m_technicianName, QStringLiteral("technicianNameRequired")));
    note(technicianRccmField, InputValidators::validateOptionalAlphanumeric(m_technicianRccm));
    if (failing != m_errors) {
        m_errors = failing;
        emit errorsChanged();
    }
    return failing.isEmpty();
}

ConfigDraft ProjectConfigController::buildDraft() const {
    // Starting from the working copy carries over what the form does not edit, such as the draft's
    // id and its last step.
    ConfigDraft draft = m_working.value_or(ConfigDraft{});
    draft.country = m_country;
    draft.city = m_city.trimmed();
    draft.municipality = m_municipality.trimmed();
    draft.projectDate = m_projectDate;
    draft.clientType = m_clientType;
    if (m_clientType == ClientType::physical) {
        draft.clientName = m_clientName.trimmed();
        draft.clientSurname = m_clientSurname.trimmed();
        draft.companyName.reset();
        draft.rccmClient.reset();
    } else {
        // A legal client's company name is stored twice, as client name and as company name: "
        // Acme " gives "Acme" in both. The surname is dropped.
        draft.clientName = m_companyName.trimmed();
        draft.clientSurname.reset();
        draft.companyName = m_companyName.trimmed();
        draft.rccmClient = unlessBlank(m_rccmClient);
    }
    draft.technicianName = m_technicianName.trimmed();
    draft.technicianSurname = unlessBlank(m_technicianSurname);
    draft.technicianTitle = m_technicianTitle.trimmed();
    draft.technicianRccm = m_technicianRccm.trimmed();
    draft.language = m_cells.language();
    return draft;
}

QCoro::Task<bool> ProjectConfigController::runAutoSave() {
    // While a save runs the flag is down, so a further tick stores nothing unless an edit has
    // raised it again.
    if (!m_dirty || !m_working) {
        co_return false;
    }
    const LifeGuard alive(this);
    // Cleared before the wait: edits made while the save runs mark the form again and are
    // stored by a later tick.
    auto saving = storeDraft(m_cells.lifecycle(), takeDraft(), std::nullopt);
    const std::exception_ptr failure = (co_await saving).failure;
    // With the form gone only locals may be used, so the result comes from the outcome alone.
    if (!alive) {
        co_return !failure;
    }
    if (failure) {
        keepAfterFailure(failure, false);
        co_return false;
    }
    clearSaveFailure(false);
    co_return true;
}

QCoro::Task<bool> ProjectConfigController::runSaveAndContinue() {
    // The check comes last, so a form not yet loaded or already continuing does not get new error
    // messages.
    if (!m_working || m_continuing || !validate()) {
        co_return false;
    }
    const LifeGuard alive(this);
    // No autosave may run between this save and the opening of the takeoff sheet.
    if (m_cells.autosaveTimer) {
        m_cells.autosaveTimer->stop();
    }
    m_continuing = true;
    emit busyChanged();
    auto saving = storeDraft(m_cells.lifecycle(), takeDraft(), ConfigDraft::stepMetrics);
    const std::exception_ptr failure = (co_await saving).failure;
    if (!alive) {
        co_return false;
    }
    // Undoes what was set up above: the busy state ends, the form counts as changed again and the
    // timer restarts.
    if (failure) {
        m_continuing = false;
        emit busyChanged();
        keepAfterFailure(failure, true);
        startAutosave();
        co_return false;
    }
    // Later saves of this form keep the project on the takeoff sheet.
    m_working->lastStep = ConfigDraft::stepMetrics;
    // None means the project was activated. A returned text and a thrown exception both count as a
    // refusal.
    std::optional<QString> refused;
    try {
        auto activating = m_cells.activateProject(m_working->toProjectConfig());
        refused = co_await activating;
    } catch (...) {
        refused = describeException(std::current_exception());
    }
    if (!alive) {
        co_return false;
    }
    m_continuing = false;
    emit busyChanged();
    relayout();
    if (refused) {
        // The former project is still the active one: its sheet must not open in this one's
        // place. The form stays, stored, with its autosave going on.
        setSaveFailure(refused->isEmpty() ? QStringLiteral("Activation refused") : *refused, true);
        startAutosave();
        co_return false;
    }
    clearSaveFailure(true);
    // From here startAutosave does nothing. Later edits are still stored when the window goes to
    // the background or the form closes.
    m_autosaveCancelled = true;
    co_return true;
}

QCoro::QmlTask ProjectConfigController::saveAndContinue() {
    return runSaveAndContinue();
}
