/*
 * Finds an object's UI parts, works out its rectangle and converts points between screen, canvas
 * and object space. Layout runs downwards: LayOut passes the rectangle that LayOutOne returns on
 * to the children. Questions about a single object climb its parents instead, as RootCanvas,
 * ParentRect and the group checks do. A canvas object's own space is centred on it, while canvas
 * space starts at the root's lower-left corner. The remaining helpers step through UTF-8 text and
 * switch SDL's text input.
 */
#include "engine/ui/UiInternal.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"

#include <SDL.h>

#include <array>
#include <cstdint>

namespace engine::ui {

Graphic* AsGraphic(Component& component) {
    const ComponentType* type = &component.Type();
    // The common widgets first, then a small table of the other classes already asked about.
    if (type == &TypeOf<Image>() || type == &TypeOf<Text>() || type == &TypeOf<RawImage>())
        return static_cast<Graphic*>(&component);
    struct Known {
        const ComponentType* type = nullptr;
        bool graphic = false;
    };
    static std::array<Known, 64> known;
    // The shift drops low address bits that alignment tends to leave equal: a type at 0x1230 gives
    // 291, and 291 % 64 is slot 35. The table is shared and has no lock, so it relies on calls
    // coming from one thread.
    Known& slot = known[(reinterpret_cast<uintptr_t>(type) >> 4) % known.size()];
    // Two types that fall on one slot replace each other and cost another dynamic_cast, but the
    // full pointer is compared, so the answer stays right. An empty slot holds null and matches no
    // type.
    if (slot.type != type) slot = {type, dynamic_cast<Graphic*>(&component) != nullptr};
    return slot.graphic ? static_cast<Graphic*>(&component) : nullptr;
}

// Gathers in one pass what would otherwise take a search for each type. The first component of a
// kind wins, and disabled ones are recorded too, so users of the result check Enabled themselves
// where it matters.
Parts PartsOf(const SceneObject& object) {
    static const ComponentType* const rectType = &TypeOf<RectTransform>();
    static const ComponentType* const canvasType = &TypeOf<Canvas>();
    static const ComponentType* const gridType = &TypeOf<GridLayout>();
    static const ComponentType* const listType = &TypeOf<ListLayout>();
    static const ComponentType* const maskType = &TypeOf<Mask>();
    static const ComponentType* const groupType = &TypeOf<CanvasGroup>();
    Parts parts;
    for (const auto& owned : object.Components()) {
        Component* component = owned.get();
        const ComponentType* type = &component->Type();
        if (type == rectType) {
            if (!parts.rect) parts.rect = static_cast<RectTransform*>(component);
        } else if (type == canvasType) {
            if (!parts.canvas) parts.canvas = static_cast<Canvas*>(component);
        } else if (type == gridType) {
            if (!parts.grid) parts.grid = static_cast<GridLayout*>(component);
        } else if (type == listType) {
            if (!parts.list) parts.list = static_cast<ListLayout*>(component);
        } else if (type == maskType) {
            if (!parts.mask) parts.mask = static_cast<Mask*>(component);
        } else if (type == groupType) {
            parts.hasGroup = true;
        } else if (!parts.hasGraphic && AsGraphic(*component)) {
            parts.hasGraphic = true;
        }
    }
    return parts;
}

Canvas* RootCanvas(const SceneObject& object) {
    Canvas* root = nullptr;
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        // No early exit: each canvas found higher up replaces the last, leaving the topmost. The
        // object's own canvas counts, and the result is null when there is none.
        if (Canvas* canvas = OwnComponent<Canvas>(*at)) root = canvas;
    }
    return root;
}

Rect CanvasLocalRect(const Canvas& canvas) {
    // Centred on the canvas object, as the renderer places world canvases.
    const Vec2 size = canvas.LayoutSize();
    // A layout size of 1000 by 600 gives a rectangle from (-500, -300) to (500, 300).
    return {-0.5f * size.x, -0.5f * size.y, size.x, size.y};
}

Rect ParentRect(const SceneObject& child) {
    // An object without a rectangle passes its parent's on.
    for (const SceneObject* at = child.Parent(); at; at = at->Parent()) {
        if (const RectTransform* rect = OwnComponent<RectTransform>(*at)) return rect->LocalRect();
        if (const Canvas* canvas = OwnComponent<Canvas>(*at)) return CanvasLocalRect(*canvas);
    }
    // Used when nothing above has a rectangle or a canvas. Unlike a canvas's rectangle it starts
    // at 0 and is not centred.
    return {0.f, 0.f, 1080.f, 2248.f};
}

Rect RectIn(const RectTransform& rect, const Rect& parent) {
    // The anchors take a share of the parent and sizeDelta is added to it. In a parent 1000 wide,
    // anchors 0 and 1 with a sizeDelta of -40 give 960; equal anchors leave sizeDelta alone. The
    // pivot is the origin, so a pivot of 0.5 puts the left edge at -480.
    const Vec2 size = parent.Size() * (rect.anchorMax - rect.anchorMin) + rect.sizeDelta;
    return {-rect.pivot.x * size.x, -rect.pivot.y * size.y, size.x, size.y};
}

Mat4 CanvasFromWorld(const Canvas& root) {
    const Rect local = CanvasLocalRect(root);
    // Moves the origin from the canvas's centre to its lower-left corner: for a size of 1000 by
    // 600 the centre becomes (500, 300).
    return glm::translate(Mat4(1.f), Vec3(-local.x, -local.y, 0.f)) * root.WorldToCanvasObject();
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
// May return null when the canvas names no camera and there is no main one; both callers test for
// it.
Camera* ViewingCamera(const Canvas& root) {
    if (root.camera) return root.camera.Get();
    return Camera::Main();
}
}  // namespace

Vec2 CanvasToScreen(const Canvas& root, Vec3 canvasPoint) {
    // Outside world mode, canvas units are taken as screen units and only the depth is dropped.
    if (DrawsInScreenSpace(root)) return Vec2(canvasPoint);
    Camera* camera = ViewingCamera(root);
    if (!camera) return Vec2(canvasPoint);
    const Vec3 world = Vec3(root.CanvasToWorld() * Vec4(canvasPoint, 1.f));
    return Vec2(camera->WorldToScreenPoint(world));
}

// On a world canvas, casts a ray through the screen point and meets it with the object's plane;
// otherwise solves in canvas space. `local` is written only when the result is true.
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
        // The ray runs along the plane, and the division below would blow up.
        if (std::abs(facing) < 1e-6f) return false;
        // With the plane at z 0, its normal along z and a ray from z -10 heading straight up z, t
        // is 10. The normal's length cancels out, so it needs no normalising. A negative t means
        // the plane lies behind the ray's start.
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
    // The axes collapse onto a line when the widget is scaled to zero or turned edge-on, and no
    // single local point fits.
    if (std::abs(det) < 1e-9f) return false;
    const Vec2 d = screen - origin;
    // Cramer's rule for d = x * ex + y * ey. With a scale of 2 and the origin at (100, 50), screen
    // point (140, 90) gives d (40, 40), det 4 and local (20, 20).
    local = {(d.x * ey.y - d.y * ey.x) / det, (ex.x * d.y - ex.y * d.x) / det};
    return true;
}

float GroupAlpha(const SceneObject& object) {
    float alpha = 1.f;
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        ForEachOwnComponent<CanvasGroup>(*at, [&](const CanvasGroup& group) {
            // Nested groups multiply: 0.5 inside 0.5 leaves 0.25. A disabled group changes
            // nothing.
            if (group.Enabled()) alpha *= group.alpha;
        });
    }
    return alpha;
}

bool GroupsInteractable(const SceneObject& object) {
    bool interactable = true;
    // One enabled group that refuses is enough, and an interactable group further up cannot undo
    // it, so the climb stops there.
    for (const SceneObject* at = &object; at && interactable; at = at->Parent()) {
        ForEachOwnComponent<CanvasGroup>(*at, [&](const CanvasGroup& group) {
            if (group.Enabled() && !group.interactable) interactable = false;
        });
    }
    return interactable;
}

bool GroupsBlockTouches(const SceneObject& object, bool andAbove) {
    bool blocks = true;
    // Without andAbove the loop ends after the object itself, leaving its ancestors' groups out.
    for (const SceneObject* at = &object; at && blocks; at = andAbove ? at->Parent() : nullptr) {
        ForEachOwnComponent<CanvasGroup>(*at, [&](const CanvasGroup& group) {
            if (group.Enabled() && !group.blocksTouches) blocks = false;
        });
    }
    return blocks;
}

Rect LayOutOne(SceneObject& object, const Parts& parts, const Rect& parent, bool insideCanvas) {
    // Layout groups size themselves and place their children before the rectangles are written.
    if (parts.grid && parts.grid->Enabled()) parts.grid->Apply();
    if (parts.list && parts.list->Enabled()) parts.list->Apply();
    // The root canvas's rectangle is the canvas; it is placed by whoever placed the canvas.
    if (parts.canvas && !insideCanvas) return CanvasLocalRect(*parts.canvas);
    if (parts.rect) {
        parts.rect->ApplyLayoutIn(parent);
        return RectIn(*parts.rect, parent);
    }
    // Reached only by a nested canvas without a RectTransform.
    if (parts.canvas) return CanvasLocalRect(*parts.canvas);
    // An object without a rectangle passes its parent's on.
    return parent;
}

namespace {

/// Handing the rectangle down keeps a pass over a canvas to one visit an object, where asking
/// each object for its parent's rectangle climbs to the canvas again.
void LayOut(SceneObject& object, const Rect& parent, bool insideCanvas) {
    // An inactive object ends the walk for everything below it as well.
    if (!object.ActiveSelf()) return;
    const Parts parts = PartsOf(object);
    const Rect own = LayOutOne(object, parts, parent, insideCanvas);
    const bool childrenInsideCanvas = insideCanvas || parts.canvas;
    PrefetchChildren(object);
    for (SceneObject* child : object.Children())
        LayOut(*child, own, childrenInsideCanvas);
}

}  // namespace

void LayoutTree(SceneObject& object) {
    const SceneObject* parent = object.Parent();
    // The climb to the parent's rectangle happens once, here. The canvas test starts at the
    // parent, so a canvas on the object itself still counts as the root if none lies above.
    LayOut(object, ParentRect(object), parent && RootCanvas(*parent));
}

int CountCodePoints(std::string_view text) {
    int count = 0;
    for (unsigned char c : text) {
        // Continuation bytes have the form 10xxxxxx and are skipped. An "a", a two-byte letter and
        // a three-byte sign are 6 bytes and count as 3. Nothing is validated.
        if ((c & 0xC0) != 0x80) ++count;
    }
    return count;
}

// Returns 1 to 4 for a well-formed UTF-8 sequence at `at`, or 0 for a malformed or cut-off one.
// `at` must lie inside the text, since its byte is read before any length check.
size_t ValidCodePointLength(std::string_view text, size_t at) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    // Leads C0 and C1 could only begin overlong forms, those from F5 up pass the Unicode range,
    // and 80 to BF are continuation bytes; they all get 0.
    const size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                          : lead >= 0xF0 && lead <= 0xF4                                 ? 4
                                                                                         : 0;
    if (length == 0 || at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    }
    // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
    const unsigned char second = byte(at + 1);
    if (lead == 0xE0 && second < 0xA0) return 0;
    // ED A0 80 would be the surrogate U+D800; its second byte A0 is above 9F, so it is refused.
    if (lead == 0xED && second > 0x9F) return 0;
    if (lead == 0xF0 && second < 0x90) return 0;
    if (lead == 0xF4 && second > 0x8F) return 0;
    return length;
}

size_t LastCodePointLength(std::string_view text) {
    if (text.empty()) return 0;
    size_t length = 1;
    // Steps back over continuation bytes to the lead byte: for a text ending in E2 82 AC, length
    // goes from 1 to 3. The size check stops it in a text made of continuation bytes alone, where
    // the whole length is returned.
    while (length < text.size() &&
           (static_cast<unsigned char>(text[text.size() - length]) & 0xC0) == 0x80) {
        ++length;
    }
    return length;
}

void SetTextEntry(bool on) {
    // Without SDL's video subsystem there is no text input to switch, so the call does nothing.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

}  // namespace engine::ui
