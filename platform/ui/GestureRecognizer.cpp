/*
 * Decides whether a finished touch sequence is a gesture and when its actions run. An offered
 * sequence passes the enabled flag and the delegate, then the recognise hooks that subclasses
 * override; a match goes to recognize(), which sends the actions at once or holds them on a timer
 * while a recogniser in mustFail_ may still succeed. When that one succeeds, sendRecognized()
 * cancels the timers of those in its waiting_ list.
 */
#include "ui/GestureRecognizer.h"

#include "foundation/Timer.h"
#include "ui/View.h"

namespace ui {

namespace {

// How long a recogniser waiting for another to fail waits for the next tap.
constexpr double failureWaitInterval = 0.35;

} // namespace

Point GestureRecognizer::locationInView(const View* view) const {
    return view ? view->convertPointFromView(location_, nullptr) : location_;
}

void GestureRecognizer::requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other) {
    if (!other || other.get() == this)
        return;
    // The link is kept on both sides, and weakly, so neither recogniser keeps the other alive.
    mustFail_.push_back(other);
    other->waiting_.push_back(weak_from_this());
}

bool GestureRecognizer::receivesTouchSequence(const TouchSequence& sequence) {
    if (!enabled_)
        return false;
    auto d = delegate();
    return !d || !sequence.touch || d->gestureRecognizerShouldReceiveTouch(this, sequence.touch.get());
}

bool GestureRecognizer::offerTouchSequence(const TouchSequence& sequence) {
    return receivesTouchSequence(sequence) && recognizeSequence(sequence);
}

bool GestureRecognizer::recognizeSequence(const TouchSequence& sequence) {
    return sequence.numberOfTouches == 1 &&
           recognizeTouchSequence(sequence.start, sequence.end, sequence.moved);
}

bool GestureRecognizer::recognizeTouchSequence(Point, Point, bool) {
    return false;
}

bool GestureRecognizer::recognize(const TouchSequence& sequence) {
    // A new recognition replaces one still waiting, so at most one timer is pending.
    if (pending_) {
        pending_->invalidate();
        pending_.reset();
    }
    bool wait = false;
    for (auto& w : mustFail_)
        if (auto other = w.lock(); other && other->isEnabled()) {
            // It took this very sequence: this one fails.
            if (sequence.serial && other->recognizedSerial_ == sequence.serial)
                return false;
            if (other->mayStillRecognizeAfter(sequence))
                wait = true;
        }
    // Stored before any action runs, since actions read them, perhaps only after the wait.
    location_ = sequence.end;
    numberOfTouches_ = sequence.numberOfTouches;
    if (!wait) {
        recognizedSerial_ = sequence.serial;
        sendRecognized();
        return true;
    }
    // The timer holds the recogniser weakly: if it is gone when the timer fires, nothing is sent.
    std::weak_ptr<GestureRecognizer> weak = weak_from_this();
    pending_ =
        ns::Timer::scheduledTimerWithTimeIntervalRepeatsBlock(failureWaitInterval, false, [weak](ns::Timer&) {
            if (auto self = weak.lock()) {
                self->pending_.reset();
                self->sendRecognized();
            }
        });
    return true;
}

void GestureRecognizer::sendRecognized() {
    // The recognisers waiting for this one to fail fail themselves.
    for (auto& w : waiting_)
        if (auto other = w.lock(); other && other->pending_) {
            other->pending_->invalidate();
            other->pending_.reset();
        }
    // Actions see the state Ended; afterwards the recogniser is ready for the next sequence.
    setState(GestureRecognizerState::Ended);
    sendActions();
    setState(GestureRecognizerState::Possible);
}

void GestureRecognizer::sendActions() {
    // Iterates over a copy, so an action may add further targets meanwhile.
    auto actions = actions_;
    for (const auto& a : actions)
        a.send(this);
}

} // namespace ui
