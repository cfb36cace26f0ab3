#pragma once

#include "ui/Color.h"

#include <memory>
#include <string>

namespace ui {
class NavigationController;
class NavigationItem;
} // namespace ui

// The colour theme (the part the comparison screens use): the top bar's
// colours and the two navigation-bar operations.
class MyAppColors {
public:
    static std::shared_ptr<MyAppColors> instance();

    ui::Color colorTopBarBackground() const { return _colorTopBarBackground; }
    ui::Color colorTopBarText() const { return _colorTopBarText; }

    // A bold, centred, upper-case title label of the top-bar text colour.
    void updateTitleOnNavigationBarWithTitle(const std::shared_ptr<ui::NavigationItem>& item, const std::string& title);
    // The bar's background, button tint and title attributes.
    void updateColorsOnNavigationBar(const std::shared_ptr<ui::NavigationController>& navigation);

private:
    MyAppColors();
    ui::Color _colorTopBarBackground;
    ui::Color _colorTopBarText;
};
