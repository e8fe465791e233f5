#pragma once
// Resources by path. A path has no extension: "pelnu/UIPrefabs/HomeView" finds
// assets/pelnu/UIPrefabs/HomeView.yaml (a template), "Kelb/Music/jump" a sound, and so on by
// the type asked for. Bulk content answers to the same paths through generators.

#include "engine/assets/Data.h"
#include "engine/core/SceneObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

/// Text resources: JSON tables, configuration.
struct TextAsset {
    using IsAsset = void;
    static constexpr const char* KindName = "text";
    std::string path;
    std::string text;
};

/// Raw bytes, for protobuf assets and the like.
struct BinaryAsset {
    std::string path;
    std::vector<uint8_t> bytes;
};

namespace Assets {
/// The assets folder: PA_ASSETS when set, else ../share/pocket-arcade/assets from the
/// program's folder when the program is installed, else the build's source copy.
const std::string& Root();
void SetRoot(std::string root);

/// A template: a hidden object tree in the template store, copied with Instantiate. Nullptr
/// (and a logged warning) when the path has no template.
SceneObject* LoadTemplate(std::string_view path);
std::shared_ptr<TextAsset> LoadText(std::string_view path);
std::shared_ptr<BinaryAsset> LoadBinary(std::string_view path);
/// Parsed data file (cached: parse a file once and keep it).
std::shared_ptr<const Data> LoadData(std::string_view path);
/// Every path directly under a folder that holds a resource of the given extension
/// (".yaml", ".svg", ".sound", ...), sorted.
std::vector<std::string> List(std::string_view folder, std::string_view extension);
bool Exists(std::string_view path, std::string_view extension);
/// The file on disk for a path with extension, or empty.
std::string FilePath(std::string_view path, std::string_view extension);

/// Bulk content: `make` answers every path under `prefix` with data text (YAML) or nullopt.
using Generator = std::function<std::optional<std::string>(std::string_view path)>;
void AddGenerator(std::string prefix, std::string extension, Generator make);

/// Releases cached assets that nothing else holds.
void UnloadUnused();

/// Typed loading for the asset kinds of other modules (meshes, materials, sprites, sounds,
/// fonts) goes through loaders they register.
using Loader = std::function<std::shared_ptr<void>(std::string_view path)>;
void AddLoader(std::type_index type, Loader loader);
std::shared_ptr<void> LoadAny(std::type_index type, std::string_view path);
/// Whether the file at `path` is there but its loader failed (the error was logged then).
bool LoadFailed(std::type_index type, std::string_view path);
template <class T>
std::shared_ptr<T> Load(std::string_view path) {
    if constexpr (std::is_same_v<T, TextAsset>) {
        return LoadText(path);
    } else if constexpr (std::is_same_v<T, BinaryAsset>) {
        return LoadBinary(path);
    } else {
        return std::static_pointer_cast<T>(LoadAny(typeid(T), path));
    }
}
}  // namespace Assets

/// Asset fields read their path text and load through Assets::Load.
template <class A>
    requires requires { typename A::IsAsset; }
struct FieldCodec<std::shared_ptr<A>> {
    static void Read(const Data& data, std::shared_ptr<A>& out, LoadContext&) {
        if (data.IsNull() || (data.IsScalar() && data.Text().empty())) {
            out = nullptr;
            return;
        }
        out = Assets::Load<A>(data.Text());
        // A file that is there but broken was reported as it failed; only the object that
        // shows it goes without, rather than the whole scene.
        if (!out && !Assets::LoadFailed(typeid(A), data.Text()))
            data.Fail("no " + std::string(A::KindName) + " at \"" + data.Text() + "\"");
    }
    static void Remap(std::shared_ptr<A>&, const RefRemap&) {}
};

}  // namespace engine
