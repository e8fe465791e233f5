#pragma once
// Canvases and anchored rectangles. A canvas lays out its widgets in canvas units: an overlay
// canvas is the logical screen (1080 x 2248, origin bottom-left).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

class Camera;

enum class CanvasMode {
    Overlay,     ///< Over everything, in screen units.
    Camera,      ///< Drawn by `camera` at `planeDistance`, so read-back of that camera holds it.
    World,       ///< A flat object in the 3D world; one canvas unit is one world unit x scale.
    Background,  ///< Behind the 3D scene of `camera` (or of every camera when none).
};

class Canvas final : public Component {
public:
    CanvasMode mode = CanvasMode::Overlay;
    int sortingOrder = 0;     ///< Higher draws later and takes touches first.
    Ref<Camera> camera;
    float planeDistance = 10.f;
    Vec2 size{1080.f, 2248.f};  ///< World canvases only; others take the screen's size.

    static void Describe(Fields<Canvas>& fields);
    /// The canvas a widget belongs to (nearest above it).
    static Canvas* Of(const SceneObject& widget);
    /// Shown canvases in drawing order: background, world, camera, then overlay; within each,
    /// by `sortingOrder`, then creation order. Touches go through them in reverse.
    static std::vector<Canvas*> AllShown();

    /// The canvas whose space this one draws in: itself, or the outermost canvas above it.
    Canvas* RootCanvas();
    /// Canvas units of the whole canvas: the logical screen, or `size` for world canvases.
    Vec2 LayoutSize() const;
    /// From canvas space (origin at the rectangle's lower-left) into the world, for world
    /// canvases; the renderer draws their vertices through it.
    Mat4 CanvasToWorld() const;
    /// The inverse of the canvas object's world matrix, worked out again only when that object
    /// (or one above it) has moved: every widget's way into canvas space goes through it.
    const Mat4& WorldToCanvasObject() const;

private:
    void OnActivate() override;
    void OnDeactivate() override;

    mutable Mat4 m_worldToObject{1.f};
    mutable uint64_t m_worldToObjectVersion = 0;  ///< The object's transform version it is for.
};

/// The rectangle of a widget inside its parent's rectangle.
class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0.f};  ///< Offset of the pivot from the anchors' reference point.
    Vec2 sizeDelta{100.f};       ///< Size beyond the anchors' span.

    static void Describe(Fields<RectTransform>& fields);

    /// The rectangle in the object's own space (pivot at the origin).
    Rect LocalRect() const;
    Vec2 Size() const { return LocalRect().Size(); }
    /// The rectangle in canvas units, with the object's and its parents' scale (no rotation).
    Rect CanvasRect() const;
    /// The rectangle in logical screen units for overlay and camera canvases.
    Rect ScreenRect() const;
    void SetSize(Vec2 size);
    void SetAnchoredPosition(Vec2 position);
    /// Sets anchors to stretch over the parent with the given insets.
    void Stretch(float left = 0.f, float bottom = 0.f, float right = 0.f, float top = 0.f);
    /// Writes the object's local position from the anchors; the UI does this every frame.
    void ApplyLayout();
    /// The same, given the rectangle the parent lays its children out in (what the pass over a
    /// whole canvas hands down). Not for the root canvas, whose rectangle is the canvas.
    void ApplyLayoutIn(const Rect& parent);
    /// Moves the content by `offset` without touching the anchored position (pressed looks).
    void SetVisualOffset(Vec2 offset) { m_visualOffset = offset; }

private:
    Vec2 m_visualOffset{0.f};
    Vec3 m_written{0.f};
    bool m_hasWritten = false;
};

/// Fades and blocks a whole subtree.
class CanvasGroup final : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksTouches = true;
    static void Describe(Fields<CanvasGroup>& fields);
};

}  // namespace engine
