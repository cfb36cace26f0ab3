#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class MyConstants;
class MyMedia;
class MyMedicine;
class MyNews;

// The queries over the store that the screens ask: each one fetch by entity
// with at most one equality predicate, sorted in memory where needed. Every
// query reads the store afresh, unsaved changes included. A failed fetch
// answers nothing (logged by the store).
class MyDataManager {
public:
    static std::shared_ptr<MyDataManager> instance();
    void initialize();

    // The enabled constants, in no defined order.
    std::optional<std::vector<std::shared_ptr<MyConstants>>> allConstants();
    // The first constant with that key, whatever its status.
    std::shared_ptr<MyConstants> getConstants(const std::string& key);
    std::shared_ptr<MyMedia> getMedia(const std::string& entityID);
    // The enabled medicines by name (plain character order, absent names first).
    std::optional<std::vector<std::shared_ptr<MyMedicine>>> allMedicine();
    std::shared_ptr<MyMedicine> getMedicine(const std::string& entityID);
    // The enabled news, newest first (without publishDate last).
    std::optional<std::vector<std::shared_ptr<MyNews>>> getAllNews();
    // How many enabled news are not read.
    int unreadNews();

private:
    MyDataManager();
};
