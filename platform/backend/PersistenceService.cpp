/*
 * Makes a new table handle on each call, without caching.
 */
#include "backend/PersistenceService.h"

namespace backend {

std::shared_ptr<Table> PersistenceService::of(const std::string& tableName) const {
    return std::make_shared<Table>(tableName);
}

} // namespace backend
