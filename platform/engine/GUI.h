#pragma once

#include "engine/Rect.h"

#include <string>
#include <vector>

namespace engine {

// One control an immediate-mode GUI pass drew (GUILayout), in call order.
struct GUIControl {
    enum class Kind {
        Area,
        EndArea,
        Horizontal,
        EndHorizontal,
        Label,
        Button,
        TextField,
        Space,
        FlexibleSpace
    };
    Kind kind = Kind::Label;
    std::string text;   // label text, button caption, text field contents (after the call)
    float width = -1;   // a fixed width in pixels, or -1 for the natural width; the size of a space
    Rect area;          // of an area
    int maxLength = -1; // of a text field
};

// The immediate-mode GUI's pass state. The engine runs one GUI pass a frame (the OnGUI step);
// the pass records what it draws, and a headless run clicks buttons by caption and types into
// the text field through the Simulate functions, which act in the next pass.
struct GUI {
    // The first button of the next pass with this caption reports a click.
    static void SimulateButtonClick(const std::string& caption);
    // Typed into the first text field of the next pass; a '\b' erases the character before it.
    static void SimulateTyping(const std::string& text);
    // What the last pass drew.
    static const std::vector<GUIControl>& lastDrawn();
    // Clicks and typing of the last pass that found no button or text field.
    static const std::vector<std::string>& unmatchedClicks();
    static bool typingUnmatched();

    // Frame loop and GUILayout only.
    static void beginPass();
    static void endPass();
    static void reset();
    static void record(GUIControl c);
    static bool takeClick(const std::string& caption);
    static std::string applyTyping(const std::string& text);
};

} // namespace engine
