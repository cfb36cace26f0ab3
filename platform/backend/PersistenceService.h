#pragma once

#include "backend/Table.h"

#include <memory>
#include <string>

namespace backend {

// The service's tables.
class PersistenceService {
public:
    // A handle on the table of that name.
    std::shared_ptr<Table> of(const std::string& tableName) const;
};

} // namespace backend
