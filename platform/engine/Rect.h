#pragma once

#include "engine/ClassInfo.h"
#include "engine/Vector3.h"

namespace engine {

// A rectangle in pixels: x, y of its lower left corner, width and height.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    // Left and bottom edges included, right and top edges excluded.
    bool Contains(const Vector3& p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    bool operator==(const Rect&) const = default;
};

template <> struct FieldCodec<Rect> : ScalarCodec<Rect> {
    static void load(const FieldReader& r, Rect& v) {
        if (r.size() != 4)
            r.fail("expected [x, y, width, height]");
        v = {readComponent(r, 0), readComponent(r, 1), readComponent(r, 2), readComponent(r, 3)};
    }
};

} // namespace engine
