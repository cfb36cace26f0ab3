/*
 * Turns script lines into simulated input and then runs a frame so that the scene reacts to it.
 * execute picks the command by its first word, checks the arguments, feeds the input and, for GUI
 * commands, checks after the frame that a control took it. Malformed commands end in a
 * ScriptError, while a false answer means that the word belongs to no command here. print and
 * details change nothing; they turn the state left by the last frame into text.
 */
#include "EffectCommands.h"

#include "EffectObjectPool.h"
#include "ScriptRunner.h"

#include "engine/Engine.h"
#include "engine/GUILayout.h"
#include "engine/GUIText.h"
#include "engine/Input.h"
#include "engine/Light.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Single.h"
#include "engine/Time.h"
#include "foundation/NumberText.h"

#include <cstdio>
#include <ostream>
#include <sstream>

using namespace engine;

namespace {

float numberArg(const std::string& s) {
    float v = 0;
    if (!Single::TryParse(s, v))
        throw ScriptError("'" + s + "' is not a number");
    return v;
}

// The rest of the line after the command word and the given number of further words.
std::string restOfLine(const std::string& line, std::size_t skipWords) {
    std::istringstream in(line);
    std::string w;
    // The loop runs skipWords + 1 times because the command word counts too. With skipWords 0,
    // "gui Slow  motion" gives "Slow  motion": spaces inside the text survive, which joining the
    // split words again would not ensure.
    for (std::size_t i = 0; i <= skipWords; ++i)
        in >> w;
    std::string rest;
    std::getline(in, rest);
    const auto b = rest.find_first_not_of(" \t");
    return b == std::string::npos ? std::string() : rest.substr(b);
}

// Names are compared exactly, including case, and a key that is not in this table is an unknown
// key to the script.
const std::vector<std::pair<const char*, KeyCode>>& keyNames() {
    static const std::vector<std::pair<const char*, KeyCode>> k{
        {"LeftArrow", KeyCode::LeftArrow}, {"RightArrow", KeyCode::RightArrow},
        {"UpArrow", KeyCode::UpArrow},     {"DownArrow", KeyCode::DownArrow},
        {"Delete", KeyCode::Delete},       {"Backspace", KeyCode::Backspace},
        {"Return", KeyCode::Return},       {"Escape", KeyCode::Escape},
        {"Space", KeyCode::Space}};
    return k;
}

// The screen point that ends the command, from words[at] on.
Vector2 lastPointArg(const std::vector<std::string>& w, std::size_t at) {
    // The check below relies on screenPoint moving the index past the words it used. "pointer 10
    // 20" has three words, so the index must go from 1 to 3; a further word leaves it short and is
    // an error.
    const Vector2 p = ScriptRunner::screenPoint(w, at);
    if (at != w.size())
        throw ScriptError("a screen point is 'X Y' or an object's name");
    return p;
}

// One frame with the input fed; what is pressed is released in the frame after.
void pressAndRelease(ScriptRunner& runner, const std::function<void(bool)>& feed) {
    feed(true);
    runner.runFrames(1);
    // The release is fed without running a frame, so the whole press costs the script one frame.
    feed(false);
}

std::string fixed2(float v) {
    char buf[32];
    // Two decimals, so 1.5 reads 1.50. snprintf cuts a longer text to 31 characters and its
    // terminator instead of writing past the buffer.
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

const char* kindName(GUIControl::Kind k) {
    switch (k) {
    case GUIControl::Kind::Area:
        return "area";
    case GUIControl::Kind::EndArea:
        return "end area";
    case GUIControl::Kind::Horizontal:
        return "row";
    case GUIControl::Kind::EndHorizontal:
        return "end row";
    case GUIControl::Kind::Label:
        return "label";
    case GUIControl::Kind::Button:
        return "button";
    case GUIControl::Kind::TextField:
        return "text field";
    case GUIControl::Kind::Space:
        return "space";
    case GUIControl::Kind::FlexibleSpace:
        return "flexible space";
    }
    return "?";
}

} // namespace

namespace EffectCommands {

// The word list must not be empty, since its first word is read at once. The raw line is needed as
// well, for captions and typed text that contain spaces.
bool execute(const std::vector<std::string>& w, const std::string& line, ScriptRunner& runner,
             std::ostream&) {
    const std::string& cmd = w[0];
    if (cmd == "key") {
        if (w.size() != 2)
            throw ScriptError("'key' takes a key name");
        for (const auto& [name, code] : keyNames())
            if (w[1] == name) {
                pressAndRelease(runner, [code](bool down) { Input::SimulateKey(code, down); });
                return true;
            }
        throw ScriptError("unknown key '" + w[1] + "'");
    }
    if (cmd == "pointer") {
        Input::SimulateMousePosition(lastPointArg(w, 1));
        runner.runFrames(1);
        return true;
    }
    if (cmd == "click") {
        if (w.size() < 2)
            throw ScriptError(
                "'click' takes a button (0 left, 1 right, 2 middle) and an optional screen point");
        const float b = numberArg(w[1]);
        // Compared before the conversion to int, so 1.5 is refused and not cut down to button 1; a
        // NaN is refused too.
        if (b != 0 && b != 1 && b != 2)
            throw ScriptError("mouse button '" + w[1] + "' is not 0, 1 or 2");
        // The pointer moves before the press, so the frame with the press already sees it at the
        // new point. Without a point the position is left as it was.
        if (w.size() > 2)
            Input::SimulateMousePosition(lastPointArg(w, 2));
        const int button = static_cast<int>(b);
        pressAndRelease(runner, [button](bool down) { Input::SimulateMouseButton(button, down); });
        return true;
    }
    if (cmd == "axis") {
        if (w.size() != 3)
            throw ScriptError("'axis' takes an axis name and a value");
        // Axis names may not hold spaces in a script; "_" stands for one.
        std::string name = w[1];
        // "axis Mouse_X 0.5" sets the axis "Mouse X" to 0.5. Unlike a key or a button, the axis
        // gets no release afterwards.
        for (char& c : name)
            if (c == '_')
                c = ' ';
        Input::SimulateAxis(name, numberArg(w[2]));
        runner.runFrames(1);
        return true;
    }
    if (cmd == "gui") {
        const std::string caption = restOfLine(line, 0);
        if (caption.empty())
            throw ScriptError("'gui' takes a button caption");
        // The click is only registered by caption here; the frame that draws the GUI has to match
        // it. A click still unmatched after that frame means that no such button was drawn, so the
        // check must come after runFrames.
        GUI::SimulateButtonClick(caption);
        runner.runFrames(1);
        if (!GUI::unmatchedClicks().empty())
            throw ScriptError("no GUI button captioned '" + caption + "' was drawn");
        return true;
    }
    if (cmd == "type" || cmd == "erase") {
        std::string typed;
        if (cmd == "type") {
            typed = restOfLine(line, 0);
        } else {
            if (w.size() != 2)
                throw ScriptError("'erase' takes a number of characters");
            const float n = numberArg(w[1]);
            // The range starts at 1, so "erase 0" is refused. The message names the upper limit
            // just when the number exceeds it.
            const auto whole = ns::wholeNumberInRange(n, 1, ScriptRunner::kMaximumCount);
            if (!whole)
                throw ScriptError("'" + w[1] + "' is not a positive whole number" +
                                  (n > ScriptRunner::kMaximumCount
                                       ? " up to " + std::to_string(ScriptRunner::kMaximumCount)
                                       : std::string()));
            // Erasing is typing backspaces: "erase 3" sends three of them down the same path as
            // ordinary text.
            typed.assign(static_cast<std::size_t>(*whole), '\b');
        }
        GUI::SimulateTyping(typed);
        runner.runFrames(1);
        if (GUI::typingUnmatched())
            throw ScriptError("no GUI text field was drawn");
        return true;
    }
    if (cmd == "take") {
        if (w.size() != 2)
            throw ScriptError("'take' takes a prefab's name");
        auto prefab = Engine::get().findIncludingInactive(w[1]);
        if (!prefab)
            throw ScriptError("no object named '" + w[1] + "'");
        // The copy is taken through the input queue and not by a direct call, and the lambda holds
        // its own reference to the prefab. The result is dropped: when the pool has no copy to
        // give it logs that, and the command still succeeds.
        Engine::get().queueInput([prefab] { EffectObjectPool::TakeCopy(prefab, true); });
        runner.runFrames(1);
        return true;
    }
    return false;
}

bool print(const std::string& what, std::ostream& out) {
    if (what == "gui") {
        out << "gui:";
        if (GUI::lastDrawn().empty())
            out << " nothing drawn";
        out << "\n";
        // Depth counts the open areas and rows, at two spaces each. An area prints after 2 spaces,
        // a row inside it after 4 and that row's button after 6; the end of the row brings the
        // next control back to 4.
        int depth = 1;
        for (const auto& c : GUI::lastDrawn()) {
            // End markers print no line of their own; they only undo the indentation that their
            // opening control added.
            if (c.kind == GUIControl::Kind::EndArea || c.kind == GUIControl::Kind::EndHorizontal) {
                --depth;
                continue;
            }
            out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << kindName(c.kind);
            if (c.kind == GUIControl::Kind::Area)
                out << " (" << c.area.x << ", " << c.area.y << ", " << c.area.width << ", " << c.area.height
                    << ")";
            if (c.kind == GUIControl::Kind::Label || c.kind == GUIControl::Kind::Button ||
                c.kind == GUIControl::Kind::TextField)
                out << " \"" << c.text << "\"";
            // A space shows its size without a label. For other controls a negative width is left
            // out of the line.
            if (c.kind == GUIControl::Kind::Space)
                out << " " << c.width;
            else if (c.width >= 0)
                out << ", width " << c.width;
            if (c.kind == GUIControl::Kind::TextField)
                out << ", at most " << c.maxLength;
            out << "\n";
            if (c.kind == GUIControl::Kind::Area || c.kind == GUIControl::Kind::Horizontal)
                ++depth;
        }
        return true;
    }
    if (what == "copies") {
        int live = 0, active = 0;
        for (auto& go : Engine::get().allObjects())
            if (go->name().ends_with("(Clone)")) {
                ++live;
                // Counts a copy as active only if its parents are active too, so the active number
                // can be lower than the live one.
                active += go->activeInHierarchy() ? 1 : 0;
            }
        out << "copies: " << live << " live, " << active << " active\n";
        return true;
    }
    if (what == "time") {
        out << "time: " << fixed2(Time::time()) << " s, frame " << Time::frameCount() << ", time scale "
            << fixed2(Time::timeScale()) << "\n";
        return true;
    }
    return false;
}

// Each part begins with a comma so that the text can be appended to a line already begun, as in ",
// particles 12 alive emitting, light on 1.50". An object with none of these components gives an
// empty string.
std::string details(const Ref<GameObject>& go) {
    std::string out;
    if (auto ps = go->GetComponent<ParticleSystem>())
        out += ", particles " + std::to_string(ps->particleCount()) +
               (ps->IsAlive(true) ? " alive" : " dead") + (ps->isEmitting() ? " emitting" : "");
    if (auto light = go->GetComponent<Light>())
        out += ", light " + std::string(light->enabled() ? "on " : "off ") + fixed2(light->intensity());
    // A renderer whose material has no name adds nothing.
    if (auto r = go->GetComponent<Renderer>(); r && !r->material().name.empty())
        out += ", material " + r->material().name;
    if (auto text = go->GetComponent<GUIText>())
        out += ", screen text \"" + text->text() + "\"";
    return out;
}

} // namespace EffectCommands
