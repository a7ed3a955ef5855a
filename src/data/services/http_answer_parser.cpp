#include "data/services/http_answer_parser.h"

#include "data/services/http_characters.h"

#include <QList>

#include <algorithm>
#include <limits>
#include <string_view>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (isDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

QByteArray trimmedBlanks(QByteArrayView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(text[end - 1])) {
        --end;
    }
    return text.sliced(begin, end - begin).toByteArray();
}

/// Splits "name: value" into its name and its value without the white space around it; false,
/// with the reason, when the line is no field.
bool splitField(const QByteArray& line, QByteArray& name, QByteArray& value, QString& error) {
    if (isBlank(line.front())) {
        // A continuation of the previous line: obsolete, and read differently by every reader.
        error = QStringLiteral("a folded header field");
        return false;
    }
    const qsizetype colon = line.indexOf(':');
    name = line.left(std::max<qsizetype>(colon, 0));
    if (name.isEmpty() || !std::all_of(name.begin(), name.end(), isHttpTokenCharacter)) {
        error = QStringLiteral("a header field without a valid name");
        return false;
    }
    value = trimmedBlanks(QByteArrayView(line).sliced(colon + 1));
    if (!std::all_of(value.begin(), value.end(), isHttpFieldValueCharacter)) {
        error = QStringLiteral("a header field with a control character");
        return false;
    }
    return true;
}

} // namespace

HttpAnswerParser::HttpAnswerParser(qint64 maximumBodySize)
    // Bounded well below the largest number, so that no length read against it overflows.
    : m_maximumBodySize(
          std::clamp<qint64>(maximumBodySize, 0, std::numeric_limits<qint64>::max() / 16)) {}

HttpAnswerParser::Outcome HttpAnswerParser::read(QByteArrayView bytes) {
    if (m_outcome != Outcome::incomplete) {
        return m_outcome;
    }
    m_started = m_started || !bytes.isEmpty();
    m_pending.append(bytes);
    QByteArray line;
    while (m_outcome == Outcome::incomplete) {
        switch (m_stage) {
        case Stage::statusLine:
        case Stage::fields:
        case Stage::chunkSize:
        case Stage::chunkEnd:
        case Stage::trailers:
            if (!takeLine(line)) {
                break;
            }
            if (m_stage == Stage::statusLine) {
                readStatusLine(line);
            } else if (m_stage == Stage::fields) {
                readField(line);
            } else if (m_stage == Stage::chunkSize) {
                readChunkSize(line);
            } else if (m_stage == Stage::chunkEnd) {
                if (line.isEmpty()) {
                    m_stage = Stage::chunkSize;
                } else {
                    fail(Outcome::malformed, QStringLiteral("a chunk longer than its size"));
                }
            } else {
                readTrailer(line);
            }
            continue;
        case Stage::lengthBody:
        case Stage::chunkData:
            takeBody(m_bodyLeft);
            if (m_outcome == Outcome::incomplete && m_bodyLeft == 0) {
                if (m_stage == Stage::lengthBody) {
                    complete();
                } else {
                    m_stage = Stage::chunkEnd;
                }
                continue;
            }
            break;
        case Stage::bodyToClose:
            takeBody(m_pending.size() - m_taken);
            break;
        case Stage::over:
            break;
        }
        break;
    }
    // Whatever was taken goes at once: only an unfinished line stays.
    m_pending.remove(0, m_taken);
    m_taken = 0;
    return m_outcome;
}

HttpAnswerParser::Outcome HttpAnswerParser::close() {
    if (m_outcome != Outcome::incomplete) {
        return m_outcome;
    }
    if (m_stage == Stage::bodyToClose) {
        complete();
    } else {
        fail(Outcome::malformed, QStringLiteral("an answer that ended early"));
    }
    return m_outcome;
}

bool HttpAnswerParser::takeLine(QByteArray& line) {
    // What an unfinished line already holds was searched before: a line dripping in byte by
    // byte is searched once, not once a byte.
    const qsizetype end = m_pending.indexOf('\n', m_taken + m_lineSearched);
    const qsizetype length = (end < 0 ? m_pending.size() : end + 1) - m_taken;
    // A chunk's own lines have a bound each; the lines of a head share the head's.
    const bool chunkLine = m_stage == Stage::chunkSize || m_stage == Stage::chunkEnd;
    const qsizetype bound = chunkLine ? maximumHeadSize : maximumHeadSize - m_headSize;
    if (length > bound) {
        fail(Outcome::tooLarge,
             QStringLiteral("a head or a chunk line past %1 bytes").arg(maximumHeadSize));
        return false;
    }
    if (end < 0) {
        m_lineSearched = length;
        return false;
    }
    m_lineSearched = 0;
    if (!chunkLine) {
        m_headSize += length;
    }
    line = m_pending.sliced(m_taken, end - m_taken);
    m_taken = end + 1;
    // Lines end in CR LF; a bare LF is read as the same.
    if (line.endsWith('\r')) {
        line.chop(1);
    }
    if (line.contains('\r')) {
        fail(Outcome::malformed, QStringLiteral("a carriage return inside a line"));
        return false;
    }
    return true;
}

void HttpAnswerParser::readStatusLine(const QByteArray& line) {
    // "HTTP/1.1 200 OK": the reason may be empty or missing.
    static constexpr QByteArrayView version("HTTP/1.");
    const bool wellFormed = line.size() >= 12 && line.startsWith(version) && isDigit(line[7]) &&
                            line[8] == ' ' && line[9] >= '1' && line[9] <= '9' &&
                            isDigit(line[10]) && isDigit(line[11]) &&
                            (line.size() == 12 || line[12] == ' ');
    if (!wellFormed) {
        fail(Outcome::malformed, QStringLiteral("a status line that is not HTTP/1.x"));
        return;
    }
    m_status = (line[9] - '0') * 100 + (line[10] - '0') * 10 + (line[11] - '0');
    m_stage = Stage::fields;
}

void HttpAnswerParser::readField(const QByteArray& line) {
    if (line.isEmpty()) {
        if (m_status == 101) {
            // Nothing here asks to switch protocols: what follows would not be HTTP.
            fail(Outcome::malformed, QStringLiteral("a protocol switch nobody asked for"));
        } else if (m_status < 200) {
            // An interim answer; the final one follows on the same connection.
            resetHead();
        } else {
            beginBody();
        }
        return;
    }
    QByteArray name;
    QByteArray value;
    QString error;
    if (!splitField(line, name, value, error)) {
        fail(Outcome::malformed, error);
        return;
    }
    if (m_status < 200) {
        return;
    }
    if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
        // A list of one length, repeated or not ("5, 5"), is still that length.
        for (const QByteArray& item : value.split(',')) {
            const QByteArray digits = trimmedBlanks(item);
            if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), isDigit)) {
                fail(Outcome::malformed, QStringLiteral("a content length that is not a number"));
                return;
            }
            // Saturates past the body limit: any larger length is refused all the same.
            qint64 length = 0;
            for (const char digit : digits) {
                length = std::min(length * 10 + (digit - '0'), m_maximumBodySize + 1);
            }
            if (m_declaredLength >= 0 && m_declaredLength != length) {
                fail(Outcome::malformed, QStringLiteral("conflicting content lengths"));
                return;
            }
            m_declaredLength = length;
        }
    } else if (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0) {
        if (!m_transferCoding.isEmpty()) {
            m_transferCoding += ',';
        }
        m_transferCoding += value;
    }
}

void HttpAnswerParser::readTrailer(const QByteArray& line) {
    if (line.isEmpty()) {
        complete();
        return;
    }
    // Nothing reads the trailer fields; they are only checked to be fields.
    QByteArray name;
    QByteArray value;
    QString error;
    if (!splitField(line, name, value, error)) {
        fail(Outcome::malformed, error);
    }
}

void HttpAnswerParser::beginBody() {
    if (m_status == 204 || m_status == 304) {
        complete();
        return;
    }
    if (!m_transferCoding.isEmpty()) {
        // Only chunked framing is read: a coding inside it would need decoding first.
        QList<QByteArray> codings;
        for (const QByteArray& item : m_transferCoding.split(',')) {
            if (const QByteArray coding = trimmedBlanks(item).toLower(); !coding.isEmpty()) {
                codings.append(coding);
            }
        }
        if (codings != QList<QByteArray>{"chunked"}) {
            fail(Outcome::malformed, QStringLiteral("an unsupported transfer coding (%1)")
                                         .arg(QString::fromLatin1(m_transferCoding.left(100))));
            return;
        }
        m_stage = Stage::chunkSize;
        return;
    }
    if (m_declaredLength > m_maximumBodySize) {
        fail(Outcome::tooLarge,
             QStringLiteral("a declared length past %1 bytes").arg(m_maximumBodySize));
        return;
    }
    if (m_declaredLength == 0) {
        complete();
        return;
    }
    if (m_declaredLength > 0) {
        m_body.reserve(m_declaredLength);
        m_bodyLeft = m_declaredLength;
        m_stage = Stage::lengthBody;
        return;
    }
    m_stage = Stage::bodyToClose;
}

void HttpAnswerParser::readChunkSize(const QByteArray& line) {
    // "1a2b;name=value": a size in hexadecimal, then extensions, which nothing here reads.
    const qint64 room = m_maximumBodySize - m_body.size();
    qint64 size = 0;
    qsizetype i = 0;
    for (; i < line.size() && hexValue(line[i]) >= 0; ++i) {
        const int digit = hexValue(line[i]);
        // Checked before the step, so that no size of any length overflows.
        if (room < digit || size > (room - digit) / 16) {
            fail(Outcome::tooLarge,
                 QStringLiteral("a chunk past %1 bytes of body").arg(m_maximumBodySize));
            return;
        }
        size = size * 16 + digit;
    }
    qsizetype rest = i;
    while (rest < line.size() && isBlank(line[rest])) {
        ++rest;
    }
    if (i == 0 || (rest < line.size() && line[rest] != ';')) {
        fail(Outcome::malformed, QStringLiteral("a chunk size that is not hexadecimal"));
        return;
    }
    if (size == 0) {
        // The last chunk; the trailer fields follow, with a head's bound of their own.
        m_headSize = 0;
        m_stage = Stage::trailers;
        return;
    }
    m_bodyLeft = size;
    m_stage = Stage::chunkData;
}

void HttpAnswerParser::takeBody(qint64 most) {
    const qint64 count = std::min<qint64>(most, m_pending.size() - m_taken);
    if (m_body.size() + count > m_maximumBodySize) {
        fail(Outcome::tooLarge, QStringLiteral("a body past %1 bytes").arg(m_maximumBodySize));
        return;
    }
    m_body.append(QByteArrayView(m_pending).sliced(m_taken, count));
    m_taken += count;
    if (m_stage != Stage::bodyToClose) {
        m_bodyLeft -= count;
    }
}

void HttpAnswerParser::resetHead() {
    m_stage = Stage::statusLine;
    m_headSize = 0;
    m_status = 0;
    m_declaredLength = -1;
    m_transferCoding.clear();
}

void HttpAnswerParser::complete() {
    m_stage = Stage::over;
    m_outcome = Outcome::complete;
}

void HttpAnswerParser::fail(Outcome outcome, const QString& error) {
    m_stage = Stage::over;
    m_outcome = outcome;
    m_error = error;
    // Nothing of a failed answer is read any more.
    m_body = QByteArray();
    m_pending = QByteArray();
    m_taken = 0;
    m_lineSearched = 0;
}
