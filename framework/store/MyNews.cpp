#include "MyNews.h"

#include "MyDataManager.h"
#include "MyMedia.h"

#include "store/FetchRequest.h"

namespace {
// Pieces between every ",", empty pieces kept ("a," gives "a" and "").
std::vector<std::string> componentsSeparatedByComma(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        pieces.push_back(text.substr(start, comma - start));
    pieces.push_back(text.substr(start));
    return pieces;
}
} // namespace

std::shared_ptr<cd::FetchRequest> MyNews::fetchRequest() {
    return cd::FetchRequest::fetchRequestWithEntityName("MyNews");
}

std::vector<std::shared_ptr<MyMedia>> MyNews::allMedia() const {
    std::vector<std::shared_ptr<MyMedia>> media;
    auto ids = mediaIDs();
    if (!ids || ids->empty())
        return media;
    for (const auto& identifier : componentsSeparatedByComma(*ids))
        if (auto item = MyDataManager::instance()->getMedia(identifier))
            media.push_back(item);
    return media;
}

std::optional<std::vector<std::string>> MyNews::allLinks() const {
    auto text = links();
    if (!text)
        return std::nullopt;
    return componentsSeparatedByComma(*text);
}
