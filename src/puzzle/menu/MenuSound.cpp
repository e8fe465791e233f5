#include "puzzle/menu/MenuSound.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace Zarn::Menu {
engine::SceneObject* Find(std::string_view name) {
    engine::SceneObject* object = engine::FindObject(name);
    if (!object) engine::Log::Warning("menu: no shown object " + std::string(name));
    return object;
}
}  // namespace Zarn::Menu
