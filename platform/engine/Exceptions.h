#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Errors the engine raises into script code. The frame loop catches them per message, logs them
// with the message's context object, and goes on with the frame.
class EngineException : public std::runtime_error {
public:
    EngineException(std::string typeName, const std::string& message)
        : std::runtime_error(message), typeName_(std::move(typeName)) {}
    const std::string& typeName() const { return typeName_; }

private:
    std::string typeName_;
};

// A reference that was never set, or whose object has been destroyed, was used.
class MissingReferenceException : public EngineException {
public:
    explicit MissingReferenceException(const std::string& message)
        : EngineException("MissingReferenceException", message) {}
};

// A list was indexed outside its bounds.
class IndexOutOfRangeException : public EngineException {
public:
    explicit IndexOutOfRangeException(const std::string& message)
        : EngineException("IndexOutOfRangeException", message) {}
};

// The build's data (scenes, texts, settings) is malformed; raised while loading it.
class BuildDataError : public std::runtime_error {
public:
    explicit BuildDataError(const std::string& message) : std::runtime_error(message) {}
};

// Checked element access for script code: an index outside the list raises the engine's error.
template <class List> auto& element(List& list, long index) {
    if (index < 0 || static_cast<unsigned long>(index) >= list.size())
        throw IndexOutOfRangeException("Index " + std::to_string(index) +
                                       " was outside the bounds of the array.");
    return list[static_cast<std::size_t>(index)];
}

} // namespace engine
