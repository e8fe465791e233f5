#pragma once
// The service framework's log. Any object logs through DebugerExtension, which adds a tag naming
// the object and the calling method. Switches read once from the text resource
// "DataConfig/LogConfig" decide whether lines are written, carry the time, are also saved under
// "<data folder>/DebugerLog/", and carry stack traces.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace OsrinFramework::Log {

/// The switches as the resource gives them; a missing key reads as false.
struct LogConfigClass {
    static constexpr const char* m_path = "DataConfig/LogConfig";
    bool EnableLog = false;
    bool EnableTime = false;
    bool EnableSave = false;
    bool EnableStack = false;
};

/// The open log file: each line is appended and on disk before the call returns.
struct LogWriter {
    std::string path;
    bool WriteLine(std::string_view line) const;
};

class Debuger {
public:
    static inline bool Initialize = false;
    static inline bool EnableLog = false;
    static inline bool EnableTime = false;
    static inline bool EnableSave = false;
    static inline bool EnableStack = false;
    static inline std::string LogFileDir;
    static inline std::string LogFileName;
    static inline const std::string Prefix = "> ";
    /// None until the first saved line, and again after a failed write, so that the next saved
    /// line opens a file named after its own time.
    static inline std::optional<LogWriter> LogFileWriter;

    static void Init();
    static void Log(std::string_view tag, std::string_view methodName, std::string_view message);
    static void LogError(std::string_view tag, std::string_view methodName,
                         std::string_view message);
    /// "HH:mm:ss.fff " when time is on, then tag, method, "(): " and the message.
    static std::string GetLogText(std::string_view tag, std::string_view methodName,
                                  std::string_view message);
    /// Back to the state before the first log call (tests).
    static void ResetForTests();

private:
    static void LogToFile(std::string_view line, bool withStack);
    static bool CheckLogFileDir();
};

namespace detail {
std::string ObjectText(const engine::Component& component);
std::string TypeText(const char* mangled);
}  // namespace detail

class DebugerExtension {
public:
    /// Writes `message` tagged with `obj` and the calling method, when logging is on.
    template <class T>
    static void Log(const T& obj, std::string_view message,
                    std::source_location location = std::source_location::current()) {
        if (!Debuger::Initialize) Debuger::Init();
        if (!Debuger::EnableLog) return;
        Debuger::Log(GetLogTag(obj), GetLogCallerMethod(location), message);
    }
    /// Writes an error line whatever the switches say.
    template <class T>
    static void LogError(const T& obj, std::string_view message,
                         std::source_location location = std::source_location::current()) {
        if (!Debuger::Initialize) Debuger::Init();
        Debuger::LogError(GetLogTag(obj), GetLogCallerMethod(location), message);
    }
    /// The bare name of the method that called Log or LogError, out of the compiler's signature
    /// of the call site ("Move" for "void Hole::Move(int) const").
    static std::string GetLogCallerMethod(const std::source_location& location);
    /// "[<object's text>]--"; a type with a static LOG_TAG uses that instead.
    template <class T>
    static std::string GetLogTag(const T& obj) {
        if constexpr (requires { T::LOG_TAG; }) {
            return std::string(T::LOG_TAG);
        } else if constexpr (std::is_base_of_v<engine::Component, T>) {
            return "[" + detail::ObjectText(obj) + "]--";
        } else if constexpr (requires { obj.ToString(); }) {
            return "[" + std::string(obj.ToString()) + "]--";
        } else {
            return "[" + detail::TypeText(typeid(obj).name()) + "]--";
        }
    }
};

}  // namespace OsrinFramework::Log
