/*
 * Turns the command line into an Options value, then registers the component families built into
 * the program. Parse declares the options to CLI11, which fills most fields directly; the seed and
 * the host answers go through local strings and are checked by hand afterwards. It returns an exit
 * code when the program should stop and nothing when it may go on, so Prepare belongs after an
 * empty result. Of the options, Prepare uses only host and hub, and only where those modules are
 * built in.
 */
#include "app/Options.h"

#include "app/dev/DemoComponents.h"
#include "engine/assets/Assets.h"
#include "engine/core/Component.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <filesystem>
#include <iostream>

#if PA_HAS_FRAME && __has_include("frame/Register.h")
#include "frame/Register.h"
// Set only when the build turns the module on and its header can be found. Left undefined, it
// reads as 0 in the #if inside Prepare, which drops the call, so a module that is absent does not
// break the build.
#define PA_REGISTER_FRAME 1
#endif
#if PA_HAS_BRIDGE && __has_include("bridge/Register.h")
#include "bridge/Register.h"
#define PA_REGISTER_BRIDGE 1
#endif
#if PA_HAS_HOST && __has_include("host/Register.h")
#include "host/Register.h"
#define PA_REGISTER_HOST 1
#endif
#if PA_HAS_SHELL && __has_include("shell/Register.h")
#include "shell/Register.h"
#define PA_REGISTER_SHELL 1
#endif
#if PA_HAS_HOLE && __has_include("hole/Register.h")
#include "hole/Register.h"
#define PA_REGISTER_HOLE 1
#endif
#if PA_HAS_HOLEUI && __has_include("holeui/Register.h")
#include "holeui/Register.h"
#define PA_REGISTER_HOLEUI 1
#endif
#if PA_HAS_JUMPBALL && __has_include("jumpball/Register.h")
#include "jumpball/Register.h"
#define PA_REGISTER_JUMPBALL 1
#endif
#if PA_HAS_PUZZLE && __has_include("puzzle/Register.h")
#include "puzzle/Register.h"
#define PA_REGISTER_PUZZLE 1
#endif
#if PA_HAS_BRICK_BLOCK && __has_include("brick_block/Register.h")
#include "brick_block/Register.h"
#define PA_REGISTER_BRICK_BLOCK 1
#endif
#if PA_HAS_CANNON && __has_include("cannon/Register.h")
#include "cannon/Register.h"
#define PA_REGISTER_CANNON 1
#endif

namespace pa::app {

namespace {

/// Larger windows than this are refused at once; the GL drivers we run on stop well before.
constexpr int MaxWindowSide = 16384;

/// Why `folder` cannot hold the saves; nothing when it can (it is made if missing).
std::optional<std::string> DataDirProblem(const std::string& folder) {
    namespace fs = std::filesystem;
    if (folder.empty()) return "an empty value names no folder";
    // The error_code overloads hand failures back as values, so a bad path ends as a message for
    // the user instead of an exception leaving Parse.
    std::error_code error;
    if (fs::exists(folder, error) && !fs::is_directory(folder, error))
        return "\"" + folder + "\" is not a folder";
    // A folder that already exists is no error here, and missing parents are made as well.
    fs::create_directories(folder, error);
    if (error) return "cannot make the folder \"" + folder + "\": " + error.message();
    return std::nullopt;
}

}  // namespace

std::optional<int> Parse(int argc, char** argv, Options& options, const std::string& program) {
    CLI::App cli{"Pocket Arcade: seven casual games", program};
    cli.add_flag("--hub", options.hub, "Start at the hub of all games (build flag \"1\")");
    cli.add_option("--scene", options.scene, "Open this scene by name (developer scenes too)");
    CLI::Option* dataDir = cli.add_option("--data-dir", options.dataDir, "Folder for saved data");
    // Kept as text so that the strict check after parsing decides what counts as a number.
    std::string seed;
    cli.add_option("--seed", seed, "Seed of the random source, 0 to 18446744073709551615");
    std::vector<std::string> host;
    cli.add_option("--host", host, "Answers of the platform stand-in, KEY=VALUE (ads=ready|none, login=ok|fail, ...)");
    // The range is checked only when the option is given: an omitted size stays 0, while an
    // explicit 0 is refused.
    cli.add_option("--width", options.width, "Window width in pixels")->check(CLI::Range(1, MaxWindowSide));
    cli.add_option("--height", options.height, "Window height in pixels")->check(CLI::Range(1, MaxWindowSide));
    // The version text is built on each call of Parse, so Assets::Root() runs even when --version
    // is not asked for.
    cli.set_version_flag("--version", "pocket-arcade 0.1.0\nassets: " + engine::Assets::Root());
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 also throws for --help and --version; exit prints their text and returns 0. Its
        // various error codes are folded into 2, the code that the checks below use too.
        int code = cli.exit(error);
        return code == 0 ? 0 : 2;
    }
    auto refuse = [&program](const std::string& message) {
        std::cerr << program << ": " << message << "\n";
        return 2;
    };
    if (!seed.empty()) {
        // Only what fits: no sign, no wrapping round, no digits left over.
        auto [end, error] = std::from_chars(seed.data(), seed.data() + seed.size(), options.seed);
        // Both tests are needed: "-1" and 18446744073709551616 set the error, while "12x" parses
        // as 12 and is caught because end stops at the x.
        if (error != std::errc() || end != seed.data() + seed.size())
            return refuse("--seed takes a whole number from 0 to 18446744073709551615, not \"" + seed + "\"");
    }
    // The count tells an omitted option from one given an empty value; without it the default
    // empty folder would be refused on every plain start.
    if (dataDir->count() > 0) {
        if (auto problem = DataDirProblem(options.dataDir)) return refuse("--data-dir: " + *problem);
    }
    for (const std::string& pair : host) {
        // Splits at the first equals sign, so "a=b=c" gives key "a" and value "b=c". "a=" is
        // accepted with an empty value; "=b" is refused for want of a key.
        auto equals = pair.find('=');
        if (equals == std::string::npos || equals == 0) {
            std::cerr << program << ": --host takes KEY=VALUE, not \"" << pair << "\"\n";
            return 2;
        }
        // Pairs keep their command-line order, and a repeated key is stored again rather than
        // replaced.
        options.host.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
    }
    return std::nullopt;
}

void Prepare(const Options& options) {
    RegisterDemoComponents();
#if PA_REGISTER_FRAME
    pa::frame::Register();
#endif
#if PA_REGISTER_BRIDGE
    pa::bridge::Register();
#endif
#if PA_REGISTER_HOST
    pa::host::Register();
    pa::host::Install(options.host);
#endif
#if PA_REGISTER_SHELL
    pa::shell::Register();
    pa::shell::SetBuildFlag(options.hub);
#endif
#if PA_REGISTER_HOLE
    pa::hole::Register();
#endif
#if PA_REGISTER_HOLEUI
    pa::holeui::Register();
#endif
#if PA_REGISTER_JUMPBALL
    pa::jumpball::Register();
#endif
#if PA_REGISTER_PUZZLE
    pa::puzzle::Register();
#endif
#if PA_REGISTER_BRICK_BLOCK
    pa::brick_block::Register();
#endif
#if PA_REGISTER_CANNON
    pa::cannon::Register();
#endif
    (void)options;
}

}  // namespace pa::app
