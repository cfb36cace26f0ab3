#pragma once

#include "engine/ClassInfo.h"

#include <string>

namespace engine {

// A texture asset of the build, known by its name. Build data names it with a text.
struct Texture {
    std::string name;
    bool operator==(const Texture&) const = default;
};

template <> struct FieldCodec<Texture> : ScalarCodec<Texture> {
    static void load(const FieldReader& r, Texture& v) { v.name = r.asString(); }
};

} // namespace engine
