#pragma once

#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/ViewController.h"

#include <memory>

namespace ui {
class NavigationController;
class RevealViewController;
class TableView;
} // namespace ui

// The side menu: owns the home screen inside its own navigation controller,
// which is the front screen of the reveal controller that shows this menu on
// its left. The menu defines no entries. Made only when MySystem's
// withLateralMenu is YES.
class MyLateralMenuViewController : public ui::ViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate {
public:
    static std::shared_ptr<MyLateralMenuViewController> instance();
    // Whether instance() has made the shared menu (it is made on first use only).
    static bool isInstanceMade();
    // For tests: the next instance() makes a fresh one, as in a new process.
    static void resetInstance();

    // Makes the home screen and its navigation controller.
    MyLateralMenuViewController();
    // Keeps the reveal controller that shows this menu.
    void initWith(std::shared_ptr<ui::RevealViewController> revealController);

    void viewDidLoad() override;
    // Shows this menu (the reveal controller's left screen), or the home screen (its front).
    void openMenu();
    void closeMenu();

    const std::shared_ptr<ui::ViewController>& homeViewController() const { return _homeViewController; }
    void setHomeViewController(std::shared_ptr<ui::ViewController> controller);
    const std::shared_ptr<ui::NavigationController>& homeNavigationController() const {
        return _homeNavigationController;
    }
    void setHomeNavigationController(std::shared_ptr<ui::NavigationController> controller);
    const std::shared_ptr<ui::RevealViewController>& revealController() const { return _revealController; }

    long numberOfSectionsInTableView(ui::TableView& tableView) override;
    long tableViewNumberOfRowsInSection(ui::TableView& tableView, long section) override;
    std::shared_ptr<ui::TableViewCell>
    tableViewCellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(ui::TableView& tableView,
                                            const ui::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    const ui::LayoutBindings* layoutBindings() const override;

    std::weak_ptr<ui::TableView> tableView;

private:
    std::shared_ptr<ui::RevealViewController> _revealController;
    std::shared_ptr<ui::ViewController> _homeViewController;
    std::shared_ptr<ui::NavigationController> _homeNavigationController;
};
