#include "foundation/UUID.h"

#include <uuid/uuid.h>

#include <algorithm>
#include <iterator>

namespace ns {

// libuuid draws the random bits from the kernel and sets the version and variant bits.
UUID::UUID() {
    uuid_t value;
    uuid_generate_random(value);
    std::copy(std::begin(value), std::end(value), bytes_.begin());
}

std::string UUID::UUIDString() const {
    uuid_t value;
    std::copy(bytes_.begin(), bytes_.end(), std::begin(value));
    char text[37];
    uuid_unparse_upper(value, text);
    return text;
}

} // namespace ns
