/*
 * Declares the scripts the engine tests observe: message handlers append "name.Message" to a
 * static journal, which tests compare as a whole, so order and count both matter.
 */
#pragma once

#include "engine/MonoBehaviour.h"

#include <string>
#include <vector>

// A test script that writes each message it gets into one shared journal.
class Recorder : public engine::MonoBehaviour {
    ENGINE_CLASS(Recorder)

    static std::vector<std::string>& journal();
    engine::Ref<engine::GameObject> Other;
    engine::Ref<Recorder> Peer;
    int Count = 0;
    // Works only while Other is unset, because Update then goes through an empty reference.
    bool ThrowInUpdate = false;

    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override;
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
    void OnMouseDown() override { note("MouseDown"); }
    void Poke() { note("Poke"); }
    // Leaves no journal entry; tests read Count instead.
    void Add(int n) { Count += n; }

    engine::Coroutine Ticker();
    engine::Coroutine Waiter();

private:
    // The name is read at each call, so a copy writes as "root(Clone)".
    void note(const std::string& m) { journal().push_back(name() + "." + m); }
};

// Runs before Recorder in each phase.
class EarlyRecorder : public Recorder {
    ENGINE_CLASS(EarlyRecorder)
};
