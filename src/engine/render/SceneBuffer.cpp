#include "engine/render/RenderState.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine::render {

SceneBuffer::~SceneBuffer() {
    if (gl::ContextAlive()) Release();
}

void SceneBuffer::Release() {
    if (!m_drawFbo) return;
    glDeleteFramebuffers(1, &m_drawFbo);
    glDeleteRenderbuffers(1, &m_color);
    glDeleteRenderbuffers(1, &m_depth);
    if (m_resolveFbo) {
        glDeleteFramebuffers(1, &m_resolveFbo);
        glDeleteRenderbuffers(1, &m_resolved);
    }
    m_drawFbo = m_color = m_depth = m_resolveFbo = m_resolved = 0;
    m_width = m_height = 0;
}

void SceneBuffer::Ensure(int width, int height, int samples) {
    if (m_drawFbo && width == m_width && height == m_height && samples == m_samples) return;
    Release();
    auto storage = [&](GLuint& buffer, GLenum format, int count) {
        glGenRenderbuffers(1, &buffer);
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        if (count > 0) {
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, format, width, height);
        } else {
            glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
        }
    };
    storage(m_color, GL_RGBA8, samples);
    storage(m_depth, GL_DEPTH_COMPONENT24, samples);
    glGenFramebuffers(1, &m_drawFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_drawFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    if (samples > 0) {
        storage(m_resolved, GL_RGBA8, 0);
        glGenFramebuffers(1, &m_resolveFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, m_resolveFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  m_resolved);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Release();
        throw std::runtime_error("the scene's framebuffer is incomplete");
    }
    m_width = width;
    m_height = height;
    m_samples = samples;
}

void SceneBuffer::Draw(const Target& window, int samples, bool windowDepth) {
    Prepare();
    const DrawRequest cameras{.only = nullptr, .overlays = false, .afterRenderHooks = true};
    const double windowPixels = double(window.width) * double(window.height);
    const double scale = std::min(1.0, std::sqrt(m_budget.Pixels() / std::max(windowPixels, 1.0)));
    // Multisampling smooths the stairs that scaling a picture up would widen. A window no
    // larger than the default picture shows its pixels one to one, and on the software
    // renderer multisampling there would cost as much again as the drawing itself (a falling
    // block or stacking frame takes 2.3 times the processor time with it, `bench --window`).
    if (windowPixels <= PixelBudget::DefaultPixels) samples = 0;
    // Larger, the budget allows it only while drawing has room for it.
    m_smoothable = samples > 0;
    if (!m_budget.Smoothing()) samples = 0;
    // Widgets alone are cheap at any size and stay sharp drawn straight into the window, as
    // does a world at full size with nothing to smooth when the window can test depth.
    m_world = FrameHasWorld();
    m_used = m_world && (scale < 1.0 || samples > 0 || !windowDepth);
    if (!m_used) {
        Release();
        DrawCameras(window, cameras);
        DrawOverlays(window);
        return;
    }
    const int width = std::max(int(std::lround(window.width * scale)), 1);
    const int height = std::max(int(std::lround(window.height * scale)), 1);
    Ensure(width, height, samples);
    glBindFramebuffer(GL_FRAMEBUFFER, m_drawFbo);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Names over the world are text: they are drawn afterwards at the window's resolution.
    g_render->worldCanvasesApart = true;
    DrawCameras(Target{m_drawFbo, 0, 0, width, height}, cameras);
    g_render->worldCanvasesApart = false;

    // A multisampled picture is resolved into a buffer of our own first: resolving straight
    // into the window would need the window's exact pixel format.
    GLuint source = m_drawFbo;
    const bool sameSize = width == window.width && height == window.height;
    if (samples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_drawFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolveFbo);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        source = m_resolveFbo;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, window.framebuffer);
    glBlitFramebuffer(0, 0, width, height, window.x, window.y, window.x + window.width,
                      window.y + window.height, GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, window.framebuffer);
    DrawWorldCanvasesOver(window);
    DrawOverlays(window);
}

void SceneBuffer::Record(double drawMs) {
    // Frames of widgets alone say nothing of what the world costs to draw. A world drawn
    // straight into a small window counts: when it is slow there, the budget shrinks below the
    // window and the next frames go through the buffer.
    if (m_world) m_budget.Record(drawMs, m_smoothable);
}

void PixelBudget::Record(double drawMs, bool smoothable) {
    m_overFor = drawMs > Over ? m_overFor + 1 : 0;
    m_overMs = m_overFor > 0 ? m_overMs + drawMs : 0.0;
    m_underFor = drawMs < Under ? m_underFor + 1 : 0;
    m_quickFor = drawMs < Quick ? m_quickFor + 1 : 0;
    if (m_judging > 0) {
        m_judgedMs += drawMs;
        if (--m_judging == 0 && m_judgedMs / HoldFrames > m_beforeCutMs * (1.0 - LeastGain)) {
            m_pixels = m_beforeCut;
            m_floor = m_pixels;
        }
    }
    // Multisampling can cost the software renderer twice the pixels it smooths (a collapsing
    // cannon stage's world takes 23 ms with it, 8.5 without), and losing it shows less than a
    // softer picture would.
    if (m_overFor >= HoldFrames) {
        if (smoothable && m_smoothing) {
            m_smoothing = false;
            m_smoothingTooSlow = true;
        } else if (m_judging == 0 && m_pixels > m_floor * 1.0001) {
            m_beforeCut = m_pixels;
            m_beforeCutMs = m_overMs / m_overFor;
            m_pixels = std::max(m_pixels * 0.8, m_floor);
            m_judging = HoldFrames;
            m_judgedMs = 0.0;
        }
        m_overFor = 0;
        m_overMs = 0.0;
    }
    if (m_underFor >= HoldFrames * 4) {
        m_floor = DefaultPixels * LeastShare;  // quick again: a cut may pay once more
        if (m_pixels < DefaultPixels) {
            m_pixels = std::min(m_pixels * 1.1, DefaultPixels);
            m_quickFor = 0;
        }
        m_underFor = 0;
    }
    if (m_quickFor >= HoldFrames * 4 && m_pixels >= DefaultPixels && smoothable &&
        !m_smoothingTooSlow) {
        m_smoothing = true;
        m_quickFor = 0;
    }
}

}  // namespace engine::render
