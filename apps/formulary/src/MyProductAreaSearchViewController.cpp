/*
 * Runs a searchable product list for one category, plus the actions on that area's price list.
 * Loading the view narrows the stored products to the category and hands them to _search; a later
 * query replaces _productsToShow and reloads the table, whose row count, cells and taps read that
 * same list. The menu leads to openListino, which shows stored bytes or fetches them through
 * updateListino and tries again, or to sendListino, which mails the address. The area record is
 * looked up by code in each of these steps instead of being kept as a member.
 */
#include "MyProductAreaSearchViewController.h"

#include "DocumentMail.h"
#include "DownloadedContent.h"
#include "MyAppColors.h"
#include "MyArea.h"
#include "MyDataManager.h"
#include "MyProductManager.h"
#include "ProductFiles.h"
#include "ProductListTable.h"
#include "ProductOpeners.h"
#include "ProductSearch.h"
#include "UIView+Additions.h"

#include "foundation/Bundle.h"
#include "ui/AlertController.h"
#include "ui/BarButtonItem.h"
#include "ui/LayoutBindings.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"
#include "ui/TapGestureRecognizer.h"

MyProductAreaSearchViewController::MyProductAreaSearchViewController(std::string category)
    : _category(std::move(category)) {}

std::shared_ptr<MyProductAreaSearchViewController>
MyProductAreaSearchViewController::initWithCategory(const std::string& category) {
    // The controller must be owned by a shared_ptr from the start, because sharedAs and the weak
    // handles made from it below depend on that.
    return std::make_shared<MyProductAreaSearchViewController>(category);
}

const ui::LayoutBindings* MyProductAreaSearchViewController::layoutBindings() const {
    // Built once, on the first call, and shared by all instances: it pairs names with pointers to
    // members, so it holds no object's state.
    static const ui::LayoutBindings table{
        ui::outlet("tableView", &MyProductAreaSearchViewController::tableView),
        ui::outlet("searchBar", &MyProductAreaSearchViewController::searchBar),
    };
    return &table;
}

void MyProductAreaSearchViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    // A missing product list counts as an empty one, so the steps below need no special case.
    _allProducts = MyDataManager::instance()->allProducts().value_or(Products{});
    _search.setProducts(ProductSearch::productsOfCategory(_allProducts, _category));
    if (auto bar = searchBar.lock())
        bar->setTintColor(ui::Color::blackColor());
    // The table must know the cell before it asks for a first row, hence the registration ahead of
    // the reload at the end.
    if (auto table = tableView.lock())
        ProductListTable::registerCell(*table);
    MyAppColors::instance()->updateTitleOnNavigationBarWithTitle(navigationItem(), _category);
    MyAppColors::instance()->updateColorsOnNavigationBar(navigationController());
    auto self = sharedAs<MyProductAreaSearchViewController>();
    _tapRecognizer =
        std::make_shared<ui::TapGestureRecognizer>(self, &MyProductAreaSearchViewController::viewTapped);
    // Lets touches go on to the views beneath, so a tap on a row drops the keyboard and still
    // selects the row.
    _tapRecognizer->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(_tapRecognizer);
    navigationItem()->setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(
        ui::BarButtonSystemItem::Bookmarks, self, &MyProductAreaSearchViewController::openActionMenu));
    // Fetches the price list ahead of any request, with nothing to run afterwards; if it arrives
    // in time, openListino finds it stored and shows it at once.
    updateListino(nullptr);
    reloadData("");
}

void MyProductAreaSearchViewController::reloadData(const std::string& text) {
    // The list is swapped before the reload because the table answers from it: a swap without a
    // reload would leave the table's row count out of step with the list.
    _productsToShow = _search.productsMatching(text);
    if (auto table = tableView.lock())
        table->reloadData();
}

void MyProductAreaSearchViewController::searchBarTextDidChange(ui::SearchBar&,
                                                               const std::string& searchText) {
    reloadData(ProductSearch::queryForSearchText(searchText));
}

void MyProductAreaSearchViewController::searchBarSearchButtonClicked(ui::SearchBar&) {
    viewTapped();
}

// Gives up the keyboard only; the filtered rows stay as they are.
void MyProductAreaSearchViewController::searchBarCancelButtonClicked(ui::SearchBar&) {
    viewTapped();
}

void MyProductAreaSearchViewController::viewTapped() {
    if (auto bar = searchBar.lock())
        bar->resignFirstResponder();
}

long MyProductAreaSearchViewController::numberOfSectionsInTableView(ui::TableView&) {
    return 1;
}

long MyProductAreaSearchViewController::tableViewNumberOfRowsInSection(ui::TableView&, long) {
    return long(_productsToShow.size());
}

std::string MyProductAreaSearchViewController::tableViewTitleForHeaderInSection(ui::TableView&, long) {
    return "";
}

std::string MyProductAreaSearchViewController::tableViewTitleForFooterInSection(ui::TableView&, long) {
    return "";
}

std::shared_ptr<ui::TableViewCell>
MyProductAreaSearchViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                  const ui::IndexPath& indexPath) {
    return ProductListTable::cellForRow(table, _productsToShow, indexPath);
}

void MyProductAreaSearchViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&,
                                                                         const ui::IndexPath& indexPath) {
    // The index path counts into the filtered list, not _allProducts: with three matches shown,
    // row 2 is the third match.
    ProductListTable::openProduct(*this, _productsToShow, indexPath);
}

double MyProductAreaSearchViewController::tableViewHeightForRowAtIndexPath(ui::TableView&,
                                                                           const ui::IndexPath&) {
    return ProductListTable::rowHeight;
}

double MyProductAreaSearchViewController::tableViewEstimatedHeightForRowAtIndexPath(ui::TableView&,
                                                                                    const ui::IndexPath&) {
    return ProductListTable::rowHeight;
}

void MyProductAreaSearchViewController::openActionMenu() {
    auto sheet = ui::AlertController::alertControllerWithTitleMessagePreferredStyle(
        "", "", ui::AlertControllerStyle::ActionSheet);
    // The handlers hold the controller weakly, so an open sheet does not keep it alive and a
    // choice made after it has gone does nothing.
    std::weak_ptr<MyProductAreaSearchViewController> weakSelf = sharedAs<MyProductAreaSearchViewController>();
    sheet->addAction(ui::AlertAction::actionWithTitleStyleHandler(
        ns::Bundle::mainBundle().localizedStringForKeyValueTable("strlocAlertButtonCancel", "", ""),
        ui::AlertActionStyle::Cancel, nullptr));
    sheet->addAction(ui::AlertAction::actionWithTitleStyleHandler(
        "Visualizza Listino", ui::AlertActionStyle::Default, [weakSelf](ui::AlertAction&) {
            if (auto self = weakSelf.lock())
                self->openListino();
        }));
    sheet->addAction(ui::AlertAction::actionWithTitleStyleHandler(
        "Invia Listino", ui::AlertActionStyle::Default, [weakSelf](ui::AlertAction&) {
            if (auto self = weakSelf.lock())
                self->sendListino();
        }));
    // Present only where the sheet appears as a popover, which needs an anchor to point at; here
    // that is the bookmarks button.
    if (auto popover = sheet->popoverPresentationController()) {
        popover->setBarButtonItem(navigationItem()->rightBarButtonItem());
        popover->setSourceView(view());
    }
    auto navigation = navigationController();
    // Without a navigation controller there is nothing to present on, and the sheet built above is
    // dropped.
    if (!navigation)
        return;
    // Weak, so that the completion does not itself prolong the sheet's life.
    std::weak_ptr<ui::AlertController> weakSheet = sheet;
    navigation->presentViewControllerAnimatedCompletion(sheet, true, [weakSheet] {
        if (auto shown = weakSheet.lock())
            shown->view()->setTintColor(ui::Color::blueColor());
    });
}

void MyProductAreaSearchViewController::openListino() {
    auto area = MyDataManager::instance()->getAreaByCode(_category);
    // Also covers an unknown code: hasListino answers false for a null area, so the area can be
    // dereferenced below.
    if (!MyProductManager::instance()->hasListino(area)) {
        UIViewAdditions::alertWithTitleWithMessage("", "Listino non disponibile");
        return;
    }
    if (auto data = area->listinoData()) {
        ProductOpeners::showPdf(*this, *data, area->entityID().value_or(std::string()));
        return;
    }
    std::weak_ptr<MyProductAreaSearchViewController> weakSelf = sharedAs<MyProductAreaSearchViewController>();
    // A successful fetch ends in a second call of openListino, which then takes the stored-bytes
    // branch. The test of listinoData is what prevents a loop: after a fetch that stored nothing,
    // calling again would start another fetch, and so on without end.
    updateListino([weakSelf, area] {
        auto self = weakSelf.lock();
        if (self && area->listinoData())
            self->openListino();
    });
}

// Needs no download first, since the mail carries the address and not the bytes.
void MyProductAreaSearchViewController::sendListino() {
    if (MyProductManager::instance()->hasListino(MyDataManager::instance()->getAreaByCode(_category)))
        sendEmail();
    else
        UIViewAdditions::alertWithTitleWithMessage("", "Listino non disponibile");
}

void MyProductAreaSearchViewController::updateListino(std::function<void()> completion) {
    auto area = MyDataManager::instance()->getAreaByCode(_category);
    // Returning here does not run the completion, so a caller must not count on it when there is
    // no usable address or the bytes are already stored. openListino has ruled out both cases
    // before it calls.
    if (!MyProductManager::instance()->hasListino(area) || area->listinoData())
        return;
    // hasListino has just shown that listinoUrl holds a value, so it can be dereferenced. The
    // storing lambda holds the area by shared_ptr, which keeps the record alive if the user leaves
    // this screen during the fetch.
    ProductFiles::fetchAndStore(
        *area->listinoUrl(), DownloadedContent::isPdf,
        [area](const std::optional<ns::Data>& bytes) { area->setListinoData(bytes); },
        [completion = std::move(completion)](std::optional<ns::Data>, const std::shared_ptr<ns::Error>&) {
            if (completion)
                completion();
        },
        [](int32_t) {});
}

void MyProductAreaSearchViewController::sendEmail() {
    auto manager = MyProductManager::instance();
    // Code "C10" with the name "Cuore" gives "C10 - Cuore"; an area without a name gives "C10 - ".
    std::string areaTitle = _category + " - " + manager->getAreaName(_category);
    // Title first, address second: the order of the two %@ places in the text passed here.
    std::string body = DocumentMail::fillPlaces(
        DocumentMail::bodyText("BACKEND_MAIL_BODY_SEND_AREA_LISTINO",
                               "Salve, \nCome da accordi ecco il listino dell'area %@\n\nlink: %@"),
        {areaTitle, manager->getAreaListinoUrl(_category)});
    DocumentMail::present(*this, sharedAs<MyProductAreaSearchViewController>(),
                          DocumentMail::fillPlaces("KV Listino Area : %@", {areaTitle}), body);
}

void MyProductAreaSearchViewController::mailComposeControllerDidFinishWithResultError(
    ui::MailComposeViewController& controller, ui::MailComposeResult result,
    const std::shared_ptr<ns::Error>&) {
    DocumentMail::finish(controller, result);
}
