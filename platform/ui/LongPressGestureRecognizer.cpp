/*
 * Turns one-finger touch sequences into a long press with a one-shot timer. A new sequence arms
 * the timer, and moving beyond the allowance cancels it while it is pending. Its firing reports
 * Began, later moves report Changed and the closing call reports Ended.
 */
#include "ui/LongPressGestureRecognizer.h"

#include "foundation/Timer.h"

#include <cmath>

namespace ui {

LongPressGestureRecognizer::~LongPressGestureRecognizer() {
    stopTimer();
}

void LongPressGestureRecognizer::stopTimer() {
    if (timer_) {
        timer_->invalidate();
        timer_.reset();
    }
}

void LongPressGestureRecognizer::touchSequenceBegan(const TouchSequence& sequence) {
    stopTimer();
    setState(GestureRecognizerState::Possible);
    if (sequence.numberOfTouches != 1 || !receivesTouchSequence(sequence))
        return;
    start_ = sequence.start;
    // The block holds the recognizer weakly, so a pending timer does not keep it alive.
    std::weak_ptr<GestureRecognizer> weak = weak_from_this();
    timer_ = ns::Timer::scheduledTimerWithTimeIntervalRepeatsBlock(
        minimumPressDuration_, false, [weak](ns::Timer&) {
            auto self = std::static_pointer_cast<LongPressGestureRecognizer>(weak.lock());
            if (!self)
                return;
            self->timer_.reset();
            self->location_ = self->start_;
            self->setState(GestureRecognizerState::Began);
            self->sendActions();
        });
}

void LongPressGestureRecognizer::touchSequenceMoved(Point p) {
    // Distance is taken from the start point: with an allowance of 10, a move by (6, 8) measures
    // exactly 10 and is ignored.
    if (std::hypot(p.x - start_.x, p.y - start_.y) <= allowableMovement_)
        return;
    if (hasBegun()) {
        location_ = p;
        setState(GestureRecognizerState::Changed);
        sendActions();
    } else {
        stopTimer();
    }
}

bool LongPressGestureRecognizer::recognizeSequence(const TouchSequence& sequence) {
    stopTimer();
    // A lift before the timer fired is no long press.
    if (!hasBegun())
        return false;
    location_ = sequence.end;
    setState(GestureRecognizerState::Ended);
    sendActions();
    setState(GestureRecognizerState::Possible);
    return true;
}

} // namespace ui
