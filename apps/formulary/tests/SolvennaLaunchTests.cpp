// Solvenna's launch and what its hooks give the framework: the product search
// as root, its adapter, its title size, its settings.
#include "SolvennaFixture.h"

#include "MyAppColors.h"
#include "MyAppDelegate.h"
#include "MyApplication.h"
#include "MyNetworkAdapterBackendLess.h"
#include "MyProductSearchViewController.h"

#include "backend/Settings.h"
#include "foundation/Clock.h"
#include "ui/Application.h"
#include "ui/Label.h"
#include "ui/NavigationItem.h"

#include <cctype>

namespace {

class SolvennaLaunch : public SolvennaFixture {};

bool isUpperCaseUUID(const std::string& text) {
    if (text.size() != 36)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

} // namespace

TEST_F(SolvennaLaunch, TheRootIsTheProductSearchInANavigationControllerWithSolvennasAdapter) {
    ns::TestClock clock(1000);
    auto& app = ui::Application::sharedApplication();
    auto delegate = std::make_shared<MyAppDelegate>();
    app.setDelegate(delegate);
    ASSERT_TRUE(delegate->applicationDidFinishLaunchingWithOptions(app, {}));
    EXPECT_EQ(ns::Clock::now(), 1003);
    auto navigation =
        std::dynamic_pointer_cast<ui::NavigationController>(delegate->window()->rootViewController());
    ASSERT_TRUE(navigation);
    ASSERT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_TRUE(
        std::dynamic_pointer_cast<MyProductSearchViewController>(navigation->viewControllers().front()));
    EXPECT_TRUE(
        std::dynamic_pointer_cast<MyNetworkAdapterBackendLess>(MyNetworkManager::instance()->adapter()));
}

TEST_F(SolvennaLaunch, TitlesAreTwentyPointsAndTheSettingsAreSolvennasOwn) {
    auto item = std::make_shared<ui::NavigationItem>();
    MyAppColors::instance()->updateTitleOnNavigationBarWithTitle(item, "Aree Terapeutiche");
    auto label = std::dynamic_pointer_cast<ui::Label>(item->titleView());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->font(), ui::Font::boldSystemFontOfSize(20));
    EXPECT_EQ(label->text(), "AREE TERAPEUTICHE");
    EXPECT_EQ(MyApplication::imageViewerBackButtonTintColor(), ui::Color::blackColor());
    EXPECT_EQ(MyApplication::programName(), "solvenna");

    auto settings = backend::Settings::currentSettings();
    EXPECT_TRUE(isUpperCaseUUID(settings.applicationId));
    EXPECT_TRUE(isUpperCaseUUID(settings.apiKey));
    EXPECT_NE(settings.applicationId, "58699505-1C4B-5B5E-8562-BC0E0006AF85"); // Miradune's
    EXPECT_EQ(settings.hostURL, "http://127.0.0.1:8080");
}
