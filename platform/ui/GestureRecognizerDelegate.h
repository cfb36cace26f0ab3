#pragma once
// What a recogniser asks its delegate.

namespace ui {

class GestureRecognizer;
class Touch;

class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    // Whether the recogniser may see this touch (asked before it is offered the touch's sequence).
    virtual bool gestureRecognizerShouldReceiveTouch(GestureRecognizer*, Touch*) { return true; }
};

} // namespace ui
