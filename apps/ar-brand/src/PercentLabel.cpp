/*
 * Writes a fraction to a label as text, with a suffix taken from the build data.
 */
#include "PercentLabel.h"

#include "engine/BuildData.h"
#include "engine/Mathf.h"

using namespace engine;

const ClassInfo& PercentLabel::Class() {
    static const ClassInfo info = ClassBuilder<PercentLabel>("PercentLabel")
                                      .base<MonoBehaviour>()
                                      .field("TargetLabel", &PercentLabel::TargetLabel)
                                      .field("PercentSuffix", &PercentLabel::PercentSuffix)
                                      .method("SetPercent", &PercentLabel::SetPercent)
                                      .build();
    return info;
}

PercentLabel::PercentLabel() : PercentSuffix(BuildData::text("PercentSuffix")) {}

// Replaces any label assigned earlier with the one on this object.
void PercentLabel::Start() {
    TargetLabel = GetComponent<ngui::UILabel>();
}

// 0.456 shows as 46, and 0.125 gives 12.5, which rounds to the even 12. The value is not clamped,
// so 1.2 shows as 120.
void PercentLabel::SetPercent(float value) {
    const int n = Mathf::RoundToInt(value * 100.0f);
    TargetLabel->setText(std::to_string(n) + PercentSuffix);
}
