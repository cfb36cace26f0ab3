#pragma once

#include "ui/Color.h"

#include <memory>
#include <mutex>
#include <string>

namespace ui {
class NavigationController;
class NavigationItem;
} // namespace ui

// The colour theme: twenty-one named colours, worked out once when the theme is first
// asked for (eight of them from "KEY_SERVER_COLOR_" constants of the store), and the
// colouring of the screens' navigation bars.
class MyAppColors {
public:
    static std::shared_ptr<MyAppColors> instance();
    // For tests: the next instance() makes a fresh one, as in a new process.
    static void resetInstance();
    MyAppColors();

    // Fills every colour, in table order, from its computing method.
    void updateColors();

    // The colour of the constant with that key (its valueString read as hexadecimal), else the default.
    static ui::Color getColorFromConstantsWithIDWithDefault(const std::string& key,
                                                            const ui::Color& defaultColor);

    // A bold 26-point, centred, upper-case title label in the top-bar text colour as the item's title view.
    void updateTitleOnNavigationBarWithTitle(const std::shared_ptr<ui::NavigationItem>& item,
                                             const std::string& title);
    // Bar colour, button tint and title attributes of the controller's navigation bar.
    void updateColorsOnNavigationBar(const std::shared_ptr<ui::NavigationController>& nav);

    // Computing methods (three are spelled apart from their properties, as they always were).
    ui::Color getColorMainTheme();
    ui::Color getColorTopBarBackground();
    ui::Color getColorTopBarText();
    ui::Color getColorHalfBrickTitleText();
    ui::Color getColorHalfBrickTitleBackGround();
    ui::Color getColorGreenBrickTitleText();
    ui::Color getColorGreenBrickTitleBackGround();
    ui::Color getColorYellowBrickTitleText();
    ui::Color getColorYellowGrickTitleBackGround();
    ui::Color getColorRedBrickTitleText();
    ui::Color getColorRedGrickTitleBackGround();
    ui::Color getColorHalfBrickTitleHelpText();
    ui::Color getColorHalfBrickTitleHelpBackGround();
    ui::Color getColorButtonDownloadBackground();
    ui::Color getColorButtonDownloadText();
    ui::Color getColorButtonOpenMediaBackground();
    ui::Color getColorButtonOpenMediaText();
    ui::Color getColorProgressBar();
    ui::Color getColorPagesManagerBackground();
    ui::Color getColorPagesBackground();
    ui::Color getColorPagesText();

#define MY_APP_COLOR_PROPERTY(name, Name)                                                                    \
    ui::Color name() const {                                                                                 \
        std::lock_guard lock(mutex_);                                                                        \
        return name##_;                                                                                      \
    }                                                                                                        \
    void set##Name(const ui::Color& c) {                                                                     \
        std::lock_guard lock(mutex_);                                                                        \
        name##_ = c;                                                                                         \
    }
    MY_APP_COLOR_PROPERTY(colorMainTheme, ColorMainTheme)
    MY_APP_COLOR_PROPERTY(colorTopBarBackground, ColorTopBarBackground)
    MY_APP_COLOR_PROPERTY(colorTopBarText, ColorTopBarText)
    MY_APP_COLOR_PROPERTY(colorHalfBrickTitleText, ColorHalfBrickTitleText)
    MY_APP_COLOR_PROPERTY(colorHalfBrickTitleBackGround, ColorHalfBrickTitleBackGround)
    MY_APP_COLOR_PROPERTY(colorGreenBrickTitleText, ColorGreenBrickTitleText)
    MY_APP_COLOR_PROPERTY(colorGreenBrickTitleBackGround, ColorGreenBrickTitleBackGround)
    MY_APP_COLOR_PROPERTY(colorYellowBrickTitleText, ColorYellowBrickTitleText)
    MY_APP_COLOR_PROPERTY(colorYellowBrickTitleBackGround, ColorYellowBrickTitleBackGround)
    MY_APP_COLOR_PROPERTY(colorRedBrickTitleText, ColorRedBrickTitleText)
    MY_APP_COLOR_PROPERTY(colorRedBrickTitleBackGround, ColorRedBrickTitleBackGround)
    MY_APP_COLOR_PROPERTY(colorHalfBrickTitleHelpText, ColorHalfBrickTitleHelpText)
    MY_APP_COLOR_PROPERTY(colorHalfBrickTitleHelpBackground, ColorHalfBrickTitleHelpBackground)
    MY_APP_COLOR_PROPERTY(colorButtonDownloadBackground, ColorButtonDownloadBackground)
    MY_APP_COLOR_PROPERTY(colorButtonDownloadText, ColorButtonDownloadText)
    MY_APP_COLOR_PROPERTY(colorButtonOpenMediaBackground, ColorButtonOpenMediaBackground)
    MY_APP_COLOR_PROPERTY(colorButtonOpenMediaText, ColorButtonOpenMediaText)
    MY_APP_COLOR_PROPERTY(colorProgressBar, ColorProgressBar)
    MY_APP_COLOR_PROPERTY(colorPagesManagerBackground, ColorPagesManagerBackground)
    MY_APP_COLOR_PROPERTY(colorPagesBackground, ColorPagesBackground)
    MY_APP_COLOR_PROPERTY(colorPagesText, ColorPagesText)
#undef MY_APP_COLOR_PROPERTY

private:
    mutable std::mutex mutex_;
    ui::Color colorMainTheme_, colorTopBarBackground_, colorTopBarText_, colorHalfBrickTitleText_,
        colorHalfBrickTitleBackGround_, colorGreenBrickTitleText_, colorGreenBrickTitleBackGround_,
        colorYellowBrickTitleText_, colorYellowBrickTitleBackGround_, colorRedBrickTitleText_,
        colorRedBrickTitleBackGround_, colorHalfBrickTitleHelpText_, colorHalfBrickTitleHelpBackground_,
        colorButtonDownloadBackground_, colorButtonDownloadText_, colorButtonOpenMediaBackground_,
        colorButtonOpenMediaText_, colorProgressBar_, colorPagesManagerBackground_, colorPagesBackground_,
        colorPagesText_;
};
