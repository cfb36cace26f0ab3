#pragma once

namespace engine {

// The screen's size in pixels (a headless run sets it from the build settings).
struct Screen {
    static int width();
    static int height();
    static void SetResolution(int width, int height);
};

} // namespace engine
