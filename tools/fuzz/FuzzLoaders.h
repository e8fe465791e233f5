#pragma once
// Every loader that reads a file the app did not ship, each as one call on the file's bytes.
// A call reads the bytes as the app would and checks that what it accepted is fit to play; the
// fuzzing programs feed it random files and the tests feed it the ones that once went wrong.

#include <string>
#include <string_view>
#include <vector>

namespace pa::fuzz {

struct Loader {
    const char* name;
    /// Empty when all was well; otherwise what was wrong with what the loader accepted.
    std::string (*load)(std::string_view bytes);
};

/// preferences, gamedata (the puzzle record), gamedata9 (the cannon record), yaml (scenes and
/// templates), xml-config and json-config (the jumpball family's records).
const std::vector<Loader>& Loaders();
const Loader* FindLoader(std::string_view name);

}  // namespace pa::fuzz
