#pragma once
// The skin list assets of the two games: skin names with their spin settings.

#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace pa::jumpball {

struct Kelb_SkinClass {
    std::string name;                       ///< "sphere00".."sphere07".
    float rotationSpeed = 0.f;              ///< Degrees a second the runner ball rolls.
    engine::Vec3 rotetionVec{0.f, 90.f, 0.f};  ///< Local angles of the skin model.
};

struct Kelb_RushSkinConfig {
    std::vector<Kelb_SkinClass> m_SkinNameList;
    /// Loads "Kelb/DataConfig/<name>"; an empty list (and a logged error) when missing or
    /// broken.
    static Kelb_RushSkinConfig Load(const std::string& path);
    const Kelb_SkinClass* Find(const std::string& name) const;
};

}  // namespace pa::jumpball
