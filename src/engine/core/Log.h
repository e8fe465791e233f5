#pragma once
// The engine's log. Errors count: `drive` and the tests fail a run in which an error was logged
// that they did not expect.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
/// An error whose repeats are counted by `repeatKey` rather than by the whole message: the
/// same fault met by many objects is written once, with the first object's name.
void Error(std::string_view message, std::string_view repeatKey);

/// Called for every line; returns an id for RemoveSink.
int AddSink(std::function<void(LogLevel, std::string_view)> sink);
void RemoveSink(int id);
/// Errors logged since start (or since ResetErrorCount), repeats included.
int ErrorCount();
/// Also forgets which messages were seen: a warning or an error that repeats one logged before
/// is counted but written only at its 10th, 100th, 1000th... time, with the count.
void ResetErrorCount();
/// Whether lines are also printed to standard error (on by default).
void SetEcho(bool echo);
}  // namespace Log

}  // namespace engine
