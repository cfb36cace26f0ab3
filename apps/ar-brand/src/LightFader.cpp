#include "LightFader.h"

#include "engine/Light.h"
#include "engine/Mathf.h"
#include "engine/Time.h"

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
    // A fade time of 0 (or not a number) gives t not a number: no fade, the light is done at once.
    // A negative or infinite one keeps t below 1: the light stays at its base intensity.
    const float t = Elapsed / FadeSeconds;
    if (t < 1) {
        GetComponent<Light>()->setIntensity(BaseIntensity +
                                            (TargetIntensity - BaseIntensity) * Mathf::Clamp01(t));
        Elapsed += Time::deltaTime();
    } else if (DestroyWhenFaded) {
        Object::Destroy(gameObject());
    }
}
