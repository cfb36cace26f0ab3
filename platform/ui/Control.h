/*
 * Adds a list of target-action entries and three state flags to View. Each entry carries a mask of
 * event bits; a send reaches the entries whose mask shares a bit with the events sent. The flag
 * setters only change their flag, and hit testing, touch handling and state() read it later.
 */
#pragma once
// A view that sends actions to targets for control events (touch up inside...).

#include "ui/TargetAction.h"
#include "ui/View.h"

#include <vector>

namespace ui {

class Control : public View {
public:
    using View::View;

    template <class T, class M>
    void addTargetActionForControlEvents(const std::shared_ptr<T>& target, M action, unsigned events) {
        addActionForControlEvents(TargetAction<Control>(target, action), events);
    }
    void addActionForControlEvents(TargetAction<Control> action, unsigned events);
    void removeTargetActionForControlEvents(const void* target, unsigned events);
    void sendActionsForControlEvents(unsigned events);
    // The number of actions added for any of the events.
    size_t actionCountForControlEvents(unsigned events) const;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool isSelected() const { return selected_; }
    void setSelected(bool s) { selected_ = s; }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool h) { highlighted_ = h; }
    ControlState state() const;

    std::shared_ptr<View> hitTestWithEvent(Point p, Event* event) override;
    void touchesBeganWithEvent(const TouchSet& touches, Event* event) override;
    void touchesMovedWithEvent(const TouchSet& touches, Event* event) override;
    void touchesEndedWithEvent(const TouchSet& touches, Event* event) override;
    void touchesCancelledWithEvent(const TouchSet& touches, Event* event) override;

private:
    struct Entry {
        TargetAction<Control> action;
        unsigned events;
    };
    // Sent in the order added; adding the same action twice makes two entries and two sends.
    std::vector<Entry> actions_;
    // While false, hitTestWithEvent gives null and a touch that ends sends no touch-up-inside.
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
};

} // namespace ui
