#pragma once

#include "ui/ActionSheetDelegate.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/ViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class MyMedicine;
namespace ui {
class Control;
class TableView;
} // namespace ui

// The price comparison: the medicines the user picked, each shown as the
// pair of the company's own product and the brand product with the saving,
// and a last row with the total saving. Closing asks first and discards
// the list.
class MyPricesViewController : public ui::ViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate,
                               public ui::ActionSheetDelegate {
public:
    using Medicines = std::vector<std::shared_ptr<MyMedicine>>;

    MyPricesViewController();

    void viewDidLoad() override;
    void close();
    void reloadData();
    // Opens the picker; its result joins the list.
    void addButton(ui::Control* sender);
    // The picker's result: each medicine not yet in the list is appended
    // (same entityID: already there); nothing at all for no result.
    void mergeSelected(const std::optional<Medicines>& selected);
    void removeMedicineSelected(const std::shared_ptr<MyMedicine>& medicine);
    void showCloseWarning();

    long numberOfSectionsInTableView(ui::TableView& tableView) override;
    long tableViewNumberOfRowsInSection(ui::TableView& tableView, long section) override;
    std::string tableViewTitleForHeaderInSection(ui::TableView& tableView, long section) override;
    std::string tableViewTitleForFooterInSection(ui::TableView& tableView, long section) override;
    std::shared_ptr<ui::TableViewCell>
    tableViewCellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override {}
    double tableViewHeightForRowAtIndexPath(ui::TableView& tableView,
                                            const ui::IndexPath& indexPath) override;
    void actionSheetClickedButtonAtIndex(ui::ActionSheet& actionSheet, long buttonIndex) override;

    const Medicines& medSelected() const { return _medSelected; }

    const ui::LayoutBindings* layoutBindings() const override;

    std::weak_ptr<ui::TableView> tableView;

private:
    Medicines _medSelected;
};
