#include "ui/TapGestureRecognizer.h"

namespace ui {

bool TapGestureRecognizer::recognizeSequence(const TouchSequence& sequence) {
    // A one-tap recogniser takes every tap of a row; others the tap that completes their count.
    bool taps = taps_ <= 1 || sequence.tapCount == taps_;
    if (sequence.moved || sequence.numberOfTouches != touches_ || !taps) {
        setState(GestureRecognizerState::Failed);
        setState(GestureRecognizerState::Possible);
        return false;
    }
    return recognize(sequence);
}

bool TapGestureRecognizer::mayStillRecognizeAfter(const TouchSequence& sequence) const {
    return !sequence.moved && sequence.numberOfTouches == touches_ && taps_ >= sequence.tapCount;
}

} // namespace ui
