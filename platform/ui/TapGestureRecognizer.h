#pragma once
// Recognises a single tap: a touch that ends where it began without moving.

#include "ui/GestureRecognizer.h"

namespace ui {

class TapGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    bool recognizeTouchSequence(Point start, Point end, bool moved) override;
};

} // namespace ui
