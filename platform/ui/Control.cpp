/*
 * Turns touches into control events and sends them to registered actions. Touch handlers update
 * the highlighted flag and send through sendActionsForControlEvents, which picks entries by event
 * bit mask; state() folds the flags into one value.
 */
#include "ui/Control.h"

namespace ui {

void Control::addActionForControlEvents(TargetAction<Control> action, unsigned events) {
    if (action)
        actions_.push_back({std::move(action), events});
}

void Control::removeTargetActionForControlEvents(const void* target, unsigned events) {
    // A null target matches every target.
    std::erase_if(actions_, [&](const Entry& e) {
        return (e.events & events) && (!target || e.action.hasTarget(target));
    });
}

void Control::sendActionsForControlEvents(unsigned events) {
    // A handler may drop the last outside reference, so the control holds itself until the loop
    // ends.
    auto keep = shared_from_this();
    // Iterating over a copy lets handlers add or remove actions; such changes take effect from the
    // next send.
    auto actions = actions_;
    for (const auto& e : actions)
        if (e.events & events)
            e.action.send(this);
}

size_t Control::actionCountForControlEvents(unsigned events) const {
    size_t n = 0;
    for (const auto& e : actions_)
        if (e.events & events)
            ++n;
    return n;
}

ControlState Control::state() const {
    unsigned s = 0;
    if (highlighted_)
        s |= unsigned(ControlState::Highlighted);
    if (!enabled_)
        s |= unsigned(ControlState::Disabled);
    if (selected_)
        s |= unsigned(ControlState::Selected);
    return ControlState(s);
}

std::shared_ptr<View> Control::hitTestWithEvent(Point p, Event* event) {
    // Refuses before View's test, so subviews of a disabled control are not found through it
    // either.
    if (!enabled_)
        return nullptr;
    return View::hitTestWithEvent(p, event);
}

void Control::touchesBeganWithEvent(const TouchSet&, Event*) {
    highlighted_ = true;
    sendActionsForControlEvents(ControlEventTouchDown);
}

void Control::touchesMovedWithEvent(const TouchSet& touches, Event*) {
    if (auto t = anyObject(touches))
        highlighted_ = pointInsideWithEvent(t->locationInView(this), nullptr);
}

void Control::touchesEndedWithEvent(const TouchSet& touches, Event*) {
    highlighted_ = false;
    auto t = anyObject(touches);
    // The release may fall up to 70 outside: a 100 by 40 control accepts x from -70 to 170 and y
    // from -70 to 110.
    if (t && enabled_ && bounds().insetBy(-70, -70).containsPoint(t->locationInView(this)))
        sendActionsForControlEvents(ControlEventTouchUpInside);
}

void Control::touchesCancelledWithEvent(const TouchSet&, Event*) {
    highlighted_ = false;
}

} // namespace ui
