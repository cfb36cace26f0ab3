// The view helpers: relative time, colours, geometry, fading, shaking and the alert.
#include "UIView+Additions.h"

#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "foundation/TestClock.h"
#include "ui/ScreenDescription.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

// Seconds in a day, for the longer ages below.
constexpr double day = 86400;

// A view that writes down each frame it is given.
class FrameLog : public ui::View {
public:
    std::vector<ui::Rect> frames;
    // Notes the frame and still hands it to the base class. A setter that changes one part starts
    // from the current frame, so without the base call the later steps would build on an old one.
    void setFrame(const ui::Rect& f) override {
        frames.push_back(f);
        ui::View::setFrame(f);
    }
};

// Moves the clock in steps of 0.05 seconds and lets the run loop work after each, so that work
// falling due on the way runs near its own time and not all at the end. A length between two steps
// is rounded up.
void advance(ns::TestClock& clock, double seconds) {
    for (double t = 0; t < seconds; t += 0.05) {
        clock.advance(0.05);
        ns::RunLoop::mainRunLoop().runUntilIdle();
    }
}

} // namespace

TEST(UIViewAdditions, TimeAgoPicksTheUnitByStrictSteps) {
    ns::TestClock clock;
    struct Case {
        double secondsAgo;
        std::string expected;
    };
    // A larger unit starts only above its limit, so 60 seconds and 3600 seconds stay in the
    // smaller unit. The count is rounded: 90 / 60 is 1.5 and gives 2. There is no singular form,
    // and decades is the last unit: 47450 days are 130 years, so 13 decades. The last case is a
    // date 90 seconds ahead, which reads like one in the past.
    for (auto c : std::vector<Case>{{90, "2 minutes ago"},
                                    {59.4, "59 seconds ago"},
                                    {60, "60 seconds ago"},
                                    {0, "0 seconds ago"},
                                    {3600, "60 minutes ago"},
                                    {45 * day, "2 months ago"},
                                    {400 * day, "1 years ago"},
                                    {4015 * day, "1 decades ago"},
                                    {47450 * day, "13 decades ago"},
                                    {-90, "2 minutes ago"}}) {
        ns::Date date = ns::Date().dateByAddingTimeInterval(-c.secondsAgo);
        EXPECT_EQ(UIViewAdditions::timeAgo(date), c.expected) << c.secondsAgo;
    }
}

TEST(UIViewAdditions, ColorWithHexStringReadsSixDigitsOrAnswersGrey) {
    const ui::Color grey = ui::Color::colorWithWhiteAlpha(0.5, 1);
    struct Case {
        std::string text;
        std::optional<std::array<int, 3>> rgb; // none: grey
    };
    // Blanks, '#' and 0x are taken off first, and what is left must be six characters, or the
    // answer is grey. Each pair is then read by itself: in "12G456" the pair "G4" gives 0 and its
    // neighbours keep their values. MyUtils::colorFromHexString differs, as it accepts "f00".
    for (auto& c : std::vector<Case>{{"  #20346f \n", std::array{32, 52, 111}},
                                     {"0x20346F", std::array{32, 52, 111}},
                                     {"#0X20346f", std::array{32, 52, 111}},
                                     {"20346f", std::array{32, 52, 111}},
                                     {"#f00", std::nullopt},
                                     {"#ff0000ff", std::nullopt},
                                     {"", std::nullopt},
                                     {"12G456", std::array{0x12, 0, 0x56}},
                                     {"G12345", std::array{0, 0x23, 0x45}}}) {
        ui::Color color = UIViewAdditions::colorWithHexString(c.text);
        if (!c.rgb) {
            EXPECT_EQ(color, grey) << c.text;
            // The grey cases hold no numbers, so the checks below must not read them.
            continue;
        }
        EXPECT_FLOAT_EQ(float(color.red()), float((*c.rgb)[0]) / 255.0f) << c.text;
        EXPECT_FLOAT_EQ(float(color.green()), float((*c.rgb)[1]) / 255.0f) << c.text;
        EXPECT_FLOAT_EQ(float(color.blue()), float((*c.rgb)[2]) / 255.0f) << c.text;
        EXPECT_EQ(color.alpha(), 1) << c.text;
    }
}

TEST(UIViewAdditions, FrameSettersKeepWhatTheyDoNotNameAndGoInOrder) {
    auto view = std::make_shared<FrameLog>();
    view->setFrame(ui::Rect(10, 20, 30, 40));
    // Forgets the frame set up above, so that index 0 is the first one the helper sets.
    view->frames.clear();
    UIViewAdditions::setFrameSize(*view, ui::Size{50, 60});
    // The size is set in two steps, and a view that reacts to setFrame sees the one between them:
    // new width 50 with the old height 40.
    ASSERT_EQ(view->frames.size(), 2u);
    EXPECT_EQ(view->frames[0], ui::Rect(10, 20, 50, 40)) << "width first";
    EXPECT_EQ(view->frames[1], ui::Rect(10, 20, 50, 60));
    view->frames.clear();
    UIViewAdditions::setFrameXWithY(*view, 1, 2);
    EXPECT_EQ(view->frames[0], ui::Rect(1, 20, 50, 60)) << "x first";
    UIViewAdditions::setFrameDeltaW(*view, 10);
    UIViewAdditions::setFrameDeltaY(*view, 3);
    // From (1, 2, 50, 60) the width grows by 10 to 60 and y by 3 to 5; x and the height stay.
    EXPECT_EQ(view->frame(), ui::Rect(1, 5, 60, 60));
    UIViewAdditions::setCenterX(*view, 100);
    EXPECT_EQ(UIViewAdditions::cx(*view), 100);
    EXPECT_EQ(UIViewAdditions::fy(*view), 5);
    UIViewAdditions::centerViewForScreenSize(*view, ui::Size{375, 667});
    // Half of what the view leaves free: (375 - 60) / 2 is 157.5 and (667 - 60) / 2 is 303.5.
    EXPECT_EQ(view->frame(), ui::Rect(157.5, 303.5, 60, 60));
    ns::LogCapture log(true);
    UIViewAdditions::printFrame(*view);
    EXPECT_TRUE(log.contains("x: 157.500000, y: 303.500000, w: 60.000000, h: 60.000000"));
}

TEST(UIViewAdditions, FadingToZeroHidesAtTheEndAndToAHalfLeavesVisible) {
    ns::TestClock clock;
    auto view = std::make_shared<ui::View>();
    UIViewAdditions::fadeToAlphaWithTime(*view, 0, 0.5);
    // Hiding waits for the end of the fade; hidden at once, the view would vanish without fading.
    EXPECT_FALSE(view->isHidden());
    advance(clock, 0.6);
    EXPECT_TRUE(view->isHidden());
    // Starts from the view hidden by the first fade, so the helper has to show it before the alpha
    // can be seen to change.
    UIViewAdditions::fadeToAlphaWithTime(*view, 0.5, 0.5);
    EXPECT_FALSE(view->isHidden()) << "shown before it fades in";
    advance(clock, 0.6);
    EXPECT_FALSE(view->isHidden());
    EXPECT_EQ(view->alpha(), 0.5);
}

TEST(UIViewAdditions, ShakingAddsTwoEndlessAnimationsAndStoppingRemovesAll) {
    ns::TestClock clock;
    auto view = std::make_shared<ui::View>();
    auto other = ui::BasicAnimation::animationWithKeyPath("opacity");
    other->setDuration(1000);
    view->layer()->addAnimationForKey(other, "mine");
    UIViewAdditions::startShaking(*view);
    // Longer than the 1000 seconds of "mine", which is therefore gone from the keys below, while
    // the two shaking animations are still there.
    clock.advance(3600);
    EXPECT_EQ(view->layer()->animationKeys(), (std::vector<std::string>{"iconShakeR", "iconShakeY"}));
    auto r = view->layer()->animationForKey("iconShakeR");
    EXPECT_EQ(r->keyPath(), "transform.rotation");
    // The layer swings about 1.4 degrees to either side; reversing by itself brings it back
    // without a jump.
    EXPECT_DOUBLE_EQ(r->fromValue(), M_PI / 128);
    EXPECT_DOUBLE_EQ(r->toValue(), -M_PI / 128);
    EXPECT_EQ(r->duration(), 0.1);
    EXPECT_TRUE(r->autoreverses());
    EXPECT_EQ(view->layer()->animationForKey("iconShakeY")->duration(), 0.2);
    UIViewAdditions::startShaking(*view);
    // Put back because the first one has run out. It shows that stopping clears the whole layer,
    // including animations that the shaking did not add.
    view->layer()->addAnimationForKey(other, "mine");
    UIViewAdditions::stopShaking(*view);
    EXPECT_TRUE(view->layer()->animationKeys().empty());
}

TEST(UIViewAdditions, TheAlertShowsTitleMessageAndOneOk) {
    auto window = std::make_shared<ui::Window>(ui::Rect(0, 0, 375, 667));
    // The alert call below names no window or controller, so a key window with a root controller
    // is made ready for it to appear on.
    window->setRootViewController(std::make_shared<ui::ViewController>());
    window->makeKeyAndVisible();
    ns::RunLoop::mainRunLoop().runUntilIdle();
    UIViewAdditions::alertWithTitleWithError(
        "Errore",
        ns::Error::errorWithDomainCodeUserInfo("test", 1, {{"NSLocalizedDescription", "Rete assente"}}));
    // The whole screen text is compared, so a second button or an extra line would fail too. The
    // message is the error's localized description.
    EXPECT_EQ(ui::ScreenDescription::describe(*window),
              "alert \"Errore\"\nmessage \"Rete assente\"\nalert-button \"Ok\"\n");
    EXPECT_TRUE(std::regex_match(UIViewAdditions::getUUID(),
                                 std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")));
    EXPECT_NE(UIViewAdditions::getUUID(), UIViewAdditions::getUUID());
}
