#pragma once

#include "engine/Exceptions.h"

namespace engine::web {

// A failed HTTP exchange: no connection, a time-out, too many redirects, or an error status
// (400 and above).
class WebException : public EngineException {
public:
    explicit WebException(const std::string& message) : EngineException("WebException", message) {}
};

// An address that is not an absolute http or https address.
class UriFormatException : public EngineException {
public:
    explicit UriFormatException(const std::string& message)
        : EngineException("UriFormatException", message) {}
};

// A response body that could not be read to its end (the load failed or timed out meanwhile).
class IOException : public EngineException {
public:
    explicit IOException(const std::string& message) : EngineException("IOException", message) {}
};

} // namespace engine::web
