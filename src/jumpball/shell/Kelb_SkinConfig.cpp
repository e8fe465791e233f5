/*
 * Reads a skin list asset into plain structs and looks skins up by name; a failed load is logged
 * and yields an empty list, so callers need no error handling of their own.
 */
#include "jumpball/shell/Kelb_SkinConfig.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace pa::jumpball {

Kelb_RushSkinConfig Kelb_RushSkinConfig::Load(const std::string& path) {
    Kelb_RushSkinConfig config;
    try {
        auto data = engine::Assets::LoadData(path);
        if (!data) {
            engine::Log::Error("skin list missing: " + path);
            return config;
        }
        for (const engine::Data& item : (*data)["m_SkinNameList"].Items()) {
            Kelb_SkinClass skin;
            skin.name = item["name"].Text();
            // Optional keys are tested first, so a skin without them keeps the struct's defaults,
            // such as angles of 0, 90, 0.
            if (item.Has("rotationSpeed")) skin.rotationSpeed = item["rotationSpeed"].AsFloat();
            if (item.Has("rotetionVec")) {
                const engine::Data& v = item["rotetionVec"];
                skin.rotetionVec = {v[0].AsFloat(), v[1].AsFloat(), v[2].AsFloat()};
            }
            config.m_SkinNameList.push_back(std::move(skin));
        }
    } catch (const engine::DataError& error) {
        // A broken list costs its skins, not the menu that shows them.
        engine::Log::Error(error.what());
        // Skins already read are dropped too: an error in the third entry gives none, not two.
        return {};
    }
    return config;
}

// The first match wins. The pointer aims into the vector, so it must not outlive the config or a
// change to the list.
const Kelb_SkinClass* Kelb_RushSkinConfig::Find(const std::string& name) const {
    for (const auto& skin : m_SkinNameList) {
        if (skin.name == name) return &skin;
    }
    return nullptr;
}

}  // namespace pa::jumpball
