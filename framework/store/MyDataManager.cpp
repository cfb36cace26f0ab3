#include "MyDataManager.h"

#include "MyConstants.h"
#include "MyCoreDataManager.h"
#include "MyMedia.h"
#include "MyMedicine.h"
#include "MyNews.h"

#include "store/Predicate.h"

#include <algorithm>

namespace {

// The fetched objects that are records of class T.
template <class T>
std::optional<std::vector<std::shared_ptr<T>>> recordsOf(const std::optional<cd::ObjectArray>& objects) {
    if (!objects)
        return std::nullopt;
    std::vector<std::shared_ptr<T>> records;
    records.reserve(objects->size());
    for (const auto& object : *objects)
        if (auto record = std::dynamic_pointer_cast<T>(object))
            records.push_back(std::move(record));
    return records;
}

template <class T> std::optional<std::vector<std::shared_ptr<T>>> enabledRecords(const std::string& type) {
    auto predicate = cd::Predicate::predicateWithFormat(" status == %@ ", "ENABLED");
    return recordsOf<T>(MyCoreDataManager::instance()->fetchEntitiesOfTypeWithPredicate(type, predicate));
}

} // namespace

std::shared_ptr<MyDataManager> MyDataManager::instance() {
    static const std::shared_ptr<MyDataManager> shared(new MyDataManager());
    return shared;
}

MyDataManager::MyDataManager() { initialize(); }

void MyDataManager::initialize() {}

std::optional<std::vector<std::shared_ptr<MyConstants>>> MyDataManager::allConstants() {
    return enabledRecords<MyConstants>("MyConstants");
}

std::shared_ptr<MyConstants> MyDataManager::getConstants(const std::string& key) {
    auto predicate = cd::Predicate::predicateWithFormat(" key == %@ ", key);
    auto result = recordsOf<MyConstants>(
        MyCoreDataManager::instance()->fetchEntitiesOfTypeWithPredicate("MyConstants", predicate));
    if (!result || result->empty())
        return nullptr;
    return result->front();
}

std::shared_ptr<MyMedia> MyDataManager::getMedia(const std::string& entityID) {
    return std::dynamic_pointer_cast<MyMedia>(MyCoreDataManager::instance()->fetchEntityWithIDWithType(entityID, "MyMedia"));
}

std::optional<std::vector<std::shared_ptr<MyMedicine>>> MyDataManager::allMedicine() {
    auto medicines = enabledRecords<MyMedicine>("MyMedicine");
    if (medicines)
        std::stable_sort(medicines->begin(), medicines->end(), [](const auto& a, const auto& b) {
            return a->name().value_or(std::string()) < b->name().value_or(std::string());
        });
    return medicines;
}

std::shared_ptr<MyMedicine> MyDataManager::getMedicine(const std::string& entityID) {
    return std::dynamic_pointer_cast<MyMedicine>(
        MyCoreDataManager::instance()->fetchEntityWithIDWithType(entityID, "MyMedicine"));
}

std::optional<std::vector<std::shared_ptr<MyNews>>> MyDataManager::getAllNews() {
    auto news = enabledRecords<MyNews>("MyNews");
    if (news)
        std::stable_sort(news->begin(), news->end(), [](const auto& a, const auto& b) {
            auto first = a->publishDate(), second = b->publishDate();
            if (!first || !second)
                return first.has_value() && !second.has_value();
            return *second < *first;
        });
    return news;
}

int MyDataManager::unreadNews() {
    auto news = getAllNews();
    if (!news)
        return 0;
    return static_cast<int>(std::count_if(news->begin(), news->end(),
                                          [](const auto& item) { return !item->read().value_or(false); }));
}
