#pragma once
// Screen classes by name, so that automation can bring up a screen that no
// other screen of the application presents (the script step "present NAME"):
//
//   const ui::ViewControllerClassRegistrar<MyLoginViewController> registrar("MyLoginViewController");
//
// A static registrar runs only when the program links its file: put it in a
// file the program refers to.

#include <functional>
#include <memory>
#include <string>

namespace ui {

class ViewController;

using ViewControllerFactory = std::function<std::shared_ptr<ViewController>()>;

void registerViewControllerClass(const std::string& name, ViewControllerFactory factory);
// A new screen of the class; none for an unknown name.
std::shared_ptr<ViewController> makeViewControllerOfClass(const std::string& name);

template <typename T> struct ViewControllerClassRegistrar {
    explicit ViewControllerClassRegistrar(const std::string& name) {
        registerViewControllerClass(name, [] { return std::make_shared<T>(); });
    }
};

} // namespace ui
