// The news list and the news item screen, over a store of news and media records.
#include "MediaTestSupport.h"

#include "MyCoreDataManager.h"
#include "MyMedia.h"
#include "MyNews.h"
#include "MyNewsDescriptionTableViewCell.h"
#include "MyNewsListViewController.h"
#include "MyNewsViewController.h"
#include "foundation/Locale.h"
#include "foundation/RunLoop.h"
#include "foundation/TestClock.h"
#include "foundation/TimeZone.h"
#include "pdfkit/ReaderViewController.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/ScreenDescription.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/TextView.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using mediatest::fileBytes;

// The leaflet is a build product, so the PDF tests need that build to have run first. Its page
// count matters too: the download test looks for "page 1 of 2" in the reader.
const std::string kPdf = PROJECT_SOURCE_DIR "/apps/ar-brand/build/documents/products/Brimexa_leaflet.pdf";

// Gives the instant of a UTC calendar date as seconds since 1970. The default hour is noon because
// Rome runs one or two hours ahead of UTC, so a noon date keeps the same day there; a test that
// wants the day to roll over passes a late hour. Years must not be negative, since the division
// for the era truncates toward zero.
ns::Date utc(int year, int month, int day, int hour = 12) {
    // Days from 1970-01-01 to the date (civil calendar).
    int y = year - (month <= 2);
    // Years count from March, so January and February belong to the year before and a leap day
    // falls at the year's end. An era is 400 such years, which always hold 146097 days.
    int era = y / 400;
    int yoe = y - era * 400;
    // Day within the March-based year, from 0. For 30 December 2024 the month index is 9, so (153
    // * 9 + 2) / 5 = 275, plus 30 - 1 gives 304.
    int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Continuing that example: era 5 and year 24 of the era give doe = 8760 + 6 - 0 + 304 = 9070,
    // and 730485 + 9070 - 719468 = 20087 days. The constant 719468 is the distance from 1 March of
    // year 0 to 1 January 1970.
    long days = long(era) * 146097 + doe - 719468;
    return ns::Date::dateWithTimeIntervalSince1970(double(days) * 86400 + hour * 3600);
}

// Runs the real screens in a window against a local HTTP server. Tests fill the store through
// news() and media(), show a screen, then drive it through its data source and delegate; the gate
// holds back part of the PDF, and the clock moves only when a test advances it.
class NewsTest : public ::testing::Test, public mediatest::ScreenWindow {
protected:
    void SetUp() override {
        // Header texts depend on both the language and the day boundary, so locale and time zone
        // are fixed here whatever the machine uses. Both are process-wide settings, which is why
        // TearDown resets them.
        ns::Locale::setCurrentLocale(ns::Locale::localeWithLocaleIdentifier("it_IT"));
        ns::TimeZone::setDefaultTimeZone(*ns::TimeZone::timeZoneWithName("Europe/Rome"));
        mediatest::copyBundleFiles(
            home, {"MyNewsListViewController.layout.json", "MyNewsViewController.layout.json",
                   "MyNewsDescriptionTableViewCell.layout.json", "MyImageViewController.layout.json"});
        auto& s = server.server();
        // The picture is 3 by 3 on purpose: the thumbnail stored directly by a test is 2 by 2, so
        // the size alone tells a downloaded image from a stored one.
        s.Get("/thumb.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(
                ui::ImagePNGRepresentation(ui::Image(3, 3, std::vector<uint32_t>(9, ~0u))).toString(),
                "image/png");
        });
        // The handler sends the PDF in two parts with the gate between them, so a test can look at
        // a download that is surely unfinished. It uses the fixture's gate, so the server has to
        // stop before the fixture goes.
        s.Get("/doc.pdf", [this](const httplib::Request&, httplib::Response& res) {
            mediatest::serveInTwoHalves(res, std::make_shared<std::string>(fileBytes(kPdf)), gate,
                                        "application/pdf");
        });
        server.start();
    }
    void TearDown() override {
        // The gate opens before the server stops, so that a handler still waiting for the second
        // half can finish even when a failed assertion ended the test early.
        gate.open();
        server.stop();
        ns::Locale::resetCurrentLocale();
        ns::TimeZone::resetDefaultTimeZone();
    }

    // Stores an enabled, unread item unless told otherwise. The media identifiers are one
    // comma-separated string, and their order is the order of the attachment rows. The cast is
    // unchecked and relies on the type name passed with the identifier.
    std::shared_ptr<MyNews> news(const std::string& id, const std::string& title, ns::Date date,
                                 const std::string& mediaIDs = "", bool read = false) {
        auto item = std::static_pointer_cast<MyNews>(
            MyCoreDataManager::instance()->fetchOrCreateEntityWithIDWithType(id, "MyNews"));
        item->setTitle(title);
        item->setPublishDate(date);
        item->setStatus("ENABLED");
        item->setMediaIDs(mediaIDs);
        item->setRead(read);
        return item;
    }
    std::shared_ptr<MyMedia> media(const std::string& id, const std::string& type, const std::string& name) {
        auto item = mediatest::mediaRecord(id, type);
        item->setName(name);
        item->setStatus("ENABLED");
        return item;
    }

    void advance(double seconds) {
        clock.advance(seconds);
        settle();
    }
    // Asks the screen's data source for a cell directly, so the result reflects the records as
    // they are now, not what the table displays. A screen that is no data source makes the
    // reference cast throw std::bad_cast.
    std::shared_ptr<ui::TableViewCell> cell(ui::ViewController& screen, long section, long row) {
        auto& source = dynamic_cast<ui::TableViewDataSource&>(screen);
        ui::TableView& table = *tableOf(screen);
        return source.tableViewCellForRowAtIndexPath(table, ui::IndexPath{section, row});
    }
    // Knows just the list and the item screen; another type throws std::bad_cast. The screens hold
    // their table weakly, so the result is null once the table is gone, and the helpers here
    // dereference it unchecked: show the screen first.
    std::shared_ptr<ui::TableView> tableOf(ui::ViewController& screen) {
        if (auto list = dynamic_cast<MyNewsListViewController*>(&screen))
            return list->tableView.lock();
        return dynamic_cast<MyNewsViewController&>(screen).tableView.lock();
    }
    // Calls the delegate as a tap would, then settles so that a push, a presentation or an overlay
    // started by the choice is in place before the next check.
    void select(ui::ViewController& screen, long section, long row) {
        dynamic_cast<ui::TableViewDelegate&>(screen).tableViewDidSelectRowAtIndexPath(
            *tableOf(screen), ui::IndexPath{section, row});
        settle();
    }

    ns::TestClock clock;
    TestHome home;
    TestHTTPServer server;
    TestGate gate;
};

} // namespace

// The first two dates sit where the ISO week year differs from the calendar year: 30 December 2024
// is in week 1 of 2025, and 1 January 2021 in week 53 of 2020. A week-based year pattern would
// print the wrong year. The second case also fixes the leading zero of the day.
TEST_F(NewsTest, HeaderIsTheCalendarDateInTheDevicesLocale) {
    struct Case {
        ns::Date date;
        const char* text;
    };
    for (Case c : {Case{utc(2024, 12, 30), "30 dicembre 2024"}, Case{utc(2021, 1, 1), "01 gennaio 2021"},
                   Case{utc(2025, 6, 30, 23), "01 luglio 2025"}}) // 23:00 UTC is the next day in Rome
        EXPECT_EQ(MyNewsListViewController::headerTextForDate(c.date), c.text);
    EXPECT_EQ(MyNewsListViewController::headerTextForDate(std::nullopt), "");
}

TEST_F(NewsTest, ListShowsNewestFirstWithUnreadInOrangeAndOpensTheChosenItem) {
    news("a", "Primo", utc(2024, 1, 10));
    news("b", "Secondo", utc(2024, 3, 10), "", true);
    news("c", "Terzo", utc(2024, 2, 10));
    auto hidden = news("d", "Nascosto", utc(2024, 4, 10));
    // The disabled item has the latest date of the four, so if the status were not respected it
    // would take section 0 and shift every check below.
    hidden->setStatus("DISABLED");
    auto list = std::make_shared<MyNewsListViewController>();
    show(list);
    auto table = tableOf(*list);
    ASSERT_EQ(list->numberOfSectionsInTableView(*table), 3);
    EXPECT_EQ(list->tableViewTitleForHeaderInSection(*table, 0), "10 marzo 2024");
    EXPECT_EQ(list->tableViewTitleForHeaderInSection(*table, 2), "10 gennaio 2024");
    EXPECT_EQ(list->tableViewTitleForFooterInSection(*table, 0), "");
    EXPECT_EQ(cell(*list, 0, 0)->textLabel()->text(), "Secondo");
    EXPECT_EQ(cell(*list, 0, 0)->textLabel()->textColor(), ui::Color::blackColor());
    EXPECT_EQ(cell(*list, 1, 0)->textLabel()->textColor(), ui::Color::orangeColor());
    EXPECT_EQ(cell(*list, 1, 0)->accessoryType(), ui::TableViewCellAccessoryType::DisclosureIndicator);
    EXPECT_NE(ui::ScreenDescription::describe(*window).find("title \"NEWS\""), std::string::npos)
        << ui::ScreenDescription::describe(*window);

    // Section 2 holds the oldest item, "Primo", which is still unread; opening it must change the
    // record, and the colour check after going back depends on that.
    select(*list, 2, 0);
    auto item = std::dynamic_pointer_cast<MyNewsViewController>(navigation->topViewController());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->news()->title(), "Primo");
    EXPECT_TRUE(item->news()->read().value_or(false)); // read as soon as it loads
    navigation->popViewControllerAnimated(false);
    settle();
    EXPECT_EQ(cell(*list, 2, 0)->textLabel()->textColor(), ui::Color::blackColor());
}

TEST_F(NewsTest, AnEmptyStoreListsNothing) {
    auto list = std::make_shared<MyNewsListViewController>();
    show(list);
    EXPECT_EQ(list->numberOfSectionsInTableView(*tableOf(*list)), 0);
}

TEST_F(NewsTest, DescriptionTurnsBackslashNIntoLineBreaksOnly) {
    struct Case {
        const char* desc;
        const char* text;
    };
    // In plain characters the second case is a\tb\\n: the last backslash and the n become a line
    // break, while the backslash before them and the \t stay. Doubling a backslash therefore does
    // not protect the n. A lone backslash at the end stays as well.
    for (Case c : {Case{"uno\\ndue", "uno\ndue"}, Case{"a\\tb\\\\n", "a\\tb\\\n"},
                   Case{"riga\nvera\\", "riga\nvera\\"}, Case{"\\n\\n", "\n\n"}, Case{"", ""}})
        EXPECT_EQ(MyNewsDescriptionTableViewCell::descriptionText(c.desc), c.text) << c.desc;
}

TEST_F(NewsTest, ItemScreenShowsDescriptionAndMediaWithTheirHeaders) {
    auto m1 = media("m1", "IMAGE", "Foto");
    m1->setThumbnail(ui::ImagePNGRepresentation(ui::Image(2, 2, std::vector<uint32_t>(4, ~0u))));
    auto m2 = media("m2", "PDF", "Foglietto");
    m2->setThumbnailUrl(server.url("/thumb.png"));
    // The identifier "missing" has no record. It must be skipped without leaving an empty row, so
    // three identifiers give two rows and "Foglietto" moves up to row 1.
    auto item = news("n", "Con allegati", utc(2024, 5, 1), "m1,missing,m2");
    item->setDesc("Prima riga\\nseconda riga");
    auto bare = news("e", "Senza allegati", utc(2024, 5, 2));
    auto screen = MyNewsViewController::initWithNews(item);
    show(screen);
    auto table = tableOf(*screen);
    // Either state is accepted because the download may already have finished while the screen was
    // settling.
    EXPECT_TRUE(m2->isThumbnailDownloading() || m2->thumbnail()) << "the shown row asked for its thumbnail";
    EXPECT_EQ(screen->title(), "Con allegati");
    EXPECT_EQ(screen->numberOfSectionsInTableView(*table), 2);
    EXPECT_EQ(screen->tableViewNumberOfRowsInSection(*table, 0), 1);
    EXPECT_EQ(screen->tableViewNumberOfRowsInSection(*table, 1), 2);
    EXPECT_EQ(screen->tableViewTitleForHeaderInSection(*table, 0), "Descrizione");
    EXPECT_EQ(screen->tableViewTitleForHeaderInSection(*table, 1), "Allegati");
    EXPECT_EQ(screen->tableViewHeightForRowAtIndexPath(*table, ui::IndexPath{0, 0}), 224);
    EXPECT_EQ(screen->tableViewHeightForRowAtIndexPath(*table, ui::IndexPath{1, 0}), 50);
    EXPECT_NE(ui::ScreenDescription::describe(*window).find("Prima riga\\nseconda riga"), std::string::npos)
        << ui::ScreenDescription::describe(*window);
    // A real line break, not the two characters the text description also writes as "\n".
    auto desc = std::dynamic_pointer_cast<MyNewsDescriptionTableViewCell>(cell(*screen, 0, 0));
    ASSERT_TRUE(desc && desc->textView.lock());
    EXPECT_EQ(desc->textView.lock()->text(), "Prima riga\nseconda riga");
    auto first = cell(*screen, 1, 0);
    EXPECT_EQ(first->textLabel()->text(), "Foto");
    EXPECT_TRUE(first->imageView()->image());
    EXPECT_EQ(cell(*screen, 1, 1)->textLabel()->text(), "Foglietto");
    // The row without a stored thumbnail asked for it; once stored, the table shows it.
    ASSERT_TRUE(ns::RunLoop::mainRunLoop().runUntil([&] { return m2->thumbnail().has_value(); }, 30));
    settle();
    EXPECT_EQ(m2->thumbnailImage()->size(), (ui::Size{3, 3}));
    // Here the table itself is asked, unlike in cell(), because the point is that the row already
    // on display was refreshed when the thumbnail arrived.
    auto shown = std::dynamic_pointer_cast<ui::TableViewCell>(table->cellForRowAtIndexPath({1, 1}));
    ASSERT_TRUE(shown);
    ASSERT_TRUE(shown->imageView()->image());
    EXPECT_EQ(shown->imageView()->image()->size(), (ui::Size{3, 3}));

    auto empty = MyNewsViewController::initWithNews(bare);
    navigation->pushViewControllerAnimated(empty, false);
    settle();
    // Without attachments the second section has no rows and an empty title, so no "Allegati"
    // heading stands over nothing.
    EXPECT_EQ(empty->tableViewNumberOfRowsInSection(*tableOf(*empty), 1), 0);
    EXPECT_EQ(empty->tableViewTitleForHeaderInSection(*tableOf(*empty), 1), "");
}

TEST_F(NewsTest, AStoredPdfOpensAtOnceAndAMissingOneIsDownloadedUnderTheOverlay) {
    auto stored = media("s", "PDF", "Salvato");
    stored->setData(ns::Data::fromString(fileBytes(kPdf)));
    auto missing = media("m", "PDF", "Da scaricare");
    missing->setDataUrl(server.url("/doc.pdf"));
    auto screen = MyNewsViewController::initWithNews(news("n", "Documenti", utc(2024, 5, 1), "s,m"));
    show(screen);

    select(*screen, 1, 0);
    EXPECT_FALSE(screen->overlay().hud());
    ASSERT_TRUE(
        std::dynamic_pointer_cast<pdfkit::ReaderViewController>(navigation->presentedViewController()));
    // The first reader has to go before the second choice; otherwise the later check for a
    // presented reader could be met by this one.
    navigation->dismissViewControllerAnimatedCompletion(false, nullptr);
    settle();

    select(*screen, 1, 1);
    auto hud = screen->overlay().hud();
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->labelText(), "Download...");
    // The overlay exists from the moment of the choice but appears only after 0.3 seconds on the
    // test clock, so a quick download would not make it flash.
    EXPECT_FALSE(hud->isShown());
    // Waits until the first half has been counted. With the gate closed the percentage then stays
    // strictly between 0 and 100, which the checks below need.
    ASSERT_TRUE(ns::RunLoop::mainRunLoop().runUntil([&] { return hud->detailsLabelText() != "0%"; }, 30));
    advance(0.3);
    EXPECT_TRUE(hud->isShown());
    EXPECT_EQ(hud->detailsLabelText(), std::to_string(*missing->dataDownloadedPercentage()) + "%");
    EXPECT_GT(*missing->dataDownloadedPercentage(), 0);
    EXPECT_LT(*missing->dataDownloadedPercentage(), 100);

    // A second choice while the download runs: the medium refuses, and the overlay goes.
    select(*screen, 1, 1);
    EXPECT_FALSE(hud->isShown());

    gate.open();
    ASSERT_TRUE(ns::RunLoop::mainRunLoop().runUntil([&] { return !missing->isDataDownloading(); }, 30));
    settle();
    // The refused second choice did not cancel the first one: its download completes and still
    // opens the reader, with the medium's identifier as the document's.
    auto reader =
        std::dynamic_pointer_cast<pdfkit::ReaderViewController>(navigation->presentedViewController());
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->documentIdentifier(), "m");
    EXPECT_NE(ui::ScreenDescription::describe(*window).find("page 1 of 2"), std::string::npos);
}

TEST_F(NewsTest, AFailedDownloadShowsTheErrorAlertAndOpensNothing) {
    auto broken = media("b", "IMAGE", "Rotta");
    broken->setDataUrl("http://127.0.0.1:1/none.png");
    auto screen = MyNewsViewController::initWithNews(news("n", "Errore", utc(2024, 5, 1), "b"));
    show(screen);
    select(*screen, 1, 0);
    // The flag falls on failure as on success, so this only marks the end of the attempt; the
    // alert and the absence of a presented screen show which it was.
    ASSERT_TRUE(ns::RunLoop::mainRunLoop().runUntil([&] { return !broken->isDataDownloading(); }, 30));
    settle();
    EXPECT_FALSE(navigation->presentedViewController());
    std::string text = ui::ScreenDescription::describe(*window);
    EXPECT_NE(text.find("alert \"Errore\""), std::string::npos) << text;
    EXPECT_NE(text.find("Impossibile scaricare il contenuto."), std::string::npos) << text;
    EXPECT_FALSE(screen->overlay().hud()->isShown());
    // The overlay's pending showing went with it: past its 0.3 seconds it still does not come.
    advance(0.5);
    EXPECT_FALSE(screen->overlay().hud()->isShown());
}
