/*
 * Builds the app's folder paths, reads protobuf configuration through them or through the asset
 * system, instantiates templates and writes the log file. Kelb_ProjectPath has to be initialised
 * first, because ConfigPath and the receiver's log path read what it stores. Log text goes from
 * the engine's sink into the viewer's queue, comes back through OnLog during the viewer's frame
 * step, and ends in the file. The configuration readers answer a missing file with an empty
 * optional.
 */
#include "jumpball/data/Kelb_Data.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "jumpball/data/Kelb_LogViewer.h"
#include "data/vox_deploy.pb.h"

#include <filesystem>
#include <fmt/format.h>

namespace pa::jumpball {

namespace fs = std::filesystem;

void Kelb_ProjectPath::Initialize() {
    m_dataPath = engine::Assets::Root();
    m_streamingAssetPath = engine::Assets::Root() + "/Kelb/StreamingAssets";
    m_persistentDataPath = engine::Application::PersistentDataPath();
    // Built from m_persistentDataPath, so it has to follow the line that sets it.
    m_outLogPath = fmt::format("{0}/{1}", m_persistentDataPath, "Log.txt");
}

void Kelb_ProjectPath::UnInitialize() {
    m_dataPath.clear();
    m_streamingAssetPath.clear();
    m_persistentDataPath.clear();
}

// For "things" this gives the asset root followed by
// "/Kelb/StreamingAssets/DataConfig/things.data".
std::string Kelb_ProjectPath::ConfigPath(const std::string& fileName) const {
    return m_streamingAssetPath + "/DataConfig/" + fileName + ".data";
}

std::optional<std::string> Kelb_ResLoadMrg::GetDataFileStream(const std::string& fileName) const {
    std::string path = Kelb_ProjectPath::GetInstance().ConfigPath(fileName);
    if (!engine::Files::Exists(path)) return std::nullopt;
    return engine::Files::ReadFile(path);
}

void Kelb_LocalDataCenter::Initialize() { engine::Log::Info("LocalDataCenter"); }

void Kelb_LocalDataCenter::Init() {
    // A failed read or parse leaves m_things untouched, so things() returns null until a first
    // read has succeeded.
    if (auto read = ReadOneDataConfig<vox_deploy::things_ARRAY>(config_things))
        m_things = std::make_shared<vox_deploy::things_ARRAY>(std::move(*read));
}

std::optional<std::string> Kelb_LocalDataCenter::GetDataFileStream(const std::string& fileName) const {
    auto bytes = engine::Assets::LoadBinary(GetDataConfigPath(fileName));
    if (!bytes) return std::nullopt;
    // Copying by iterator range keeps zero bytes, which binary protobuf data may contain.
    return std::string(bytes->bytes.begin(), bytes->bytes.end());
}

engine::Ref<engine::SceneObject> Kelb_ResMgr::LoadGo(const std::string& path) {
    engine::SceneObject* prefab = engine::Assets::LoadTemplate(path);
    if (!prefab) return nullptr;
    return engine::Instantiate(*prefab, engine::Vec3{0.f}, engine::Quat{1, 0, 0, 0});
}

engine::Ref<engine::SceneObject> Kelb_ResMgr::LoadGo(const std::string& path, const std::function<void()>& callback) {
    engine::SceneObject* prefab = engine::Assets::LoadTemplate(path);
    if (!prefab) return nullptr;
    auto made = engine::Instantiate(*prefab);
    made->SetPosition({0.f, 0.f, 0.f});
    // Runs before the function returns, so the caller does not have the new object yet. A missing
    // template returns earlier and skips the callback.
    if (callback) callback();
    return made;
}

// The result tells whether the folder was there before the call: it is false even when the folder
// has just been made.
bool Kelb_FileOperationClass::ExistFolder(const std::string& path, bool isCreate) {
    std::error_code error;
    if (fs::is_directory(path, error)) return true;
    if (isCreate) engine::Files::MakeFolders(path);
    return false;
}

bool Kelb_FileOperationClass::ExistFile(const std::string& path, bool isCreate) {
    if (engine::Files::Exists(path)) return true;
    if (isCreate) engine::Files::WriteFileAtomic(path, "");
    return false;
}

void LogViewerReceiver::OnStart() {
    viewer = GetComponent<Kelb_LogViewer>();
    m_logPath = Kelb_ProjectPath::GetInstance().OutLogPath();
    OnPreStart();
    // The viewer collects every message; each is handed on here, on the main thread.
    engine::Ref<LogViewerReceiver> self(this);
    // The sink captures a reference to the receiver, and looks up both receiver and viewer for
    // each message, dropping the message when either lookup gives null.
    m_sink = engine::Log::AddSink([self](engine::LogLevel level, std::string_view text) {
        if (LogViewerReceiver* receiver = self.Get()) {
            if (Kelb_LogViewer* shown = receiver->viewer.Get())
                shown->Record(level, std::string(text));
        }
    });
}

void LogViewerReceiver::OnRemoved() {
    // A negative m_sink means that no sink is registered, so a repeated call does nothing.
    if (m_sink >= 0) engine::Log::RemoveSink(m_sink);
    m_sink = -1;
}

void LogViewerReceiver::OnPreStart() {
    if (!viewer) viewer = GetComponent<Kelb_LogViewer>();
    if (!viewer) return;
    viewer->buttonSize = engine::Screen::Width >= 1000 ? 48.f : 32.f;
    viewer->userData = "Put user date here like his account to know which user is playing on this device";
}

std::string LogViewerReceiver::FormatLine(const std::string& message, const std::string& stack, int type,
                                          const std::string& time) {
    static const char* names[] = {"Error", "Assert", "Warning", "Log", "Exception"};
    // The type indexes names, so anything outside 0 to 4 gives an empty string. Type 2 gives a
    // line that starts with "[Warning]".
    if (type < 0 || type > 4) return {};
    return fmt::format("[{0}][{1}]——{2}:'{3}'——{4}:'{5}'", names[type], time, "logString", message, "stackTrace", stack);
}

void LogViewerReceiver::OnLog(const std::string& message, const std::string& stack, int type) {
    HandleLog(message, stack, type);
    // Only type 0 opens the viewer; an Exception, type 4, is written to the file but does not open
    // it.
    if (type == static_cast<int>(LogType::Error) && viewer && !viewer->Shown()) viewer->Show();
}

void LogViewerReceiver::HandleLog(const std::string& logString, const std::string& stackTrace, int type) {
    engine::DateTime now = engine::Time::Now();
    std::string time = fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", now.year, now.month, now.day, now.hour,
                                   now.minute, now.second);
    // A line that cannot be written is dropped; logging never stops the game.
    if (m_logPath.empty()) return;
    engine::Files::AppendLine(m_logPath, FormatLine(logString, stackTrace, type, time));
}

}  // namespace pa::jumpball
