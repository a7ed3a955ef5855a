/*
 * Checks the validators, typing filters and number parsers of InputValidators, and the category
 * sort of SortUtils. Validators return nothing for a good value and a message for a bad one,
 * filters drop the characters they do not accept, and parsers turn unreadable text into zero or no
 * value. Most cases are table rows that run through several functions at once, which shows where
 * those functions differ.
 */
#include "core/utils/input_validators.h"
#include "core/utils/sort_utils.h"

#include <QtTest>

using Text = std::optional<QString>;
using Number = std::optional<double>;
// Makes the optional types usable as test columns. An absent value can then be told apart from an
// empty text or a zero.
Q_DECLARE_METATYPE(Text)
Q_DECLARE_METATYPE(Number)

namespace {
const QString message = QStringLiteral("Champ invalide");

// A minimal element for the sort, holding just the two fields that decide the expected order.
struct Row {
    CategoryType category;
    int orderNumber;
};
} // namespace

class TestInputValidators : public QObject {
    Q_OBJECT

private slots:
    // Absent, empty and blank values fail the two required checks and pass the optional one.
    // Digits and the slash separate the alphabetic check from the alphanumeric one.
    void validators_data() {
        QTest::addColumn<Text>("value");
        QTest::addColumn<bool>("alphaValid");
        QTest::addColumn<bool>("alphanumericValid");
        QTest::addColumn<bool>("optionalValid");

        // clang-format off
        QTest::newRow("absent")              << Text()                    << false << false << true;
        QTest::newRow("empty")               << Text("")                  << false << false << true;
        QTest::newRow("blank")               << Text("   ")               << false << false << true;
        QTest::newRow("digit")               << Text("Bloc 2")            << false << true  << true;
        QTest::newRow("accents, apostrophe") << Text("Saint-Denis, l'Île") << true << true  << true;
        QTest::newRow("address")             << Text("Via Roma 12/B")     << false << true  << true;
        QTest::newRow("markup")              << Text("a<b")               << false << false << false;
        QTest::newRow("number sign")         << Text("12#")               << false << false << false;
        QTest::newRow("backslash")           << Text("C:\\dir")           << false << false << false;
        QTest::newRow("semicolon")           << Text("x; DROP TABLE")     << false << false << false;
        QTest::newRow("formula")             << Text("=SUM(A1)")          << false << false << false;
        QTest::newRow("backtick")            << Text("a`b")               << false << false << false;
        // The validators refuse certain characters rather than list the permitted ones, so
        // Cyrillic letters pass here although the filters' patterns below do not include them.
        QTest::newRow("other scripts pass")  << Text("Дом ? + : _ \"x\"") << true  << true  << true;
        // clang-format on
    }
    void validators() {
        QFETCH(Text, value);
        QFETCH(bool, alphaValid);
        QFETCH(bool, alphanumericValid);
        QFETCH(bool, optionalValid);
        QCOMPARE(InputValidators::validateAlpha(value, message),
                 alphaValid ? Text() : Text(message));
        // The required checks hand back the caller's message unchanged. The optional check takes
        // no message and answers with its own warning sign.
        QCOMPARE(InputValidators::validateAlphanumeric(value, message),
                 alphanumericValid ? Text() : Text(message));
        QCOMPARE(InputValidators::validateOptionalAlphanumeric(value),
                 optionalValid ? Text() : Text(QStringLiteral("⚠")));
    }

    void filters() {
        const auto& alpha = InputValidators::alphaOnlyFormatter();
        const auto& alnum = InputValidators::alphanumericFormatter();
        // The apostrophe belongs to the alphabetic set but not to the alphanumeric one, so it is
        // dropped here and kept in "O'Neil-Smith, Jr." below.
        QCOMPARE(alnum.apply("L'Île 3"), "LÎle 3");
        QCOMPARE(alpha.apply("Rue 12"), "Rue ");
        QCOMPARE(alpha.apply("O'Neil-Smith, Jr."), "O'Neil-Smith, Jr.");
        // Only the refused characters go, and nothing takes their place: the semicolon and the
        // angle brackets vanish while the space between them stays.
        QCOMPARE(alnum.apply("Lot_4/B; <x>"), "Lot_4/B x");
        // Emoji and signs outside the class are dropped whole, never half a surrogate pair.
        QCOMPARE(alpha.apply("Café 🏗 ×÷ ž"), "Café  ×÷ ");
        // The no-break space and the tab both survive, because the pattern's \s covers more than
        // the ordinary space.
        QCOMPARE(alpha.apply(QString("a") + QChar(0x00A0) + "b\tc"),
                 QString("a") + QChar(0x00A0) + "b\tc");
        QCOMPARE(alpha.pattern(), R"([a-zA-ZÀ-ÿ\s\-\'\.\,])");
        QCOMPARE(alnum.pattern(), R"([a-zA-ZÀ-ÿ0-9\s\-\/\.\,\_])");
        // Compares addresses: each call has to return the same shared object, not a new one.
        QCOMPARE(&alpha, &InputValidators::alphaOnlyFormatter());
    }

    void lenientParsers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("safe");
        QTest::addColumn<Number>("nullable");
        QTest::newRow("empty") << "" << 0.0 << Number();
        QTest::newRow("blank") << "  " << 0.0 << Number();
        QTest::newRow("letters") << "x" << 0.0 << Number();
        // The safe parser gives 0.0 for a real zero and for unreadable text alike. Only the
        // nullable one tells them apart.
        QTest::newRow("zero") << "0" << 0.0 << Number(0.0);
        QTest::newRow("comma") << " 12,5 " << 12.5 << Number(12.5);
        // With both separators present, the later one marks the decimals: "1.234,5" and "1,234.5"
        // both give 1234.5.
        QTest::newRow("german") << "1.234,5" << 1234.5 << Number(1234.5);
        QTest::newRow("us") << "1,234.5" << 1234.5 << Number(1234.5);
        QTest::newRow("negative") << "-2,5" << -2.5 << Number(-2.5);
        // Beyond the range of a double, the text counts as unreadable. No infinity comes out of
        // either parser.
        QTest::newRow("too large") << "1e999" << 0.0 << Number();
        QTest::newRow("too large, negative") << "-1e999" << 0.0 << Number();
    }
    void lenientParsers() {
        QFETCH(QString, text);
        QFETCH(double, safe);
        QFETCH(Number, nullable);
        QCOMPARE(InputValidators::safeParseDouble(text), safe);
        QCOMPARE(InputValidators::safeParseDoubleNullable(text), nullable);
    }

    void sortByCategory() {
        QVERIFY(SortUtils::sortByCategory(QList<Row>{}).isEmpty());
        const QList<Row> rows{{CategoryType::customNote, 1},
                              {CategoryType::demolition, 5},
                              {CategoryType::newConstruction, 2},
                              {CategoryType::demolition, 3}};
        const QList<Row> sorted = SortUtils::sortByCategory(rows);
        // Has to come before the loop: a wrong size ends the test here, so the index cannot run
        // past the four expected entries.
        QCOMPARE(sorted.size(), 4);
        // Category comes first, then the order number within it. Demolition 3 precedes demolition
        // 5, and the custom note comes last although its number, 1, is the lowest.
        const QList<std::pair<CategoryType, int>> expected{{CategoryType::demolition, 3},
                                                           {CategoryType::demolition, 5},
                                                           {CategoryType::newConstruction, 2},
                                                           {CategoryType::customNote, 1}};
        for (qsizetype i = 0; i < sorted.size(); ++i) {
            QVERIFY(sorted[i].category == expected[i].first);
            QCOMPARE(sorted[i].orderNumber, expected[i].second);
        }
        QCOMPARE(rows.first().orderNumber, 1); // the given list is left as it was
    }
};

QTEST_GUILESS_MAIN(TestInputValidators)
#include "tst_input_validators.moc"
