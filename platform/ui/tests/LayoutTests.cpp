/*
 * Tests how a JSON layout becomes a view tree bound to its screen. BindingController offers a
 * table of outlets and actions that the loader matches by name, and PlainController offers none.
 * One test shows a complete layout and taps its button, others load small broken texts and compare
 * the error messages, and the last covers screens without a layout file. Outlets are filled when
 * the view loads, so a screen has to be shown before they are read.
 */
#include "UiTestSupport.h"

#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/LayoutBindings.h"
#include "ui/LayoutLoader.h"
#include "ui/TextField.h"

using namespace uitest;

namespace {

class BindingController : public ui::ViewController, public ui::TextFieldDelegate {
public:
    std::weak_ptr<ui::Label> greeting;
    std::weak_ptr<ui::TextField> password;
    std::weak_ptr<ui::Button> enter;
    int entered = 0;
    ui::Control* sender = nullptr;
    void enterClicked(ui::Control* s) {
        ++entered;
        sender = s;
    }
    const ui::LayoutBindings* layoutBindings() const override {
        // Built on the first call and shared by all instances, so the returned pointer stays
        // valid. The entries point to members of the class, not to one object.
        static const ui::LayoutBindings table{
            ui::outlet("greeting", &BindingController::greeting),
            ui::outlet("password", &BindingController::password),
            ui::outlet("enter", &BindingController::enter),
            ui::action("enterClicked:", &BindingController::enterClicked),
        };
        return &table;
    }
};

// A screen without bindings, for layouts that name what it does not have.
class PlainController : public ui::ViewController {};

// Gives the message of a LayoutError, or an empty string if loading succeeds. Other exceptions
// pass through and fail the test.
std::string loadError(const std::string& json, ui::Responder* owner, const ui::LayoutBindings* bindings) {
    try {
        ui::LayoutLoader::loadLayoutFromText(json, "Broken", owner, bindings);
    } catch (const ui::LayoutError& e) {
        return e.what();
    }
    return "";
}

} // namespace

using Layouts = UiTest;

TEST_F(Layouts, TheLayoutNamedAfterTheClassBindsOutletsActionsAndDelegates) {
    auto screen = std::make_shared<BindingController>();
    EXPECT_EQ(screen->nibName(), "BindingController");
    show(screen);
    auto greeting = screen->greeting.lock();
    auto password = screen->password.lock();
    auto enter = screen->enter.lock();
    ASSERT_TRUE(greeting && password && enter);
    EXPECT_EQ(greeting->text(), "Hello");
    EXPECT_EQ(greeting->font(), ui::Font::boldSystemFontOfSize(20));
    EXPECT_EQ(greeting->textAlignment(), ui::TextAlignment::Center);
    EXPECT_NEAR(greeting->textColor().blue(), 111.0 / 255, 1e-9);
    EXPECT_TRUE(password->isSecureTextEntry());
    // The cast is needed because the controller has two base classes, and its delegate part may
    // have a different address from the object itself.
    EXPECT_EQ(password->delegate().get(), static_cast<ui::TextFieldDelegate*>(screen.get()));
    EXPECT_EQ(enter->layer()->cornerRadius(), 5);
    EXPECT_EQ(enter->outletName(), "enter");
    // Taps are given in window coordinates, so the button's bounds are converted before its centre
    // is used.
    ui::Rect r = enter->convertRectToView(enter->bounds(), window.get());
    window->tapAt(ui::Point{r.midX(), r.midY()});
    EXPECT_EQ(screen->entered, 1);
    EXPECT_EQ(screen->sender, enter.get());
    // Outlets are weak: the views live as long as the screen's view tree.
    EXPECT_EQ(greeting->superview(), screen->view());
}

TEST_F(Layouts, WhatTheClassDoesNotHaveIsALoadErrorNamingFileViewAndName) {
    auto plain = std::make_shared<PlainController>();
    auto binding = std::make_shared<BindingController>();
    const ui::LayoutBindings* table = binding->layoutBindings();
    struct Case {
        std::string json;
        // A plain pointer, so the controllers made above must outlive the cases; the local shared
        // pointers see to that.
        ui::Responder* owner;
        const ui::LayoutBindings* bindings;
        // A part of the message is enough. The first case spells out the layout name, the path to
        // the view and the outlet.
        std::string expected;
    };
    std::vector<Case> cases{
        {R"({"subviews": [{"class": "Label", "outlet": "greeting"}]})", plain.get(), nullptr,
         "layout \"Broken\", root.subviews[0] (Label @greeting): the class PlainController has no outlet "
         "\"greeting\""},
        {R"({"subviews": [{"class": "Button", "actions": {"touchUpInside": "missing:"}}]})", binding.get(),
         table, "the class BindingController has no action \"missing:\""},
        {R"({"subviews": [{"class": "Button", "outlet": "greeting"}]})", binding.get(), table,
         "the outlet \"greeting\" of BindingController does not take a view of this class"},
        {R"({"subviews": [{"class": "Label", "txt": "x"}]})", binding.get(), table,
         "unknown key \"txt\" for a view of class Label"},
        {R"({"subviews": [{"class": "Lable"}]})", binding.get(), table, "unknown view class \"Lable\""},
        {R"({"backgroundColor": "#12345"})", binding.get(), table, "\"backgroundColor\" must be"},
        {R"({"subviews": [{"class": "TextField", "delegate": "owner"}]})", plain.get(), nullptr,
         "the delegate is the owner, but PlainController is no text field delegate"},
        {R"({"frame": [0, 0, 10]})", binding.get(), table, "\"frame\" must be [x, y, width, height]"},
        {R"({"subviews": [})", binding.get(), table, "layout \"Broken\": not valid JSON"},
    };
    for (auto& c : cases) {
        std::string error = loadError(c.json, c.owner, c.bindings);
        // An empty error contains none of the expected texts, so a broken layout that loads
        // without complaint fails here too.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.json << "\n  gave: " << error;
    }
}

TEST_F(Layouts, AScreenWithoutALayoutFileGetsAPlainViewAndANamedMissingOneFails) {
    auto plain = std::make_shared<PlainController>();
    EXPECT_TRUE(plain->view());
    // The plain view takes the size of the main screen.
    EXPECT_EQ(plain->view()->bounds().size, ui::Screen::mainScreen().bounds().size);
    // Naming a missing layout does not fail at construction; the error comes when the view is
    // asked for.
    auto named = std::make_shared<ui::ViewController>("NoSuchLayout");
    EXPECT_THROW(named->view(), ui::LayoutError);
}
