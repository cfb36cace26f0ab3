/*
 * Checks the movie layer from the outside: opening assets, extracting still frames, playing movies
 * and counting a player's time. The decoding tests compare sizes, pixels and frame times with two
 * sample movies of known content, or with raw movies written on the spot under a test home. The
 * tests that present a player move a test clock by hand and then let the main run loop go idle
 * before they look at the result. Notification observers capture locals of the test by reference,
 * so the tests that add one remove it on their last line.
 */
#include "av/Asset.h"
#include "av/AssetImageGenerator.h"
#include "av/MoviePlayerViewController.h"
#include "av/MovieView.h"
#include "av/Player.h"
#include "av/VideoFile.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "foundation/TestClock.h"
#include "foundation/TestHome.h"
#include "ui/Screen.h"
#include "ui/ScreenDescription.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// 128 × 96 pixels, 1.6 seconds at 5 frames a second (FFmpeg's test pattern);
// the second file asks players to turn it by 90 degrees.
const std::string kPlain = TEST_SOURCE_DIR "/plain.mov";
const std::string kRotated = TEST_SOURCE_DIR "/rotated.mov";

} // namespace

TEST(Asset, ReadsDurationSizeAndRotation) {
    struct Case {
        std::string path;
        int rotation;
    };
    for (const Case& c : {Case{kPlain, 0}, Case{"file://" + kRotated, 90}}) {
        auto asset = av::Asset::assetWithURL(c.path);
        ASSERT_TRUE(asset) << c.path;
        EXPECT_NEAR(asset->duration(), 1.6, 0.05);
        // The size is the stored one in both cases: the turned movie also answers 128 x 96,
        // although it is shown as 96 x 128.
        EXPECT_EQ(asset->naturalSize(), (ui::Size{128, 96}));
        EXPECT_EQ(asset->preferredRotation(), c.rotation);
    }
    EXPECT_FALSE(av::Asset::assetWithURL(TEST_SOURCE_DIR "/missing.mov"));
    // This source file exists but holds no movie, so it fails at another point than the missing
    // file above.
    EXPECT_FALSE(av::Asset::assetWithURL(TEST_SOURCE_DIR "/VideoTest.cpp"));
}

TEST(AssetImageGenerator, FrameAtATimeTurnedAndBoundedBySize) {
    struct Case {
        std::string path;
        bool applies;
        ui::Size maximum;
        int width, height;
    };
    // An empty maximum leaves the size alone. The turn comes before the fit: 96 x 128 within 48 x
    // 48 is scaled by the smaller of 48/96 and 48/128, which is 0.375, and gives 36 x 48. The
    // bound 425 x 355 is larger than the picture, which is then not enlarged.
    for (const Case& c : {Case{kPlain, true, {}, 128, 96}, Case{kRotated, true, {}, 96, 128},
                          Case{kRotated, false, {}, 128, 96}, Case{kRotated, true, {48, 48}, 36, 48},
                          Case{kPlain, true, {425, 355}, 128, 96}}) {
        av::AssetImageGenerator generator(av::Asset::assetWithURL(c.path));
        generator.setAppliesPreferredTrackTransform(c.applies);
        generator.setMaximumSize(c.maximum);
        av::Time actual;
        std::shared_ptr<ns::Error> error;
        auto image = generator.copyCGImageAtTimeActualTimeError(av::TimeMake(30, 30), &actual, &error);
        ASSERT_TRUE(image) << c.path;
        EXPECT_FALSE(error);
        EXPECT_EQ(image->pixelWidth(), c.width) << c.path << " " << c.maximum.width;
        EXPECT_EQ(image->pixelHeight(), c.height) << c.path << " " << c.maximum.width;
        // Frames start 0.2 seconds apart, so this tolerance also lets a neighbouring frame pass;
        // the exact choice of frame has a test of its own below.
        EXPECT_NEAR(actual.seconds(), 1.0, 0.21);
        // An opaque centre shows that the scaled or turned picture really covers the middle of the
        // image.
        EXPECT_EQ(image->pixelAt(image->pixelWidth() / 2, image->pixelHeight() / 2).a, 255);
    }
}

// Compares pixels across the two files, which works because both store the same picture at time 0
// and differ in the rotation they ask for.
TEST(AssetImageGenerator, FramesDifferOverTimeAndRotationMovesThePicture) {
    av::AssetImageGenerator plain(av::Asset::assetWithURL(kPlain));
    auto first = plain.copyCGImageAtTimeActualTimeError(av::TimeMake(0, 30), nullptr, nullptr);
    auto later = plain.copyCGImageAtTimeActualTimeError(av::TimeMake(30, 30), nullptr, nullptr);
    ASSERT_TRUE(first && later);
    EXPECT_NE(first->premultipliedPixels(), later->premultipliedPixels()); // the pattern moves

    av::AssetImageGenerator turned(av::Asset::assetWithURL(kRotated));
    turned.setAppliesPreferredTrackTransform(true);
    auto upright = turned.copyCGImageAtTimeActualTimeError(av::TimeMake(0, 30), nullptr, nullptr);
    ASSERT_TRUE(upright);
    // Turning clockwise by a quarter: the stored top-left corner lands at the top right.
    EXPECT_EQ(upright->pixelAt(95, 0), first->pixelAt(0, 0));
    // With a stored height of 96, the clockwise turn takes (x, y) to (95 - y, x), so the bottom
    // right corner (127, 95) lands at (0, 127), the bottom left.
    EXPECT_EQ(upright->pixelAt(0, 127), first->pixelAt(127, 95));
}

TEST(AssetImageGenerator, NoAssetIsAnError) {
    // A null asset is accepted when the generator is made; the failure shows at the copy, as no
    // image together with an error.
    av::AssetImageGenerator generator(nullptr);
    std::shared_ptr<ns::Error> error;
    EXPECT_FALSE(generator.copyCGImageAtTimeActualTimeError(av::TimeMake(30, 30), nullptr, &error));
    EXPECT_TRUE(error);
}

TEST(MoviePlayer, PlaysForItsDurationOnTheRunLoopClockThenFinishesAndDismisses) {
    ns::TestClock clock;
    auto root = std::make_shared<ui::ViewController>();
    auto window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    auto player = std::make_shared<av::MoviePlayerViewController>(kPlain);
    int finished = 0;
    // The observer is bound to this player's own controller object, so a notification posted for
    // another player would not be counted.
    auto token = ns::NotificationCenter::defaultCenter().addObserverForNameObjectQueueUsingBlock(
        av::MoviePlayerPlaybackDidFinishNotification, player->moviePlayer().get(), nullptr,
        [&](const ns::Notification& n) {
            ++finished;
            // Reason 0 stands for a movie that ran to its end; an unreadable file gives 1 in the
            // next test.
            EXPECT_EQ(n.userInfo.at(av::MoviePlayerPlaybackDidFinishReasonUserInfoKey).asInt64(), 0);
        });
    av::presentMoviePlayerViewControllerAnimated(*root, player);
    ns::RunLoop::mainRunLoop().runUntilIdle();
    // Nothing here calls play(): presenting the screen is enough to start the movie.
    EXPECT_EQ(player->moviePlayer()->playbackState(), av::MoviePlaybackState::Playing);
    EXPECT_NEAR(player->moviePlayer()->duration(), 1.6, 0.05);
    EXPECT_NE(ui::ScreenDescription::describe(*window).find("movie \"plain.mov\""), std::string::npos)
        << ui::ScreenDescription::describe(*window);
    ASSERT_TRUE(player->movieView()->posterImage());

    // 1.0 of the 1.6 seconds has passed, so the movie must still be running. The next step brings
    // the clock to 1.7, just past the end.
    clock.advance(1.0);
    ns::RunLoop::mainRunLoop().runUntilIdle();
    EXPECT_EQ(finished, 0);
    clock.advance(0.7);
    ns::RunLoop::mainRunLoop().runUntilIdle();
    // Counted rather than flagged, so a notification posted twice would fail the test.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(player->moviePlayer()->playbackState(), av::MoviePlaybackState::Stopped);
    EXPECT_FALSE(root->presentedViewController());
    ns::NotificationCenter::defaultCenter().removeObserver(token);
}

TEST(MoviePlayer, AnUnreadableFileFinishesWithAnError) {
    av::MoviePlayerController player(TEST_SOURCE_DIR "/missing.mov");
    // Starts at a value that is neither of the reasons checked in these tests, so a notification
    // that does not come cannot pass for one.
    long reason = -1;
    auto token = ns::NotificationCenter::defaultCenter().addObserverForNameObjectQueueUsingBlock(
        av::MoviePlayerPlaybackDidFinishNotification, &player, nullptr, [&](const ns::Notification& n) {
            reason = long(n.userInfo.at(av::MoviePlayerPlaybackDidFinishReasonUserInfoKey).asInt64());
        });
    EXPECT_FALSE(player.isPlayable());
    player.play();
    // Read straight after play() with no run of the loop between, so the notification has to be
    // posted before play() returns.
    EXPECT_EQ(reason, 1);
    EXPECT_EQ(player.playbackState(), av::MoviePlaybackState::Stopped);
    ns::NotificationCenter::defaultCenter().removeObserver(token);
}

TEST(Player, CountsPlayedTimeOnTheClock) {
    ns::TestClock clock;
    auto player = av::Player::playerWithURL("https://example.org/live.m3u8");
    EXPECT_EQ(player->rate(), 0.0f);
    player->play();
    clock.advance(2);
    player->pause();
    // These 5 seconds pass while paused and must not count: 2 played before and 1 after make the 3
    // expected below.
    clock.advance(5);
    EXPECT_DOUBLE_EQ(player->currentTime(), 2);
    player->play();
    clock.advance(1);
    EXPECT_DOUBLE_EQ(player->currentTime(), 3);
    EXPECT_EQ(player->rate(), 1.0f);
}

TEST(AssetImageGenerator, TheFrameGivenIsTheLastOneThatStartsAtOrBeforeTheTime) {
    // Frames start every 0.2 seconds; the last one at 1.4.
    struct Case {
        int64_t thirtieths;
        double shownAt;
    };
    av::AssetImageGenerator generator(av::Asset::assetWithURL(kPlain));
    // 6/30 is exactly the start of the second frame and already gives that frame, while 5/30
    // (0.167) still gives the first. 47/30 (1.567) falls within the last frame, and 60/30 (2.0)
    // lies past the end of the movie and gives the last frame too, not an error.
    for (Case c :
         {Case{0, 0}, Case{5, 0}, Case{6, 0.2}, Case{29, 0.8}, Case{30, 1.0}, Case{47, 1.4}, Case{60, 1.4}}) {
        av::Time actual;
        auto image =
            generator.copyCGImageAtTimeActualTimeError(av::TimeMake(c.thirtieths, 30), &actual, nullptr);
        ASSERT_TRUE(image) << c.thirtieths;
        // The time comes back in the timescale of the request. A step of 0.2 seconds is 6
        // thirtieths, so each start is a whole number of units and the narrow tolerance below can
        // hold.
        EXPECT_EQ(actual.timescale, 30);
        EXPECT_NEAR(actual.seconds(), c.shownAt, 1e-6) << c.thirtieths << "/30";
    }
}

namespace {

// A raw movie (YUV4MPEG) whose header says width × height, with a little pixel data.
std::string rawMovieSaying(int width, int height) {
    // A 20 x 10 frame in this format takes 200 bytes of brightness and 2 x 50 of colour, so the
    // 1000 bytes are enough for it. For the large sizes they are far too few, which does not
    // matter where the header alone decides.
    return "YUV4MPEG2 W" + std::to_string(width) + " H" + std::to_string(height) +
           " F30:1 Ip A1:1 C420jpeg\nFRAME\n" + std::string(1000, '\x80');
}

} // namespace

TEST(Asset, OnlyLocalFilesWithFramesWithinTheLimitAreOpened) {
    ns::TestHome home;
    const std::string huge = home.path() + "/huge.mov";
    // What the header says is checked before a frame is read (one such frame would take 384 MB).
    std::ofstream(huge, std::ios::binary) << rawMovieSaying(16000, 16000);
    const std::string wide = home.path() + "/wide.mov";
    // 4098 x 4096 is 16,785,408 pixels, 8,192 over the limit: it shows that the bound is on the
    // product, close to its edge.
    std::ofstream(wide, std::ios::binary) << rawMovieSaying(4098, 4096);
    const std::string small = home.path() + "/small.mov";
    // Raw content under a .mov name still opens, so the suffix does not decide what can be read.
    std::ofstream(small, std::ios::binary) << rawMovieSaying(20, 10);
    struct Case {
        std::string url;
        const char* reason; // "" when it opens
    } cases[] = {
        {kPlain, ""},
        {huge, "its frames of 16000 x 16000 pixels are beyond the limit of 16777216 pixels"},
        {wide, "its frames of 4098 x 4096 pixels are beyond the limit"},
        {small, ""},
        // Other protocols of the library are never reached from a path.
        {"concat:" + kPlain + "|" + kPlain, "it cannot be read as a movie"},
        {"subfile,,start,0,end,0,,:" + kPlain, "it cannot be read as a movie"},
        {"http://127.0.0.1:9/plain.mov", "it cannot be read as a movie"},
        {TEST_SOURCE_DIR "/VideoTest.cpp", "it cannot be read as a movie"},
    };
    for (const auto& c : cases) {
        std::string reason;
        auto asset = av::Asset::assetWithURL(c.url, &reason);
        EXPECT_EQ(bool(asset), std::string(c.reason).empty()) << c.url;
        // An empty text is found in every string, so for the cases that open this line checks
        // nothing; for the others the reason must contain the given words.
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.url << ": " << reason;
    }
}

// Goes through the pairs of address and declared source type. The scheme is compared without
// regard to case, and Unknown lets the address decide: a web address is taken as a stream, a local
// path as a file.
TEST(MoviePlayer, AStreamingSourceIsOnlyAWebAddressAndAFileSourceOnlyALocalFile) {
    struct Case {
        std::string url;
        av::MovieSourceType type;
        bool playable;
        bool readsTheFile; // its length known
    } cases[] = {
        {"https://example.org/live.m3u8", av::MovieSourceType::Streaming, true, false},
        {"HTTP://example.org/live.m3u8", av::MovieSourceType::Streaming, true, false},
        {kPlain, av::MovieSourceType::Streaming, false, false},
        {"file://" + kPlain, av::MovieSourceType::Streaming, false, false},
        {"rtsp://example.org/live", av::MovieSourceType::Streaming, false, false},
        {"file://" + kPlain, av::MovieSourceType::File, true, true},
        {"https://example.org/a.mov", av::MovieSourceType::File, false, false},
        {"https://example.org/live.m3u8", av::MovieSourceType::Unknown, true, false},
        {kPlain, av::MovieSourceType::Unknown, true, true},
    };
    for (const auto& c : cases) {
        av::MoviePlayerController player(c.url, c.type);
        EXPECT_EQ(player.isPlayable(), c.playable) << c.url << " " << int(c.type);
        // A length above zero means that the file was really opened; a stream is playable without
        // having one.
        EXPECT_EQ(player.duration() > 0, c.readsTheFile) << c.url << " " << int(c.type);
        // The reason is empty exactly when the source is playable, so callers may use either to
        // tell.
        EXPECT_EQ(player.unplayableReason().empty(), c.playable) << c.url << " " << int(c.type);
    }
}

TEST(MoviePlayer, AScreenWithNothingToPlayStaysWithItsDoneAndLogsWhy) {
    ns::TestClock clock;
    ns::LogCapture capture(true);
    auto root = std::make_shared<ui::ViewController>();
    auto window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    auto player = std::make_shared<av::MoviePlayerViewController>(TEST_SOURCE_DIR "/VideoTest.cpp");
    av::presentMoviePlayerViewControllerAnimated(*root, player);
    ns::RunLoop::mainRunLoop().runUntilIdle();
    // Time enough for a movie to end: with nothing to play, no end may come and take the screen
    // away.
    clock.advance(5);
    ns::RunLoop::mainRunLoop().runUntilIdle();
    EXPECT_EQ(root->presentedViewController(), player) << "the way back stays the user's";
    std::string text = ui::ScreenDescription::describe(*window);
    EXPECT_NE(text.find("movie \"VideoTest.cpp\" (unplayable)"), std::string::npos) << text;
    EXPECT_NE(text.find("Done"), std::string::npos) << text;
    EXPECT_TRUE(capture.contains("Movie player: nothing to play at \"" TEST_SOURCE_DIR
                                 "/VideoTest.cpp\": it cannot be read as a movie."));
    // Leaving goes through done(), and the run loop must go idle before the dismissal can be
    // relied on.
    player->done();
    ns::RunLoop::mainRunLoop().runUntilIdle();
    EXPECT_FALSE(root->presentedViewController());
}

// 5000 x 100 is only 500,000 pixels and passes the pixel limit, but its long side is over 4096. It
// is scaled by 4096/5000, so the height becomes 81.92, rounded to 82.
TEST(AssetImageGenerator, AFrameLongerThanTheDecodingLimitComesScaledDownKeepingItsAspect) {
    ns::TestHome home;
    const std::string path = home.path() + "/long.y4m";
    std::ofstream(path, std::ios::binary)
        << "YUV4MPEG2 W5000 H100 F5:1 Ip A1:1 C420jpeg\nFRAME\n"
        << std::string(5000 * 100, '\x60') << std::string(5000 * 100 / 2, '\x80');
    av::AssetImageGenerator generator(av::Asset::assetWithURL(path));
    auto frame = generator.copyCGImageAtTimeActualTimeError(av::TimeMake(0, 30), nullptr, nullptr);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->pixelWidth(), av::VideoFile::MaximumDecodedSide);
    EXPECT_EQ(frame->pixelHeight(), 82);
    EXPECT_NEAR(frame->pixelAt(2000, 40).g, 0x60, 8); // the grey, through the colour conversion
}
