#pragma once
// Layout files: JSON descriptions of view trees in the bundle, "<Name>.layout.json"
// (format: docs/layouts.md). Loading makes the views, binds outlets to the fields and
// actions to the methods named in the owner's (or the top view's) bindings table, and
// fails with a LayoutError naming the file and the view for anything it cannot honour.

#include <memory>
#include <stdexcept>
#include <string>

namespace ui {

class LayoutBindings;
class Responder;
class View;

class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LayoutLoader {
public:
    // Views nested deeper than this are an error (the tree is built recursively).
    static constexpr int MaximumDepth = 100;
    static constexpr const char* fileExtension = "layout.json";
    static bool layoutExists(const std::string& name);
    // The layout of the bundle with that name. With an owner, outlets and actions bind to
    // it through `bindings`; without, to the top view (a table cell) through its own table.
    static std::shared_ptr<View> loadLayoutWithOwner(const std::string& name, Responder* owner,
                                                     const LayoutBindings* bindings);
    // The same from JSON text; `name` only names the layout in errors.
    static std::shared_ptr<View> loadLayoutFromText(const std::string& text, const std::string& name,
                                                    Responder* owner, const LayoutBindings* bindings);
    // The class name of an object, as errors and default layout names use it.
    static std::string className(const Responder& object);
};

} // namespace ui
