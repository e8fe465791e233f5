#pragma once
// The renderer as the app drives it. Games do not call this; they use cameras and renderers.

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine {

struct GraphicsOptions {
    bool headless = false;     ///< No window: GL on an off-screen surface (SDL's offscreen driver).
    int windowWidth = 0;       ///< 0: fits the display.
    int windowHeight = 0;
    int sceneSamples = 4;      ///< Multisampling of the 3D world's picture in a window.
    std::string title = "Pocket Arcade";
};

/// Vertices of resting scenery merged into static batches in one frame, at most (the first
/// batch of a frame is always merged); the rest wait for the next frames, drawn one by one.
inline constexpr size_t StaticBatchVerticesPerFrame = 120000;

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    size_t uploadBytes = 0;  ///< Vertices, indices and pixels sent to GL.
    int batchRebuilds = 0;   ///< Static batches merged again.
    double gpuMs = 0.0;  ///< CPU time spent issuing GL and finishing the frame.
};

namespace Graphics {
/// Opens the window (or the off-screen surface). Throws std::runtime_error with a clear message
/// when GL is missing.
void Start(const GraphicsOptions& options);
void Stop();
bool Started();
/// Draws every camera, then the overlay canvases, and presents.
void DrawFrame();
/// The last frame's figures.
const FrameStats& Stats();
/// Draws the main cameras and overlays off screen at `width` x `height` and reads it back.
PixelImage Capture(int width, int height);
/// Pumps window events into Input; returns false when the window was closed.
bool PumpEvents();
/// Whether the window can be seen: false while it is minimised or hidden (headless runs are
/// always "shown").
bool WindowShown();
/// Sleeps until a window event arrives or `seconds` pass, whichever is first.
void WaitForEvents(double seconds);
/// Window pixels to logical screen units (origin bottom-left), for input.
Vec2 WindowToScreen(Vec2 windowPixels);
}  // namespace Graphics

}  // namespace engine
