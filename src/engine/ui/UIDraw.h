#pragma once
// What widgets hand the renderer: coloured, textured quads in canvas space with a clip rectangle.

#include "engine/core/Math.h"

#include <memory>
#include <vector>

namespace engine {

class Texture;
class Canvas;

struct UIVertex {
    Vec3 position{0.f};  ///< Canvas units (screen units for overlay canvases).
    Vec2 uv{0.f};
    Color color = Color::White;
};

struct UIBatch {
    std::shared_ptr<Texture> texture;  ///< White when none.
    Rect clip;
    bool clipped = false;
    bool additive = false;
    std::vector<UIVertex> vertices;    ///< Quads: four vertices each, counter-clockwise from lower-left.
};

class UIDrawList {
public:
    void PushClip(Rect clip);
    void PopClip();
    /// Appends a quad; corners are lower-left, lower-right, upper-right, upper-left.
    void AddQuad(const Vec3 corners[4], const Rect& uv, Color color,
                 const std::shared_ptr<Texture>& texture, bool additive = false);
    /// A quad with its own uv per corner (radial fills cut triangles as quads with two equal
    /// corners).
    void AddQuad(const Vec3 corners[4], const Vec2 uvs[4], Color color,
                 const std::shared_ptr<Texture>& texture, bool additive = false);
    void AddQuad(const Rect& rect, const Rect& uv, Color color,
                 const std::shared_ptr<Texture>& texture, bool additive = false);
    /// A rectangle with its own colour per corner, in the same corner order.
    void AddQuad(const Rect& rect, const Rect& uv, const Color colors[4],
                 const std::shared_ptr<Texture>& texture, bool additive = false);
    /// The transform from widget space into canvas space for the widget being drawn.
    void SetTransform(const Mat4& toCanvas) { m_transform = toCanvas; }
    const Mat4& CurrentTransform() const { return m_transform; }
    const std::vector<UIBatch>& Batches() const { return m_batches; }
    void Clear();

private:
    UIBatch& BatchFor(const std::shared_ptr<Texture>& texture, bool additive);
    std::vector<UIBatch> m_batches;
    std::vector<Rect> m_clips;
    Mat4 m_transform{1.f};
};

namespace UI {
/// Lays out and collects a canvas's widgets in drawing order.
void BuildDrawList(Canvas& canvas, UIDrawList& list);
/// The white texture used by untextured quads.
const std::shared_ptr<Texture>& WhiteTexture();
}  // namespace UI

}  // namespace engine
