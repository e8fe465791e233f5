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
/// The parts of Draw, for a frame split between two targets; Prepare (RenderState.h) first.
void DrawCameras(const Target& target, const DrawRequest& request);
void DrawOverlays(const Target& target);
/// Every camera's world canvases (names over the 3D world) into the target, over what is
/// there: for the window, where the world's picture was drawn at fewer pixels.
void DrawWorldCanvasesOver(const Target& target);
/// Whether the gathered frame holds anything in the 3D world (meshes, sprites, world texts,
/// particles), rather than widgets alone.
bool FrameHasWorld();

/// How many pixels the window's picture of the 3D world may have, and whether it may be
/// multisampled: the frame the offscreen bench holds to 60 a second, and less while drawing
/// stays slow.
class PixelBudget {
public:
    static constexpr double DefaultPixels = 540.0 * 1124.0;
    /// The budget never falls below this share of the default (0.55 of its width and height).
    static constexpr double LeastShare = 0.3;
    /// Milliseconds of drawing a frame: above `Over` for `HoldFrames` frames running, the
    /// multisampling goes first, then the budget falls by a fifth at a time; below `Under` for
    /// `HoldFrames` x 4 it grows by a tenth again. A window's drawing runs beside the physics
    /// step, so it may take the frame's 16.7 ms but for the game's own work. Multisampling is a
    /// luxury: it is taken up only once the budget is whole and drawing stays under `Quick`,
    /// and once it has made drawing slow it is not tried again. The gaps and the hold keep the
    /// picture from changing back and forth.
    /// Multisampling about doubles what the world costs, so it needs drawing well under `Under`.
    static constexpr double Over = 15.0, Under = 10.0, Quick = 6.0;
    static constexpr int HoldFrames = 30;
    /// A cut is judged over the `HoldFrames` after it: one that saved less than this share of
    /// the drawing is undone, and the budget cuts no further until drawing is quick again, for
    /// then what makes drawing slow is not the pixels (widgets, the game's own work, a busy
    /// machine) and a smaller picture would only be blurred for nothing.
    static constexpr double LeastGain = 0.07;

    /// `smoothable`: the window asks for multisampling, so the budget may take it or give it.
    void Record(double drawMs, bool smoothable = false);
    double Pixels() const { return m_pixels; }
    /// Whether the picture may be multisampled, where the window asks for it.
    bool Smoothing() const { return m_smoothing; }

private:
    double m_pixels = DefaultPixels;
    double m_floor = DefaultPixels * LeastShare;  ///< No cut below this.
    bool m_smoothing = false;
    bool m_smoothingTooSlow = false;
    int m_overFor = 0, m_underFor = 0, m_quickFor = 0;
    double m_overMs = 0.0;       ///< The drawing of the slow frames running.
    int m_judging = 0;           ///< Frames left to judge the last cut by.
    double m_judgedMs = 0.0;     ///< Their drawing so far.
    double m_beforeCut = 0.0;    ///< The pixels before the last cut,
    double m_beforeCutMs = 0.0;  ///< and the drawing a frame then.
};

/// The window's picture of the 3D world: drawn at the pixels the budget allows, multisampled
/// when the window is larger than the default picture, and scaled up into it with filtering.
class SceneBuffer {
public:
    ~SceneBuffer();
    /// Draws the frame into `window` (the letterboxed screen in the window's framebuffer):
    /// the cameras through this buffer, with `samples` multisampling, the overlays directly.
    /// A world goes through the buffer whenever the window has no depth buffer of its own.
    void Draw(const Target& window, int samples, bool windowDepth);
    /// Tells the budget how long the last frame's drawing took.
    void Record(double drawMs);

private:
    void Ensure(int width, int height, int samples);
    void Release();

    GLuint m_drawFbo = 0, m_color = 0, m_depth = 0;  ///< What the cameras draw into.
    GLuint m_resolveFbo = 0, m_resolved = 0;         ///< The multisampled picture, resolved.
    int m_width = 0, m_height = 0, m_samples = 0;
    PixelBudget m_budget;
    bool m_used = false;   ///< The last frame went through the buffer.
    bool m_world = false;  ///< The last frame drew a world, through the buffer or not.
    bool m_smoothable = false;  ///< The last frame's window asked for multisampling.
};

FrameStats& Stats();

}  // namespace engine::render
