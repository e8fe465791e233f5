/*
 * Maps the 32 layer numbers to names and back. Both lookups share one table, filled on first use
 * with two built-in names that the "layers" data can replace.
 */
#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"

#include <array>

namespace engine::Layers {

namespace {
const std::array<std::string, 32>& Names() {
    static const std::array<std::string, 32> names = [] {
        std::array<std::string, 32> made;
        made[0] = "Default";
        made[5] = "UI";
        if (auto data = Assets::LoadData("layers")) {
            for (const auto& [number, name] : (*data)["layers"].Entries()) {
                int index = std::stoi(number);
                if (index >= 0 && index < 32) made[static_cast<size_t>(index)] = name.Text();
            }
        }
        return made;
    }();
    return names;
}
}  // namespace

int FromName(std::string_view name) {
    const auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i) {
        // Unnamed layers hold empty strings; skipping them keeps an empty name from matching one.
        if (!names[i].empty() && names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

const std::string& Name(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= 32) return none;
    // Also empty for a layer in range that has no name.
    return Names()[static_cast<size_t>(layer)];
}

}  // namespace engine::Layers
