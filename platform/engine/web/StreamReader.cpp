/*
 * Reads a response body in pieces, decodes the UTF-8 bytes to UTF-16 and hands the units out on
 * request. Bytes wait in pending_ until they form whole characters, then move to decoded_, from
 * which Read takes them.
 */
#include "engine/web/StreamReader.h"

#include "foundation/UTF8.h"

#include <algorithm>

namespace engine::web {

namespace {

constexpr int PieceSize = 1024;
constexpr char32_t Replacement = 0xFFFD;

// Values from 0x10000 up become a surrogate pair: U+1F600 leaves 0xF600, which gives 0xD83D and
// 0xDE00.
void appendUtf16(std::deque<char16_t>& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
}

// The length of the UTF-8 sequence a lead byte opens, 0 for a byte that opens none.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

} // namespace

void StreamReader::decode(bool atEnd) {
    std::size_t i = 0;
    if (!started_) {
        // With fewer than three bytes that match the mark so far, or none at all, the decision
        // waits for the next piece.
        if (pending_.size() < 3 && !atEnd && std::string("\xEF\xBB\xBF", pending_.size()) == pending_)
            return; // may still be a byte order mark
        started_ = true;
        if (pending_.compare(0, 3, "\xEF\xBB\xBF") == 0)
            i = 3;
    }
    while (i < pending_.size()) {
        const auto lead = static_cast<unsigned char>(pending_[i]);
        const int length = sequenceLength(lead);
        if (length == 0) {
            appendUtf16(decoded_, Replacement);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For E2 82 AC it leaves 2; the next bytes
        // make it 0x82 and then 0x20AC.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        int k = 1;
        for (; k < length && i + k < pending_.size(); ++k) {
            const auto next = static_cast<unsigned char>(pending_[i + k]);
            // Overlong forms, surrogates and values past U+10FFFF end the sequence early.
            const bool valid = (next & 0xC0) == 0x80 && !(k == 1 && lead == 0xE0 && next < 0xA0) &&
                               !(k == 1 && lead == 0xED && next > 0x9F) &&
                               !(k == 1 && lead == 0xF0 && next < 0x90) &&
                               !(k == 1 && lead == 0xF4 && next > 0x8F);
            if (!valid)
                break;
            c = (c << 6) | (next & 0x3F);
        }
        // The unfinished bytes stay in pending_ for the next piece. At the end of the body they
        // become one replacement character instead.
        if (k < length && i + k == pending_.size() && !atEnd)
            break; // the rest of the character is still to come
        if (k < length) {
            appendUtf16(decoded_, Replacement);
            // Skips only the bytes accepted so far; the one that did not fit is examined again as
            // a possible lead.
            i += static_cast<std::size_t>(k);
            continue;
        }
        appendUtf16(decoded_, c);
        i += static_cast<std::size_t>(length);
    }
    pending_.erase(0, i);
}

bool StreamReader::readPiece() {
    char piece[PieceSize];
    const int n = response_.readBody(piece, PieceSize);
    // A short piece is taken as a sign that no more bytes are at hand, which lets Read return
    // early.
    blocked_ = n < PieceSize;
    if (n == 0) {
        ended_ = true;
        decode(true);
        return false;
    }
    pending_.append(piece, static_cast<std::size_t>(n));
    decode(false);
    return true;
}

// Blocks until there is at least one unit, so for a positive count 0 means the end. A surrogate
// pair may be split between two calls.
int StreamReader::Read(char16_t* buffer, int index, int count) {
    int copied = 0;
    while (count > 0) {
        // Loops because a piece may yield no character, for instance just a byte order mark.
        while (decoded_.empty() && !ended_)
            readPiece();
        if (decoded_.empty())
            break;
        const int n = std::min(count, static_cast<int>(decoded_.size()));
        std::copy_n(decoded_.begin(), n, buffer + index + copied);
        decoded_.erase(decoded_.begin(), decoded_.begin() + n);
        copied += n;
        count -= n;
        if (blocked_)
            break; // the network has no more for now: hand over what there is
    }
    return copied;
}

void StreamReader::Close() {
    // Units already decoded can still be read afterwards.
    response_.Close();
}

// Joins surrogate pairs into one character and replaces a lone half with U+FFFD. Both halves must
// lie in the same call to be joined.
std::string StreamReader::ToUtf8(const char16_t* characters, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        const char16_t c = characters[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count && characters[i + 1] >= 0xDC00 &&
            characters[i + 1] <= 0xDFFF) {
            ns::appendUTF8(out, 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) +
                                    (characters[i + 1] - 0xDC00));
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            ns::appendUTF8(out, Replacement);
        } else {
            ns::appendUTF8(out, c);
        }
    }
    return out;
}

} // namespace engine::web
