#include "ui/TapGestureRecognizer.h"

namespace ui {

bool TapGestureRecognizer::recognizeTouchSequence(Point, Point end, bool moved) {
    if (!isEnabled() || moved) {
        setState(GestureRecognizerState::Failed);
        return false;
    }
    location_ = end;
    setState(GestureRecognizerState::Ended);
    sendActions();
    setState(GestureRecognizerState::Possible);
    return true;
}

} // namespace ui
