/*
 * Holds the app's settings and quit request in one shared state, which the `Screen` and
 * `Application` functions read and write. Most setters just store a value: a quit request, for
 * instance, stays a flag until the code running the loop asks for it. There is no locking around
 * the state.
 */
#include "engine/platform/Application.h"

#include "engine/core/Log.h"
#include "engine/core/Modules.h"
#include "engine/core/Time.h"
#include "engine/storage/Files.h"

namespace engine {

namespace {
struct AppState {
    bool quit = false;
    std::string quitError;
    int targetFps = 60;
    bool vsync = true;
    bool portrait = true;
    bool neverSleep = false;
    bool multiTouch = true;
    // Until `SetPixelSize` is called, the drawn area counts as having the logical size.
    int pixelWidth = Screen::Width;
    int pixelHeight = Screen::Height;
};
AppState& State() {
    // Built on first use, so it is ready even for callers that run during static initialisation.
    static AppState state;
    return state;
}
}  // namespace

namespace Screen {
int PixelWidth() { return State().pixelWidth; }
int PixelHeight() { return State().pixelHeight; }
void SetPixelSize(int width, int height) {
    State().pixelWidth = width;
    State().pixelHeight = height;
}
}  // namespace Screen

namespace Application {
RuntimePlatform Platform() { return RuntimePlatform::Android; }
bool IsPlaying() { return true; }
void Quit() { State().quit = true; }
bool QuitRequested() { return State().quit; }
void QuitWithError(std::string_view message) {
    Log::Error(message);
    if (State().quitError.empty()) State().quitError = std::string(message);
    State().quit = true;
}
const std::string& QuitError() { return State().quitError; }
void ResetQuit() {
    State().quit = false;
    // A message left behind would keep the next `QuitWithError` from storing its own.
    State().quitError.clear();
}
void SetTargetFrameRate(int fps) { State().targetFps = fps; }
int TargetFrameRate() { return State().targetFps; }
void SetVSync(bool on) { State().vsync = on; }
void SetPortrait(bool portrait) { State().portrait = portrait; }
void SetNeverSleep(bool never) { State().neverSleep = never; }
void SetMultiTouch(bool on) { State().multiTouch = on; }
bool MultiTouch() { return State().multiTouch; }
std::string PersistentDataPath() { return Files::DataDir(); }
std::string Version() { return "0.1.0"; }
// Frame rate, vsync, orientation and the never-sleep setting stay as they were.
void RestoreDefaults() {
    modules::PhysicsReset();
    State().multiTouch = true;
    Time::SetTimeScale(1.f);
}
}  // namespace Application

}  // namespace engine
