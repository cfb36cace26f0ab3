/*
 * Shows the stored news as a table in which the section number is the index into _allNews and the
 * row number carries no information. Each appearance calls reloadData, which takes a new list from
 * MyDataManager and makes the table ask for everything again. The data source methods read only
 * that list, so headers, cells and taps agree with each other until the next reload. A tap pushes
 * a MyNewsViewController for the item of that section.
 */
#include "MyNewsListViewController.h"

#include "MyAppColors.h"
#include "MyDataManager.h"
#include "MyLocalizedText.h"
#include "MyNews.h"
#include "MyNewsViewController.h"
#include "MyUtils.h"
#include "ui/Label.h"
#include "ui/LayoutBindings.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

const ui::LayoutBindings* MyNewsListViewController::layoutBindings() const {
    static const ui::LayoutBindings table{ui::outlet("tableView", &MyNewsListViewController::tableView)};
    return &table;
}

void MyNewsListViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    // The identifier must stay the same as the one dequeued in tableViewCellForRowAtIndexPath.
    if (auto table = tableView.lock())
        table->registerClassForCellReuseIdentifier<ui::TableViewCell>("cellIdentifier");
    setTitle("");
    MyAppColors::instance()->updateTitleOnNavigationBarWithTitle(
        navigationItem(), MyLocalizedText::localizedOrEmpty("strlocNews"));
    MyAppColors::instance()->updateColorsOnNavigationBar(navigationController());
}

void MyNewsListViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    // MyNewsViewController marks its item read, so coming back from it must rebuild the rows for
    // the title to change colour.
    reloadData();
}

void MyNewsListViewController::reloadData() {
    _allNews = MyDataManager::instance()->getAllNews();
    // Dropped before the table reloads, because the first header asked for afterwards makes the
    // new one.
    _headerFormatter.reset();
    if (auto table = tableView.lock())
        table->reloadData();
}

long MyNewsListViewController::numberOfSectionsInTableView(ui::TableView&) {
    // Before the first reload there is no list, which counts as no sections.
    return _allNews ? long(_allNews->size()) : 0;
}

long MyNewsListViewController::tableViewNumberOfRowsInSection(ui::TableView&, long) {
    return 1;
}

ns::DateFormatter MyNewsListViewController::headerFormatter() {
    ns::DateFormatter formatter;
    // "yyyy" is the calendar year; "YYYY" would be the week-based one (30 December 2024 → 2025).
    formatter.setDateFormat("dd MMMM yyyy");
    return formatter;
}

std::string MyNewsListViewController::headerTextForDate(const std::optional<ns::Date>& date,
                                                        const ns::DateFormatter& formatter) {
    return date ? formatter.stringFromDate(*date) : "";
}

std::string MyNewsListViewController::headerTextForDate(const std::optional<ns::Date>& date) {
    return headerTextForDate(date, headerFormatter());
}

std::string MyNewsListViewController::tableViewTitleForHeaderInSection(ui::TableView&, long section) {
    // With three items, sections 0 to 2 get a date; 3 or -1 gets an empty header.
    if (!_allNews || section < 0 || size_t(section) >= _allNews->size())
        return "";
    if (!_headerFormatter)
        _headerFormatter = headerFormatter();
    return headerTextForDate((*_allNews)[size_t(section)]->publishDate(), *_headerFormatter);
}

std::string MyNewsListViewController::tableViewTitleForFooterInSection(ui::TableView&, long) {
    return "";
}

std::shared_ptr<ui::TableViewCell>
MyNewsListViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                         const ui::IndexPath& indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier("cellIdentifier");
    // A negative section becomes a huge number in the cast, so this one comparison turns away both
    // ends of the range. The cell then goes back unfilled.
    if (!cell || !_allNews || size_t(indexPath.section) >= _allNews->size())
        return cell;
    // The reset comes before the fields are set, so that it cannot undo them.
    MyUtils::resetCell(cell);
    const auto& news = (*_allNews)[size_t(indexPath.section)];
    cell->textLabel()->setText(news->title().value_or(""));
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    // An item whose read flag was never set counts as unread.
    cell->textLabel()->setTextColor(news->read().value_or(false) ? ui::Color::blackColor()
                                                                 : ui::Color::orangeColor());
    return cell;
}

void MyNewsListViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&,
                                                                const ui::IndexPath& indexPath) {
    if (!_allNews || size_t(indexPath.section) >= _allNews->size())
        return;
    if (auto navigation = navigationController())
        navigation->pushViewControllerAnimated(
            MyNewsViewController::initWithNews((*_allNews)[size_t(indexPath.section)]), true);
}
