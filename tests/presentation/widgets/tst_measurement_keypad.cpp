/*
 * Checks the keypad's controller alone, without a window or QML. Each test is a table: the `_data`
 * function adds rows, and the function of the same name runs once per row, fetching the columns by
 * name. Two tests cover how `start` and `press` build the expression, and two cover how `parse`
 * and `slotStates` read it back as factors and slots.
 */
#include "presentation/widgets/keypad/measurement_keypad_controller.h"

#include <QtTest>

#include <optional>

namespace {

using Factor = std::optional<double>;

const QString times = QStringLiteral("\u00D7");
const QString backspace = QStringLiteral("\u232B");

/// "2 × 3" written with the keypad's own separator.
QString expr(const char* text) {
    // Every "x" becomes the multiplication sign while the spaces stay, so "1 x " is an expression
    // that ends in an open separator.
    return QString::fromUtf8(text).replace(QLatin1Char('x'), times);
}

/// The keys given as one string each, "x" for the multiplication key, "<" for backspace.
QStringList keysOf(const char* sequence) {
    QStringList keys;
    // Keys are parted by single spaces, which keeps "00" together as one key, distinct from two
    // presses of "0".
    for (const QString& key : QString::fromUtf8(sequence).split(QLatin1Char(' '))) {
        keys.append(key == QStringLiteral("x")   ? times
                    : key == QStringLiteral("<") ? backspace
                                                 : key);
    }
    return keys;
}

// Builds an expression through the keys themselves, after clearing what was there. Spaces are
// skipped because the multiplication key writes its own around the sign. Only text that the keys
// can produce comes out unchanged, so callers compare the expression afterwards.
void typeExpression(MeasurementKeypadController& keypad, const QString& expression) {
    keypad.press(QStringLiteral("C"));
    for (const QChar character : expression) {
        if (character != QLatin1Char(' ')) {
            keypad.press(QString(character));
        }
    }
}

} // namespace

class TestMeasurementKeypad : public QObject {
    Q_OBJECT

private slots:
    void startsFromThePositiveFactors_data() {
        QTest::addColumn<Factor>("length");
        QTest::addColumn<Factor>("width");
        QTest::addColumn<Factor>("height");
        QTest::addColumn<QString>("expression");
        QTest::newRow("length and width")
            << Factor(2.5) << Factor(3) << Factor() << expr("2.5 x 3");
        QTest::newRow("no length moves the width forward")
            << Factor() << Factor(3) << Factor() << QStringLiteral("3");
        // Zero and negative factors count as absent and the rest close up, so 0, -2 and 4 leave
        // just "4".
        QTest::newRow("zero and negative left out")
            << Factor(0) << Factor(-2) << Factor(4) << QStringLiteral("4");
        QTest::newRow("three") << Factor(1) << Factor(0.1) << Factor(12.75)
                               << expr("1 x 0.1 x 12.75");
        QTest::newRow("none") << Factor() << Factor() << Factor() << QString();
    }
    void startsFromThePositiveFactors() {
        QFETCH(Factor, length);
        QFETCH(Factor, width);
        QFETCH(Factor, height);
        QFETCH(QString, expression);
        MeasurementKeypadController keypad;
        // Leaves a digit behind first, so the rows also prove that `start` replaces the old
        // expression; in the "none" row a kept "9" would show.
        keypad.press(QStringLiteral("9"));
        keypad.start(length, width, height);
        QCOMPARE(keypad.expression(), expression);
    }

    void keysChangeTheExpression_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expression");
        // After "1 x " the expression already ends in a separator, so the second one changes
        // nothing.
        QTest::newRow("two separators never follow") << QString() << "1 x x" << expr("1 x ");
        QTest::newRow("one point per factor") << QString() << "1 . ." << QStringLiteral("1.");
        QTest::newRow("no separator after a point") << QString() << "1 . x" << QStringLiteral("1.");
        QTest::newRow("no separator first") << QString() << "x" << QString();
        QTest::newRow("a point may start a factor") << expr("2 x ") << ". 5" << expr("2 x .5");
        // The point in 2.5 belongs to the first factor; the limit of one point starts afresh after
        // each separator.
        QTest::newRow("the next factor takes its own point")
            << expr("2.5 x ") << "." << expr("2.5 x .");
        QTest::newRow("double zero") << QString() << "00" << QStringLiteral("00");
        // The separator is three characters, a sign between two spaces, and one press removes them
        // all.
        QTest::newRow("backspace takes the whole separator")
            << expr("1 x ") << "<" << QStringLiteral("1");
        QTest::newRow("backspace takes one digit") << expr("1 x 2") << "<" << expr("1 x ");
        QTest::newRow("backspace on nothing") << QString() << "<" << QString();
        QTest::newRow("clear") << expr("1 x 2") << "C" << QString();
        // Eleven keys give twelve digits, since the last key adds two zeros.
        QTest::newRow("no limit of length")
            << QString() << "1 2 3 4 5 6 7 8 9 0 00" << QStringLiteral("123456789000");
        QTest::newRow("keys that are not keys")
            << QStringLiteral("1") << "a -" << QStringLiteral("1");
    }
    void keysChangeTheExpression() {
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QString, expression);
        MeasurementKeypadController keypad;
        typeExpression(keypad, start);
        // Confirms the starting state, so a failure here points to the setup and not to the keys
        // under test.
        QCOMPARE(keypad.expression(), start);
        // `keysOf` copies the text into strings of its own, so the temporary UTF-8 buffer need not
        // outlive the call.
        for (const QString& key : keysOf(keys.toUtf8().constData())) {
            keypad.press(key);
        }
        QCOMPARE(keypad.expression(), expression);
    }

    void readsTheFactors_data() {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<Factor>("first");
        QTest::addColumn<Factor>("second");
        QTest::addColumn<Factor>("third");
        // Just the first three factors have a place in the result; the 5 is dropped without
        // spoiling the others.
        QTest::newRow("a fourth factor is ignored")
            << expr("2 x 3 x 4 x 5") << Factor(2) << Factor(3) << Factor(4);
        QTest::newRow("open separator") << expr("2 x ") << Factor(2) << Factor() << Factor();
        QTest::newRow("trailing and leading points")
            << expr("2. x .5") << Factor(2) << Factor(0.5) << Factor();
        // A point without digits is no number, so it reads as an absent factor and not as zero.
        QTest::newRow("a lone point") << QStringLiteral(".") << Factor() << Factor() << Factor();
        QTest::newRow("empty") << QString() << Factor() << Factor() << Factor();
        // Typed zeros do read as the number 0. Parsing keeps a zero, whereas `start` leaves one
        // out.
        QTest::newRow("double zero") << QStringLiteral("00") << Factor(0) << Factor() << Factor();
        // Factors keep their places here: the unreadable middle one stays empty and 6 remains
        // third, where `start` would have moved it forward.
        QTest::newRow("a lone point in the middle")
            << expr("4 x . x 6") << Factor(4) << Factor() << Factor(6);
    }
    void readsTheFactors() {
        QFETCH(QString, expression);
        QFETCH(Factor, first);
        QFETCH(Factor, second);
        QFETCH(Factor, third);
        const MeasurementResult result = MeasurementKeypadController::parse(expression);
        QCOMPARE(result.first, first);
        QCOMPARE(result.second, second);
        QCOMPARE(result.third, third);
    }

    // The slot being typed is active, and after a separator the next one too.
    void slotsFollowTheTyping_data() {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QList<bool>>("active");
        // The open separator leaves the first slot active and activates the second, though that
        // one has no text yet.
        QTest::newRow("after a separator")
            << expr("3 x ") << QStringList{"3", "", ""} << QList<bool>{true, true, false};
        QTest::newRow("second factor")
            << expr("3 x 4") << QStringList{"3", "4", ""} << QList<bool>{false, true, false};
        QTest::newRow("empty") << QString() << QStringList{"", "", ""}
                               << QList<bool>{false, false, false};
        // The keypad accepts a separator after the third factor, but there is no fourth slot to
        // activate, so the third alone stays active.
        QTest::newRow("third separator opens nothing")
            << expr("1 x 2 x 3 x ") << QStringList{"1", "2", "3"}
            << QList<bool>{false, false, true};
    }
    void slotsFollowTheTyping() {
        QFETCH(QString, expression);
        QFETCH(QStringList, values);
        QFETCH(QList<bool>, active);
        MeasurementKeypadController keypad;
        typeExpression(keypad, expression);
        // Makes sure the keys produced the row's expression before its slots are judged.
        QCOMPARE(keypad.expression(), expression);
        const auto states = keypad.slotStates();
        for (int i = 0; i < 3; ++i) {
            // Slot values are compared as text, and an unfilled slot holds an empty string.
            QCOMPARE(states[i].value, values.at(i));
            QCOMPARE(states[i].active, active.at(i));
        }
    }
};

// Runs on a core application without a GUI, which is enough because no window or clipboard is used
// here.
QTEST_GUILESS_MAIN(TestMeasurementKeypad)
#include "tst_measurement_keypad.moc"
