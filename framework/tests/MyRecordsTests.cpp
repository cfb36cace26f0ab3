// Logic of the stored records: prices, a news item's media and links.
#include "TestHome.h"

#include "MyCoreDataManager.h"
#include "MyMedia.h"
#include "MyMedicine.h"
#include "MyNews.h"

#include <cmath>

namespace {

// The cast turns both a failed creation and a record of another class into an empty pointer.
// EXPECT rather than ASSERT, because gtest's fatal assertions cannot be used in a function that
// returns a value.
template <class T> std::shared_ptr<T> create(const std::string& type) {
    auto record = std::dynamic_pointer_cast<T>(MyCoreDataManager::instance()->createEntity(type));
    EXPECT_TRUE(record) << type;
    return record;
}

TEST(MyMedicine, PriceReadsTheDecimalComma) {
    TestHome home;
    auto medicine = create<MyMedicine>("MyMedicine");
    // Points are dropped as thousands separators only when one to three digits lead and three
    // digits follow each point up to the comma: "1.234.567,8" reads 1234567.8. If any group breaks
    // the pattern, the first point is the decimal one and reading stops at the next separator, so
    // "1.234.56,7" gives 1.234.
    struct Case {
        std::optional<std::string> price;
        float expected;
    } cases[] = {
        {"12,50", 12.5f},
        {"7", 7.0f},
        {"abc", 0.0f},
        {"", 0.0f},
        {std::nullopt, 0.0f},
        {"   3,2 euro", 3.2f},
        {"12.50", 12.5f},      // no comma: the point is the decimal point
        {"1.234,50", 1234.5f}, // points before the comma group thousands
        {"1.234.567,8", 1234567.8f},
        {"12.345.678,9", 12345678.9f},
        {"1.5,25", 1.5f}, // a point that groups no thousands stays a decimal point
        {"1.2345,6", 1.2345f},
        {"1234.567,8", 1234.567f},
        {".234,5", 0.234f},
        {"1.234.56,7", 1.234f},
        {" -1.000,25", -1000.25f},
        {"-0,75", -0.75f},
        {"+4,", 4.0f},
        {",5", 0.5f},
        {"1,5e2", 150.0f},
        {"2e", 2.0f},     // an exponent without digits is not read
        {"€ 5,00", 0.0f}, // does not begin with a number
        {"\t\n9,99\n", 9.99f},
        {"0x1A", 0.0f}, // no hexadecimal
        {"inf", 0.0f},
        {"1e999", HUGE_VALF},
        {"1e-999", 0.0f},
    };
    for (const auto& c : cases) {
        medicine->setPrice(c.price);
        // An exact comparison: the price must be the very float of the literal, and infinity can
        // match too.
        EXPECT_EQ(medicine->getPriceFloat(), c.expected) << c.price.value_or("(absent)");
    }
}

TEST(MyNews, MediaInTheOrderOfTheirIdentifiers) {
    TestHome home;
    // No record is called m2, so the first case shows that an unknown identifier is skipped. The
    // last one is stored with its space because the list is cut at the commas without trimming.
    for (const char* id : {"m1", "m3", " m4"})
        create<MyMedia>("MyMedia")->setEntityID(id);
    auto news = create<MyNews>("MyNews");
    struct Case {
        std::optional<std::string> mediaIDs;
        std::vector<std::string> expected;
    } cases[] = {
        {"m3,m2,m1", {"m3", "m1"}}, {"m1, m4,m4", {"m1", " m4"}}, // a piece keeps its leading space
        {"m1,,m1", {"m1", "m1"}},   {"", {}},
        {std::nullopt, {}},
    };
    for (const auto& c : cases) {
        news->setMediaIDs(c.mediaIDs);
        std::vector<std::string> ids;
        for (const auto& media : news->allMedia())
            ids.push_back(media->entityID().value_or("?"));
        EXPECT_EQ(ids, c.expected) << c.mediaIDs.value_or("(absent)");
    }
}

TEST(MyNews, LinksSplitAtEveryComma) {
    TestHome home;
    auto news = create<MyNews>("MyNews");
    // Absent links stay absent, while an empty string is one empty link. "a, b," keeps both the
    // space and the empty piece after its last comma, whereas an empty piece among the media
    // identifiers above yields nothing.
    struct Case {
        std::optional<std::string> links;
        std::optional<std::vector<std::string>> expected;
    } cases[] = {
        {"http://a,http://b", std::vector<std::string>{"http://a", "http://b"}},
        {"http://a", std::vector<std::string>{"http://a"}},
        {"a, b,", std::vector<std::string>{"a", " b", ""}},
        {"", std::vector<std::string>{""}},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        news->setLinks(c.links);
        EXPECT_EQ(news->allLinks(), c.expected) << c.links.value_or("(absent)");
    }
}

} // namespace
