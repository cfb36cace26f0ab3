#pragma once
// A network adapter for screen tests: it keeps the sync's completion until the
// test finishes the sync, with or without an error.

#include "MyNetworkAdapter.h"

#include <memory>

class HeldSyncAdapter : public MyNetworkAdapter {
public:
    void synchBaseDataWithCompletion(Completion completion) override {
        ++starts;
        pending = std::move(completion);
    }
    void finish(std::shared_ptr<ns::Error> error = nullptr) {
        auto completion = std::move(pending);
        pending = nullptr;
        if (completion)
            completion(error);
    }
    int starts = 0;
    Completion pending;
};
