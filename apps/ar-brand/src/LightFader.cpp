#include "LightFader.h"

#include "engine/Light.h"
#include "engine/Mathf.h"
#include "engine/Time.h"

#include <cmath>

using namespace engine;

const ClassInfo& LightFader::Class() {
    static const ClassInfo info = ClassBuilder<LightFader>("LightFader")
                                      .base<MonoBehaviour>()
                                      .field("FadeSeconds", &LightFader::FadeSeconds)
                                      .field("StartDelay", &LightFader::StartDelay)
                                      .field("TargetIntensity", &LightFader::TargetIntensity)
                                      .field("DestroyWhenFaded", &LightFader::DestroyWhenFaded)
                                      .requireComponent<Light>()
                                      .build();
    return info;
}

void LightFader::Start() {
    BaseIntensity = GetComponent<Light>()->intensity();
}

void LightFader::OnEnable() {
    Elapsed = 0;
    DelayRemaining = StartDelay;
    if (DelayRemaining > 0)
        GetComponent<Light>()->setEnabled(false);
}

void LightFader::Update() {
    if (DelayRemaining > 0) {
        DelayRemaining -= Time::deltaTime();
        if (DelayRemaining <= 0)
            GetComponent<Light>()->setEnabled(true);
        return;
    }
    // A negative, infinite or missing fade time would keep the fade from ever ending.
    const bool fades = FadeSeconds > 0 && std::isfinite(FadeSeconds);
    const float t = fades ? Elapsed / FadeSeconds : 1.0f;
    if (t < 1) {
        GetComponent<Light>()->setIntensity(BaseIntensity +
                                            (TargetIntensity - BaseIntensity) * Mathf::Clamp01(t));
        Elapsed += Time::deltaTime();
    } else if (DestroyWhenFaded) {
        Object::Destroy(gameObject());
    }
}
