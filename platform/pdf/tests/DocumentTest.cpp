/*
 * Opens PDF files from the source tree by path and from memory and checks their page counts, then
 * checks that a missing file, other text and no bytes give no document.
 */
#include "pdf/Document.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {
// PROJECT_SOURCE_DIR has to be a string literal defined by the build.
const std::string kDocs = std::string(PROJECT_SOURCE_DIR) + "/apps/ar-brand/build/documents/products/";
}

TEST(Document, CountsPagesOfAFileAndOfBytes) {
    auto three = pdf::Document::open(kDocs + "Cendura_leaflet.pdf");
    ASSERT_TRUE(three);
    EXPECT_EQ(three->pageCount(), 3);
    std::ifstream in(kDocs + "Brimexa_leaflet.pdf", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    auto two = pdf::Document::openData(bytes.str());
    ASSERT_TRUE(two);
    EXPECT_EQ(two->pageCount(), 2);
}

TEST(Document, AnythingElseIsNoDocument) {
    EXPECT_FALSE(pdf::Document::open(kDocs + "missing.pdf"));
    EXPECT_FALSE(pdf::Document::openData("not a pdf at all"));
    EXPECT_FALSE(pdf::Document::openData(""));
}
