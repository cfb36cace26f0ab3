/*
 * Builds, once on the first call, the table through which the engine reaches the record's fields
 * by name.
 */
#include "ContentItem.h"

const engine::RecordInfo<ContentItem>& ContentItem::Record() {
    static const auto info = engine::RecordInfo<ContentItem>("ContentItem")
                                 .field("Target", &ContentItem::Target)
                                 .field("Content", &ContentItem::Content);
    return info;
}
