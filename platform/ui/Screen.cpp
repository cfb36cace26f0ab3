/*
 * Creates the shared screen on first use and keeps it, with any size set, for the process's
 * lifetime.
 */
#include "ui/Screen.h"

namespace ui {

Screen& Screen::mainScreen() {
    static Screen screen;
    return screen;
}

} // namespace ui
