#pragma once

#include "ui/IndexPath.h"

#include <memory>
#include <string>

namespace ui {

class TableView;
class TableViewCell;

// Answers what a table shows: sections, rows, their cells, and section titles.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual long numberOfSectionsInTableView(TableView&) { return 1; }
    virtual long tableViewNumberOfRowsInSection(TableView& tableView, long section) = 0;
    virtual std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& tableView,
                                                                          const IndexPath& indexPath) = 0;
    // An empty title shows no header (footer).
    virtual std::string tableViewTitleForHeaderInSection(TableView&, long) { return ""; }
    virtual std::string tableViewTitleForFooterInSection(TableView&, long) { return ""; }
};

} // namespace ui
