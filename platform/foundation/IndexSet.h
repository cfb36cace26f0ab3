#pragma once
// A set of unsigned indexes in ascending order (page numbers, rows).

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

namespace ns {

class IndexSet {
public:
    IndexSet() = default;
    static IndexSet indexSetWithIndex(uint64_t index) {
        IndexSet s;
        s.addIndex(index);
        return s;
    }

    void addIndex(uint64_t index) { indexes_.insert(index); }
    void removeIndex(uint64_t index) { indexes_.erase(index); }
    void removeAllIndexes() { indexes_.clear(); }
    bool containsIndex(uint64_t index) const { return indexes_.count(index) > 0; }
    size_t count() const { return indexes_.size(); }
    // The indexes in ascending order.
    std::vector<uint64_t> indexes() const { return {indexes_.begin(), indexes_.end()}; }
    // The runs of consecutive indexes, as (first, length).
    std::vector<std::pair<uint64_t, uint64_t>> ranges() const;
    void addIndexesInRange(uint64_t location, uint64_t length);

    friend bool operator==(const IndexSet& a, const IndexSet& b) { return a.indexes_ == b.indexes_; }

private:
    std::set<uint64_t> indexes_;
};

} // namespace ns
