/*
 * Reads a text script line by line and turns each command into queued input followed by simulated
 * frames, or into printed state. run strips comments and adds the script name and line number to
 * errors; execute parses one line and dispatches it. Arguments pass through number, count and
 * screenPoint, which throw ScriptError on bad input, so a failed command ends the run. Commands
 * that execute does not know go to EffectCommands before being refused.
 */
#include "ScriptRunner.h"

#include "DocumentViewerController.h"
#include "EffectCommands.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/easytouch/EasyTouch.h"
#include "engine/ngui/UICamera.h"
#include "engine/ngui/UILabel.h"
#include "engine/ngui/UIProgressBar.h"
#include "engine/pdfrenderer/PDFViewer.h"
#include "engine/vuforia/ImageTargetBehaviour.h"
#include "foundation/NumberText.h"

#include <cmath>
#include <cstdio>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>
#include <vector>

using namespace engine;
using easytouch::EasyTouch;

namespace {

// Splits on any whitespace with no quoting, so an object whose name contains a space cannot be
// given as one argument.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;)
        w.push_back(s);
    return w;
}

// Finds inactive objects too, and throws rather than returning null, so callers can use the result
// directly.
Ref<GameObject> object(const std::string& name) {
    auto go = Engine::get().findIncludingInactive(name);
    if (!go)
        throw ScriptError("no object named '" + name + "' in scene '" + Engine::get().activeSceneName() +
                          "'");
    return go;
}

std::string fmt(const Vector3& v) {
    char buf[96];
    auto z = [](float f) { return std::fabs(f) < 0.005f ? 0.0f : f; }; // no "-0.00"
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", z(v.x), z(v.y), z(v.z));
    return buf;
}

} // namespace

float ScriptRunner::number(const std::string& s) {
    // Finite and within float range: "nan", "inf" and overflowing numbers are refused.
    const auto v = ns::finiteNumberFromText(s);
    // The range is tested before the narrowing cast, which could not hold a larger value.
    if (!v || std::fabs(*v) > std::numeric_limits<float>::max())
        throw ScriptError("'" + s + "' is not a finite number");
    return static_cast<float>(*v);
}

// Going through float loses nothing for the accepted whole numbers: 100000 is far below 2^24, up
// to which float holds every integer.
int ScriptRunner::count(const std::string& s) {
    const auto n = ns::wholeNumberInRange(number(s), 1, kMaximumCount);
    if (!n)
        throw ScriptError("'" + s + "' is not a whole number from 1 to " + std::to_string(kMaximumCount));
    return static_cast<int>(*n);
}

Vector2 ScriptRunner::screenPoint(const std::vector<std::string>& w, std::size_t& i) {
    if (i >= w.size())
        throw ScriptError("a screen point is missing");
    // Two numbers are tried first, and i moves only once both have parsed, so a failure falls back
    // to reading w[i] as an object name. "tap 100 200" moves i from 1 to 3, "tap Cube" from 1 to
    // 2.
    if (i + 1 < w.size()) {
        try {
            const Vector2 p{number(w[i]), number(w[i + 1])};
            i += 2;
            return p;
        } catch (const ScriptError&) {
        }
    }
    auto go = object(w[i++]);
    auto cam = Camera::main();
    if (!cam)
        throw ScriptError("the scene has no main camera");
    const Vector3 p = cam->WorldToScreenPoint(go->transform()->position());
    return {p.x, p.y};
}

void ScriptRunner::runFrames(int n) {
    for (int i = 0; i < n; ++i)
        Engine::get().tick(kFrameSeconds);
}

void ScriptRunner::run(std::istream& script, const std::string& scriptName) {
    std::string line;
    // Blank and comment lines are counted as well, so the reported number matches the script file.
    for (int number = 1; std::getline(script, line); ++number) {
        // A '#' starts a comment anywhere in the line, even inside a word.
        const auto hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        if (words(line).empty())
            continue;
        try {
            execute(line);
        } catch (const ScriptError& e) {
            throw ScriptError(scriptName + ":" + std::to_string(number) + ": " + e.what());
        }
    }
}

void ScriptRunner::execute(const std::string& line) {
    const auto w = words(line);
    if (w.empty())
        return;
    const std::string& cmd = w[0];
    // n counts the command word itself: need(3) means two arguments.
    auto need = [&](std::size_t n) {
        if (w.size() != n)
            throw ScriptError("'" + cmd + "' takes " + std::to_string(n - 1) + " argument(s)");
    };
    // Echoed before the arguments are checked, so a command that fails still appears in the
    // output.
    out_ << "> " << line.substr(line.find_first_not_of(" \t")) << "\n";
    if (cmd == "frames") {
        need(2);
        runFrames(count(w[1]));
    } else if (cmd == "found" || cmd == "lost") {
        need(2);
        auto target = vuforia::ImageTargetBehaviour::Find(w[1]);
        if (!target)
            throw ScriptError("no image target named '" + w[1] + "'");
        const bool found = cmd == "found";
        // Queued rather than called here, with a frame run straight after, so the next command
        // starts after that tick.
        Engine::get().queueInput([target, found] { target->SetTracked(found); });
        runFrames(1);
    } else if (cmd == "tap") {
        std::size_t i = 1;
        const Vector2 p = screenPoint(w, i);
        if (i != w.size())
            throw ScriptError("'tap' takes one screen point");
        EasyTouch::QueueTap(p);
        runFrames(1);
    } else if (cmd == "drag" || cmd == "swipe") {
        std::size_t i = 1;
        const Vector2 start = screenPoint(w, i);
        // i already stands past the point, whichever form it had. "drag 100 200 60 0 3" has six
        // words and i = 3; "drag Cube 60 0 3" has five and i = 2.
        if (w.size() != i + 3)
            throw ScriptError("'" + cmd + "' takes a screen point, DX, DY and a frame count");
        const Vector2 delta{number(w[i]), number(w[i + 1])};
        const int n = count(w[i + 2]);
        EasyTouch::QueueTouchStart(start);
        runFrames(1);
        // Picked once, so every step carries the same object even after the pointer has left it.
        const Ref<GameObject> picked = EasyTouch::Pick(start);
        const Vector2 step = delta / static_cast<float>(n);
        for (int k = 1; k <= n; ++k) {
            // Each position is computed from the start, so rounding does not build up. From (100,
            // 200) with delta (60, 0) over 3 frames, the steps are 20 wide and reach x = 120, 140
            // and 160.
            EasyTouch::QueueDragStep(start + step * static_cast<float>(k), step, picked, cmd == "swipe");
            runFrames(1);
        }
    } else if (cmd == "pinch") {
        need(3);
        const float delta = number(w[1]);
        const int n = count(w[2]);
        for (int k = 0; k < n; ++k) {
            // The total is shared evenly: "pinch 50 5" queues five steps of 10, one per frame.
            EasyTouch::QueuePinchStep(delta / static_cast<float>(n));
            runFrames(1);
        }
    } else if (cmd == "press") {
        need(2);
        auto go = object(w[1]);
        // Needed because object() also returns inactive objects.
        if (!go->activeInHierarchy())
            throw ScriptError("'" + w[1] + "' is not active: it cannot be pressed");
        Engine::get().queueInput([go] { ngui::UICamera::Notify(go, "OnClick"); });
        runFrames(1);
    } else if (cmd == "slider") {
        need(3);
        auto bar = object(w[1])->GetComponent<ngui::UIProgressBar>();
        if (!bar)
            throw ScriptError("'" + w[1] + "' has no slider or progress bar");
        const float v = number(w[2]);
        Engine::get().queueInput([bar, v] { bar->setValue(v); });
        runFrames(1);
    } else if (cmd == "print") {
        need(2);
        print(w[1]);
    } else if (!EffectCommands::execute(w, line, *this, out_)) {
        throw ScriptError("unknown command '" + cmd + "'");
    }
}

// The fixed words come first, then EffectCommands, and only then object names, so an object called
// "scene" or "viewer" cannot be printed. No frame is run.
void ScriptRunner::print(const std::string& what) {
    if (what == "scene") {
        out_ << "scene: " << Engine::get().activeSceneName() << "\n";
        return;
    }
    if (what == "viewer") {
        out_ << "viewer: document " << DocumentViewerController::SelectedDocumentIndex;
        Ref<pdfrenderer::PDFViewer> viewer;
        // Keeps the first viewer found and ignores later ones.
        for (auto& go : Engine::get().allObjects())
            if (!viewer)
                viewer = go->GetComponent<pdfrenderer::PDFViewer>();
        if (!viewer)
            out_ << ", no viewer in this scene\n";
        else if (!viewer->isDocumentLoaded())
            out_ << ", nothing shown ("
                 << (viewer->documentLocation().empty() ? "not opened" : viewer->documentLocation()) << ")\n";
        else
            out_ << ", \"" << viewer->documentLocation() << "\", " << viewer->pageCount()
                 << (viewer->pageCount() == 1 ? " page\n" : " pages\n");
        return;
    }
    if (EffectCommands::print(what, out_))
        return;
    auto go = object(what);
    auto t = go->transform();
    out_ << what << ": " << (go->activeSelf() ? "active" : "inactive")
         << (go->activeInHierarchy() ? "" : " (hidden by a parent)") << ", position " << fmt(t->position())
         << ", rotation " << fmt(t->eulerAngles()) << ", scale " << fmt(t->localScale());
    if (auto r = go->GetComponent<Renderer>())
        out_ << ", renderer " << (r->enabled() ? "on" : "off");
    if (auto l = go->GetComponent<ngui::UILabel>())
        out_ << ", text \"" << l->text() << "\"";
    if (auto b = go->GetComponent<ngui::UIProgressBar>()) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", b->value());
        out_ << ", value " << buf;
    }
    out_ << EffectCommands::details(go) << "\n";
}
