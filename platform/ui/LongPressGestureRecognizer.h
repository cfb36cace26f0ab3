#pragma once
// Recognises a finger held still for a while: it begins once the finger has been down for
// minimumPressDuration without moving further than allowableMovement, and ends when it lifts.

#include "ui/GestureRecognizer.h"

namespace ui {

class LongPressGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    ~LongPressGestureRecognizer() override;

    double minimumPressDuration() const { return minimumPressDuration_; }
    void setMinimumPressDuration(double seconds) { minimumPressDuration_ = seconds; }
    double allowableMovement() const { return allowableMovement_; }
    void setAllowableMovement(double points) { allowableMovement_ = points; }

    void touchSequenceBegan(const TouchSequence& sequence) override;
    void touchSequenceMoved(Point p) override;

protected:
    bool recognizeSequence(const TouchSequence& sequence) override;

private:
    void stopTimer();
    double minimumPressDuration_ = 0.5;
    double allowableMovement_ = 10;
    Point start_;
    std::shared_ptr<ns::Timer> timer_;
};

} // namespace ui
