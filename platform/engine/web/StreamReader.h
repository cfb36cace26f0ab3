#pragma once

#include "engine/web/HttpWebResponse.h"

#include <cstddef>
#include <deque>
#include <string>

namespace engine::web {

// Reads a response's body as characters: UTF-8 (a leading byte order mark skipped, bytes that
// are not UTF-8 read as U+FFFD) decoded into UTF-16 code units, the class library's chars.
class StreamReader {
public:
    explicit StreamReader(HttpWebResponse& response) : response_(response) {}
    // Copies up to count characters into buffer[index...] and answers how many (0 at the end of
    // the body). Like the class library's reader it takes the body in pieces of at most 1024
    // bytes and returns once a piece came short, so it waits for the network only while it has
    // no character at all to give. A failed load raises IOException.
    int Read(char16_t* buffer, int index, int count);
    void Close();

    // The characters as UTF-8 (a lone surrogate gives U+FFFD).
    static std::string ToUtf8(const char16_t* characters, std::size_t count);

private:
    // Reads one piece of the body and decodes what it completes; false at the end of the body.
    bool readPiece();
    void decode(bool atEnd);

    HttpWebResponse& response_;
    std::string pending_;          // bytes of a character not complete yet
    std::deque<char16_t> decoded_; // characters not handed out yet
    bool started_ = false;         // the byte order mark has been looked for
    bool ended_ = false;
    bool blocked_ = false; // the last piece came short
};

} // namespace engine::web
