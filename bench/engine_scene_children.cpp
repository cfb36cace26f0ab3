// Loading a scene whose one object has many children (each with a light), at a tenth of the
// count and at the count: the time should grow with the count, not with its square.
// Target: ten times the children in at most 15 times the time (printed, not the exit status:
// small runs are too short to judge).
//
//   engine_scene_children [COUNT]   (default: 20000; at least 100)

#include "BenchSupport.h"

#include "engine/BuildData.h"
#include "engine/Engine.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

std::string sceneWithChildren(int count) {
    std::string json = R"({"objects": [{"name": "Holder", "children": [)";
    for (int i = 0; i < count; ++i) {
        if (i)
            json += ',';
        json += R"({"name": "Child)" + std::to_string(i) + R"(", "components": [{"type": "Light"}]})";
    }
    return json + "]}]}";
}

double loadOnce(int count) {
    auto& engine = engine::Engine::get();
    engine.reset();
    const std::string name = "Children" + std::to_string(count);
    engine::BuildData::addScene(name, sceneWithChildren(count));
    const double s = bench::seconds([&] {
        engine.loadSceneNow(name);
        engine.tick(1.0f / 30.0f);
    });
    engine.reset();
    return s;
}

// The best of three loads: the machine's noise only ever adds time.
double loadSeconds(int count) {
    double best = loadOnce(count);
    for (int i = 0; i < 2; ++i)
        best = std::min(best, loadOnce(count));
    return best;
}

} // namespace

int main(int argc, char** argv) {
    const int count = bench::countArgument(argc, argv, 100);
    const double small = loadSeconds(count / 10);
    const double large = loadSeconds(count);
    const double ratio = large / small;
    std::printf("scene with %d children: %.3f s; with %d: %.3f s; ratio %.1f (target <= 15: %s)\n",
                count / 10, small, count, large, ratio, ratio <= 15 ? "met" : "missed");
    return 0;
}
