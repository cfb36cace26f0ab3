#pragma once
// The position of a table row: section and row, from 0.

namespace ui {

struct IndexPath {
    long section = 0;
    long row = 0;

    static IndexPath indexPathForRowInSection(long row, long section) { return IndexPath{section, row}; }
    bool operator==(const IndexPath&) const = default;
    auto operator<=>(const IndexPath&) const = default;
};

} // namespace ui
