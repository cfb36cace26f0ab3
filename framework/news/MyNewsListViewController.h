#pragma once

#include "foundation/Date.h"
#include "foundation/DateFormatter.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/ViewController.h"

#include <memory>
#include <optional>
#include <vector>

class MyNews;
namespace ui {
class TableView;
}

// The news list: the enabled news items, newest first, one per section under its
// publish date; unread titles in orange, read ones in black. Refilled on every
// appearance; a row opens the item.
class MyNewsListViewController : public ui::ViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate {
public:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void reloadData();

    long numberOfSectionsInTableView(ui::TableView& tableView) override;
    long tableViewNumberOfRowsInSection(ui::TableView& tableView, long section) override;
    std::string tableViewTitleForHeaderInSection(ui::TableView& tableView, long section) override;
    std::string tableViewTitleForFooterInSection(ui::TableView& tableView, long section) override;
    std::shared_ptr<ui::TableViewCell>
    tableViewCellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    // The section header: the date as "dd MMMM yyyy" in the device's locale and time zone.
    static std::string headerTextForDate(const std::optional<ns::Date>& date);
    static std::string headerTextForDate(const std::optional<ns::Date>& date,
                                         const ns::DateFormatter& formatter);
    static ns::DateFormatter headerFormatter();

    const std::optional<std::vector<std::shared_ptr<MyNews>>>& allNews() const { return _allNews; }
    const ui::LayoutBindings* layoutBindings() const override;

    std::weak_ptr<ui::TableView> tableView;

private:
    std::optional<std::vector<std::shared_ptr<MyNews>>> _allNews;
    // Made at each reload (the locale or time zone may have changed since), then used for every
    // header: making a date formatter costs far more than using one.
    std::optional<ns::DateFormatter> _headerFormatter;
};
