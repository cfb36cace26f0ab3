#pragma once

#include "engine/ClassInfo.h"

#include <string>

// One document of a viewer scene: its number and its text key.
struct DocumentEntry {
    int Id = 0;
    std::string DocumentName;

    static const engine::RecordInfo<DocumentEntry>& Record();
};
