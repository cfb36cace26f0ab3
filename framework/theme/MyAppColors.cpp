/*
 * Keeps the application's palette in one shared object and puts its top bar colours on navigation
 * items and bars. The constructor runs updateColors, which asks a getter for each colour and
 * stores the answer. Some getters give fixed colours, others look up a constant in MyDataManager
 * and fall back to a default. The two navigation methods use the stored colours, so a changed
 * constant has no effect on them or on other readers of the palette until updateColors runs again
 * or the instance is reset.
 */
#include "MyAppColors.h"

#include "foundation/SharedInstance.h"

#include "MyApplication.h"
#include "MyConstants.h"
#include "MyDataManager.h"
#include "MyUtils.h"

#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/TextAttributes.h"
#include "ui/Utf16.h"

namespace {

// A mistyped literal does not fail here: text that does not start with a hex digit, after an
// optional prefix, reads as black.
ui::Color hex(const char* text) {
    return MyUtils::colorFromHexString(std::string(text));
}

} // namespace

// The first call builds the palette, and building it already asks MyDataManager for constants, so
// the data manager has to be usable by then.
std::shared_ptr<MyAppColors> MyAppColors::instance() {
    return ns::SharedInstance<MyAppColors>::shared().get([] { return std::make_shared<MyAppColors>(); });
}

// The next call of instance() builds a new palette from the constants of that moment. Whoever
// still holds the old pointer keeps the old colours.
void MyAppColors::resetInstance() {
    ns::SharedInstance<MyAppColors>::shared().reset();
}

MyAppColors::MyAppColors() {
    updateColors();
}

// Can be called again at any time to pick up changed constants. The lines may stand in any order,
// since no getter reads a stored colour. A new colour needs its line here, or its stored value is
// never set from its getter.
void MyAppColors::updateColors() {
    setColorMainTheme(getColorMainTheme());
    setColorTopBarBackground(getColorTopBarBackground());
    setColorTopBarText(getColorTopBarText());
    setColorHalfBrickTitleText(getColorHalfBrickTitleText());
    setColorHalfBrickTitleBackGround(getColorHalfBrickTitleBackGround());
    setColorGreenBrickTitleText(getColorGreenBrickTitleText());
    setColorGreenBrickTitleBackGround(getColorGreenBrickTitleBackGround());
    setColorYellowBrickTitleText(getColorYellowBrickTitleText());
    // This getter and the red one below are spelled Grick, unlike their setters; a search for
    // Brick misses them.
    setColorYellowBrickTitleBackGround(getColorYellowGrickTitleBackGround());
    setColorRedBrickTitleText(getColorRedBrickTitleText());
    setColorRedBrickTitleBackGround(getColorRedGrickTitleBackGround());
    setColorHalfBrickTitleHelpText(getColorHalfBrickTitleHelpText());
    setColorHalfBrickTitleHelpBackground(getColorHalfBrickTitleHelpBackGround());
    setColorButtonDownloadBackground(getColorButtonDownloadBackground());
    setColorButtonDownloadText(getColorButtonDownloadText());
    setColorButtonOpenMediaBackground(getColorButtonOpenMediaBackground());
    setColorButtonOpenMediaText(getColorButtonOpenMediaText());
    setColorProgressBar(getColorProgressBar());
    setColorPagesManagerBackground(getColorPagesManagerBackground());
    setColorPagesBackground(getColorPagesBackground());
    setColorPagesText(getColorPagesText());
}

ui::Color MyAppColors::getColorFromConstantsWithIDWithDefault(const std::string& key,
                                                              const ui::Color& defaultColor) {
    // A constant that exists wins, whatever its text: "#20346f" gives 32, 52, 111, and text
    // without readable digits gives black. The default stands in only when there is no constant
    // under the key.
    if (auto constant = MyDataManager::instance()->getConstants(key))
        return MyUtils::colorFromHexString(constant->valueString());
    return defaultColor;
}

// From here down to the help background the colours are fixed in the code, and no constant can
// change them.
ui::Color MyAppColors::getColorMainTheme() {
    return hex("#ff0000");
}
ui::Color MyAppColors::getColorTopBarBackground() {
    return hex("#FFFF00");
}
ui::Color MyAppColors::getColorTopBarText() {
    return hex("#20346f");
}
ui::Color MyAppColors::getColorHalfBrickTitleText() {
    return hex("#ffffff");
}
ui::Color MyAppColors::getColorHalfBrickTitleBackGround() {
    return hex("#94c11f");
}
ui::Color MyAppColors::getColorGreenBrickTitleText() {
    return hex("#ffffff");
}
ui::Color MyAppColors::getColorGreenBrickTitleBackGround() {
    return hex("#46CE54");
}
ui::Color MyAppColors::getColorYellowBrickTitleText() {
    return hex("#000000");
}
ui::Color MyAppColors::getColorYellowGrickTitleBackGround() {
    return hex("#E6EC40");
}
ui::Color MyAppColors::getColorRedBrickTitleText() {
    return hex("#ffffff");
}
ui::Color MyAppColors::getColorRedGrickTitleBackGround() {
    return ui::Color::redColor();
}
ui::Color MyAppColors::getColorHalfBrickTitleHelpText() {
    return hex("#777777");
}
ui::Color MyAppColors::getColorHalfBrickTitleHelpBackGround() {
    return hex("#F0F0F0");
}

// From here on each colour can be replaced by a constant under its key. The key has to match the
// stored record exactly; a key that is not found quietly gives the default.
ui::Color MyAppColors::getColorButtonDownloadBackground() {
    return getColorFromConstantsWithIDWithDefault("KEY_SERVER_COLOR_BTN_DOWNLOAD_BACKGROUND", hex("#f9b000"));
}
ui::Color MyAppColors::getColorButtonDownloadText() {
    return getColorFromConstantsWithIDWithDefault("KEY_SERVER_COLOR_BTN_DOWNLOAD_TEXT",
                                                  ui::Color::whiteColor());
}
ui::Color MyAppColors::getColorButtonOpenMediaBackground() {
    return getColorFromConstantsWithIDWithDefault("KEY_SERVER_COLOR_BTN_OPENMEDIA_BACKGROUND",
                                                  hex("#63b5e5"));
}
ui::Color MyAppColors::getColorButtonOpenMediaText() {
    return getColorFromConstantsWithIDWithDefault("KEY_SERVER_COLOR_BTN_OPENMEDIA_TEXT",
                                                  ui::Color::whiteColor());
}
// Has the same default as the open-media background but a key of its own, so either can be changed
// without the other.
ui::Color MyAppColors::getColorProgressBar() {
    return getColorFromConstantsWithIDWithDefault("KEY_SERVER_COLOR_PROGRESS_BAR", hex("#63b5e5"));
}
ui::Color MyAppColors::getColorPagesManagerBackground() {
    return getColorFromConstantsWithIDWithDefault("KEY_SERVER_COLOR_PAGES_MANAGER_BACKGROUND",
                                                  hex("#bee4f9"));
}
ui::Color MyAppColors::getColorPagesBackground() {
    return getColorFromConstantsWithIDWithDefault("KEY_SERVER_COLOR_PAGES_BACKGROUND", hex("#96e0f9"));
}
ui::Color MyAppColors::getColorPagesText() {
    return getColorFromConstantsWithIDWithDefault("KEY_SERVER_COLOR_PAGES_TEXT", hex("#1a9ae3"));
}

void MyAppColors::updateTitleOnNavigationBarWithTitle(const std::shared_ptr<ui::NavigationItem>& item,
                                                      const std::string& title) {
    if (!item)
        return;
    // Each call makes a new label and replaces the title view, so a label from an earlier call
    // keeps its old text and colour until this runs again for its item.
    auto label = std::make_shared<ui::Label>(ui::Rect(0, 2, 200, 44));
    label->setBackgroundColor(ui::Color::clearColor());
    label->setFont(ui::Font::boldSystemFontOfSize(MyApplication::navigationTitleFontSize()));
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setTextColor(colorTopBarText());
    label->setText(ui::uppercaseString(title));
    // The label has a fixed width of 200, so a long title is drawn smaller to fit.
    label->setAdjustsFontSizeToFitWidth(true);
    item->setTitleView(label);
}

void MyAppColors::updateColorsOnNavigationBar(const std::shared_ptr<ui::NavigationController>& nav) {
    if (!nav)
        return;
    auto shared = instance();
    // The background comes from the shared palette, the tint and title colour from this object;
    // called on the shared instance, they are one and the same.
    MyUtils::changeNavigationBarColorWithNav(shared->colorTopBarBackground(), nav);
    auto bar = nav->navigationBar();
    bar->setTintColor(colorTopBarText());
    ui::TextAttributes attributes;
    attributes.foregroundColor = colorTopBarText();
    // The size is fixed at 20 here, while the label made above takes its size from MyApplication.
    attributes.font = ui::Font::boldSystemFontOfSize(20);
    bar->setTitleTextAttributes(attributes);
}
