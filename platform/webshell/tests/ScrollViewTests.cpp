/*
 * Checks the scroll view's defaults, its insets and the range a drag can reach. The offset moves
 * against the drag and is clamped between minus the adjusted inset and the content size less the
 * frame size, so the inset tests explain the limits seen in the drag test.
 */
#include "webshell/ScrollView.h"

#include <gtest/gtest.h>

using webshell::ScrollView;
using Behavior = webshell::ScrollViewContentInsetAdjustmentBehavior;

namespace {

// A screen-sized scroll view under a 20-point status bar, carrying a page
// twice the screen's height.
ScrollView tallPage() {
    ScrollView scrollView({1024, 768});
    scrollView.setSafeAreaInsets({20, 0, 0, 0});
    scrollView.setContentSize({1024, 1536});
    return scrollView;
}

} // namespace

TEST(ScrollView, DefaultsAreThePlatforms) {
    ScrollView scrollView({1024, 768});
    EXPECT_TRUE(scrollView.isScrollEnabled());
    EXPECT_EQ(scrollView.contentInsetAdjustmentBehavior(), Behavior::Automatic);
    EXPECT_EQ(static_cast<int>(Behavior::Never), 2);
}

// The content is taller than the frame, so the three adjusting behaviours agree on 20 here.
TEST(ScrollView, AddsTheSafeAreaUnlessAdjustmentIsNever) {
    ScrollView scrollView = tallPage();
    for (Behavior behavior : {Behavior::Automatic, Behavior::ScrollableAxes, Behavior::Always}) {
        scrollView.setContentInsetAdjustmentBehavior(behavior);
        EXPECT_EQ(scrollView.adjustedContentInset().top, 20);
    }
    scrollView.setContentInsetAdjustmentBehavior(Behavior::Never);
    EXPECT_EQ(scrollView.adjustedContentInset().top, 0);
}

// Dragging by -300 moves the offset from 0 to 300. A further -5000 stops at 1536 - 768 = 768, and
// +5000 stops at -20, the top inset.
TEST(ScrollView, UserDragsWithinTheContent) {
    ScrollView scrollView = tallPage();
    scrollView.panBy({0, -300});
    EXPECT_EQ(scrollView.contentOffset().y, 300);
    scrollView.panBy({0, -5000});
    EXPECT_EQ(scrollView.contentOffset().y, 1536 - 768);
    scrollView.panBy({0, 5000});
    EXPECT_EQ(scrollView.contentOffset().y, -20) << "the status-bar inset is scrollable space";
    scrollView.panBy({-100, 0});
    EXPECT_EQ(scrollView.contentOffset().x, 0) << "the page is no wider than the screen";

    // Without the inset the upper limit moves from -20 to 0, and the next drag ends there.
    scrollView.setContentInsetAdjustmentBehavior(Behavior::Never);
    scrollView.panBy({0, 5000});
    EXPECT_EQ(scrollView.contentOffset().y, 0);
}

TEST(ScrollView, IgnoresDragsWhileScrollingIsOff) {
    ScrollView scrollView = tallPage();
    scrollView.setScrollEnabled(false);
    scrollView.panBy({0, -300});
    EXPECT_EQ(scrollView.contentOffset().y, 0);
}
