#pragma once
// The family's folders and log file, its configuration readers (protobuf, JSON and XML), file
// checks, and the receiver that appends every message of its log viewer to "Log.txt".

#include "engine/core/Component.h"
#include "jumpball/shell/Kelb_Singleton.h"

#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace vox_deploy {
class things_ARRAY;
}

namespace pa::jumpball {

class Kelb_LogViewer;

/// The app's folders, from the engine.
class Kelb_ProjectPath final : public Kelb_CSharpSingleton<Kelb_ProjectPath> {
public:
    void Initialize() override;
    void UnInitialize() override;
    const std::string& DataPath() const { return m_dataPath; }
    const std::string& StreamingAssetPath() const { return m_streamingAssetPath; }
    const std::string& PersistentDataPath() const { return m_persistentDataPath; }
    const std::string& OutLogPath() const { return m_outLogPath; }
    /// streamed-assets + "/DataConfig/" + name + ".data".
    std::string ConfigPath(const std::string& fileName) const;

private:
    std::string m_dataPath, m_streamingAssetPath, m_persistentDataPath, m_outLogPath;
};

/// Protobuf configuration files under the streamed-assets folder.
class Kelb_ResLoadMrg final : public Kelb_CSharpSingleton<Kelb_ResLoadMrg> {
public:
    void Initialize() override {}
    void UnInitialize() override {}
    /// The file's bytes, or none when it is missing.
    std::optional<std::string> GetDataFileStream(const std::string& fileName) const;
    template <class T>
    std::optional<T> ReadOneDataConfig(const std::string& fileName) const {
        auto bytes = GetDataFileStream(fileName);
        if (!bytes) return std::nullopt;
        T record;
        if (!record.ParseFromString(*bytes)) return std::nullopt;
        return record;
    }
};

/// Protobuf configuration resources under "Kelb/DataConfig/".
class Kelb_LocalDataCenter final : public Kelb_MonoSingleton<Kelb_LocalDataCenter> {
public:
    static constexpr const char* config_things = "things";
    static void Describe(engine::Fields<Kelb_LocalDataCenter>& fields) {}
    void Initialize() override;
    void UnInitialize() override {}
    void Init();
    static std::string GetDataConfigPath(const std::string& fileName) { return "Kelb/DataConfig/" + fileName; }
    std::optional<std::string> GetDataFileStream(const std::string& fileName) const;
    template <class T>
    std::optional<T> ReadOneDataConfig(const std::string& fileName) const {
        auto bytes = GetDataFileStream(fileName);
        if (!bytes) return std::nullopt;
        T record;
        if (!record.ParseFromString(*bytes)) return std::nullopt;
        return record;
    }
    const vox_deploy::things_ARRAY* things() const { return m_things.get(); }

private:
    std::shared_ptr<vox_deploy::things_ARRAY> m_things;
};

/// Loads templates by path, placed at the origin.
class Kelb_ResMgr final : public Kelb_CSharpSingleton<Kelb_ResMgr> {
public:
    void Initialize() override {}
    void UnInitialize() override {}
    engine::Ref<engine::SceneObject> LoadGo(const std::string& path);
    engine::Ref<engine::SceneObject> LoadGo(const std::string& path, const std::function<void()>& callback);
};

/// File checks that make what is missing when asked.
struct Kelb_FileOperationClass {
    static bool ExistFolder(const std::string& path, bool isCreate);
    static bool ExistFile(const std::string& path, bool isCreate);
};

/// Appends the log viewer's messages to "Log.txt", one line each.
class LogViewerReceiver final : public engine::Component {
public:
    enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
    static void Describe(engine::Fields<LogViewerReceiver>& fields) {}
    void OnStart() override;
    void OnRemoved() override;
    void OnPreStart();
    void OnShowViewer() {}
    void OnHideViewer() {}
    void OnLog(const std::string& message, const std::string& stack, int type);
    /// The line written for one message ("" for an unknown type).
    static std::string FormatLine(const std::string& message, const std::string& stack, int type,
                                  const std::string& time);
    bool ViewerShown() const { return m_shown; }
    const std::string& LogPath() const { return m_logPath; }

private:
    void HandleLog(const std::string& logString, const std::string& stackTrace, int type);
    engine::Ref<Kelb_LogViewer> viewer;  ///< The log viewer on the same object.
    std::string m_logPath;
    bool m_shown = false;
    int m_sink = -1;
};

}  // namespace pa::jumpball
