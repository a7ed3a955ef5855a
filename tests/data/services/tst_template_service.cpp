/*
 * Checks TemplateService against a real database in a temporary folder: rows are saved as JSON
 * text, listed as templates and loaded back as maps. Some tests look at the stored text itself,
 * others plant text that the service did not write to see how reading copes with it. Each test
 * that needs storage builds its own folder, helper and service in that order, since each is built
 * on the one before. Tests that depend on the order of the list pass in a stepping clock, because
 * templates come newest first.
 */
#include "core/errors/app_exceptions.h"
#include "data/database/database_helper.h"
#include "data/services/template_service.h"
#include "support/sync_await.h"
#include "support/test_folder.h"

#include <QtTest>

#include <SQLiteCpp/Statement.h>
#include <limits>

namespace {

// Moves on one second at each reading, so two saves in a row never share a creation time and their
// order in the list is certain. The first reading is 09:00:01, as the step comes before the
// return.
class SteppingClock final : public Clock {
public:
    QDateTime now() const override { return m_now = m_now.addSecs(1); }

private:
    // Mutable because now() is const yet has to advance the time.
    mutable QDateTime m_now{QDate(2026, 3, 1), QTime(9, 0)};
};

// Fills fields that a template keeps and also ones it drops, such as the id, order number,
// multiplier, manual quantity and notes, so that a dropped field turning up in the stored text
// would be noticed. The description holds quotes, a line feed, a backslash and accented letters to
// exercise the escaping.
ComputationRow fullRow() {
    ComputationRow row;
    row.id = QStringLiteral("r1");
    row.projectId = QStringLiteral("p1");
    row.orderNumber = 7;
    row.description = QStringLiteral("Mur \"porteur\" en béton\n\\ armé");
    row.category = CategoryType::demolition;
    row.customNote = QStringLiteral("à revoir");
    row.multiplier = 3.0;
    row.length = 12.5;
    row.width = 0.2;
    row.height = 3.0;
    row.unitPrice = 45.75;
    row.categoryLocked = true;
    row.sectionName = QStringLiteral("masonry");
    row.manualQuantity = 9.0;
    row.unitType = UnitType::m3;
    row.notes = QStringLiteral("not kept");
    return row;
}

// Leaves the note, measures, lock and section unset, to show that they are still written, as empty
// texts and zeros.
ComputationRow bareRow() {
    ComputationRow row;
    row.description = QStringLiteral("Note");
    row.category = CategoryType::newConstruction;
    row.unitPrice = 100.0;
    return row;
}

} // namespace

class TstTemplateService : public QObject {
    Q_OBJECT

private:
    // Reads the first row the query yields and has no filter, so it is meaningful only while the
    // table holds a single template.
    QString storedData(DatabaseHelper& db) {
        return syncAwait(db.run([](SQLite::Database& c) {
            return QString::fromStdString(
                c.execAndGet("SELECT template_data FROM project_templates").getString());
        }));
    }
    // Writes past the service's encoder, which would not produce damaged text. The default
    // creation time lies before the stepping clock's start, so such a row sorts after saved ones.
    void insertRaw(DatabaseHelper& db, const QString& id, const QString& data,
                   const QString& createdAt = QStringLiteral("2026-01-01T00:00:00.000")) {
        // Captures by copy, so the work does not depend on the caller's references while it runs.
        syncAwait(db.run([=](SQLite::Database& c) {
            // The values are bound by position and must follow the table's column order: id, name,
            // data, creation time.
            SQLite::Statement insert(c, "INSERT INTO project_templates VALUES (?, ?, ?, ?)");
            insert.bind(1, id.toStdString());
            insert.bind(2, ("raw " + id).toStdString());
            insert.bind(3, data.toStdString());
            insert.bind(4, createdAt.toStdString());
            insert.exec();
        }));
    }

private slots:
    void savedRowsReadBackFieldForField() {
        TestFolder folder;
        DatabaseHelper db(folder.folders());
        TemplateService service(db, std::make_shared<SteppingClock>());
        syncAwait(service.saveTemplate(QStringLiteral("Façade"), {fullRow(), bareRow()}));

        // The stored text, member order and number forms included.
        QCOMPARE(
            storedData(db),
            QStringLiteral(
                "[{\"description\":\"Mur \\\"porteur\\\" en béton\\n\\\\ "
                "armé\",\"category\":\"demolition\","
                "\"unitPrice\":45.75,\"customNote\":\"à revoir\",\"length\":12.5,\"width\":0.2,"
                "\"height\":3.0,\"categoryLocked\":1,\"sectionName\":\"masonry\"},"
                "{\"description\":\"Note\",\"category\":\"new_construction\",\"unitPrice\":100.0,"
                "\"customNote\":\"\",\"length\":0.0,\"width\":0.0,\"height\":0.0,"
                "\"categoryLocked\":0,\"sectionName\":\"\"}]"));

        const QList<ProjectTemplate> templates = syncAwait(service.getAllTemplates());
        QCOMPARE(templates.size(), 1);
        QCOMPARE(templates[0].templateName, QStringLiteral("Façade"));
        QCOMPARE(templates[0].rowCount, 2);
        // fromString gives a null UUID for text it cannot parse, so this checks the form of the
        // generated id.
        QVERIFY(!QUuid::fromString(templates[0].templateId).isNull());

        const QList<QVariantMap> rows =
            syncAwait(service.loadTemplateRows(templates[0].templateId));
        QCOMPARE(rows.size(), 2);
        const QVariantMap& first = rows[0];
        // Nine members are kept per row; adding one to the encoder has to change this count and
        // the text above.
        QCOMPARE(first.keys().size(), 9);
        QCOMPARE(first["description"].toString(), fullRow().description);
        QCOMPARE(first["category"].toString(), QStringLiteral("demolition"));
        QCOMPARE(first["unitPrice"].toDouble(), 45.75);
        QCOMPARE(first["customNote"].toString(), QStringLiteral("à revoir"));
        QCOMPARE(first["length"].toDouble(), 12.5);
        QCOMPARE(first["width"].toDouble(), 0.2);
        QCOMPARE(first["height"].toDouble(), 3.0);
        QCOMPARE(first["sectionName"].toString(), QStringLiteral("masonry"));
        // The lock comes back as the integer it was written as, the measures as reals.
        QCOMPARE(first["categoryLocked"].metaType().id(), int(QMetaType::LongLong));
        QCOMPARE(first["categoryLocked"].toLongLong(), 1);
        // The height was written as 3.0, and the point is what makes it come back as a real
        // instead of an integer.
        QCOMPARE(first["height"].metaType().id(), int(QMetaType::Double));
        QCOMPARE(rows[1]["categoryLocked"].toLongLong(), 0);
        QCOMPARE(rows[1]["length"].metaType().id(), int(QMetaType::Double));
    }

    // Whole numbers get a trailing .0 so that they read back as reals. Plain digits are used from
    // 0.000001 up to 1e20, and an exponent at 1e21 and at 1.5e-7.
    void numbersAreWrittenShortestWithAPointOrExponent_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("written");
        QTest::newRow("zero") << 0.0 << "0.0";
        // Only the text comparison can see the sign, since -0.0 equals 0.0 as a number.
        QTest::newRow("negative zero") << -0.0 << "-0.0";
        QTest::newRow("whole") << 1250.0 << "1250.0";
        QTest::newRow("tenth") << 0.1 << "0.1";
        // Sixteen digits are enough to tell this double from its neighbours, so no more are
        // written.
        QTest::newRow("third") << 1.0 / 3.0 << "0.3333333333333333";
        QTest::newRow("negative") << -12.75 << "-12.75";
        QTest::newRow("large whole") << 123456789012.0 << "123456789012.0";
        QTest::newRow("1e20 plain") << 1e20 << "100000000000000000000.0";
        QTest::newRow("1e21 exponent") << 1e21 << "1e+21";
        QTest::newRow("small plain") << 0.000001 << "0.000001";
        QTest::newRow("small exponent") << 1.5e-7 << "1.5e-7";
        QTest::newRow("largest") << std::numeric_limits<double>::max() << "1.7976931348623157e+308";
    }
    void numbersAreWrittenShortestWithAPointOrExponent() {
        QFETCH(double, value);
        QFETCH(QString, written);
        ComputationRow row = bareRow();
        row.unitPrice = value;
        // Encoding and decoding are static, so this test needs no database.
        const QString json = TemplateService::encodeRows({row});
        // The colon and the comma pin both ends of the number: without the comma, an expected 0.1
        // would also match 0.12. It relies on unitPrice not being the last member.
        QVERIFY2(json.contains(QStringLiteral("\"unitPrice\":") + written + QLatin1Char(',')),
                 qPrintable(json));
        // And it reads back as the same double.
        QCOMPARE(TemplateService::decodeRows(json)[0]["unitPrice"].toDouble(), value);
    }

    // JSON has no form for NaN or infinity. Both a measure and the price are tried, and the empty
    // list at the end shows that neither attempt left a template behind.
    void aValueJsonCannotHoldFailsTheSaveBeforeWriting() {
        TestFolder folder;
        DatabaseHelper db(folder.folders());
        TemplateService service(db);
        ComputationRow row = bareRow();
        row.width = std::numeric_limits<double>::quiet_NaN();
        QVERIFY_THROWS_EXCEPTION(AppDatabaseException,
                                 syncAwait(service.saveTemplate(QStringLiteral("x"), {row})));
        // Makes the width valid again, so the second failure can come only from the price.
        row.width = 1.0;
        row.unitPrice = std::numeric_limits<double>::infinity();
        QVERIFY_THROWS_EXCEPTION(AppDatabaseException,
                                 syncAwait(service.saveTemplate(QStringLiteral("x"), {row})));
        QVERIFY(syncAwait(service.getAllTemplates()).isEmpty());
    }

    // Names need not be unique: both templates are kept and told apart by id. An empty list of
    // rows is a valid template too.
    void emptySameNamedAndDeletedTemplates() {
        TestFolder folder;
        DatabaseHelper db(folder.folders());
        TemplateService service(db, std::make_shared<SteppingClock>());
        syncAwait(service.saveTemplate(QStringLiteral("Same"), {}));
        // Has to run before the second save, while the table still holds one template.
        QCOMPARE(storedData(db), QStringLiteral("[]"));
        syncAwait(service.saveTemplate(QStringLiteral("Same"), {bareRow(), bareRow(), fullRow()}));

        QList<ProjectTemplate> templates = syncAwait(service.getAllTemplates());
        QCOMPARE(templates.size(), 2);
        QCOMPARE(templates[0].rowCount, 3); // the newer first
        QCOMPARE(templates[1].rowCount, 0);
        QVERIFY(syncAwait(service.loadTemplateRows(templates[1].templateId)).isEmpty());
        // The rows come back in the order they were saved.
        const auto rows = syncAwait(service.loadTemplateRows(templates[0].templateId));
        QCOMPARE(rows[2]["description"].toString(), fullRow().description);

        // Deleting an unknown id passes quietly, and loading a deleted or unknown id gives an
        // empty list. A caller therefore cannot tell a missing template from an empty one by its
        // rows.
        syncAwait(service.deleteTemplate(templates[0].templateId));
        syncAwait(service.deleteTemplate(QStringLiteral("unknown")));
        QVERIFY(syncAwait(service.loadTemplateRows(templates[0].templateId)).isEmpty());
        QVERIFY(syncAwait(service.loadTemplateRows(QStringLiteral("unknown"))).isEmpty());
        templates = syncAwait(service.getAllTemplates());
        QCOMPARE(templates.size(), 1);
        // The survivor is the older, empty template, so the delete hit only the id it was given.
        QCOMPARE(templates[0].rowCount, 0);
    }

    // The details name the row counting from 1, so in [{}, 3] the number is reported as row 2. The
    // expected texts are only the start of the details.
    void damagedDataIsRefusedWithAClearFailure_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("details");
        QTest::newRow("not JSON") << "[{\"description\":"
                                  << "not JSON";
        QTest::newRow("an object") << "{\"description\":\"x\"}"
                                   << "the data is not a JSON array";
        QTest::newRow("element not an object") << "[{}, 3]"
                                               << "row 2 is not a JSON object";
        QTest::newRow("price as text") << "[{\"unitPrice\":\"12\"}]"
                                       << "row 1: \"unitPrice\" is not a number";
        QTest::newRow("description as number") << "[{\"description\":5}]"
                                               << "row 1: \"description\" is not a text";
        QTest::newRow("lock as boolean") << "[{\"categoryLocked\":true}]"
                                         << "row 1: \"categoryLocked\" is not an integer";
        // The written form decides, not the value: 1.0 is whole but was written as a real, so it
        // is refused like 1.5.
        QTest::newRow("lock as whole real") << "[{\"categoryLocked\":1.0}]"
                                            << "row 1: \"categoryLocked\" is not an integer";
        QTest::newRow("trailing text") << "[] []"
                                       << "not JSON: unexpected text";
        QTest::newRow("lock as real") << "[{\"categoryLocked\":1.5}]"
                                      << "row 1: \"categoryLocked\" is not an integer";
    }
    void damagedDataIsRefusedWithAClearFailure() {
        QFETCH(QString, data);
        QFETCH(QString, details);
        TestFolder folder;
        DatabaseHelper db(folder.folders());
        TemplateService service(db);
        insertRaw(db, QStringLiteral("bad"), data);
        try {
            // A single load reports damage as an exception, unlike the listing, which skips the
            // damaged template.
            syncAwait(service.loadTemplateRows(QStringLiteral("bad")));
            QFAIL("the damaged template was loaded");
        } catch (const AppDatabaseException& error) {
            QCOMPARE(error.message(), QStringLiteral("Failed to read template"));
            // Missing details become an empty text, which starts with none of the expected ones,
            // so they fail the check too.
            QVERIFY2(error.details().value_or(QString()).startsWith(details),
                     qPrintable(error.details().value_or(QString())));
        }
    }

    // The damaged template is dated 2027 and would head the list, ahead of the good one from March
    // 2026 and the sparse one from January. Skipping it must not end the listing.
    void anUnreadableTemplateDoesNotHideTheOthers() {
        TestFolder folder;
        DatabaseHelper db(folder.folders());
        TemplateService service(db, std::make_shared<SteppingClock>());
        syncAwait(service.saveTemplate(QStringLiteral("Good"), {bareRow()}));
        insertRaw(db, QStringLiteral("bad"), QStringLiteral("not json"),
                  QStringLiteral("2027-01-01T00:00:00.000"));
        // Absent and null members are the reader's defaults, not damage.
        insertRaw(db, QStringLiteral("sparse"), QStringLiteral("[{\"customNote\":null},{}]"));
        const QList<ProjectTemplate> templates = syncAwait(service.getAllTemplates());
        QCOMPARE(templates.size(), 2);
        QCOMPARE(templates[0].templateName, QStringLiteral("Good"));
        QCOMPARE(templates[1].templateId, QStringLiteral("sparse"));
        // An object counts as a row even when it has no members.
        QCOMPARE(templates[1].rowCount, 2);
    }
};

QTEST_GUILESS_MAIN(TstTemplateService)
#include "tst_template_service.moc"
