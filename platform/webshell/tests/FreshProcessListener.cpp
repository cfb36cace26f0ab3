// Each test of the program starts as in a new process: the device reports its own version again.
#include "webshell/Device.h"

#include <gtest/gtest.h>

namespace {

class FreshDevice : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { webshell::Device::resetCurrentDevice(); }
};

const bool installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new FreshDevice);
    return true;
}();

} // namespace
