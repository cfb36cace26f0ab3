/*
 * Builds views from a named layout by passing the name, the owner and the owner's bindings to
 * LayoutLoader.
 */
#include "ui/Nib.h"

#include "ui/ViewController.h"

namespace ui {

std::shared_ptr<Nib> Nib::nibWithNibNameBundle(const std::string& name, ns::Bundle*) {
    return std::make_shared<Nib>(name);
}

std::vector<std::shared_ptr<View>> Nib::instantiateWithOwnerOptions(Responder* owner) {
    // Stays null for a null owner, or one that is neither a view controller nor a view.
    const LayoutBindings* bindings = nullptr;
    if (auto* vc = dynamic_cast<ViewController*>(owner))
        bindings = vc->layoutBindings();
    else if (auto* v = dynamic_cast<View*>(owner))
        bindings = v->layoutBindings();
    return {LayoutLoader::loadLayoutWithOwner(name_, owner, bindings)};
}

} // namespace ui
