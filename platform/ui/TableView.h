#pragma once
// A scrolling list of rows in sections, asked of a data source; row cells are registered
// by reuse identifier (from layout files or classes) and really reused: a cell that goes
// out of sight returns to its identifier's pool as it is.

#include "ui/IndexPath.h"
#include "ui/ScrollView.h"
#include "ui/TableViewCell.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

#include <functional>
#include <map>
#include <vector>

namespace ui {

class Nib;

class TableView : public ScrollView {
public:
    TableView();
    explicit TableView(const Rect& frame);

    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<TableViewDataSource> d);
    std::shared_ptr<TableViewDelegate> delegate() const { return tableDelegate_.lock(); }
    void setDelegate(std::weak_ptr<TableViewDelegate> d);

    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double h) { rowHeight_ = h; }
    double estimatedRowHeight() const { return estimatedRowHeight_; }
    void setEstimatedRowHeight(double h) { estimatedRowHeight_ = h; }
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool a) { allowsSelection_ = a; }

    void registerNibForCellReuseIdentifier(const std::shared_ptr<Nib>& nib, const std::string& identifier);
    void registerClassForCellReuseIdentifier(std::function<std::shared_ptr<TableViewCell>()> factory,
                                             const std::string& identifier);
    template <class Cell> void registerClassForCellReuseIdentifier(const std::string& identifier) {
        registerClassForCellReuseIdentifier(
            [identifier] { return std::make_shared<Cell>(TableViewCellStyle::Default, identifier); },
            identifier);
    }
    // A cell from the identifier's pool (as it was left), else a new one; none when nothing
    // is registered under the identifier.
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);

    // Asks the data source again; the rows are made at the next layout pass.
    void reloadData();
    long numberOfSections();
    long numberOfRowsInSection(long section);
    // The cell showing the row, when it is in sight.
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath);
    std::vector<std::shared_ptr<TableViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleRows();
    std::optional<IndexPath> indexPathForCell(const TableViewCell& cell);
    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    Rect rectForRowAtIndexPath(const IndexPath& indexPath);
    void scrollToRowAtIndexPath(const IndexPath& indexPath);
    void selectRowAtIndexPath(const IndexPath& indexPath);
    void deselectRowAtIndexPathAnimated(const IndexPath& indexPath, bool animated);

    // A person's tap on a row's cell: selects it and tells the delegate.
    void selectRowFromCell(TableViewCell& cell);

    void layoutSubviews() override;

private:
    // The table's geometry as one run of items, each section being its header, its rows and its
    // footer. Heights are summed in a Fenwick tree, so that finding the items in sight and moving
    // every later item when a measured row changes height cost a logarithm of the rows, not
    // their number: a layout pass costs what is in sight.
    struct Item {
        long section = 0;
        long row = 0; // -1 for the header, -2 for the footer
        double height = 0;
        bool automatic = false;
        bool measured = false;
    };
    static constexpr long kHeader = -1, kFooter = -2;
    struct SectionInfo {
        long rows = 0;
        std::string header, footer;
        std::size_t first = 0; // index of its header item
    };
    void rebuildModel();
    void rebuildGeometry(double width);
    void placeRows();
    void placeSectionTitles(const Rect& visibleRect, double width);
    double headerHeight(const std::string& title) const { return title.empty() ? 0 : 28; }
    void recycle(const IndexPath& ip);
    std::optional<std::size_t> itemIndex(const IndexPath& ip) const;
    double itemY(std::size_t index) const;            // the sum of the heights before it
    std::size_t firstItemEndingAfter(double y) const; // items_.size() when none
    void setItemHeight(std::size_t index, double height);

    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> tableDelegate_;
    double rowHeight_ = 44;
    double estimatedRowHeight_ = 0;
    bool allowsSelection_ = true;
    std::map<std::string, std::shared_ptr<Nib>> nibs_;
    std::map<std::string, std::function<std::shared_ptr<TableViewCell>()>> classes_;
    std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> pool_;
    std::map<IndexPath, std::shared_ptr<TableViewCell>> visible_;
    std::vector<SectionInfo> sections_;
    std::vector<Item> items_;
    std::vector<double> heightTree_; // Fenwick tree over the items' heights (1-based)
    std::map<std::pair<long, long>, std::shared_ptr<View>> sectionViews_; // by section and kHeader/kFooter
    std::optional<double> geometryWidth_;                                 // the width it was built for
    bool needsReload_ = true;
    bool placing_ = false;
    std::optional<IndexPath> selected_;
};

} // namespace ui
