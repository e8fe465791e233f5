#pragma once
// Geometry shared by the widgets: canvas space, widget-to-canvas transforms and screen mapping.
// Canvas space has its origin at the lower-left of the outermost canvas's rectangle; for
// overlay, camera and background canvases it is the logical screen.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

#include <string_view>
#include <type_traits>

namespace engine {

class Canvas;
class Graphic;
class GridLayout;
class ListLayout;
class Mask;
class RectTransform;

namespace ui {

/// The first component of class T on the object. The walks over whole canvases ask this of every
/// object several times a frame, so it matches the exact class instead of casting (a dynamic
/// cast compares type names); that is only the same answer for classes nothing derives from.
template <class T>
T* OwnComponent(const SceneObject& object) {
    static_assert(std::is_final_v<T>, "only a final class is matched by its exact type");
    const ComponentType* wanted = &TypeOf<T>();
    for (const auto& component : object.Components()) {
        if (&component->Type() == wanted) return static_cast<T*>(component.get());
    }
    return nullptr;
}
/// Calls `visit` with every component of class T on the object, matched as OwnComponent does.
template <class T, class Visit>
void ForEachOwnComponent(const SceneObject& object, Visit&& visit) {
    static_assert(std::is_final_v<T>, "only a final class is matched by its exact type");
    const ComponentType* wanted = &TypeOf<T>();
    for (const auto& component : object.Components()) {
        if (&component->Type() == wanted) visit(static_cast<T&>(*component));
    }
}
/// Asks the memory system for the children's hierarchy and component lists ahead of a walk
/// that is about to visit them. A pass over a canvas is mostly waiting on memory: the objects
/// and components lie scattered over the heap, and a walk reaches them one by one.
inline void PrefetchChildren(const SceneObject& object) {
    for (const SceneObject* child : object.Children()) {
        __builtin_prefetch(&child->Children());
        __builtin_prefetch(&child->Components());
    }
    // Then the components themselves, which the walk reads first on each object. The loads of
    // one child's list do not wait on another's, so these misses overlap instead of queueing.
    for (const SceneObject* child : object.Children()) {
        for (const auto& component : child->Components()) __builtin_prefetch(component.get());
    }
}
/// The component as a graphic, or nullptr; the answer is remembered per component class.
Graphic* AsGraphic(Component& component);

/// What the passes over a canvas look for on each object, found in one look through its
/// components (the first of each class, as GetComponent finds it).
struct Parts {
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    GridLayout* grid = nullptr;
    ListLayout* list = nullptr;
    Mask* mask = nullptr;
    bool hasGroup = false;    ///< A CanvasGroup is among them.
    bool hasGraphic = false;  ///< A Graphic is among them.
};
Parts PartsOf(const SceneObject& object);
/// Lays out one object inside `parent` (the rectangle its parent lays children out in), before
/// its children: its layout group places them, then its own position is written. Returns the
/// rectangle its children lay out in. `insideCanvas`: a canvas lies above the object.
Rect LayOutOne(SceneObject& object, const Parts& parts, const Rect& parent, bool insideCanvas);

/// The outermost canvas above (or on) the object, whose space it is drawn in.
Canvas* RootCanvas(const SceneObject& object);
/// The rectangle of a canvas in its own object's space (pivot at the origin).
Rect CanvasLocalRect(const Canvas& canvas);
/// The rectangle a child of `parent` lays itself out in, in the parent's space.
Rect ParentRect(const SceneObject& child);
/// The rectangle a child with these anchors takes inside `parent` (the rectangle its parent
/// lays children out in), pivot at the origin.
Rect RectIn(const RectTransform& rect, const Rect& parent);
/// From the object's space into the space of its outermost canvas.
Mat4 ToCanvas(const SceneObject& object);
/// From the world into the space of a root canvas: ToCanvas(object) is this times the object's
/// own world matrix, so a walk over one canvas works it out once.
Mat4 CanvasFromWorld(const Canvas& root);
/// Whether canvas space is the screen (overlay, camera and background canvases).
bool DrawsInScreenSpace(const Canvas& root);
/// A canvas-space point on the logical screen.
Vec2 CanvasToScreen(const Canvas& root, Vec3 canvasPoint);
/// A screen point on the plane of the object, in the object's space. False when it misses
/// (a world canvas seen edge on, or no camera).
bool ScreenToLocal(const SceneObject& object, Vec2 screen, Vec2& local);
/// The same for an object of a screen-space canvas whose ToCanvas is already known.
bool ScreenToLocal(const Mat4& toCanvas, Vec2 screen, Vec2& local);
/// Product of the canvas-group alphas above the object; whether touches pass everything above.
float GroupAlpha(const SceneObject& object);
bool GroupsInteractable(const SceneObject& object);
/// `andAbove` false asks the object's own groups only.
bool GroupsBlockTouches(const SceneObject& object, bool andAbove = true);
/// Lays out the tree under an object top-down: layouts first, then rectangles.
void LayoutTree(SceneObject& object);
/// Code points of UTF-8 text.
int CountCodePoints(std::string_view text);
/// Byte length of the last code point.
size_t LastCodePointLength(std::string_view text);
/// Byte length of the well-formed UTF-8 code point that starts at `at`; 0 when the bytes there
/// are not one (a stray continuation byte, a cut or overlong sequence, a surrogate).
size_t ValidCodePointLength(std::string_view text, size_t at);
/// Starts or stops the platform's text entry (the on-screen keyboard on a phone).
void SetTextEntry(bool on);

}  // namespace ui
}  // namespace engine
