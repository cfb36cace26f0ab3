#pragma once

#include <string>

namespace ns {

// For tests: while alive, the sandbox home is a fresh temporary folder and
// the user defaults start from it; the folder is removed afterwards.
class TestHome {
public:
    TestHome();
    ~TestHome();
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace ns
