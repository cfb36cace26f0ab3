/*
 * Gives each test a controllable clock and a window, and turns time into small steps with the run
 * loop emptied after each one. A test calls show first, then acts on the window, and calls advance
 * when animations or timers have to progress.
 */
#pragma once
// Shared set-up of the interface tests: a test clock, the test bundle, a key window.

#include "foundation/Bundle.h"
#include "foundation/RunLoop.h"
#include "foundation/TestClock.h"
#include "ui/Screen.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace uitest {

class UiTest : public ::testing::Test {
protected:
    UiTest() { ns::Bundle::setMainBundlePath(TEST_SOURCE_DIR "/bundle"); }

    // A key, visible window showing the controller.
    std::shared_ptr<ui::Window> show(const std::shared_ptr<ui::ViewController>& root) {
        window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        settle();
        return window;
    }
    // Pending run-loop work goes first because it may change what has to be laid out. The check on
    // window allows a call before show.
    void settle() {
        ns::RunLoop::mainRunLoop().runUntilIdle();
        if (window)
            window->layoutIfNeeded();
    }
    void advance(double seconds) {
        // Steps of 0.05 let work due in between run near its time; the last step is cut to fit.
        // The 1e-9 margin keeps rounding in t from adding a tiny extra step: advance(0.15) makes
        // three.
        for (double t = 0; t < seconds - 1e-9; t += 0.05) {
            clock.advance(std::min(0.05, seconds - t));
            ns::RunLoop::mainRunLoop().runUntilIdle();
        }
    }

    // Declared before window, so it is destroyed after it.
    ns::TestClock clock;
    std::shared_ptr<ui::Window> window;
};

// A screen that writes down its life-cycle calls ("A.viewDidLoad", "A.viewWillAppear"...).
class RecordingController : public ui::ViewController {
public:
    RecordingController(std::string name, std::vector<std::string>& log)
        : name_(std::move(name)), log_(log) {}
    void viewDidLoad() override { log_.push_back(name_ + ".viewDidLoad"); }
    void viewWillAppear(bool) override { log_.push_back(name_ + ".viewWillAppear"); }
    void viewDidAppear(bool) override { log_.push_back(name_ + ".viewDidAppear"); }
    void viewWillDisappear(bool) override { log_.push_back(name_ + ".viewWillDisappear"); }
    void viewDidDisappear(bool) override { log_.push_back(name_ + ".viewDidDisappear"); }
    void viewDidLayoutSubviews() override { log_.push_back(name_ + ".viewDidLayoutSubviews"); }

private:
    std::string name_;
    // Held by reference, so the vector must outlive the controller; several controllers can share
    // one to record their relative order.
    std::vector<std::string>& log_;
};

} // namespace uitest
