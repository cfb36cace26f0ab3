#pragma once
// Thumbnails in memory and on disk (Library/Caches/Thumbs/<document identifier>/). A request
// is answered at once from memory, or else read from disk or rendered in the background
// (ThumbQueue) and handed to the request's cell on the main run loop, when the cell still
// waits for it. A thumbnail asked for again while its job is queued is rendered once, for every
// cell that asked.

#include "reader/ThumbRequest.h"
#include "ui/Image.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace reader {

class ThumbCache {
public:
    static ThumbCache& sharedInstance();

    // The document's folder of thumbnails (an identifier that is no plain name is made one).
    static std::string thumbCachePathForGUID(const std::string& guid);
    // Marks the document's stored thumbnails as recently used (creating the folder).
    static void touchThumbCacheWithGUID(const std::string& guid);
    static void removeThumbCacheWithGUID(const std::string& guid);

    // The image in memory, else nothing and a background job that delivers it later.
    // Jobs run in the order asked; the priority flag changes nothing, since the grid and the
    // page views ask only for what is in sight.
    std::shared_ptr<ui::Image> thumbRequestPriority(const std::shared_ptr<ThumbRequest>& request,
                                                    bool priority);
    std::shared_ptr<ui::Image> objectForKey(const std::string& key) const;
    void setObjectForKey(std::shared_ptr<ui::Image> image, const std::string& key);
    // Drops every image held in memory.
    void removeAllObjects();

    // The page drawn to fit the size, or nothing when the file or page cannot be read; on the
    // calling thread's open document of the file (reader::sharedPDFDocument).
    static std::shared_ptr<ui::Image> renderThumb(const std::string& filePath, const std::string& password,
                                                  long page, ui::Size size);

private:
    // A thumbnail being made: its job and the cells waiting for it.
    struct Pending {
        uint64_t operation = 0;
        std::vector<std::weak_ptr<ThumbView>> cells;
    };
    void deliver(const std::string& key, uint64_t operation, const std::shared_ptr<ui::Image>& image);

    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<ui::Image>> images_;
    std::map<std::string, Pending> pending_;
};

} // namespace reader
