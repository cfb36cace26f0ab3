#pragma once
// The on-screen keyboard: shown while a text input is the first responder. Its
// notifications are posted on the default centre with the keyboard's frame in the user
// info (as "{{x, y}, {w, h}}" text) and the animation duration.

#include "ui/Geometry.h"

#include <string>

namespace ui {

inline const std::string KeyboardWillShowNotification = "UIKeyboardWillShowNotification";
inline const std::string KeyboardDidShowNotification = "UIKeyboardDidShowNotification";
inline const std::string KeyboardWillHideNotification = "UIKeyboardWillHideNotification";
inline const std::string KeyboardDidHideNotification = "UIKeyboardDidHideNotification";
inline const std::string KeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
inline const std::string KeyboardAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";
inline const std::string TextFieldTextDidChangeNotification = "UITextFieldTextDidChangeNotification";

class Keyboard {
public:
    static constexpr double height = 216;
    static bool isVisible();
    // The keyboard's frame in screen coordinates (at the bottom of the main screen).
    static Rect frame();
    // Shows or hides it, posting the notifications (called as text inputs gain or lose first responder).
    static void setVisible(bool visible);
};

} // namespace ui
