/*
 * Checks how drafts and project configs behave as values and how they pass through their mappers
 * and column maps. The value cases cover display names, empty records, partial copies and the
 * change from draft to config. The record cases start from a small valid draft record, override
 * one column and read it back, which shows which bad values fall back to a default and which make
 * the read throw. A fixed creation time is shared by most cases so that times can be compared
 * exactly.
 */
#include "core/utils/iso_date_time.h"
#include "data/mappers/config_draft_mapper.h"
#include "data/mappers/project_config_mapper.h"

#include <QtTest>

#include <stdexcept>

namespace {

// The 125 milliseconds are deliberate: a conversion that cut times to whole seconds would fail the
// comparisons. The same moment is spelled out as text in draftRecord.
const QDateTime created(QDate(2026, 1, 5), QTime(8, 30, 0, 125));

ColumnMap mapOf(std::initializer_list<std::pair<QString, QVariant>> columns) {
    ColumnMap map;
    for (const auto& [column, value] : columns) {
        map.insert(column, value);
    }
    return map;
}

// Gives a draft record that reads without error. Extras are inserted after the base columns and
// must win over them, as the "completed" status case shows by replacing "pending".
ColumnMap draftRecord(std::initializer_list<std::pair<QString, QVariant>> extra = {}) {
    ColumnMap map = mapOf({{"draft_id", "d-1"},
                           {"status", "pending"},
                           {"created_at", "2026-01-05T08:30:00.125"},
                           {"updated_at", "2026-01-06T10:00:00.000"}});
    for (const auto& [column, value] : extra) {
        map.insert(column, value);
    }
    return map;
}

// Runs both reading steps, so a case expecting an exception passes whichever of the two throws it.
ConfigDraft readDraft(const ColumnMap& map) {
    return ConfigDraftMapper::toEntity(ConfigDraftModel::fromMap(map));
}

} // namespace

class TestProjectRecords : public QObject {
    Q_OBJECT

private slots:
    // A physical client shows name and surname, a legal one the company.
    void clientDisplayName_data() {
        QTest::addColumn<ClientType>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<QString>>("surname");
        QTest::addColumn<std::optional<QString>>("company");
        QTest::addColumn<QString>("expected");
        const std::optional<QString> none;
        QTest::newRow("person with surname")
            << ClientType::physical << "Marie" << std::optional<QString>("Curie") << none
            << "Marie Curie";
        QTest::newRow("person without surname")
            << ClientType::physical << "Marie" << none << none << "Marie";
        // Blanks at the outer ends are removed, leaving a single space between the two parts.
        QTest::newRow("person, blanks trimmed")
            << ClientType::physical << "  Marie" << std::optional<QString>("Curie ") << none
            << "Marie Curie";
        QTest::newRow("nobody") << ClientType::physical << "" << none << none << "";
        QTest::newRow("company") << ClientType::legal << "Old name" << none
                                 << std::optional<QString>("BTP Sarl") << "BTP Sarl";
        QTest::newRow("legal without company")
            << ClientType::legal << "Fallback" << none << none << "Fallback";
        // Only an unset company falls back to the client name. An empty one counts as set and
        // gives an empty display name, so the two must not be merged.
        QTest::newRow("legal, empty company")
            << ClientType::legal << "Fallback" << none << std::optional<QString>("") << "";
    }
    void clientDisplayName() {
        QFETCH(ClientType, type);
        QFETCH(QString, name);
        QFETCH(std::optional<QString>, surname);
        QFETCH(std::optional<QString>, company);
        QFETCH(QString, expected);
        ConfigDraft draft = ConfigDraft::empty("d", "");
        draft.clientType = type;
        draft.clientName = name;
        draft.clientSurname = surname;
        draft.companyName = company;
        QCOMPARE(draft.clientDisplayName(), expected);
        // The config has its own clientDisplayName, which must agree with the draft's after
        // conversion.
        QCOMPARE(draft.toProjectConfig().clientDisplayName(), expected);
    }

    void technicianFullName() {
        ProjectConfig config = ProjectConfig::empty();
        config.technicianName = "Luc";
        // With no surname set there must be no trailing space.
        QCOMPARE(config.technicianFullName(), "Luc");
        config.technicianSurname = "Ferrand";
        QCOMPARE(config.technicianFullName(), "Luc Ferrand");
    }

    void emptyRecordsHaveTheirDefaults() {
        const ConfigDraft draft = ConfigDraft::empty("d-9", "user-1", created);
        // The enums are compared through debugName so that a failure prints readable names.
        QCOMPARE(debugName(draft.status), debugName(ConfigStatus::pending));
        QCOMPARE(draft.lastStep, "config");
        QCOMPARE(debugName(draft.currency), debugName(CurrencyType::eur));
        QCOMPARE(debugName(draft.language), debugName(LanguageType::fr));
        QCOMPARE(draft.createdAt, created);
        QCOMPARE(draft.updatedAt, created);
        QVERIFY(!draft.completedAt && !draft.projectDate);
        const ProjectConfig config = ProjectConfig::empty();
        QVERIFY(config.projectId.isEmpty() && config.userId.isEmpty());
        // No time is passed here, so both fields must come from one clock reading; two readings
        // could differ by a millisecond.
        QCOMPARE(config.createdAt, config.updatedAt);
    }

    void draftCopyKeepsOwnerCoefficientsAndUnsetOptionals() {
        ConfigDraft draft = ConfigDraft::empty("d", "owner", created);
        draft.clientSurname = "Curie";
        draft.hourlyRate = 25;
        draft.kSg = 0.15;
        const QDateTime later = created.addDays(1);
        // In a change set nullopt means "leave as it is", not "clear", so the surname must stay
        // Curie. Fields not named, such as the rate and the coefficient, are carried over as well.
        // The caller supplies the new update time.
        const ConfigDraft copy =
            draft.copyWith(later, {.clientName = "Pierre", .clientSurname = std::nullopt});
        QCOMPARE(copy.clientName, "Pierre");
        QCOMPARE(copy.clientSurname, std::optional<QString>("Curie"));
        QCOMPARE(copy.userId, "owner");
        QCOMPARE(copy.hourlyRate, 25.0);
        QCOMPARE(copy.kSg, 0.15);
        QCOMPARE(copy.updatedAt, later);
        QCOMPARE(copy.createdAt, created);
    }

    void configCopyReplacesOnlyItsFields() {
        ProjectConfig config = ProjectConfig::empty(created);
        config.clientName = "Keep";
        const ProjectConfig copy = config.copyWith({.currency = CurrencyType::usd, .kUi = 0.1});
        QCOMPARE(debugName(copy.currency), debugName(CurrencyType::usd));
        QCOMPARE(copy.kUi, 0.1);
        QCOMPARE(copy.clientName, "Keep");
        // Unlike the draft's copyWith, this one is given no time, and the update time stays as it
        // was.
        QCOMPARE(copy.updatedAt, created);
    }

    void completedDraftBecomesConfigWithItsSaveTime() {
        ConfigDraft draft = ConfigDraft::empty("d-7", "u", created);
        draft.status = ConfigStatus::completed;
        draft.completedAt = created.addDays(2);
        draft.updatedAt = created.addDays(2);
        draft.currency = CurrencyType::fcfa;
        const ProjectConfig config = draft.toProjectConfig();
        QCOMPARE(config.projectId, "d-7");
        QCOMPARE(config.userId, "u");
        // The config takes over the draft's update time, two days after creation, and not the
        // moment of conversion.
        QCOMPARE(config.updatedAt, created.addDays(2));
        QCOMPARE(debugName(config.currency), debugName(CurrencyType::fcfa));
    }

    // Status texts must match exactly, while currency, language and client type are matched
    // without regard to case. Unknown texts become pending, EUR, fr and physical.
    void storedTextsFallBack_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected"); // the value's stored text after the read
        QTest::newRow("legacy draft status") << "status"
                                             << "draft"
                                             << "pending";
        // Needed beside the fallback rows: a reader that returned pending for everything would
        // pass those but not this one.
        QTest::newRow("completed") << "status"
                                   << "completed"
                                   << "completed";
        QTest::newRow("status case differs") << "status"
                                             << "Completed"
                                             << "pending";
        QTest::newRow("currency lower case") << "currency"
                                             << "fcfa"
                                             << "FCFA";
        QTest::newRow("unknown currency") << "currency"
                                          << "CFA"
                                          << "EUR";
        QTest::newRow("language upper case") << "language"
                                             << "IT"
                                             << "it";
        QTest::newRow("unknown language") << "language"
                                          << "de"
                                          << "fr";
        QTest::newRow("client type") << "client_type"
                                     << "LEGAL"
                                     << "legal";
        QTest::newRow("unknown client type") << "client_type"
                                             << "other"
                                             << "physical";
    }
    void storedTextsFallBack() {
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        // The value is read and then written again, so the expected text is the spelling the
        // mapper stores: "fcfa" comes back as "FCFA" and "IT" as "it".
        const ConfigDraftModel written =
            ConfigDraftMapper::toModel(readDraft(draftRecord({{column, stored}})));
        QCOMPARE(written.toMap().find(column)->toString(), expected);
    }

    void absentColumnsTakeTheirDefaults() {
        const ConfigDraft draft = readDraft(draftRecord({{"hourly_rate", qint64(12)}}));
        QCOMPARE(draft.lastStep, "config");
        QCOMPARE(draft.userId, "");
        QCOMPARE(debugName(draft.clientType), debugName(ClientType::physical));
        // The record holds an integer, which must be accepted for a real-valued field.
        QCOMPARE(draft.hourlyRate, 12.0);
        QCOMPARE(draft.kSg, 0.0);
        QVERIFY(!draft.clientSurname && !draft.completedAt);
        QCOMPARE(draft.createdAt, created);
    }

    void badProjectDateReadsAsNone() {
        for (const QString& stored : {QString(""), QString("31/12/2026"), QString("soon")}) {
            const ConfigDraft draft = readDraft(draftRecord({{"project_date", stored}}));
            QVERIFY2(!draft.projectDate, qPrintable(stored));
            // A missing project date is written back as empty text, so the unreadable original is
            // not kept.
            QCOMPARE(ConfigDraftMapper::toModel(draft).projectDate, "");
        }
        // A date without a time part is valid here.
        const ConfigDraft dated = readDraft(draftRecord({{"project_date", "2026-04-01"}}));
        QCOMPARE(dated.projectDate->date(), QDate(2026, 4, 1));
    }

    void unparsableDraftTimesMakeTheRecordUnreadable() {
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 readDraft(draftRecord({{"created_at", "yesterday"}})));
        // A NULL status is an error, although an unknown status text is read as pending.
        QVERIFY_THROWS_EXCEPTION(std::exception, readDraft(draftRecord({{"status", QVariant()}})));
        // The completion time is read leniently.
        QVERIFY(!readDraft(draftRecord({{"completed_at", "never"}})).completedAt);
    }

    void configRecordWithBadTimesReadsAsNow() {
        // Taken before the read, so a fallback to the current time cannot come out earlier than
        // this. The record has a bad created_at and no updated_at, and both must end up as now.
        const QDateTime before = QDateTime::currentDateTime();
        const ProjectConfig config = ProjectConfigMapper::toEntity(ProjectConfigModel::fromMap(
            mapOf({{"project_id", "p-1"}, {"created_at", "yesterday"}, {"currency", "usd"}})));
        QVERIFY(config.createdAt >= before && config.updatedAt >= before);
        QCOMPARE(debugName(config.currency), debugName(CurrencyType::usd));
    }

    void draftRoundTripsThroughTheModel() {
        ConfigDraft draft = ConfigDraft::empty("d-2", "u-2", created);
        draft.status = ConfigStatus::archived;
        draft.lastStep = "metrics";
        draft.projectDate = QDateTime(QDate(2026, 5, 1), QTime(0, 0));
        draft.clientType = ClientType::legal;
        draft.companyName = "O'Brien & \"Fils\"";
        // Quotes, semicolons and SQL-like text must come back character for character, as must the
        // company name above.
        draft.technicianSurname = "x'); DROP TABLE config_drafts; --";
        draft.currency = CurrencyType::usd;
        draft.language = LanguageType::it;
        // One millisecond past the creation time, so loss of precision in this column would break
        // the equality below.
        draft.completedAt = created.addMSecs(1);
        const ColumnMap map = ConfigDraftMapper::toModel(draft).toMap();
        // The counts and the end columns guard the record's shape; adding a column to either
        // record means updating the number here.
        QCOMPARE(map.names().size(), 25);
        QCOMPARE(map.names().first(), "draft_id");
        QCOMPARE(map.names().last(), "completed_at");
        QCOMPARE(map.find(u"created_at")->toString(), "2026-01-05T08:30:00.125");
        // Compares the whole draft at once, so a field missing from either direction of the
        // mapping fails here if its value above differs from the default.
        QCOMPARE(readDraft(map), draft);
        QCOMPARE(ProjectConfigMapper::toModel(draft.toProjectConfig()).toMap().names().size(), 22);
    }
};

// The test class is declared in a source file, so the moc output included below supplies the
// meta-object through which QtTest finds the slots.
QTEST_GUILESS_MAIN(TestProjectRecords)
#include "tst_project_records.moc"
