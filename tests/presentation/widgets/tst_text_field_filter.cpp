/*
 * Checks the filter that strips refused characters from a field's text and moves the cursor to
 * match. Each row gives a text and cursor with the expected result; the test sets up a fresh
 * filter, runs it once and compares both parts. The new cursor is the number of kept characters
 * that stood before the old one.
 */
#include "presentation/widgets/keypad/text_field_filter.h"

#include <QtTest>

class TestTextFieldFilter : public QObject {
    Q_OBJECT

private slots:
    // The decimal field's set: refused characters go, and the cursor keeps its place among
    // the characters that stay. A field that takes a leading minus keeps it in front only.
    void dropsRefusedCharactersAndKeepsTheCursor_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("keptCursor");
        QTest::addColumn<bool>("leadingMinus");
        QTest::newRow("typed letter") << "12a" << 3 << "12" << 2 << false;
        QTest::newRow("letter typed in the middle") << "1x23" << 2 << "123" << 1 << false;
        // Nine characters precede the cursor; the minus, the space and the euro sign go, which
        // leaves it at 6.
        QTest::newRow("paste with signs before the cursor")
            << "-1 234,5€9" << 9 << "1234,59" << 6 << false;
        // Characters are judged singly, so two separators pass although the text is no number.
        QTest::newRow("allowed as it is") << "2,5.0" << 1 << "2,5.0" << 1 << false;
        QTest::newRow("refused after the cursor only") << "12ab" << 1 << "12" << 1 << false;
        // A cursor beyond the text counts as standing at its end.
        QTest::newRow("cursor past the end") << "1a" << 9 << "1" << 1 << false;
        QTest::newRow("other digits and signs") << "٣+e3" << 4 << "3" << 1 << false;
        QTest::newRow("minus typed first") << "-" << 1 << "-" << 1 << true;
        QTest::newRow("negative factor") << "-2,5" << 4 << "-2,5" << 4 << true;
        QTest::newRow("minus typed later") << "2-5" << 2 << "25" << 1 << true;
        // Only the first minus stays, so one of the two before the cursor remains.
        QTest::newRow("second minus") << "--2" << 2 << "-2" << 1 << true;
        QTest::newRow("cursor before the minus") << "-1a" << 0 << "-1" << 0 << true;
    }
    void dropsRefusedCharactersAndKeepsTheCursor() {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(QString, kept);
        QFETCH(int, keptCursor);
        QFETCH(bool, leadingMinus);
        TextFieldFilter filter;
        // The pattern has no minus: a leading one passes only through the separate switch.
        filter.setPattern(QStringLiteral("[0-9.,]"));
        filter.setLeadingMinus(leadingMinus);
        const auto result = filter.filter(text, cursor);
        QCOMPARE(result.text, kept);
        QCOMPARE(result.cursorPosition, keptCursor);
    }
};

QTEST_GUILESS_MAIN(TestTextFieldFilter)
#include "tst_text_field_filter.moc"
