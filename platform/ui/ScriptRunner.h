#pragma once
// Drives an application as a person would, one command a line (docs/automation.md):
//
//   tap|double-tap|long-press TEXT|@outlet|X,Y   type TEXT   focus @outlet   select TEXT   press TEXT   back
//   drag X1,Y1 X2,Y2 [STEPS]   wait SECONDS   wait-idle   print   snapshot NAME
//   expect TEXT   expect-not TEXT
//   resign-active   enter-background   enter-foreground   become-active   terminate
//   present NAME   location-authorization STATUS   location LAT,LON [ACCURACY] [LAT,LON [ACCURACY]]...
//
// A step that cannot be carried out stops the run with a message naming the line; so does a
// number that is not finite or out of its command's range.

#include "ui/Geometry.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace ns {
class TestClock;
}

namespace ui {

class Window;

struct ScriptOptions {
    // Where "snapshot NAME" writes NAME.png.
    std::string snapshotDirectory = ".";
    // The clock "wait" advances; without one it waits in real time.
    ns::TestClock* clock = nullptr;
    // Where "print" writes (standard output when null).
    std::ostream* output = nullptr;
};

class ScriptRunner {
public:
    // Bounds of what a script may ask for: numbers beyond them (and NaN or infinities) are refused.
    static constexpr double MaximumWaitSeconds = 3600;
    static constexpr long long MaximumDragSteps = 1000;
    static constexpr double MaximumScreenPoints = 10000;

    explicit ScriptRunner(ScriptOptions options);

    // Runs every line; answers 0, or 1 at the first failing step (see error()).
    int run(std::istream& script, const std::string& scriptName = "script");
    int runFile(const std::string& path);
    // One command; false with error() set when it cannot be carried out.
    bool runCommand(const std::string& line);
    const std::string& error() const { return error_; }

    // Runs posted work and finishes running animations (advancing the test clock to their end).
    void settle();

    // A screen size written "WxH" in points, each from 1 to MaximumScreenPoints
    // (a program's "--size"); nothing for any other text.
    static std::optional<Size> screenSizeFromText(std::string_view text);

private:
    bool fail(const std::string& message);
    Window* window();
    // The point of a target: "X,Y" in window points, "@outlet", or a visible control's text.
    bool locate(const std::string& target, Point& p);
    bool locateOutlet(const std::string& outlet, Point& p);
    // tap, double-tap or long-press at a target.
    bool touch(const std::string& verb, const std::string& target);
    bool type(const std::string& text);
    bool focus(const std::string& outlet);
    bool select(const std::string& text);
    bool press(const std::string& text);
    bool back();
    bool drag(const std::string& args);
    bool pinch(const std::string& args);
    bool wait(const std::string& seconds);
    bool waitIdle();
    bool snapshot(const std::string& name);
    bool expect(const std::string& text, bool present);
    bool lifecycle(const std::string& verb);
    bool present(const std::string& name);
    bool locationAuthorization(const std::string& status);
    bool location(const std::string& args);

    ScriptOptions options_;
    std::string error_;
    // Set by "terminate": the lines after it are not run.
    bool terminated_ = false;
};

} // namespace ui
