/*
 * Builds log entries and sends each to the active LogCapture or, without one, to standard error.
 * The public overloads go through emit, which reads the context's name and id at once, so an entry
 * stays valid after its object is gone.
 */
#include "engine/Debug.h"

#include "engine/Exceptions.h"
#include "engine/Object.h"
#include "engine/Ref.h"

#include <cstdio>

namespace engine {

namespace {
// Returns a reference to the pointer so that LogCapture can both read and replace it.
LogCapture*& activeCapture() {
    static LogCapture* capture = nullptr;
    return capture;
}

void emit(LogType type, const std::string& message, const Object* context) {
    LogEntry e{type, message, {}, 0};
    if (context) {
        e.contextName = context->name();
        e.contextId = context->GetInstanceID();
    }
    Debug::write(std::move(e));
}
} // namespace

void Debug::write(LogEntry e) {
    // With nested captures only the innermost one receives the entry. This sits in a Debug member
    // because entries_ is open to Debug as a friend, not to emit.
    if (LogCapture* c = activeCapture()) {
        c->entries_.push_back(std::move(e));
        return;
    }
    // Indexed by LogType, so the order must match the enumerators.
    static const char* const labels[] = {"info", "warning", "error", "exception"};
    if (e.contextName.empty())
        std::fprintf(stderr, "[%s] %s\n", labels[static_cast<int>(e.type)], e.message.c_str());
    else
        std::fprintf(stderr, "[%s] %s (context: %s)\n", labels[static_cast<int>(e.type)], e.message.c_str(),
                     e.contextName.c_str());
}

void Debug::Log(const std::string& m) {
    emit(LogType::Log, m, nullptr);
}
void Debug::Log(const std::string& m, const Ref<Object>& c) {
    emit(LogType::Log, m, c.get());
}
void Debug::LogWarning(const std::string& m) {
    emit(LogType::Warning, m, nullptr);
}
void Debug::LogWarning(const std::string& m, const Ref<Object>& c) {
    emit(LogType::Warning, m, c.get());
}
void Debug::LogError(const std::string& m) {
    emit(LogType::Error, m, nullptr);
}
void Debug::LogError(const std::string& m, const Ref<Object>& c) {
    emit(LogType::Error, m, c.get());
}

void Debug::LogException(const std::exception& e, const Object* context) {
    const auto* ee = dynamic_cast<const EngineException*>(&e);
    const std::string type = ee ? ee->typeName() : "Exception";
    // A context destroyed by then is dropped, and the entry is logged without a name or id.
    emit(LogType::Exception, type + ": " + e.what(), context && context->isAlive() ? context : nullptr);
}

// Captures form a stack through previous_, so they must end in reverse order of creation, as
// locals do.
LogCapture::LogCapture() : previous_(activeCapture()) {
    activeCapture() = this;
}
LogCapture::~LogCapture() {
    activeCapture() = previous_;
}

std::size_t LogCapture::count(LogType type) const {
    std::size_t n = 0;
    for (const auto& e : entries_)
        n += e.type == type;
    return n;
}

bool LogCapture::contains(const std::string& text) const {
    for (const auto& e : entries_)
        if (e.message.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace engine
