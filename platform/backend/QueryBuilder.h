#pragma once

#include <memory>
#include <optional>
#include <string>

namespace backend {

// One page of a table query: page size, offset and an optional where clause.
class QueryBuilder : public std::enable_shared_from_this<QueryBuilder> {
public:
    static constexpr int DefaultPageSize = 10;

    static std::shared_ptr<QueryBuilder> create();

    int pageSize() const { return _pageSize; }
    void setPageSize(int pageSize) { _pageSize = pageSize; }

    const std::optional<std::string>& whereClause() const { return _whereClause; }
    void setWhereClause(std::string whereClause) { _whereClause = std::move(whereClause); }

    int offset() const { return _offset; }
    void setOffset(int offset) { _offset = offset; }

    // Moves the offset on by one page size; answers this same builder.
    std::shared_ptr<QueryBuilder> prepareNextPage();

private:
    int _pageSize = DefaultPageSize;
    int _offset = 0;
    std::optional<std::string> _whereClause;
};

} // namespace backend
