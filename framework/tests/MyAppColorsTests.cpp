// The colour theme: defaults, server colours read once at creation, the bar operations.
#include "TestHome.h"

#include "MyAppColors.h"
#include "MyConstants.h"
#include "MyCoreDataManager.h"

#include "ui/Label.h"
#include "ui/NavigationController.h"

namespace {

// Inserts one MyConstants row through the shared data manager and leaves it unsaved, so a theme
// built afterwards has to find pending rows too. The cast result is used at once, which means the
// entity name must keep mapping to the MyConstants class.
void addConstant(const std::string& key, const std::optional<std::string>& value) {
    auto c =
        std::dynamic_pointer_cast<MyConstants>(MyCoreDataManager::instance()->createEntity("MyConstants"));
    c->setKey(key);
    c->setValueString(value);
    // Every row made here is ENABLED, so these tests say nothing about rows with another status.
    c->setStatus("ENABLED");
}

// Takes components from 0 to 255 and scales them to the 0 to 1 range. The divisor has to be a
// floating value: 0x94 is 148 and gives about 0.58, where integer division would give 0.
ui::Color rgb(int r, int g, int b) {
    return ui::Color::colorWithRedGreenBlueAlpha(r / 255.0, g / 255.0, b / 255.0, 1);
}

// Compares component by component with a tolerance of 1e-6. One step of an 8-bit component is
// 1/255, about 0.0039, so rounding passes while a component that is off by one still fails.
void expectColor(const ui::Color& actual, const ui::Color& expected, const std::string& what) {
    EXPECT_NEAR(actual.red(), expected.red(), 1e-6) << what;
    EXPECT_NEAR(actual.green(), expected.green(), 1e-6) << what;
    EXPECT_NEAR(actual.blue(), expected.blue(), 1e-6) << what;
    EXPECT_NEAR(actual.alpha(), expected.alpha(), 1e-6) << what;
}

} // namespace

TEST(MyAppColors, WithoutServerColoursEveryColourIsItsDefault) {
    TestHome home;
    MyAppColors theme;
    const ui::Color white = ui::Color::whiteColor();
    // Each row holds a name, the colour the theme answers and the colour expected. The getters run
    // while the table is being built, before any comparison.
    std::vector<std::pair<std::string, std::pair<ui::Color, ui::Color>>> table{
        {"mainTheme", {theme.colorMainTheme(), rgb(255, 0, 0)}},
        {"topBarBackground", {theme.colorTopBarBackground(), rgb(255, 255, 0)}},
        {"topBarText", {theme.colorTopBarText(), rgb(32, 52, 111)}},
        {"halfBrickTitleText", {theme.colorHalfBrickTitleText(), rgb(255, 255, 255)}},
        {"halfBrickTitleBackGround", {theme.colorHalfBrickTitleBackGround(), rgb(0x94, 0xc1, 0x1f)}},
        {"greenBrickTitleText", {theme.colorGreenBrickTitleText(), rgb(255, 255, 255)}},
        {"greenBrickTitleBackGround", {theme.colorGreenBrickTitleBackGround(), rgb(0x46, 0xCE, 0x54)}},
        {"yellowBrickTitleText", {theme.colorYellowBrickTitleText(), rgb(0, 0, 0)}},
        {"yellowBrickTitleBackGround", {theme.colorYellowBrickTitleBackGround(), rgb(0xE6, 0xEC, 0x40)}},
        {"redBrickTitleText", {theme.colorRedBrickTitleText(), rgb(255, 255, 255)}},
        {"redBrickTitleBackGround", {theme.colorRedBrickTitleBackGround(), ui::Color::redColor()}},
        {"halfBrickTitleHelpText", {theme.colorHalfBrickTitleHelpText(), rgb(0x77, 0x77, 0x77)}},
        {"halfBrickTitleHelpBackground", {theme.colorHalfBrickTitleHelpBackground(), rgb(0xF0, 0xF0, 0xF0)}},
        {"buttonDownloadBackground", {theme.colorButtonDownloadBackground(), rgb(0xf9, 0xb0, 0x00)}},
        {"buttonDownloadText", {theme.colorButtonDownloadText(), white}},
        {"buttonOpenMediaBackground", {theme.colorButtonOpenMediaBackground(), rgb(0x63, 0xb5, 0xe5)}},
        {"buttonOpenMediaText", {theme.colorButtonOpenMediaText(), white}},
        {"progressBar", {theme.colorProgressBar(), rgb(0x63, 0xb5, 0xe5)}},
        {"pagesManagerBackground", {theme.colorPagesManagerBackground(), rgb(0xbe, 0xe4, 0xf9)}},
        {"pagesBackground", {theme.colorPagesBackground(), rgb(0x96, 0xe0, 0xf9)}},
        {"pagesText", {theme.colorPagesText(), rgb(0x1a, 0x9a, 0xe3)}},
    };
    // The name goes along as the message because every mismatch is reported from the same lines
    // inside expectColor.
    for (auto& [name, colors] : table)
        expectColor(colors.first, colors.second, name);
}

TEST(MyAppColors, ServerColoursAreReadWithOrWithoutHashAndUnreadableOnesGiveBlack) {
    TestHome home;
    addConstant("KEY_SERVER_COLOR_PROGRESS_BAR", "#00ff00");
    addConstant("KEY_SERVER_COLOR_PAGES_TEXT", "00ff00");
    // A row whose text cannot be parsed still counts as present, so the answer is black and the
    // default is not used.
    addConstant("KEY_SERVER_COLOR_BTN_DOWNLOAD_TEXT", "zz");
    // The row exists but its value is empty. This differs from having no row at all, the case
    // checked last with the download background.
    addConstant("KEY_SERVER_COLOR_BTN_OPENMEDIA_TEXT", std::nullopt);
    // The theme has to be built after the rows, because its constructor is where they are read.
    MyAppColors theme;
    // Both spellings parse to red 0x00, green 0xff and blue 0x00, that is 0, 1, 0 after scaling.
    expectColor(theme.colorProgressBar(), rgb(0, 255, 0), "with #");
    expectColor(theme.colorPagesText(), rgb(0, 255, 0), "without #");
    expectColor(theme.colorButtonDownloadText(), ui::Color::blackColor(),
                "not hexadecimal: black, not the default");
    expectColor(theme.colorButtonOpenMediaText(), ui::Color::blackColor(), "no text");
    expectColor(theme.colorButtonDownloadBackground(), rgb(0xf9, 0xb0, 0x00), "no constant: the default");
}

TEST(MyAppColors, TheSharedThemeReadsTheConstantsOnlyWhenFirstAskedFor) {
    TestHome home;
    addConstant("KEY_SERVER_COLOR_PROGRESS_BAR", "#00ff00");
    // The first call creates the shared theme and reads the rows present now. A shared theme left
    // from an earlier test would not have seen this progress bar colour.
    auto first = MyAppColors::instance();
    // Added between the two calls, so a second read of the constants would show up as red pages
    // text below.
    addConstant("KEY_SERVER_COLOR_PAGES_TEXT", "#ff0000");
    auto second = MyAppColors::instance();
    EXPECT_EQ(first, second);
    expectColor(second->colorProgressBar(), rgb(0, 255, 0), "read at creation");
    expectColor(second->colorPagesText(), rgb(0x1a, 0x9a, 0xe3),
                "arrived later: unchanged until the next start");
}

TEST(MyAppColors, TheBarTitleIsAnUpperCaseBoldLabelAndTheBarTakesTheThemeColours) {
    TestHome home;
    MyAppColors theme;
    auto screen = std::make_shared<ui::ViewController>();
    auto nav = ui::NavigationController::initWithRootViewController(screen);
    // The accented letter takes two bytes in UTF-8, so the title must be upper-cased by character.
    // Working byte by byte with plain ASCII rules would leave the ù small.
    theme.updateTitleOnNavigationBarWithTitle(screen->navigationItem(), "Scegli uno o più farmaci");
    auto label = std::dynamic_pointer_cast<ui::Label>(screen->navigationItem()->titleView());
    // A title view of another type makes the cast null, and the checks below dereference the
    // label.
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "SCEGLI UNO O PIÙ FARMACI");
    // The label has its own size of 26. The bar's title attributes, checked further down, use 20,
    // so the two are set separately.
    EXPECT_EQ(label->font(), ui::Font::boldSystemFontOfSize(26));
    EXPECT_EQ(label->textAlignment(), ui::TextAlignment::Center);
    EXPECT_TRUE(label->adjustsFontSizeToFitWidth());
    EXPECT_EQ(label->frame(), ui::Rect(0, 2, 200, 44));
    expectColor(label->textColor(), rgb(32, 52, 111), "title colour");
    expectColor(label->backgroundColor(), ui::Color::clearColor(), "clear background");

    // Works on the bar of the whole navigation controller, while the title call above changed one
    // screen's navigation item. With no server rows the background default fills the bar, and the
    // top bar text colour serves both buttons and title.
    theme.updateColorsOnNavigationBar(nav);
    auto bar = nav->navigationBar();
    ASSERT_TRUE(bar->barTintColor());
    expectColor(*bar->barTintColor(), rgb(255, 255, 0), "bar colour");
    EXPECT_FALSE(bar->isTranslucent());
    expectColor(bar->tintColor(), rgb(32, 52, 111), "button tint");
    ASSERT_TRUE(bar->titleTextAttributes());
    expectColor(*bar->titleTextAttributes()->foregroundColor, rgb(32, 52, 111), "title attribute colour");
    EXPECT_EQ(*bar->titleTextAttributes()->font, ui::Font::boldSystemFontOfSize(20));
}
