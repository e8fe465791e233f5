/*
 * Finds, reads and caches assets by a path without extension, relative to one root folder. Data
 * and text come from a file on disk or, failing that, from a registered generator; other types go
 * through LoadAny to the loader registered for them. Templates are built from data and shared as
 * live scene objects. All functions work on one State, created on first use, which takes no lock,
 * so callers on several threads must arrange their own order.
 */
#include "engine/assets/Assets.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace engine::Assets {

namespace fs = std::filesystem;

namespace {
struct State {
    std::string root;
    // The type is part of the key, so one path can hold a separate asset for each type that asks
    // for it.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    /// Files that are there but could not be loaded: reported once, not tried again.
    std::set<std::pair<std::type_index, std::string>> broken;
    std::map<std::type_index, Loader> loaders;
    std::map<std::string, std::shared_ptr<const Data>> data;
    std::map<std::string, Ref<SceneObject>> templates;
    std::map<std::string, std::shared_ptr<TextAsset>> texts;
    struct GeneratorEntry {
        std::string prefix;
        std::string extension;
        Generator make;
    };
    std::vector<GeneratorEntry> generators;
};
State& Shared() {
    static State state;
    return state;
}

std::optional<std::string> ReadWhole(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// An installed program keeps its assets in ../share/pocket-arcade/assets beside its own folder.
std::string InstalledRoot() {
    std::error_code error;
    // The link leads to the running program: /usr/bin/game gives /usr/share/pocket-arcade/assets.
    // An unreadable link or a missing folder yields an empty string, and Root then tries its next
    // choice.
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    fs::path assets = program.parent_path().parent_path() / "share" / "pocket-arcade" / "assets";
    return fs::is_directory(assets, error) ? assets.string() : std::string();
}

std::optional<std::string> Generate(std::string_view path, std::string_view extension) {
    for (auto& generator : Shared().generators) {
        if (generator.extension != extension) continue;
        if (path.substr(0, generator.prefix.size()) != generator.prefix) continue;
        // Generators are asked in the order they were added. One that matches but makes nothing
        // lets the next one try, and an empty prefix matches every path.
        if (auto made = generator.make(path)) return made;
    }
    return std::nullopt;
}
}  // namespace

const std::string& Root() {
    State& state = Shared();
    // Decided on the first call and then kept: the PA_ASSETS variable if it is not empty, then the
    // installed folder, then the path built into the program. Later changes to the variable have
    // no effect.
    if (state.root.empty()) {
        const char* fromEnvironment = std::getenv("PA_ASSETS");
        if (fromEnvironment && *fromEnvironment) {
            state.root = fromEnvironment;
        } else {
            state.root = InstalledRoot();
            if (state.root.empty()) state.root = PA_ASSET_DIR;
        }
    }
    return state.root;
}

void SetRoot(std::string root) {
    // Loaders and generators are kept, since they do not depend on the folder. Templates are only
    // forgotten here, not destroyed.
    State& state = Shared();
    if (state.root == root) return;
    // What was read from the old folder does not belong to the new one.
    state.cache.clear();
    state.broken.clear();
    state.data.clear();
    state.templates.clear();
    state.texts.clear();
    state.root = std::move(root);
}

std::string FilePath(std::string_view path, std::string_view extension) {
    // Two dots in a row refuse the path wherever they stand, so a name such as `a..b` is not found
    // either.
    if (path.empty() || path.find("..") != std::string_view::npos) return {};
    fs::path file = fs::path(Root()) / (std::string(path) + std::string(extension));
    std::error_code error;
    return fs::is_regular_file(file, error) ? file.string() : std::string();
}

bool Exists(std::string_view path, std::string_view extension) {
    // With no file on disk this runs the generator in full and discards the result, so it can cost
    // as much as a load.
    return !FilePath(path, extension).empty() || Generate(path, extension).has_value();
}

std::vector<std::string> List(std::string_view folder, std::string_view extension) {
    std::vector<std::string> paths;
    fs::path dir = fs::path(Root()) / std::string(folder);
    std::error_code error;
    if (fs::is_directory(dir, error)) {
        for (auto& item : fs::directory_iterator(dir)) {
            std::string name = item.path().filename().string();
            // A file named by the extension alone has no stem and is left out. In folder `levels`
            // with `.yaml`, `one.yaml` is listed as `levels/one`, the form the load functions
            // take; generated assets are not listed.
            if (name.size() > extension.size() && name.ends_with(extension) &&
                !name.ends_with(".sprite.yaml")) {
                std::string stem = name.substr(0, name.size() - extension.size());
                paths.push_back((folder.empty() ? "" : std::string(folder) + "/") + stem);
            }
        }
    }
    // Directory iteration has no promised order, so sorting makes the result repeatable.
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::shared_ptr<const Data> LoadData(std::string_view path) {
    State& state = Shared();
    std::string key(path);
    if (auto it = state.data.find(key); it != state.data.end()) return it->second;
    std::optional<std::string> text;
    std::string shown = key + ".yaml";
    if (std::string file = FilePath(path, ".yaml"); !file.empty()) {
        text = ReadWhole(file);
    } else {
        text = Generate(path, ".yaml");
    }
    // A miss is not cached, so a file or generator added later is found on the next call. A parse
    // error leaves as DataError with nothing cached.
    if (!text) return nullptr;
    auto parsed = std::make_shared<const Data>(Data::Parse(*text, shown));
    state.data[key] = parsed;
    return parsed;
}

SceneObject* LoadTemplate(std::string_view path) {
    State& state = Shared();
    std::string key(path);
    if (auto it = state.templates.find(key); it != state.templates.end()) {
        // An entry whose object has gone falls through and is built again.
        if (SceneObject* live = it->second.Get()) return live;
    }
    std::shared_ptr<const Data> data;
    try {
        data = LoadData(path);
    } catch (const DataError& error) {
        Log::Error(error.what());
        return nullptr;
    }
    if (!data || !data->Has("object")) {
        Log::Warning("no template at \"" + key + "\"");
        return nullptr;
    }
    try {
        SceneObject* root = BuildObjectTree((*data)["object"], nullptr, true);
        state.templates[key] = Ref<SceneObject>(root);
        return root;
    } catch (const DataError& error) {
        Log::Error(error.what());
        return nullptr;
    }
}

std::shared_ptr<TextAsset> LoadText(std::string_view path) {
    State& state = Shared();
    std::string key(path);
    if (auto it = state.texts.find(key); it != state.texts.end()) return it->second;
    // The extension order decides first, and only within one extension does a file beat a
    // generator: a generated `.json` wins over a `.txt` on disk.
    for (const char* extension : {".json", ".txt", ".xml", ".yaml", ".bytes"}) {
        std::optional<std::string> text;
        if (std::string file = FilePath(path, extension); !file.empty()) {
            text = ReadWhole(file);
        } else {
            text = Generate(path, extension);
        }
        if (text) {
            auto asset = std::make_shared<TextAsset>(TextAsset{key, std::move(*text)});
            state.texts[key] = asset;
            return asset;
        }
    }
    return nullptr;
}

std::shared_ptr<BinaryAsset> LoadBinary(std::string_view path) {
    auto text = LoadText(path);
    if (!text) return nullptr;
    // The bytes pass through the text cache, but each call returns a fresh copy of them.
    return std::make_shared<BinaryAsset>(BinaryAsset{text->path, {text->text.begin(), text->text.end()}});
}

void AddGenerator(std::string prefix, std::string extension, Generator make) {
    Shared().generators.push_back({std::move(prefix), std::move(extension), std::move(make)});
}

void UnloadUnused() {
    State& state = Shared();
    // A count of 1 means that only the cache still holds the asset. Parsed data and templates are
    // left alone.
    std::erase_if(state.cache, [](auto& entry) { return entry.second.use_count() == 1; });
    std::erase_if(state.texts, [](auto& entry) { return entry.second.use_count() == 1; });
}

void AddLoader(std::type_index type, Loader loader) { Shared().loaders[type] = std::move(loader); }

std::shared_ptr<void> LoadAny(std::type_index type, std::string_view path) {
    State& state = Shared();
    auto key = std::make_pair(type, std::string(path));
    if (auto it = state.cache.find(key); it != state.cache.end()) return it->second;
    if (state.broken.contains(key)) return nullptr;
    auto loader = state.loaders.find(type);
    if (loader == state.loaders.end()) {
        Log::Error("no loader for assets of type " + detail::Demangle(type.name()));
        return nullptr;
    }
    std::shared_ptr<void> loaded;
    try {
        // Only an exception marks the asset as broken. A loader that returns null, as for a
        // missing file, leaves no trace, so the next call asks it again.
        loaded = loader->second(path);
    } catch (const std::exception& error) {
        Log::Error(std::string(error.what()));
        state.broken.insert(key);
        return nullptr;
    }
    if (loaded) state.cache[key] = loaded;
    return loaded;
}

bool LoadFailed(std::type_index type, std::string_view path) {
    // Tells an asset whose loader threw from one that was merely not found; the mark lasts until
    // the root changes.
    return Shared().broken.contains({type, std::string(path)});
}

}  // namespace engine::Assets
