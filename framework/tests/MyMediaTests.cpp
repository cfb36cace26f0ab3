// The media item's downloads, notifications and opening, and the PDF holder's file.
#include "MediaTestSupport.h"

#include "MyCoreDataManager.h"
#include "MyImageViewController.h"
#include "MyMedia.h"
#include "MyPdf.h"
#include "MyVideoStreamingViewController.h"
#include "MyVideoViewController.h"
#include "av/MovieView.h"
#include "foundation/Error.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "pdfkit/ReaderViewController.h"
#include "ui/Image.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/ScreenDescription.h"
#include "ui/Window.h"
#include "ui/tests/PngHeader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The picture has 4 × 3 pixels, hence the 12 values. Tests recognise it later by its width of 4.
std::string pngBytes() {
    ui::Image image(4, 3, std::vector<uint32_t>(12, 0xFF336699u));
    return ui::ImagePNGRepresentation(image).toString();
}

// Pictures of 3 × 2 pixels in the formats beside PNG and JPEG that the platform's images read.
const std::string kTiff = std::string(
    "\x49\x49\x2a\x00\x1a\x00\x00\x00\xc8\x28\x5a\xc8\x28\x5a\xc8\x28\x5a\xc8\x28\x5a\xc8\x28\x5a\xc8"
    "\x28\x5a\x0b\x00\x00\x01\x03\x00\x01\x00\x00\x00\x03\x00\x00\x00\x01\x01\x03\x00\x01\x00\x00\x00"
    "\x02\x00\x00\x00\x02\x01\x03\x00\x03\x00\x00\x00\xa4\x00\x00\x00\x03\x01\x03\x00\x01\x00\x00\x00"
    "\x01\x00\x00\x00\x06\x01\x03\x00\x01\x00\x00\x00\x02\x00\x00\x00\x0a\x01\x03\x00\x01\x00\x00\x00"
    "\x01\x00\x00\x00\x11\x01\x04\x00\x01\x00\x00\x00\x08\x00\x00\x00\x15\x01\x03\x00\x01\x00\x00\x00"
    "\x03\x00\x00\x00\x16\x01\x03\x00\x01\x00\x00\x00\x02\x00\x00\x00\x17\x01\x04\x00\x01\x00\x00\x00"
    "\x12\x00\x00\x00\x1c\x01\x03\x00\x01\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x08\x00\x08\x00"
    "\x08\x00",
    170);
// The length is passed because the data contains zero bytes; a string made from the pointer alone
// would end at the first of them. The same holds for the picture above.
const std::string kWebp = std::string(
    "\x52\x49\x46\x46\x3a\x00\x00\x00\x57\x45\x42\x50\x56\x50\x38\x20\x2e\x00\x00\x00\x70\x01\x00\x9d"
    "\x01\x2a\x03\x00\x02\x00\x00\x00\x00\x25\xa0\x02\x74\x01\x75\x00\x00\xfe\xfe\xa5\x74\x41\xf1\x72"
    "\xff\xff\x57\x39\xff\xff\x57\x39\xff\xff\x57\x39\xff\xd5\x9a\x00\x00\x00",
    66);

using mediatest::fileBytes;

// The file is read from the project folder at run time, so the tests that use it need it to exist
// there. Its two pages are checked in the reader's description.
const std::string kTwoPagePdf =
    PROJECT_SOURCE_DIR "/apps/ar-brand/build/documents/products/Brimexa_leaflet.pdf";

// Every media notification in the order posted, with its "object01".
class NotificationLog {
public:
    NotificationLog() {
        token_ = ns::NotificationCenter::defaultCenter().addObserverForNameObjectQueueUsingBlock(
            "", nullptr, nullptr, [this](const ns::Notification& n) {
                // Other notifications pass through the same block, so those without the media
                // prefix are dropped before they can disturb the order being recorded.
                if (n.name.rfind("EVENT_DOWNLOAD_MEDIA_", 0) != 0)
                    return;
                auto id = n.userInfo.find("object01");
                // The prefix has 21 characters, so "EVENT_DOWNLOAD_MEDIA_DATA_COMPLETE" for the
                // item m1 becomes "DATA_COMPLETE@m1". A notification without an identifier shows
                // "?".
                entries.push_back(n.name.substr(21) + "@" +
                                  (id != n.userInfo.end() ? id->second.asString() : "?"));
            });
    }
    // The block holds a plain pointer to this log, so it must be unregistered before the entries
    // are destroyed.
    ~NotificationLog() { ns::NotificationCenter::defaultCenter().removeObserver(token_); }
    std::vector<std::string> entries;

private:
    std::shared_ptr<ns::ObserverToken> token_;
};

// The server, its gate and the home are new for each test. The routes stand for the kinds of
// answer a download can meet: good content, wrong content, no announced length and no answer until
// the gate opens.
class MyMediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& s = server.server();
        s.Get("/thumb.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(pngBytes(), "image/png");
        });
        s.Get("/doc.pdf", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(fileBytes(kTwoPagePdf), "application/pdf");
        });
        for (const auto& [path, bytes] :
             {std::pair{"/picture.tiff", kTiff}, std::pair{"/picture.webp", kWebp},
              std::pair{"/huge.png", uitest::pngHeaderOnly(16000, 16000)}}) {
            // The handler runs when a request comes in, after the list this loop walks over is
            // gone, so it has to own a copy of the bytes.
            std::string served = bytes;
            s.Get(path, [served](const httplib::Request&, httplib::Response& res) {
                // The type sent is a general one, so a picture has to be accepted for its bytes
                // and not for what the server calls it.
                res.set_content(served, "application/octet-stream");
            });
        }
        s.Get("/page.html", [](const httplib::Request&, httplib::Response& res) {
            // The request itself succeeds. A download that asked for a PDF or an image can only
            // fail on the content it received.
            res.set_content("<html>not found</html>", "text/html");
        });
        s.Get("/unannounced", [](const httplib::Request&, httplib::Response& res) {
            // A chunked answer carries no total length. The first call, at offset 0, sends 21
            // bytes; the next one arrives with offset 21 and ends the answer.
            res.set_chunked_content_provider("application/pdf", [](size_t offset, httplib::DataSink& sink) {
                if (offset == 0) {
                    sink.write("%PDF-1.4 first piece ", 21);
                } else {
                    sink.done();
                }
                return true;
            });
        });
        s.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            // The handler waits here, which keeps the download running for as long as the test
            // needs, with no dependence on timing.
            gate.waitUntilOpen();
            res.set_content("late", "text/plain");
        });
        server.start();
    }
    void TearDown() override {
        // The gate opens first, so that a handler still waiting in /hang can finish before the
        // server is stopped.
        gate.open();
        server.stop();
    }

    std::shared_ptr<MyMedia> media(const std::string& id, const std::string& type) {
        return mediatest::mediaRecord(id, type);
    }

    // A port nothing listens on: the connection fails.
    std::string refusedUrl() { return "http://127.0.0.1:1/nothing"; }

    // Runs one content download to its end, writing down the order of events.
    struct Run {
        std::vector<std::string> events;
        std::optional<ns::Data> data;
        std::shared_ptr<ns::Error> error;
        bool started = false;
        bool done = false;
    };
    std::shared_ptr<Run> download(const std::shared_ptr<MyMedia>& item, NotificationLog& log,
                                  bool thumbnail = false) {
        // The record is shared with both blocks, so it lives as long as either of them does, even
        // when the wait below runs out.
        auto run = std::make_shared<Run>();
        auto block = [run, &log](std::optional<ns::Data> data, const std::shared_ptr<ns::Error>& error) {
            // Each event notes how many notifications had been posted by then. "block after 3"
            // means that the block ran when three entries were already in the log, which lets a
            // test check the order between blocks and notifications.
            run->events.push_back("block after " + std::to_string(log.entries.size()));
            run->data = data;
            run->error = error;
            run->done = true;
        };
        auto progress = [run, &log](int32_t p) {
            run->events.push_back("progress " + std::to_string(p) + " after " +
                                  std::to_string(log.entries.size()));
        };
        run->started = thumbnail ? item->downloadAndSaveThumbnailWithBlockWithProgress(block, progress)
                                 : item->downloadAndSaveWithBlockWithProgress(block, progress);
        // A download that did not start has nothing to wait for. Waiting is limited to 30 seconds
        // so that a block that never comes fails the test instead of hanging it.
        if (run->started) {
            EXPECT_TRUE(ns::RunLoop::mainRunLoop().runUntil([&] { return run->done; }, 30));
        }
        // What is still queued is delivered before returning, so the log is complete when the test
        // reads it.
        ns::RunLoop::mainRunLoop().runUntilIdle();
        return run;
    }

    TestHome home;
    TestHTTPServer server;
    TestGate gate;
};

} // namespace

TEST_F(MyMediaTest, ContentDownloadStoresBytesAndPostsPercentBeforeCompleteBeforeTheBlock) {
    NotificationLog log;
    auto item = media("m1", "PDF");
    item->setDataUrl(server.url("/doc.pdf"));
    auto run = download(item, log);
    ASSERT_TRUE(run->started);
    EXPECT_FALSE(run->error);
    ASSERT_FALSE(log.entries.empty());
    EXPECT_EQ(log.entries.back(), "DATA_COMPLETE@m1");
    // Everything before the last entry must be a percent change: no second completion and no error
    // in between.
    for (size_t i = 0; i + 1 < log.entries.size(); ++i)
        EXPECT_EQ(log.entries[i], "DATA_PERCENT_CHANGE@m1");
    // Each progress block runs before its percent notification; the block after the complete one.
    ASSERT_EQ(run->events.size(), log.entries.size());
    // With two percent steps the events read "progress … after 0", "progress … after 1" and "block
    // after 3". The i-th progress block thus sees i earlier entries, and the block also counts the
    // completion. Both lists then have three elements.
    for (size_t i = 0; i + 1 < run->events.size(); ++i)
        EXPECT_NE(run->events[i].find(" after " + std::to_string(i)), std::string::npos) << run->events[i];
    EXPECT_EQ(run->events.back(), "block after " + std::to_string(log.entries.size()));
    EXPECT_EQ(item->dataDownloadedPercentage(), 100);
    EXPECT_FALSE(item->isDataDownloading());
    ASSERT_TRUE(item->data());
    // The whole file is compared, so a piece lost or added while the download arrives in parts
    // would show.
    EXPECT_EQ(item->data()->toString(), fileBytes(kTwoPagePdf));
    EXPECT_TRUE(item->isDataAvailable());
    EXPECT_TRUE(item->pdf());
}

TEST_F(MyMediaTest, ThumbnailDownloadUsesItsOwnSide) {
    NotificationLog log;
    auto item = media("t1", "IMAGE");
    item->setThumbnailUrl(server.url("/thumb.png"));
    auto run = download(item, log, true);
    ASSERT_TRUE(run->started);
    EXPECT_EQ(log.entries.back(), "THUMBNAIL_COMPLETE@t1");
    EXPECT_EQ(item->thumbnailDownloadedPercentage(), 100);
    ASSERT_TRUE(item->thumbnailImage());
    EXPECT_EQ(item->thumbnailImage()->pixelWidth(), 4);
    // The content side stays untouched: a thumbnail alone neither fills the data nor makes the
    // item count as available.
    EXPECT_FALSE(item->data());
    EXPECT_FALSE(item->isDataAvailable());
}

TEST_F(MyMediaTest, WithoutAddressTheBlockGetsAnEmptyErrorAndNothingIsPosted) {
    ns::LogCapture capture(true);
    NotificationLog log;
    auto item = media("n1", "IMAGE");
    for (bool thumbnail : {false, true}) {
        auto run = download(item, log, thumbnail);
        EXPECT_FALSE(run->started);
        // The block still runs, once, with no progress before it and nothing posted. A caller
        // learns of the missing address from the block as well as from the false result.
        EXPECT_EQ(run->events, std::vector<std::string>{"block after 0"});
        ASSERT_TRUE(run->error);
        EXPECT_EQ(run->error->code(), 0);
        EXPECT_FALSE(run->data);
    }
    EXPECT_TRUE(log.entries.empty());
    // The percentage stays unset instead of becoming 0, because 0 is the value of a download that
    // has started or failed.
    EXPECT_FALSE(item->dataDownloadedPercentage());
    EXPECT_TRUE(capture.contains("Object n1 downloadAndSaveWithBlock : No url"));
    EXPECT_TRUE(capture.contains("Object n1 downloadAndSaveThumbnailWithBlock : No url"));
}

TEST_F(MyMediaTest, ASecondRequestWhileOneRunsIsRefusedSilently) {
    NotificationLog log;
    auto item = media("b1", "PDF");
    // The answer to this address waits at the gate, so the first download is certain to be running
    // during the second request.
    item->setDataUrl(server.url("/hang"));
    bool firstEnded = false;
    ASSERT_TRUE(item->downloadAndSaveWithBlockWithProgress(
        [&](std::optional<ns::Data>, const std::shared_ptr<ns::Error>&) { firstEnded = true; }, nullptr));
    EXPECT_TRUE(item->isDataDownloading());
    // The percentage is set to 0 as soon as the download starts, before any byte has arrived.
    EXPECT_EQ(item->dataDownloadedPercentage(), 0);
    int calls = 0;
    // The refusal shows in the return value alone: neither block is called. This differs from a
    // missing address, where the block gets an error.
    EXPECT_FALSE(item->downloadAndSaveWithBlockWithProgress(
        [&](std::optional<ns::Data>, const std::shared_ptr<ns::Error>&) { ++calls; },
        [&](int32_t) { ++calls; }));
    // The thumbnail side is independent.
    item->setThumbnailUrl(server.url("/thumb.png"));
    // Both blocks may be null. The end of this download is therefore watched through the item's
    // own state.
    EXPECT_TRUE(item->downloadAndSaveThumbnailWithBlockWithProgress(nullptr, nullptr));
    ns::RunLoop::mainRunLoop().runUntil([&] { return !item->isThumbnailDownloading(); }, 30);
    EXPECT_EQ(calls, 0);
    // The waiting content download has received nothing, so it has posted nothing; what is in the
    // log belongs to the thumbnail.
    for (const auto& entry : log.entries)
        EXPECT_EQ(entry.rfind("THUMBNAIL_", 0), 0u) << entry;
    gate.open();
    ASSERT_TRUE(ns::RunLoop::mainRunLoop().runUntil([&] { return firstEnded; }, 30));
    // The count is checked again after the first download has ended, since a refused request must
    // not be queued and answered later.
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(item->isDataDownloading());
}

TEST_F(MyMediaTest, AFailedDownloadKeepsTheOlderBytesAndResetsThePercentage) {
    NotificationLog log;
    struct Case {
        const char* type;
        std::string path; // empty: a refused connection
    };
    // A connection failure, a "PDF" that is a web page and an "IMAGE" that does not decode.
    for (const Case& c : {Case{"PDF", ""}, Case{"PDF", "/page.html"}, Case{"IMAGE", "/page.html"}}) {
        log.entries.clear();
        // Type and path are part of the identifier, such as "f-PDF/page.html", so each case has
        // its own record and the logged entry names the case it came from.
        auto item = media(std::string("f-") + c.type + c.path, c.type);
        item->setData(ns::Data::fromString("older bytes"));
        item->setDataUrl(c.path.empty() ? refusedUrl() : server.url(c.path));
        auto run = download(item, log);
        ASSERT_TRUE(run->started);
        // The block and the notification both report the failure, and no data comes with the
        // error, even when the web page arrived completely.
        EXPECT_TRUE(run->error) << c.type << c.path;
        EXPECT_FALSE(run->data);
        ASSERT_FALSE(log.entries.empty());
        EXPECT_EQ(log.entries.back(), "DATA_ERROR@" + std::string("f-") + c.type + c.path);
        // A failure puts the percentage back to 0, so a page received to its end does not leave
        // the item looking finished.
        EXPECT_EQ(item->dataDownloadedPercentage(), 0);
        EXPECT_FALSE(item->isDataDownloading());
        // The new bytes are checked before they replace the old ones, so a failed refresh leaves
        // the earlier content usable.
        EXPECT_EQ(item->data()->toString(), "older bytes");
    }
}

TEST_F(MyMediaTest, PicturesInEveryFormatOfThePlatformAreKeptAndShownOrSayWhyNot) {
    mediatest::copyBundleFiles(home, {"MyImageViewController.layout.json"});
    NotificationLog log;
    auto screen = std::make_shared<ui::ViewController>();
    auto navigation = ui::NavigationController::initWithRootViewController(screen);
    auto window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    struct Case {
        const char* path;
        bool shown; // else the media's alert
    };
    // The huge picture is 16000 × 16000, or 256,000,000 pixels, beyond the 50,000,000 named in the
    // log. Only its header is served, so the size must be known without decoding the picture.
    for (const Case& c :
         {Case{"/picture.tiff", true}, Case{"/picture.webp", true}, Case{"/huge.png", false}}) {
        ns::LogCapture capture(true);
        log.entries.clear();
        auto item = media(std::string("pic") + c.path, "IMAGE");
        item->setDataUrl(server.url(c.path));
        auto run = download(item, log);
        ASSERT_TRUE(run->started) << c.path;
        // The size does not make the download fail: the huge picture is stored like the others,
        // and the refusal comes when it is opened.
        EXPECT_FALSE(run->error) << c.path;
        ASSERT_FALSE(log.entries.empty());
        EXPECT_EQ(log.entries.back(), "DATA_COMPLETE@pic" + std::string(c.path));
        // Kept, so a second tap opens it instead of fetching it again.
        EXPECT_TRUE(item->isDataAvailable()) << c.path;
        item->open(screen);
        ns::RunLoop::mainRunLoop().runUntilIdle();
        auto presented =
            std::dynamic_pointer_cast<ui::NavigationController>(navigation->presentedViewController());
        // The description is taken before the viewer closes, while the window still shows the
        // result of open(), either the viewer or the alert.
        std::string text = ui::ScreenDescription::describe(*window);
        if (c.shown) {
            ASSERT_TRUE(presented) << c.path;
            auto viewer = std::dynamic_pointer_cast<MyImageViewController>(presented->topViewController());
            ASSERT_TRUE(viewer && viewer->image()) << c.path;
            EXPECT_EQ(viewer->image()->size(), (ui::Size{3, 2})) << c.path;
            // The viewer is closed and the run loop drained so that the next case starts with
            // nothing presented; otherwise its check could see this viewer.
            viewer->backButtonPressed();
            ns::RunLoop::mainRunLoop().runUntilIdle();
        } else {
            EXPECT_FALSE(presented) << c.path;
            EXPECT_NE(text.find("danneggiato o troppo grande"), std::string::npos) << text;
            EXPECT_TRUE(capture.contains("cannot be shown (damaged, or beyond 50000000 pixels)"));
        }
    }
}

TEST_F(MyMediaTest, APercentageWithoutAnnouncedLengthStaysWithinZeroAndAHundred) {
    NotificationLog log;
    auto item = media("u1", "PDF");
    item->setDataUrl(server.url("/unannounced"));
    std::vector<int32_t> seen;
    bool done = false;
    ASSERT_TRUE(item->downloadAndSaveWithBlockWithProgress(
        [&](std::optional<ns::Data>, const std::shared_ptr<ns::Error>&) { done = true; },
        [&](int32_t p) { seen.push_back(int32_t(*item->dataDownloadedPercentage()) * 1000 + p); }));
    ASSERT_TRUE(ns::RunLoop::mainRunLoop().runUntil([&] { return done; }, 30));
    ASSERT_FALSE(seen.empty());
    for (int32_t both : seen) {
        int32_t stored = both / 1000, given = both % 1000;
        EXPECT_GE(given, 0);
        EXPECT_LE(given, 100);
        // The block and the item must agree at the moment of the call, so a screen may use either
        // one.
        EXPECT_EQ(stored, given);
    }
    // Without a total, progress can only be an estimate; the end of the answer is what makes it
    // 100.
    EXPECT_EQ(item->dataDownloadedPercentage(), 100);
}

// Opening by type, from a screen in a navigation controller in a window.
class MyMediaOpenTest : public MyMediaTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it registers the routes and starts the server that
        // the fixture relies on.
        MyMediaTest::SetUp();
        mediatest::copyBundleFiles(home, {"MyImageViewController.layout.json"});
        screen = std::make_shared<ui::ViewController>();
        navigation = ui::NavigationController::initWithRootViewController(screen);
        window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
        window->setRootViewController(navigation);
        // Viewers are presented from a screen that is really in a window, and the descriptions and
        // alerts checked later are read from this window.
        window->makeKeyAndVisible();
        ns::RunLoop::mainRunLoop().runUntilIdle();
    }
    std::shared_ptr<ui::ViewController> presented() {
        // Presenting and dismissing may finish in later turns of the run loop, so it is drained
        // before the result is read. A test can ask straight after open() or done().
        ns::RunLoop::mainRunLoop().runUntilIdle();
        return navigation->presentedViewController();
    }
    std::shared_ptr<ui::ViewController> screen;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
};

TEST_F(MyMediaOpenTest, OpensEachTypeInItsViewer) {
    auto image = media("i", "IMAGE");
    image->setData(ns::Data::fromString(pngBytes()));
    image->open(screen);
    // The image viewer comes inside a navigation controller of its own, so the test looks for that
    // first and then for the viewer on top of it.
    auto imageNavigation = std::dynamic_pointer_cast<ui::NavigationController>(presented());
    ASSERT_TRUE(imageNavigation);
    EXPECT_TRUE(navigation->presentedViewController()->presentedAnimated());
    auto viewer = std::dynamic_pointer_cast<MyImageViewController>(imageNavigation->topViewController());
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->image()->pixelWidth(), 4);
    viewer->backButtonPressed();
    // Each viewer has to be gone before the next type is opened, since one screen presents one
    // controller at a time.
    EXPECT_FALSE(presented());

    auto video = media("v", "VIDEO");
    video->setData(ns::Data::fromString(fileBytes(PROJECT_SOURCE_DIR "/platform/av/tests/plain.mov")));
    video->open(screen);
    auto movie = std::dynamic_pointer_cast<MyVideoViewController>(presented());
    ASSERT_TRUE(movie);
    // The player needs a file, so the bytes are first written to a fixed name in the documents
    // folder. Every video uses this same name, and opening another one replaces the file.
    EXPECT_EQ(movie->videoContentUrl(), "file://" + home.documents() + "/myMove.mov");
    EXPECT_EQ(fileBytes(home.documents() + "/myMove.mov"), video->data()->toString());
    movie->done();
    EXPECT_FALSE(presented());

    auto stream = media("s", "VIDEO_STREAMING");
    stream->setDataUrl("https://example.org/live.m3u8");
    // A stream has no stored bytes: the address alone makes it available, unlike the other types.
    EXPECT_TRUE(stream->isDataAvailable());
    stream->open(screen);
    auto streaming = std::dynamic_pointer_cast<MyVideoStreamingViewController>(presented());
    ASSERT_TRUE(streaming);
    EXPECT_EQ(streaming->moviePlayer()->contentURL(), "https://example.org/live.m3u8");
    streaming->done();
    ns::RunLoop::mainRunLoop().runUntilIdle();

    auto pdf = media("p", "PDF");
    pdf->setData(ns::Data::fromString(fileBytes(kTwoPagePdf)));
    pdf->open(screen);
    ns::RunLoop::mainRunLoop().runUntilIdle();
    auto reader = std::dynamic_pointer_cast<pdfkit::ReaderViewController>(presented());
    ASSERT_TRUE(reader);
    EXPECT_FALSE(reader->presentedAnimated());
    EXPECT_EQ(reader->documentIdentifier(), "p");
    // The media's identifier is both the document's identifier and the name of its folder, so what
    // the reader keeps for one document stays apart from the rest.
    EXPECT_EQ(reader->documentManager()->resourceFolder(), home.documents() + "/p");
    EXPECT_TRUE(reader->autoModeOnRotation());
    EXPECT_EQ(reader->autoMode(), 3);
    EXPECT_TRUE(reader->thumbnailSlider());
    // The page count shows that the reader really opened the two-page file and was not merely
    // presented.
    EXPECT_NE(ui::ScreenDescription::describe(*window).find("page 1 of 2"), std::string::npos);
}

TEST_F(MyMediaOpenTest, NothingOpensWithoutDataOrForAnotherType) {
    // The three cases lack different things: the image has an address but no bytes, the stream has
    // no address, and "AUDIO" has bytes but no viewer for its type.
    struct Case {
        const char* type;
        std::optional<std::string> data, url;
    };
    for (const Case& c :
         {Case{"IMAGE", std::nullopt, "http://x/y.png"}, Case{"VIDEO_STREAMING", std::nullopt, std::nullopt},
          Case{"AUDIO", "bytes", std::nullopt}}) {
        auto item = media(std::string("x-") + c.type, c.type);
        if (c.data)
            item->setData(ns::Data::fromString(*c.data));
        item->setDataUrl(c.url);
        item->open(screen);
        // Nothing is fetched on the way: an image with just an address stays closed until a
        // download has stored its data.
        EXPECT_FALSE(presented()) << c.type;
    }
}

TEST_F(MyMediaOpenTest, AStreamThatIsNoWebAddressOpensAPlayerThatReadsNothingAndHasItsDone) {
    const std::string movie = PROJECT_SOURCE_DIR "/platform/av/tests/plain.mov";
    // A file address, a bare path and another protocol are tried, because a stream is accepted for
    // its http or https scheme and not because something exists at the address.
    for (const std::string& address : {"file://" + movie, movie, std::string("ftp://example.org/a.mov")}) {
        ns::LogCapture capture(true);
        auto item = media("s-local", "VIDEO_STREAMING");
        item->setDataUrl(address);
        item->open(screen);
        auto player = std::dynamic_pointer_cast<MyVideoStreamingViewController>(presented());
        ASSERT_TRUE(player) << address;
        // A real movie at that path, yet nothing was read from it: no length, no poster.
        EXPECT_FALSE(player->moviePlayer()->isPlayable()) << address;
        EXPECT_EQ(player->moviePlayer()->duration(), 0) << address;
        EXPECT_FALSE(player->movieView()->posterImage()) << address;
        std::string screenText = ui::ScreenDescription::describe(*window);
        // The player is presented all the same and says that it cannot play. The Done button has
        // to be there, or the user could not leave the screen.
        EXPECT_NE(screenText.find("unplayable"), std::string::npos) << screenText;
        EXPECT_NE(screenText.find("Done"), std::string::npos) << screenText;
        EXPECT_TRUE(capture.contains("nothing to play at \"" + address +
                                     "\": a stream needs an http or https address"))
            << address;
        player->done();
        EXPECT_FALSE(presented()) << address;
    }
}

TEST_F(MyMediaOpenTest, AMovieThatCannotBePlayedGivesTheMediasAlertAndALoggedReason) {
    // The alert's text is counted in the window's description, because a simple search could not
    // tell a new alert from one left by the previous case.
    auto alerts = [this] {
        std::string text = ui::ScreenDescription::describe(*window);
        size_t n = 0;
        for (size_t at = text.find("danneggiato o troppo grande"); at != std::string::npos;
             at = text.find("danneggiato o troppo grande", at + 1))
            ++n;
        return n;
    };
    size_t shown = 0;
    // The second input is the first 600 bytes of a real movie: it begins correctly but is cut off,
    // so looking at the start of the data is not enough to accept it.
    for (const std::string& bytes :
         {std::string("not a movie at all"),
          fileBytes(PROJECT_SOURCE_DIR "/platform/av/tests/plain.mov").substr(0, 600)}) {
        ns::LogCapture capture(true);
        auto video = media("broken", "VIDEO");
        video->setData(ns::Data::fromString(bytes));
        video->open(screen);
        EXPECT_FALSE(presented());
        EXPECT_TRUE(capture.contains("Video cannot be played: ")) << bytes.size();
        // The alerts are not dismissed between the cases, so the count grows: 1 after the first
        // input, 2 after the second. Each failure must add exactly one.
        EXPECT_EQ(alerts(), ++shown) << ui::ScreenDescription::describe(*window);
    }
    EXPECT_NE(ui::ScreenDescription::describe(*window).find("alert \"Errore\""), std::string::npos);
}

TEST_F(MyMediaOpenTest, PdfFileIsWrittenAndReplacedAndIdentifiersStayOneFolder) {
    auto first = std::make_shared<MyPdf>();
    first->setFromData(ns::Data::fromString(fileBytes(kTwoPagePdf)));
    first->showPdfWithID(screen, "one");
    ns::RunLoop::mainRunLoop().runUntilIdle();
    EXPECT_EQ(fileBytes(home.documents() + "/MyPdf.pdf"), fileBytes(kTwoPagePdf));
    // The reader of the first document is closed before the second is shown, so that the same
    // screen is free to present again.
    screen->dismissViewControllerAnimatedCompletion(false, nullptr);
    ns::RunLoop::mainRunLoop().runUntilIdle();

    auto second = std::make_shared<MyPdf>();
    second->setFromData(ns::Data::fromString("%PDF-1.4 another"));
    second->showPdfWithID(screen, "two");
    ns::RunLoop::mainRunLoop().runUntilIdle();
    // All documents share one file name. The second text is much shorter than the first file, so
    // an exact match shows that the file was replaced whole, with no remains of the longer one.
    EXPECT_EQ(fileBytes(home.documents() + "/MyPdf.pdf"), "%PDF-1.4 another");
    screen->dismissViewControllerAnimatedCompletion(false, nullptr);
    ns::RunLoop::mainRunLoop().runUntilIdle();

    // The identifier becomes a folder name in the documents folder, so a path separator or a dot
    // name would lead to another place. Such identifiers are refused before anything is written:
    // the file still holds the second document.
    for (const char* bad : {"../escape", "a/b", "..", "."}) {
        auto third = std::make_shared<MyPdf>();
        third->setFromData(ns::Data::fromString("%PDF-1.4 third"));
        third->showPdfWithID(screen, bad);
        ns::RunLoop::mainRunLoop().runUntilIdle();
        EXPECT_FALSE(presented()) << bad;
        EXPECT_EQ(fileBytes(home.documents() + "/MyPdf.pdf"), "%PDF-1.4 another") << bad;
    }
    auto empty = std::make_shared<MyPdf>();
    // With no data set there is nothing to write or show, and the call simply ends without
    // presenting.
    empty->showPdfWithID(screen, "none");
    EXPECT_FALSE(presented());
}

TEST_F(MyMediaOpenTest, AFileThatCannotBeWrittenStopsTheOpeningWithAnAlert) {
    ns::LogCapture capture(true);
    // Folders (not empty) where the files would go: no write can replace them.
    home.writeFile(home.documents() + "/MyPdf.pdf/older.pdf", "%PDF-1.4 older");
    home.writeFile(home.documents() + "/myMove.mov/older.mov", "older movie");
    auto pdf = media("w", "PDF");
    pdf->setData(ns::Data::fromString("%PDF-1.4 newer"));
    // The write comes before the presentation, so when it fails no reader opens, and an older file
    // cannot be shown in place of the new document.
    pdf->open(screen);
    auto video = media("wv", "VIDEO");
    video->setData(ns::Data::fromString("movie"));
    video->open(screen);
    ns::RunLoop::mainRunLoop().runUntilIdle();
    EXPECT_FALSE(presented());
    // The two types report the failure separately, each with its own log line, while the user gets
    // the same kind of alert as for other errors.
    EXPECT_TRUE(capture.contains("Pdf was not successfully saved."));
    EXPECT_TRUE(capture.contains("Video was not successfully saved."));
    EXPECT_NE(ui::ScreenDescription::describe(*window).find("alert \"Errore\""), std::string::npos)
        << ui::ScreenDescription::describe(*window);
}
