/*
 * Drives ModuleTabsModel through the two notifiers it reads and compares what its rows and header
 * values say afterwards. Each test builds a fresh Tabs fixture, reads the rows back through column
 * and openFlags, and, where something changes, switches the language or the open module in that
 * fixture. Signal spies show how narrowly a change is announced: which rows, which roles and how
 * often. No event loop is turned between a change and its check, so the model must react within
 * the call itself.
 */
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/module_panel_notifier.h"
#include "presentation/screens/module_panel/module_tabs_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Reads one role from row 0 to the last through index() and data(), so comparing the result with a
// list checks the order and the number of rows together.
QStringList column(const ModuleTabsModel& tabs, int role) {
    QStringList values;
    for (int row = 0; row < tabs.rowCount(); ++row) {
        values.append(tabs.data(tabs.index(row), role).toString());
    }
    return values;
}

QList<bool> openFlags(const ModuleTabsModel& tabs) {
    QList<bool> flags;
    for (int row = 0; row < tabs.rowCount(); ++row) {
        flags.append(tabs.data(tabs.index(row), ModuleTabsModel::IsOpenRole).toBool());
    }
    return flags;
}

/// The tabs over cells of their own, in English, checked by the model tester throughout.
struct Tabs {
    // The body runs after the members are built, so the tester already watches the model while the
    // module opens and the language is set.
    explicit Tabs(std::optional<ModuleType> open = std::nullopt) {
        if (open) {
            modules.open(*open);
        }
        language.setState(LanguageType::en);
    }

    // The notifiers stand above the model because members are built in this order and the model
    // takes references to both. Destruction runs in reverse, tester first, so the model is gone
    // before the notifiers are.
    ModulePanelNotifier modules;
    LanguageNotifier language;
    ModuleTabsModel tabs{modules, language};
    QAbstractItemModelTester tester{&tabs, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

} // namespace

class TestModuleTabsModel : public QObject {
    Q_OBJECT

private slots:
    // The six tabs in their fixed order, with their labels, full labels and icons.
    void tabsInOrder() {
        Tabs fixture;
        ModuleTabsModel& tabs = fixture.tabs;
        QCOMPARE(column(tabs, ModuleTabsModel::NameRole),
                 (QStringList{"libretto", "sal", "variants", "quadroEconomico", "priceRevision",
                              "priceAnalysis"}));
        QCOMPARE(column(tabs, ModuleTabsModel::LabelRole),
                 (QStringList{"Libretto", "SAL", "Variants", "Q.E.", "Revision", "A.P."}));
        QCOMPARE(column(tabs, ModuleTabsModel::FullLabelRole),
                 (QStringList{"Libretto", "SAL History", "Variants", "Financial Summary",
                              "Price Revision", "Price Analysis"}));
        const QStringList icons = column(tabs, ModuleTabsModel::IconRole);
        // A set drops duplicates, so a size of 6 means six different icons.
        QCOMPARE(QSet<QString>(icons.cbegin(), icons.cend()).size(), 6);
        QVERIFY(!icons.contains(QString()));
        QCOMPARE(openFlags(tabs), QList<bool>(6, false));
        QCOMPARE(tabs.openModule(), QString());
        QCOMPARE(tabs.openFullLabel(), QString());
        QCOMPARE(tabs.openIcon(), QString());
        // With no module open the texts are empty and the row is -1, which no real row can have.
        QCOMPARE(tabs.openRow(), -1);
    }

    // Another language changes the variants' tab and every full label, not the other tabs.
    void labelsFollowTheLanguage() {
        Tabs fixture(ModuleType::quadroEconomico);
        LanguageNotifier& language = fixture.language;
        ModuleTabsModel& tabs = fixture.tabs;
        QCOMPARE(tabs.openFullLabel(), u"Financial Summary");
        // The spies start after the fixture has set English, so they count only the switches
        // below.
        QSignalSpy changed(&tabs, &QAbstractItemModel::dataChanged);
        QSignalSpy header(&tabs, &ModuleTabsModel::openChanged);

        language.setState(LanguageType::it);
        // One signal must announce the whole change. Argument 2 of dataChanged is its list of
        // roles.
        QCOMPARE(changed.count(), 1);
        QVERIFY(changed.at(0).at(2).value<QList<int>>().contains(ModuleTabsModel::LabelRole));
        QCOMPARE(column(tabs, ModuleTabsModel::LabelRole),
                 (QStringList{"Libretto", "SAL", "Varianti", "Q.E.", "Revision", "A.P."}));
        QCOMPARE(column(tabs, ModuleTabsModel::FullLabelRole).at(1), u"Storico SAL");
        QCOMPARE(header.count(), 1);
        QCOMPARE(tabs.openFullLabel(), u"Quadro economico");

        language.setState(LanguageType::fr);
        QCOMPARE(column(tabs, ModuleTabsModel::LabelRole).at(2), u"Variantes");
        QCOMPARE(tabs.openFullLabel(), u"Cadre économique");
    }

    // Only the tabs that lose or gain the open module read anew, and the header and the row
    // the bar keeps in view follow.
    void openTabFollowsTheCell() {
        Tabs fixture;
        ModulePanelNotifier& modules = fixture.modules;
        ModuleTabsModel& tabs = fixture.tabs;
        QSignalSpy changed(&tabs, &QAbstractItemModel::dataChanged);
        QSignalSpy header(&tabs, &ModuleTabsModel::openChanged);

        modules.open(ModuleType::libretto);
        QCOMPARE(openFlags(tabs), (QList<bool>{true, false, false, false, false, false}));
        // Nothing was open before, so only the row that gains the module is announced.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 0);
        QCOMPARE(tabs.openRow(), 0);

        // Cleared so that the loop sees this switch alone. The header spy is left running and
        // counts to the end of the test.
        changed.clear();
        modules.open(ModuleType::priceAnalysis);
        QCOMPARE(openFlags(tabs), (QList<bool>{false, false, false, false, false, true}));
        QList<int> rows;
        // Moving from row 0 to row 5 gives two signals, each with the same first and last index,
        // so the rows between are not announced.
        for (const QList<QVariant>& signal : changed) {
            QCOMPARE(signal.at(0).toModelIndex(), signal.at(1).toModelIndex());
            QCOMPARE(signal.at(2).value<QList<int>>(), QList<int>{ModuleTabsModel::IsOpenRole});
            rows.append(signal.at(0).toModelIndex().row());
        }
        QCOMPARE(rows, (QList<int>{0, 5}));
        QCOMPARE(tabs.openModule(), u"priceAnalysis");
        QCOMPARE(tabs.openFullLabel(), u"Price Analysis");
        QCOMPARE(tabs.openIcon(), ModuleTabsModel::iconOf(ModuleType::priceAnalysis));
        QCOMPARE(tabs.openRow(), 5);

        modules.close();
        QCOMPARE(openFlags(tabs), QList<bool>(6, false));
        QCOMPARE(tabs.openModule(), QString());
        QCOMPARE(tabs.openRow(), -1);
        // One for each step: open the first, switch to the last, close.
        QCOMPARE(header.count(), 3);
    }
};

QTEST_GUILESS_MAIN(TestModuleTabsModel)
#include "tst_module_tabs_model.moc"
