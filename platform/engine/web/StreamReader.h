#pragma once

#include "engine/web/HttpWebResponse.h"

#include <cstddef>

namespace engine::web {

// Reads a response's body as characters (bytes).
class StreamReader {
public:
    explicit StreamReader(const HttpWebResponse& response) : response_(response) {}
    // Copies up to count characters into buffer[index...]; answers how many were copied
    // (0 at the end of the body).
    int Read(char* buffer, int index, int count);
    void Close() {}

private:
    const HttpWebResponse& response_;
    std::size_t position_ = 0;
};

} // namespace engine::web
