// kestova [--build DIR] [--scene NAME] [--seed N] [--frames N] [--script FILE]
// Loads the build, starts its first scene (or the named one), seeds the engine's random numbers and runs
// frames headless: the script's, or the bundled demo's when no script is given.
#include "KestovaClasses.h"
#include "ScriptRunner.h"

#include "cli/CommandLine.h"
#include "engine/BuildData.h"
#include "engine/Engine.h"
#include "engine/Exceptions.h"
#include "engine/Random.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

// Works in stages: the command line, then the build with its scene, then the script and the extra
// frames. A stage that fails returns from main at once, so frames run only on a scene that has
// loaded.
int main(int argc, char** argv) {
    std::string build = KESTOVA_BUILD_DIR, script, scene;
    // Optional, so that a given 0 differs from no value: with --frames 0 and no script, nothing
    // runs, while leaving both out runs the demo.
    std::optional<long long> frames;
    std::optional<long long> seed;
    cli::CommandLine line(
        "kestova [--build DIR] [--scene NAME] [--seed N] [--frames N] [--script FILE]",
        "Loads the build, starts its first scene (or the named one), seeds the engine's random "
        "numbers and runs frames headless: the script's, or the bundled demo's "
        "(BUILD/demo.kscript) when neither a script nor frames are given.");
    auto& app = line.app();
    app.add_option("--build", build, "the engine build to load")->type_name("DIR");
    app.add_option("--scene", scene, "the scene to start (default: the build's first)")->type_name("NAME");
    // The upper limit is the largest 32-bit unsigned value, so the cast to std::uint32_t below
    // loses nothing.
    app.add_option("--seed", seed, "the seed of the engine's random numbers, 0 to 4294967295 (default: none)")
        ->type_name("N")
        ->check(CLI::Range(0LL, 0xffffffffLL).description(""));
    // The check runs while parsing, so the later cast to int sees only 0 to kMaximumCount.
    app.add_option("--frames", frames,
                   "frames to run after the script, 0 to " + std::to_string(ScriptRunner::kMaximumCount) +
                       " (default: none)")
        ->type_name("N")
        ->check(CLI::Range(0LL, static_cast<long long>(ScriptRunner::kMaximumCount)).description(""));
    app.add_option("--script", script, "the scene script to run (default: the bundled demo)")
        ->type_name("FILE");
    line.exitStatus(0, "the frames ran");
    line.exitStatus(1, "the build or the script cannot be read");
    line.exitStatus(2, "a wrong command line, or a script step that fails");
    // A status here means the program ends now with it; an empty optional means there is work to
    // do.
    if (auto status = line.parse(argc, argv))
        return *status;
    // Done before the build is loaded, so the classes are known by the time a scene's objects are
    // made.
    registerKestovaClasses();
    try {
        engine::BuildData::load(build);
        // Guards the front() call below, which needs at least one scene name.
        if (engine::BuildData::sceneNames().empty())
            throw engine::BuildDataError("the build has no scene");
        if (!scene.empty() && !engine::BuildData::hasScene(scene))
            throw engine::BuildDataError("the build has no scene '" + scene + "'");
        // Seeded before the scene loads, so random numbers drawn while it loads already belong to
        // the repeatable sequence.
        if (seed)
            engine::Random::InitState(static_cast<std::uint32_t>(*seed));
        engine::Engine::get().loadSceneNow(scene.empty() ? engine::BuildData::sceneNames().front() : scene);
    } catch (const engine::BuildDataError& e) {
        std::cerr << "kestova: " << e.what() << "\n";
        return 1;
    }
    ScriptRunner runner(std::cout);
    try {
        if (script.empty() && !frames)
            script = build + "/demo.kscript";
        // A script can be set here by the option or by the demo default. A folder or a missing
        // file leaves the stream closed and ends in the message below; the error_code overloads
        // report such cases without throwing.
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
            // Reaching the end of the file sets only the eof and fail bits, so bad() singles out a
            // real read error part of the way through.
            if (in.bad()) {
                std::cerr << "kestova: cannot read '" << script << "' to its end\n";
                return 1;
            }
        }
        // Uses the same runner after the script, so these frames continue from the state the
        // script left.
        if (frames && *frames > 0)
            runner.runFrames(static_cast<int>(*frames));
    } catch (const ScriptError& e) {
        std::cerr << "kestova: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
