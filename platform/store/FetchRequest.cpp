#include "store/FetchRequest.h"

#include "store/EntityDescription.h"

namespace cd {

FetchRequest::FetchRequest() = default;

std::shared_ptr<FetchRequest> FetchRequest::fetchRequestWithEntityName(const std::string& entityName) {
    auto request = std::make_shared<FetchRequest>();
    request->entityName_ = entityName;
    return request;
}

void FetchRequest::setEntity(std::shared_ptr<EntityDescription> entity) {
    entity_ = std::move(entity);
    entityName_ = entity_ ? entity_->name() : std::string();
}

} // namespace cd
