#include "engine/render/Graphics.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/GlState.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>

namespace engine {

namespace Screen {
void SetPixelSize(int width, int height);  // The platform keeps the drawn area's size.
}  // namespace Screen

namespace {

constexpr float DisplayShare = 0.9f;  ///< Part of the display's height the window opens at.
constexpr float LetterboxShade = 0.11f;

struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool headless = false;
    FrameStats stats;
    render::OffscreenBuffer capture;
    render::SceneBuffer scene;  ///< The 3D world's picture, scaled into the window.
    int sceneSamples = 0;
    bool windowDepth = true;  ///< The window's own framebuffer has a depth buffer.
    bool mouseDown = false;
    std::map<SDL_FingerID, int> fingers;  ///< Touches to the finger numbers games see.
    GLsync lastFrame = nullptr;           ///< Done once the frame before this one is drawn.
};

Window* g_window = nullptr;
unsigned g_contextGeneration = 0;

/// Waits until the frame before the one just handed over is drawn. A flush alone starts the
/// drawing but does not bound the queue: with a busy machine the software renderer still lets
/// frames pile up, with their buffers, and then stalls for whole seconds.
void KeepOneFrameInFlight() {
    constexpr GLuint64 Patience = 2'000'000'000;  ///< Nanoseconds before we stop waiting.
    if (g_window->lastFrame) {
        glClientWaitSync(g_window->lastFrame, GL_SYNC_FLUSH_COMMANDS_BIT, Patience);
        glDeleteSync(g_window->lastFrame);
    }
    g_window->lastFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

/// The letterboxed logical screen inside the drawable area.
render::Target WindowTarget() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(g_window->window, &w, &h);
    float scale = std::min(float(w) / float(Screen::Width), float(h) / float(Screen::Height));
    render::Target target;
    target.width = std::max(int(std::lround(float(Screen::Width) * scale)), 1);
    target.height = std::max(int(std::lround(float(Screen::Height) * scale)), 1);
    target.x = (w - target.width) / 2;
    target.y = (h - target.height) / 2;
    return target;
}

Key KeyFromSdl(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return Key(int(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return Key(int(Key::Num0) + (code - SDLK_0));
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_F1:
            return Key::F1;
        case SDLK_F2:
            return Key::F2;
        case SDLK_F3:
            return Key::F3;
        default:
            return Key::Unknown;
    }
}

/// The lowest finger number not in use; the mouse keeps 0 while its button is down.
int FreeFinger() {
    for (int id = 0;; ++id) {
        if (id == 0 && g_window->mouseDown) continue;
        bool used = std::any_of(g_window->fingers.begin(), g_window->fingers.end(),
                                [id](const auto& entry) { return entry.second == id; });
        if (!used) return id;
    }
}

Vec2 TouchToScreen(float nx, float ny) {
    int w = 0, h = 0;
    SDL_GetWindowSize(g_window->window, &w, &h);
    return Graphics::WindowToScreen({nx * float(w), ny * float(h)});
}

}  // namespace

namespace gl {
bool ContextAlive() {
    return g_window && g_window->context;
}
unsigned ContextGeneration() {
    return g_contextGeneration;
}
uint64_t DrawnFrames() {
    // One more whenever a draw comes in a game frame that had none yet.
    static uint64_t drawn = 0, lastFrame = ~uint64_t(0);
    if (Time::FrameCount() != lastFrame) {
        lastFrame = Time::FrameCount();
        ++drawn;
    }
    return drawn;
}
void CountUpload(size_t bytes) {
    if (ContextAlive()) render::Stats().uploadBytes += bytes;
}
}  // namespace gl

namespace Graphics {

/// The software renderer starts a drawing thread for every core by default, and then the
/// main thread, whose update runs while the last frame is still being drawn, has to wait for a
/// core: a frame now and then loses a scheduler slice of several milliseconds. Leaving it one
/// core of its own removes those. A window draws a frame of at most 540 x 1124 3D pixels, which
/// six threads finish in time; from there each thread more costs processor time for nothing
/// (`bench --window` in the default window: falling blocks and stacking drew 60 frames a second
/// on 2.8 to 3.8 cores with six threads, on 4.8 with eight). A value the user set is kept;
/// other drivers ignore it.
namespace {
constexpr unsigned WindowDrawingThreads = 6;

void LeaveTheMainThreadACore(bool window) {
    const unsigned cores = std::thread::hardware_concurrency();
    if (cores < 2) return;
    unsigned threads = cores - 1;
    if (window) threads = std::min(threads, WindowDrawingThreads);
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), /*overwrite=*/0);
}
}  // namespace

void Start(const GraphicsOptions& options) {
    if (g_window) return;
    LeaveTheMainThreadACore(!options.headless);
    if (options.headless) {
        // The offscreen driver still gives a GL context through EGL; "dummy" does not.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("cannot start video: ") + SDL_GetError());
    }
    auto window = std::make_unique<Window>();
    window->headless = options.headless;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // A window draws its 3D world into a buffer with a depth buffer of its own, so it needs
    // none: clearing one of the window's size every frame would cost for nothing.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, options.headless ? 24 : 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    int width = options.windowWidth, height = options.windowHeight;
    if (width <= 0 || height <= 0) {
        SDL_Rect usable{0, 0, 1280, 800};
        if (!options.headless) SDL_GetDisplayUsableBounds(0, &usable);
        height = std::max(int(float(usable.h) * DisplayShare), 400);
        width = height * Screen::Width / Screen::Height;
        if (options.headless) {
            width = Screen::Width / 2;
            height = Screen::Height / 2;
        }
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.headless) flags |= SDL_WINDOW_HIDDEN;
    // The window itself is not multisampled: widgets do not need it, and the 3D world is
    // drawn into a picture of its own (render::SceneBuffer).
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    window->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (window->window) window->context = SDL_GL_CreateContext(window->window);
    window->sceneSamples = options.headless ? 0 : options.sceneSamples;
    if (const char* forced = std::getenv("PA_SCENE_SAMPLES")) window->sceneSamples = std::atoi(forced);
    if (!window->window || !window->context) {
        std::string reason = SDL_GetError();
        const bool noWindow = !window->window;
        if (window->window) SDL_DestroyWindow(window->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (noWindow) {
            throw std::runtime_error("cannot open a window of " + std::to_string(width) + " x " +
                                     std::to_string(height) + " pixels: " + reason);
        }
        throw std::runtime_error("OpenGL ES 3.0 is not available (" + reason +
                                 "); install libgl1-mesa-dri and, without a display, run with "
                                 "SDL_VIDEODRIVER=offscreen");
    }
    SDL_GL_SetSwapInterval(options.headless ? 0 : 1);
    if (!options.headless) {
        GLint depthBits = 0;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                              GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
        window->windowDepth = depthBits > 0;
    }
    g_window = window.release();
    ++g_contextGeneration;
    try {
        render::Initialise();
    } catch (...) {
        Stop();
        throw;
    }
    if (!options.headless) SDL_StartTextInput();
}

void Stop() {
    if (!g_window) return;
    if (g_window->lastFrame) glDeleteSync(g_window->lastFrame);
    render::Shutdown();
    SDL_GL_DeleteContext(g_window->context);
    g_window->context = nullptr;
    SDL_DestroyWindow(g_window->window);
    delete g_window;
    g_window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Started() {
    return g_window != nullptr;
}

void DrawFrame() {
    if (!g_window) return;
    auto start = std::chrono::steady_clock::now();
    FrameStats& stats = render::Stats();
    stats = FrameStats{};
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(g_window->window, &w, &h);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    glClearColor(LetterboxShade, LetterboxShade * 1.1f, LetterboxShade * 1.5f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    render::Target target = WindowTarget();
    Screen::SetPixelSize(target.width, target.height);
    if (g_window->headless) {
        render::Draw(target, {.only = nullptr, .overlays = true, .afterRenderHooks = true});
    } else {
        g_window->scene.Draw(target, g_window->sceneSamples, g_window->windowDepth);
    }
    SDL_GL_SwapWindow(g_window->window);
    // A window's swap hands the frame to the driver; a headless one may not. Unflushed, the
    // software renderer keeps binning frame after frame (each clear drops the last one unseen)
    // and holds every buffer they used: light scenes then look cheap and grow by hundreds of MB.
    glFlush();
    KeepOneFrameInFlight();
    stats.gpuMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!g_window->headless) g_window->scene.Record(stats.gpuMs);
    g_window->stats = stats;
}

const FrameStats& Stats() {
    static const FrameStats none;
    return g_window ? g_window->stats : none;
}

PixelImage Capture(int width, int height) {
    if (!g_window) throw std::runtime_error("Graphics::Capture needs Graphics::Start first");
    g_window->capture.Ensure(width, height);
    render::Target target{g_window->capture.Framebuffer(), 0, 0, width, height, true};
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    render::Draw(target, {.only = nullptr, .overlays = true, .afterRenderHooks = false});
    PixelImage image = g_window->capture.Read();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return image;
}

bool PumpEvents() {
    if (!g_window) return true;
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT &&
                    event.button.which != SDL_TOUCH_MOUSEID) {
                    g_window->mouseDown = true;
                    Input::InjectPointerDown(
                        0, WindowToScreen({float(event.button.x), float(event.button.y)}));
                }
                break;
            case SDL_MOUSEMOTION:
                if (g_window->mouseDown && event.motion.which != SDL_TOUCH_MOUSEID) {
                    Input::InjectPointerMove(
                        0, WindowToScreen({float(event.motion.x), float(event.motion.y)}));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && g_window->mouseDown) {
                    g_window->mouseDown = false;
                    Input::InjectPointerUp(
                        0, WindowToScreen({float(event.button.x), float(event.button.y)}));
                }
                break;
            case SDL_FINGERDOWN: {
                int id = FreeFinger();
                g_window->fingers[event.tfinger.fingerId] = id;
                Input::InjectPointerDown(id, TouchToScreen(event.tfinger.x, event.tfinger.y));
                break;
            }
            case SDL_FINGERMOTION:
                if (auto it = g_window->fingers.find(event.tfinger.fingerId);
                    it != g_window->fingers.end()) {
                    Input::InjectPointerMove(it->second,
                                             TouchToScreen(event.tfinger.x, event.tfinger.y));
                }
                break;
            case SDL_FINGERUP:
                if (auto it = g_window->fingers.find(event.tfinger.fingerId);
                    it != g_window->fingers.end()) {
                    Input::InjectPointerUp(it->second,
                                           TouchToScreen(event.tfinger.x, event.tfinger.y));
                    g_window->fingers.erase(it);
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (!event.key.repeat) {
                    Key key = KeyFromSdl(event.key.keysym.sym);
                    if (key != Key::Unknown) Input::InjectKey(key, event.type == SDL_KEYDOWN);
                }
                break;
            case SDL_TEXTINPUT:
                Input::InjectText(event.text.text);
                break;
            default:
                break;
        }
    }
    return open;
}

bool WindowShown() {
    if (!g_window || g_window->headless) return true;
    return (SDL_GetWindowFlags(g_window->window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

void WaitForEvents(double seconds) {
    SDL_WaitEventTimeout(nullptr, std::max(int(seconds * 1000.0), 1));
}

Vec2 WindowToScreen(Vec2 windowPixels) {
    if (!g_window) return windowPixels;
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(g_window->window, &ww, &wh);
    SDL_GL_GetDrawableSize(g_window->window, &dw, &dh);
    // Mouse positions are in window points; the drawable may have more pixels (high DPI).
    Vec2 pixels{windowPixels.x * float(dw) / float(std::max(ww, 1)),
                windowPixels.y * float(dh) / float(std::max(wh, 1))};
    render::Target target = WindowTarget();
    float x = (pixels.x - float(target.x)) * float(Screen::Width) / float(target.width);
    float yFromTop = (pixels.y - float(target.y)) * float(Screen::Height) / float(target.height);
    return {x, float(Screen::Height) - yFromTop};
}

}  // namespace Graphics

}  // namespace engine
