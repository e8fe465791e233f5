/*
 * Places one widget on another and looks up scene objects by name for the menu pages. Both cope
 * with missing parts: placement falls back to the world position, and a failed lookup logs a
 * warning and returns null.
 */
#include "puzzle/menu/MenuSound.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace Zarn::Menu {
void PlaceOn(engine::SceneObject& widget, const engine::SceneObject& target) {
    auto* rect = widget.GetComponent<engine::RectTransform>();
    const auto* to = target.GetComponent<engine::RectTransform>();
    // Anchors and offsets are measured against the parent, so copying them lands on the same spot
    // only when both widgets share one.
    if (!rect || !to || widget.Parent() != target.Parent()) {
        widget.SetPosition(target.Position());
        return;
    }
    rect->anchorMin = to->anchorMin;
    rect->anchorMax = to->anchorMax;
    rect->pivot = to->pivot;
    rect->SetAnchoredPosition(to->anchoredPosition);
    rect->ApplyLayout();
}

engine::SceneObject* Find(std::string_view name) {
    engine::SceneObject* object = engine::FindObject(name);
    if (!object) engine::Log::Warning("menu: no shown object " + std::string(name));
    return object;
}
}  // namespace Zarn::Menu
