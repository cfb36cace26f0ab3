#include "MyAppColors.h"

#include "MyUtils.h"
#include "foundation/StringCase.h"
#include "ui/Label.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/TextAttributes.h"


std::shared_ptr<MyAppColors> MyAppColors::instance() {
    static std::shared_ptr<MyAppColors> shared(new MyAppColors());
    return shared;
}

MyAppColors::MyAppColors()
    : _colorTopBarBackground(MyUtils::colorFromHexString(std::string("#FFFF00"))),
      _colorTopBarText(MyUtils::colorFromHexString(std::string("#20346f"))) {}

void MyAppColors::updateTitleOnNavigationBarWithTitle(const std::shared_ptr<ui::NavigationItem>& item,
                                                      const std::string& title) {
    if (!item)
        return;
    auto label = std::make_shared<ui::Label>(ui::Rect(0, 2, 200, 44));
    label->setBackgroundColor(ui::Color::clearColor());
    label->setFont(ui::Font::boldSystemFontOfSize(26));
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setTextColor(_colorTopBarText);
    label->setText(ns::uppercaseString(title));
    label->setAdjustsFontSizeToFitWidth(true);
    item->setTitleView(label);
}

void MyAppColors::updateColorsOnNavigationBar(const std::shared_ptr<ui::NavigationController>& navigation) {
    if (!navigation)
        return;
    auto& bar = navigation->navigationBar();
    bar->setBarTintColor(_colorTopBarBackground);
    bar->setTranslucent(false);
    bar->setTintColor(_colorTopBarText);
    ui::TextAttributes attributes;
    attributes.foregroundColor = _colorTopBarText;
    attributes.font = ui::Font::boldSystemFontOfSize(20);
    bar->setTitleTextAttributes(attributes);
}
