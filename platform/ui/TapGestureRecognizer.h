#pragma once
// Recognises taps: touches that end where they began without moving, with a number of
// fingers and a number of taps in a row.

#include "ui/GestureRecognizer.h"

namespace ui {

class TapGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;

    unsigned numberOfTapsRequired() const { return taps_; }
    void setNumberOfTapsRequired(unsigned n) { taps_ = n; }
    size_t numberOfTouchesRequired() const { return touches_; }
    void setNumberOfTouchesRequired(size_t n) { touches_ = n; }

protected:
    bool recognizeSequence(const TouchSequence& sequence) override;
    bool mayStillRecognizeAfter(const TouchSequence& sequence) const override;

private:
    unsigned taps_ = 1;
    size_t touches_ = 1;
};

} // namespace ui
