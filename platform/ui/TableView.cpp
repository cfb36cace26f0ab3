#include "ui/TableView.h"

#include "ui/Label.h"
#include "ui/Nib.h"

#include <algorithm>

namespace ui {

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

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> d) {
    tableDelegate_ = d;
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(d.lock()));
    reloadData();
}

void TableView::registerNibForCellReuseIdentifier(const std::shared_ptr<Nib>& nib,
                                                  const std::string& identifier) {
    classes_.erase(identifier);
    nibs_[identifier] = nib;
}

void TableView::registerClassForCellReuseIdentifier(std::function<std::shared_ptr<TableViewCell>()> factory,
                                                    const std::string& identifier) {
    nibs_.erase(identifier);
    classes_[identifier] = std::move(factory);
}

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
    cell->setReuseIdentifier(identifier);
    return cell;
}

void TableView::reloadData() {
    needsReload_ = true;
    setNeedsLayout();
}

void TableView::recycle(const IndexPath& ip) {
    auto it = visible_.find(ip);
    if (it == visible_.end())
        return;
    auto cell = it->second;
    visible_.erase(it);
    cell->setSelected(false);
    cell->removeFromSuperview();
    if (!cell->reuseIdentifier().empty())
        pool_[cell->reuseIdentifier()].push_back(cell);
}

void TableView::rebuildModel() {
    std::vector<IndexPath> shown;
    for (auto& [ip, cell] : visible_)
        shown.push_back(ip);
    for (auto& ip : shown)
        recycle(ip);
    measured_.clear();
    selected_.reset();
    sections_.clear();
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

void TableView::placeRows() {
    auto delegate = this->delegate();
    auto ds = dataSource();
    double width = bounds().width();
    // Heights: fixed ones as answered, automatic ones measured once shown, estimated until then.
    auto computePositions = [&] {
        rows_.clear();
        double y = 0;
        for (long s = 0; s < long(sections_.size()); ++s) {
            auto& sec = sections_[s];
            sec.headerY = y;
            y += headerHeight(sec.header);
            for (long r = 0; r < sec.rows; ++r) {
                IndexPath ip{s, r};
                double h = delegate ? delegate->tableViewHeightForRowAtIndexPath(*this, ip) : rowHeight_;
                bool automatic = h < 0;
                if (automatic) {
                    auto m = measured_.find(ip);
                    h = m != measured_.end()
                            ? m->second
                            : (delegate ? delegate->tableViewEstimatedHeightForRowAtIndexPath(*this, ip)
                                        : (estimatedRowHeight_ > 0 ? estimatedRowHeight_ : 44));
                }
                rows_.push_back(RowInfo{ip, y, std::max(0.0, h), automatic});
                y += std::max(0.0, h);
            }
            sec.footerY = y;
            y += headerHeight(sec.footer);
        }
        setContentSize(Size{width, y});
    };
    computePositions();
    for (int pass = 0; pass < 4; ++pass) {
        Rect visibleRect = bounds();
        bool changed = false;
        for (auto& row : rows_) {
            bool inSight =
                row.y < visibleRect.maxY() && row.y + row.height > visibleRect.minY() && row.height > 0;
            if (!inSight || visible_.count(row.indexPath) || !ds)
                continue;
            auto cell = ds->tableViewCellForRowAtIndexPath(*this, row.indexPath);
            if (!cell)
                continue;
            visible_[row.indexPath] = cell;
            cell->setFrame(Rect(0, row.y, width, row.height));
            if (row.automatic && !measured_.count(row.indexPath)) {
                cell->layoutIfNeeded();
                double h = cell->fittingHeight(width);
                measured_[row.indexPath] = h;
                if (h != row.height)
                    changed = true;
            }
        }
        if (!changed)
            break;
        computePositions();
    }
    // Cells out of sight go back to their pools; the others take their places.
    Rect visibleRect = bounds();
    std::vector<IndexPath> gone;
    for (auto& [ip, cell] : visible_) {
        auto it =
            std::find_if(rows_.begin(), rows_.end(), [&](const RowInfo& r) { return r.indexPath == ip; });
        if (it == rows_.end() || !(it->y < visibleRect.maxY() && it->y + it->height > visibleRect.minY())) {
            gone.push_back(ip);
            continue;
        }
        cell->setFrame(Rect(0, it->y, width, it->height));
        cell->setSelected(selected_ && *selected_ == ip);
        if (cell->superview().get() != this) {
            addSubview(cell);
            if (delegate)
                delegate->tableViewWillDisplayCellForRowAtIndexPath(*this, *cell, ip);
        }
    }
    for (auto& ip : gone)
        recycle(ip);
    for (auto& v : sectionViews_)
        v->removeFromSuperview();
    sectionViews_.clear();
    for (auto& sec : sections_) {
        for (auto [title, y] : {std::pair{sec.header, sec.headerY}, std::pair{sec.footer, sec.footerY}}) {
            if (title.empty())
                continue;
            auto label = std::make_shared<SectionTitleView>();
            label->setFrame(Rect(15, y, width - 30, 28));
            label->setText(title);
            label->setFont(Font::boldSystemFontOfSize(14));
            label->setTextColor(Color::colorWithWhiteAlpha(0.3, 1));
            addSubview(label);
            sectionViews_.push_back(label);
        }
    }
}

void TableView::layoutSubviews() {
    if (placing_)
        return;
    placing_ = true;
    if (needsReload_) {
        needsReload_ = false;
        rebuildModel();
    }
    placeRows();
    placing_ = false;
}

long TableView::numberOfSections() {
    layoutIfNeeded();
    return long(sections_.size());
}

long TableView::numberOfRowsInSection(long section) {
    layoutIfNeeded();
    return section >= 0 && section < long(sections_.size()) ? sections_[section].rows : 0;
}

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

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) {
    for (auto& [ip, c] : visible_)
        if (c.get() == &cell)
            return ip;
    return std::nullopt;
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& indexPath) {
    layoutIfNeeded();
    for (auto& r : rows_)
        if (r.indexPath == indexPath)
            return Rect(0, r.y, bounds().width(), r.height);
    return Rect();
}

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
    auto keep = shared_from_this();
    selectRowAtIndexPath(*ip);
    if (auto d = delegate())
        d->tableViewDidSelectRowAtIndexPath(*this, *ip);
}

} // namespace ui
