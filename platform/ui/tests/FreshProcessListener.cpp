// Each test of the program starts as in a new process.
#include "FreshProcess.h"

namespace {

const bool installed = freshprocess::install();

} // namespace
