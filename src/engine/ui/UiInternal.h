#pragma once
// Geometry shared by the widgets: canvas space, widget-to-canvas transforms and screen mapping.
// Canvas space has its origin at the lower-left of the outermost canvas's rectangle; for
// overlay, camera and background canvases it is the logical screen.

#include "engine/core/Math.h"

#include <string_view>

namespace engine {

class Canvas;
class SceneObject;
class Component;

namespace ui {

/// The outermost canvas above (or on) the object, whose space it is drawn in.
Canvas* RootCanvas(const SceneObject& object);
/// The rectangle of a canvas in its own object's space (pivot at the origin).
Rect CanvasLocalRect(const Canvas& canvas);
/// The rectangle a child of `parent` lays itself out in, in the parent's space.
Rect ParentRect(const SceneObject& child);
/// From the object's space into the space of its outermost canvas.
Mat4 ToCanvas(const SceneObject& object);
/// Whether canvas space is the screen (overlay, camera and background canvases).
bool DrawsInScreenSpace(const Canvas& root);
/// A canvas-space point on the logical screen.
Vec2 CanvasToScreen(const Canvas& root, Vec3 canvasPoint);
/// A screen point on the plane of the object, in the object's space. False when it misses
/// (a world canvas seen edge on, or no camera).
bool ScreenToLocal(const SceneObject& object, Vec2 screen, Vec2& local);
/// Product of the canvas-group alphas above the object; whether touches pass everything above.
float GroupAlpha(const SceneObject& object);
bool GroupsInteractable(const SceneObject& object);
bool GroupsBlockTouches(const SceneObject& object);
/// Lays out the tree under an object top-down: layouts first, then rectangles.
void LayoutTree(SceneObject& object);
/// Code points of UTF-8 text.
int CountCodePoints(std::string_view text);
/// Byte length of the last code point.
size_t LastCodePointLength(std::string_view text);
/// Starts or stops the platform's text entry (the on-screen keyboard on a phone).
void SetTextEntry(bool on);

}  // namespace ui
}  // namespace engine
