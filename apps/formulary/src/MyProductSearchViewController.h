#pragma once

#include "MyProgressOverlay.h"
#include "ProductSearch.h"

#include "ui/SearchBarDelegate.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/ViewController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class MyProduct;
namespace ui {
class Label;
class SearchBar;
class TableView;
class TapGestureRecognizer;
} // namespace ui

// Solvenna's root screen: the enabled products by name, narrowed by the
// search field, the server's regulatory text, the "Aree" button to the
// therapeutic areas and, on a row, the product detail. Loading it starts the
// sync; until the first sync has ended the progress overlay shows meanwhile.
class MyProductSearchViewController : public ui::ViewController,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate,
                                      public ui::SearchBarDelegate {
public:
    using Products = std::vector<std::shared_ptr<MyProduct>>;

    void viewDidLoad() override;
    void searchBarTextDidChange(ui::SearchBar& searchBar, const std::string& searchText) override;
    void searchBarSearchButtonClicked(ui::SearchBar& searchBar) override;
    void searchBarCancelButtonClicked(ui::SearchBar& searchBar) override;
    void viewTapped();
    void reloadData(const std::string& text);
    void openCategoryMode();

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

    void showHUD();
    void showHUD(const std::string& text);
    void showHudNow();
    void hideHUD();
    void hideHUDWithDuration(float duration);

    const Products& allProducts() const { return _allProducts; }
    const Products& productsToShow() const { return _productsToShow; }
    const MyProgressOverlay& overlay() const { return _overlay; }

    const ui::LayoutBindings* layoutBindings() const override;

    std::weak_ptr<ui::TableView> tableView;
    std::weak_ptr<ui::SearchBar> searchBar;
    std::weak_ptr<ui::Label> aifaLabel;

private:
    void synchCompleted();

    void readProducts();

    Products _allProducts;
    Products _productsToShow;
    ProductSearch _search;                        // _allProducts with their folded forms
    std::optional<uint64_t> _productsChangeCount; // of the store's products when read
    std::shared_ptr<ui::TapGestureRecognizer> _tapRecognizer;
    MyProgressOverlay _overlay; // _hud and _timer
};
