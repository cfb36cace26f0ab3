#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace cd {

// A set of 64-bit fingerprints of texts in one open-addressed table: it
// answers "maybe held" for every text added and, with rare false answers of
// "maybe", "not held" for the rest. Made for the millions of identifier
// checks of a table sync: no text is copied, and a check costs one hash and
// usually one cache line.
class TextFingerprints {
public:
    static uint64_t fingerprint(std::string_view text);

    void insert(std::string_view text) { insertFingerprint(fingerprint(text)); }
    bool mayContain(std::string_view text) const { return containsFingerprint(fingerprint(text)); }
    size_t size() const { return size_; }

private:
    void insertFingerprint(uint64_t value);
    bool containsFingerprint(uint64_t value) const;
    void grow();

    // 0 marks a free slot; a fingerprint of 0 is kept as 1.
    std::vector<uint64_t> slots_;
    size_t size_ = 0;
};

} // namespace cd
