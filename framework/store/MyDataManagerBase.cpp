/*
 * Turns each question into a predicate on one entity, runs it through MyCoreDataManager and casts
 * the result to the record class. Objects of another class are dropped by recordsOf, and no result
 * is kept between calls.
 */
#include "MyDataManagerBase.h"

#include "MyConstants.h"
#include "MyCoreDataManager.h"
#include "MyMedia.h"
#include "MyNews.h"

#include "store/Predicate.h"

#include <algorithm>

void MyDataManagerBase::initialize() {}

std::optional<cd::ObjectArray> MyDataManagerBase::enabledObjects(const std::string& type) {
    auto predicate = cd::Predicate::predicateWithFormat(" status == %@ ", "ENABLED");
    return MyCoreDataManager::instance()->fetchEntitiesOfTypeWithPredicate(type, predicate);
}

std::optional<cd::ObjectArray> MyDataManagerBase::objectsWithText(const std::string& type,
                                                                  const std::string& attribute,
                                                                  const std::string& text) {
    // The attribute becomes part of the format itself, "key" giving " key == %@ ", so it must be a
    // plain attribute name; the text goes in as an argument.
    auto predicate = cd::Predicate::predicateWithFormat(" " + attribute + " == %@ ", text);
    return MyCoreDataManager::instance()->fetchEntitiesOfTypeWithPredicate(type, predicate);
}

std::optional<std::vector<std::shared_ptr<MyConstants>>> MyDataManagerBase::allConstants() {
    return enabledRecords<MyConstants>("MyConstants");
}

std::shared_ptr<MyConstants> MyDataManagerBase::getConstants(const std::string& key) {
    auto result = recordsOf<MyConstants>(objectsWithText("MyConstants", "key", key));
    if (!result || result->empty())
        return nullptr;
    return result->front();
}

std::shared_ptr<MyMedia> MyDataManagerBase::getMedia(const std::string& entityID) {
    return std::dynamic_pointer_cast<MyMedia>(
        MyCoreDataManager::instance()->fetchEntityWithIDWithType(entityID, "MyMedia"));
}

std::optional<std::vector<std::shared_ptr<MyNews>>> MyDataManagerBase::getAllNews() {
    auto news = enabledRecords<MyNews>("MyNews");
    if (news)
        std::stable_sort(news->begin(), news->end(), [](const auto& a, const auto& b) {
            auto first = a->publishDate(), second = b->publishDate();
            // A dated item goes before an undated one. Two undated items compare as equal, which
            // the sort requires, and keep their fetched order.
            if (!first || !second)
                return first.has_value() && !second.has_value();
            // The operands are swapped to put the later date first.
            return *second < *first;
        });
    return news;
}

// News without a read value counts as unread: values of true, false and absent give 2. A failed
// fetch gives 0, the same as no unread news.
int MyDataManagerBase::unreadNews() {
    auto news = getAllNews();
    if (!news)
        return 0;
    return static_cast<int>(std::count_if(news->begin(), news->end(),
                                          [](const auto& item) { return !item->read().value_or(false); }));
}
