#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

/// Reads one HTTP/1.x answer as its bytes arrive, in pieces of any size: the status line and
/// the header fields, then the body by its declared length, in chunks, or up to the end of the
/// connection. Interim (1xx) answers are passed over. Besides the body, within its limit, it
/// holds no more than one unfinished line and the piece being read, however much the peer sends.
class HttpAnswerParser {
public:
    enum class Outcome {
        /// More bytes are needed.
        incomplete,
        complete,
        /// The body, or a part of the head, is past its bound.
        tooLarge,
        /// The bytes are not an HTTP/1.x answer; error() says where they went wrong.
        malformed,
    };

    /// The most a head (status line and header fields) or the trailer fields may take.
    static constexpr qsizetype maximumHeadSize = 64 * 1024;

    explicit HttpAnswerParser(qint64 maximumBodySize);

    /// Reads the next bytes. Once the outcome is no longer `incomplete` it stays as it is and
    /// later bytes are ignored.
    Outcome read(QByteArrayView bytes);
    /// The peer closed the connection: it ends a body read to the end of the connection and
    /// leaves any other answer short.
    Outcome close();

    Outcome outcome() const { return m_outcome; }
    /// True once any byte of an answer arrived.
    bool hasStarted() const { return m_started; }
    /// The status of the final answer; 0 before its status line.
    int status() const { return m_status; }
    /// The body read so far, the whole body once complete.
    const QByteArray& body() const { return m_body; }
    /// Why the answer is malformed or too large.
    const QString& error() const { return m_error; }

private:
    enum class Stage {
        statusLine,
        fields,
        lengthBody,
        chunkSize,
        chunkData,
        chunkEnd,
        trailers,
        bodyToClose,
        over,
    };

    /// Takes one line off the pending bytes, without its line break; false while it is
    /// incomplete.
    bool takeLine(QByteArray& line);
    void readStatusLine(const QByteArray& line);
    void readField(const QByteArray& line);
    void readTrailer(const QByteArray& line);
    void beginBody();
    void readChunkSize(const QByteArray& line);
    void takeBody(qint64 most);
    void resetHead();
    void complete();
    void fail(Outcome outcome, const QString& error);

    qint64 m_maximumBodySize;
    Stage m_stage = Stage::statusLine;
    Outcome m_outcome = Outcome::incomplete;
    QString m_error;
    bool m_started = false;
    // What arrived but is not taken yet: at most one unfinished line, or the bytes of a body
    // piece about to be taken.
    QByteArray m_pending;
    // The pending bytes already taken within the current read.
    qsizetype m_taken = 0;
    // How much of the unfinished line at m_taken is known to hold no line end.
    qsizetype m_lineSearched = 0;
    qsizetype m_headSize = 0;
    int m_status = 0;
    qint64 m_declaredLength = -1;
    bool m_chunked = false;
    QByteArray m_transferCoding;
    qint64 m_bodyLeft = 0;
    QByteArray m_body;
};
