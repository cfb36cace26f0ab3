/*
 * Keeps one process-wide flag for whether the keyboard is shown and announces changes on the
 * default notification center. Each change posts its will and did notifications back to back.
 */
#include "ui/Keyboard.h"

#include "foundation/Format.h"
#include "foundation/NotificationCenter.h"
#include "ui/Screen.h"

namespace ui {

namespace {
bool visible = false;
}

bool Keyboard::isVisible() {
    return visible;
}

Rect Keyboard::frame() {
    Rect screen = Screen::mainScreen().bounds();
    return Rect(0, screen.height() - height, screen.width(), height);
}

void Keyboard::setVisible(bool show) {
    bool was = visible;
    // Only hiding an already hidden keyboard is dropped.
    if (!show && !was)
        return;
    // Set before posting, so an observer asking isVisible gets the new state even during the will
    // notification.
    visible = show;
    Rect f = frame();
    ns::Dictionary info{
        {KeyboardFrameEndUserInfoKey,
         ns::Value(ns::format("{{%g, %g}, {%g, %g}}", f.minX(), f.minY(), f.width(), f.height()))},
        {KeyboardAnimationDurationUserInfoKey, ns::Value(0.25)},
    };
    auto& center = ns::NotificationCenter::defaultCenter();
    // Moving from one field to another shows the keyboard again, as the platform does.
    center.postNotificationNameObjectUserInfo(
        show ? KeyboardWillShowNotification : KeyboardWillHideNotification, nullptr, info);
    center.postNotificationNameObjectUserInfo(
        show ? KeyboardDidShowNotification : KeyboardDidHideNotification, nullptr, info);
}

} // namespace ui
