/*
 * Drives a small keyed list model through before-and-after lists and compares both the signals it
 * sends and the rows it ends with. Short strings stand for whole lists: contacts() parses them,
 * updateItems() hands them to the model, and namesOf() reads the rows back through the ordinary
 * model interface. The last two tests follow what depends on those signals: persistent indexes
 * held across updates and a search model laid over the list.
 */
#include "presentation/models/keyed_list_model.h"
#include "presentation/models/list_search_model.h"
#include "support/model_signal_log.h"

#include <QAbstractItemModelTester>
#include <QtTest>

namespace {

// Equality covers id and name, so "b" and "b*" are one key with two values, which the model tells
// as a change, not as a removal and an insertion.
struct Contact {
    QString id;
    QString name;

    bool operator==(const Contact&) const = default;
};

class ContactsModel final : public KeyedListModel<Contact> {
public:
    using KeyedListModel::KeyedListModel;
    using KeyedListModel::updateItems;

    QHash<int, QByteArray> roleNames() const override { return {{Qt::DisplayRole, "name"}}; }

protected:
    QString keyOf(const Contact& contact) const override { return contact.id; }
    QVariant itemData(const Contact& contact, int role) const override {
        return role == Qt::DisplayRole ? QVariant(contact.name) : QVariant();
    }
};

// "a b* c": contacts a, b and c, each named after its key; a "*" marks a changed name.
QList<Contact> contacts(const QString& text) {
    QList<Contact> list;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        // "b*" becomes id "b" with name "b*"; the star stays in the name so that the change can be
        // seen in the rows.
        const QString id = word.chopped(word.endsWith(u'*') ? 1 : 0);
        list.append({id, word});
    }
    return list;
}

QStringList namesOf(const QAbstractItemModel& model) {
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row) {
        names.append(model.index(row, 0).data().toString());
    }
    return names;
}

} // namespace

class TestKeyedListModel : public QObject {
    Q_OBJECT

private slots:
    void updatesByKey_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("the same items") << "a b c"
                                        << "a b c" << QStringList();
        QTest::newRow("one changed") << "a b c"
                                     << "a b* c" << QStringList{"changed 1-1"};
        QTest::newRow("two apart") << "a b c d"
                                   << "a* b c d*" << QStringList{"changed 0-0", "changed 3-3"};
        QTest::newRow("neighbours in one") << "a b c d"
                                           << "a b* c* d" << QStringList{"changed 1-2"};
        QTest::newRow("added between") << "a c"
                                       << "a b c" << QStringList{"inserted 1-1"};
        QTest::newRow("added at both ends")
            << "b"
            << "a b c" << QStringList{"inserted 0-0", "inserted 2-2"};
        // Removals go from the bottom up, so the earlier row numbers still hold: e leaves row 4,
        // then b and c leave rows 1 to 2.
        QTest::newRow("removed in runs") << "a b c d e"
                                         << "a d" << QStringList{"removed 4-4", "removed 1-2"};
        QTest::newRow("first of many gone") << "a b c"
                                            << "b c" << QStringList{"removed 0-0"};
        // The target is the row to land before, counted with the moved one still in place, as in
        // beginMoveRows: a goes before d at row 3 and ends at row 2.
        QTest::newRow("one moved down") << "a b c d"
                                        << "b c a d" << QStringList{"moved 0-0 to 3"};
        QTest::newRow("one moved up") << "a b c d"
                                      << "a d b c" << QStringList{"moved 3-3 to 1"};
        QTest::newRow("moved and changed")
            << "a b c"
            << "b c a*" << QStringList{"moved 0-0 to 3", "changed 2-2"};
        QTest::newRow("reversed") << "a b c"
                                  << "c b a" << QStringList{"layout"};
        // Step by step: a b c d loses c, then a, leaving b d; b moves before row 2, giving d b; x
        // goes in at row 1; then d, now at row 0, takes its new value.
        QTest::newRow("everything at once")
            << "a b c d"
            << "d* x b"
            << QStringList{"removed 2-2", "removed 0-0", "moved 0-0 to 2", "inserted 1-1",
                           "changed 0-0"};
        QTest::newRow("from none") << ""
                                   << "a b" << QStringList{"inserted 0-1"};
        QTest::newRow("to none") << "a b c"
                                 << "" << QStringList{"removed 0-2"};
        // A repeated key cannot tell which row is which, so the model starts over with a reset.
        QTest::newRow("a key twice") << "a b"
                                     << "b* b*" << QStringList{"reset"};
    }
    // Each change gives the fewest signals that say it, and the rows end as the list given.
    void updatesByKey() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QStringList, told);
        ContactsModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.updateItems(contacts(before));
        // Created after the first update, so the log holds the signals of the second alone.
        ModelSignalLog log(model);
        model.updateItems(contacts(after));
        QCOMPARE(log.lines, told);
        QStringList expected;
        for (const Contact& contact : contacts(after)) {
            expected.append(contact.name);
        }
        QCOMPARE(namesOf(model), expected);
    }

    // A row a view holds on to follows it through a reorder, removals and insertions.
    void heldRowsFollowTheirItems() {
        ContactsModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.updateItems(contacts("a b c d e"));
        const QPersistentModelIndex b = model.index(1, 0);
        const QPersistentModelIndex e = model.index(4, 0);
        model.updateItems(contacts("e x d c b"));
        // a is removed and x inserted meanwhile, and b still goes from row 1 to 4, e from 4 to 0.
        QCOMPARE(b.row(), 4);
        QCOMPARE(e.row(), 0);
        model.updateItems(contacts("c b"));
        QCOMPARE(b.row(), 1);
        QVERIFY(!e.isValid());
    }

    void searchFollowsTheQueryAndTheList() {
        ContactsModel model;
        model.updateItems({{"1", "Anna"}, {"2", "Bruno"}, {"3", "Joanna"}});
        ListSearchModel search;
        QAbstractItemModelTester tester(&search,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        search.searchItems(&model, [](const Contact& contact, const QString& query) {
            return ListSearchModel::containsQuery(contact.name, query);
        });
        QCOMPARE(namesOf(search), (QStringList{"Anna", "Bruno", "Joanna"}));
        // Blanks around the query and its case do not count: "ann" is found in Anna and Joanna.
        search.setQuery(QStringLiteral(" ANN "));
        QCOMPARE(namesOf(search), (QStringList{"Anna", "Joanna"}));
        // The source's changes reach the results without a new search.
        model.updateItems({{"1", "Anna"}, {"2", "Hannah"}, {"3", "Jo"}});
        // Bruno, renamed Hannah, enters the results and Joanna, now Jo, leaves them.
        QCOMPARE(namesOf(search), (QStringList{"Anna", "Hannah"}));
        // A query of blanks alone filters nothing.
        search.setQuery(QStringLiteral("   "));
        QCOMPARE(search.rowCount(), 3);
    }
};

QTEST_GUILESS_MAIN(TestKeyedListModel)
#include "tst_keyed_list_model.moc"
