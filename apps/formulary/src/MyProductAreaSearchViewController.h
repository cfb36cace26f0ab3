#pragma once

#include "ProductSearch.h"

#include "ui/MailComposeViewController.h"
#include "ui/SearchBarDelegate.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class MyProduct;
namespace ui {
class AlertController;
class SearchBar;
class TableView;
class TapGestureRecognizer;
} // namespace ui

// The enabled products of one therapeutic area, searchable like the main
// list, with a bookmarks button for the area's price list: open it in the
// reader (fetching it first when not stored) or send its address by e-mail.
class MyProductAreaSearchViewController : public ui::ViewController,
                                          public ui::TableViewDataSource,
                                          public ui::TableViewDelegate,
                                          public ui::SearchBarDelegate,
                                          public ui::MailComposeViewControllerDelegate {
public:
    using Products = std::vector<std::shared_ptr<MyProduct>>;

    explicit MyProductAreaSearchViewController(std::string category);
    static std::shared_ptr<MyProductAreaSearchViewController> initWithCategory(const std::string& category);

    void viewDidLoad() override;
    void reloadData(const std::string& text);
    void searchBarTextDidChange(ui::SearchBar& searchBar, const std::string& searchText) override;
    void searchBarSearchButtonClicked(ui::SearchBar& searchBar) override;
    void searchBarCancelButtonClicked(ui::SearchBar& searchBar) override;
    void viewTapped();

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

    void openActionMenu();
    void openListino();
    void sendListino();
    // Fetches the price list when the area has an address and no stored
    // list; the completion (may be empty) runs once the fetch has ended.
    void updateListino(std::function<void()> completion);
    void sendEmail();
    void mailComposeControllerDidFinishWithResultError(ui::MailComposeViewController& controller,
                                                       ui::MailComposeResult result,
                                                       const std::shared_ptr<ns::Error>& error) override;

    const std::string& category() const { return _category; }
    const Products& productsToShow() const { return _productsToShow; }

    const ui::LayoutBindings* layoutBindings() const override;

    std::weak_ptr<ui::TableView> tableView;
    std::weak_ptr<ui::SearchBar> searchBar;

private:
    std::string _category;
    Products _allProducts;
    Products _productsToShow;
    ProductSearch _search; // the area's products with their folded forms
    std::shared_ptr<ui::TapGestureRecognizer> _tapRecognizer;
};
