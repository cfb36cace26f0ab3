/*
 * Builds a request and the two names derived from it: the thumbnail's file name and, with the
 * identifier in front, its memory key. The cell is tagged with the key at once, so making a
 * request already redirects the cell, even if the request is never handed to the cache.
 */
#include "reader/ThumbRequest.h"

#include "reader/ThumbView.h"

#include <cmath>
#include <sys/stat.h>

namespace reader {

std::shared_ptr<ThumbRequest>
ThumbRequest::newForViewFileURLPasswordGuidPageSize(const std::shared_ptr<ThumbView>& view,
                                                    const std::string& filePath, const std::string& password,
                                                    const std::string& guid, long page, ui::Size size) {
    auto r = std::make_shared<ThumbRequest>();
    r->view_ = view;
    r->filePath_ = filePath;
    r->password_ = password;
    r->guid_ = guid;
    r->page_ = page;
    r->size_ = size;
    struct stat st {};
    long long fileSize = 0, fileDate = 0;
    if (::stat(filePath.c_str(), &st) == 0) {
        fileSize = st.st_size;
        // Milliseconds: 2 s and 500000000 ns give 2500. A file that cannot be read by stat counts
        // as size 0 and date 0.
        fileDate = (long long)st.st_mtim.tv_sec * 1000 + st.st_mtim.tv_nsec / 1000000;
    }
    int w = int(std::lround(size.width)), h = int(std::lround(size.height));
    r->thumbName_ = std::to_string(page) + "-" + std::to_string(w) + "x" + std::to_string(h) + "-" +
                    std::to_string(fileSize) + "-" + std::to_string(fileDate) + ".png";
    r->cacheKey_ = guid + "/" + r->thumbName_;
    if (view)
        view->setTargetTag(r->cacheKey_);
    return r;
}

} // namespace reader
