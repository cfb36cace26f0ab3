// The program of a native application (Miradune, Solvenna), linked with
// the application's assembly of the framework:
//
//   <program> [--home DIR] [--backend URL] [--script FILE] [--snapshots DIR]
//
// Launches (with the application's 3-second pause), waits for the first
// backend sync to end, then either prints what the screen shows and exits,
// or runs the automation script (docs/automation.md) and exits with its
// result.

#include "MyAppDelegate.h"
#include "MyApplication.h"

#include "backend/Settings.h"
#include "foundation/Clock.h"
#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "foundation/TestClock.h"
#include "ui/ApplicationMain.h"
#include "ui/ScriptRunner.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double syncTimeout = 120;

int usage() {
    std::fprintf(stderr, "usage: %s [--home DIR] [--backend URL] [--script FILE] [--snapshots DIR]\n",
                 MyApplication::programName().c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    backend::Settings::parseCommandLine(argc, argv);
    std::string script;
    std::string snapshots = ".";
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "--script" || a == "--snapshots") && i + 1 < argc)
            (a == "--script" ? script : snapshots) = argv[++i];
        else if (a == "--home" && i + 1 < argc) {
            rest.push_back(argv[i]);
            rest.push_back(argv[++i]);
        } else
            return usage();
    }
    rest.push_back(nullptr);

    bool syncEnded = false;
    std::vector<std::shared_ptr<ns::ObserverToken>> observers;
    for (const std::string& name : MyApplication::syncEndEvents())
        observers.push_back(ns::NotificationCenter::defaultCenter().addObserverForNameObjectQueueUsingBlock(
            name, nullptr, nullptr, [&syncEnded](const ns::Notification&) { syncEnded = true; }));

    ui::setApplicationMainRunner([&](ui::Application&) {
        auto& loop = ns::RunLoop::mainRunLoop();
        if (!loop.runUntil([&syncEnded] { return syncEnded; }, syncTimeout))
            std::fprintf(stderr, "%s: the first sync did not end within %.0f seconds\n",
                         MyApplication::programName().c_str(), syncTimeout);
        // From here on the screens run on a test clock that the steps advance.
        ns::TestClock clock(ns::Clock::now());
        ui::ScriptOptions options;
        options.snapshotDirectory = snapshots;
        options.clock = &clock;
        ui::ScriptRunner runner(options);
        if (!script.empty())
            return runner.runFile(script);
        if (!runner.runCommand("wait-idle") || !runner.runCommand("print")) {
            std::fprintf(stderr, "%s: %s\n", MyApplication::programName().c_str(), runner.error().c_str());
            return 1;
        }
        return 0;
    });
    int count = int(rest.size()) - 1;
    return ui::ApplicationMain(count, rest.data(), "", MyAppDelegate::className());
}
