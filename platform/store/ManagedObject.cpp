#include "store/ManagedObject.h"

#include "store/EntityDescription.h"
#include "store/ManagedObjectContext.h"

namespace cd {

ManagedObject::ManagedObject() = default;

ManagedObject::~ManagedObject() = default;

void ManagedObject::setEntity(std::shared_ptr<EntityDescription> entity) {
    entity_ = std::move(entity);
    values_.assign(entity_ ? entity_->attributes().size() : 0, ns::Value());
}

const ns::Value* ManagedObject::value(std::string_view key) const {
    if (!entity_)
        return nullptr;
    auto index = entity_->indexOfAttribute(key);
    if (!index)
        return nullptr;
    if (isUnread(*index))
        if (auto context = context_.lock())
            context->readUnreadValues(const_cast<ManagedObject&>(*this));
    return &values_[*index];
}

ns::Value ManagedObject::valueForKey(std::string_view key) const {
    const ns::Value* v = value(key);
    return v ? *v : ns::Value();
}

bool ManagedObject::hasValueForKey(std::string_view key) const {
    const ns::Value* v = value(key);
    return v && !v->isNull();
}

void ManagedObject::setValueForKey(ns::Value value, std::string_view key) {
    if (!entity_)
        return;
    auto index = entity_->indexOfAttribute(key);
    if (!index)
        return;
    const AttributeDescription& attribute = entity_->attributes()[*index];
    // The same value again, what most attributes of a record written again
    // get, changes nothing. A value not read yet is not read for the
    // comparison: the one given is written.
    if (!attribute.storesAsGiven(value))
        value = attribute.storableValue(std::move(value)).value_or(ns::Value());
    ns::Value& held = values_[*index];
    const bool unread = isUnread(*index);
    if (!unread && value == held)
        return;
    if (unread)
        unreadAttributes_ &= ~(uint64_t{1} << *index);
    // The value replaced is needed only to take it out of the pending index.
    ns::Value old;
    if (attribute.isIndexed())
        old = std::move(held);
    held = std::move(value);
    changedAttributes_ |= *index < 64 ? uint64_t{1} << *index : ~uint64_t{0};
    auto context = context_.lock();
    if (!context)
        return;
    context->entityDidChange(*entity_);
    // Already pending (or deleted), a change of an attribute outside the
    // pending index is nothing new for the context.
    if (deleted_ || ((inserted_ || updated_) && !attribute.isIndexed()))
        return;
    context->objectDidChangeValue(*this, *index, old);
}

std::optional<std::string> ManagedObject::stringValueForKey(std::string_view key) const {
    const ns::Value* v = value(key);
    if (!v || !v->isString())
        return std::nullopt;
    return v->asString();
}

std::optional<ns::Date> ManagedObject::dateValueForKey(std::string_view key) const {
    const ns::Value* v = value(key);
    if (!v || !v->isDate())
        return std::nullopt;
    return v->asDate();
}

std::optional<ns::Value> ManagedObject::numberValue(std::string_view key, AttributeType type) const {
    const ns::Value* v = value(key);
    if (!v || v->isNull())
        return std::nullopt;
    auto number = AttributeDescription(std::string(), type).storableValue(*v);
    if (!number || number->isNull())
        return std::nullopt;
    return number;
}

std::optional<int64_t> ManagedObject::integerValueForKey(std::string_view key) const {
    auto number = numberValue(key, AttributeType::Integer);
    return number ? std::optional<int64_t>(number->asInt64()) : std::nullopt;
}

std::optional<double> ManagedObject::doubleValueForKey(std::string_view key) const {
    auto number = numberValue(key, AttributeType::Double);
    return number ? std::optional<double>(number->asDouble()) : std::nullopt;
}

std::optional<bool> ManagedObject::boolValueForKey(std::string_view key) const {
    auto number = numberValue(key, AttributeType::Boolean);
    return number ? std::optional<bool>(number->asBool()) : std::nullopt;
}

std::optional<ns::Data> ManagedObject::dataValueForKey(std::string_view key) const {
    const ns::Value* v = value(key);
    if (!v || !v->isData())
        return std::nullopt;
    return v->asData();
}

} // namespace cd
