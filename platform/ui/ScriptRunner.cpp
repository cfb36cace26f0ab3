/*
 * Plays a text script against the running interface, one command per line, and stops at the first
 * that fails. run reads the lines and runCommand picks the handler; a handler either acts and
 * returns true, or stores a message through fail and returns false. After a successful command
 * settle runs the main loop and finishes animations, so the next command meets a screen at rest.
 * Targets are found in the ScreenDescription list or by outlet name, then touched through the key
 * window. With a test clock in the options, time moves when settle or wait advances it; otherwise
 * they wait for real time to pass.
 */
#include "ui/ScriptRunner.h"

#include "foundation/Clock.h"
#include "foundation/Log.h"
#include "foundation/NumberText.h"
#include "foundation/RunLoop.h"
#include "foundation/TestClock.h"
#include "location/LocationManager.h"
#include "ui/AlertPanel.h"
#include "ui/Application.h"
#include "ui/ApplicationMain.h"
#include "ui/Device.h"
#include "ui/KeyInput.h"
#include "ui/LayoutLoader.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/ScreenDescription.h"
#include "ui/ScreenRenderer.h"
#include "ui/TableView.h"
#include "ui/Utf16.h"
#include "ui/ViewControllerClassRegistry.h"
#include "ui/Window.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string_view>

namespace ui {

namespace {

std::string trim(const std::string& s) {
    // The carriage return is included because getline leaves it at the end of lines written with
    // Windows line endings.
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The argument of a command: the rest of the line, without surrounding quotes.
std::string argument(const std::string& rest) {
    std::string a = trim(rest);
    // The length check keeps a lone quote character, which is both first and last, from being
    // taken as a pair.
    if (a.size() >= 2 && a.front() == '"' && a.back() == '"')
        a = a.substr(1, a.size() - 2);
    return a;
}

// "X,Y" of two finite decimal numbers; nothing for other text.
std::optional<Point> pointFromText(std::string_view text) {
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    // Both halves must be numbers, so a button text that merely contains a comma gives nothing and
    // locate goes on to search for it as text.
    auto x = ns::finiteNumberFromText(text.substr(0, comma));
    auto y = ns::finiteNumberFromText(text.substr(comma + 1));
    if (!x || !y)
        return std::nullopt;
    return Point{*x, *y};
}

// An optional count of steps from 1 to the maximum (10 when the text is empty).
std::optional<long long> stepsFromText(const std::string& text, long long maximum) {
    if (text.empty())
        return 10;
    auto n = ns::finiteNumberFromText(text);
    // Text that is no number, and a number that is not whole or is out of range, both give
    // nothing, which the callers report as a usage error. It must not fall back to 10, or a
    // mistyped count would pass unnoticed.
    return n ? ns::wholeNumberInRange(*n, 1, maximum) : std::nullopt;
}

bool isLifecycleVerb(const std::string& verb) {
    return verb == "resign-active" || verb == "enter-background" || verb == "enter-foreground" ||
           verb == "become-active" || verb == "terminate";
}

bool contains(const std::string& haystack, const std::string& needle) {
    return haystack.find(needle) != std::string::npos;
}

// Searches depth first and skips hidden or almost transparent subtrees, with the same limit as the
// screen description. A view is tested before its subviews, and later subviews before earlier ones
// because they lie on top, so of two views with the same outlet name among siblings the upper one
// is found.
std::shared_ptr<View> findOutlet(View& v, const std::string& outlet) {
    if (v.isHidden() || v.alpha() < 0.01)
        return nullptr;
    if (v.outletName() == outlet)
        return std::static_pointer_cast<View>(v.shared_from_this());
    for (auto it = v.subviews().rbegin(); it != v.subviews().rend(); ++it)
        if (auto found = findOutlet(**it, outlet))
            return found;
    return nullptr;
}

void findTables(View& v, std::vector<std::shared_ptr<TableView>>& out) {
    if (v.isHidden() || v.alpha() < 0.01)
        return;
    // The cast goes through a shared pointer so that the caller keeps the tables alive while it
    // scrolls them. The walk continues inside a table, which puts outer tables before nested ones.
    if (auto t = std::dynamic_pointer_cast<TableView>(v.weak_from_this().lock()))
        out.push_back(t);
    for (auto& s : v.subviews())
        findTables(*s, out);
}

} // namespace

ScriptRunner::ScriptRunner(ScriptOptions options) : options_(std::move(options)) {}

// Returns false so that a handler can store its message and leave in one statement. run later puts
// the script name, line number and command in front of the message.
bool ScriptRunner::fail(const std::string& message) {
    error_ = message;
    return false;
}

Window* ScriptRunner::window() {
    return Window::keyWindow().get();
}

// Leaves the interface at rest: no ready work, no running animation, layout done. It repeats
// because work that runs when an animation ends may start another one, and the limit of 100 rounds
// keeps endlessly repeating animations from blocking the script.
void ScriptRunner::settle() {
    auto& loop = ns::RunLoop::mainRunLoop();
    for (int i = 0; i < 100; ++i) {
        loop.runUntilIdle();
        double end = View::animationsEndTime();
        double now = ns::Clock::now();
        if (end <= now)
            break;
        // Steps just past the end, so that rounding can't leave the clock a hair before it. With
        // now at 10 and an end at 10.3 the clock moves to 10.300001, and the next round runs what
        // became due and stops.
        if (options_.clock)
            options_.clock->advance(end - now + 1e-6);
        else
            loop.runUntil([end] { return ns::Clock::now() >= end; }, end - now + 1);
    }
    if (Window* w = window())
        w->layoutIfNeeded();
}

int ScriptRunner::run(std::istream& script, const std::string& scriptName) {
    std::string line;
    int number = 0;
    // Lets the start-up work and first layout finish before the first command looks at the screen.
    settle();
    while (std::getline(script, line)) {
        // Blank lines and comments are counted too, so the number in an error message matches the
        // line in the script.
        ++number;
        std::string command = trim(line);
        if (command.empty() || command[0] == '#')
            continue;
        // After terminate the remaining commands are skipped without an error and the run still
        // counts as passed.
        if (terminated_)
            break;
        if (!runCommand(command)) {
            // The screen is described at the moment of failure, before anything else runs, so the
            // message shows what the command met.
            std::string screen =
                window() ? ScreenDescription::describe(*window()) : std::string("(no window)\n");
            error_ = scriptName + ":" + std::to_string(number) + ": " + command + ": " + error_ +
                     "\nscreen:\n" + screen;
            std::cerr << error_;
            return 1;
        }
    }
    return 0;
}

int ScriptRunner::runFile(const std::string& path) {
    std::error_code ec;
    std::ifstream in;
    // A folder can be opened as a stream on some systems and fails only when read, so the kind of
    // file is checked first. For anything but a regular file the stream stays closed and the next
    // test reports it.
    if (std::filesystem::is_regular_file(path, ec))
        in.open(path);
    if (!in.is_open() || !in) {
        error_ = "cannot read the script " + path +
                 (std::filesystem::is_directory(path, ec) ? ": it is a folder" : "");
        std::cerr << error_ << "\n";
        return 1;
    }
    int result = run(in, path);
    // getline ends the loop in the same way at the end of the file and on a read error. Without
    // this check a script cut short by an error would count as passed.
    if (result == 0 && in.bad()) {
        error_ = "cannot read the script " + path + " to its end";
        std::cerr << error_ << "\n";
        return 1;
    }
    return result;
}

bool ScriptRunner::runCommand(const std::string& line) {
    std::string command = trim(line);
    size_t space = command.find(' ');
    std::string verb = command.substr(0, space);
    std::string rest = space == std::string::npos ? "" : command.substr(space + 1);
    std::string arg = argument(rest);
    // The commands left out of this list use the window without testing it again. A new command
    // may be added here only if it can run with no window at all.
    bool needsWindow = verb != "wait" && verb != "wait-idle" && !isLifecycleVerb(verb) &&
                       verb != "location-authorization" && verb != "location";
    if (!window() && needsWindow)
        return fail("no window is shown");
    bool ok;
    // type gets the text with its quotes because it removes them itself; given arg, it would strip
    // a second pair that was meant to be typed. drag, pinch and location get the raw rest because
    // they split it into words.
    if (verb == "tap" || verb == "double-tap" || verb == "long-press")
        ok = touch(verb, arg);
    else if (verb == "type")
        ok = type(trim(rest));
    else if (verb == "focus")
        ok = focus(arg.size() > 1 && arg[0] == '@' ? arg.substr(1) : arg);
    else if (verb == "select")
        ok = select(arg);
    else if (verb == "press")
        ok = press(arg);
    else if (verb == "back")
        ok = back();
    else if (verb == "drag")
        ok = drag(rest);
    else if (verb == "pinch")
        ok = pinch(rest);
    else if (verb == "wait")
        ok = wait(arg);
    else if (verb == "wait-idle")
        ok = waitIdle();
    else if (verb == "print") {
        // A heading names the screen in a long run's output.
        std::ostream& out = options_.output ? *options_.output : std::cout;
        if (!arg.empty())
            out << "== " << arg << " ==\n";
        // Flushed at once so that the printed screen comes before any error text that follows on
        // the error stream.
        out << ScreenDescription::describe(*window()) << std::flush;
        ok = true;
    } else if (verb == "snapshot")
        ok = snapshot(arg);
    else if (verb == "expect")
        ok = expect(arg, true);
    else if (verb == "expect-not")
        ok = expect(arg, false);
    else if (isLifecycleVerb(verb))
        ok = lifecycle(verb);
    else if (verb == "present")
        ok = present(arg);
    else if (verb == "location-authorization")
        ok = locationAuthorization(arg);
    else if (verb == "location")
        ok = location(rest);
    else
        return fail("unknown command \"" + verb + "\"");
    // A failed command skips this, since settling could change the screen that the error message
    // is about to show.
    if (ok)
        settle();
    return ok;
}

// Turns a target into a window point, trying X,Y first, then @outlet, then visible text. On
// failure p is unused by the callers and the message is already stored.
bool ScriptRunner::locate(const std::string& text, Point& p) {
    if (text.empty())
        return fail("needs a text, @outlet or X,Y");
    Window& w = *window();
    if (auto point = pointFromText(text)) {
        if (!w.bounds().containsPoint(*point))
            return fail("the point " + text + " is off the screen");
        p = *point;
        return true;
    }
    if (text.size() > 1 && text[0] == '@')
        return locateOutlet(text.substr(1), p);
    auto elements = ScreenDescription::elements(w);
    bool alert = w.topAlertView() != nullptr;
    auto tappable = [&](const DescribedElement& e) {
        // While an alert is on top only its own elements match, and without one only the screen's,
        // so a text that appears in both places is taken from the part that can receive the tap.
        if (alert != e.onAlert)
            return false;
        return e.kind == "button" || e.kind == "bar-button" || e.kind == "back" || e.kind == "label" ||
               e.kind == "title" || e.kind == "alert-button" || e.kind == "sheet-button" || e.kind == "thumb";
    };
    const DescribedElement* found = nullptr;
    // The whole list is searched for an exact match before any partial one. With Save all listed
    // above Save, the target Save picks the second button; the target all finds no exact match and
    // takes the first by its partial text.
    for (auto& e : elements)
        if (tappable(e) && e.text == text) {
            found = &e;
            break;
        }
    if (!found)
        for (auto& e : elements)
            if (tappable(e) && contains(e.text, text)) {
                found = &e;
                break;
            }
    if (!found)
        return fail(std::string("no visible button, bar button or label with the text \"") + text + "\"" +
                    (alert ? " on the alert on top" : ""));
    auto view = found->view.lock();
    p = Point{found->frame.midX(), found->frame.midY()};
    auto hit = w.hitTestWithEvent(p, nullptr);
    // The hit view may be a part of the target, or a parent that takes touches for it, such as the
    // button around a label. A view on neither side of that line lies over the target, and the tap
    // would reach the wrong thing, so the command fails and names it.
    if (view && hit && !view->isDescendantOfView(hit.get()) && !hit->isDescendantOfView(view.get())) {
        ScreenElement e;
        std::string what = hit->screenElement(e) ? e.kind : LayoutLoader::className(*hit);
        return fail("\"" + text + "\" is covered by " + what);
    }
    return true;
}

bool ScriptRunner::locateOutlet(const std::string& outlet, Point& p) {
    Window& w = *window();
    auto view = findOutlet(w, outlet);
    if (!view)
        return fail("no visible view with the outlet @" + outlet);
    // Cut to the window first, so that the middle of a view that is partly off the screen is still
    // a point on it.
    Rect f = view->convertRectToView(view->bounds(), &w).intersection(w.bounds());
    if (f.isEmpty())
        return fail("the view @" + outlet + " is off the screen");
    p = Point{f.midX(), f.midY()};
    return true;
}

bool ScriptRunner::touch(const std::string& verb, const std::string& target) {
    Point p;
    if (!locate(target, p))
        return false;
    Window& w = *window();
    if (verb == "tap") {
        w.tapAt(p);
    } else if (verb == "double-tap") {
        w.tapAt(p);
        // Runs what the first tap queued before the second arrives, without moving a test clock,
        // so the two taps stay close enough together in time.
        ns::RunLoop::mainRunLoop().runUntilIdle();
        w.tapAt(p);
    } else {
        // Held still for longer than a long press takes.
        w.touchDown(p);
        // wait runs the loop with the finger down, which lets a long-press timer fire before the
        // finger is lifted.
        if (!wait("0.8"))
            return false;
        w.touchUp(p);
    }
    return true;
}

bool ScriptRunner::type(const std::string& rawText) {
    std::string text = rawText;
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    auto responder = window()->firstResponder();
    auto* input = dynamic_cast<KeyInput*>(responder.get());
    if (!input)
        return fail("no field, search bar or text view has the keyboard (tap or focus one first)");
    // Split into code points so that a character of several bytes goes in whole, as one key press
    // would.
    auto chars = utf8CodePoints(text);
    for (size_t i = 0; i < chars.size(); ++i) {
        // Escapes: \n is the return key, \b deletes the character before the caret, \\ is a backslash.
        if (chars[i] == "\\" && i + 1 < chars.size()) {
            // Takes the next character along with the backslash. Any character other than n or b
            // is typed as it is, which covers the double backslash; a backslash at the very end of
            // the text has no partner and is typed itself.
            const std::string& next = chars[++i];
            if (next == "n")
                input->insertText("\n");
            else if (next == "b")
                input->deleteBackward();
            else
                input->insertText(next);
        } else {
            input->insertText(chars[i]);
        }
        // Work queued by a key press runs before the next one, so the input and its delegates see
        // the text grow one character at a time. If the keyboard moves elsewhere, the rest of the
        // text is dropped and the command still succeeds.
        ns::RunLoop::mainRunLoop().runUntilIdle();
        // The input may have lost the keyboard (a return key that moved on).
        if (window()->firstResponder() != responder)
            break;
    }
    return true;
}

bool ScriptRunner::focus(const std::string& outlet) {
    auto view = findOutlet(*window(), outlet);
    if (!view)
        return fail("no visible view with the outlet @" + outlet);
    if (!dynamic_cast<KeyInput*>(view.get()))
        return fail("@" + outlet + " takes no typing");
    // The view itself may decline, for instance when it is disabled, so its answer decides whether
    // the command passed.
    if (!view->becomeFirstResponder())
        return fail("@" + outlet + " refused the keyboard");
    return true;
}

// Taps the first row, in screen order, whose text contains the given text. Rows in view are tried
// first; then the tables are scrolled one after another. The table in which the row turns up stays
// scrolled, and the others go back to where they were.
bool ScriptRunner::select(const std::string& text) {
    Window& w = *window();
    // Reads the screen afresh on each call, because scrolling replaces the visible rows, and
    // returns a copy because the list it searched is gone afterwards.
    auto findRow = [&]() -> std::optional<DescribedElement> {
        for (auto& e : ScreenDescription::elements(w))
            if (e.kind == "row" && !e.onAlert && contains(e.text, text))
                return e;
        return std::nullopt;
    };
    auto row = findRow();
    if (!row) {
        // Scroll the tables through, as a person looking for the row would.
        std::vector<std::shared_ptr<TableView>> tables;
        findTables(w, tables);
        for (auto& t : tables) {
            Point start = t->contentOffset();
            // A step of 80% of the height makes neighbouring stops overlap, so a row cut at one
            // edge is seen whole at the next stop. The minimum of 1 keeps the loop moving for a
            // table with no height.
            double step = std::max(1.0, t->bounds().height() * 0.8);
            for (double y = 0; !row; y += step) {
                // Read again at each stop, since laying out rows may change the content height.
                // With a height of 500 and a maximum of 900 the stops are 0, 400, 800 and 900: the
                // last step asks for 1200, is cut to 900 and ends the loop.
                double maxY = std::max(0.0, t->maximumContentOffset().y);
                t->setContentOffset(Point{start.x, std::min(y, maxY)});
                // Layout has to run before the search, so that the rows for the new offset exist.
                t->layoutIfNeeded();
                row = findRow();
                if (y >= maxY)
                    break;
            }
            if (!row)
                t->setContentOffset(start);
            else
                break;
        }
    }
    if (!row)
        return fail("no table row contains \"" + text + "\"");
    w.tapAt(Point{row->frame.midX(), row->frame.midY()});
    return true;
}

bool ScriptRunner::press(const std::string& text) {
    Window& w = *window();
    if (!w.topAlertView())
        return fail("no alert or sheet is shown");
    // Points into elements, which therefore has to stay alive and unchanged until the tap. Unlike
    // tap, press needs the button's full text; a partial one fails and the message lists the
    // buttons there are.
    const DescribedElement* found = nullptr;
    auto elements = ScreenDescription::elements(w);
    for (auto& e : elements)
        if (e.onAlert && (e.kind == "alert-button" || e.kind == "sheet-button") && e.text == text) {
            found = &e;
            break;
        }
    if (!found) {
        std::string buttons;
        for (auto& e : elements)
            if (e.onAlert && (e.kind == "alert-button" || e.kind == "sheet-button"))
                buttons += (buttons.empty() ? "" : ", ") + std::string("\"") + e.text + "\"";
        return fail("the alert on top has no button \"" + text + "\" (its buttons: " + buttons + ")");
    }
    w.tapAt(Point{found->frame.midX(), found->frame.midY()});
    return true;
}

bool ScriptRunner::back() {
    Window& w = *window();
    // The description still lists the screen below an alert, so without this check the back button
    // would be found and tapped through the alert.
    if (w.topAlertView())
        return fail("an alert is on top; press one of its buttons first");
    for (auto& e : ScreenDescription::elements(w))
        if (e.kind == "back") {
            w.tapAt(Point{e.frame.midX(), e.frame.midY()});
            return true;
        }
    return fail("the screen has no back button");
}

bool ScriptRunner::drag(const std::string& args) {
    std::istringstream in(args);
    // extra catches a surplus word, which makes the command fail instead of being ignored. A
    // missing step count leaves its text empty and gives 10 steps.
    std::string from, to, stepsText, extra;
    in >> from >> to >> stepsText >> extra;
    auto start = pointFromText(from), finish = pointFromText(to);
    auto steps = stepsFromText(stepsText, MaximumDragSteps);
    if (!start || !finish || !steps || !extra.empty())
        return fail("drag needs X1,Y1 X2,Y2 [STEPS] (finite numbers, from 1 to " +
                    std::to_string(MaximumDragSteps) + " steps)");
    const double x1 = start->x, y1 = start->y, x2 = finish->x, y2 = finish->y;
    Window& w = *window();
    w.touchDown(Point{x1, y1});
    for (long long i = 1; i <= *steps; ++i) {
        // Counts from 1, so the first move already leaves the start and the last one lands on the
        // finish. From y 500 to y 100 in 4 steps the moves go to 400, 300, 200 and 100, and the
        // finger lifts at 100.
        double t = double(i) / double(*steps);
        w.touchMove(Point{x1 + (x2 - x1) * t, y1 + (y2 - y1) * t});
        ns::RunLoop::mainRunLoop().runUntilIdle();
    }
    w.touchUp(Point{x2, y2});
    return true;
}

bool ScriptRunner::pinch(const std::string& args) {
    std::istringstream in(args);
    std::string centreText, fromText, toText, stepsText, extra;
    in >> centreText >> fromText >> toText >> stepsText >> extra;
    auto centre = pointFromText(centreText);
    auto from = ns::finiteNumberFromText(fromText), to = ns::finiteNumberFromText(toText);
    auto steps = stepsFromText(stepsText, MaximumDragSteps);
    // The distances must be above 0, because a pinch is measured as a ratio of finger distances
    // and a start of 0 has none.
    if (!centre || !from || !to || *from <= 0 || *to <= 0 || !steps || !extra.empty())
        return fail("pinch needs X,Y FROM TO [STEPS] (finger distances above 0, from 1 to " +
                    std::to_string(MaximumDragSteps) + " steps)");
    // Two fingers on a horizontal line through the centre, moving apart or together.
    auto fingers = [&](double distance) {
        // The left finger comes first in each call, so the two points keep their order from down
        // to up. A distance of 100 around 200,300 gives 150,300 and 250,300.
        return std::vector<Point>{Point{centre->x - distance / 2, centre->y},
                                  Point{centre->x + distance / 2, centre->y}};
    };
    Window& w = *window();
    w.touchesDown(fingers(*from));
    for (long long i = 1; i <= *steps; ++i) {
        // The distance changes evenly: from 100 to 200 in 2 steps the moves are at 150 and 200.
        w.touchesMove(fingers(*from + (*to - *from) * double(i) / double(*steps)));
        ns::RunLoop::mainRunLoop().runUntilIdle();
    }
    w.touchesUp(fingers(*to));
    return true;
}

bool ScriptRunner::wait(const std::string& secondsText) {
    const auto number = ns::finiteNumberFromText(secondsText);
    if (!number)
        return fail("wait needs a number of seconds; \"" + secondsText + "\" is not a finite number");
    const double seconds = *number;
    if (seconds < 0 || seconds > MaximumWaitSeconds)
        return fail("wait takes from 0 to " + std::to_string(int(MaximumWaitSeconds)) + " seconds");
    auto& loop = ns::RunLoop::mainRunLoop();
    if (options_.clock) {
        // Small steps, so timers set by other timers fire at their time too.
        double left = seconds;
        // The tolerance absorbs the rounding left by repeated subtraction, which could otherwise
        // add a tiny extra step. A wait of 0.12 advances by 0.05, 0.05 and 0.02.
        while (left > 1e-9) {
            double step = std::min(left, 0.05);
            options_.clock->advance(step);
            loop.runUntilIdle();
            left -= step;
        }
    } else if (ns::Clock::isTestClockActive()) {
        // The runner can't advance a clock it doesn't hold, so waiting for that clock to reach a
        // time might never end.
        return fail("a test clock is running that the script runner was not given");
    } else {
        double until = ns::Clock::now() + seconds;
        // The second argument limits the wait in case the condition isn't met, one second beyond
        // the time asked for.
        loop.runUntil([until] { return ns::Clock::now() >= until; }, seconds + 1);
    }
    return true;
}

bool ScriptRunner::waitIdle() {
    auto& loop = ns::RunLoop::mainRunLoop();
    // Measured on the real clock, because work on other threads takes real time even while a test
    // clock stands still. Reaching the 30 seconds is no failure; the script simply goes on.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int quiet = 0;
    // Idle: no work on other threads still to post (a download on its way),
    // and nothing arrived from them for a few tenths of a second.
    while (quiet < 3 && std::chrono::steady_clock::now() < deadline) {
        settle();
        bool ran = loop.runOnce(0.1);
        // The condition is the whole test before the question mark: if something ran or is still
        // pending, the count starts again at 0. Three quiet rounds in a row are needed.
        quiet = ran || ns::RunLoop::hasPendingWork() ? 0 : quiet + 1;
    }
    return true;
}

bool ScriptRunner::snapshot(const std::string& name) {
    // Slashes and double dots are refused, so the picture goes directly into the snapshot folder
    // and the name can't lead out of it.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        return fail("snapshot needs a plain file name");
    std::error_code ec;
    if (!std::filesystem::is_directory(options_.snapshotDirectory, ec))
        return fail("the snapshot folder " + options_.snapshotDirectory + " does not exist");
    // Adds the extension if it is missing: home becomes home.png and home.png stays. A bare .png
    // is not longer than 4 characters, so it counts as a name and becomes .png.png.
    std::string file = name.size() > 4 && name.substr(name.size() - 4) == ".png" ? name : name + ".png";
    std::string path = (std::filesystem::path(options_.snapshotDirectory) / file).string();
    if (!ScreenRenderer::writePNG(*window(), path))
        return fail("cannot write " + path);
    return true;
}

bool ScriptRunner::expect(const std::string& text, bool present) {
    // An empty text is contained in any other, so it would match whatever element is on the
    // screen.
    if (text.empty())
        return fail("expect needs a text");
    bool found = false;
    for (auto& e : ScreenDescription::elements(*window()))
        if (contains(e.text, text) || contains(e.detail, text))
            found = true;
    if (found != present)
        return fail(present ? "no visible text contains \"" + text + "\""
                            : "a visible text contains \"" + text + "\"");
    return true;
}

bool ScriptRunner::lifecycle(const std::string& verb) {
    Application& application = Application::sharedApplication();
    if (verb == "resign-active")
        application.simulateResignActive();
    else if (verb == "enter-background")
        application.simulateEnterBackground();
    else if (verb == "enter-foreground")
        application.simulateEnterForeground();
    else if (verb == "become-active")
        application.simulateBecomeActive();
    else {
        // The other four lifecycle verbs are handled above, so what gets here is terminate. The
        // flag tells run to skip the commands that follow.
        application.simulateTerminate();
        terminated_ = true;
    }
    return true;
}

bool ScriptRunner::present(const std::string& name) {
    auto screen = makeViewControllerOfClass(name);
    if (!screen)
        return fail("no screen class \"" + name + "\" can be presented");
    auto root = window()->rootViewController();
    if (!root)
        return fail("the window has no root screen");
    // Over whatever is presented already, inside a navigation controller of its own.
    while (root->presentedViewController())
        root = root->presentedViewController();
    root->presentViewControllerAnimatedCompletion(NavigationController::initWithRootViewController(screen),
                                                  true, nullptr);
    return true;
}

bool ScriptRunner::locationAuthorization(const std::string& status) {
    static const std::pair<const char*, cl::AuthorizationStatus> statuses[] = {
        {"not-determined", cl::AuthorizationStatusNotDetermined},
        {"restricted", cl::AuthorizationStatusRestricted},
        {"denied", cl::AuthorizationStatusDenied},
        {"always", cl::AuthorizationStatusAuthorizedAlways},
        {"when-in-use", cl::AuthorizationStatusAuthorizedWhenInUse},
    };
    for (auto& [name, value] : statuses)
        if (status == name) {
            cl::LocationManager::simulateAuthorizationStatus(value);
            return true;
        }
    // The names must match exactly, and the message repeats the table's names, so a new entry has
    // to be added in both places.
    return fail("location-authorization needs not-determined, restricted, denied, always or when-in-use");
}

bool ScriptRunner::location(const std::string& args) {
    // Positions: LAT,LON with an optional accuracy in metres after each (5 when left out).
    std::istringstream in(args);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    std::vector<std::shared_ptr<cl::Location>> locations;
    for (size_t i = 0; i < words.size(); ++i) {
        auto position = pointFromText(words[i]);
        double latitude = position ? position->x : 0, longitude = position ? position->y : 0, accuracy = 5;
        // The limits themselves are allowed, so the poles and the 180 degree line are valid
        // positions.
        if (!position || latitude < -90 || latitude > 90 || longitude < -180 || longitude > 180)
            return fail("location needs LAT,LON [ACCURACY] ... (degrees, metres)");
        // A comma tells a position from an accuracy. In 45.1,7.6 10 45.2,7.7 the word 10 belongs
        // to the first position and the second keeps 5. Two accuracies in a row fail, because the
        // second is read as a position.
        if (i + 1 < words.size() && words[i + 1].find(',') == std::string::npos) {
            const auto metres = ns::finiteNumberFromText(words[i + 1]);
            if (!metres || *metres < 0)
                return fail("location needs LAT,LON [ACCURACY] ... (degrees, metres)");
            accuracy = *metres;
            ++i;
        }
        locations.push_back(std::make_shared<cl::Location>(cl::LocationCoordinate2D{latitude, longitude},
                                                           accuracy, ns::Date()));
    }
    if (locations.empty())
        return fail("location needs LAT,LON [ACCURACY] ... (degrees, metres)");
    // Sent after the whole line has been read, so a mistake in a later word leaves no earlier
    // position delivered.
    cl::LocationManager::simulateLocations(locations);
    return true;
}

// Reads a size such as 375x667 into width 375 and height 667. Fractions are accepted; a missing x,
// a side that is no finite number, or one outside 1 to MaximumScreenPoints gives nothing.
std::optional<Size> ScriptRunner::screenSizeFromText(std::string_view text) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos)
        return std::nullopt;
    const auto w = ns::finiteNumberFromText(text.substr(0, x));
    const auto h = ns::finiteNumberFromText(text.substr(x + 1));
    const auto fits = [](const std::optional<double>& d) {
        return d && *d >= 1 && *d <= MaximumScreenPoints;
    };
    if (!fits(w) || !fits(h))
        return std::nullopt;
    return Size{*w, *h};
}

} // namespace ui
