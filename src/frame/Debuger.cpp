/*
 * Writes tagged log lines to the engine log and, when saving is on, to a file in the persistent
 * data folder. Init reads four switches from a JSON text asset, and they stay off if it can't be
 * used. Each line is built once and shared by both outputs. The file is chosen on the first saved
 * line and dropped after a failed write. The end of the code reduces compiler signatures to the
 * bare method names shown in lines.
 */
#include "frame/Debuger.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/storage/Files.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <execinfo.h>

namespace OsrinFramework::Log {

namespace {
std::string StackTrace() {
    void* frames[32];
    int count = backtrace(frames, 32);
    char** symbols = backtrace_symbols(frames, count);
    std::string text;
    // Starts at 1 to leave out this function's own frame; the null test covers a failed symbol
    // lookup, which yields an empty text.
    for (int i = 1; i < count && symbols; ++i) {
        if (!text.empty()) text += " <- ";
        text += symbols[i];
    }
    free(symbols);  // NOLINT: backtrace_symbols allocates with malloc
    return text;
}

bool Switch(const nlohmann::json& config, const char* key) {
    auto found = config.find(key);
    // Only a JSON true turns a switch on; a missing key, 1 or "true" counts as off.
    return found != config.end() && found->is_boolean() && found->get<bool>();
}
}  // namespace

void Debuger::Init() {
    Initialize = true;
    EnableLog = EnableTime = EnableSave = EnableStack = false;
    LogFileDir = engine::Application::PersistentDataPath() + "/DebugerLog/";
    auto text = engine::Assets::LoadText(LogConfigClass::m_path);
    if (!text) return;
    // With exceptions turned off, malformed text gives a discarded value, which fails the object
    // test below.
    nlohmann::json config = nlohmann::json::parse(text->text, nullptr, false);
    if (!config.is_object()) {
        engine::Log::Warning(fmt::format("{} is not a JSON object; the framework log stays off",
                                         LogConfigClass::m_path));
        return;
    }
    EnableLog = Switch(config, "EnableLog");
    EnableTime = Switch(config, "EnableTime");
    EnableSave = Switch(config, "EnableSave");
    EnableStack = Switch(config, "EnableStack");
}

void Debuger::ResetForTests() {
    Initialize = false;
    EnableLog = EnableTime = EnableSave = EnableStack = false;
    LogFileDir.clear();
    LogFileName.clear();
    LogFileWriter.reset();
}

std::string Debuger::GetLogText(std::string_view tag, std::string_view methodName,
                                std::string_view message) {
    std::string text;
    if (EnableTime) {
        engine::DateTime now = engine::Time::Now();
        text = fmt::format("{:02}:{:02}:{:02}.{:03} ", now.hour, now.minute, now.second,
                           now.millisecond);
    }
    // Tag and method are joined without a separator, so with time on a line reads "09:05:03.007
    // HoleMove(): text" for tag "Hole" and method "Move".
    text += tag;
    text += methodName;
    text += "(): ";
    text += message;
    return text;
}

void Debuger::Log(std::string_view tag, std::string_view methodName, std::string_view message) {
    if (!EnableLog) return;
    std::string text = GetLogText(tag, methodName, message);
    engine::Log::Info(Prefix + text);
    if (EnableSave) LogToFile("[I]" + text, EnableStack);
}

// Errors reach the engine log even when EnableLog is off, and their file entry carries a stack
// whatever EnableStack says.
void Debuger::LogError(std::string_view tag, std::string_view methodName,
                       std::string_view message) {
    std::string text = GetLogText(tag, methodName, message);
    engine::Log::Error(Prefix + text);
    if (EnableSave) LogToFile("[E]" + text, true);
}

bool Debuger::CheckLogFileDir() {
    // Fills in the folder for a line saved before Init has set it.
    if (LogFileDir.empty()) LogFileDir = engine::Application::PersistentDataPath() + "/DebugerLog/";
    if (!engine::Files::MakeFolders(LogFileDir)) {
        engine::Log::Error("Debuger::CheckLogFileDir() could not make " + LogFileDir + " " +
                           StackTrace());
        return false;
    }
    return true;
}

void Debuger::LogToFile(std::string_view line, bool withStack) {
    if (!EnableSave) return;
    // The name is fixed by the time of the first saved line, and later lines append to that file.
    if (!LogFileWriter) {
        engine::DateTime now = engine::Time::Now();
        LogFileName = fmt::format("{:04}_{:02}_{:02}T{:02}_{:02}_{:02}.log", now.year, now.month,
                                  now.day, now.hour, now.minute, now.second);
        // The writer stays unset here, so the next saved line tries the folder again.
        if (!CheckLogFileDir()) return;
        LogFileWriter = LogWriter{LogFileDir + LogFileName};
    }
    bool written = LogFileWriter->WriteLine(line);
    if (written && withStack) written = LogFileWriter->WriteLine(StackTrace());
    if (!written) {
        engine::Log::Error("Debuger::LogToFile() could not write " + LogFileWriter->path + " " +
                           StackTrace());
        // Dropping the writer makes the next line pick a new file name instead of repeating the
        // failed path.
        LogFileWriter.reset();
    }
}

bool LogWriter::WriteLine(std::string_view line) const {
    return engine::Files::AppendLine(path, line);
}

std::string DebugerExtension::GetLogCallerMethod(const std::source_location& location) {
    // "void (anonymous namespace)::Hole::Move(int) const [T = int]" -> "Move"
    std::string_view signature = location.function_name();
    // A lambda reads "auto Hole::Move()::(anonymous class)::operator()() const": the method is
    // the one that holds it.
    for (std::string_view marker : {"::(anonymous class)::", "::(lambda"}) {
        // Cutting at the first marker means a lambda within a lambda still gives the named method
        // around both.
        if (auto inner = signature.find(marker); inner != std::string_view::npos)
            signature = signature.substr(0, inner);
    }
    // Template arguments listed at the end go first, since they may contain parentheses that would
    // mislead the search for the parameter list.
    if (signature.ends_with(']')) {
        if (auto bracket = signature.rfind(" ["); bracket != std::string_view::npos) {
            signature = signature.substr(0, bracket);
        }
    }
    size_t close = signature.rfind(')');
    if (close == std::string_view::npos) return std::string(signature);
    int depth = 0;
    size_t open = close;
    // Walks back to the parenthesis that matches the last one, so nested ones in the parameters
    // are skipped: "void Hole::Move(void (*)(int))" leaves "void Hole::Move".
    for (size_t i = close + 1; i-- > 0;) {
        if (signature[i] == ')') ++depth;
        if (signature[i] == '(' && --depth == 0) {
            open = i;
            break;
        }
    }
    std::string_view head = signature.substr(0, open);
    // Explicit template arguments must go before the search for "::", or "Get<engine::Mask>" would
    // end up as "Mask>".
    if (head.ends_with('>')) {
        int angle = 0;
        for (size_t i = head.size(); i-- > 0;) {
            if (head[i] == '>') ++angle;
            if (head[i] == '<' && --angle == 0) {
                head = head.substr(0, i);
                break;
            }
        }
    }
    if (auto colon = head.rfind("::"); colon != std::string_view::npos)
        head = head.substr(colon + 2);
    // Removes a return type that the cut at "::" left behind: "std::string Run" first becomes
    // "string Run", then "Run".
    if (auto blank = head.rfind(' '); blank != std::string_view::npos)
        head = head.substr(blank + 1);
    return std::string(head);
}

namespace detail {

// Type() gives the exact class behind the base reference, so the text names the derived component.
std::string ObjectText(const engine::Component& component) {
    return component.Name() + " (" + component.Type().name + ")";
}

std::string TypeText(const char* mangled) {
    return engine::detail::Demangle(mangled);
}

}  // namespace detail

}  // namespace OsrinFramework::Log
