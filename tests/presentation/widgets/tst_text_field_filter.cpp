#include "presentation/widgets/keypad/text_field_filter.h"

#include <QtTest>

class TestTextFieldFilter : public QObject {
    Q_OBJECT

private slots:
    // The decimal field's set: refused characters go, and the cursor keeps its place among
    // the characters that stay.
    void dropsRefusedCharactersAndKeepsTheCursor_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("keptCursor");
        QTest::newRow("typed letter") << "12a" << 3 << "12" << 2;
        QTest::newRow("letter typed in the middle") << "1x23" << 2 << "123" << 1;
        QTest::newRow("paste with signs before the cursor") << "-1 234,5€9" << 9 << "1234,59" << 6;
        QTest::newRow("allowed as it is") << "2,5.0" << 1 << "2,5.0" << 1;
        QTest::newRow("refused after the cursor only") << "12ab" << 1 << "12" << 1;
        QTest::newRow("cursor past the end") << "1a" << 9 << "1" << 1;
        QTest::newRow("other digits and signs") << "٣+e3" << 4 << "3" << 1;
    }
    void dropsRefusedCharactersAndKeepsTheCursor() {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(QString, kept);
        QFETCH(int, keptCursor);
        TextFieldFilter filter;
        filter.setPattern(QStringLiteral("[0-9.,]"));
        const auto result = filter.filter(text, cursor);
        QCOMPARE(result.text, kept);
        QCOMPARE(result.cursorPosition, keptCursor);
    }
};

QTEST_GUILESS_MAIN(TestTextFieldFilter)
#include "tst_text_field_filter.moc"
