/*
 * Answers thumbnail requests from a map in memory, or starts a ThumbQueue job that reads the
 * stored file or else renders the page and writes it. The waiting cell is noted under the cache
 * key; the job posts its image to the main queue, where it is stored and shown on the cells whose
 * tag still equals that key. One mutex guards both maps and is not held while a page is read or
 * drawn. A pending entry carries its job's number, so that the result of a replaced job is
 * dropped.
 */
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
    // Separators and dots become underscores too, so the name is a single path component:
    // "../../x" gives "______x".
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
    auto doc = sharedPDFDocument(filePath, password);
    if (!doc || page < 1 || page > doc->pageCount() || size.width < 1 || size.height < 1)
        return nullptr;
    ui::Size p = doc->pageSize(int(page - 1));
    if (p.width <= 0 || p.height <= 0)
        return nullptr;
    // The smaller ratio fits the whole page: 300 by 400 points into 100 by 100 gives min(0.33,
    // 0.25) = 0.25, an image of 75 by 100.
    double scale = std::min(size.width / p.width, size.height / p.height);
    return doc->renderPage(int(page - 1), scale);
}

void ThumbCache::deliver(const std::string& key, uint64_t operation,
                         const std::shared_ptr<ui::Image>& image) {
    std::vector<std::weak_ptr<ThumbView>> cells;
    {
        std::lock_guard lock(mutex_);
        auto it = pending_.find(key);
        if (it == pending_.end() || it->second.operation != operation)
            return; // a later job took its place
        // The cells are taken out under the lock and shown their image after it is released, so no
        // view code runs while the maps are locked.
        cells = std::move(it->second.cells);
        pending_.erase(it);
        if (image)
            images_[key] = image;
    }
    if (image)
        for (auto& cell : cells)
            if (auto view = cell.lock(); view && view->targetTag() == key)
                view->showImage(image);
}

std::shared_ptr<ui::Image> ThumbCache::thumbRequestPriority(const std::shared_ptr<ThumbRequest>& request,
                                                            bool) {
    if (!request)
        return nullptr;
    const std::string key = request->cacheKey();
    std::weak_ptr<ThumbView> cell = request->thumbView();
    {
        std::lock_guard lock(mutex_);
        if (auto it = images_.find(key); it != images_.end())
            return it->second;
        // A job cancelled before it starts never delivers, and its entry stays in the map. Asking
        // the queue as well keeps a new cell from waiting on such an entry; a new job then takes
        // its place below.
        if (auto it = pending_.find(key);
            it != pending_.end() && ThumbQueue::sharedInstance().isOperationPending(it->second.operation)) {
            it->second.cells.push_back(cell);
            return nullptr;
        }
    }
    // Made here, while the home is there; the job makes no folder above Library/Caches, so a job
    // that ends after its home has gone leaves nothing behind.
    fs::path folder = thumbCachePathForGUID(request->guid());
    auto r = request;
    // The job needs its own number for deliver, but the number is known only once the job has been
    // added. The shared cell lets it be filled in afterwards.
    auto operation = std::make_shared<uint64_t>(0);
    uint64_t number = ThumbQueue::sharedInstance().addWorkOperation(
        r->guid(), [r, folder, key, operation](const std::atomic<bool>& cancelled) {
            fs::path file = folder / r->thumbName();
            auto image = ui::Image::imageWithContentsOfFile(file.string());
            if (!image && !cancelled) {
                image = renderThumb(r->filePath(), r->password(), r->thumbPage(), r->thumbSize());
                std::error_code ec;
                // Two levels above the document's folder is the caches folder itself. When that is
                // gone the image is still delivered but not stored.
                if (image && fs::is_directory(folder.parent_path().parent_path(), ec)) {
                    fs::create_directories(folder, ec);
                    // Written whole or not at all: a cut-short file would be read back as the thumb.
                    ui::ImagePNGRepresentation(*image).writeToFileAtomically(file.string(), true);
                }
            }
            if (cancelled)
                image = nullptr;
            // The job's number is set on the main thread before that thread runs what is posted.
            ns::DispatchQueue::main().async(
                [key, operation, image] { ThumbCache::sharedInstance().deliver(key, *operation, image); });
        });
    {
        std::lock_guard lock(mutex_);
        *operation = number;
        // Replaces an entry left by a cancelled job, with its cells; from here on that job's
        // number no longer matches in deliver.
        pending_[key] = Pending{number, {cell}};
    }
    return nullptr;
}

} // namespace reader
