/*
 * Builds a fault from its message and code, unchanged.
 */
#include "backend/Fault.h"

namespace backend {

Fault::Fault(std::string message, long faultCode) : _message(std::move(message)), _faultCode(faultCode) {}

} // namespace backend
