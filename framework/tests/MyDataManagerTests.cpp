// The queries: filters on the exact status "ENABLED" and their sort orders.
#include "TestHome.h"

#include "MyConstants.h"
#include "MyCoreDataManager.h"
#include "MyDataManager.h"
#include "MyMedicine.h"
#include "MyNews.h"

namespace {

// The cast gives null when the created entity is of another class, and the tests use the result
// unchecked, so the type string and T have to name the same entity.
template <class T> std::shared_ptr<T> create(const std::string& type) {
    return std::dynamic_pointer_cast<T>(MyCoreDataManager::instance()->createEntity(type));
}

// An absent list and an empty one both come out as an empty vector. A test that must tell them
// apart has to look at the optional itself, as the empty-store test does.
template <class T>
std::vector<std::string> names(const std::optional<std::vector<std::shared_ptr<T>>>& records) {
    std::vector<std::string> result;
    if (records)
        for (const auto& record : *records)
            result.push_back(record->name().value_or("(none)"));
    return result;
}

TEST(MyDataManager, EnabledMedicinesByPlainTextOrder) {
    TestHome home;
    struct {
        const char* name;
        std::optional<std::string> status;
    } medicines[] = {
        {"beta", "ENABLED"}, {"Alpha", "ENABLED"},   {"alpha", "ENABLED"},
        {"Zeta", "ENABLED"}, {"Off", "DISABLED"},    {"Lower", "enabled"},
        {"Empty", ""},       {"None", std::nullopt}, {"Spaced", " ENABLED"},
    };
    for (const auto& m : medicines) {
        auto medicine = create<MyMedicine>("MyMedicine");
        medicine->setName(m.name);
        medicine->setStatus(m.status);
        medicine->setEntityID(std::string("id-") + m.name);
    }
    // Plain text order compares character codes: 'A' is 65, 'Z' 90, 'a' 97 and 'b' 98, so "Zeta"
    // comes before "alpha". The five other records differ from "ENABLED" by word, case, emptiness,
    // absence or a leading space.
    auto expected = std::vector<std::string>{"Alpha", "Zeta", "alpha", "beta"};
    // The same query runs before and after the save, because records still pending in the context
    // must be filtered and sorted like stored ones.
    EXPECT_EQ(names(MyDataManager::instance()->allMedicine()), expected); // unsaved
    MyCoreDataManager::instance()->save();
    EXPECT_EQ(names(MyDataManager::instance()->allMedicine()), expected); // saved
    // The lookup by identifier ignores the status: "Off" is missing from the list above but is
    // found here.
    ASSERT_TRUE(MyDataManager::instance()->getMedicine("id-Off"));
    EXPECT_EQ(MyDataManager::instance()->getMedicine("id-Off")->name(), "Off");
    EXPECT_FALSE(MyDataManager::instance()->getMedicine("id-nobody"));
}

TEST(MyDataManager, EnabledNewsNewestFirstAndUnreadCount) {
    TestHome home;
    struct {
        const char* title;
        std::optional<double> published;
        std::optional<bool> read;
        const char* status;
    } items[] = {
        {"middle", 2000.0, true, "ENABLED"},   {"newest", 3000.0, std::nullopt, "ENABLED"},
        {"oldest", 1000.0, false, "ENABLED"},  {"undated", std::nullopt, false, "ENABLED"},
        {"hidden", 4000.0, false, "DISABLED"},
    };
    for (const auto& item : items) {
        auto news = create<MyNews>("MyNews");
        news->setTitle(item.title);
        // Without a date the attribute stays unset, which is how "undated" tests the place of a
        // missing date in the sort.
        if (item.published)
            news->setPublishDate(ns::Date::dateWithTimeIntervalSince1970(*item.published));
        news->setRead(item.read);
        news->setStatus(item.status);
    }
    auto news = MyDataManager::instance()->getAllNews();
    ASSERT_TRUE(news);
    std::vector<std::string> titles;
    for (const auto& item : *news)
        titles.push_back(item->title().value_or(""));
    // The dates run 3000, 2000, 1000, and the item without one comes last. "hidden" has 4000 and
    // would lead the list if its status were not filtered.
    EXPECT_EQ(titles, (std::vector<std::string>{"newest", "middle", "oldest", "undated"}));
    // An unset read flag counts as unread: "newest" (unset), "oldest" and "undated" (false) make
    // 3. "middle" is read and "hidden" is disabled.
    EXPECT_EQ(MyDataManager::instance()->unreadNews(), 3);
}

TEST(MyDataManager, ConstantsByKeyWhateverTheirStatus) {
    TestHome home;
    auto disabled = create<MyConstants>("MyConstants");
    disabled->setKey("PASSWORD_NEEDED");
    disabled->setStatus("DISABLED");
    disabled->setValueBoolean(true);
    auto enabled = create<MyConstants>("MyConstants");
    enabled->setKey("PRIVACY_POLICY");
    enabled->setStatus("ENABLED");
    auto manager = MyDataManager::instance();
    // This compares pointers, so the query must hand back the very object created above, not an
    // equal copy. The key is found although its record is disabled; the list below leaves that
    // record out.
    EXPECT_EQ(manager->getConstants("PASSWORD_NEEDED"), disabled);
    EXPECT_FALSE(manager->getConstants("password_needed"));
    EXPECT_FALSE(manager->getConstants("NO_SUCH_KEY"));
    auto all = manager->allConstants();
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 1u);
    EXPECT_EQ(all->front(), enabled);
}

TEST(MyDataManager, AnEmptyStoreAnswersEmptyLists) {
    TestHome home;
    auto manager = MyDataManager::instance();
    // has_value() stands first in each condition so that an absent list gives false instead of
    // being dereferenced.
    for (auto list : {manager->allMedicine().has_value() && manager->allMedicine()->empty(),
                      manager->getAllNews().has_value() && manager->getAllNews()->empty(),
                      manager->allConstants().has_value() && manager->allConstants()->empty()})
        EXPECT_TRUE(list);
    EXPECT_EQ(manager->unreadNews(), 0);
    EXPECT_FALSE(manager->getMedia("m"));
}

} // namespace
