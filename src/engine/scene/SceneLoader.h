#pragma once
// Building objects from data: scenes, templates and copies. Internal to the engine.

#include "engine/assets/Data.h"
#include "engine/core/SceneObject.h"

#include <string>
#include <vector>

namespace engine {

namespace SceneRegistry {
struct Entry {
    std::string name;  ///< As the file names it.
    std::string file;
};
/// Finds every scene file under the assets folder and reads the build list.
void Scan();
const Entry* Find(std::string_view name);
const std::vector<std::string>& BuildList();
/// Whether the assets have build.yaml, which names the first scene.
bool HasBuildFile();
}  // namespace SceneRegistry

void BuildSceneFromFile(const SceneRegistry::Entry& entry);
/// Builds one object tree from an object node. Throws DataError.
SceneObject* BuildObjectTree(const Data& node, SceneObject* parent, bool isTemplate);
/// Expands a node's `template:` key into a merged node.
Data ExpandTemplates(const Data& node, int depth = 0);

}  // namespace engine
