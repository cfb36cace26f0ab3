#pragma once

#include <memory>
#include <set>

namespace ui {

class Event;
class Touch;
using TouchSet = std::set<std::shared_ptr<Touch>>;

// Base of the objects that take part in event handling. Responders are always held by
// shared pointers; a responder that does not handle touches passes them to the next one.
class Responder : public std::enable_shared_from_this<Responder> {
public:
    virtual ~Responder() = default;

    virtual std::shared_ptr<Responder> nextResponder() const { return nullptr; }
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool becomeFirstResponder() { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    virtual bool resignFirstResponder() { return true; }
    virtual bool isFirstResponder() const { return false; }

    virtual void touchesBeganWithEvent(const TouchSet& touches, Event* event) {
        if (auto next = nextResponder())
            next->touchesBeganWithEvent(touches, event);
    }
    virtual void touchesMovedWithEvent(const TouchSet& touches, Event* event) {
        if (auto next = nextResponder())
            next->touchesMovedWithEvent(touches, event);
    }
    virtual void touchesEndedWithEvent(const TouchSet& touches, Event* event) {
        if (auto next = nextResponder())
            next->touchesEndedWithEvent(touches, event);
    }
    virtual void touchesCancelledWithEvent(const TouchSet& touches, Event* event) {
        if (auto next = nextResponder())
            next->touchesCancelledWithEvent(touches, event);
    }
};

} // namespace ui
