/*
 * Declares a screen that serves as data source and delegate for its own table, so the table calls
 * back into it for section and row counts, titles, cells, heights and taps. Two private lists,
 * products and category strings, are the state held between those calls.
 */
#pragma once

#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

// A forward declaration is enough here, since a shared_ptr may name an incomplete type; code that
// reads a product needs the full header.
class MyProduct;
namespace ui {
class TableView;
}

// The therapeutic-area chooser: the distinct area codes of the enabled
// products, each as "code - area name"; a row opens that area's products.
class MyProductAreaChooserViewController : public ui::ViewController,
                                           public ui::TableViewDataSource,
                                           public ui::TableViewDelegate {
public:
    void viewDidLoad() override;
    void reloadData();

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

    // Hands out a reference to the member, not a copy, so it is valid only while this controller
    // lives.
    const std::vector<std::string>& allCategories() const { return _allCategories; }

    const ui::LayoutBindings* layoutBindings() const override;

    // Does not keep the table alive: lock it and test the result before each use.
    std::weak_ptr<ui::TableView> tableView;

private:
    std::vector<std::shared_ptr<MyProduct>> _allProducts;
    std::vector<std::string> _allCategories;
};
