#pragma once

namespace ns {

// A span of time in seconds.
using TimeInterval = double;

} // namespace ns
