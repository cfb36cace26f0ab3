/*
 * Shows one news item in two sections: section 0 is the description cell, section 1 has one row
 * per medium. reloadData copies the item's media into _media, and the row count, cells and taps
 * all index that copy, so they stay in step until the next reload. Rows without a thumbnail start
 * a download whose completion reloads the table. A tap goes to openMedia, which opens stored data
 * at once or downloads it first while _overlay shows the percentage. The download callbacks hold
 * weak references only, so the screen can go away while they are pending.
 */
#include "MyNewsViewController.h"

#include "MyAppColors.h"
#include "MyCoreDataManager.h"
#include "MyLocalizedText.h"
#include "MyMedia.h"
#include "MyNews.h"
#include "MyNewsDescriptionTableViewCell.h"
#include "MyUtils.h"
#include "UIView+Additions.h"
#include "foundation/Format.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/LayoutBindings.h"
#include "ui/Nib.h"
#include "ui/ProgressHUD.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

MyNewsViewController::MyNewsViewController(std::shared_ptr<MyNews> news) : _news(std::move(news)) {
    // Reads _news and not the parameter, which has been moved from by now and is empty.
    setTitle(_news ? _news->title().value_or("") : "");
}

std::shared_ptr<MyNewsViewController> MyNewsViewController::initWithNews(std::shared_ptr<MyNews> news) {
    return std::make_shared<MyNewsViewController>(std::move(news));
}

const ui::LayoutBindings* MyNewsViewController::layoutBindings() const {
    static const ui::LayoutBindings table{ui::outlet("tableView", &MyNewsViewController::tableView)};
    return &table;
}

void MyNewsViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    if (auto table = tableView.lock()) {
        table->registerClassForCellReuseIdentifier<ui::TableViewCell>("cellIdentifier");
        // The description cell comes from a layout, the media rows from the plain cell class,
        // hence two identifiers. Both must match the ones dequeued in
        // tableViewCellForRowAtIndexPath.
        table->registerNibForCellReuseIdentifier(
            ui::Nib::nibWithNibNameBundle("MyNewsDescriptionTableViewCell"), "cellDescIdentifier");
    }
    MyAppColors::instance()->updateTitleOnNavigationBarWithTitle(navigationItem(), title());
    MyAppColors::instance()->updateColorsOnNavigationBar(navigationController());
    reloadData();
    if (_news) {
        // The news list colours its titles by this flag. Saving follows at once, so the change
        // does not wait for some later save.
        _news->setRead(true);
        MyCoreDataManager::instance()->save();
    }
}

void MyNewsViewController::reloadData() {
    // The media are fetched once per reload: the table asks for them on every row.
    _media = _news ? _news->allMedia() : std::vector<std::shared_ptr<MyMedia>>{};
    if (auto table = tableView.lock())
        table->reloadData();
}

long MyNewsViewController::numberOfSectionsInTableView(ui::TableView&) {
    // The media section exists even when there are no media; it then has no rows and an empty
    // header.
    return 2;
}

long MyNewsViewController::tableViewNumberOfRowsInSection(ui::TableView&, long section) {
    if (section == 0)
        return 1;
    return long(_media.size());
}

std::string MyNewsViewController::tableViewTitleForHeaderInSection(ui::TableView&, long section) {
    if (section == 0)
        return MyLocalizedText::localizedOrEmpty("strlocNewsDescription");
    return !_media.empty() ? MyLocalizedText::localizedOrEmpty("strlocNewsMedia") : "";
}

std::string MyNewsViewController::tableViewTitleForFooterInSection(ui::TableView&, long) {
    return "";
}

double MyNewsViewController::tableViewHeightForRowAtIndexPath(ui::TableView&,
                                                              const ui::IndexPath& indexPath) {
    return indexPath.section == 0 ? 224 : 50;
}

std::shared_ptr<ui::TableViewCell>
MyNewsViewController::tableViewCellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    if (indexPath.section == 0) {
        auto cell = table.dequeueReusableCellWithIdentifier("cellDescIdentifier");
        // A null cell or one of another class fails the cast and is returned without text.
        if (auto desc = std::dynamic_pointer_cast<MyNewsDescriptionTableViewCell>(cell))
            desc->setNews(_news);
        return cell;
    }
    auto cell = table.dequeueReusableCellWithIdentifier("cellIdentifier");
    // A row beyond the current media gets the cell as dequeued, with no download started.
    if (!cell || size_t(indexPath.row) >= _media.size())
        return cell;
    MyUtils::resetCell(cell);
    const auto& medium = _media[size_t(indexPath.row)];
    cell->textLabel()->setText(medium->name().value_or(""));
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    if (auto thumbnail = medium->thumbnailImage()) {
        cell->imageView()->setImage(thumbnail);
    } else {
        // The download may outlast the cell, the screen or the medium. Strong captures would keep
        // them alive until it ends.
        std::weak_ptr<ui::TableViewCell> weakCell = cell;
        std::weak_ptr<MyNewsViewController> weakSelf = sharedAs<MyNewsViewController>();
        std::weak_ptr<MyMedia> weakMedium = medium;
        medium->downloadAndSaveThumbnailWithBlockWithProgress(
            [weakCell, weakSelf, weakMedium](std::optional<ns::Data>, const std::shared_ptr<ns::Error>&) {
                auto medium = weakMedium.lock();
                // The image is read back from the medium; the data and the error handed to the
                // block are not used.
                auto thumbnail = medium ? medium->thumbnailImage() : nullptr;
                // Without an image there must be no reload: the reload would ask for this row
                // again, which would start the download again, and a medium that keeps failing
                // would loop.
                if (!thumbnail)
                    return;
                if (auto cell = weakCell.lock())
                    cell->imageView()->setImage(thumbnail);
                // The reload fetches the media again and refills the visible rows, so the
                // thumbnail also reaches a row that now uses another cell.
                if (auto self = weakSelf.lock())
                    self->reloadData();
            },
            [](int32_t) {});
    }
    return cell;
}

void MyNewsViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    // The description row does not react to taps; a media row must still lie within _media.
    if (indexPath.section == 1 && size_t(indexPath.row) < _media.size())
        openMedia(_media[size_t(indexPath.row)]);
}

void MyNewsViewController::openMedia(const std::shared_ptr<MyMedia>& media) {
    // Stored data needs neither a download nor the overlay.
    if (media->isDataAvailable()) {
        media->open(sharedAs<MyNewsViewController>());
        return;
    }
    // The overlay goes up before the download starts, so that the callbacks find it in place.
    showHUD("Download...");
    if (auto hud = _overlay.hud())
        hud->setDetailsLabelText("0%");
    std::weak_ptr<MyNewsViewController> weakSelf = sharedAs<MyNewsViewController>();
    std::weak_ptr<MyMedia> weakMedia = media;
    bool started = media->downloadAndSaveWithBlockWithProgress(
        [weakSelf, weakMedia](std::optional<ns::Data>, const std::shared_ptr<ns::Error>& error) {
            // Once the screen is gone, the download's end opens nothing and shows no alert.
            auto self = weakSelf.lock();
            if (!self)
                return;
            // An error shows the alert and leaves the medium closed. Both outcomes go on to
            // hideHUD below, otherwise the overlay would stay over the screen.
            if (error) {
                UIViewAdditions::alertWithTitleWithMessage(
                    MyLocalizedText::localizedOrEmpty("strlocAlertErrorTitle"),
                    MyLocalizedText::localizedOrEmpty("strlocDownloadError"));
            } else if (auto media = weakMedia.lock()) {
                media->open(self);
            }
            self->hideHUD();
        },
        [weakSelf](int32_t percentage) {
            auto self = weakSelf.lock();
            // Progress may arrive when the screen or its HUD no longer exists, so both are tested.
            // A percentage of 42 is shown as "42%".
            if (self && self->_overlay.hud())
                self->_overlay.hud()->setDetailsLabelText(ns::format("%d%%", percentage));
        });
    // A medium that refuses (its download already runs) never calls back: take the overlay away.
    if (!started && media->isDataDownloading())
        hideHUDWithDuration(0);
}

void MyNewsViewController::showHUD() {
    showHUD(MyLocalizedText::localizedOrEmpty("strlocLoading"));
}

void MyNewsViewController::showHUD(const std::string& text) {
    _overlay.show(*view(), text);
}
