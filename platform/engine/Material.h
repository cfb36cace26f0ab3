#pragma once

#include "engine/ClassInfo.h"

#include <string>

namespace engine {

// A material asset of the build, known by its name (headless: nothing is drawn with it).
// Build data names it with a text.
struct Material {
    std::string name;
    bool operator==(const Material&) const = default;
};

template <> struct FieldCodec<Material> : ScalarCodec<Material> {
    static void load(const FieldReader& r, Material& v) { v.name = r.asString(); }
};

} // namespace engine
