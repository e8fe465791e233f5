#pragma once
// The command line shared by pocket-arcade and drive.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pa::app {

struct Options {
    bool hub = false;
    std::string scene;
    std::string dataDir;
    uint64_t seed = 0;
    std::vector<std::pair<std::string, std::string>> host;
    int width = 0;
    int height = 0;
};

/// Parses the options; prints help or the version and returns the exit code when the program
/// should stop, or a bad option's message with code 2.
std::optional<int> Parse(int argc, char** argv, Options& options, const std::string& program);

/// Registers every family, installs the desktop platform and sets the build flag.
void Prepare(const Options& options);

}  // namespace pa::app
