#pragma once
// View classes by name, for the "class" of a layout file's views. The platform's own
// classes are known; a custom class (a table cell) registers itself in its source file:
//
//   UI_REGISTER_VIEW_CLASS(MyPricesTableViewCell);

#include <functional>
#include <memory>
#include <string>

namespace ui {

class View;

using ViewFactory = std::function<std::shared_ptr<View>()>;

bool registerViewClass(const std::string& name, ViewFactory factory);
// A new view of the class; none for an unknown name.
std::shared_ptr<View> makeViewOfClass(const std::string& name);

} // namespace ui

#define UI_REGISTER_VIEW_CLASS(Class)                                                                        \
    [[maybe_unused]] static const bool Class##ViewClassRegistered =                                          \
        ::ui::registerViewClass(#Class, [] { return std::make_shared<Class>(); })
