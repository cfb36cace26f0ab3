#pragma once
// A recogniser attached to a view; it sees the touches of its view and the views inside it.

#include "ui/GestureRecognizerDelegate.h"
#include "ui/TargetAction.h"
#include "ui/Touch.h"

#include <vector>

namespace ns {
class Timer;
}

namespace ui {

class View;

enum class GestureRecognizerState { Possible, Began, Changed, Ended, Cancelled, Failed, Recognized = Ended };

// A finished touch sequence as the window offers it to recognisers, in window coordinates.
struct TouchSequence {
    Point start;
    Point end;
    bool moved = false;
    // Fingers that touched together, and taps in a row at about the same place (2 for a double tap).
    size_t numberOfTouches = 1;
    unsigned tapCount = 1;
    // The first finger's touch.
    std::shared_ptr<Touch> touch;
    // Tells one sequence from the next.
    uint64_t serial = 0;
};

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
public:
    GestureRecognizer() = default;
    template <class T, class M> GestureRecognizer(const std::shared_ptr<T>& target, M action) {
        addTargetAction(target, action);
    }
    virtual ~GestureRecognizer() = default;

    template <class T, class M> void addTargetAction(const std::shared_ptr<T>& target, M action) {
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
    // Fingers of the gesture last recognised.
    size_t numberOfTouches() const { return numberOfTouches_; }
    std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<GestureRecognizerDelegate> d) { delegate_ = std::move(d); }
    // This recogniser acts only once the other has failed: while the other may still recognise
    // (a tap recogniser waiting for more taps), this one's actions wait, and are dropped when it does.
    void requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other);

    // Offered a finished touch sequence; answers whether it recognised its gesture. The
    // delegate is asked first. The default offers single-finger sequences to recognizeTouchSequence.
    bool offerTouchSequence(const TouchSequence& sequence);
    // A finger went down in the recogniser's view (continuous gestures start here).
    virtual void touchSequenceBegan(const TouchSequence&) {}
    virtual void touchSequenceMoved(Point) {}
    // Whether a continuous gesture has begun and holds the touch.
    bool hasBegun() const {
        return state_ == GestureRecognizerState::Began || state_ == GestureRecognizerState::Changed;
    }

    // Offered a finished touch sequence (start and end in window coordinates, whether the
    // finger moved); answers whether it recognised its gesture (and sent its actions).
    virtual bool recognizeTouchSequence(Point start, Point end, bool moved);

protected:
    // Whether the recogniser is enabled and its delegate lets it receive the sequence's touch.
    bool receivesTouchSequence(const TouchSequence& sequence);
    virtual bool recognizeSequence(const TouchSequence& sequence);
    void sendActions();
    void setState(GestureRecognizerState s) { state_ = s; }
    // Recognised at the location: sends the actions now, or once the recognisers this one
    // waits for have failed; false when one of those took this very sequence.
    bool recognize(const TouchSequence& sequence);
    // Whether this recogniser may recognise a longer gesture than the sequence shows (more taps).
    virtual bool mayStillRecognizeAfter(const TouchSequence&) const { return false; }
    Point location_;

private:
    void sendRecognized();

    View* view_ = nullptr;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    GestureRecognizerState state_ = GestureRecognizerState::Possible;
    size_t numberOfTouches_ = 1;
    uint64_t recognizedSerial_ = 0;
    std::vector<TargetAction<GestureRecognizer>> actions_;
    std::weak_ptr<GestureRecognizerDelegate> delegate_;
    std::vector<std::weak_ptr<GestureRecognizer>> mustFail_;
    std::vector<std::weak_ptr<GestureRecognizer>> waiting_;
    std::shared_ptr<ns::Timer> pending_;
};

} // namespace ui
