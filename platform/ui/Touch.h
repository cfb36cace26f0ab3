#pragma once
// A finger on the screen: where it is, in which view it began, and its phase.

#include "ui/Geometry.h"
#include "ui/Responder.h"

#include <memory>
#include <set>

namespace ui {

class View;
class Window;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

class Touch {
public:
    Touch(std::shared_ptr<Window> window, std::shared_ptr<View> view, Point windowLocation, double timestamp);

    // The location in the coordinates of the view (the window's when none).
    Point locationInView(const View* view) const;
    Point previousLocationInView(const View* view) const;
    std::shared_ptr<View> view() const { return view_.lock(); }
    std::shared_ptr<Window> window() const { return window_.lock(); }
    TouchPhase phase() const { return phase_; }
    double timestamp() const { return timestamp_; }
    unsigned tapCount() const { return 1; }

    // Moves the touch (driven by the window's touch dispatch).
    void moveTo(Point windowLocation, double timestamp, TouchPhase phase);

private:
    std::weak_ptr<Window> window_;
    std::weak_ptr<View> view_;
    Point location_;
    Point previous_;
    double timestamp_;
    TouchPhase phase_ = TouchPhase::Began;
};

// Any touch of the set (none for an empty set).
inline std::shared_ptr<Touch> anyObject(const TouchSet& touches) {
    return touches.empty() ? nullptr : *touches.begin();
}

class Event {
public:
    explicit Event(TouchSet touches, double timestamp)
        : touches_(std::move(touches)), timestamp_(timestamp) {}
    const TouchSet& allTouches() const { return touches_; }
    double timestamp() const { return timestamp_; }

private:
    TouchSet touches_;
    double timestamp_;
};

} // namespace ui
