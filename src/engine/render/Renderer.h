#pragma once
// The drawing of one frame into a target: cameras, their canvases, overlays. Private to render;
// Graphics and Camera drive it.

#include "engine/render/GlState.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/ui/UIDraw.h"

#include <memory>
#include <vector>

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace engine::render {

/// Where a frame goes: a framebuffer and the pixel rectangle that shows the logical screen.
struct Target {
    GLuint framebuffer = 0;
    int x = 0, y = 0, width = 0, height = 0;
    /// For read-back: no multisampled helpers, nothing of the host.
    bool exact = false;
};

/// What to draw into a target.
struct DrawRequest {
    Camera* only = nullptr;  ///< Just this camera and its canvases.
    bool overlays = true;    ///< Overlay canvases after the cameras.
    bool afterRenderHooks = false;
};

/// An off-screen framebuffer with colour and depth, read back exactly.
class OffscreenBuffer {
public:
    ~OffscreenBuffer();
    void Ensure(int width, int height);
    GLuint Framebuffer() const { return m_framebuffer; }
    PixelImage Read() const;

private:
    GLuint m_framebuffer = 0, m_color = 0, m_depth = 0;
    int m_width = 0, m_height = 0;
};

/// The exact-size buffer camera read-backs draw into; lives with the context.
OffscreenBuffer& ReadBackBuffer();

void Initialise();
void Shutdown();
/// Draws cameras (and canvases) into the target.
void Draw(const Target& target, const DrawRequest& request);
FrameStats& Stats();

}  // namespace engine::render
