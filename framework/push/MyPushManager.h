#pragma once

#include "MyPushAdapter.h"

#include <memory>
#include <mutex>

// Holds the installed push adapter; empty until setPushAdapter.
class MyPushManager {
public:
    static std::shared_ptr<MyPushManager> instance();
    // For tests: the next instance() makes a fresh one, as in a new process.
    static void resetInstance();

    void setPushAdapter(std::shared_ptr<MyPushAdapter> adapter);
    std::shared_ptr<MyPushAdapter> adapter() const;

private:
    mutable std::mutex _mutex;
    std::shared_ptr<MyPushAdapter> _adapter;
};
