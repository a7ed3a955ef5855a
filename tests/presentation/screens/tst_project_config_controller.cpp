/*
 * Checks the set-up form's controller without a window, and the pieces the form uses: the input
 * filter, the country list and the date picker. The form gets its store, activation, texts, timer
 * and window states from the test class, so a test can break the store or switch the language
 * while a form is open. A typical test stores a project, opens a form on it, edits, and causes a
 * save by a tick, a direct call, a window state or closing. It then reads the project back from
 * the database; saves begun without a wait need drain() first.
 */
#include "core/l10n/app_localizations.h"
#include "data/database/database_helper.h"
#include "data/repositories/config_draft_repository_impl.h"
#include "data/repositories/project_config_repository_impl.h"
#include "domain/usecases/project/config_lifecycle_manager.h"
#include "presentation/screens/project_config/project_config_controller.h"
#include "presentation/screens/project_config/repeating_timer.h"
#include "presentation/widgets/form/country_options_model.h"
#include "presentation/widgets/form/date_picker_state.h"
#include "presentation/widgets/form/input_filter_validator.h"
#include "support/fake_platform.h"
#include "support/manual_clock.h"
#include "support/sync_await.h"
#include "support/test_folder.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QtTest>

#include <memory>

namespace {

// The form starts with these texts and the expected messages are looked up here too, so the checks
// do not depend on the wording.
const AppLocalizations english = AppLocalizations::of(QStringLiteral("en"));

// Fires only when told, and only while started.
class ManualTimer final : public RepeatingTimer {
public:
    // No time passes here: the interval is only kept so that a test can check what the form asked
    // for.
    void start(std::chrono::milliseconds interval) override {
        m_interval = interval;
        m_active = true;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    std::chrono::milliseconds interval() const { return m_interval; }

    // Plays the moment the interval runs out. After stop() nothing is emitted, which is how a test
    // can show that a stopped autosave stays quiet.
    void fire() {
        if (m_active) {
            emit fired();
        }
    }

private:
    bool m_active = false;
    std::chrono::milliseconds m_interval{0};
};

// The project stores over one database.
struct Store {
    // One clock goes to the database, the drafts and the manager, so a single step of it moves the
    // time for all three. The wait for a locked file can be shortened by a test that holds the
    // lock.
    Store(std::shared_ptr<const AppFolders> folders, std::shared_ptr<ManualClock> clock,
          std::chrono::milliseconds busyTimeout = DatabaseHelper::defaultBusyTimeout)
        : db(std::move(folders), clock, busyTimeout)
        , drafts(std::make_shared<ConfigDraftRepositoryImpl>(db, clock))
        , manager(std::make_shared<ConfigLifecycleManager>(
              drafts, std::make_shared<ProjectConfigRepositoryImpl>(db), QString(), clock)) {}

    // The order matters: members are built as declared, the repositories need the database, and
    // the manager needs the drafts. The manager and the tests share one drafts object.
    DatabaseHelper db;
    std::shared_ptr<ConfigDraftRepositoryImpl> drafts;
    std::shared_ptr<ConfigLifecycleManager> manager;
};

// Takes the rows in the order the list shows them, so a comparison checks the order as well as the
// content.
QStringList namesOf(const QAbstractItemModel& model) {
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row) {
        names.append(model.index(row, 0).data(CountryOptionsModel::NameRole).toString());
    }
    return names;
}

} // namespace

// The set-up form's rules without a window: its filters and checks, the country options, the
// date field, and how and when it stores the project.
class TestProjectConfigController : public QObject {
    Q_OBJECT

    // A form over the test's store (or the broken one while `m_storeBroken`), opened on the
    // project and loaded.
    std::unique_ptr<ProjectConfigController> open(const QString& draftId) {
        // The cells are functions rather than values and look at the test's members when called.
        // That lets a test flip m_storeBroken, m_activationWorks or m_texts on a form that is
        // already open.
        auto form = std::make_unique<ProjectConfigController>(ProjectConfigCells{
            .lifecycle =
                [this] {
                    // The store with the short wait goes first: once a test has made it,
                    // m_storeBroken has no effect.
                    if (m_impatient) {
                        return m_impatient->manager;
                    }
                    return m_storeBroken ? m_broken->manager : m_store->manager;
                },
            .activateProject = [this](ProjectConfig config) -> QCoro::Task<std::optional<QString>> {
                // Recorded before the outcome is decided, so a refused activation counts in
                // m_activated as well.
                m_activated.append(config);
                // No value means success, a text means failure. The failing-activation test
                // expects the form to show this locked-database text as its message for a busy
                // file.
                co_return m_activationWorks
                    ? std::nullopt
                    : std::optional<QString>(u"AppException: Failed to save project config "
                                             "(database is locked)"_qs);
            },
            .texts = [this] { return m_texts; },
            .language = [this] { return m_language; },
            .windowLifecycle = m_window,
            .autosaveTimer = m_timer,
        });
        // The id has to be set before the load, which looks the project up by it. A load that
        // fails gives null instead of a form without its project.
        form->setDraftId(draftId);
        if (!syncAwait(form->runLoad())) {
            return nullptr;
        }
        return form;
    }

    // Reads past the form, from the working store even while the form is pointed at the broken
    // one. The project has to exist: an empty result has nothing to dereference.
    ConfigDraft stored(const QString& draftId) {
        return *syncAwait(m_store->drafts->loadDraftById(draftId));
    }

    // The clock moves on after the write, so a later write gets a different time and can be told
    // from this one.
    ConfigDraft newProject() {
        const ConfigDraft draft = syncAwait(m_store->manager->createNewDraft());
        m_clock->advance();
        return draft;
    }

    // Gives back the version read from the store, not the one passed in, so a later comparison
    // with stored() sets two stored versions against each other.
    ConfigDraft save(ConfigDraft draft) {
        syncAwait(m_store->manager->saveDraft(draft));
        m_clock->advance();
        return stored(draft.draftId);
    }

    // Every check passes for a physical client.
    static void fillValid(ProjectConfigController& form) {
        // Municipality and the technician's other fields are left out, since the form accepts them
        // blank.
        form.chooseCountry(QStringLiteral("Italy"));
        form.setCity(QStringLiteral("Roma"));
        form.setClientName(QStringLiteral("Ada"));
        form.setClientSurname(QStringLiteral("Rossi"));
        form.setTechnicianName(QStringLiteral("Luca"));
    }

    // Lets a save started without a wait reach the file.
    void drain() {
        // An empty job is run on the same database and waited for; then pending events are
        // handled, which lets the form take in the outcome of its save, such as dropping its
        // changed mark. The job goes to m_store only, so work on the other stores is not waited
        // for.
        auto nothing = [](SQLite::Database&) {};
        syncAwait(m_store->db.run(std::move(nothing)));
        QCoreApplication::processEvents();
    }

private slots:
    // Runs before each test function, and for a data-driven one before each row, so projects and
    // flags do not carry over. m_texts is not set here: a test that changes it puts english back
    // itself.
    void init() {
        m_folder = std::make_unique<TestFolder>();
        m_clock = std::make_shared<ManualClock>();
        m_store = std::make_unique<Store>(m_folder->folders(), m_clock);
        // A documents folder whose database file is a folder: every statement fails.
        QDir(m_folder->path()).mkpath(QStringLiteral("broken/quillbrook.db"));
        // The folder in the database file's place makes this store fail for real, so the form
        // meets the store's own errors and not invented ones.
        m_broken = std::make_unique<Store>(
            std::make_shared<FixedAppFolders>(m_folder->filePath("broken"), m_folder->path()),
            m_clock);
        m_storeBroken = false;
        m_timer = std::make_shared<ManualTimer>();
        m_window = std::make_shared<FakeWindowLifecycle>();
        m_activated.clear();
        m_activationWorks = true;
        m_language = LanguageType::en;
    }

    void cleanup() {
        // The stores go before the folder, so that the database file is let go before the folder
        // holding it. Clearing m_impatient also lets the next test's forms use the normal store
        // again.
        m_impatient.reset();
        m_broken.reset();
        m_store.reset();
        m_folder.reset();
    }

    void inputFilters_data() {
        // The cursor columns count characters from the start of the text, before and after the
        // filter has dropped what it refuses.
        QTest::addColumn<InputFilterValidator::Kind>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("keptCursor");
        using Kind = InputFilterValidator::Kind;
        // The apostrophe is refused for this kind: 7 characters become 6, and a cursor at the end
        // moves from 7 to 6.
        QTest::newRow("pasted name, letters and digits")
            << Kind::lettersAndDigits << u"L'Île 3"_qs << 7 << u"LÎle 3"_qs << 6;
        // Only the digits go. The blank before them stays, so 4 characters are left.
        QTest::newRow("digits in a letters field")
            << Kind::letters << u"Rue 12"_qs << 6 << u"Rue "_qs << 4;
        // Neither kind includes the other: letters keeps the apostrophe that lettersAndDigits
        // drops, and drops the digits and the slash that lettersAndDigits keeps.
        QTest::newRow("apostrophe in a letters field")
            << Kind::letters << u"Saint-Denis, l'Île."_qs << 19 << u"Saint-Denis, l'Île."_qs << 19;
        // The cursor stands just after the bracket, at 5. One character before it is dropped, so
        // it ends at 4 and does not jump to the end of the text.
        QTest::newRow("sign typed mid-text keeps the cursor there")
            << Kind::lettersAndDigits << u"Via (Roma"_qs << 5 << u"Via Roma"_qs << 4;
        QTest::newRow("slash and underscore in a register number")
            << Kind::lettersAndDigits << u"RC/2024_17"_qs << 10 << u"RC/2024_17"_qs << 10;
        QTest::newRow("slash in a letters field")
            << Kind::letters << u"a/b"_qs << 3 << u"ab"_qs << 2;
    }

    // Refused characters are dropped as they come in, wherever the cursor is.
    void inputFilters() {
        QFETCH(InputFilterValidator::Kind, kind);
        QFETCH(QString, typed);
        QFETCH(int, cursor);
        QFETCH(QString, kept);
        QFETCH(int, keptCursor);
        InputFilterValidator filter;
        filter.setKind(kind);
        QString text = typed;
        int position = cursor;
        // validate() rewrites both arguments in place and still answers Acceptable, so the good
        // part of a paste is kept instead of the whole being turned down.
        QCOMPARE(filter.validate(text, position), QValidator::Acceptable);
        QCOMPARE(text, kept);
        QCOMPARE(position, keptCursor);
    }

    // The field is a property name of the form, and legal is the client type it is checked under:
    // the company name counts only for a legal client, the surname only for a physical one. An
    // empty message means that the value passes.
    void checks_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("legal");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        // Shown for an optional field that is filled in with a refused sign; left blank, such a
        // field passes.
        const QString warning = u"⚠"_qs;
        QTest::newRow("blank city") << "city" << false << "   " << english.cityRequired();
        QTest::newRow("city with a digit") << "city" << false << "Bloc 2" << english.cityRequired();
        QTest::newRow("city with apostrophe") << "city" << false << "Saint-Denis, l'Île"
                                              << "";
        QTest::newRow("blank municipality") << "municipality" << false << ""
                                            << "";
        QTest::newRow("municipality with a sign") << "municipality" << false << "12#" << warning;
        QTest::newRow("blank client name")
            << "clientName" << false << "" << english.lookup(u"nameRequired");
        QTest::newRow("blank client surname")
            << "clientSurname" << false << " " << english.lookup(u"surnameRequired");
        QTest::newRow("blank company name")
            << "companyName" << true << "" << english.lookup(u"companyNameRequired");
        QTest::newRow("company name with digits") << "companyName" << true << "Via Roma 12/B"
                                                  << "";
        // In a required field a refused sign gives the same message as a blank.
        QTest::newRow("company name with a sign")
            << "companyName" << true << "a<b" << english.lookup(u"companyNameRequired");
        QTest::newRow("blank client register") << "rccmClient" << true << ""
                                               << "";
        QTest::newRow("client register with a sign") << "rccmClient" << true << "12#" << warning;
        QTest::newRow("hidden company field is not checked") << "companyName" << false << ""
                                                             << "";
        QTest::newRow("hidden surname is not checked") << "clientSurname" << true << ""
                                                       << "";
        QTest::newRow("blank technician name")
            << "technicianName" << false << "" << english.lookup(u"technicianNameRequired");
        QTest::newRow("blank technician surname") << "technicianSurname" << false << ""
                                                  << "";
        QTest::newRow("blank technician title") << "technicianTitle" << false << ""
                                                << "";
        QTest::newRow("technician register with a sign")
            << "technicianRccm" << false << "12#" << warning;
        QTest::newRow("no country")
            << "countryText" << false << "" << english.lookup(u"countryRequired");
        QTest::newRow("text naming no country")
            << "countryText" << false << "Atlantis" << english.lookup(u"countryRequired");
        QTest::newRow("listed country in other case") << "countryText" << false << "germany"
                                                      << "";
    }

    // Each field's check and message, every other field valid.
    void checks() {
        QFETCH(QString, field);
        QFETCH(bool, legal);
        QFETCH(QString, value);
        QFETCH(QString, message);
        const auto form = open(newProject().draftId);
        fillValid(*form);
        // Filled in beforehand, so that the rows with a legal client get no second error from a
        // blank company name.
        form->setCompanyName(QStringLiteral("Edil Srl"));
        form->setLegalClient(legal);
        // setProperty() answers true only for a declared property, so a misspelt field name fails
        // here and not later as a puzzling mismatch.
        QVERIFY(form->setProperty(field.toUtf8(), value));
        QCOMPARE(form->validate(), message.isEmpty());
        // The property set is the typed text, but its error is kept under the country it should
        // name.
        const QString shownField = field == u"countryText" ? u"country"_qs : field;
        QCOMPARE(form->errors().value(shownField).toString(), message);
        // One error and no more: a failing field must not bring another field's message with it.
        QCOMPARE(form->errors().size(), message.isEmpty() ? 0 : 1);
    }

    // A text spelling a listed country, in any case, chooses it; anything else clears it.
    void countryTextChoosesOnlyAListedName() {
        const auto form = open(newProject().draftId);
        // Blanks and case are ignored for the match, but the text itself stays as it was typed.
        form->setCountryText(QStringLiteral("  germany "));
        QCOMPARE(form->country(), u"Germany"_qs);
        QCOMPARE(form->countryText(), u"  germany "_qs);
        // The start of a name is not enough, and the country chosen a moment ago is dropped.
        form->setCountryText(QStringLiteral("Germ"));
        QCOMPARE(form->country(), QString());
        form->chooseCountry(QStringLiteral("Congo (DRC)"));
        QCOMPARE(form->country(), u"Congo (DRC)"_qs);
        QCOMPARE(form->countryText(), u"Congo (DRC)"_qs);
    }

    void countryOptions_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("offered");
        // The query is trimmed and found anywhere in a name: "ger" is in Algeria, Germany, Niger
        // and Nigeria.
        QTest::newRow("capitals with blanks")
            << "  GER " << QStringList{"Algeria", "Germany", "Niger", "Nigeria"};
        QTest::newRow("both Congos")
            << "congo" << QStringList{"Congo (Brazzaville)", "Congo (DRC)"};
        QTest::newRow("accented name") << "são" << QStringList{u"São Tomé and Príncipe"_qs};
        QTest::newRow("nothing matches") << "xyz" << QStringList{};
    }

    void countryOptions() {
        QFETCH(QString, query);
        QFETCH(QStringList, offered);
        CountryOptionsModel options;
        QAbstractItemModelTester tester(&options,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(options.count(), 73);
        QCOMPARE(namesOf(options).first(), u"Algeria"_qs);
        QCOMPARE(namesOf(options).last(), u"Zimbabwe"_qs);
        options.setQuery(query);
        QCOMPARE(namesOf(options), offered);
        // An empty query brings back the full list, so filtering loses no entry for good.
        options.setQuery(QString());
        QCOMPARE(options.count(), 73);
    }

    // The line of the chosen country reads as chosen; the others do not.
    void chosenCountryIsMarked() {
        CountryOptionsModel options;
        QAbstractItemModelTester tester(&options,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // This leaves Niger and Nigeria. One name begins with the other, so the test fails if the
        // mark goes by a partial match.
        options.setQuery(QStringLiteral("niger"));
        options.setChosen(QStringLiteral("Nigeria"));
        QCOMPARE(options.index(0).data(CountryOptionsModel::ChosenRole).toBool(), false);
        QCOMPARE(options.index(1).data(CountryOptionsModel::ChosenRole).toBool(), true);
    }

    void dateFieldText() {
        // The field shows day, month and year, while the form hands dates around as year-month-day
        // text. No date gives an empty field.
        QCOMPARE(DatePickerState::fieldText(QDate(2024, 3, 5)), u"05/03/2024"_qs);
        QCOMPARE(DatePickerState::fieldText(std::nullopt), QString());
        DatePickerState picker(m_clock, QLocale(QLocale::English));
        QCOMPARE(picker.textOf(QStringLiteral("2024-03-05")), u"05/03/2024"_qs);
        QCOMPARE(picker.textOf(QString()), QString());
    }

    // The picker offers 1 January 2020 to 730 days from now, and opens within that range.
    void datePickerRange() {
        // From 2 March 2026, 365 days lead to 2 March 2027. The following year holds 29 February
        // 2028, so the other 365 end on 1 March 2028.
        m_clock->set(QDateTime(QDate(2026, 3, 2), QTime(23, 30)));
        DatePickerState picker(m_clock, QLocale(QLocale::English));
        QCOMPARE(picker.firstDate(), QDate(2020, 1, 1));
        QCOMPARE(picker.lastDate(), QDate(2028, 3, 1));
        QVERIFY(picker.offers(2020, 1, 1));
        QVERIFY(!picker.offers(2019, 12, 31));
        QVERIFY(picker.offers(2028, 3, 1));
        QVERIFY(!picker.offers(2028, 3, 2));

        // Without a date the picker starts on the clock's today.
        picker.startAt(QString());
        QCOMPARE(picker.selectedDate(), QDate(2026, 3, 2));
        QCOMPARE(picker.monthTitle(), u"March 2026"_qs);
        // A date before the range is moved to its first day. The picker then shows the first
        // month, so showPrevious() changes nothing. Months count from 0, which is January.
        picker.startAt(QStringLiteral("2018-06-15"));
        QCOMPARE(picker.selectedDate(), QDate(2020, 1, 1));
        QVERIFY(!picker.canShowPrevious());
        picker.showPrevious();
        QCOMPARE(picker.shownYear(), 2020);
        QCOMPARE(picker.shownGridMonth(), 0);
        picker.startAt(QStringLiteral("2031-01-01"));
        QCOMPARE(picker.selectedDate(), QDate(2028, 3, 1));
        QVERIFY(!picker.canShowNext());
        // A day out of the range is ignored here, where startAt() would move it to the nearest
        // end.
        picker.select(2028, 3, 2);
        QCOMPARE(picker.selectedDate(), QDate(2028, 3, 1));
        // A selection also turns the page to its month: December is 11.
        picker.select(2027, 12, 24);
        QCOMPARE(picker.selectedText(), u"2027-12-24"_qs);
        QCOMPARE(picker.shownGridMonth(), 11);
    }

    // A picker told how many days ahead it offers ends there, and a selection beyond it moves
    // back into the range.
    void datePickerTakesItsRange() {
        m_clock->set(QDateTime(QDate(2026, 3, 2), QTime(23, 30)));
        DatePickerState picker(m_clock, QLocale(QLocale::English));
        picker.startAt(QStringLiteral("2026-03-20"));
        // With no days ahead today is the last day, so the selected 20 March falls back to 2
        // March.
        picker.setDaysAhead(0);
        QCOMPARE(picker.lastDate(), QDate(2026, 3, 2));
        QCOMPARE(picker.selectedDate(), QDate(2026, 3, 2));
        QVERIFY(!picker.offers(2026, 3, 3));
        QVERIFY(!picker.canShowNext());
        // 30 days after 2 March is 1 April, as March has 31 days.
        picker.setDaysAhead(30);
        QCOMPARE(picker.lastDate(), QDate(2026, 4, 1));
        QVERIFY(picker.offers(2026, 4, 1));
        QVERIFY(!picker.offers(2026, 4, 2));
    }

    // The form shows the stored project; a picked day is kept at midnight.
    void opensOnTheStoredProject() {
        ConfigDraft draft = newProject();
        draft.country = QStringLiteral("France");
        draft.city = QStringLiteral("Lyon");
        // The stored time of 10:00 does not show in the form, whose date text holds only the day.
        draft.projectDate = QDateTime(QDate(2024, 3, 5), QTime(10, 0));
        draft.technicianSurname = QStringLiteral("Verdi");
        draft = save(draft);
        const auto form = open(draft.draftId);
        QCOMPARE(form->country(), u"France"_qs);
        QCOMPARE(form->countryText(), u"France"_qs);
        QCOMPARE(form->city(), u"Lyon"_qs);
        QCOMPARE(form->projectDate(), u"2024-03-05"_qs);
        QCOMPARE(form->technicianSurname(), u"Verdi"_qs);
        // Filling the form from the store must not count as a change, or the first tick would
        // write the project for no reason.
        QVERIFY(!form->dirty());
        QCOMPARE(m_timer->interval(), std::chrono::milliseconds(5000));
        QVERIFY(m_timer->isActive());

        form->chooseDate(QStringLiteral("2025-07-01"));
        QVERIFY(form->dirty());
        QCOMPARE(form->buildDraft().projectDate, QDateTime(QDate(2025, 7, 1), QTime(0, 0)));
    }

    void aProjectThatIsGoneDoesNotOpen() {
        // Activation, window states and timer are left empty, so a load that finds no project has
        // to get by without them.
        ProjectConfigController form(ProjectConfigCells{
            .lifecycle = [this] { return m_store->manager; },
            .activateProject = {},
            .texts = [] { return english; },
            .language = [] { return LanguageType::en; },
            .languageNotifier = {},
            .windowLifecycle = {},
            .autosaveTimer = {},
        });
        form.setDraftId(QStringLiteral("no-such-project"));
        QVERIFY(!syncAwait(form.runLoad()));
        QVERIFY(!form.loaded());
        QCOMPARE(form.loadError(), english.errorOccurred());
    }

    // A form opened and left without a change writes nothing, not even its step.
    void openAndLeaveWritesNothing() {
        const ConfigDraft before = save(newProject());
        {
            // The inner block closes the form, so closing is covered as well as the tick and the
            // trip to the background. The drain() after it is for a save that closing might start.
            const auto form = open(before.draftId);
            m_timer->fire();
            m_window->enter(WindowLifecycleState::paused);
            m_window->enter(WindowLifecycleState::resumed);
            drain();
        }
        drain();
        QVERIFY(stored(before.draftId) == before);
    }

    // Dirty after a tick saves once; the next tick has nothing to store.
    void autosaveStoresAChangeOnce() {
        const ConfigDraft draft = newProject();
        const auto form = open(draft.draftId);
        // With nothing changed the call answers false, the same answer a failed save gives;
        // dirty() tells the two apart.
        QVERIFY(!syncAwait(form->runAutoSave()));
        // The blanks around the name are cut before it is stored.
        form->setCity(QStringLiteral("  Milano "));
        QVERIFY(form->dirty());
        m_timer->fire();
        drain();
        QVERIFY(!form->dirty());
        const ConfigDraft saved = stored(draft.draftId);
        QCOMPARE(saved.city, u"Milano"_qs);
        QVERIFY(saved.language == LanguageType::en);
        QCOMPARE(saved.lastStep, ConfigDraft::stepConfig);

        // Time moves on first; otherwise a needless second write would carry the same time and go
        // unseen.
        m_clock->advance();
        m_timer->fire();
        drain();
        QCOMPARE(stored(draft.draftId).updatedAt, saved.updatedAt);
    }

    // A failed save keeps the form changed and says so; the next tick stores it.
    void failedAutosaveIsRetried() {
        const ConfigDraft draft = newProject();
        const auto form = open(draft.draftId);
        form->setClientName(QStringLiteral("Ada"));
        // Broken only after the form has loaded, so it is the save that meets the failure.
        m_storeBroken = true;
        QVERIFY(!syncAwait(form->runAutoSave()));
        QVERIFY(form->dirty());
        QCOMPARE(form->saveError(), english.lookup(u"storeNotSaved"));
        QCOMPARE(stored(draft.draftId).clientName, QString());

        m_storeBroken = false;
        m_timer->fire();
        drain();
        QVERIFY(!form->dirty());
        QCOMPARE(form->saveError(), QString());
        QCOMPARE(stored(draft.draftId).clientName, u"Ada"_qs);
    }

    // Going to the background and closing store a changed form.
    void windowChangesAndClosingSave() {
        const ConfigDraft draft = newProject();
        auto form = open(draft.draftId);
        form->setTechnicianName(QStringLiteral("Luca"));
        // The inactive state is enough; the save does not wait for paused.
        m_window->enter(WindowLifecycleState::inactive);
        drain();
        QCOMPARE(stored(draft.draftId).technicianName, u"Luca"_qs);

        form->setTechnicianTitle(QStringLiteral("Surveyor"));
        // Destroying the form is what closes it. The save begun at that point ends after the form
        // is gone, so drain() has to come before the reading.
        form.reset();
        drain();
        QCOMPARE(stored(draft.draftId).technicianTitle, u"Surveyor"_qs);
    }

    // Switching a legal client to a physical one clears its company and register number in
    // the store; the editors keep their texts for a switch back.
    void legalToPhysicalClearsTheCompany() {
        ConfigDraft draft = newProject();
        draft.clientType = ClientType::legal;
        // A legal client's name is the company's name. The end of the test shows the client name
        // going back to it after a spell as Ada.
        draft.clientName = QStringLiteral("Edil Srl");
        draft.companyName = QStringLiteral("Edil Srl");
        draft.rccmClient = QStringLiteral("RC/2024/17");
        draft = save(draft);
        const auto form = open(draft.draftId);
        QVERIFY(form->legalClient());
        form->setLegalClient(false);
        form->setClientName(QStringLiteral("Ada"));
        form->setClientSurname(QStringLiteral("Rossi"));
        QVERIFY(syncAwait(form->runAutoSave()));
        const ConfigDraft saved = stored(draft.draftId);
        QVERIFY(saved.clientType == ClientType::physical);
        QCOMPARE(saved.clientName, u"Ada"_qs);
        QCOMPARE(saved.clientSurname.value_or(QString()), u"Rossi"_qs);
        // The stored fields hold no value at all, which is different from holding an empty text.
        QVERIFY(!saved.companyName);
        QVERIFY(!saved.rccmClient);

        // Ada and Rossi give way again: the client name becomes the company's, and the surname
        // loses its value.
        form->setLegalClient(true);
        QCOMPARE(form->companyName(), u"Edil Srl"_qs);
        QCOMPARE(form->rccmClient(), u"RC/2024/17"_qs);
        QVERIFY(syncAwait(form->runAutoSave()));
        const ConfigDraft back = stored(draft.draftId);
        QCOMPARE(back.clientName, u"Edil Srl"_qs);
        QVERIFY(!back.clientSurname);
        QCOMPARE(back.rccmClient.value_or(QString()), u"RC/2024/17"_qs);
    }

    // Clearing an optional field clears it in the store.
    void clearedOptionalFieldsAreCleared() {
        ConfigDraft draft = newProject();
        draft.municipality = QStringLiteral("Centro");
        draft.technicianSurname = QStringLiteral("Verdi");
        draft.technicianTitle = QStringLiteral("Surveyor");
        draft = save(draft);
        const auto form = open(draft.draftId);
        form->setMunicipality(QString());
        form->setTechnicianSurname(QStringLiteral("  "));
        form->setTechnicianTitle(QString());
        QVERIFY(syncAwait(form->runAutoSave()));
        const ConfigDraft saved = stored(draft.draftId);
        // A cleared municipality or title is stored as an empty text, while a cleared surname has
        // no value. Blanks alone count as cleared.
        QCOMPARE(saved.municipality, QString());
        QVERIFY(!saved.technicianSurname);
        QCOMPARE(saved.technicianTitle, QString());
    }

    // A project already on its sheet stays there when its set-up is edited.
    void editingKeepsTheProjectsStep() {
        ConfigDraft draft = newProject();
        // A first autosave leaves a new project on stepConfig. Doing that here would send the
        // project back from its sheet.
        draft.lastStep = ConfigDraft::stepMetrics;
        draft = save(draft);
        const auto form = open(draft.draftId);
        form->setCity(QStringLiteral("Roma"));
        QVERIFY(syncAwait(form->runAutoSave()));
        QCOMPARE(stored(draft.draftId).lastStep, ConfigDraft::stepMetrics);
    }

    // Save and continue stores the project on its sheet, makes it active and stops the
    // autosave for good; closing still stores later edits.
    void saveAndContinueOpensTheSheet() {
        const ConfigDraft draft = newProject();
        auto form = open(draft.draftId);
        fillValid(*form);
        QVERIFY(syncAwait(form->runSaveAndContinue()));
        const ConfigDraft saved = stored(draft.draftId);
        QCOMPARE(saved.lastStep, ConfigDraft::stepMetrics);
        QCOMPARE(saved.city, u"Roma"_qs);
        QCOMPARE(m_activated.size(), 1);
        // The config handed on carries the draft's own id and the client name just typed, so it is
        // the project that was stored.
        QCOMPARE(m_activated.first().projectId, draft.draftId);
        QCOMPARE(m_activated.first().clientName, u"Ada"_qs);
        QVERIFY(!m_timer->isActive());
        QVERIFY(!form->dirty());

        form->setMunicipality(QStringLiteral("Centro"));
        // The timer is stopped, so this tick emits nothing and the new municipality stays unstored
        // until the form closes.
        m_timer->fire();
        drain();
        QCOMPARE(stored(draft.draftId).municipality, QString());
        form.reset();
        drain();
        const ConfigDraft closed = stored(draft.draftId);
        QCOMPARE(closed.municipality, u"Centro"_qs);
        QCOMPARE(closed.lastStep, ConfigDraft::stepMetrics);
    }

    // Failing checks store nothing and show their messages; the autosave goes on.
    void saveAndContinueWithFailingChecks() {
        const ConfigDraft before = save(newProject());
        const auto form = open(before.draftId);
        // The country passes its own check and leaves city and client name failing, so the
        // messages can be seen both present and absent.
        form->chooseCountry(QStringLiteral("Italy"));
        QVERIFY(!syncAwait(form->runSaveAndContinue()));
        QCOMPARE(form->errors().value(u"city"_qs).toString(), english.cityRequired());
        QVERIFY(form->errors().contains(u"clientName"_qs));
        QVERIFY(!form->errors().contains(u"country"_qs));
        QVERIFY(stored(before.draftId) == before);
        QVERIFY(m_activated.isEmpty());
        QVERIFY(m_timer->isActive());
        // Still changed, since the chosen country has not been stored.
        QVERIFY(form->dirty());
    }

    // A store that fails keeps the form open and changed, the failure shown, the timer on.
    void saveAndContinueWithFailingStore() {
        const ConfigDraft draft = newProject();
        const auto form = open(draft.draftId);
        fillValid(*form);
        m_storeBroken = true;
        QVERIFY(!syncAwait(form->runSaveAndContinue()));
        QVERIFY(form->dirty());
        QCOMPARE(form->saveError(), english.lookup(u"storeNotSaved"));
        QVERIFY(m_timer->isActive());
        QVERIFY(m_activated.isEmpty());
        // busy() has to end with a failure too, since the same form is tried again below.
        QVERIFY(!form->busy());
        // The failure reads in the language the form shows now.
        m_texts = AppLocalizations::of(QStringLiteral("it"));
        QCOMPARE(form->saveError(), m_texts.lookup(u"storeNotSaved"));
        m_texts = english;

        // The autosave stores the form, but the project has not gone on: the failure stays
        // until "save and continue" succeeds.
        m_storeBroken = false;
        QVERIFY(syncAwait(form->runAutoSave()));
        QVERIFY(!form->dirty());
        QCOMPARE(form->saveError(), english.lookup(u"storeNotSaved"));
        QVERIFY(syncAwait(form->runSaveAndContinue()));
        QCOMPARE(form->saveError(), QString());
        QCOMPARE(stored(draft.draftId).lastStep, ConfigDraft::stepMetrics);
    }

    // The file held past the store's wait, for as long as it takes: autosaves that fail while
    // it is held, and the first one that stores the form once it is free, leave the failure of
    // "save and continue" in view, since the project has not gone on; only a "save and
    // continue" that succeeds takes it away.
    void saveAndContinueFailureOutlastsAHeldFile() {
        const ConfigDraft draft = newProject();
        // The same folder means the same database file as m_store. Only the wait for a lock is cut
        // to 50 ms, so the calls that fail on it return soon.
        m_impatient =
            std::make_unique<Store>(m_folder->folders(), m_clock, std::chrono::milliseconds(50));
        const auto form = open(draft.draftId);
        QVERIFY(form != nullptr);
        fillValid(*form);
        // A second connection takes the lock on the file, so the form runs into a real lock and
        // not an invented error.
        SQLite::Database holder(m_store->db.databasePath().toStdString(), SQLite::OPEN_READWRITE);
        holder.exec("BEGIN EXCLUSIVE");
        const QString busy = english.lookup(u"storeFileBusy");
        QVERIFY(!syncAwait(form->runSaveAndContinue()));
        QCOMPARE(form->saveError(), busy);
        QVERIFY(m_timer->isActive());
        // Two ticks of a long lock.
        QVERIFY(!syncAwait(form->runAutoSave()));
        QVERIFY(!syncAwait(form->runAutoSave()));
        QCOMPARE(form->saveError(), busy);

        // Frees the file without having changed anything in it.
        holder.exec("ROLLBACK");
        QVERIFY(syncAwait(form->runAutoSave()));
        QVERIFY(!form->dirty());
        QCOMPARE(stored(draft.draftId).city, u"Roma"_qs);
        QCOMPARE(form->saveError(), busy);
        // The autosave stored the fields but left the step where it was, and nothing was
        // activated, so the failure still stands.
        QCOMPARE(stored(draft.draftId).lastStep, ConfigDraft::stepConfig);
        QVERIFY(m_activated.isEmpty());

        QVERIFY(syncAwait(form->runSaveAndContinue()));
        QCOMPARE(form->saveError(), QString());
        QCOMPARE(stored(draft.draftId).lastStep, ConfigDraft::stepMetrics);
        QCOMPARE(m_activated.size(), 1);
    }

    // A project that cannot be made active opens nothing: the former project's sheet would
    // show in its place. The form stays, stored and saying so in red, its autosave on, and a
    // later try that activates it opens the sheet.
    void saveAndContinueWithFailingActivation() {
        const ConfigDraft draft = newProject();
        const auto form = open(draft.draftId);
        fillValid(*form);
        // The store works here and only the activation refuses, so the project is already saved
        // with its new step when the failure comes.
        m_activationWorks = false;
        QVERIFY(!syncAwait(form->runSaveAndContinue()));
        QCOMPARE(m_activated.size(), 1);
        QCOMPARE(form->saveError(), english.lookup(u"storeFileBusy"));
        m_texts = AppLocalizations::of(QStringLiteral("fr"));
        QCOMPARE(form->saveError(), m_texts.lookup(u"storeFileBusy"));
        m_texts = english;
        QVERIFY(!form->busy());
        QVERIFY(m_timer->isActive());
        const ConfigDraft saved = stored(draft.draftId);
        QCOMPARE(saved.lastStep, ConfigDraft::stepMetrics);
        QCOMPARE(saved.city, u"Roma"_qs);

        m_activationWorks = true;
        QVERIFY(syncAwait(form->runSaveAndContinue()));
        QCOMPARE(form->saveError(), QString());
        QVERIFY(!m_timer->isActive());
    }

    // The chevron follows country, city and the working copy's client name as the form was
    // last laid out: typing alone does not enable it.
    void forwardChevron() {
        const auto form = open(newProject().draftId);
        QVERIFY(!form->forwardEnabled());
        QSignalSpy relaid(form.get(), &ProjectConfigController::forwardEnabledChanged);
        form->chooseCountry(QStringLiteral("Italy"));
        form->setCity(QStringLiteral("Roma"));
        form->setClientName(QStringLiteral("Ada"));
        QVERIFY(!form->forwardEnabled());
        // The save does not lay the form out again, so the chevron stays off although country,
        // city and name are now stored.
        QVERIFY(syncAwait(form->runAutoSave()));
        QVERIFY(!form->forwardEnabled());
        // Picking a date does lay it out again, and the chevron comes on with a single signal, not
        // one for each field filled in before.
        form->chooseDate(QStringLiteral("2025-01-10"));
        QVERIFY(form->forwardEnabled());
        QCOMPARE(relaid.size(), 1);
        // Still on with no company name typed: the chevron goes by the working copy's client name,
        // not by the checks.
        form->setLegalClient(true);
        QVERIFY(form->forwardEnabled());
        // The partial name clears the country, and the chevron goes off at once.
        form->setCountryText(QStringLiteral("Ital"));
        QVERIFY(!form->forwardEnabled());
    }

private:
    // Declared before the stores, so that it outlives them; cleanup() keeps the same order.
    std::unique_ptr<TestFolder> m_folder;
    std::shared_ptr<ManualClock> m_clock;
    std::unique_ptr<Store> m_store;
    std::unique_ptr<Store> m_broken;
    // A store over the test's file that waits only briefly for a lock, while a test holds it.
    std::unique_ptr<Store> m_impatient;
    bool m_storeBroken = false;
    // The timer and the window are shared with the open form, so a test can fire the very objects
    // the form listens to.
    std::shared_ptr<ManualTimer> m_timer;
    std::shared_ptr<FakeWindowLifecycle> m_window;
    // What the form asked to activate, in order, refused requests included.
    QList<ProjectConfig> m_activated;
    bool m_activationWorks = true;
    AppLocalizations m_texts = english;
    LanguageType m_language = LanguageType::en;
};

// Makes the main() that runs the private slots, with init() and cleanup() around them. The moc
// include after it brings in the generated code that a Q_OBJECT class in a source file needs.
QTEST_MAIN(TestProjectConfigController)
#include "tst_project_config_controller.moc"
