#pragma once
// A recogniser attached to a view; it sees the touches of its view and the views inside it.

#include "ui/TargetAction.h"
#include "ui/Touch.h"

#include <vector>

namespace ui {

class View;

enum class GestureRecognizerState { Possible, Began, Changed, Ended, Cancelled, Failed, Recognized = Ended };

class GestureRecognizer {
public:
    GestureRecognizer() = default;
    template <class T, class M>
    GestureRecognizer(const std::shared_ptr<T>& target, M action) {
        addTargetAction(target, action);
    }
    virtual ~GestureRecognizer() = default;

    template <class T, class M>
    void addTargetAction(const std::shared_ptr<T>& target, M action) {
        actions_.emplace_back(target, action);
    }

    View* view() const { return view_; }
    void setView(View* view) { view_ = view; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    // When true (the default), a recognised gesture cancels the touches in the view instead of ending them.
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool c) { cancelsTouchesInView_ = c; }
    GestureRecognizerState state() const { return state_; }
    Point locationInView(const View* view) const;

    // Offered a finished touch sequence (start and end in window coordinates, whether the
    // finger moved); answers whether it recognised its gesture (and sent its actions).
    virtual bool recognizeTouchSequence(Point start, Point end, bool moved);

protected:
    void sendActions();
    void setState(GestureRecognizerState s) { state_ = s; }
    Point location_;

private:
    View* view_ = nullptr;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    GestureRecognizerState state_ = GestureRecognizerState::Possible;
    std::vector<TargetAction<GestureRecognizer>> actions_;
};

} // namespace ui
