/*
 * Turns texts into nonzero 64-bit values and keeps them in one table probed from the value's low
 * bits onward. The table grows before it passes three quarters full, so a probe always meets a
 * free slot and ends.
 */
#include "store/TextFingerprints.h"

#include <functional>
#include <string>

namespace cd {

uint64_t TextFingerprints::fingerprint(std::string_view text) {
    uint64_t value = std::hash<std::string_view>()(text);
    // Spread the bits: the table is indexed by the low ones.
    value ^= value >> 33;
    value *= 0xff51afd7ed558ccdULL;
    value ^= value >> 33;
    return value == 0 ? 1 : value;
}

void TextFingerprints::insertFingerprint(uint64_t value) {
    // With 64 slots the 49th value gives 49 * 4 = 196 > 192 and doubles the table first; an empty
    // table gives 4 > 0 and gets its first 64.
    if ((size_ + 1) * 4 > slots_.size() * 3)
        grow();
    const size_t mask = slots_.size() - 1;
    for (size_t i = value & mask;; i = (i + 1) & mask) {
        if (slots_[i] == value)
            return;
        if (slots_[i] == 0) {
            slots_[i] = value;
            ++size_;
            return;
        }
    }
}

bool TextFingerprints::containsFingerprint(uint64_t value) const {
    if (slots_.empty())
        return false;
    const size_t mask = slots_.size() - 1;
    for (size_t i = value & mask;; i = (i + 1) & mask) {
        if (slots_[i] == value)
            return true;
        if (slots_[i] == 0)
            return false;
    }
}

void TextFingerprints::grow() {
    std::vector<uint64_t> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, 0);
    size_ = 0;
    for (uint64_t value : old)
        if (value != 0)
            insertFingerprint(value);
}

} // namespace cd
