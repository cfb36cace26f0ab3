#pragma once
// A thumbnail wanted for a cell: which page of which file, at what size. Its cache key holds
// the document identifier, the page, the size and the file's size and date, so that a changed
// or another file under the same identifier never shows old pages.

#include "ui/Geometry.h"

#include <memory>
#include <string>

namespace reader {

class ThumbView;

class ThumbRequest {
public:
    static std::shared_ptr<ThumbRequest>
    newForViewFileURLPasswordGuidPageSize(const std::shared_ptr<ThumbView>& view, const std::string& filePath,
                                          const std::string& password, const std::string& guid, long page,
                                          ui::Size size);

    std::shared_ptr<ThumbView> thumbView() const { return view_.lock(); }
    const std::string& filePath() const { return filePath_; }
    const std::string& password() const { return password_; }
    const std::string& guid() const { return guid_; }
    long thumbPage() const { return page_; }
    ui::Size thumbSize() const { return size_; }
    // Memory cache key; also the cell's target tag.
    const std::string& cacheKey() const { return cacheKey_; }
    // File name of the thumbnail in the document's cache folder.
    const std::string& thumbName() const { return thumbName_; }

private:
    std::weak_ptr<ThumbView> view_;
    std::string filePath_, password_, guid_;
    long page_ = 0;
    ui::Size size_;
    std::string cacheKey_, thumbName_;
};

} // namespace reader
