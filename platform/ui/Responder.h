#pragma once

namespace ui {

// Base of the objects that take part in event handling.
class Responder {
public:
    virtual ~Responder() = default;
};

} // namespace ui
