// kestova [--build DIR] [--scene NAME] [--seed N] [--frames N] [--script FILE]
// Loads the build, starts its first scene (or the named one), seeds the engine's random numbers and runs
// frames headless: the script's, or the bundled demo's when no script is given.
#include "KestovaClasses.h"
#include "ScriptRunner.h"

#include "engine/BuildData.h"
#include "engine/Engine.h"
#include "engine/Exceptions.h"
#include "engine/Random.h"
#include "foundation/NumberText.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

namespace {
constexpr const char* kUsage =
    "usage: kestova [--build DIR] [--scene NAME] [--seed N] [--frames N] [--script FILE]\n";
int usage() {
    std::cerr << kUsage;
    return 2;
}

// A whole number from 0 to maximum, written in decimal notation.
std::optional<long long> wholeNumberArgument(const char* text, long long maximum) {
    const auto n = ns::finiteNumberFromText(text);
    return n ? ns::wholeNumberInRange(*n, 0, maximum) : std::nullopt;
}
} // namespace

int main(int argc, char** argv) {
    std::string build = KESTOVA_BUILD_DIR, script, scene;
    int frames = -1;
    std::optional<std::uint32_t> seed;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (i + 1 >= argc)
            return usage();
        if (a == "--build")
            build = argv[++i];
        else if (a == "--script")
            script = argv[++i];
        else if (a == "--scene")
            scene = argv[++i];
        else if (a == "--seed") {
            const auto n = wholeNumberArgument(argv[++i], 0xffffffffll);
            if (!n)
                return usage();
            seed = static_cast<std::uint32_t>(*n);
        } else if (a == "--frames") {
            const auto n = wholeNumberArgument(argv[++i], ScriptRunner::kMaximumCount);
            if (!n)
                return usage();
            frames = static_cast<int>(*n);
        } else
            return usage();
    }
    registerKestovaClasses();
    try {
        engine::BuildData::load(build);
        if (engine::BuildData::sceneNames().empty())
            throw engine::BuildDataError("the build has no scene");
        if (!scene.empty() && !engine::BuildData::hasScene(scene))
            throw engine::BuildDataError("the build has no scene '" + scene + "'");
        if (seed)
            engine::Random::InitState(*seed);
        engine::Engine::get().loadSceneNow(scene.empty() ? engine::BuildData::sceneNames().front() : scene);
    } catch (const engine::BuildDataError& e) {
        std::cerr << "kestova: " << e.what() << "\n";
        return 1;
    }
    ScriptRunner runner(std::cout);
    try {
        if (script.empty() && frames < 0)
            script = build + "/demo.kscript";
        if (!script.empty()) {
            std::error_code ec;
            std::ifstream in;
            if (std::filesystem::is_regular_file(script, ec))
                in.open(script);
            if (!in.is_open() || !in) {
                std::cerr << "kestova: cannot read '" << script << "'"
                          << (std::filesystem::is_directory(script, ec) ? ": it is a folder" : "") << "\n";
                return 1;
            }
            runner.run(in, script);
            if (in.bad()) {
                std::cerr << "kestova: cannot read '" << script << "' to its end\n";
                return 1;
            }
        }
        if (frames > 0)
            runner.runFrames(frames);
    } catch (const ScriptError& e) {
        std::cerr << "kestova: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
