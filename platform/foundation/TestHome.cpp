/*
 * Gives a test its own home: the sandbox is pointed at the new folder before the defaults are
 * reset, and at the end the defaults are reset before the folder is deleted.
 */
#include "foundation/TestHome.h"

#include "foundation/Sandbox.h"
#include "foundation/UserDefaults.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace ns {

TestHome::TestHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "app-home-XXXXXX").string();
    // mkdtemp writes the final name over the X's in this buffer.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary home");
    path_ = pattern;
    Sandbox::setHome(path_);
    UserDefaults::resetStandardUserDefaults();
}

TestHome::~TestHome() {
    UserDefaults::resetStandardUserDefaults();
    std::error_code ignored;
    if (!path_.empty())
        std::filesystem::remove_all(path_, ignored);
}

} // namespace ns
