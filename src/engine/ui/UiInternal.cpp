#include "engine/ui/UiInternal.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"

#include <SDL.h>

namespace engine::ui {

Canvas* RootCanvas(const SceneObject& object) {
    Canvas* root = nullptr;
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        if (Canvas* canvas = at->GetComponent<Canvas>()) root = canvas;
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
        if (const RectTransform* rect = at->GetComponent<RectTransform>()) return rect->LocalRect();
        if (const Canvas* canvas = at->GetComponent<Canvas>()) return CanvasLocalRect(*canvas);
    }
    return {0.f, 0.f, 1080.f, 2248.f};
}

Mat4 ToCanvas(const SceneObject& object) {
    Canvas* root = RootCanvas(object);
    if (!root) return object.LocalToWorld();
    const Rect local = CanvasLocalRect(*root);
    return glm::translate(Mat4(1.f), Vec3(-local.x, -local.y, 0.f)) *
           root->Object().WorldToLocal() * object.LocalToWorld();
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
    // Screen-space canvases: solve the widget's plane along the view axis.
    const Mat4 toCanvas = ToCanvas(object);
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
        for (const CanvasGroup* group : at->GetComponents<CanvasGroup>()) {
            if (group->Enabled()) alpha *= group->alpha;
        }
    }
    return alpha;
}

bool GroupsInteractable(const SceneObject& object) {
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        for (const CanvasGroup* group : at->GetComponents<CanvasGroup>()) {
            if (group->Enabled() && !group->interactable) return false;
        }
    }
    return true;
}

bool GroupsBlockTouches(const SceneObject& object) {
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        for (const CanvasGroup* group : at->GetComponents<CanvasGroup>()) {
            if (group->Enabled() && !group->blocksTouches) return false;
        }
    }
    return true;
}

void LayoutTree(SceneObject& object) {
    if (!object.ActiveSelf()) return;
    // Layout groups size themselves and place their children before the rectangles are written.
    if (auto* grid = object.GetComponent<GridLayout>(); grid && grid->Enabled()) grid->Apply();
    if (auto* list = object.GetComponent<ListLayout>(); list && list->Enabled()) list->Apply();
    if (auto* rect = object.GetComponent<RectTransform>()) rect->ApplyLayout();
    for (SceneObject* child : object.Children())
        LayoutTree(*child);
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
