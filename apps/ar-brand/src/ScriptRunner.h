#pragma once

#include "engine/Vector2.h"

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

// Drives a headless run from a script: events fed by frame (targets found and lost, taps,
// drags, pinches, button presses, slider values) and prints of the state of named objects.
// Commands: docs/engine-build.md.
class ScriptRunner {
public:
    explicit ScriptRunner(std::ostream& out) : out_(out) {}

    // Runs the script's commands in order; a malformed command raises ScriptError with its line.
    void run(std::istream& script, const std::string& scriptName);
    void runFrames(int n);
    // One command line (without its line number).
    void execute(const std::string& line);

    static constexpr float kFrameSeconds = 1.0f / 30.0f;
    // The largest frame or step count a command takes (about 55 minutes of frames).
    static constexpr long long kMaximumCount = 100000;

    // Arguments as every command reads them (ScriptError when malformed): a finite number within
    // float range; a whole number from 1 to kMaximumCount; a screen point at words[i] ("X Y"
    // pixels or an object's name, seen by the main camera), i moved past it.
    static float number(const std::string& word);
    static int count(const std::string& word);
    static engine::Vector2 screenPoint(const std::vector<std::string>& words, std::size_t& i);

private:
    void print(const std::string& what);
    std::ostream& out_;
};

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
