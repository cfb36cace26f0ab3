#pragma once

#include "ModelPoseController.h"

// A content object and the model it belongs to.
struct ContentItem {
    engine::Ref<ModelPoseController> Target;
    engine::Ref<engine::GameObject> Content;

    static const engine::RecordInfo<ContentItem>& Record();
};
