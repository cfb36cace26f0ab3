#pragma once

#include "MyProgressOverlay.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

class MyMedia;
class MyNews;
namespace ui {
class TableView;
}

// One news item: its description, then its media with their thumbnails. A medium
// opens in its viewer, downloaded first under a progress overlay when its data is not
// stored. Loading the screen marks the item read.
class MyNewsViewController : public ui::ViewController,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate {
public:
    explicit MyNewsViewController(std::shared_ptr<MyNews> news);
    static std::shared_ptr<MyNewsViewController> initWithNews(std::shared_ptr<MyNews> news);

    void viewDidLoad() override;
    void reloadData();

    long numberOfSectionsInTableView(ui::TableView& tableView) override;
    long tableViewNumberOfRowsInSection(ui::TableView& tableView, long section) override;
    std::string tableViewTitleForHeaderInSection(ui::TableView& tableView, long section) override;
    std::string tableViewTitleForFooterInSection(ui::TableView& tableView, long section) override;
    double tableViewHeightForRowAtIndexPath(ui::TableView& tableView,
                                            const ui::IndexPath& indexPath) override;
    std::shared_ptr<ui::TableViewCell>
    tableViewCellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    // The progress overlay ("strlocLoading" by default).
    void showHUD();
    void showHUD(const std::string& text);
    void showHudNow() { _overlay.showNow(); }
    void hideHUD() { hideHUDWithDuration(0.3f); }
    void hideHUDWithDuration(float duration) { _overlay.hideWithDuration(duration); }
    const MyProgressOverlay& overlay() const { return _overlay; }

    const std::shared_ptr<MyNews>& news() const { return _news; }
    const ui::LayoutBindings* layoutBindings() const override;

    std::weak_ptr<ui::TableView> tableView;

private:
    void openMedia(const std::shared_ptr<MyMedia>& media);

    std::shared_ptr<MyNews> _news;
    std::vector<std::shared_ptr<MyMedia>> _media; // the item's media as of the last reload
    MyProgressOverlay _overlay;                   // _hud and _timer
};
