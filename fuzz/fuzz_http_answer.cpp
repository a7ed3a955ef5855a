// Feeds arbitrary bytes to the account client's answer reader, as one piece and again cut at a
// point the first two bytes choose: the two readings must agree, and neither may hold a body
// past its limit or change its outcome once it has one.
#include "data/services/http_answer_parser.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr qint64 bodyLimit = 4096;

void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

HttpAnswerParser::Outcome readAll(HttpAnswerParser& parser, QByteArrayView bytes, qsizetype cut) {
    const HttpAnswerParser::Outcome first = parser.read(bytes.first(cut));
    require(parser.body().size() <= bodyLimit);
    const HttpAnswerParser::Outcome second = parser.read(bytes.sliced(cut));
    require(first == HttpAnswerParser::Outcome::incomplete || second == first);
    require(parser.body().size() <= bodyLimit);
    const HttpAnswerParser::Outcome closed = parser.close();
    require(second == HttpAnswerParser::Outcome::incomplete || closed == second);
    require(parser.body().size() <= bodyLimit);
    return closed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const QByteArrayView bytes(reinterpret_cast<const char*>(data) + 2,
                               static_cast<qsizetype>(size - 2));
    const qsizetype cut = ((data[0] << 8) | data[1]) % (bytes.size() + 1);

    HttpAnswerParser whole(bodyLimit);
    const HttpAnswerParser::Outcome wholeOutcome = readAll(whole, bytes, bytes.size());
    HttpAnswerParser pieces(bodyLimit);
    const HttpAnswerParser::Outcome piecesOutcome = readAll(pieces, bytes, cut);

    require(wholeOutcome == piecesOutcome);
    if (wholeOutcome == HttpAnswerParser::Outcome::complete) {
        require(whole.status() >= 200 && whole.status() <= 999);
        require(whole.body() == pieces.body() && whole.status() == pieces.status());
    }
    return 0;
}
