#pragma once
// The comparison screens in a key window on a test clock, driven as a person
// would through the automation runner, with the store of MiraduneFixture.

#include "HeldSyncAdapter.h"
#include "MiraduneFixture.h"
#include "MyNetworkAdapter.h"
#include "MyNetworkManager.h"

#include "foundation/RunLoop.h"
#include "foundation/TestClock.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/ScreenDescription.h"
#include "ui/ScriptRunner.h"
#include "ui/Window.h"

#include <memory>
#include <sstream>
#include <string>

class MiraduneScreenFixture : public MiraduneFixture {
protected:
    void SetUp() override {
        MiraduneFixture::SetUp();
        adapter = std::make_shared<HeldSyncAdapter>();
        MyNetworkManager::instance()->setNetworkAdapter(adapter);
    }

    // A key, visible window whose root is a navigation controller over the screen.
    std::shared_ptr<ui::NavigationController> show(const std::shared_ptr<ui::ViewController>& screen) {
        navigation = ui::NavigationController::initWithRootViewController(screen);
        window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        settle();
        return navigation;
    }
    void settle() { runner.settle(); }
    void advance(double seconds) { ASSERT_TRUE(run("wait " + std::to_string(seconds))); }
    // One automation step ("tap CONFERMA", "select Velmarin"...).
    bool run(const std::string& step) {
        bool ok = runner.runCommand(step);
        if (!ok)
            ADD_FAILURE() << step << ": " << runner.error();
        return ok;
    }
    std::string screenText() { return ui::ScreenDescription::describe(*window); }
    bool shows(const std::string& text) { return screenText().find(text) != std::string::npos; }

    ns::TestClock clock;
    std::ostringstream printed;
    ui::ScriptRunner runner{ui::ScriptOptions{".", &clock, &printed}};
    std::shared_ptr<HeldSyncAdapter> adapter;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
};
