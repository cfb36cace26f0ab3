/*
 * Checks how a table reuses cells, measures rows, handles taps and places rows and titles while it
 * scrolls. The first tests use a short list whose cells come from a layout; its controller has
 * switches that a test changes before a reload, and it records the cells it handed out and the
 * rows selected. The later tests use 300 uneven sections and compare the table with positions
 * summed independently, item by item. Data changes reach the table through reloadData, and the
 * tests call settle before they look at the result.
 */
#include "UiTestSupport.h"

#include "ui/Button.h"
#include "ui/LayoutBindings.h"
#include "ui/Nib.h"
#include "ui/TableView.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/ViewClassRegistry.h"

#include <map>
#include <set>

using namespace uitest;

// A cell class of the test bundle's layout "TestNameCell".
class TestNameCell : public ui::TableViewCell {
public:
    std::weak_ptr<ui::Label> nameLabel;
    std::weak_ptr<ui::Label> detailLabel;
    std::weak_ptr<ui::Button> removeButton;
    // Counted per cell, so a test can tell that the action reached the very cell that holds the
    // button.
    int removed = 0;
    void removeClicked(ui::Control*) { ++removed; }
    const ui::LayoutBindings* layoutBindings() const override {
        static const ui::LayoutBindings table{
            ui::outlet("nameLabel", &TestNameCell::nameLabel),
            ui::outlet("detailLabel", &TestNameCell::detailLabel),
            ui::outlet("removeButton", &TestNameCell::removeButton),
            ui::action("removeClicked:", &TestNameCell::removeClicked),
        };
        return &table;
    }
};
// The registration lets cells loaded from the layout come out as this class, which the cast in
// ListController depends on.
UI_REGISTER_VIEW_CLASS(TestNameCell);

namespace {

// The data source and delegate of the short list. The public fields steer its answers and record
// what the table asked for.
class ListController : public ui::ViewController,
                       public ui::TableViewDataSource,
                       public ui::TableViewDelegate {
public:
    std::shared_ptr<ui::TableView> table;
    std::vector<std::string> items;
    // Whether a cell is cleared before it is filled; when off, text from its former use can stay.
    bool reset = true;
    // Whether odd rows get their name written at all; when off, they show whatever the cell holds.
    bool nameOddRows = true;
    // Answered for each row: either the automatic marker, which has the cell measured, or a fixed
    // number of points.
    double height = ui::TableViewAutomaticDimension;
    std::vector<ui::IndexPath> selected;
    // The cells in the order they were handed out. One cell can appear more than once, so the
    // reuse test compares sets of addresses.
    std::vector<std::shared_ptr<ui::TableViewCell>> handedOut;

    void viewDidLoad() override {
        table = std::make_shared<ui::TableView>(view()->bounds());
        view()->addSubview(table);
        // Registered before the data source is set, because the cell callback uses the dequeued
        // cell without a check and relies on the nib to supply one when the pool is empty.
        table->registerNibForCellReuseIdentifier(ui::Nib::nibWithNibNameBundle("TestNameCell"), "nameCell");
        table->setDataSource(sharedAs<ListController>());
        table->setDelegate(sharedAs<ListController>());
    }
    long tableViewNumberOfRowsInSection(ui::TableView&, long) override { return long(items.size()); }
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& t,
                                                                      const ui::IndexPath& ip) override {
        auto cell = std::dynamic_pointer_cast<TestNameCell>(t.dequeueReusableCellWithIdentifier("nameCell"));
        if (reset) {
            cell->nameLabel.lock()->setText("");
            cell->detailLabel.lock()->setText("");
        }
        // Odd rows may leave the name alone: only a reset clears what a reused cell showed.
        if (ip.row % 2 == 0 || nameOddRows)
            cell->nameLabel.lock()->setText(items[size_t(ip.row)]);
        // Row 1 gets a text too long for one line, so it is the row whose automatic height has to
        // grow.
        cell->detailLabel.lock()->setText(ip.row == 1 ? std::string(300, 'x') + " wraps" : "");
        handedOut.push_back(cell);
        return cell;
    }
    double tableViewHeightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return height; }
    double tableViewEstimatedHeightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override {
        // The estimate differs from the designed height of 60, so a row left at its estimate would
        // fail the height test.
        return 50;
    }
    void tableViewDidSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& ip) override {
        selected.push_back(ip);
    }
};

class Tables : public UiTest {
protected:
    std::shared_ptr<ListController> list = std::make_shared<ListController>();
    void SetUp() override {
        // Filled before the list is shown, so that the first layout already has its three rows.
        list->items = {"Alpha", "Beta", "Gamma"};
        show(list);
    }
    // The name shown in a row, or "(none)" when the table has no cell for it, as with a row out of
    // sight.
    std::string nameAt(long row) {
        auto cell = std::dynamic_pointer_cast<TestNameCell>(list->table->cellForRowAtIndexPath({0, row}));
        return cell ? cell->nameLabel.lock()->text() : "(none)";
    }
};

} // namespace

TEST_F(Tables, ReloadReusesTheSameCellsWhichKeepTheirStateUntilReset) {
    EXPECT_EQ(nameAt(0), "Alpha");
    EXPECT_EQ(nameAt(1), "Beta");
    EXPECT_EQ(nameAt(2), "Gamma");
    std::set<ui::TableViewCell*> first;
    for (auto& c : list->table->visibleCells())
        first.insert(c.get());
    EXPECT_EQ(first.size(), 3u);

    // With both switches off, rows 0 and 2 get their new names while nothing touches the name in
    // row 1.
    list->reset = false;
    list->nameOddRows = false;
    // Emptied so that it holds only the cells handed out by the reload below.
    list->handedOut.clear();
    list->items = {"One", "Two", "Three"};
    list->table->reloadData();
    settle();
    std::set<ui::TableViewCell*> second;
    for (auto& c : list->handedOut)
        second.insert(c.get());
    EXPECT_EQ(first, second) << "no new cells: the pooled ones came back";
    EXPECT_EQ(nameAt(0), "One");
    // This also pins which cell comes back: had row 1 received the cell of another row, it would
    // show that row's name.
    EXPECT_EQ(nameAt(1), "Beta") << "row 1 was not reset and still shows what it showed before";

    // Odd names are still not written, so clearing the cell leaves row 1 empty and not "Two".
    list->reset = true;
    list->table->reloadData();
    settle();
    EXPECT_EQ(nameAt(1), "");
}

TEST_F(Tables, LayoutCellsBindTheirOutletsAndActionsToThemselves) {
    auto cell = std::dynamic_pointer_cast<TestNameCell>(list->table->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "nameCell");
    EXPECT_EQ(cell->nameLabel.lock()->superview(), cell->contentView());
    auto button = cell->removeButton.lock();
    // tapAt takes a point in the window, so the button's bounds are converted through the views
    // above it.
    ui::Rect r = button->convertRectToView(button->bounds(), window.get());
    window->tapAt(ui::Point{r.midX(), r.midY()});
    EXPECT_EQ(cell->removed, 1);
    EXPECT_TRUE(list->selected.empty()) << "the button's tap is not a row selection";
}

TEST_F(Tables, AutomaticHeightsGrowWithWrappingTextAndFixedOnesStay) {
    ui::Rect r0 = list->table->rectForRowAtIndexPath({0, 0});
    ui::Rect r1 = list->table->rectForRowAtIndexPath({0, 1});
    EXPECT_EQ(r0.height(), 60) << "the cell's designed height";
    EXPECT_GT(r1.height(), 80) << "the wrapping detail makes the row taller";
    EXPECT_EQ(r1.minY(), r0.maxY());
    // The new height is picked up by the reload; three rows of 85 then make a content height of
    // 255.
    list->height = 85;
    list->table->reloadData();
    settle();
    EXPECT_EQ(list->table->rectForRowAtIndexPath({0, 1}).height(), 85);
    EXPECT_EQ(list->table->contentSize().height, 3 * 85);
}

TEST_F(Tables, ATapOnARowSelectsItUnlessARecogniserCancelsTheTouch) {
    auto recognizer = std::make_shared<ui::TapGestureRecognizer>();
    recognizer->setCancelsTouchesInView(false);
    // The recogniser sits on the view that contains the table, so it sees taps that land on the
    // rows.
    list->view()->addGestureRecognizer(recognizer);
    ui::Rect r = list->table->convertRectToView(list->table->rectForRowAtIndexPath({0, 2}), window.get());
    window->tapAt(ui::Point{r.midX() - 100, r.midY()});
    ASSERT_EQ(list->selected.size(), 1u);
    EXPECT_EQ(list->selected[0], (ui::IndexPath{0, 2}));
    EXPECT_EQ(list->table->indexPathForSelectedRow(), (ui::IndexPath{0, 2}));

    recognizer->setCancelsTouchesInView(true);
    // The same row is tapped again: a selection would add a second entry to the list, even for a
    // row already selected.
    window->tapAt(ui::Point{r.midX() - 100, r.midY()});
    EXPECT_EQ(list->selected.size(), 1u) << "the cancelled touch selects nothing";
}

TEST_F(Tables, RowsOutOfSightAreNotMadeAndComeIntoSightWhenScrolled) {
    list->items.clear();
    for (int i = 0; i < 100; ++i)
        list->items.push_back("Item " + std::to_string(i));
    list->height = 44;
    list->table->reloadData();
    settle();
    size_t visible = list->table->visibleCells().size();
    // A window of 667 points holds about 15.2 rows of 44, so 17 leaves room for rows cut off at
    // both edges, and the other rows of the 100 must have no cell.
    EXPECT_LE(visible, 17u);
    EXPECT_FALSE(list->table->cellForRowAtIndexPath({0, 60}));
    // No settle follows, so the row must be available as soon as the scroll has returned.
    list->table->scrollToRowAtIndexPath({0, 60});
    EXPECT_TRUE(list->table->cellForRowAtIndexPath({0, 60}));
    EXPECT_FALSE(list->table->cellForRowAtIndexPath({0, 0}));
    // One more is allowed because the new offset may cut a row at the top as well as at the
    // bottom.
    EXPECT_LE(list->table->visibleCells().size(), visible + 1);
}

namespace {

// Many sections of 0 to 3 rows of varied fixed heights, some with a header or a footer title.
class SectionsController : public ui::ViewController,
                           public ui::TableViewDataSource,
                           public ui::TableViewDelegate {
public:
    static constexpr long kSections = 300;
    std::shared_ptr<ui::TableView> table;
    // The reload test changes this to tell new headers from old ones; the heights do not depend on
    // it.
    std::string titlePrefix = "Section ";

    void viewDidLoad() override {
        table = std::make_shared<ui::TableView>(view()->bounds());
        view()->addSubview(table);
        table->registerClassForCellReuseIdentifier<ui::TableViewCell>("cell");
        table->setDataSource(sharedAs<SectionsController>());
        table->setDelegate(sharedAs<SectionsController>());
    }
    long numberOfSectionsInTableView(ui::TableView&) override { return kSections; }
    // Sections 0, 4, 8 and so on have no rows; each four sections together have six, which makes
    // 450 rows in all.
    long tableViewNumberOfRowsInSection(ui::TableView&, long s) override { return s % 4; }
    std::string tableViewTitleForHeaderInSection(ui::TableView&, long s) override {
        // An empty text means no header, as for sections 0, 3 and 6, and places leaves no room for
        // it.
        return s % 3 ? titlePrefix + std::to_string(s) : "";
    }
    std::string tableViewTitleForFooterInSection(ui::TableView&, long s) override {
        return s % 5 == 0 ? "End " + std::to_string(s) : "";
    }
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& t,
                                                                      const ui::IndexPath&) override {
        return t.dequeueReusableCellWithIdentifier("cell");
    }
    double tableViewHeightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& ip) override {
        // From 20 to 26 points, changing from row to row: section 5, row 1 gives 26, and section
        // 6, row 1 gives 20 again. An error of one row in the table's sums is therefore likely to
        // show.
        return 20 + double((ip.section + ip.row) % 7);
    }

    // Where everything lies, summed one item after another: titles of 28 points, rows as answered.
    struct Place {
        std::string title; // empty for a row
        ui::IndexPath row;
        // The top edge and the height, measured from the start of the table's content.
        double y, height;
    };
    // Adds up the answers of the callbacks without asking the table where anything is. Section 0
    // has just a footer, at 0 to 28; the header of section 1 follows at 28, its one row of 21
    // points at 56, and the header of section 2 at 77. The table must exist, so this may be called
    // only after viewDidLoad.
    std::vector<Place> places() {
        std::vector<Place> out;
        double y = 0;
        auto& t = *table;
        for (long s = 0; s < kSections; ++s) {
            if (auto h = tableViewTitleForHeaderInSection(t, s); !h.empty())
                out.push_back({h, {}, y, 28}), y += 28;
            for (long r = 0; r < tableViewNumberOfRowsInSection(t, s); ++r) {
                const double h = tableViewHeightForRowAtIndexPath(t, {s, r});
                out.push_back({"", {s, r}, y, h});
                y += h;
            }
            if (auto f = tableViewTitleForFooterInSection(t, s); !f.empty())
                out.push_back({f, {}, y, 28}), y += 28;
        }
        return out;
    }
};

class SectionTables : public UiTest {
protected:
    std::shared_ptr<SectionsController> list = std::make_shared<SectionsController>();
    void SetUp() override { show(list); }

    // The titles the table shows, by text, with their y.
    std::map<std::string, double> titlesShown() const {
        // Keyed by text, which works because each title contains its section number; two labels
        // with the same text would become one entry.
        std::map<std::string, double> out;
        for (auto& v : list->table->subviews())
            if (auto* label = dynamic_cast<ui::Label*>(v.get());
                label && !dynamic_cast<ui::TableViewCell*>(v.get()))
                out[label->text()] = label->frame().minY();
        return out;
    }
    // Every row and title in sight is shown where the heights before it sum to, and nothing else.
    void expectPlacedAsSummed() {
        auto& t = *list->table;
        // The bounds move with the content offset, so they can be compared directly with the
        // summed positions.
        const ui::Rect visible = t.bounds();
        std::map<std::string, double> titles;
        std::set<ui::IndexPath> rows;
        for (auto& p : list->places()) {
            // An item that merely touches an edge is out of sight: one that ends exactly at the
            // top of the visible part is not expected.
            if (!(p.y < visible.maxY() && p.y + p.height > visible.minY()))
                continue;
            if (!p.title.empty()) {
                titles[p.title] = p.y;
                continue;
            }
            rows.insert(p.row);
            EXPECT_EQ(t.rectForRowAtIndexPath(p.row), ui::Rect(0, p.y, visible.width(), p.height));
            auto cell = t.cellForRowAtIndexPath(p.row);
            // On a missing cell this leaves the helper but not the test, which goes on with its
            // next step.
            ASSERT_TRUE(cell) << p.row.section << "." << p.row.row;
            EXPECT_EQ(cell->frame().minY(), p.y);
        }
        auto shown = t.indexPathsForVisibleRows();
        // Compared as sets, so the order in which the table lists its rows does not matter.
        EXPECT_EQ(std::set<ui::IndexPath>(shown.begin(), shown.end()), rows);
        EXPECT_EQ(titlesShown(), titles);
    }
};

} // namespace

TEST_F(SectionTables, RowsAndTitlesInSightStandWhereTheHeightsBeforeThemSum) {
    auto& t = *list->table;
    auto all = list->places();
    // The content ends where the last item ends, with no space after it.
    EXPECT_EQ(t.contentSize().height, all.back().y + all.back().height);
    // The offsets go down to the very end and then back up in long jumps, so cells and titles from
    // far away must be replaced in both directions. The fractions make the edges cut through
    // items.
    for (double y :
         {0.0, 333.5, 1234.0, 5000.25, t.contentSize().height - t.bounds().height(), 2000.0, 17.0}) {
        // Adds the offset to a failure message, since the helper fails at the same lines for each
        // of them.
        SCOPED_TRACE(y);
        t.setContentOffset(ui::Point{0, y});
        t.layoutIfNeeded();
        expectPlacedAsSummed();
    }
}

TEST_F(SectionTables, AReloadShowsTheNewTitles) {
    auto& t = *list->table;
    // Scrolled away from the top first, so the reload has to replace titles in the middle of the
    // content.
    t.setContentOffset(ui::Point{0, 2000});
    settle();
    list->titlePrefix = "Part ";
    t.reloadData();
    settle();
    // The sums are made afresh with the new prefix, so the texts are checked along with the
    // positions.
    expectPlacedAsSummed();
    for (auto& [title, y] : titlesShown())
        EXPECT_FALSE(title.starts_with("Section ")) << title;
}
