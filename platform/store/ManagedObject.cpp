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

const ns::Value* ManagedObject::value(const std::string& key) const {
    if (!entity_)
        return nullptr;
    auto index = entity_->indexOfAttribute(key);
    return index ? &values_[*index] : nullptr;
}

ns::Value ManagedObject::valueForKey(const std::string& key) const {
    const ns::Value* v = value(key);
    return v ? *v : ns::Value();
}

bool ManagedObject::hasValueForKey(const std::string& key) const {
    const ns::Value* v = value(key);
    return v && !v->isNull();
}

void ManagedObject::setValueForKey(ns::Value value, const std::string& key) {
    if (!entity_)
        return;
    auto index = entity_->indexOfAttribute(key);
    if (!index)
        return;
    const AttributeDescription& attribute = entity_->attributes()[*index];
    // The same value again, what most attributes of a record written again
    // get, changes nothing and needs no conversion.
    if (attribute.storesAsGiven(value) && value == values_[*index])
        return;
    ns::Value stored = attribute.storableValue(std::move(value)).value_or(ns::Value());
    if (stored == values_[*index])
        return;
    ns::Value old = std::move(values_[*index]);
    values_[*index] = std::move(stored);
    changedAttributes_ |= *index < 64 ? uint64_t{1} << *index : ~uint64_t{0};
    auto context = context_.lock();
    if (!context)
        return;
    context->entityDidChange(*entity_);
    // Already pending (or deleted), a change of an attribute outside the
    // pending index is nothing new for the context.
    if (deleted_ || ((inserted_ || updated_) && !entity_->attributes()[*index].isIndexed()))
        return;
    context->objectDidChangeValue(*this, *index, old);
}

std::optional<std::string> ManagedObject::stringValueForKey(const std::string& key) const {
    const ns::Value* v = value(key);
    if (!v || !v->isString())
        return std::nullopt;
    return v->asString();
}

std::optional<ns::Date> ManagedObject::dateValueForKey(const std::string& key) const {
    const ns::Value* v = value(key);
    if (!v || !v->isDate())
        return std::nullopt;
    return v->asDate();
}

std::optional<ns::Value> ManagedObject::numberValue(const std::string& key, AttributeType type) const {
    const ns::Value* v = value(key);
    if (!v || v->isNull())
        return std::nullopt;
    auto number = AttributeDescription(key, type).storableValue(*v);
    if (!number || number->isNull())
        return std::nullopt;
    return number;
}

std::optional<int64_t> ManagedObject::integerValueForKey(const std::string& key) const {
    auto number = numberValue(key, AttributeType::Integer);
    return number ? std::optional<int64_t>(number->asInt64()) : std::nullopt;
}

std::optional<double> ManagedObject::doubleValueForKey(const std::string& key) const {
    auto number = numberValue(key, AttributeType::Double);
    return number ? std::optional<double>(number->asDouble()) : std::nullopt;
}

std::optional<bool> ManagedObject::boolValueForKey(const std::string& key) const {
    auto number = numberValue(key, AttributeType::Boolean);
    return number ? std::optional<bool>(number->asBool()) : std::nullopt;
}

std::optional<ns::Data> ManagedObject::dataValueForKey(const std::string& key) const {
    const ns::Value* v = value(key);
    if (!v || !v->isData())
        return std::nullopt;
    return v->asData();
}

} // namespace cd
