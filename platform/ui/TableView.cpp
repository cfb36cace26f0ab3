/*
 * Shows a long list of rows while keeping cells only for those in sight. reloadData just marks the
 * table; the next layoutSubviews asks the data source for the sections, rebuilds the heights and
 * places the rows. Headers, rows and footers form one flat list, items_, whose heights are summed
 * in a Fenwick tree, so finding a position or changing a height takes logarithmic time. Cells
 * leaving sight go to a pool by reuse identifier, from which dequeueReusableCellWithIdentifier
 * takes them again.
 */
#include "ui/TableView.h"

#include "ui/Label.h"
#include "ui/Nib.h"

#include <algorithm>

namespace ui {

// A negative answer makes the row automatic: it is measured when first shown.
double TableViewDelegate::tableViewHeightForRowAtIndexPath(TableView& tableView, const IndexPath&) {
    return tableView.rowHeight();
}

double TableViewDelegate::tableViewEstimatedHeightForRowAtIndexPath(TableView& tableView, const IndexPath&) {
    return tableView.estimatedRowHeight() > 0 ? tableView.estimatedRowHeight() : 44;
}

namespace {

// A section's header or footer title.
class SectionTitleView : public Label {
public:
    // A title without text is left out of the screen's elements.
    bool screenElement(ScreenElement& e) const override {
        e.kind = "section";
        e.text = text();
        return !e.text.empty();
    }
};

} // namespace

TableView::TableView() {
    setBackgroundColor(Color::whiteColor());
}

TableView::TableView(const Rect& frame) : TableView() {
    setFrame(frame);
}

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> d) {
    dataSource_ = std::move(d);
    reloadData();
}

// The base class gets the same object, so scrolling callbacks reach it as well as the table's own.
void TableView::setDelegate(std::weak_ptr<TableViewDelegate> d) {
    tableDelegate_ = d;
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(d.lock()));
    reloadData();
}

void TableView::registerNibForCellReuseIdentifier(const std::shared_ptr<Nib>& nib,
                                                  const std::string& identifier) {
    // An identifier has either a nib or a factory; the latest registration replaces the other
    // kind.
    classes_.erase(identifier);
    nibs_[identifier] = nib;
}

void TableView::registerClassForCellReuseIdentifier(std::function<std::shared_ptr<TableViewCell>()> factory,
                                                    const std::string& identifier) {
    nibs_.erase(identifier);
    classes_[identifier] = std::move(factory);
}

// Prefers a pooled cell, reset by prepareForReuse, and otherwise makes one from the registered nib
// or factory. An unregistered identifier gives null, while a nib without a table cell throws.
std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
    auto& pool = pool_[identifier];
    if (!pool.empty()) {
        auto cell = pool.back();
        pool.pop_back();
        cell->prepareForReuse();
        return cell;
    }
    std::shared_ptr<TableViewCell> cell;
    if (auto it = nibs_.find(identifier); it != nibs_.end()) {
        for (auto& v : it->second->instantiateWithOwnerOptions(nullptr))
            if ((cell = std::dynamic_pointer_cast<TableViewCell>(v)))
                break;
        if (!cell)
            throw LayoutError("the layout \"" + it->second->name() +
                              "\" registered for the cell identifier \"" + identifier +
                              "\" holds no table cell");
    } else if (auto c = classes_.find(identifier); c != classes_.end()) {
        cell = c->second();
    } else {
        return nullptr;
    }
    // recycle chooses the pool by this identifier; a cell without one is dropped instead of
    // reused.
    cell->setReuseIdentifier(identifier);
    return cell;
}

// Several calls before the next layout cost a single rebuild.
void TableView::reloadData() {
    needsReload_ = true;
    setNeedsLayout();
}

void TableView::recycle(const IndexPath& ip) {
    auto it = visible_.find(ip);
    if (it == visible_.end())
        return;
    // This copy keeps the cell alive once its map entry is erased.
    auto cell = it->second;
    visible_.erase(it);
    cell->setSelected(false);
    cell->removeFromSuperview();
    if (!cell->reuseIdentifier().empty())
        pool_[cell->reuseIdentifier()].push_back(cell);
}

void TableView::rebuildModel() {
    // The paths are copied first because recycle erases from visible_, which would invalidate the
    // loop over it.
    std::vector<IndexPath> shown;
    for (auto& [ip, cell] : visible_)
        shown.push_back(ip);
    for (auto& ip : shown)
        recycle(ip);
    for (auto& [key, view] : sectionViews_)
        view->removeFromSuperview();
    sectionViews_.clear();
    selected_.reset();
    sections_.clear();
    // Emptying the items also drops measured heights, so after a reload automatic rows are
    // measured anew. Resetting the width below makes placeRows rebuild the geometry.
    items_.clear();
    heightTree_.clear();
    geometryWidth_.reset();
    auto ds = dataSource();
    if (!ds)
        return;
    long n = std::max(0L, ds->numberOfSectionsInTableView(*this));
    for (long s = 0; s < n; ++s) {
        SectionInfo info;
        info.rows = std::max(0L, ds->tableViewNumberOfRowsInSection(*this, s));
        info.header = ds->tableViewTitleForHeaderInSection(*this, s);
        info.footer = ds->tableViewTitleForFooterInSection(*this, s);
        sections_.push_back(std::move(info));
    }
}

// Heights: fixed ones as answered, automatic ones measured once shown, estimated until then.
// Asked once per reload (and again when the width changes, keeping what was measured).
void TableView::rebuildGeometry(double width) {
    auto delegate = this->delegate();
    // Old and new items match by index, since the sections and row counts change only in
    // rebuildModel, which empties this list.
    std::vector<Item> before = std::move(items_);
    items_.clear();
    for (long s = 0; s < long(sections_.size()); ++s) {
        auto& sec = sections_[s];
        // The header's index. Row r of the section is at first + 1 + r, which itemIndex relies on,
        // and the footer follows the last row.
        sec.first = items_.size();
        items_.push_back(Item{s, kHeader, headerHeight(sec.header)});
        for (long r = 0; r < sec.rows; ++r) {
            IndexPath ip{s, r};
            Item item{s, r};
            double h = delegate ? delegate->tableViewHeightForRowAtIndexPath(*this, ip) : rowHeight_;
            item.automatic = h < 0;
            if (item.automatic) {
                const std::size_t at = items_.size();
                if (at < before.size() && before[at].measured) {
                    h = before[at].height;
                    item.measured = true;
                } else {
                    h = delegate ? delegate->tableViewEstimatedHeightForRowAtIndexPath(*this, ip)
                                 : (estimatedRowHeight_ > 0 ? estimatedRowHeight_ : 44);
                }
            }
            item.height = std::max(0.0, h);
            items_.push_back(item);
        }
        items_.push_back(Item{s, kFooter, headerHeight(sec.footer)});
    }
    // The Fenwick tree in linear time: each node adds itself into its parent.
    heightTree_.assign(items_.size() + 1, 0.0);
    // Tree nodes count from 1, and i & (~i + 1) is the lowest set bit of i. Heights 10, 20, 30, 40
    // give nodes 10, 30, 30, 100: node 2 covers two items and node 4 all four.
    for (std::size_t i = 1; i <= items_.size(); ++i) {
        heightTree_[i] += items_[i - 1].height;
        if (std::size_t parent = i + (i & (~i + 1)); parent <= items_.size())
            heightTree_[parent] += heightTree_[i];
    }
    geometryWidth_ = width;
}

// The top of an item, being the sum of the heights before it; the item count as index gives the
// total height. With heights 10, 20, 30, 40, itemY(3) adds nodes 3 and 2: 30 + 30 = 60.
double TableView::itemY(std::size_t index) const {
    double y = 0;
    for (std::size_t i = std::min(index, items_.size()); i > 0; i &= i - 1)
        y += heightTree_[i];
    return y;
}

std::size_t TableView::firstItemEndingAfter(double y) const {
    // The largest count of leading items whose heights sum to at most y.
    std::size_t pos = 0;
    // Starts from the largest power of two within the item count, then halves it, descending the
    // tree.
    std::size_t step = 1;
    while (step * 2 <= items_.size())
        step *= 2;
    double rest = y;
    for (; step > 0; step /= 2)
        if (pos + step <= items_.size() && heightTree_[pos + step] <= rest) {
            // Takes the whole block when it fits. With heights 10, 20, 30, 40 and y = 30, the
            // block of 4 (100) is too large, the block of 2 (30) fits, and the answer is index 2,
            // which starts at 30. This needs heights that are not negative. A y at or past the end
            // gives the item count, so callers' loops do not run.
            pos += step;
            rest -= heightTree_[pos];
        }
    return pos;
}

void TableView::setItemHeight(std::size_t index, double height) {
    const double delta = height - items_[index].height;
    items_[index].height = height;
    if (delta == 0)
        return;
    // Item index is tree node index + 1; each step goes to the next larger node that covers it.
    for (std::size_t i = index + 1; i <= items_.size(); i += i & (~i + 1))
        heightTree_[i] += delta;
}

// Nothing for a path outside the current model, such as a negative or too large row.
std::optional<std::size_t> TableView::itemIndex(const IndexPath& ip) const {
    if (ip.section < 0 || ip.section >= long(sections_.size()) || ip.row < 0 ||
        ip.row >= sections_[size_t(ip.section)].rows)
        return std::nullopt;
    return sections_[size_t(ip.section)].first + 1 + size_t(ip.row);
}

void TableView::placeRows() {
    auto delegate = this->delegate();
    auto ds = dataSource();
    double width = bounds().width();
    if (!geometryWidth_ || *geometryWidth_ != width)
        rebuildGeometry(width);
    setContentSize(Size{width, itemY(items_.size())});
    // A measured height may differ from its estimate and bring further rows into sight, so the
    // search repeats until no height changes, at most four times.
    for (int pass = 0; pass < 4; ++pass) {
        Rect visibleRect = bounds();
        bool changed = false;
        for (std::size_t i = firstItemEndingAfter(visibleRect.minY()); i < items_.size(); ++i) {
            const double y = itemY(i);
            if (y >= visibleRect.maxY())
                break;
            const Item& item = items_[i];
            IndexPath ip{item.section, item.row};
            // Negative rows are headers and footers, handled by placeSectionTitles. Rows without
            // height get no cell, and rows that already have one are not asked for again.
            if (item.row < 0 || item.height <= 0 || visible_.count(ip) || !ds)
                continue;
            auto cell = ds->tableViewCellForRowAtIndexPath(*this, ip);
            if (!cell)
                continue;
            // The cell is only recorded here; it becomes a subview below, once the heights of this
            // layout are known.
            visible_[ip] = cell;
            cell->setFrame(Rect(0, y, width, item.height));
            if (item.automatic && !item.measured) {
                // The cell is given its width and laid out before it is asked for its fitting
                // height.
                cell->layoutIfNeeded();
                double h = cell->fittingHeight(width);
                items_[i].measured = true;
                if (h != item.height) {
                    // Later turns of this loop read itemY afresh, so the following rows already
                    // use the new height.
                    setItemHeight(i, h);
                    changed = true;
                }
            }
        }
        if (!changed)
            break;
        setContentSize(Size{width, itemY(items_.size())});
    }
    // Cells out of sight go back to their pools; the others take their places.
    Rect visibleRect = bounds();
    // Collected first and recycled after the loop, as recycling erases from visible_. Cells
    // leaving sight are therefore reusable from the next layout on, not in this one.
    std::vector<IndexPath> gone;
    for (auto& [ip, cell] : visible_) {
        auto index = itemIndex(ip);
        const double y = index ? itemY(*index) : 0;
        const double h = index ? items_[*index].height : 0;
        if (!index || !(y < visibleRect.maxY() && y + h > visibleRect.minY())) {
            gone.push_back(ip);
            continue;
        }
        // Set again for cells already shown, since a height measured above them may have moved
        // them.
        cell->setFrame(Rect(0, y, width, h));
        // Selection is kept by path, not in the cell, so a selected row that scrolls away and
        // returns is shown selected again.
        cell->setSelected(selected_ && *selected_ == ip);
        // Only a cell not yet in the table is added and announced, so the delegate hears once per
        // appearance.
        if (cell->superview().get() != this) {
            addSubview(cell);
            if (delegate)
                delegate->tableViewWillDisplayCellForRowAtIndexPath(*this, *cell, ip);
        }
    }
    for (auto& ip : gone)
        recycle(ip);
    placeSectionTitles(visibleRect, width);
}

// Section titles in sight have a label; one that leaves sight loses it, one that stays keeps it.
void TableView::placeSectionTitles(const Rect& visibleRect, double width) {
    // Labels still in sight move from sectionViews_ to this map; whatever remains in sectionViews_
    // has left sight and is removed at the end.
    std::map<std::pair<long, long>, std::shared_ptr<View>> inSight;
    for (std::size_t i = firstItemEndingAfter(visibleRect.minY()); i < items_.size(); ++i) {
        const double y = itemY(i);
        if (y >= visibleRect.maxY())
            break;
        const Item& item = items_[i];
        if (item.row >= 0 || item.height <= 0)
            continue;
        const auto key = std::pair{item.section, item.row};
        const auto& sec = sections_[size_t(item.section)];
        const std::string& title = item.row == kHeader ? sec.header : sec.footer;
        std::shared_ptr<View> view;
        if (auto it = sectionViews_.find(key); it != sectionViews_.end()) {
            view = it->second;
            sectionViews_.erase(it);
        } else {
            auto label = std::make_shared<SectionTitleView>();
            label->setText(title);
            label->setFont(Font::boldSystemFontOfSize(14));
            label->setTextColor(Color::colorWithWhiteAlpha(0.3, 1));
            addSubview(label);
            view = label;
        }
        view->setFrame(Rect(15, y, width - 30, 28));
        inSight.emplace(key, std::move(view));
    }
    for (auto& [key, view] : sectionViews_)
        view->removeFromSuperview();
    sectionViews_ = std::move(inSight);
}

void TableView::layoutSubviews() {
    // Data source and delegate callbacks may call methods that lay the table out; this stops them
    // from re-entering while the maps are being changed.
    if (placing_)
        return;
    placing_ = true;
    if (needsReload_) {
        // Cleared before the rebuild, so a reloadData made by the data source during it stays
        // marked.
        needsReload_ = false;
        rebuildModel();
    }
    placeRows();
    placing_ = false;
}

// Lays out first, so a pending reload is applied before the count is answered; the other queries
// that call layoutIfNeeded do the same.
long TableView::numberOfSections() {
    layoutIfNeeded();
    return long(sections_.size());
}

long TableView::numberOfRowsInSection(long section) {
    layoutIfNeeded();
    return section >= 0 && section < long(sections_.size()) ? sections_[section].rows : 0;
}

// Null for a row out of sight, even if it exists.
std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& indexPath) {
    layoutIfNeeded();
    auto it = visible_.find(indexPath);
    return it == visible_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() {
    layoutIfNeeded();
    std::vector<std::shared_ptr<TableViewCell>> out;
    for (auto& [ip, cell] : visible_)
        out.push_back(cell);
    return out;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() {
    layoutIfNeeded();
    std::vector<IndexPath> out;
    for (auto& [ip, cell] : visible_)
        out.push_back(ip);
    return out;
}

// Compares by identity among the cells now in use; a recycled cell has no path.
std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) {
    for (auto& [ip, c] : visible_)
        if (c.get() == &cell)
            return ip;
    return std::nullopt;
}

// An empty rectangle for an unknown path. An automatic row not yet shown is placed by its
// estimate, so its rectangle can change later.
Rect TableView::rectForRowAtIndexPath(const IndexPath& indexPath) {
    layoutIfNeeded();
    if (auto index = itemIndex(indexPath))
        return Rect(0, itemY(*index), bounds().width(), items_[*index].height);
    return Rect();
}

// Moves as little as needed: with a view 400 high at offset 0, a row from 600 to 644 gives offset
// 244, and a row fully in sight causes no move.
void TableView::scrollToRowAtIndexPath(const IndexPath& indexPath) {
    Rect r = rectForRowAtIndexPath(indexPath);
    Rect b = bounds();
    Point o = contentOffset();
    if (r.minY() < b.minY())
        o.y = r.minY();
    else if (r.maxY() > b.maxY())
        o.y = r.maxY() - b.height();
    o.y = std::clamp(o.y, 0.0, std::max(0.0, maximumContentOffset().y));
    setContentOffset(o);
    layoutIfNeeded();
}

// Does not tell the delegate; only a selection made through selectRowFromCell does. A row out of
// sight is remembered and marked when its cell is placed.
void TableView::selectRowAtIndexPath(const IndexPath& indexPath) {
    if (selected_)
        if (auto c = visible_.find(*selected_); c != visible_.end())
            c->second->setSelected(false);
    selected_ = indexPath;
    if (auto c = visible_.find(indexPath); c != visible_.end())
        c->second->setSelected(true);
}

void TableView::deselectRowAtIndexPathAnimated(const IndexPath& indexPath, bool) {
    if (selected_ && *selected_ == indexPath) {
        selected_.reset();
        if (auto c = visible_.find(indexPath); c != visible_.end())
            c->second->setSelected(false);
    }
}

void TableView::selectRowFromCell(TableViewCell& cell) {
    if (!allowsSelection_)
        return;
    auto ip = indexPathForCell(cell);
    if (!ip)
        return;
    // Keeps the table alive if the delegate releases it. The selection is made before the delegate
    // is told, so the delegate can deselect the row at once.
    auto keep = shared_from_this();
    selectRowAtIndexPath(*ip);
    if (auto d = delegate())
        d->tableViewDidSelectRowAtIndexPath(*this, *ip);
}

} // namespace ui
