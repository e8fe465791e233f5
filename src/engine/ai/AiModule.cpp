/*
 * Makes behaviour trees loadable: LoadTree reads, parses and checks a .tree file and keeps its
 * root data in an asset, and RegisterAiAssets hooks in that loader and the component.
 */
#include "engine/ai/BehaviorNodes.h"
#include "engine/assets/Assets.h"
#include "engine/core/Modules.h"
#include "engine/storage/Files.h"

namespace engine::modules {
namespace {

std::shared_ptr<void> LoadTree(std::string_view path) {
    const std::string file = Assets::FilePath(path, ".tree");
    if (file.empty()) return nullptr;
    std::optional<std::string> text = Files::ReadFile(file);
    if (!text) return nullptr;
    const Data data = Data::Parse(*text, std::string(path) + ".tree");
    const Data* root = data.Find("root");
    if (!root) data.Fail("a behaviour tree needs root:");
    // Only the shape is checked; a task name nobody registered shows up later, when an object
    // builds its nodes.
    CheckBehaviorNode(*root);
    auto asset = std::make_shared<BehaviorTreeAsset>();
    asset->path = std::string(path);
    // The asset needs its own copy, since `data` ends with this call.
    asset->root = std::make_shared<const Data>(*root);
    return asset;
}

}  // namespace

void RegisterAiAssets() {
    Assets::AddLoader(typeid(BehaviorTreeAsset), LoadTree);
    Components::Register<BehaviorTree>();
}

}  // namespace engine::modules
