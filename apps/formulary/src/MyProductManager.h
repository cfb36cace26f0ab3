#pragma once

#include <memory>
#include <optional>
#include <string>

class MyArea;
class MyProduct;

// Turns product and area records into what the screens show and fetch: an
// area's name by code, the full addresses of a product's picture and
// characteristics document, a product's full name, an area's price-list
// address. Pure reads of the store; main thread only.
class MyProductManager {
public:
    static std::shared_ptr<MyProductManager> instance();
    void initialize();

    // The name of the first area with that code; empty when none or unnamed.
    std::string getAreaName(const std::string& code);
    // The picture's address: imageUrl itself, without the blanks around it,
    // when it is a full address (begins "http:" or "https:", any letter
    // case), else the folder of "MEDIA_IMAGE_FOLDER_PATH", the lower-case
    // category, "/" and the file. Empty when there is no folder, or the
    // category or file holds a "." or ".." segment. Only what an address
    // cannot hold is percent-encoded (blanks, controls, non-ASCII, a "%"
    // without two hex digits); "?", "=" and the other reserved characters
    // stay as written.
    std::string getCompleteImageUrl(const std::shared_ptr<MyProduct>& product);
    // The characteristics document's address, likewise with rcpUrl and
    // "MEDIA_RCP_FOLDER_PATH".
    std::string getCompletePdfUrl(const std::shared_ptr<MyProduct>& product);
    // The name, one space, the details (an absent part is empty).
    std::string getProductFullName(const std::shared_ptr<MyProduct>& product);
    // The price list's address of the first area with that code, as stored;
    // empty when none.
    std::string getAreaListinoUrl(const std::string& code);

    // The one test of a document address wherever the screens ask whether a
    // product's document or an area's price list is there: the stored field
    // is present, not empty, not "null" in any letter case, and the address
    // built from it is a usable http(s) address.
    bool hasRcp(const std::shared_ptr<MyProduct>& product);
    bool hasListino(const std::shared_ptr<MyArea>& area);

    // Whether the text, blanks around it aside, begins "http:" or "https:",
    // in any letter case.
    static bool isFullAddress(const std::string& text);
    // Whether the text is an http(s) address with a host and nothing that
    // cannot stand in an address (blanks, control characters).
    static bool isUsableAddress(const std::string& text);
    // folder + lower-case category + "/" + file, with the category and file
    // encoded where an address cannot hold them; empty on a "." or ".."
    // segment (also written "%2E").
    static std::string joinAddress(const std::string& folder, const std::string& category,
                                   const std::string& file);

private:
    MyProductManager() = default;
    std::string completeUrl(const std::optional<std::string>& file,
                            const std::optional<std::string>& category, const std::string& folderKey);
};
