#pragma once
// A view that takes typed text while it is the first responder (fields, search bars,
// editable text views). A typed "\n" is the return key.

#include <string>

namespace ui {

class KeyInput {
public:
    virtual ~KeyInput() = default;
    virtual bool hasText() const = 0;
    virtual void insertText(const std::string& text) = 0;
    virtual void deleteBackward() = 0;
};

} // namespace ui
