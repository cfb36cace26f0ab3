#include "reader/ThumbCache.h"

#include "foundation/DispatchQueue.h"
#include "foundation/Sandbox.h"
#include "reader/PDFOpener.h"
#include "reader/ThumbQueue.h"
#include "reader/ThumbView.h"

#include <algorithm>
#include <filesystem>

namespace reader {

namespace fs = std::filesystem;

ThumbCache& ThumbCache::sharedInstance() {
    static ThumbCache cache;
    return cache;
}

std::string ThumbCache::thumbCachePathForGUID(const std::string& guid) {
    std::string name = guid.empty() ? std::string("_") : guid;
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_'; }, '_');
    return (fs::path(ns::Sandbox::cachesPath()) / "Thumbs" / name).string();
}

void ThumbCache::touchThumbCacheWithGUID(const std::string& guid) {
    std::error_code ec;
    fs::path folder = thumbCachePathForGUID(guid);
    fs::create_directories(folder, ec);
    fs::last_write_time(folder, fs::file_time_type::clock::now(), ec);
}

void ThumbCache::removeThumbCacheWithGUID(const std::string& guid) {
    std::error_code ec;
    fs::remove_all(thumbCachePathForGUID(guid), ec);
}

std::shared_ptr<ui::Image> ThumbCache::objectForKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = images_.find(key);
    return it == images_.end() ? nullptr : it->second;
}

void ThumbCache::setObjectForKey(std::shared_ptr<ui::Image> image, const std::string& key) {
    std::lock_guard lock(mutex_);
    images_[key] = std::move(image);
}

void ThumbCache::removeAllObjects() {
    std::lock_guard lock(mutex_);
    images_.clear();
}

std::shared_ptr<ui::Image> ThumbCache::renderThumb(const std::string& filePath, const std::string& password,
                                                   long page, ui::Size size) {
    auto doc = openPDFDocument(filePath, password);
    if (!doc || page < 1 || page > doc->pageCount() || size.width < 1 || size.height < 1)
        return nullptr;
    ui::Size p = doc->pageSize(int(page - 1));
    if (p.width <= 0 || p.height <= 0)
        return nullptr;
    double scale = std::min(size.width / p.width, size.height / p.height);
    return doc->renderPage(int(page - 1), scale);
}

std::shared_ptr<ui::Image> ThumbCache::thumbRequestPriority(const std::shared_ptr<ThumbRequest>& request,
                                                            bool) {
    if (!request)
        return nullptr;
    if (auto image = objectForKey(request->cacheKey()))
        return image;
    std::weak_ptr<ThumbView> cell = request->thumbView();
    auto r = request;
    ThumbQueue::sharedInstance().addWorkOperation(r->guid(), [r, cell](const std::atomic<bool>& cancelled) {
        fs::path folder = thumbCachePathForGUID(r->guid());
        fs::path file = folder / r->thumbName();
        auto image = ui::Image::imageWithContentsOfFile(file.string());
        if (!image && !cancelled) {
            image = renderThumb(r->filePath(), r->password(), r->thumbPage(), r->thumbSize());
            if (image) {
                std::error_code ec;
                fs::create_directories(folder, ec);
                // Written whole or not at all: a cut-short file would be read back as the thumb.
                ui::ImagePNGRepresentation(*image).writeToFileAtomically(file.string(), true);
            }
        }
        if (!image || cancelled)
            return;
        ns::DispatchQueue::main().async([r, cell, image] {
            ThumbCache::sharedInstance().setObjectForKey(image, r->cacheKey());
            if (auto view = cell.lock(); view && view->targetTag() == r->cacheKey())
                view->showImage(image);
        });
    });
    return nullptr;
}

} // namespace reader
