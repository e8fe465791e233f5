// pocket-arcade: opens the collection in a window.

#include "app/Options.h"
#include "engine/core/Engine.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    pa::app::Options options;
    if (auto code = pa::app::Parse(argc, argv, options, "pocket-arcade")) return *code;
    try {
        pa::app::Prepare(options);
        engine::EngineOptions engineOptions;
        engineOptions.startScene = options.scene;
        engineOptions.dataDir = options.dataDir;
        engineOptions.seed = options.seed;
        engineOptions.windowWidth = options.width;
        engineOptions.windowHeight = options.height;
        engine::EngineHost host(engineOptions);
        return host.Run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pocket-arcade: %s\n", error.what());
        return 1;
    }
}
