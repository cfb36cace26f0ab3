// The program of a native application (Miradune, Solvenna), linked with
// the application's assembly of the framework:
//
//   <program> [--home DIR] [--backend URL] [--script FILE] [--snapshots DIR]
//             [--size WxH] [--idiom phone|pad]
//
// Launches (with the application's 3-second pause), waits for the first
// backend sync to end, then either prints what the screen shows and exits,
// or runs the automation script (docs/automation.md) and exits with its
// result.

#include "MyAppDelegate.h"
#include "MyApplication.h"
#include "MyCoreDataManager.h"

#include "backend/Settings.h"
#include "cli/CommandLine.h"
#include "foundation/Bundle.h"
#include "foundation/Clock.h"
#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "foundation/Sandbox.h"
#include "foundation/TestClock.h"
#include "ui/ApplicationMain.h"
#include "ui/Device.h"
#include "ui/Screen.h"
#include "ui/ScriptRunner.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// In seconds: the longest wait for the first sync, also quoted in the timeout message.
constexpr double syncTimeout = 120;

// Why a script file cannot be run, or nothing when it can be read.
std::optional<std::string> unreadable(const std::string& path) {
    // With an error code passed in, is_directory does not throw. A missing path simply gives
    // false, and the open below then reports the reason.
    std::error_code error;
    // Folders need their own test, since on some systems opening one as an input stream succeeds
    // and only reading it fails.
    if (std::filesystem::is_directory(path, error))
        return "it is a folder";
    std::ifstream in(path);
    if (!in)
        return std::strerror(errno);
    return std::nullopt;
}

} // namespace

// Everything that can be refused is checked first, then the sandbox, backend, screen and device
// are set, and ui::ApplicationMain comes last. The work after launch is in the lambda given to
// setApplicationMainRunner, so it has to be installed before that call.
int main(int argc, char** argv) {
    const std::string program = MyApplication::programName();
    // The padding puts the second usage line under the options of the first: a program name of 5
    // letters gives 13 spaces.
    cli::CommandLine line(
        program + " [--home DIR] [--backend URL] [--script FILE] [--snapshots DIR]\n" +
            std::string(program.size() + 8, ' ') + "[--size WxH] [--idiom phone|pad]",
        "Launches the application (with its 3-second pause), waits for the first backend sync "
        "to end, then prints the screen and exits, or runs the script's steps on a test clock "
        "(docs/automation.md) and exits with their result.");
    auto& app = line.app();
    // These initial values are the defaults. Empty home, backendURL and script mean that the
    // option was not given, and each is tested that way below.
    std::string home, backendURL, script, snapshots = ".", size = "375x667", idiom = "phone";
    app.add_option("--home", home,
                   "the sandbox folder (default: $APP_HOME, else $XDG_DATA_HOME/" + program +
                       ", else ~/.local/share/" + program + ")")
        ->type_name("DIR");
    app.add_option("--backend", backendURL,
                   "the backend's address (default: $BACKEND_HOST, else the bundle's BackendHost)")
        ->type_name("URL");
    app.add_option("--script", script, "the steps to run (default: none, the screen is printed once)")
        ->type_name("FILE");
    app.add_option("--snapshots", snapshots, "the folder the script's snapshots go into")->type_name("DIR");
    app.add_option("--size", size, "the screen's width and height in points, each from 1 to 10000")
        ->type_name("WxH");
    // Other words are rejected during parsing, so the code below may take whatever is not "pad" to
    // be "phone".
    app.add_option("--idiom", idiom, "the device: phone or pad (tablet layouts)")
        ->type_name("phone|pad")
        ->check(CLI::IsMember({"phone", "pad"}).description(""));
    line.environment("APP_HOME", "the sandbox folder when --home is not given");
    line.environment("XDG_DATA_HOME, HOME", "the default sandbox's parent folder");
    line.environment("APP_BUNDLE", "the bundle folder (default: " + program + ".bundle beside the program)");
    line.environment("BACKEND_HOST", "the backend's address when --backend is not given");
    line.environment("BACKEND_APP_ID, BACKEND_API_KEY", "the backend credentials (default: the bundle's)");
    line.environment("LANGUAGE, LC_ALL, LC_MESSAGES, LANG", "the language of the texts");
    line.environment("MAIL_FROM", "the sender of the mail composer's messages");
    line.environment("MAIL_COMPOSER", "unavailable or failing: the mail composer's other outcomes");
    line.environment("KEYCHAIN_KEY_DIR", "the keychain's key folder (default: $XDG_CONFIG_HOME, else "
                                         "~/.config, then pharma-suite/keychain-keys)");
    line.exitStatus(0, "the screen was printed, or every step of the script passed");
    line.exitStatus(1, "a step failed, the bundle is broken or the store cannot be opened");
    line.exitStatus(2, "a wrong command line, or a script that cannot be read");
    // A status means that the run ends here, before anything has been set up; no status means that
    // the options are filled in.
    if (auto status = line.parse(argc, argv))
        return *status;

    // The option takes any text, so the WxH form and its range are checked here. The default
    // "375x667" gives 375 by 667 points.
    const auto screenSize = ui::ScriptRunner::screenSizeFromText(size);
    if (!screenSize)
        return line.refuse("--size: " + size + " is not WxH with each from 1 to 10000 points");
    // Checked before the launch, so that a mistyped path ends the program at once with the reason,
    // not after a sync that may take up to two minutes.
    if (!script.empty())
        if (auto why = unreadable(script))
            return line.refuse("--script: cannot read " + script + ": " + *why);
    // Set only when given, because an empty value here would replace the defaults named in the
    // help text. It comes before the launch, which is when the store gets opened.
    if (!home.empty())
        ns::Sandbox::setHome(home);
    if (!backendURL.empty())
        backend::Settings::setCommandLineHost(backendURL);
    // A bundle without its properties is the wrong folder or a broken build: nothing could run.
    const ns::Bundle& bundle = ns::Bundle::mainBundle();
    if (!bundle.pathForResourceOfType("Info", "json")) {
        std::fprintf(stderr,
                     "%s: no application bundle at %s (no Info.json): build the program, or set "
                     "APP_BUNDLE to its bundle folder\n",
                     program.c_str(), bundle.bundlePath().c_str());
        return 1;
    }
    // Size and idiom are set before ApplicationMain, so that the first screens are already laid
    // out for them.
    ui::Screen::mainScreen().setSize(*screenSize);
    ui::Device::currentDevice().setUserInterfaceIdiom(idiom == "pad" ? ui::UserInterfaceIdiomPad
                                                                     : ui::UserInterfaceIdiomPhone);

    // The observers and the runner share this flag by reference. It lives in main's frame, which
    // lasts through the whole ApplicationMain call.
    bool syncEnded = false;
    // The tokens are held until main returns. Observing begins before the launch, so that a sync
    // that ends early is not missed, and whichever end event comes first sets the flag.
    std::vector<std::shared_ptr<ns::ObserverToken>> observers;
    for (const std::string& name : MyApplication::syncEndEvents())
        observers.push_back(ns::NotificationCenter::defaultCenter().addObserverForNameObjectQueueUsingBlock(
            name, nullptr, nullptr, [&syncEnded](const ns::Notification&) { syncEnded = true; }));

    ui::setApplicationMainRunner([&](ui::Application&) {
        auto& loop = ns::RunLoop::mainRunLoop();
        // A timeout is reported but does not stop the run: the script or the printout goes on with
        // whatever the store holds.
        if (!loop.runUntil([&syncEnded] { return syncEnded; }, syncTimeout))
            std::fprintf(stderr, "%s: the first sync did not end within %.0f seconds (backend %s)\n",
                         program.c_str(), syncTimeout, backend::Settings::currentSettings().hostURL.c_str());
        // The store is opened by the first sync: one that cannot be opened took nothing in.
        if (!MyCoreDataManager::instance()->hasStore()) {
            std::fprintf(stderr, "%s: the store cannot be opened (see the log above)\n", program.c_str());
            return 1;
        }
        // From here on the screens run on a test clock that the steps advance.
        ns::TestClock clock(ns::Clock::now());
        ui::ScriptOptions options;
        options.snapshotDirectory = snapshots;
        // The options keep a plain pointer, so the clock must outlive the runner. It does, being
        // declared first and therefore destroyed last.
        options.clock = &clock;
        ui::ScriptRunner runner(options);
        if (!script.empty())
            return runner.runFile(script);
        // Without a script, the screen is printed only after it has come to rest. If the wait
        // fails, the print is skipped, and runner.error() tells of the command that failed.
        if (!runner.runCommand("wait-idle") || !runner.runCommand("print")) {
            std::fprintf(stderr, "%s: %s\n", program.c_str(), runner.error().c_str());
            return 1;
        }
        return 0;
    });
    // The application gets the program name alone, as the options have been dealt with above. The
    // array ends in a null pointer as argv does, which the count of 1 leaves out.
    char* arguments[] = {argv[0], nullptr};
    return ui::ApplicationMain(1, arguments, "", MyAppDelegate::className());
}
