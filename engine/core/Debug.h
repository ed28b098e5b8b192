#pragma once
// The diagnostic log: stderr plus any attached sinks (tests attach one).
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info, Error };

struct Debug {
    using Sink = std::function<void(LogLevel, const std::string&)>;
    static void Log(const std::string& message);
    static void LogError(const std::string& message);
    static int AddSink(Sink sink);  // returns an id for RemoveSink
    static void RemoveSink(int id);
    static void SetStderrEnabled(bool on);  // tests keep stderr quiet
};

}  // namespace engine
