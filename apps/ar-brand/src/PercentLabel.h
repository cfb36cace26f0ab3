#pragma once

#include "engine/MonoBehaviour.h"
#include "engine/ngui/UILabel.h"

// Shows a fraction as a whole percent followed by a suffix.
class PercentLabel : public engine::MonoBehaviour {
    ENGINE_CLASS(PercentLabel)

    PercentLabel();

    engine::Ref<engine::ngui::UILabel> TargetLabel;
    std::string PercentSuffix;

    void Start() override;
    // Rounds value x 100 to the nearest integer, halves to even.
    void SetPercent(float value);
};
