#pragma once

#include "engine/GUI.h"

#include <initializer_list>
#include <string>

namespace engine {

// A layout option: a fixed width in pixels.
struct GUILayoutOption {
    float width = -1;
};

// The automatic-layout calls of the immediate-mode GUI, for OnGUI. Controls are recorded as the
// pass draws them (GUI::lastDrawn); Button answers true in the pass that clicks it.
struct GUILayout {
    static void BeginArea(const Rect& screenRect);
    static void EndArea();
    static void BeginHorizontal();
    static void EndHorizontal();
    static void Label(const std::string& text, std::initializer_list<GUILayoutOption> options = {});
    static bool Button(const std::string& text, std::initializer_list<GUILayoutOption> options = {});
    // The field's text after this pass's typing, at most maxLength characters.
    static std::string TextField(const std::string& text, int maxLength,
                                 std::initializer_list<GUILayoutOption> options = {});
    static void Space(float pixels);
    static void FlexibleSpace();
    static GUILayoutOption Width(float pixels) { return {pixels}; }
};

} // namespace engine
