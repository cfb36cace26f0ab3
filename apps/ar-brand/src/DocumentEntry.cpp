/*
 * Builds the record's field table on the first call and hands out that same table afterwards.
 */
#include "DocumentEntry.h"

const engine::RecordInfo<DocumentEntry>& DocumentEntry::Record() {
    static const auto info = engine::RecordInfo<DocumentEntry>("DocumentEntry")
                                 .field("Id", &DocumentEntry::Id)
                                 .field("DocumentName", &DocumentEntry::DocumentName);
    return info;
}
