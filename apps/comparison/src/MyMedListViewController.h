/*
 * Declares a screen that acts as data source and delegate of its table and as delegate of its
 * search bar. A caller creates it with the medicines already in use, sets the result block and
 * shows it; the block then receives the ticks on confirmation. The rows on show are a filtered
 * copy of the full list, while the selection is kept separately.
 */
#pragma once

#include "MedicineSelection.h"
#include "ui/SearchBarDelegate.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class MyMedicine;
namespace ui {
class SearchBar;
class TableView;
class TapGestureRecognizer;
} // namespace ui

// The medicine picker: every enabled medicine by name, filtered by the
// search text; the user ticks medicines (those already in the comparison are
// greyed and cannot be ticked) and "CONFERMA" hands the ticked ones, in
// ticking order, to the result block and goes back.
class MyMedListViewController : public ui::ViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate,
                                public ui::SearchBarDelegate {
public:
    using Medicines = std::vector<std::shared_ptr<MyMedicine>>;
    using SavedPressed = std::function<void(const std::optional<Medicines>& selected)>;

    explicit MyMedListViewController(Medicines alreadySelected = {});
    static std::shared_ptr<MyMedListViewController> initWithAlreadySelected(const Medicines& alreadySelected);

    void viewDidLoad() override;
    void viewTapped();
    void searchBarTextDidChange(ui::SearchBar& searchBar, const std::string& searchText) override;
    void confirm();
    // Takes a finished filter text, not the raw content of the search bar; the two-character
    // minimum is applied by searchBarTextDidChange.
    void reloadData(const std::string& text);

    long numberOfSectionsInTableView(ui::TableView& tableView) override;
    long tableViewNumberOfRowsInSection(ui::TableView& tableView, long section) override;
    std::string tableViewTitleForHeaderInSection(ui::TableView& tableView, long section) override;
    std::string tableViewTitleForFooterInSection(ui::TableView& tableView, long section) override;
    std::shared_ptr<ui::TableViewCell>
    tableViewCellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(ui::TableView& tableView,
                                            const ui::IndexPath& indexPath) override;
    double tableViewEstimatedHeightForRowAtIndexPath(ui::TableView& tableView,
                                                     const ui::IndexPath& indexPath) override;

    bool isSelected(const MyMedicine& medicine) const { return _selection.isSelected(medicine); }
    bool isAlreadySelected(const MyMedicine& medicine) const {
        return _selection.isAlreadySelected(medicine);
    }

    const SavedPressed& savedPressed() const { return _savedPressed; }
    // Must be set before the user confirms; with no block, confirming only goes back.
    void setSavedPressed(SavedPressed block) { _savedPressed = std::move(block); }

    const Medicines& objectsToShow() const { return _objectsToShow; }
    const Medicines& selected() const { return _selection.selected(); }

    const ui::LayoutBindings* layoutBindings() const override;

    // Weak, so the controller does not keep the views alive; each use locks the pointer and skips
    // the work when the view is gone.
    std::weak_ptr<ui::TableView> tableView;
    std::weak_ptr<ui::SearchBar> searchBar;

private:
    // Replaced in viewDidLoad, so ticks last only until the view loads again.
    MedicineSelection _selection; // _selected and _alreadySelected
    // Filled in viewDidLoad and left unchanged by searching.
    Medicines _allObjects;
    // Row numbers of the table index this list, so the table has to be reloaded whenever it
    // changes.
    Medicines _objectsToShow;
    std::shared_ptr<ui::TapGestureRecognizer> _tapRecognizer;
    SavedPressed _savedPressed;
};
