/*
 * Plays scripts against a live screen and checks what they do to it and what they report when a
 * step fails. FruitScreen is the screen under test: it filters its fruits into a list that the
 * table callbacks read, and it answers the delegate calls that typing, searching and selecting set
 * off. Scripts::run feeds a script to a fresh runner and returns its result, while the screen, the
 * clock and the printed text last for the whole test. So one run continues where the one before it
 * left the screen.
 */
#include "UiTestSupport.h"

#include "foundation/Timer.h"
#include "ui/AlertView.h"
#include "ui/LayoutBindings.h"
#include "ui/NavigationController.h"
#include "ui/ScreenDescription.h"
#include "ui/ScriptRunner.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"
#include "ui/TextField.h"
#include "ui/Utf16.h"
#include "ui/ViewControllerClassRegistry.h"

#include <filesystem>
#include <sstream>

using namespace uitest;

namespace {

// A small screen of the test bundle: a name field of at most 5 characters, a save button
// that shows an alert, a search bar filtering a table of fruits, the chosen fruit.
class FruitScreen : public ui::ViewController,
                    public ui::TextFieldDelegate,
                    public ui::SearchBarDelegate,
                    public ui::TableViewDataSource,
                    public ui::TableViewDelegate {
public:
    // The outlets are filled through layoutBindings when the layout is loaded. They do not keep
    // their views alive, and the methods below lock them without a check, so those may run only
    // while the views exist.
    std::weak_ptr<ui::TextField> name;
    std::weak_ptr<ui::Label> chosen;
    std::weak_ptr<ui::SearchBar> search;
    std::weak_ptr<ui::TableView> table;
    std::vector<std::string> all{"Apple", "Apricot", "Banana", "Cherry",  "Grape",  "Kiwi",
                                 "Lemon", "Mango",   "Melon",  "Orange",  "Papaya", "Peach",
                                 "Pear",  "Plum",    "Quince", "Zucchini"};
    // The rows of the table, in order: all 16 fruits at first, then those that match the search.
    // It copies all, so it has to be declared after it.
    std::vector<std::string> shown = all;

    const ui::LayoutBindings* layoutBindings() const override {
        // Built once and shared by every instance, which works because the entries name members of
        // the class and not of one object.
        static const ui::LayoutBindings t{
            ui::outlet("name", &FruitScreen::name),
            ui::outlet("chosen", &FruitScreen::chosen),
            ui::outlet("search", &FruitScreen::search),
            ui::outlet("table", &FruitScreen::table),
            ui::action("saveClicked:", &FruitScreen::saveClicked),
        };
        return &t;
    }
    void viewDidLoad() override { navigationItem()->setTitle("SHOP"); }
    void saveClicked() {
        ui::AlertView::initWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
            "Saved", name.lock()->text(), {}, "Ok")
            ->show();
    }
    bool textFieldShouldChangeCharactersInRangeReplacementString(ui::TextField& f, ui::Range r,
                                                                 const std::string& s) override {
        // The length the text would have after the change: what is there, less what is replaced,
        // plus what comes in. With "Banan" in the field a further "a" gives 5 - 0 + 1 = 6, so it
        // is refused.
        return ui::utf16Length(f.text()) - r.length + ui::utf16Length(s) <= 5;
    }
    void searchBarTextDidChange(ui::SearchBar&, const std::string& text) override {
        shown.clear();
        // A fruit stays if it contains the text as typed or begins with it capitalised: "ap" keeps
        // Apple and Apricot by their beginning, Grape and Papaya by their middle. Empty text keeps
        // them all and never gets as far as substr(1).
        for (auto& f : all)
            if (text.empty() || f.find(text) != std::string::npos ||
                f.find(char(std::toupper(text[0])) + text.substr(1)) == 0)
                shown.push_back(f);
        // The row count and the cells are read from shown, so the table has to be told after each
        // change of it.
        table.lock()->reloadData();
    }
    long tableViewNumberOfRowsInSection(ui::TableView&, long) override { return long(shown.size()); }
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& t,
                                                                      const ui::IndexPath& ip) override {
        // Nothing is registered for "fruit", so an empty pool gives no cell and one is made here,
        // under the same identifier so that it can be reused later.
        auto cell = t.dequeueReusableCellWithIdentifier("fruit");
        if (!cell)
            cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "fruit");
        // Set on each call, because a reused cell still carries the text of its former row.
        cell->textLabel()->setText(shown[size_t(ip.row)]);
        return cell;
    }
    void tableViewDidSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& ip) override {
        // The row counts within shown, not all: with "ap" typed, row 2 is Grape and not Banana.
        chosen.lock()->setText("Chosen: " + shown[size_t(ip.row)]);
    }
};

class Scripts : public UiTest {
protected:
    std::shared_ptr<FruitScreen> screen = std::make_shared<FruitScreen>();
    // One folder per test: ctest runs the tests of this file at the same time.
    std::string snapshots = std::string(PROJECT_BINARY_DIR) + "/ui-script-snapshots/" +
                            testing::UnitTest::GetInstance()->current_test_info()->name();
    // Collects what the print steps of all runs in one test write.
    std::ostringstream printed;
    void SetUp() override { show(ui::NavigationController::initWithRootViewController(screen)); }

    // Returns the runner's result, 0 for success and 1 for a failed step. The message is copied
    // out when asked for, whatever the result.
    int run(const std::string& script, std::string* error = nullptr) {
        ui::ScriptOptions options;
        options.clock = &clock;
        options.snapshotDirectory = snapshots;
        options.output = &printed;
        ui::ScriptRunner runner(options);
        std::istringstream in(script);
        // The name given here stands at the head of the messages, as in "test.script:3:".
        int rc = runner.run(in, "test.script");
        if (error)
            *error = runner.error();
        return rc;
    }
};

} // namespace

TEST_F(Scripts, DriveAScreenAsAPersonWould) {
    // A picture left by an earlier run would satisfy the check at the end, so the folder is
    // emptied first. It is then made again because the runner does not make it and a snapshot
    // without it fails.
    std::filesystem::remove_all(snapshots);
    std::filesystem::create_directories(snapshots);
    std::string error;
    // The raw string hands \b to the runner as a backslash and a letter, to be read there as a
    // backspace. Two of them delete "ap", which empties the search and brings back Zucchini, a row
    // the filter had removed.
    int rc = run(R"(# a visit to the fruit screen
expect Fruits
tap @name
type Banana!
tap Save
expect Saved
press Ok
expect-not Saved
focus @search
type ap
select Apple
expect Chosen: Apple
type \b\b
select Zucchini
expect Chosen: Zucchini
print "the fruits"
snapshot fruits
wait 0.5
wait-idle
)",
                 &error);
    ASSERT_EQ(rc, 0) << error;
    EXPECT_EQ(screen->name.lock()->text(), "Banan")
        << "typing goes through the delegate character by character";
    EXPECT_EQ(screen->search.lock()->text(), "");
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // output begins with the heading.
    EXPECT_EQ(printed.str().rfind("== the fruits ==\ntitle \"SHOP\"\n", 0), 0u)
        << "the heading, then the screen: " << printed.str();
    EXPECT_NE(printed.str().find("row \"Zucchini\" (selected)"), std::string::npos) << printed.str();
    EXPECT_TRUE(std::filesystem::exists(snapshots + "/fruits.png"));
}

TEST_F(Scripts, AStepThatCannotBeCarriedOutStopsTheRunWithItsLine) {
    struct Case {
        std::string script;
        std::string expected;
    };
    std::vector<Case> cases{
        {"expect Fruits\n\ntap Missing\ntap Save\n", "test.script:3: tap Missing: no visible button, bar "
                                                     "button or label with the text \"Missing\"\nscreen:\n"
                                                     "title \"SHOP\"\nlabel \"Fruits\"\n"},
        {"type abc\n", "no field, search bar or text view has the keyboard"},
        {"press Ok\n", "no alert or sheet is shown"},
        {"tap Save\npress Cancel\n", "the alert on top has no button \"Cancel\" (its buttons: \"Ok\")"},
        {"tap Save\ntap Fruits\n", "on the alert on top"},
        {"select Durian\n", "no table row contains \"Durian\""},
        {"back\n", "the screen has no back button"},
        {"expect Durian\n", "no visible text contains \"Durian\""},
        {"focus @nothing\n", "no visible view with the outlet @nothing"},
        {"drag 1,2\n", "drag needs X1,Y1 X2,Y2 [STEPS]"},
        {"jump\n", "unknown command \"jump\""},
        // Numbers are finite and within their command's range.
        {"expect Fruits\nwait inf\n",
         "test.script:2: wait inf: wait needs a number of seconds; \"inf\" is not a finite number"},
        {"wait nan\n", "\"nan\" is not a finite number"},
        {"wait 1e999\n", "\"1e999\" is not a finite number"},
        {"wait 1e308\n", "wait takes from 0 to 3600 seconds"},
        {"wait -1\n", "wait takes from 0 to 3600 seconds"},
        {"wait 2s\n", "\"2s\" is not a finite number"},
        {"drag nan,1 2,3\n", "drag needs X1,Y1 X2,Y2 [STEPS]"},
        {"drag 1,2 3,inf\n", "drag needs X1,Y1 X2,Y2 [STEPS]"},
        {"drag 1,2 3,4 1e12\n", "drag needs X1,Y1 X2,Y2 [STEPS]"},
        {"drag 1,2 3,4 2.5\n", "drag needs X1,Y1 X2,Y2 [STEPS]"},
        {"pinch 100,100 50 100 1e12\n", "pinch needs X,Y FROM TO [STEPS]"},
        {"pinch 100,100 50 100 2.5\n", "pinch needs X,Y FROM TO [STEPS]"},
        {"pinch 100,100 50 100 0\n", "pinch needs X,Y FROM TO [STEPS]"},
        {"pinch 100,100 nan 100\n", "pinch needs X,Y FROM TO [STEPS]"},
        {"pinch 100,100 50 1e999\n", "pinch needs X,Y FROM TO [STEPS]"},
        {"pinch 100,inf 50 100\n", "pinch needs X,Y FROM TO [STEPS]"},
        {"pinch 100,100 50 100 5 extra\n", "pinch needs X,Y FROM TO [STEPS]"},
        {"location 45,9 nan\n", "location needs LAT,LON [ACCURACY]"},
        {"location 45,nan\n", "location needs LAT,LON [ACCURACY]"},
        {"location 91,9\n", "location needs LAT,LON [ACCURACY]"},
        {"location 45,9 inf\n", "location needs LAT,LON [ACCURACY]"},
        // This test's snapshot folder was never made.
        {"snapshot shot\n",
         "test.script:1: snapshot shot: the snapshot folder " + snapshots + " does not exist"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_EQ(run(c.script, &error), 1) << c.script;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.script << "\n  gave: " << error;
        // The cases share one screen, and an alert left by "tap Save" would stand over it and
        // change what the next case reports.
        if (auto alert = window->topAlertView())
            alert->removeFromSuperview();
    }
}

TEST_F(Scripts, WaitAdvancesTheClockAndDragsReachTheScreen) {
    bool fired = false;
    auto timer =
        ns::Timer::scheduledTimerWithTimeIntervalRepeatsBlock(2.0, false, [&](ns::Timer&) { fired = true; });
    // The two runs share the fixture's clock, so their waits add up: 1.9 seconds is short of the
    // timer's 2.0, and 1.9 + 0.2 = 2.1 is past it.
    ASSERT_EQ(run("wait 1.9\n"), 0);
    EXPECT_FALSE(fired);
    ASSERT_EQ(run("wait 0.2\n"), 0);
    EXPECT_TRUE(fired);
    // The finger moves up by 150 points in 5 steps; the check asks for more than 100 and not for
    // the exact distance.
    ASSERT_EQ(run("drag 100,400 100,250 5\n"), 0);
    EXPECT_GT(screen->table.lock()->contentOffset().y, 100) << "the drag scrolled the table";
}

// A screen that nothing presents, known to scripts by its name.
class TermsScreen : public ui::ViewController {
public:
    // The title gives the script's "expect TERMS" something to find.
    void viewDidLoad() override { navigationItem()->setTitle("TERMS"); }
};

TEST_F(Scripts, PresentBringsUpANamedScreenOverWhatIsShownInItsOwnNavigationController) {
    // The name has to be registered before the run, as the script knows the class by this text
    // alone.
    const ui::ViewControllerClassRegistrar<TermsScreen> registrar("TermsScreen");
    auto root = window->rootViewController();
    ASSERT_EQ(run("present TermsScreen\nexpect TERMS\n"), 0);
    auto first = std::dynamic_pointer_cast<ui::NavigationController>(root->presentedViewController());
    ASSERT_TRUE(first);
    EXPECT_TRUE(std::dynamic_pointer_cast<TermsScreen>(first->topViewController()));
    // A second one goes over the first.
    ASSERT_EQ(run("present TermsScreen\n"), 0);
    // Looked up on the first presented controller and not on the root, which shows that screens
    // stack on the topmost one.
    auto second = std::dynamic_pointer_cast<ui::NavigationController>(first->presentedViewController());
    ASSERT_TRUE(second);
    EXPECT_TRUE(std::dynamic_pointer_cast<TermsScreen>(second->topViewController()));

    std::string error;
    EXPECT_EQ(run("present NoSuchScreen\n", &error), 1);
    EXPECT_NE(error.find("no screen class \"NoSuchScreen\" can be presented"), std::string::npos) << error;
    // The failed step must leave the stack as it was, with nothing over the second screen.
    EXPECT_FALSE(second->presentedViewController());
}
