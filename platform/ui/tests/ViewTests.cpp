/*
 * Checks view behaviour that depends on time, on keyboard focus or on the view tree, and the text
 * case functions. Most tests put views into the screen that the fixture has already shown, act on
 * them directly or through the window, and compare recorded callbacks with the expected list.
 * Animation tests move the test clock with advance, so no real waiting is involved. Keyboard tests
 * follow the first responder, of which the window has one at a time, as it moves between inputs or
 * leaves with its view.
 */
#include "UiTestSupport.h"

#include "foundation/NotificationCenter.h"
#include "ui/Keyboard.h"
#include "ui/Label.h"
#include "ui/ProgressHUD.h"
#include "ui/SearchBar.h"
#include "ui/TextField.h"
#include "ui/Utf16.h"

using namespace uitest;

namespace {

class Views : public UiTest {
protected:
    std::shared_ptr<ui::ViewController> screen = std::make_shared<ui::ViewController>();
    void SetUp() override { show(screen); }
};

// A field delegate that writes down what it is asked and applies a length limit.
class FieldDelegate : public ui::Responder, public ui::TextFieldDelegate, public ui::SearchBarDelegate {
public:
    std::vector<std::pair<ui::Range, std::string>> asked;
    std::vector<std::string> searches;
    size_t limit = 100;
    int returns = 0;
    bool textFieldShouldChangeCharactersInRangeReplacementString(ui::TextField& f, ui::Range r,
                                                                 const std::string& s) override {
        asked.emplace_back(r, s);
        // Works out the length the text would have after the change: the current units, less those
        // replaced, plus those inserted. With a limit of 3 and "é😀" in the field (1 + 2 units),
        // adding "a" gives 3 - 0 + 1 = 4 and is refused. The request is recorded before this
        // decision, so refused changes appear in asked too.
        return ui::utf16Length(f.text()) - r.length + ui::utf16Length(s) <= limit;
    }
    bool textFieldShouldReturn(ui::TextField&) override {
        ++returns;
        return false;
    }
    void searchBarTextDidChange(ui::SearchBar&, const std::string& text) override {
        searches.push_back(text);
    }
};

} // namespace

TEST_F(Views, AnimationsRunOnTheRunLoopsClockAndCompleteOnce) {
    auto v = std::make_shared<ui::View>(ui::Rect(0, 0, 100, 100));
    screen->view()->addSubview(v);
    std::vector<bool> done;
    ui::View::animateWithDurationAnimationsCompletion(
        1.0,
        [&] {
            v->setAlpha(0);
            v->setFrame(ui::Rect(100, 0, 100, 100));
        },
        [&](bool finished) { done.push_back(finished); });
    EXPECT_EQ(v->alpha(), 0) << "the model value changes at once";
    EXPECT_EQ(v->presentationAlpha(), 1);
    auto keys = v->layer()->animationKeys();
    // One animation for the alpha and one for the frame, although a single block changed both.
    EXPECT_EQ(keys.size(), 2u);
    advance(0.5);
    // Half of the 1.0 second has passed, so the alpha is halfway from 1 to 0 and the left edge
    // halfway from 0 to 100. The tolerances absorb rounding in the stepped clock.
    EXPECT_NEAR(v->presentationAlpha(), 0.5, 1e-3);
    EXPECT_NEAR(v->presentationFrame().minX(), 50, 1e-2);
    EXPECT_TRUE(done.empty());
    // Brings the total to 1.1 seconds, just past the end; the completion must have run exactly
    // once by then.
    advance(0.6);
    EXPECT_EQ(done, (std::vector<bool>{true}));
    EXPECT_EQ(v->presentationAlpha(), 0);
    EXPECT_TRUE(v->layer()->animationKeys().empty());

    // A later animation of the same property cuts the first short: it completes unfinished.
    done.clear();
    ui::View::animateWithDurationAnimationsCompletion(
        1.0, [&] { v->setAlpha(1); }, [&](bool f) { done.push_back(f); });
    advance(0.2);
    ui::View::animateWithDurationAnimationsCompletion(
        0.1, [&] { v->setAlpha(0.3); }, [&](bool f) { done.push_back(f); });
    advance(1.0);
    // The values stand in order of arrival. The short animation's true comes before the cut-off
    // one's false, so the first completion is not reported at the moment of the cut.
    EXPECT_EQ(done, (std::vector<bool>{true, false}));
}

TEST_F(Views, LayerAnimationsAreListedUntilRemoved) {
    auto layer = screen->view()->layer();
    auto shake = ui::BasicAnimation::animationWithKeyPath("transform.rotation");
    shake->setDuration(0.1);
    shake->setAutoreverses(true);
    // Makes the shake endless for the test's purposes: at 0.1 second a pass, 100 seconds use up no
    // more than 1000 passes.
    shake->setRepeatCount(1.8446744e19f);
    layer->addAnimationForKey(shake, "iconShakeR");
    auto once = ui::BasicAnimation::animationWithKeyPath("opacity");
    once->setDuration(0.5);
    layer->addAnimationForKey(once, "fade");
    // Keys are listed in the order in which the animations were added.
    EXPECT_EQ(layer->animationKeys(), (std::vector<std::string>{"iconShakeR", "fade"}));
    advance(100);
    EXPECT_EQ(layer->animationKeys(), (std::vector<std::string>{"iconShakeR"})) << "finite ones end";
    layer->removeAllAnimations();
    EXPECT_TRUE(layer->animationKeys().empty());
}

TEST_F(Views, FieldsAskTheirDelegateWithUtf16RangesAndTakeTheKeyboard) {
    auto delegate = std::make_shared<FieldDelegate>();
    delegate->limit = 3;
    auto field = std::make_shared<ui::TextField>(ui::Rect(0, 100, 200, 40));
    field->setDelegate(delegate);
    screen->view()->addSubview(field);
    std::vector<std::string> notes;
    auto& center = ns::NotificationCenter::defaultCenter();
    auto t1 = center.addObserverForNameObjectQueueUsingBlock(
        ui::KeyboardWillShowNotification, nullptr, nullptr,
        [&](const ns::Notification&) { notes.push_back("show"); });
    auto t2 = center.addObserverForNameObjectQueueUsingBlock(
        ui::KeyboardWillHideNotification, nullptr, nullptr,
        [&](const ns::Notification&) { notes.push_back("hide"); });
    // The point lies inside the field, which spans y from 100 to 140, so focus comes from a real
    // tap and not from a direct call.
    window->tapAt(ui::Point{100, 120});
    EXPECT_TRUE(field->isFirstResponder());
    for (std::string c : {"é", "😀", "a", "b"})
        field->insertText(c);
    EXPECT_EQ(field->text(), "é😀") << "the smiley counts two: a third unit would pass the limit of 3";
    // An assertion that stops the test, because the lines below index into the list. All four
    // insertions were asked about, including the two that were refused.
    ASSERT_EQ(delegate->asked.size(), 4u);
    EXPECT_EQ(delegate->asked[1].first, (ui::Range{1, 0}));
    // The insertion point is 3 although only two characters are in the field: "é" takes one unit
    // and the smiley two.
    EXPECT_EQ(delegate->asked[2].first, (ui::Range{3, 0}));
    field->deleteBackward();
    // Deleting backward removes the whole smiley, both of its units, and never leaves half a pair
    // behind.
    EXPECT_EQ(delegate->asked.back().first, (ui::Range{1, 2}));
    EXPECT_EQ(field->text(), "é");
    // A line break goes to the return callback and does not end up in the text.
    field->insertText("\n");
    EXPECT_EQ(delegate->returns, 1);
    EXPECT_TRUE(field->resignFirstResponder());
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(notes, (std::vector<std::string>{"show", "hide"}));
    // The blocks capture the local list by reference and the notification centre is shared, so
    // they have to be removed before the test returns.
    center.removeObserver(t1);
    center.removeObserver(t2);
}

TEST_F(Views, MovingTheKeyboardBetweenInputsKeepsItUpAndSearchBarsReportEachChange) {
    auto delegate = std::make_shared<FieldDelegate>();
    auto field = std::make_shared<ui::TextField>(ui::Rect(0, 100, 200, 40));
    auto search = std::make_shared<ui::SearchBar>(ui::Rect(0, 200, 375, 44));
    search->setDelegate(delegate);
    screen->view()->addSubview(field);
    screen->view()->addSubview(search);
    EXPECT_TRUE(field->becomeFirstResponder());
    // Focus passes straight from one input to the other; the field loses it without being told to
    // resign.
    EXPECT_TRUE(search->becomeFirstResponder());
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_TRUE(ui::Keyboard::isVisible());
    search->insertText("v");
    search->insertText("e");
    search->deleteBackward();
    // Each entry is the full text after the change, and a deletion is reported just like an
    // insertion.
    EXPECT_EQ(delegate->searches, (std::vector<std::string>{"v", "ve", "v"}));
    search->setText("quiet");
    EXPECT_EQ(delegate->searches.size(), 3u) << "setting the text is not a person's change";
    search->resignFirstResponder();
    EXPECT_FALSE(ui::Keyboard::isVisible());
    auto loose = std::make_shared<ui::TextField>();
    EXPECT_FALSE(loose->becomeFirstResponder()) << "a field out of any window cannot take the keyboard";
}

TEST_F(Views, AnInputLeavingTheWindowGivesUpTheKeyboard) {
    auto holder = std::make_shared<ui::View>(ui::Rect(0, 100, 375, 200));
    auto field = std::make_shared<ui::TextField>(ui::Rect(0, 0, 200, 40));
    holder->addSubview(field);
    screen->view()->addSubview(holder);
    ASSERT_TRUE(field->becomeFirstResponder());
    // Moved within the window: it keeps the keyboard.
    screen->view()->addSubview(field);
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(ui::Keyboard::isVisible());
    // Its container leaves the window: the keyboard goes with it.
    holder->addSubview(field);
    // The field itself is not removed, only its ancestor, so giving up the keyboard has to reach
    // down the removed subtree.
    holder->removeFromSuperview();
    EXPECT_FALSE(ui::Keyboard::isVisible());
    EXPECT_FALSE(screen->view()->window()->firstResponder());
    // A field that was not the first responder leaves nothing behind either.
    auto other = std::make_shared<ui::TextField>(ui::Rect(0, 300, 200, 40));
    screen->view()->addSubview(other);
    ASSERT_TRUE(other->becomeFirstResponder());
    // At this point the field sits in the detached holder. Removing it must not disturb the focus
    // that the other field holds now.
    field->removeFromSuperview();
    EXPECT_TRUE(other->isFirstResponder());
}

TEST_F(Views, TheProgressOverlayFadesInAndOutAndStaysInItsView) {
    auto root = screen->view();
    auto hud = ui::ProgressHUD::showHUDAddedToAnimated(root, false);
    // Hiding without animation takes effect at once, yet the overlay stays in its parent so that
    // it can be shown again.
    hud->hide(false);
    EXPECT_TRUE(hud->isHidden());
    EXPECT_EQ(hud->superview(), root);
    hud->setLabelText("Aggiornamento");
    hud->show(true);
    EXPECT_FALSE(hud->isHidden());
    EXPECT_TRUE(hud->isShown());
    // Stops part-way through the fade. The wide bounds below check only that it is in progress,
    // not its exact curve or length.
    advance(0.15);
    EXPECT_GT(hud->presentationAlpha(), 0.1);
    EXPECT_LT(hud->presentationAlpha(), 0.9);
    hud->hide(true);
    EXPECT_FALSE(hud->isHidden()) << "it fades out first";
    advance(0.4);
    EXPECT_TRUE(hud->isHidden());
    EXPECT_EQ(hud->superview(), root);
    // Shown again while fading out: the fade's end does not hide it.
    hud->show(false);
    hud->hide(true);
    hud->show(false);
    // Gives the interrupted fade time to run out, so that a late completion would show up in the
    // check below.
    advance(0.4);
    EXPECT_FALSE(hud->isHidden());
}

TEST_F(Views, TintAndNextResponderFollowTheTree) {
    auto outer = std::make_shared<ui::View>(ui::Rect(0, 0, 10, 10));
    auto innerView = std::make_shared<ui::Label>();
    outer->addSubview(innerView);
    screen->view()->addSubview(outer);
    outer->setTintColor(ui::Color::redColor());
    // The label has no tint of its own set here, so it reports the one of its parent.
    EXPECT_EQ(innerView->tintColor(), ui::Color::redColor());
    EXPECT_EQ(innerView->nextResponder(), outer);
    // The root view of a controller is followed by that controller, while other views are followed
    // by their parent.
    EXPECT_EQ(screen->view()->nextResponder(), screen);
    innerView->removeFromSuperview();
    EXPECT_FALSE(innerView->superview());
    EXPECT_TRUE(outer->subviews().empty());
}

// Needs no window or clock, hence no fixture. The table holds only pairs that convert both ways;
// "straße" stands apart because "STRASSE" could not be turned back into it.
TEST(TextCase, EveryScriptsLettersChangeCaseAndOtherTextStays) {
    struct Case {
        std::string lower, upper;
    };
    for (const Case& c : {Case{"più", "PIÙ"}, Case{"ärzte œuvre", "ÄRZTE ŒUVRE"}, Case{"αβγ", "ΑΒΓ"},
                          Case{"12 mg/ml €", "12 MG/ML €"}, Case{"", ""}}) {
        EXPECT_EQ(ui::uppercaseString(c.lower), c.upper) << c.lower;
        EXPECT_EQ(ui::lowercaseString(c.upper), c.lower) << c.upper;
    }
    EXPECT_EQ(ui::uppercaseString("straße"), "STRASSE") << "one letter can become two";
}
