/*
 * Pages by moving one builder along: with size 10, offsets run 0, 10, 20.
 */
#include "backend/QueryBuilder.h"

namespace backend {

std::shared_ptr<QueryBuilder> QueryBuilder::create() {
    return std::make_shared<QueryBuilder>();
}

std::shared_ptr<QueryBuilder> QueryBuilder::prepareNextPage() {
    _offset += _pageSize;
    return shared_from_this();
}

} // namespace backend
