#pragma once
// Resources of the hole game by folder kind and name.

#include "hole/Data/Records.h"

#include "engine/assets/Assets.h"

#include <memory>
#include <string>
#include <vector>

namespace Gulvar::Managers {

class ResManager {
public:
    static const std::string& FolderOf(ResType type);

    /// None for an empty name.
    template <class T>
    static std::shared_ptr<T> LoadRes(ResType type, const std::string& name) {
        if (name.empty()) return nullptr;
        return engine::Assets::Load<T>(FolderOf(type) + name);
    }
    /// Every resource of type `T` in the folder of `type` with the given extension, in folder order.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAllRes(ResType type, const std::string& extension) {
        std::vector<std::shared_ptr<T>> all;
        for (const std::string& path : ListRes(type, extension)) {
            if (auto res = engine::Assets::Load<T>(path)) all.push_back(std::move(res));
        }
        return all;
    }
    /// A template (scene objects are templates here).
    static engine::SceneObject* LoadTemplate(ResType type, const std::string& name);
    /// Every resource of the folder with the given extension (".sound", ".svg", ...).
    static std::vector<std::string> ListRes(ResType type, const std::string& extension);
};

}  // namespace Gulvar::Managers
