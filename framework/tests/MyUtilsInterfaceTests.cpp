// The interface helpers of MyUtils: image resizing, image views, cells, bars, gradient,
// fading, orientation and local notifications.
#include "MyUtils.h"

#include "foundation/RunLoop.h"
#include "foundation/TestClock.h"
#include "ui/Device.h"
#include "ui/GradientLayer.h"
#include "ui/ImageView.h"
#include "ui/LocalNotification.h"
#include "ui/NavigationController.h"
#include "ui/TableViewCell.h"

#include <gtest/gtest.h>

namespace {

// Widening w before the multiplication makes the pixel count a size_t product instead of an int
// one.
std::shared_ptr<ui::Image> image(int w, int h) {
    return std::make_shared<ui::Image>(w, h, std::vector<uint32_t>(size_t(w) * h, 0xff336699u));
}

} // namespace

TEST(MyUtilsInterface, ResizeImageKeepsProportionsAndLeavesSmallImagesAlone) {
    struct Case {
        int w, h;
        ui::Size expected;
    };
    // The longer side is brought to the limit and the other follows: 1000 x 500 is scaled by 200 /
    // 1000 = 0.2 and becomes 200 x 100.
    for (auto c :
         std::vector<Case>{{1000, 500, {200, 100}}, {500, 1000, {100, 200}}, {300, 300, {200, 200}}}) {
        auto out = MyUtils::resizeImageWithMaxDim(image(c.w, c.h), 200);
        EXPECT_EQ(out->size(), c.expected) << c.w << "x" << c.h;
    }
    // The longer side equals the limit exactly, which still counts as small enough. The comparison
    // is between pointers, so an equal copy would fail.
    auto small = image(150, 200);
    EXPECT_EQ(MyUtils::resizeImageWithMaxDim(small, 200), small) << "the same image object";
}

TEST(MyUtilsInterface, ResetCellClearsWhatAReusedCellShowed) {
    // The subtitle style provides the detail label. Each property below is moved away from the
    // value expected after the reset, so that a forgotten one shows up.
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Subtitle, "c");
    cell->textLabel()->setText("old");
    cell->textLabel()->setTextColor(ui::Color::redColor());
    cell->detailTextLabel()->setText("detail");
    cell->setAccessoryType(ui::TableViewCellAccessoryType::Checkmark);
    cell->setAccessoryView(std::make_shared<ui::View>());
    cell->setUserInteractionEnabled(false);
    cell->setEditing(true);
    MyUtils::setRoundCellWithImageWithDimensionWithRadiusPerc(cell, image(80, 40), 40, 0.5);
    // The picture is 80 x 40 and the dimension 40, so the scales are 40 / 80 = 0.5 across and 40 /
    // 40 = 1 down. The radius of 40 matches half of the unscaled width of 80.
    EXPECT_EQ(cell->imageView()->transform(), ui::AffineTransform::makeScale(0.5, 1));
    EXPECT_EQ(cell->imageView()->layer()->cornerRadius(), 40);
    EXPECT_TRUE(cell->imageView()->clipsToBounds());
    MyUtils::resetCell(cell);
    EXPECT_EQ(cell->textLabel()->text(), "");
    EXPECT_EQ(cell->detailTextLabel()->text(), "");
    EXPECT_EQ(cell->accessoryType(), ui::TableViewCellAccessoryType::None);
    EXPECT_FALSE(cell->accessoryView());
    EXPECT_FALSE(cell->imageView()->image());
    EXPECT_TRUE(cell->isUserInteractionEnabled());
    EXPECT_EQ(cell->textLabel()->textColor(), ui::Color::blackColor());
    EXPECT_FALSE(cell->isEditing());
}

TEST(MyUtilsInterface, ImageViewsGradientsAndFading) {
    ns::TestClock clock;
    auto view = std::make_shared<ui::ImageView>(ui::Rect(0, 0, 100, 50));
    // Each side is scaled by itself: 50 / 200 = 0.25 across and 100 / 200 = 0.5 down, so
    // proportions are not kept. The view's own 100 x 50 plays no part in these factors.
    MyUtils::setResizedImageViewWithImageWithDimensionWidthWithDimensionHeight(view, image(200, 200), 50,
                                                                               100);
    EXPECT_EQ(view->transform(), ui::AffineTransform::makeScale(0.25, 0.5));
    EXPECT_TRUE(view->clipsToBounds());

    MyUtils::setBackgroundGradientToViewWithStartColorWithEndColor(view, ui::Color::whiteColor(),
                                                                   ui::Color::blackColor());
    MyUtils::setBackgroundGradientToViewWithStartColorWithEndColor(view, ui::Color::redColor(),
                                                                   ui::Color::blueColor());
    auto& layers = view->layer()->sublayers();
    ASSERT_EQ(layers.size(), 2u) << "each call adds one more";
    // The later call puts its gradient at index 0, beneath the earlier one, so the red and blue
    // layer is found here and the white and black one lies over it.
    auto lowest = std::dynamic_pointer_cast<ui::GradientLayer>(layers[0]);
    ASSERT_TRUE(lowest);
    EXPECT_EQ(lowest->colors(), (std::vector<ui::Color>{ui::Color::redColor(), ui::Color::blueColor()}));
    EXPECT_EQ(lowest->frame(), view->bounds());

    MyUtils::fadeOutWithDuration(view, 0.5);
    EXPECT_EQ(view->layer()->animationKeys(), (std::vector<std::string>{"opacity"}));
    // Just past the half second of the fade. The clock belongs to the test, so no real time is
    // spent; the run loop then finishes the animation.
    clock.advance(0.6);
    ns::RunLoop::mainRunLoop().runUntilIdle();
    EXPECT_EQ(view->alpha(), 0);
    // Fading out leaves the view transparent but not hidden, so a caller that relies on isHidden()
    // has to set it separately.
    EXPECT_FALSE(view->isHidden());
}

TEST(MyUtilsInterface, NavigationBarColourDependsOnTheSystemsMajorVersion) {
    auto nav = ui::NavigationController::initWithRootViewController(std::make_shared<ui::ViewController>());
    auto& device = ui::Device::currentDevice();
    // On major version 6 the colour goes to the bar's tint, the bar tint stays unset and the bar
    // remains translucent.
    device.setSystemVersion("6.1.3");
    MyUtils::changeNavigationBarColorWithNav(ui::Color::redColor(), nav);
    EXPECT_EQ(nav->navigationBar()->tintColor(), ui::Color::redColor());
    EXPECT_FALSE(nav->navigationBar()->barTintColor());
    EXPECT_TRUE(nav->navigationBar()->isTranslucent());
    // Two digits on purpose: compared as text, "10" would sort before "6", so the major version
    // has to be compared as a number. Here the colour goes to the bar tint and the bar turns
    // opaque.
    device.setSystemVersion("10.0");
    MyUtils::changeNavigationBarColorWithNav(ui::Color::greenColor(), nav);
    EXPECT_EQ(nav->navigationBar()->barTintColor(), ui::Color::greenColor());
    EXPECT_FALSE(nav->navigationBar()->isTranslucent());
}

TEST(MyUtilsInterface, OrientationIsSetOnlyWhenItDiffersFromTheExpectedOne) {
    auto& device = ui::Device::currentDevice();
    struct Case {
        long current, argument, after;
    };
    // Arguments 3 and 4 are crossed: 3 counts as reached when the device reads 4, and 4 when it
    // reads 3, so nothing is set then. Otherwise the argument itself is stored, as when 1 with
    // argument 3 becomes 3. Argument 7 is checked against 1: a device at 1 stays there, one at 3
    // is set to 7.
    for (auto c :
         std::vector<Case>{{1, 1, 1}, {1, 3, 3}, {4, 3, 4}, {3, 4, 3}, {2, 2, 2}, {3, 7, 7}, {1, 7, 1}}) {
        device.setValueForKey(ns::Value(int64_t(c.current)), "orientation");
        MyUtils::deviceSetOrientation(c.argument);
        EXPECT_EQ(device.orientation(), c.after) << c.current << " " << c.argument;
    }
}

TEST(MyUtilsInterface, LocalNotificationsAreScheduledOnlyForATimeStillAhead) {
    ns::TestClock clock;
    // The list of scheduled notifications is shared, so whatever an earlier test left is cleared
    // before counting.
    ui::LocalNotification::cancelAllLocalNotifications();
    // Ten minutes ahead. Fifteen minutes' notice would fall 300 seconds in the past, so nothing is
    // scheduled; five minutes' notice leaves 600 - 300 = 300 seconds.
    ns::Date date = ns::Date().dateByAddingTimeInterval(600);
    MyUtils::setLocalNotificationWithMinutesBeforeWithTitleWithMessage(date, 15, "Promemoria", "Tra poco");
    EXPECT_TRUE(ui::LocalNotification::scheduledLocalNotifications().empty());
    MyUtils::setLocalNotificationWithMinutesBeforeWithTitleWithMessage(date, 5, "Promemoria", "Tra poco");
    auto scheduled = ui::LocalNotification::scheduledLocalNotifications();
    ASSERT_EQ(scheduled.size(), 1u);
    // An exact comparison works because the test clock does not move on between the calls.
    EXPECT_EQ(scheduled[0]->fireDate->timeIntervalSinceNow(), 300);
    EXPECT_EQ(scheduled[0]->alertTitle, "Promemoria");
    EXPECT_EQ(scheduled[0]->alertBody, "Tra poco");
    EXPECT_TRUE(scheduled[0]->timeZone.has_value());
}
