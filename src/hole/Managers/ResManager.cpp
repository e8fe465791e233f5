/*
 * Builds asset paths by putting the folder of a resource kind before a short name; LoadTemplate,
 * ListRes and the header's load templates all get that folder from FolderOf.
 */
#include "hole/Managers/ResManager.h"

#include "hole/Global/AppConst.h"

namespace Gulvar::Managers {

const std::string& ResManager::FolderOf(ResType type) {
    using Global::AppConst;
    // Indexed by the number of the ResType, so the entries must keep the enum's order, and a new
    // kind needs its folder here or the lookup reads past the end.
    static const std::string* folders[] = {
        &AppConst::UIPrefabLoadPath,     &AppConst::gulvarPrefabLoadPath, &AppConst::gulvarAnimPrefabLoadPath,
        &AppConst::scenePrefabLoadPath,  &AppConst::audioPrefabLoadPath,  &AppConst::playerSpriteLoadPath,
        &AppConst::spriteLoadPath,       &AppConst::materialLoadPath,     &AppConst::audiosLoadPath,
    };
    return *folders[static_cast<int>(type)];
}

engine::SceneObject* ResManager::LoadTemplate(ResType type, const std::string& name) {
    if (name.empty()) return nullptr;
    return engine::Assets::LoadTemplate(FolderOf(type) + name);
}

std::vector<std::string> ResManager::ListRes(ResType type, const std::string& extension) {
    std::string folder = FolderOf(type);
    // The folder is a copy, so cutting its final slash leaves the shared constant intact.
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
    return engine::Assets::List(folder, extension);
}

}  // namespace Gulvar::Managers
