// Lists at two sizes, through Miradune's screens over a store on disk:
// - opening the news list of COUNT news, against the sorted query of the same
//   rows straight from SQLite (every column read);
// - scrolling one screen down the middle of the news list (a section a news)
//   and of the medicine picker (rows of automatic height), at COUNT / 10 and
//   at COUNT rows.
// Targets: a screen of scrolling at COUNT within 2 times its cost at
// COUNT / 10, for both lists; opening the news list within 3 times the query.
// The figures are printed with "met" or "missed"; the exit status says only
// that the runs worked.
//
//   table_lists [COUNT]   (default: 20000; at least 1000)

#include "BenchSupport.h"

#include "MyCoreDataManager.h"
#include "MyMedListViewController.h"
#include "MyMedicine.h"
#include "MyNews.h"
#include "MyNewsListViewController.h"

#include "foundation/Bundle.h"
#include "foundation/Date.h"
#include "foundation/RunLoop.h"
#include "foundation/Sandbox.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/TableView.h"
#include "ui/Window.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

void useSandbox(const std::string& folder) {
    ns::Sandbox::setHome(folder + "/home");
    ns::Bundle::setMainBundlePath(MIRADUNE_BUNDLE_DIR);
}

// COUNT enabled news (one a day) and medicines, saved a thousand at a time.
double fill(const std::string& folder, int count) {
    useSandbox(folder);
    auto manager = MyCoreDataManager::instance();
    for (int i = 0; i < count; ++i) {
        char id[32];
        std::snprintf(id, sizeof id, "%07d", i);
        auto news = std::dynamic_pointer_cast<MyNews>(
            manager->fetchOrCreateEntityWithIDWithType(std::string("news-") + id, "MyNews"));
        auto medicine = std::dynamic_pointer_cast<MyMedicine>(
            manager->fetchOrCreateEntityWithIDWithType(std::string("med-") + id, "MyMedicine"));
        if (!news || !medicine)
            std::exit(3);
        news->setTitle("Notizia " + std::to_string(i));
        news->setPublishDate(ns::Date::dateWithTimeIntervalSince1970(1.6e9 + 86400.0 * i));
        news->setStatus("ENABLED");
        medicine->setName("Medicinale " + std::to_string((i * 7919) % count));
        medicine->setDesc("Compresse 20 mg");
        medicine->setPrice("12,50");
        medicine->setStatus("ENABLED");
        if (i % 1000 == 999)
            manager->save();
    }
    manager->save();
    return 0;
}

struct Shown {
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::TableView> table;
};

Shown show(const std::shared_ptr<ui::ViewController>& screen,
           std::shared_ptr<ui::TableView> (*tableOf)(ui::ViewController&)) {
    Shown shown;
    shown.window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
    shown.window->setRootViewController(ui::NavigationController::initWithRootViewController(screen));
    shown.window->makeKeyAndVisible();
    ns::RunLoop::mainRunLoop().runUntilIdle();
    shown.window->layoutIfNeeded();
    shown.table = tableOf(*screen);
    if (!shown.table)
        std::exit(4);
    return shown;
}

std::shared_ptr<ui::TableView> newsTable(ui::ViewController& screen) {
    return dynamic_cast<MyNewsListViewController&>(screen).tableView.lock();
}
std::shared_ptr<ui::TableView> pickerTable(ui::ViewController& screen) {
    return dynamic_cast<MyMedListViewController&>(screen).tableView.lock();
}

std::shared_ptr<ui::ViewController> makeScreen(bool news) {
    if (news)
        return std::make_shared<MyNewsListViewController>();
    return MyMedListViewController::initWithAlreadySelected({});
}

// Opening the news list: from the screen's making to its first layout.
double openNews(const std::string& folder) {
    useSandbox(folder);
    if (!MyCoreDataManager::instance()->fetchAllEntitiesOfType("MyConstants"))
        std::exit(3); // the store is open before the clock starts, as the query opens its file outside
    Shown shown;
    const double s = bench::seconds([&] { shown = show(makeScreen(true), newsTable); });
    if (shown.table->numberOfSections() < 1)
        std::exit(4);
    return s;
}

// The same rows, sorted, straight from the store's file.
double sortedQuery(const std::string& folder) {
    cd::Database database;
    if (!database.open(folder + "/home/Documents/MyDatabase.sqlite"))
        std::exit(5);
    auto query =
        database.prepare("SELECT * FROM \"MyNews\" WHERE status = 'ENABLED' ORDER BY publishDate DESC");
    if (!query)
        std::exit(5);
    long rows = 0;
    const double s = bench::seconds([&] {
        while (query->step() == cd::Statement::Result::Row) {
            for (int c = 0; c < query->columnCount(); ++c)
                (void)query->columnText(c);
            ++rows;
        }
    });
    if (rows < 1)
        std::exit(5);
    return s;
}

// One screen of scrolling in 20 steps from the middle of the list, averaged over five screens.
double scrollScreen(const std::string& folder, bool news) {
    useSandbox(folder);
    Shown shown = show(makeScreen(news), news ? newsTable : pickerTable);
    auto& table = *shown.table;
    const double screen = table.bounds().height();
    constexpr int screens = 5, steps = 20;
    // From the middle, or higher where the list is too short for five screens below it.
    const double height = table.contentSize().height;
    ui::Point offset{0, std::floor(std::max(0.0, std::min(height / 2, height - (screens + 1) * screen)))};
    table.setContentOffset(offset);
    table.layoutIfNeeded();
    const double s = bench::seconds([&] {
        for (int i = 0; i < screens * steps; ++i) {
            offset.y += screen / steps;
            table.setContentOffset(offset);
            table.layoutIfNeeded();
        }
    });
    if (table.visibleCells().empty())
        std::exit(6);
    return s / screens;
}

// The best of three runs, each in a fresh process.
double best(const std::function<double()>& work) {
    double b = bench::inChild(work).seconds;
    for (int i = 0; i < 2; ++i)
        b = std::min(b, bench::inChild(work).seconds);
    return b;
}

const char* verdict(bool met) {
    return met ? "met" : "missed";
}

} // namespace

int main(int argc, char** argv) {
    const int count = bench::countArgument(argc, argv, 1000);
    const std::string small = bench::makeFolder("lists-bench"), large = bench::makeFolder("lists-bench");
    bench::inChild([&] { return fill(small, count / 10); });
    bench::inChild([&] { return fill(large, count); });

    const double open = best([&] { return openNews(large); });
    const double query = best([&] { return sortedQuery(large); });
    std::printf("news list of %d: opened in %.1f ms; sorted query %.1f ms; ratio %.2f (target <= 3: %s)\n",
                count, open * 1e3, query * 1e3, open / query, verdict(open / query <= 3));
    for (bool news : {true, false}) {
        const double a = best([&] { return scrollScreen(small, news); });
        const double b = best([&] { return scrollScreen(large, news); });
        std::printf("%s: a screen of scrolling at %d rows %.2f ms, at %d rows %.2f ms; ratio %.2f (target <= "
                    "2: %s)\n",
                    news ? "news list" : "medicine picker", count / 10, a * 1e3, count, b * 1e3, b / a,
                    verdict(b / a <= 2));
    }
    std::filesystem::remove_all(small);
    std::filesystem::remove_all(large);
    return 0;
}
