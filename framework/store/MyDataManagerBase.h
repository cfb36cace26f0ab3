#pragma once

#include "store/ManagedObject.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class MyConstants;
class MyMedia;
class MyNews;

// The queries over the store that every native application asks (constants,
// media, news); each application's MyDataManager adds those of its own
// records. Each one fetch by entity with at most one equality predicate,
// sorted in memory where needed, reading the store afresh, unsaved changes
// included. A failed fetch answers nothing (logged by the store).
class MyDataManagerBase {
public:
    virtual ~MyDataManagerBase() = default;
    void initialize();

    // The enabled constants, in no defined order.
    std::optional<std::vector<std::shared_ptr<MyConstants>>> allConstants();
    // The first constant with that key, whatever its status.
    std::shared_ptr<MyConstants> getConstants(const std::string& key);
    std::shared_ptr<MyMedia> getMedia(const std::string& entityID);
    // The enabled news, newest first (without publishDate last).
    std::optional<std::vector<std::shared_ptr<MyNews>>> getAllNews();
    // How many enabled news are not read.
    int unreadNews();

protected:
    MyDataManagerBase() = default;

    // The fetched objects that are records of class T.
    template <class T>
    static std::optional<std::vector<std::shared_ptr<T>>>
    recordsOf(const std::optional<cd::ObjectArray>& objects) {
        if (!objects)
            return std::nullopt;
        std::vector<std::shared_ptr<T>> records;
        records.reserve(objects->size());
        for (const auto& object : *objects)
            if (auto record = std::dynamic_pointer_cast<T>(object))
                records.push_back(std::move(record));
        return records;
    }
    // The records of the entity whose status is exactly "ENABLED".
    static std::optional<cd::ObjectArray> enabledObjects(const std::string& type);
    // The records of the entity whose attribute equals the text exactly.
    static std::optional<cd::ObjectArray>
    objectsWithText(const std::string& type, const std::string& attribute, const std::string& text);
    template <class T>
    static std::optional<std::vector<std::shared_ptr<T>>> enabledRecords(const std::string& type) {
        return recordsOf<T>(enabledObjects(type));
    }
    // Sorts by name, plain character order (absent names first); ties keep
    // their order. Each name is read once; the sort moves positions only.
    template <class T> static void sortByName(std::optional<std::vector<std::shared_ptr<T>>>& records) {
        if (!records)
            return;
        std::vector<std::string> names;
        names.reserve(records->size());
        for (const auto& record : *records)
            names.push_back(record->name().value_or(std::string()));
        std::vector<uint32_t> order(records->size());
        for (uint32_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](uint32_t a, uint32_t b) { return names[a] < names[b]; });
        std::vector<std::shared_ptr<T>> sorted;
        sorted.reserve(records->size());
        for (uint32_t i : order)
            sorted.push_back(std::move((*records)[i]));
        *records = std::move(sorted);
    }
};
