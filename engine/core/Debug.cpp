#include "engine/core/Debug.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {

// Recursive, so a sink may itself log (the line reaches the other sinks and stderr). The
// preference writer thread logs too, so every path takes the lock.
struct LogState {
    std::recursive_mutex mutex;
    std::map<int, Debug::Sink> sinks;
    int lastId = 0;
    bool toStderr = true;
};

LogState& State() {
    static LogState state;
    return state;
}

void Write(LogLevel level, const std::string& message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.toStderr) {
        std::fprintf(stderr, "%s: %s\n", level == LogLevel::Error ? "E" : "I", message.c_str());
        std::fflush(stderr);
    }
    // A sink removed by another sink during this call is skipped.
    auto copy = s.sinks;
    for (auto& [id, sink] : copy)
        if (s.sinks.count(id)) sink(level, message);
}

}  // namespace

void Debug::Log(const std::string& message) { Write(LogLevel::Info, message); }

void Debug::LogError(const std::string& message) { Write(LogLevel::Error, message); }

int Debug::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks[++s.lastId] = std::move(sink);
    return s.lastId;
}

void Debug::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Debug::SetStderrEnabled(bool on) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.toStderr = on;
}

}  // namespace engine
