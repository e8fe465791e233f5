#include "engine/ui/UiInternal.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"

#include <SDL.h>

#include <vector>

namespace engine::ui {

Graphic* AsGraphic(Component& component) {
    // Few component classes exist, so a short list of those already asked about beats a cast.
    struct Known {
        const ComponentType* type;
        bool graphic;
    };
    static std::vector<Known> known;
    const ComponentType* type = &component.Type();
    for (const Known& entry : known) {
        if (entry.type == type) return entry.graphic ? static_cast<Graphic*>(&component) : nullptr;
    }
    Graphic* graphic = dynamic_cast<Graphic*>(&component);
    known.push_back({type, graphic != nullptr});
    return graphic;
}

Canvas* RootCanvas(const SceneObject& object) {
    Canvas* root = nullptr;
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        if (Canvas* canvas = OwnComponent<Canvas>(*at)) root = canvas;
    }
    return root;
}

Rect CanvasLocalRect(const Canvas& canvas) {
    // Centred on the canvas object, as the renderer places world canvases.
    const Vec2 size = canvas.LayoutSize();
    return {-0.5f * size.x, -0.5f * size.y, size.x, size.y};
}

Rect ParentRect(const SceneObject& child) {
    // An object without a rectangle passes its parent's on.
    for (const SceneObject* at = child.Parent(); at; at = at->Parent()) {
        if (const RectTransform* rect = OwnComponent<RectTransform>(*at)) return rect->LocalRect();
        if (const Canvas* canvas = OwnComponent<Canvas>(*at)) return CanvasLocalRect(*canvas);
    }
    return {0.f, 0.f, 1080.f, 2248.f};
}

Rect RectIn(const RectTransform& rect, const Rect& parent) {
    const Vec2 size = parent.Size() * (rect.anchorMax - rect.anchorMin) + rect.sizeDelta;
    return {-rect.pivot.x * size.x, -rect.pivot.y * size.y, size.x, size.y};
}

Mat4 CanvasFromWorld(const Canvas& root) {
    const Rect local = CanvasLocalRect(root);
    return glm::translate(Mat4(1.f), Vec3(-local.x, -local.y, 0.f)) * root.Object().WorldToLocal();
}

Mat4 ToCanvas(const SceneObject& object) {
    Canvas* root = RootCanvas(object);
    if (!root) return object.LocalToWorld();
    return CanvasFromWorld(*root) * object.LocalToWorld();
}

bool DrawsInScreenSpace(const Canvas& root) {
    return root.mode != CanvasMode::World;
}

namespace {
Camera* ViewingCamera(const Canvas& root) {
    if (root.camera) return root.camera.Get();
    return Camera::Main();
}
}  // namespace

Vec2 CanvasToScreen(const Canvas& root, Vec3 canvasPoint) {
    if (DrawsInScreenSpace(root)) return Vec2(canvasPoint);
    Camera* camera = ViewingCamera(root);
    if (!camera) return Vec2(canvasPoint);
    const Vec3 world = Vec3(root.CanvasToWorld() * Vec4(canvasPoint, 1.f));
    return Vec2(camera->WorldToScreenPoint(world));
}

bool ScreenToLocal(const SceneObject& object, Vec2 screen, Vec2& local) {
    Canvas* root = RootCanvas(object);
    if (root && !DrawsInScreenSpace(*root)) {
        Camera* camera = ViewingCamera(*root);
        if (!camera) return false;
        const Ray ray = camera->ScreenPointToRay(screen);
        const Mat4& toWorld = object.LocalToWorld();
        const Vec3 origin = Vec3(toWorld * Vec4(0.f, 0.f, 0.f, 1.f));
        const Vec3 ex = Vec3(toWorld * Vec4(1.f, 0.f, 0.f, 0.f));
        const Vec3 ey = Vec3(toWorld * Vec4(0.f, 1.f, 0.f, 0.f));
        const Vec3 normal = glm::cross(ex, ey);
        const float facing = glm::dot(normal, ray.direction);
        if (std::abs(facing) < 1e-6f) return false;
        const float t = glm::dot(normal, origin - ray.origin) / facing;
        if (t < 0.f) return false;
        const Vec3 hit = ray.origin + ray.direction * t;
        const Mat4 toLocal = glm::inverse(toWorld);
        local = Vec2(toLocal * Vec4(hit, 1.f));
        return true;
    }
    return ScreenToLocal(ToCanvas(object), screen, local);
}

bool ScreenToLocal(const Mat4& toCanvas, Vec2 screen, Vec2& local) {
    // Screen-space canvases: solve the widget's plane along the view axis.
    const Vec2 origin = Vec2(toCanvas * Vec4(0.f, 0.f, 0.f, 1.f));
    const Vec2 ex = Vec2(toCanvas * Vec4(1.f, 0.f, 0.f, 0.f));
    const Vec2 ey = Vec2(toCanvas * Vec4(0.f, 1.f, 0.f, 0.f));
    const float det = ex.x * ey.y - ex.y * ey.x;
    if (std::abs(det) < 1e-9f) return false;
    const Vec2 d = screen - origin;
    local = {(d.x * ey.y - d.y * ey.x) / det, (ex.x * d.y - ex.y * d.x) / det};
    return true;
}

float GroupAlpha(const SceneObject& object) {
    float alpha = 1.f;
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        ForEachOwnComponent<CanvasGroup>(*at, [&](const CanvasGroup& group) {
            if (group.Enabled()) alpha *= group.alpha;
        });
    }
    return alpha;
}

bool GroupsInteractable(const SceneObject& object) {
    bool interactable = true;
    for (const SceneObject* at = &object; at && interactable; at = at->Parent()) {
        ForEachOwnComponent<CanvasGroup>(*at, [&](const CanvasGroup& group) {
            if (group.Enabled() && !group.interactable) interactable = false;
        });
    }
    return interactable;
}

bool GroupsBlockTouches(const SceneObject& object) {
    bool blocks = true;
    for (const SceneObject* at = &object; at && blocks; at = at->Parent()) {
        ForEachOwnComponent<CanvasGroup>(*at, [&](const CanvasGroup& group) {
            if (group.Enabled() && !group.blocksTouches) blocks = false;
        });
    }
    return blocks;
}

namespace {

/// Lays out one object inside `parent`, the rectangle its parent lays children out in, then its
/// children inside its own. Handing the rectangle down keeps a pass over a canvas to one visit
/// an object, where asking each object for its parent's rectangle climbs to the canvas again.
void LayOut(SceneObject& object, const Rect& parent, bool insideCanvas) {
    if (!object.ActiveSelf()) return;
    RectTransform* rect = OwnComponent<RectTransform>(object);
    const Canvas* canvas = OwnComponent<Canvas>(object);
    // Layout groups size themselves and place their children before the rectangles are written.
    if (auto* grid = OwnComponent<GridLayout>(object); grid && grid->Enabled()) grid->Apply();
    if (auto* list = OwnComponent<ListLayout>(object); list && list->Enabled()) list->Apply();
    Rect own = parent;
    if (canvas && !insideCanvas) {
        // The root canvas's rectangle is the canvas; it is placed by whoever placed the canvas.
        own = CanvasLocalRect(*canvas);
    } else if (rect) {
        rect->ApplyLayoutIn(parent);
        own = RectIn(*rect, parent);
    } else if (canvas) {
        own = CanvasLocalRect(*canvas);
    }
    const bool childrenInsideCanvas = insideCanvas || canvas;
    for (SceneObject* child : object.Children())
        LayOut(*child, own, childrenInsideCanvas);
}

}  // namespace

void LayoutTree(SceneObject& object) {
    const SceneObject* parent = object.Parent();
    LayOut(object, ParentRect(object), parent && RootCanvas(*parent));
}

int CountCodePoints(std::string_view text) {
    int count = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++count;
    }
    return count;
}

size_t LastCodePointLength(std::string_view text) {
    if (text.empty()) return 0;
    size_t length = 1;
    while (length < text.size() &&
           (static_cast<unsigned char>(text[text.size() - length]) & 0xC0) == 0x80) {
        ++length;
    }
    return length;
}

void SetTextEntry(bool on) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

}  // namespace engine::ui
