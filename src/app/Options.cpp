#include "app/Options.h"

#include "app/dev/DemoComponents.h"
#include "engine/core/Component.h"

#include <CLI/CLI.hpp>

#include <iostream>

#if PA_HAS_FRAME
#include "frame/Register.h"
#endif
#if PA_HAS_BRIDGE
#include "bridge/Register.h"
#endif
#if PA_HAS_HOST
#include "host/Register.h"
#endif
#if PA_HAS_SHELL
#include "shell/Register.h"
#endif
#if PA_HAS_HOLE
#include "hole/Register.h"
#endif
#if PA_HAS_HOLEUI
#include "holeui/Register.h"
#endif
#if PA_HAS_JUMPBALL
#include "jumpball/Register.h"
#endif
#if PA_HAS_PUZZLE
#include "puzzle/Register.h"
#endif
#if PA_HAS_BRICK_BLOCK
#include "brick_block/Register.h"
#endif
#if PA_HAS_CANNON
#include "cannon/Register.h"
#endif

namespace pa::app {

std::optional<int> Parse(int argc, char** argv, Options& options, const std::string& program) {
    CLI::App cli{"Pocket Arcade: seven casual games", program};
    cli.add_flag("--hub", options.hub, "Start at the hub of all games (build flag \"1\")");
    cli.add_option("--scene", options.scene, "Open this scene by name (developer scenes too)");
    cli.add_option("--data-dir", options.dataDir, "Folder for saved data");
    cli.add_option("--seed", options.seed, "Seed of the random source");
    std::vector<std::string> host;
    cli.add_option("--host", host, "Answers of the platform stand-in, KEY=VALUE (ads=ready|none, login=ok|fail, ...)");
    cli.add_option("--width", options.width, "Window width in pixels");
    cli.add_option("--height", options.height, "Window height in pixels");
    cli.set_version_flag("--version", "pocket-arcade 0.1.0");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return cli.exit(error);
    }
    for (const std::string& pair : host) {
        auto equals = pair.find('=');
        if (equals == std::string::npos || equals == 0) {
            std::cerr << program << ": --host takes KEY=VALUE, not \"" << pair << "\"\n";
            return 2;
        }
        options.host.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
    }
    return std::nullopt;
}

void Prepare(const Options& options) {
    RegisterDemoComponents();
#if PA_HAS_FRAME
    pa::frame::Register();
#endif
#if PA_HAS_BRIDGE
    pa::bridge::Register();
#endif
#if PA_HAS_HOST
    pa::host::Register();
    pa::host::Install(options.host);
#endif
#if PA_HAS_SHELL
    pa::shell::Register();
    pa::shell::SetBuildFlag(options.hub);
#endif
#if PA_HAS_HOLE
    pa::hole::Register();
#endif
#if PA_HAS_HOLEUI
    pa::holeui::Register();
#endif
#if PA_HAS_JUMPBALL
    pa::jumpball::Register();
#endif
#if PA_HAS_PUZZLE
    pa::puzzle::Register();
#endif
#if PA_HAS_BRICK_BLOCK
    pa::brick_block::Register();
#endif
#if PA_HAS_CANNON
    pa::cannon::Register();
#endif
    (void)options;
}

}  // namespace pa::app
