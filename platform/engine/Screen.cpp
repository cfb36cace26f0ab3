/*
 * Keeps one program-wide screen size, 1024 by 768 at first; sizes below 1 become 1.
 */
#include "engine/Screen.h"

namespace engine {

namespace {
int w = 1024, h = 768;
}

int Screen::width() {
    return w;
}
int Screen::height() {
    return h;
}
void Screen::SetResolution(int width, int height) {
    w = width > 0 ? width : 1;
    h = height > 0 ? height : 1;
}

} // namespace engine
