#pragma once

#include "foundation/Error.h"

#include <functional>
#include <memory>

// Starts the application's whole table sync. This base class does nothing;
// the backend adapter overrides it.
class MyNetworkAdapter {
public:
    using Completion = std::function<void(const std::shared_ptr<ns::Error>& error)>;

    virtual ~MyNetworkAdapter() = default;

    // The completion gets no error on success and an error otherwise; here
    // it is never called.
    virtual void synchBaseDataWithCompletion(Completion completion);
};
