#include "engine/web/StreamReader.h"

#include <algorithm>
#include <cstring>

namespace engine::web {

int StreamReader::Read(char* buffer, int index, int count) {
    const std::string& body = response_.body();
    if (count <= 0 || position_ >= body.size())
        return 0;
    const std::size_t n = std::min(static_cast<std::size_t>(count), body.size() - position_);
    std::memcpy(buffer + index, body.data() + position_, n);
    position_ += n;
    return static_cast<int>(n);
}

} // namespace engine::web
