/*
 * Feeds raw HTTP answers to HttpAnswerParser and compares its outcome, status and body with a
 * table of expected results. Rows are built from the shared heads and run by one test function,
 * which hands each answer to a fresh parser twice: in one piece, then byte by byte. Rows marked as
 * closed also report the end of the connection after the last byte. All the parsers get the same
 * small body limit, so the size rows are computed against 16 bytes.
 */
#include "data/services/http_answer_parser.h"

#include <QtTest>

using Outcome = HttpAnswerParser::Outcome;

// Lets QTest carry the outcome as a typed table column, which addColumn and QFETCH look up by
// metatype.
Q_DECLARE_METATYPE(HttpAnswerParser::Outcome)

namespace {

// Small, so that the limits are reached by answers short enough to read in a table.
constexpr qint64 bodyLimit = 16;

// Holds the status line only, so a row can add fields but must supply the blank line itself. The
// chunked head below already ends in that blank line, so rows append chunk lines straight to it.
const QByteArray ok = "HTTP/1.1 200 OK\r\n";
const QByteArray chunked = ok + "Transfer-Encoding: chunked\r\n\r\n";

/// A head of `fields` one-line header fields of about 100 bytes each.
QByteArray longHead(int fields) {
    QByteArray head = ok;
    for (int i = 0; i < fields; ++i) {
        // A field takes 99 bytes plus the digits of its number, so 700 fields make 71290 bytes.
        head += "X-Filler-" + QByteArray::number(i) + ": " + QByteArray(86, 'f') + "\r\n";
    }
    // The blank line is left to the caller, so more fields could still follow.
    return head;
}

struct Read {
    Outcome outcome;
    int status;
    QByteArray body;
};

// The piece size must be positive for a non-empty answer, or the loop would not advance. Feeding
// goes on after the parser has reached its verdict, so late bytes must not change it.
Read readAnswer(const QByteArray& answer, qsizetype pieceSize, bool closed) {
    HttpAnswerParser parser(bodyLimit);
    for (qsizetype at = 0; at < answer.size(); at += pieceSize) {
        // The last piece is cut to what is left, because sliced() must stay inside the answer.
        parser.read(QByteArrayView(answer).sliced(at, std::min(pieceSize, answer.size() - at)));
    }
    // Closing comes after the last byte, since it decides whether an unfinished answer is complete
    // or malformed.
    if (closed) {
        parser.close();
    }
    return Read{parser.outcome(), parser.status(), parser.body()};
}

} // namespace

class TestHttpAnswerParser : public QObject {
    Q_OBJECT

private slots:
    void answerIsReadWhateverItsPieces_data() {
        QTest::addColumn<QByteArray>("answer");
        // Whether the peer closes the connection after the answer.
        QTest::addColumn<bool>("closed");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // Refused rows leave out status and body: the test does not compare their status and wants
        // their body empty. The values must be streamed in the order of the columns above.
        const auto row = [](const char* name, const QByteArray& answer, bool closed,
                            Outcome outcome, int status = 0, const QByteArray& body = {}) {
            QTest::newRow(name) << answer << closed << outcome << status << body;
        };

        row("declared length, then bytes past it", ok + "Content-Length: 5\r\n\r\nhello, and more",
            false, Outcome::complete, 200, "hello");
        // Three mentions of the same number, in a list and under differently cased names, agree on
        // 2.
        row("a repeated length is one length",
            ok + "Content-length: 2, 2\r\nCONTENT-LENGTH: 2\r\n\r\n{}", false, Outcome::complete,
            200, "{}");
        // The sizes 5 and 6 give 11 bytes. Neither the quoted semicolon nor the trailer fields may
        // leak into the body.
        row("chunks with extensions and trailer fields",
            chunked + "5;name=value\r\nhello\r\n6 ; q=\"a;b\"\r\n world\r\n0;last\r\n"
                      "Server-Timing: db;dur=53\r\nX-Trailer: yes\r\n\r\n",
            false, Outcome::complete, 200, "hello world");
        // Hexadecimal A is 10, and 10 + 5 = 15 stays within the limit. The second size has more
        // digits than 64 bits need, so digits alone must not count as overflow.
        row("chunk sizes with leading zeros",
            chunked + "0000A\r\n0123456789\r\n0000000000000000000000005\r\nabcde\r\n000\r\n\r\n",
            false, Outcome::complete, 200, "0123456789abcde");
        // Obeying the length of 100 would end in tooLarge, so completion shows that it was
        // ignored.
        row("chunked framing wins over a length",
            ok + "Content-Length: 100\r\nTransfer-Encoding: Chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n",
            false, Outcome::complete, 200, "{}");
        row("lines ending in a bare line feed",
            "HTTP/1.1 200 OK\nTransfer-Encoding: chunked\n\na\n0123456789\n0\n\n", false,
            Outcome::complete, 200, "0123456789");
        // Without a length or chunked framing, only the close can mark the end of the body.
        row("body up to the end of the connection", "HTTP/1.0 200\r\n\r\n{\"a\":1}", true,
            Outcome::complete, 200, "{\"a\":1}");
        row("body not over before the connection ends", "HTTP/1.0 200\r\n\r\n{\"a\":1}", false,
            Outcome::incomplete, 200, "{\"a\":1}");
        // The heads of 100 and 103 are passed over, and the status reported is that of the last
        // head, 201.
        row("interim answers before the final one",
            "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early Hints\r\nLink: </s.css>\r\n\r\n"
            "HTTP/1.1 201 Created\r\nContent-Length: 2\r\n\r\n{}",
            false, Outcome::complete, 201, "{}");
        // Completion must come with the head, as waiting for the announced chunks would leave it
        // incomplete.
        row("no content, whatever the fields say",
            "HTTP/1.1 204 No Content\r\nTransfer-Encoding: chunked\r\n\r\n", false,
            Outcome::complete, 204);
        row("empty declared body", ok + "Content-Length: 0\r\n\r\n", false, Outcome::complete, 200);
        row("body of exactly the limit", ok + "Content-Length: 16\r\n\r\n" + QByteArray(16, 'x'),
            false, Outcome::complete, 200, QByteArray(16, 'x'));

        // One byte over the limit is refused from the head alone, while the row above shows that
        // 16 itself is allowed.
        row("declared length past the limit, before any body", ok + "Content-Length: 17\r\n\r\n",
            false, Outcome::tooLarge);
        row("declared length past any number",
            ok + "Content-Length: 99999999999999999999999999\r\n\r\n", false, Outcome::tooLarge);
        row("body to the end of the connection past the limit",
            "HTTP/1.1 200 OK\r\n\r\n" + QByteArray(17, 'x'), false, Outcome::tooLarge);
        // Each chunk fits alone, but 9 + 9 = 18 does not. The second is refused on its size line,
        // before its data.
        row("chunks past the limit together", chunked + "9\r\n123456789\r\n9\r\n", false,
            Outcome::tooLarge);
        // Read into 64 bits without care, the size would wrap round to 5.
        row("chunk size past 64 bits", chunked + "10000000000000005\r\nabcde\r\n0\r\n\r\n", false,
            Outcome::tooLarge);
        row("head past its bound", longHead(700) + "\r\n", false, Outcome::tooLarge);
        // No line end ever comes, so the bound has to be checked while the line is still growing.
        row("header line that never ends", ok + "X-Endless: " + QByteArray(70 * 1024, 'e'), false,
            Outcome::tooLarge);
        row("chunk line past its bound", chunked + "1;" + QByteArray(70 * 1024, 'x'), false,
            Outcome::tooLarge);

        row("status line with a word for its code", "HTTP/1.1 2OO OK\r\n\r\n", false,
            Outcome::malformed);
        row("status line of another protocol", "SSH-2.0-OpenSSH_9.2\r\n", false,
            Outcome::malformed);
        row("status line of HTTP/2", "HTTP/2 200\r\n\r\n", false, Outcome::malformed);
        row("status code of two digits", "HTTP/1.1 20 OK\r\n\r\n", false, Outcome::malformed);
        row("status code glued to its reason", "HTTP/1.1 200OK\r\n\r\n", false, Outcome::malformed);
        row("protocol switch nobody asked for",
            "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n\r\n", false,
            Outcome::malformed);
        row("folded header field", ok + "X-A: one\r\n two\r\n\r\n", false, Outcome::malformed);
        row("white space before the colon", ok + "Content-Length : 2\r\n\r\n{}", false,
            Outcome::malformed);
        row("field without a colon", ok + "Content-Length 2\r\n\r\n{}", false, Outcome::malformed);
        row("control character in a value", ok + "X-A: a\x01z\r\n\r\n", false, Outcome::malformed);
        row("carriage return inside a line", ok + "X-A: a\rb\r\n\r\n", false, Outcome::malformed);
        row("negative length", ok + "Content-Length: -1\r\n\r\n", false, Outcome::malformed);
        row("length with a unit", ok + "Content-Length: 2kB\r\n\r\n{}", false, Outcome::malformed);
        row("conflicting lengths", ok + "Content-Length: 2\r\nContent-Length: 3\r\n\r\n{}", false,
            Outcome::malformed);
        row("transfer coding to decode", ok + "Transfer-Encoding: gzip, chunked\r\n\r\n", false,
            Outcome::malformed);
        // The prefix is refused even though five bytes do follow, as a lenient number reader would
        // expect.
        row("chunk size that is not hexadecimal", chunked + "0x5\r\nabcde\r\n0\r\n\r\n", false,
            Outcome::malformed);
        row("empty chunk size", chunked + "\r\n", false, Outcome::malformed);
        row("chunk longer than its size", chunked + "2\r\n{}x\r\n0\r\n\r\n", false,
            Outcome::malformed);
        row("trailer that is no field", chunked + "0\r\nnot a field\r\n\r\n", false,
            Outcome::malformed);

        // From here on the answers are valid as far as they go, and the close is what turns them
        // into malformed ones.
        row("connection ends inside the head", ok + "Content-Len", true, Outcome::malformed);
        row("connection ends before the declared length", ok + "Content-Length: 5\r\n\r\nhel", true,
            Outcome::malformed);
        row("connection ends before the last chunk", chunked + "2\r\n{}\r\n", true,
            Outcome::malformed);
        row("connection ends before the trailer's end", chunked + "0\r\nX-T: 1\r\n", true,
            Outcome::malformed);
    }
    void answerIsReadWhateverItsPieces() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, closed);
        QFETCH(Outcome, outcome);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        // Whole, then a byte at a time: no line, field or chunk may be taken to arrive whole.
        for (const qsizetype pieceSize : {answer.size(), qsizetype(1)}) {
            const Read read = readAnswer(answer, pieceSize, closed);
            QCOMPARE(read.outcome, outcome);
            // Status and body are compared only for answers that were accepted so far; an
            // incomplete one already exposes the body bytes received.
            if (outcome == Outcome::complete || outcome == Outcome::incomplete) {
                QCOMPARE(read.status, status);
                QCOMPARE(read.body, body);
            } else {
                // Nothing of a refused answer is kept.
                QVERIFY(read.body.isEmpty());
            }
        }
    }
};

QTEST_APPLESS_MAIN(TestHttpAnswerParser)
#include "tst_http_answer_parser.moc"
