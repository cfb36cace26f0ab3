#pragma once

#include <memory>
#include <string>

namespace cd {

class EntityDescription;
class Predicate;

// What to fetch: the records of one entity, optionally those matching a
// predicate; by default unsaved changes of the context are taken into account.
class FetchRequest {
public:
    FetchRequest();
    // A request for the entity of that name, looked up when it is executed.
    static std::shared_ptr<FetchRequest> fetchRequestWithEntityName(const std::string& entityName);

    void setEntity(std::shared_ptr<EntityDescription> entity);
    std::shared_ptr<EntityDescription> entity() const { return entity_; }
    // The entity's name, or the name the request was made with.
    const std::string& entityName() const { return entityName_; }

    void setPredicate(std::shared_ptr<Predicate> predicate) { predicate_ = std::move(predicate); }
    std::shared_ptr<Predicate> predicate() const { return predicate_; }

    void setIncludesPendingChanges(bool includes) { includesPendingChanges_ = includes; }
    bool includesPendingChanges() const { return includesPendingChanges_; }

private:
    std::shared_ptr<EntityDescription> entity_;
    std::string entityName_;
    std::shared_ptr<Predicate> predicate_;
    bool includesPendingChanges_ = true;
};

} // namespace cd
