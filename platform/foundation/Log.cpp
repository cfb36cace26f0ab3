/*
 * Formats log lines with a time and process prefix, hands their bare text to the live captures,
 * and writes them to standard error. One mutex guards both the list of captures and the writing,
 * so lines from several threads do not mix.
 */
#include "foundation/Log.h"

#include "foundation/Sandbox.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <unistd.h>

namespace ns {

namespace {

std::mutex& logMutex() {
    static std::mutex m;
    return m;
}

std::vector<LogCapture*>& captures() {
    static std::vector<LogCapture*> list;
    return list;
}

std::string prefix() {
    auto now = std::chrono::system_clock::now();
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    // Seconds and the printed fraction come from the same reading: 1500 ms gives second 1 and
    // ".500".
    std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03d ", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(millis % 1000));
    static const std::string process = Sandbox::programName();
    return buffer + process + "[" + std::to_string(::getpid()) + "] ";
}

} // namespace

void LogLine(const std::string& text) {
    // The prefix is built before the lock is taken, so threads logging together may write their
    // lines slightly out of time order.
    std::string line = prefix() + text + "\n";
    std::lock_guard<std::mutex> lock(logMutex());
    bool silent = false;
    for (LogCapture* c : captures()) {
        c->lines_.push_back(text);
        // One silencing capture is enough to keep the line off standard error, though every
        // capture still collects it.
        silent = silent || c->silence_;
    }
    if (!silent) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
    }
}

LogCapture::LogCapture(bool silence) : silence_(silence) {
    std::lock_guard<std::mutex> lock(logMutex());
    captures().push_back(this);
}

LogCapture::~LogCapture() {
    // LogLine uses the registered pointers under this lock, so once the entry is erased no logging
    // thread can reach this object.
    std::lock_guard<std::mutex> lock(logMutex());
    auto& list = captures();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<std::string>& LogCapture::lines() const {
    return lines_;
}

bool LogCapture::contains(std::string_view text) const {
    std::lock_guard<std::mutex> lock(logMutex());
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(logMutex());
    lines_.clear();
}

} // namespace ns
