#pragma once
// A layout file of the bundle by name, instantiated as often as needed (table cells).

#include "ui/LayoutLoader.h"

#include <memory>
#include <string>
#include <vector>

namespace ns {
class Bundle;
}

namespace ui {

class Responder;
class View;

class Nib {
public:
    explicit Nib(std::string name) : name_(std::move(name)) {}
    // The layout named so in the bundle (the main bundle when none is given).
    static std::shared_ptr<Nib> nibWithNibNameBundle(const std::string& name, ns::Bundle* bundle = nullptr);

    const std::string& name() const { return name_; }
    // New views of the layout; outlets and actions bind to the owner, or (without one) to
    // the top view's own class. Throws LayoutError when the file is missing or wrong.
    std::vector<std::shared_ptr<View>> instantiateWithOwnerOptions(Responder* owner);

private:
    std::string name_;
};

} // namespace ui
