// Every content file loads: templates, models, materials, sprites, sounds, animations,
// behaviour trees, tables and every scene, with no error logged.

#include "drive/Driver.h"

#include "engine/ai/BehaviorTree.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/motion/Animator.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Walks the asset folder, picks a loader by file extension, then opens each scene of the build
// list. Failures are collected and reported at the end, so one bad file does not hide the others.
TEST(AssetsTest, EveryContentFileLoadsWithoutAnError) {
    pa::app::Options options;
    options.scene = "BenchEmpty";
    // The process id keeps test runs going on at the same time out of each other's data.
    options.dataDir = (fs::temp_directory_path() / ("pa-assets-" + std::to_string(::getpid()))).string();
    pa::drive::Driver driver(options);

    std::vector<std::string> failures;
    std::string lastError;
    // The sink writes to a local variable by reference, so it has to be removed before the test
    // returns.
    int sink = Log::AddSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) lastError = std::string(text);
    });
    // A load fails if it returns false, throws, or logs an error even while returning true. The
    // error count is compared with its value just before, so 3 then 4 is a failure while 3 then 3
    // is not. Clearing the last message keeps an earlier file's text out of this one's report.
    auto check = [&](const std::string& what, const std::function<bool()>& load) {
        int before = Log::ErrorCount();
        lastError.clear();
        bool ok = false;
        try {
            ok = load();
        } catch (const std::exception& error) {
            lastError = error.what();
        }
        if (!ok || Log::ErrorCount() != before) failures.push_back(what + ": " + lastError);
    };

    const std::map<std::string, std::function<bool(const std::string&)>> loaders = {
        {".model", [](const std::string& p) { return Assets::Load<Mesh>(p) != nullptr; }},
        {".mat", [](const std::string& p) { return Assets::Load<Material>(p) != nullptr; }},
        {".svg", [](const std::string& p) { return Assets::Load<Sprite>(p) != nullptr; }},
        {".sound", [](const std::string& p) { return Assets::Load<AudioClip>(p) != nullptr; }},
        {".anim", [](const std::string& p) { return Assets::Load<AnimationClip>(p) != nullptr; }},
        {".tree", [](const std::string& p) { return Assets::Load<BehaviorTreeAsset>(p) != nullptr; }},
        {".json", [](const std::string& p) {
             auto text = Assets::LoadText(p);
             // Text that parses to null counts as a failure, just like text that cannot be loaded.
             return text && !Data::Parse(text->text, p + ".json").IsNull();
         }},
    };
    fs::path root = Assets::Root();
    int files = 0;
    for (auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::string relative = fs::relative(entry.path(), root).string();
        std::string extension = entry.path().extension().string();
        // Loaders take the path without its extension: "shell/sprites/card_hole.svg" becomes
        // "shell/sprites/card_hole".
        std::string path = relative.substr(0, relative.size() - extension.size());
        // Scenes are opened through the build list below instead.
        if (relative.starts_with("scenes/")) continue;
        if (auto loader = loaders.find(extension); loader != loaders.end()) {
            ++files;
            check(relative, [&] { return loader->second(path); });
        } else if (extension == ".yaml" && !relative.ends_with(".sprite.yaml")) {
            auto data = Assets::LoadData(path);
            // Yaml files hold more than templates; only those with an "object" key are loaded as
            // one and counted.
            if (data && data->Has("object")) {
                ++files;
                check(relative, [&] { return Assets::LoadTemplate(path) != nullptr; });
            }
        }
    }
    for (const std::string& scene : Scenes::BuildList()) {
        ++files;
        // The lambda returns true regardless, so a scene fails only by throwing or logging an
        // error. The two frames let errors from its first updates count as well.
        check("scene " + scene, [&] {
            Scenes::Load(scene);
            driver.Frames(2);
            return true;
        });
    }
    Log::RemoveSink(sink);
    // Guards against an empty pass: with a wrong or bare asset folder, nothing would load and
    // nothing would fail.
    EXPECT_GT(files, 10);
    for (const std::string& failure : failures) ADD_FAILURE() << failure;
}

}  // namespace
