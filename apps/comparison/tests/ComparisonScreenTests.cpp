// The picker and the comparison over the interface layer, with a store.

#include "MiraduneScreenFixture.h"

#include "MyMedListViewController.h"
#include "MyPricesTableViewCell.h"
#include "MyPricesViewController.h"
#include "MyUtils.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"

#include <map>

namespace {

class ComparisonScreens : public MiraduneScreenFixture {
protected:
    // Shows the screen before a test merges anything, because loading the view clears the list.
    std::shared_ptr<MyPricesViewController> showComparison() {
        auto prices = std::make_shared<MyPricesViewController>();
        show(prices);
        return prices;
    }
    std::shared_ptr<ui::TableViewCell> cellAt(const std::weak_ptr<ui::TableView>& table, long row) {
        auto t = table.lock();
        // Lays the table out first, so that rows changed by the last reload have their cells
        // before one is asked for.
        t->layoutIfNeeded();
        return t->cellForRowAtIndexPath(ui::IndexPath{0, row});
    }
    long rows(const std::weak_ptr<ui::TableView>& table) { return table.lock()->numberOfRowsInSection(0); }
};

// Which of the cell's views are visible, by outlet, and the texts of the visible labels.
std::map<std::string, std::string> visibleViews(MyPricesTableViewCell& cell) {
    // Hidden views are left out of the map, so comparing it with an expected map checks both what
    // is shown and that nothing else is.
    std::map<std::string, std::string> visible;
    auto label = [&](const char* name, const std::weak_ptr<ui::Label>& l) {
        if (!l.lock()->isHidden())
            visible[name] = l.lock()->text();
    };
    // Images and the button have no text to compare, so they enter with an empty one; being a key
    // at all means the view is visible.
    auto other = [&](const char* name, const auto& v) {
        if (!v.lock()->isHidden())
            visible[name] = "";
    };
    label("kv_price", cell.kv_price);
    label("kv_name", cell.kv_name);
    label("kv_header", cell.kv_header);
    label("kv_description", cell.kv_description);
    other("kv_back", cell.kv_back);
    other("kv_back_price", cell.kv_back_price);
    label("brand_price", cell.brand_price);
    label("brand_name", cell.brand_name);
    label("brand_header", cell.brand_header);
    label("brand_total", cell.brand_total);
    label("brand_description", cell.brand_description);
    other("brand_back", cell.brand_back);
    other("brand_back_price", cell.brand_back_price);
    label("saving_price", cell.saving_price);
    label("saving_total_price", cell.saving_total_price);
    label("saving_header", cell.saving_header);
    other("button_remove", cell.button_remove);
    other("saving_back", cell.saving_back);
    other("saving_back_total", cell.saving_back_total);
    label("saving_euro", cell.saving_euro);
    label("saving_euro_total", cell.saving_euro_total);
    return visible;
}

} // namespace

// Follows one visit to the picker: Gamma is already in the comparison, Alfa and Beta are free to
// tick, and the disabled Delta must not be listed. The ticks are then carried through a search and
// back to the comparison.
TEST_F(ComparisonScreens, PickerListsEnabledMedicinesTicksGreenAndKeepsChosenOnesGrey) {
    auto alfa = addMedicine("A", "Alfa", "KV", "1,00", "B", std::string("10 compresse"));
    auto beta = addMedicine("B", "Beta", "BRAND", "2,00", "A", std::string("20 compresse"));
    auto gamma = addMedicine("C", "Gamma", "KV", "3,00", "x", std::string("crema"));
    addMedicine("D", "Delta", "KV", "4,00", "x", std::nullopt, "DISABLED");
    auto prices = showComparison();
    prices->mergeSelected(Medicines{gamma});

    ASSERT_TRUE(run("tap AGGIUNGI FARMACO"));
    // The tap pushed the picker, so it is now the top controller; the cast fails if another screen
    // came up instead.
    auto picker = std::dynamic_pointer_cast<MyMedListViewController>(navigation->topViewController());
    ASSERT_TRUE(picker);
    EXPECT_EQ(namesOf(picker->objectsToShow()), (std::vector<std::string>{"Alfa", "Beta", "Gamma"}));
    EXPECT_TRUE(shows("row \"Alfa - 10 compresse\""));
    EXPECT_TRUE(shows("SCEGLI UNO O PIÙ FARMACI"));
    EXPECT_FALSE(shows("Delta"));

    // Background and tint together tell the states apart, and the cell is fetched anew at each
    // call, so the colours are those after the latest tap.
    auto look = [&](long row) {
        auto cell = cellAt(picker->tableView, row);
        return std::make_pair(cell->backgroundColor(), cell->tintColor());
    };
    // Rows follow the listed names: 0 is Alfa, 1 is Beta and 2 is Gamma. Ticking Alfa must not
    // change the look of the other two.
    ASSERT_TRUE(run("select Alfa"));
    EXPECT_EQ(look(0),
              std::make_pair(MyUtils::colorFromHexString(std::string("#98e36e")), ui::Color::greenColor()));
    EXPECT_EQ(look(1).first, ui::Color::whiteColor());
    EXPECT_EQ(look(2), std::make_pair(ui::Color::lightGrayColor(), ui::Color::darkGrayColor()));

    ASSERT_TRUE(run("select Gamma")); // already in the comparison: nothing happens
    EXPECT_EQ(namesOf(picker->selected()), (std::vector<std::string>{"Alfa"}));
    // A second tap unticks Alfa, and its row goes back to white.
    ASSERT_TRUE(run("select Alfa"));
    EXPECT_EQ(look(0).first, ui::Color::whiteColor());
    // Beta is ticked before Alfa although Alfa is listed first, so the result below can show that
    // the order of ticking counts.
    ASSERT_TRUE(run("select Beta"));
    ASSERT_TRUE(run("select Alfa"));

    // The search filters from two characters on; ticks survive it.
    auto& bar = *picker->searchBar.lock();
    struct Case {
        std::string text;
        std::vector<std::string> rows;
    };
    // "g" is too short to filter and keeps the three rows, while "GA" leaves only Gamma and "et"
    // only Beta. The empty text comes last to bring the full list back for the colour check that
    // follows.
    const Case searches[] = {
        {"g", {"Alfa", "Beta", "Gamma"}},    {"GA", {"Gamma"}},
        {"nUlL", {"Alfa", "Beta", "Gamma"}}, {"et", {"Beta"}},
        {"", {"Alfa", "Beta", "Gamma"}},
    };
    for (const auto& c : searches) {
        picker->searchBarTextDidChange(bar, c.text);
        EXPECT_EQ(namesOf(picker->objectsToShow()), c.rows) << c.text;
    }
    // Alfa is in row 0 again after searches that had taken it out of the list, and its tick is
    // still there.
    EXPECT_EQ(look(0).first, MyUtils::colorFromHexString(std::string("#98e36e")));

    ASSERT_TRUE(run("tap CONFERMA"));
    EXPECT_EQ(navigation->topViewController(), prices);
    // Gamma was in the list before the picker opened and stays first; the new ones follow in the
    // order of their ticks, Beta before Alfa.
    EXPECT_EQ(namesOf(prices->medSelected()), (std::vector<std::string>{"Gamma", "Beta", "Alfa"}));
    // Three medicines and the total row.
    EXPECT_EQ(rows(prices->tableView), 4);
}

// Two ways out of the picker that must add nothing: going back with a tick set, and confirming
// without one.
TEST_F(ComparisonScreens, GoingBackFromThePickerOrConfirmingNothingLeavesTheList) {
    auto alfa = addMedicine("A", "Alfa", "KV", "1,00", "B");
    auto prices = showComparison();
    ASSERT_TRUE(run("tap AGGIUNGI FARMACO"));
    ASSERT_TRUE(run("select Alfa"));
    // Leaves without confirming, so the tick on Alfa is lost and never reaches the comparison.
    ASSERT_TRUE(run("back"));
    EXPECT_EQ(navigation->topViewController(), prices);
    EXPECT_TRUE(prices->medSelected().empty());
    // The picker is created anew at each tap, so the tick from the first visit is not there to be
    // confirmed.
    ASSERT_TRUE(run("tap AGGIUNGI FARMACO"));
    ASSERT_TRUE(run("tap CONFERMA"));
    EXPECT_TRUE(prices->medSelected().empty());
    EXPECT_EQ(rows(prices->tableView), 0);
}

// Takes a complete pair and a medicine without counterpart through the product, total and header
// forms, then removes the entries one by one.
TEST_F(ComparisonScreens, RowsAreTheEntriesAndATotalAndEachCellShowsItsForm) {
    auto own = addMedicine("A", "Alfa", "KV", "10,00", "B", std::string("28 compresse"));
    auto brand = addMedicine("B", "Beta", "BRAND", "12,40", "A", std::string("28 compresse"));
    auto lonely = addMedicine("E", "Epsilon", "KV", "5,00", "missing", std::string("crema"));
    auto prices = showComparison();
    EXPECT_EQ(rows(prices->tableView), 0); // no total row for an empty list

    // No result, as opposed to an empty one, must also leave the list empty and add no total row.
    prices->mergeSelected(std::nullopt);
    EXPECT_EQ(rows(prices->tableView), 0);
    // The second Alfa is dropped although it comes in the same result, which leaves two entries
    // and the total: three rows.
    prices->mergeSelected(Medicines{own, lonely, own});
    ASSERT_EQ(rows(prices->tableView), 3);

    using Views = std::map<std::string, std::string>;
    auto cell = [&](long row) {
        return std::dynamic_pointer_cast<MyPricesTableViewCell>(cellAt(prices->tableView, row));
    };
    // Compares the complete set of visible views, so a header or total view left showing in a
    // product row would fail the test. The saving is 12,40 - 10,00 = 2,40.
    EXPECT_EQ(visibleViews(*cell(0)), (Views{{"kv_price", "€ 10,00"},
                                             {"kv_name", "Alfa"},
                                             {"kv_description", "28 compresse"},
                                             {"kv_back", ""},
                                             {"kv_back_price", ""},
                                             {"brand_price", "€ 12,40"},
                                             {"brand_name", "Beta"},
                                             {"brand_description", "28 compresse"},
                                             {"brand_back", ""},
                                             {"brand_back_price", ""},
                                             {"saving_price", "2,40"},
                                             {"button_remove", ""},
                                             {"saving_back", ""},
                                             {"saving_euro", "€"}}));
    // Epsilon names a counterpart that does not exist: its own side is filled, the brand side is
    // blank, and the saving is a dash, not "0,00".
    auto incomplete = visibleViews(*cell(1));
    EXPECT_EQ(incomplete["kv_price"], "€ 5,00");
    EXPECT_EQ(incomplete["brand_name"], "");
    EXPECT_EQ(incomplete["brand_price"], "");
    EXPECT_EQ(incomplete["saving_price"], "-");
    // Only the complete pair adds to the total, so it equals the saving of the first row.
    EXPECT_EQ(visibleViews(*cell(2)), (Views{{"brand_total", "RISPARMIO TOTALE"},
                                             {"saving_total_price", "2,40"},
                                             {"saving_back_total", ""},
                                             {"saving_euro_total", "€"}}));

    // Called directly because the screen itself builds only product and total rows. The cell was a
    // total before, so this also shows that changing form hides the old views.
    cell(2)->useAsHeader();
    EXPECT_EQ(visibleViews(*cell(2)),
              (Views{{"kv_header", "KV"}, {"brand_header", "MARCA"}, {"saving_header", "RISPARMIO"}}));

    // The remove button of a row takes its entry out.
    cell(0)->button_remove.lock()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_EQ(namesOf(prices->medSelected()), (std::vector<std::string>{"Epsilon"}));
    // Epsilon and the total row are left. Its pair is incomplete and adds nothing, hence a total
    // of "0,00" below.
    ASSERT_EQ(rows(prices->tableView), 2);
    EXPECT_EQ(visibleViews(*cell(1))["saving_total_price"], "0,00");
    // Row 0 is now Epsilon. Removing the last entry takes the total row away with it.
    cell(0)->button_remove.lock()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_EQ(rows(prices->tableView), 0);
}

// Goes through the close warning twice, once with each answer, and checks that only the second one
// leaves the screen.
TEST_F(ComparisonScreens, CloseWarningCancelKeepsTheListAndChiudiGoesBack) {
    auto own = addMedicine("A", "Alfa", "KV", "10,00", "B");
    // A screen underneath is needed, so that closing the comparison has somewhere to go back to.
    auto root = std::make_shared<ui::ViewController>();
    show(root);
    auto prices = std::make_shared<MyPricesViewController>();
    navigation->pushViewControllerAnimated(prices, false);
    // The pushed view must have loaded before the merge, as loading empties the list.
    settle();
    prices->mergeSelected(Medicines{own});

    ASSERT_TRUE(run("tap CHIUDI"));
    EXPECT_TRUE(shows("Se chiudi la lista verrà resettata"));
    // Cancelling takes the sheet away and keeps both the screen and its single entry.
    ASSERT_TRUE(run("press Annulla"));
    EXPECT_FALSE(window->topAlertView());
    EXPECT_EQ(navigation->topViewController(), prices);
    EXPECT_EQ(prices->medSelected().size(), 1u);

    // The two commands reach different buttons of the same name: the first is the one in the
    // navigation bar that opens the sheet, the second the one on the sheet that confirms.
    ASSERT_TRUE(run("tap CHIUDI"));
    ASSERT_TRUE(run("press CHIUDI"));
    EXPECT_EQ(navigation->topViewController(), root);
    // The push above was made without animation, so an animated last transition can only be the
    // one that closed the screen.
    EXPECT_TRUE(navigation->lastTransitionAnimated());
}
