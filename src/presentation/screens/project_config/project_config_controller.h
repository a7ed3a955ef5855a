#pragma once

#include "core/enums/language_type.h"
#include "core/l10n/app_localizations.h"
#include "core/utils/clock.h"
#include "domain/entities/config_draft.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqml.h>
#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class ConfigLifecycleManager;
class LanguageNotifier;
class RepeatingTimer;
class WindowLifecycle;

/// What the set-up form works with. The lifecycle is read at each use, since it follows the
/// signed-in owner.
struct ProjectConfigCells {
    std::function<std::shared_ptr<ConfigLifecycleManager>()> lifecycle;
    /// Makes the project the active one; gives the store's failure when it refused it.
    std::function<QCoro::Task<std::optional<QString>>(ProjectConfig)> activateProject;
    std::function<AppLocalizations()> texts;
    /// The interface language, which every save writes into the project.
    std::function<LanguageType()> language;
    /// The texts change with it; may be none.
    QPointer<LanguageNotifier> languageNotifier;
    /// Going to the background or away saves the form; may be none.
    std::shared_ptr<WindowLifecycle> windowLifecycle;
    /// The autosave's ticks.
    std::shared_ptr<RepeatingTimer> autosaveTimer;
};

/// The project set-up form: the project's location, date, client and technician as they are
/// typed, their checks, and the saving of the draft while it is edited (every 5 seconds when
/// something changed, when the window goes to the background, when the form closes) and by
/// "save and continue", which also takes the project to the takeoff sheet and makes it active.
///
/// A save that fails keeps the form changed: the failure shows and the next tick tries again,
/// so nothing typed is lost. The form never changes the project's step except by "save and
/// continue"; each save writes the step the project had.
class ProjectConfigController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString draftId READ draftId WRITE setDraftId NOTIFY draftIdChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadChanged)
    Q_PROPERTY(QString loadError READ loadError NOTIFY loadChanged)

    /// The chosen country ("" for none) and the country field's own text.
    Q_PROPERTY(QString country READ country NOTIFY fieldsChanged)
    Q_PROPERTY(QString countryText READ countryText WRITE setCountryText NOTIFY fieldsChanged)
    Q_PROPERTY(QString city READ city WRITE setCity NOTIFY fieldsChanged)
    Q_PROPERTY(QString municipality READ municipality WRITE setMunicipality NOTIFY fieldsChanged)
    Q_PROPERTY(bool legalClient READ legalClient WRITE setLegalClient NOTIFY fieldsChanged)
    Q_PROPERTY(QString clientName READ clientName WRITE setClientName NOTIFY fieldsChanged)
    Q_PROPERTY(QString clientSurname READ clientSurname WRITE setClientSurname NOTIFY fieldsChanged)
    Q_PROPERTY(QString companyName READ companyName WRITE setCompanyName NOTIFY fieldsChanged)
    Q_PROPERTY(QString rccmClient READ rccmClient WRITE setRccmClient NOTIFY fieldsChanged)
    Q_PROPERTY(
        QString technicianName READ technicianName WRITE setTechnicianName NOTIFY fieldsChanged)
    Q_PROPERTY(QString technicianSurname READ technicianSurname WRITE setTechnicianSurname NOTIFY
                   fieldsChanged)
    Q_PROPERTY(
        QString technicianTitle READ technicianTitle WRITE setTechnicianTitle NOTIFY fieldsChanged)
    Q_PROPERTY(
        QString technicianRccm READ technicianRccm WRITE setTechnicianRccm NOTIFY fieldsChanged)
    /// The project date as an ISO text ("2024-03-05"), "" for none.
    Q_PROPERTY(QString projectDate READ projectDate NOTIFY fieldsChanged)

    /// The message under each field after the last check, by the field's property name; a
    /// field that passed has none.
    Q_PROPERTY(QVariantMap errors READ errors NOTIFY errorsChanged)
    Q_PROPERTY(bool dirty READ dirty NOTIFY dirtyChanged)
    /// The forward chevron works: country, city and client name as the form last laid out.
    Q_PROPERTY(bool forwardEnabled READ forwardEnabled NOTIFY forwardEnabledChanged)
    /// Save and continue runs.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    /// Why the last save failed, by its cause in the user's language; "" once a save
    /// succeeded. A failure of "save and continue" stays until that succeeds: a later autosave
    /// does not make the project go on.
    Q_PROPERTY(QString saveError READ saveError NOTIFY saveErrorChanged)
public:
    static constexpr std::chrono::milliseconds autosaveInterval{5000};

    /// Follows the run's container.
    explicit ProjectConfigController(QObject* parent = nullptr);
    explicit ProjectConfigController(ProjectConfigCells cells, QObject* parent = nullptr);
    /// Stops the autosave and stores a changed form; the store finishes that save after the
    /// form is gone.
    ~ProjectConfigController() override;

    QString draftId() const { return m_draftId; }
    void setDraftId(const QString& draftId);
    bool loading() const { return m_loading; }
    bool loaded() const { return m_working.has_value(); }
    QString loadError() const { return m_loadError; }

    QString country() const { return m_country; }
    QString countryText() const { return m_countryText; }
    /// A text that spells a listed country, in any case, chooses it; any other clears the
    /// chosen country.
    void setCountryText(const QString& text);
    /// A name picked from the options.
    Q_INVOKABLE void chooseCountry(const QString& name);
    QString city() const { return m_city; }
    void setCity(const QString& text) { setText(m_city, text); }
    QString municipality() const { return m_municipality; }
    void setMunicipality(const QString& text) { setText(m_municipality, text); }
    bool legalClient() const { return m_clientType == ClientType::legal; }
    void setLegalClient(bool legal);
    QString clientName() const { return m_clientName; }
    void setClientName(const QString& text) { setText(m_clientName, text); }
    QString clientSurname() const { return m_clientSurname; }
    void setClientSurname(const QString& text) { setText(m_clientSurname, text); }
    QString companyName() const { return m_companyName; }
    void setCompanyName(const QString& text) { setText(m_companyName, text); }
    QString rccmClient() const { return m_rccmClient; }
    void setRccmClient(const QString& text) { setText(m_rccmClient, text); }
    QString technicianName() const { return m_technicianName; }
    void setTechnicianName(const QString& text) { setText(m_technicianName, text); }
    QString technicianSurname() const { return m_technicianSurname; }
    void setTechnicianSurname(const QString& text) { setText(m_technicianSurname, text); }
    QString technicianTitle() const { return m_technicianTitle; }
    void setTechnicianTitle(const QString& text) { setText(m_technicianTitle, text); }
    QString technicianRccm() const { return m_technicianRccm; }
    void setTechnicianRccm(const QString& text) { setText(m_technicianRccm, text); }
    QString projectDate() const;
    /// A day picked in the date picker (ISO text); an unreadable text changes nothing.
    Q_INVOKABLE void chooseDate(const QString& isoDate);

    QVariantMap errors() const;
    bool dirty() const { return m_dirty; }
    bool forwardEnabled() const { return m_forwardEnabled; }
    bool busy() const { return m_continuing; }
    QString saveError() const;

    /// Reads the draft of `draftId`; false when it cannot be read or is gone.
    QCoro::Task<bool> runLoad();
    Q_INVOKABLE QCoro::QmlTask load();

    /// Checks every field of the client type shown; each failing field gets its message.
    Q_INVOKABLE bool validate();
    /// The draft as the form stands.
    ConfigDraft buildDraft() const;

    /// The tick's save: stores a changed form; gives whether something was stored.
    QCoro::Task<bool> runAutoSave();
    /// Checks the form, stores it, takes the project to the takeoff sheet and makes it the
    /// active project; gives whether the takeoff screen is to open.
    QCoro::Task<bool> runSaveAndContinue();
    Q_INVOKABLE QCoro::QmlTask saveAndContinue();

signals:
    void draftIdChanged();
    void loadChanged();
    void fieldsChanged();
    void errorsChanged();
    void dirtyChanged();
    void forwardEnabledChanged();
    void busyChanged();
    void saveErrorChanged();

private:
    AppLocalizations texts() const { return m_cells.texts(); }
    void fill(const ConfigDraft& draft);
    void setText(QString& field, const QString& text);
    void markDirty();
    void setDirty(bool dirty);
    /// `failure` is the failure's technical text, "" for none; `ofContinue` when it ended a
    /// "save and continue".
    void setSaveFailure(const QString& failure, bool ofContinue);
    /// A save succeeded: clears a failure it overcomes.
    void clearSaveFailure(bool ofContinue);
    /// The draft a save stores, which becomes the working copy; the form is unchanged again.
    ConfigDraft takeDraft();
    /// After a failed save: the form stays changed, so the next save stores it, and says why.
    void keepAfterFailure(const std::exception_ptr& failure, bool ofContinue);
    void startAutosave();
    /// What the form shows that it lays out anew (the chevron); typing does not lay it out.
    void relayout();

    ProjectConfigCells m_cells;
    QString m_draftId;
    bool m_loading = false;
    QString m_loadError;
    // The working copy: the draft as last opened or built; none until the load.
    std::optional<ConfigDraft> m_working;

    QString m_country;
    QString m_countryText;
    QString m_city;
    QString m_municipality;
    ClientType m_clientType = ClientType::physical;
    QString m_clientName;
    QString m_clientSurname;
    QString m_companyName;
    QString m_rccmClient;
    QString m_technicianName;
    QString m_technicianSurname;
    QString m_technicianTitle;
    QString m_technicianRccm;
    std::optional<QDateTime> m_projectDate;

    // The translation key (or the fixed sign) of each failing field's message.
    QHash<QString, QString> m_errors;
    bool m_dirty = false;
    bool m_forwardEnabled = false;
    bool m_continuing = false;
    // Set by the first save and continue: the autosave does not tick again for this form.
    bool m_autosaveCancelled = false;
    // The technical text of the last save's failure, and whether it ended a save and
    // continue.
    QString m_saveFailure;
    bool m_saveFailureOfContinue = false;
};
