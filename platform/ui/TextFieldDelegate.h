#pragma once

#include "ui/Geometry.h"

#include <string>

namespace ui {

class TextField;

// Asked and told about a field's editing; every operation is optional.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
    virtual void textFieldDidBeginEditing(TextField&) {}
    virtual bool textFieldShouldEndEditing(TextField&) { return true; }
    virtual void textFieldDidEndEditing(TextField&) {}
    // range in UTF-16 code units of the current text; answers whether the change is made.
    virtual bool textFieldShouldChangeCharactersInRangeReplacementString(TextField&, Range,
                                                                         const std::string&) {
        return true;
    }
    virtual bool textFieldShouldReturn(TextField&) { return true; }
};

} // namespace ui
