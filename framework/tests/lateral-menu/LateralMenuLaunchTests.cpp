// With the side menu switched on, the launch makes the reveal controller
// with the menu, and MySystem's open and close reach it.
#include "AccessTestSupport.h"

#include "MyAppDelegate.h"
#include "MyHome2ViewController.h"
#include "MyLateralMenuViewController.h"
#include "MySystem.h"

#include "ui/Application.h"
#include "ui/Label.h"
#include "ui/RevealViewController.h"

namespace {
// Adds nothing to ScreenTest, whose window, runner and screenText the test uses; it only gives
// this suite its own name.
class LateralMenuLaunch : public ScreenTest {};
} // namespace

TEST_F(LateralMenuLaunch, TheRootIsTheRevealControllerWithTheHomeInFrontAndTheMenuOnTheLeft) {
    // Stops the build when the side menu is switched off, as everything below relies on the launch
    // having made it.
    static_assert(MySystem::withLateralMenu());
    auto delegate = std::make_shared<MyAppDelegate>();
    ui::Application::sharedApplication().setDelegate(delegate);
    ASSERT_TRUE(delegate->applicationDidFinishLaunchingWithOptions(ui::Application::sharedApplication(), {}));
    window = delegate->window();
    runner.settle();

    auto reveal = std::dynamic_pointer_cast<ui::RevealViewController>(window->rootViewController());
    ASSERT_TRUE(reveal);
    EXPECT_EQ(delegate->mainViewController(), reveal);
    // Asked before instance() is called, since that call could itself make the menu and hide that
    // the launch had not.
    EXPECT_TRUE(MyLateralMenuViewController::isInstanceMade());
    auto menu = MyLateralMenuViewController::instance();
    EXPECT_EQ(menu->revealController(), reveal);
    // The front is the navigation controller around the home screen, not the home screen itself.
    // The left side is built the same way, with the menu on top.
    EXPECT_EQ(reveal->frontViewController(), menu->homeNavigationController());
    EXPECT_TRUE(std::dynamic_pointer_cast<MyHome2ViewController>(menu->homeViewController()));
    auto left = std::dynamic_pointer_cast<ui::NavigationController>(reveal->leftViewController());
    ASSERT_TRUE(left);
    EXPECT_EQ(left->topViewController(), menu);
    EXPECT_EQ(reveal->shownViewController(), reveal->frontViewController());
    EXPECT_TRUE(menu->homeViewController()->isVisible());

    MySystem::openLateralMenu();
    // Opening and closing are each followed by a settle, so that the checks see the finished state
    // and not a change under way.
    runner.settle();
    // Compared with the navigation controller that wraps the menu, because the reveal controller
    // knows only its direct children.
    EXPECT_EQ(reveal->shownViewController(), left);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(menu->homeViewController()->isVisible());
    // The menu's title and its empty list.
    auto title = std::dynamic_pointer_cast<ui::Label>(menu->navigationItem()->titleView());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "Menu");
    EXPECT_EQ(title->frame().width(), 320);
    EXPECT_EQ(title->textAlignment(), ui::TextAlignment::Left);
    EXPECT_EQ(screenText().find("row"), std::string::npos) << screenText();

    MySystem::closeLateralMenu();
    runner.settle();
    EXPECT_EQ(reveal->shownViewController(), reveal->frontViewController());
    EXPECT_TRUE(menu->homeViewController()->isVisible());
    EXPECT_FALSE(menu->isVisible());
    // The application is shared by the whole process, so the delegate is taken off it before the
    // test ends.
    ui::Application::sharedApplication().setDelegate(nullptr);
}
