/*
 * Filters, prints and hands out log messages through one shared state. The logging calls all go
 * through Write, which counts errors, holds back repeats, prints, and then calls the sinks. The
 * state is used under its mutex, but sinks run after the mutex is released.
 */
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
    /// How often each warning and error has been logged: a repeat is counted, not written, but
    /// at 10, 100, 1000... times, so a fault hit every frame or by every object shows once with
    /// its count instead of flooding the log.
    std::map<std::string, long, std::less<>> repeats;
};
// Built on first use, so other static initialisers can log.
State& Shared() {
    static State state;
    return state;
}

/// Whether a repeat count is one to report.
bool Milestone(long count) {
    while (count % 10 == 0) count /= 10;
    // 100 shrinks to 10 and then 1, so it counts; 30 stops at 3. The count must not be 0, which
    // would never leave the loop.
    return count == 1;
}

void Write(LogLevel level, std::string_view message, std::string_view repeatKey = {}) {
    State& state = Shared();
    std::map<int, std::function<void(LogLevel, std::string_view)>> sinks;
    // Declared outside the lock's block because `message` may point into it until the sinks have
    // run.
    std::string counted;
    {
        std::lock_guard lock(state.mutex);
        // Comes before the repeat check, so errors that are held back still count.
        if (level == LogLevel::Error) ++state.errors;
        if (level != LogLevel::Info) {
            auto [it, first] = state.repeats.try_emplace(std::string(repeatKey.empty() ? message : repeatKey), 0);
            long count = ++it->second;
            if (!first && !Milestone(count)) return;
            if (!first) {
                counted = std::string(message) + " (" + std::to_string(count) + " times so far)";
                message = counted;
            }
        }
        // Calling a copy after unlocking lets a sink log, or add and remove sinks, without
        // deadlock. A sink removed meanwhile may still get this message.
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
void Error(std::string_view message, std::string_view repeatKey) { Write(LogLevel::Error, message, repeatKey); }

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
    Shared().repeats.clear();
}

void SetEcho(bool echo) {
    std::lock_guard lock(Shared().mutex);
    Shared().echo = echo;
}

}  // namespace engine::Log
