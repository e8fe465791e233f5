#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <string>

namespace engine::Log {
namespace {
struct State {
    std::mutex mutex;
    std::map<int, std::function<void(LogLevel, std::string_view)>> sinks;
    int nextSink = 1;
    int errors = 0;
    bool echo = true;
};
State& Shared() {
    static State state;
    return state;
}

void Write(LogLevel level, std::string_view message) {
    State& state = Shared();
    std::map<int, std::function<void(LogLevel, std::string_view)>> sinks;
    {
        std::lock_guard lock(state.mutex);
        if (level == LogLevel::Error) ++state.errors;
        sinks = state.sinks;
        if (state.echo) {
            const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
            std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
        }
    }
    for (auto& [id, sink] : sinks) sink(level, message);
}
}  // namespace

void Info(std::string_view message) { Write(LogLevel::Info, message); }
void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Error(std::string_view message) { Write(LogLevel::Error, message); }

int AddSink(std::function<void(LogLevel, std::string_view)> sink) {
    std::lock_guard lock(Shared().mutex);
    int id = Shared().nextSink++;
    Shared().sinks[id] = std::move(sink);
    return id;
}

void RemoveSink(int id) {
    std::lock_guard lock(Shared().mutex);
    Shared().sinks.erase(id);
}

int ErrorCount() {
    std::lock_guard lock(Shared().mutex);
    return Shared().errors;
}

void ResetErrorCount() {
    std::lock_guard lock(Shared().mutex);
    Shared().errors = 0;
}

void SetEcho(bool echo) {
    std::lock_guard lock(Shared().mutex);
    Shared().echo = echo;
}

}  // namespace engine::Log
