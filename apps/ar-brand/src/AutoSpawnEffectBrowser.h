#pragma once

#include "EffectBrowser.h"

// An effect browser that can also place copies by itself at an interval given as text, in a row
// across the browser or at random around it, and that draws its controls as one row of the
// immediate-mode GUI. The widths of the row's controls differ per browser.
class AutoSpawnEffectBrowser : public EffectBrowser {
    ENGINE_CLASS(AutoSpawnEffectBrowser)

    AutoSpawnEffectBrowser();

    bool RowMode = true;
    float RowStep = 1.0f;
    float SpawnRange = 5.0f;
    float NextRowX = -5.0f;
    std::string SpawnIntervalText;
    bool AutoSpawnOn = false;

    // Places copies until stopped; an interval text that is not a number ends it (with a warning)
    // and switches automatic placing off.
    engine::Coroutine AutoSpawnRoutine();
    void ToggleAutoSpawn();

    void OnGUI() override;

    static constexpr int kIntervalMaxLength = 10;

protected:
    // Widths in pixels of the row's controls; -1 is the natural width.
    struct RowLayout {
        float areaHeight;
        float caption, previous, name, next;
        float hint;       // -1: natural; kHintInSecondRow: drawn in a second row instead
        float fixedSpace; // 0: none
        float orbit;
    };
    static constexpr float kHintInSecondRow = -2;
    virtual RowLayout rowLayout() const = 0;
    virtual engine::Ref<engine::Renderer> groundRenderer() const = 0;

private:
    void placeAutomatically(const engine::Ref<engine::GameObject>& copy);
};
