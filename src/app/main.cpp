// pocket-arcade: opens the collection in a window.

#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace {

/// The video driver the user chose with SDL_VIDEODRIVER; empty when none was chosen.
std::string_view ChosenVideoDriver() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver ? driver : "";
}

bool Headless(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

/// Why no window can be opened, or nothing when a display is there. Without a display SDL
/// would fall back to drawing off screen, and the app would run where nobody can see it; only
/// a user who asks for that driver gets it.
std::optional<std::string> NoDisplay() {
    if (!ChosenVideoDriver().empty()) return std::nullopt;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("no display to open a window on: ") + SDL_GetError();
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool none = !driver || Headless(driver);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!none) return std::nullopt;
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    const char* why = set("DISPLAY") || set("WAYLAND_DISPLAY")
                          ? "the one named by DISPLAY or WAYLAND_DISPLAY cannot be opened"
                          : "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return std::string("no display to open a window on (") + why +
           "); set SDL_VIDEODRIVER=offscreen to run without one";
}

/// A fault that stops the app: printed, and shown in a dialog where there is a display, since
/// a user who started it from the desktop never sees standard error.
int Stop(const std::string& message) {
    std::fprintf(stderr, "pocket-arcade: %s\n", message.c_str());
    if (!Headless(ChosenVideoDriver())) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Pocket Arcade", message.c_str(), nullptr);
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    pa::app::Options options;
    if (auto code = pa::app::Parse(argc, argv, options, "pocket-arcade")) return *code;
    if (auto why = NoDisplay()) {
        std::fprintf(stderr, "pocket-arcade: %s\n", why->c_str());
        return 1;
    }
    try {
        pa::app::Prepare(options);
        engine::EngineOptions engineOptions;
        engineOptions.startScene = options.scene;
        engineOptions.dataDir = options.dataDir;
        engineOptions.seed = options.seed;
        engineOptions.windowWidth = options.width;
        engineOptions.windowHeight = options.height;
        int code = 0;
        {
            engine::EngineHost host(engineOptions);
            code = host.Run();
        }
        // The window is closed by now: the dialog stands alone.
        if (!engine::Application::QuitError().empty()) return Stop(engine::Application::QuitError());
        return code;
    } catch (const std::exception& error) {
        return Stop(error.what());
    }
}
