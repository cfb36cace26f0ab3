/*
 * Holds the journal shared by the recorders, the two test coroutines and the class descriptions
 * through which the engine finds fields, methods and coroutines by name.
 */
#include "Recorder.h"

#include "engine/Time.h"

using namespace engine;

// One list serves the whole process and keeps its entries until a test clears it.
std::vector<std::string>& Recorder::journal() {
    static std::vector<std::string> j;
    return j;
}

// The note comes before the throw, so the journal shows the message even when it fails.
void Recorder::Update() {
    note("Update");
    if (ThrowInUpdate)
        Other->SetActive(true); // Other is not set: raises the missing-reference error
}

Coroutine Recorder::Ticker() {
    for (;;) {
        note("tick");
        co_await NextFrame{};
    }
}

Coroutine Recorder::Waiter() {
    note("wait");
    co_await WaitForSeconds{0.5f};
    note("waited");
}

// Scene data, SendMessage and StartCoroutine use the names given here, so a rename must be matched
// in the tests' strings.
const ClassInfo& Recorder::Class() {
    static const ClassInfo info = ClassBuilder<Recorder>("Recorder")
                                      .base<MonoBehaviour>()
                                      .field("Other", &Recorder::Other)
                                      .field("Peer", &Recorder::Peer)
                                      .field("Count", &Recorder::Count)
                                      .method("Poke", &Recorder::Poke)
                                      .method("Add", &Recorder::Add)
                                      .coroutine("Ticker", &Recorder::Ticker)
                                      .coroutine("Waiter", &Recorder::Waiter)
                                      .build();
    return info;
}

// The Recorder base supplies the inherited fields, such as the Peer that a test scene sets.
const ClassInfo& EarlyRecorder::Class() {
    static const ClassInfo info =
        ClassBuilder<EarlyRecorder>("EarlyRecorder").base<Recorder>().executionOrder(-100).build();
    return info;
}
