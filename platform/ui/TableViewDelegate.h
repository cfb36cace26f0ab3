#pragma once

#include "ui/IndexPath.h"
#include "ui/ScrollViewDelegate.h"

#include <memory>

namespace ui {

class TableView;
class TableViewCell;

// A row height that the cell's own content decides.
inline constexpr double TableViewAutomaticDimension = -1;

// Row heights and selection of a table; every operation is optional.
class TableViewDelegate : public ScrollViewDelegate {
public:
    // The table's rowHeight unless answered otherwise (TableViewAutomaticDimension allowed).
    virtual double tableViewHeightForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath);
    // The table's estimatedRowHeight (44 when that is 0) unless answered otherwise.
    virtual double tableViewEstimatedHeightForRowAtIndexPath(TableView& tableView,
                                                             const IndexPath& indexPath);
    virtual void tableViewWillDisplayCellForRowAtIndexPath(TableView&, TableViewCell&, const IndexPath&) {}
    virtual void tableViewDidSelectRowAtIndexPath(TableView&, const IndexPath&) {}
    virtual void tableViewDidDeselectRowAtIndexPath(TableView&, const IndexPath&) {}
};

} // namespace ui
