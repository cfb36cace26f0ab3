#include "foundation/IndexSet.h"

namespace ns {

std::vector<std::pair<uint64_t, uint64_t>> IndexSet::ranges() const {
    std::vector<std::pair<uint64_t, uint64_t>> out;
    for (uint64_t i : indexes_) {
        if (!out.empty() && out.back().first + out.back().second == i)
            ++out.back().second;
        else
            out.emplace_back(i, 1);
    }
    return out;
}

void IndexSet::addIndexesInRange(uint64_t location, uint64_t length) {
    for (uint64_t i = 0; i < length; ++i)
        indexes_.insert(location + i);
}

} // namespace ns
