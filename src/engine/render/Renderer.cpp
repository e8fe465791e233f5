/*
 * Draws the scene's cameras and their canvases into a target framebuffer, and owns the GL objects
 * that this needs. Initialise fills the shared g_render state and must come first, since the other
 * functions read it. Draw then prepares the frame, walks the cameras in depth order and lays
 * overlays on top. For each camera shown, UseCamera stores the viewport and matrix in g_render,
 * where the mesh, sprite and canvas passes find them. A camera with glow first renders its
 * emitters into small side targets, which are added to its picture near the end.
 */
#include "engine/render/RenderState.h"

#include "engine/core/Log.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <stdexcept>

namespace engine::render {

namespace {

// ---------------------------------------------------------------------------------------------
// Clearing and glow.

/// Fills the viewport with one quad of `program`, blending `bottom` up to `top`; the texture
/// on unit 0 is the caller's.
void DrawViewportQuad(const QuadProgram& program, Color bottom, Color top) {
    // The shared upload list is scratch space here, so whatever it held is lost.
    g_render->upload.clear();
    g_render->upload.push_back({{-1, -1, 0}, {0, 0}, bottom});
    g_render->upload.push_back({{1, -1, 0}, {1, 0}, bottom});
    g_render->upload.push_back({{1, 1, 0}, {1, 1}, top});
    g_render->upload.push_back({{-1, 1, 0}, {0, 1}, top});
    UploadQuads(g_render->upload);
    glUseProgram(program.id);
    // The corners are already in clip space, from -1 to 1, so an identity matrix leaves them at
    // the viewport's edges.
    const Mat4 identity{1.f};
    glUniformMatrix4fv(program.matrix, 1, GL_FALSE, glm::value_ptr(identity));
    glUniform1i(program.texture, 0);
    glDisable(GL_DEPTH_TEST);
    // These corners run counter-clockwise while DrawCamera makes clockwise the front, so back-face
    // culling would drop the quad. Depth test and culling stay off afterwards; a later pass that
    // needs them must enable them.
    glDisable(GL_CULL_FACE);
    DrawQuadRange(0, 1);
}

// Depth writes are off while the quad is drawn, so the freshly cleared depth survives, and on
// again afterwards because glClear also obeys the depth mask.
void DrawGradient(Color bottom, Color top) {
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    DrawViewportQuad(g_render->flat, bottom, top);
    glDepthMask(GL_TRUE);
}

// Relies on the scissor rectangle DrawCamera has set: glClear ignores the viewport, so without the
// scissor one camera would wipe the whole framebuffer.
void Clear(const Camera& camera) {
    switch (camera.clear) {
        case CameraClear::Color:
            glClearColor(camera.background.r, camera.background.g, camera.background.b, 1.f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Gradient:
            // Colour needs no clearing, since the gradient quad overwrites each pixel of the
            // viewport.
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawGradient(camera.background, camera.backgroundTop);
            break;
        case CameraClear::DepthOnly:
            // Keeps the colours of the cameras drawn before, but lets this camera's meshes pass in
            // front of theirs whatever their depth.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Nothing:
            break;
    }
}

/// A colour texture of the glow's size, linearly filtered and clamped.
GLuint GlowTexture(int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The null pointer only reserves storage; the contents are undefined until something is drawn
    // into it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps, and without them the texture would count as
    // incomplete, so this must be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps blur samples past one edge from picking up glow from the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// glowFbo stands for the whole set: zero means nothing is allocated. Zeroing the names makes a
// second call harmless and the next EnsureGlowTargets rebuild.
void ReleaseGlowTargets() {
    if (!g_render->glowFbo) return;
    glDeleteFramebuffers(1, &g_render->glowFbo);
    glDeleteFramebuffers(1, &g_render->glowBlurFbo);
    glDeleteTextures(1, &g_render->glowTex);
    glDeleteTextures(1, &g_render->glowBlurTex);
    glDeleteRenderbuffers(1, &g_render->glowDepth);
    g_render->glowFbo = g_render->glowBlurFbo = g_render->glowTex = g_render->glowBlurTex = 0;
    g_render->glowDepth = 0;
}

/// The emission picture (with depth, so hidden emitters stay hidden) and its blurred copy.
void EnsureGlowTargets(int width, int height) {
    // One set of targets serves all cameras, so cameras whose glow sizes differ make it reallocate
    // whenever the size changes between them.
    if (g_render->glowW == width && g_render->glowH == height && g_render->glowFbo) return;
    ReleaseGlowTargets();
    g_render->glowTex = GlowTexture(width, height);
    g_render->glowBlurTex = GlowTexture(width, height);
    glGenRenderbuffers(1, &g_render->glowDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, g_render->glowDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &g_render->glowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, g_render->glowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g_render->glowTex,
                           0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              g_render->glowDepth);
    // The blur target has no depth buffer, as its only drawing is a viewport quad with the depth
    // test off.
    glGenFramebuffers(1, &g_render->glowBlurFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, g_render->glowBlurFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           g_render->glowBlurTex, 0);
    g_render->glowW = width;
    g_render->glowH = height;
}

// Reads the batches and the opaque list, so CollectMeshes must have run for this camera. A batch
// without a vertex array is passed over.
bool AnyEmission() {
    for (auto& [key, batch] : g_render->batches) {
        if (batch.gpu.vao && Emits(*batch.material)) return true;
    }
    for (const DrawItem& item : g_render->opaque) {
        if (Emits(*item.material)) return true;
    }
    return false;
}

/// Draws the emitting meshes into a small picture and blurs it there, before the camera's own
/// picture is begun: blurring at a sixteenth of the pixels costs little, and the composite then
/// reads one filtered texel a pixel.
bool PrepareGlow(const Camera& camera, const Frustum& frustum) {
    if (!AnyEmission()) return false;
    // Integer division gives 0 for a viewport narrower than GlowDownscale; the floor of 1 keeps
    // the textures from having no size.
    int w = std::max(g_render->vpW / GlowDownscale, 1),
        h = std::max(g_render->vpH / GlowDownscale, 1);
    EnsureGlowTargets(w, h);
    // DrawCamera still needs the full-size viewport after this function, so it is saved here and
    // put back once the emitters are drawn.
    int vpX = g_render->vpX, vpY = g_render->vpY, vpW = g_render->vpW, vpH = g_render->vpH;
    glBindFramebuffer(GL_FRAMEBUFFER, g_render->glowFbo);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    g_render->vpX = 0, g_render->vpY = 0, g_render->vpW = w, g_render->vpH = h;
    DrawOpaque(camera, frustum, true);
    g_render->vpX = vpX, g_render->vpY = vpY, g_render->vpW = vpW, g_render->vpH = vpH;

    glBindFramebuffer(GL_FRAMEBUFFER, g_render->glowBlurFbo);
    // With blending off the quad replaces each pixel, so the blur target needs no clear of its
    // own.
    glDisable(GL_BLEND);
    glUseProgram(g_render->blur.id);
    // One texel in texture coordinates: a picture 320 wide gives a horizontal step of 1/320.
    glUniform2f(g_render->blur.step, 1.f / float(w), 1.f / float(h));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g_render->glowTex);
    DrawViewportQuad(g_render->blur, Color::White, Color::White);
    return true;
}

/// Adds the blurred glow onto the camera's picture.
void CompositeGlow() {
    glEnable(GL_BLEND);
    // Colour is source plus destination, while the destination's alpha is kept. With strength 0.8,
    // a glow of 0.5 over a picture value of 0.3 gives 0.4 + 0.3 = 0.7.
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g_render->glowBlurTex);
    // The strength scales the colour: it may pass 1 (a boost), which alpha could not carry.
    const float strength = RenderSettings::Current().glowIntensity;
    const Color tint{strength, strength, strength, 1.f};
    DrawViewportQuad(g_render->quad, tint, tint);
    glDisable(GL_BLEND);
}

// ---------------------------------------------------------------------------------------------

void RunAfterRender(Camera& camera) {
    // A hook that throws a std::exception is logged under the object's path and the remaining
    // components still run; other exception types pass through to the caller.
    for (const auto& component : camera.Object().Components()) {
        if (!component->Enabled()) continue;
        try {
            component->OnAfterRender();
        } catch (const std::exception& error) {
            Log::Error(camera.Object().Path() + ": " + error.what());
        }
    }
}

/// Whether the camera paints every pixel of the screen before drawing.
bool CoversScreen(const Camera& camera) {
    // The viewport is in fractions of the target. Origin 0,0 with size 1,1 covers it; a height of
    // 0.5 does not, nor does a full-size camera that clears only depth.
    const Rect& v = camera.viewport;
    const bool clears = camera.clear == CameraClear::Color || camera.clear == CameraClear::Gradient;
    return clears && v.x <= 0.f && v.y <= 0.f && v.x + v.width >= 1.f && v.y + v.height >= 1.f;
}

/// The camera's viewport in the target and its view, for the passes that follow.
void UseCamera(const Camera& camera, const Target& target) {
    const Rect& v = camera.viewport;
    // For a target at x 100 and 800 wide, a viewport with x 0.25 and width 0.5 starts at pixel 100
    // + 200 = 300 and is 400 wide. Sizes are at least 1 pixel, so later divisions and allocations
    // never meet zero.
    g_render->vpX = target.x + int(std::lround(v.x * float(target.width)));
    g_render->vpY = target.y + int(std::lround(v.y * float(target.height)));
    g_render->vpW = std::max(int(std::lround(v.width * float(target.width))), 1);
    g_render->vpH = std::max(int(std::lround(v.height * float(target.height))), 1);
    g_render->targetFbo = target.framebuffer;
    // Matrices apply right to left: world to view first, then the projection.
    g_render->viewProj = camera.ProjectionMatrix() * camera.ViewMatrix();
}

// Order matters throughout: meshes are collected before the glow asks whether anything emits, and
// the glow is prepared before the target is bound, because it binds framebuffers of its own.
void DrawCamera(Camera& camera, const Target& target) {
    UseCamera(camera, target);
    const SceneObject& object = camera.Object();
    g_render->cameraPosition = object.Position();
    Quat rotation = object.Rotation();
    g_render->cameraRight = rotation * Vec3{1, 0, 0};
    g_render->cameraUp = rotation * Vec3{0, 1, 0};
    g_render->cameraForward = rotation * Vec3{0, 0, 1};
    Frustum frustum(g_render->viewProj);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    CollectMeshes(camera, frustum);
    const bool glow = camera.glow && PrepareGlow(camera, frustum);

    // PrepareGlow may have left its blur framebuffer and small viewport set, so both are set again
    // before anything reaches the target.
    glBindFramebuffer(GL_FRAMEBUFFER, g_render->targetFbo);
    glViewport(g_render->vpX, g_render->vpY, g_render->vpW, g_render->vpH);
    glEnable(GL_SCISSOR_TEST);
    glScissor(g_render->vpX, g_render->vpY, g_render->vpW, g_render->vpH);
    Clear(camera);
    DrawScreenCanvases(CanvasMode::Background, &camera, target);
    // Winding and culling are set again in case the background canvases changed them.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    DrawOpaque(camera, frustum, false);
    DrawFlatShadows(camera, frustum);
    // Emptied for each camera, or the previous camera's quads would be drawn again from this view.
    g_render->quads.clear();
    g_render->runs.clear();
    CollectSprites(camera);
    CollectTexts(camera);
    CollectParticles(camera);
    DrawTransparent();
    // SceneBuffer sets worldCanvasesApart while it renders at reduced size, then draws these
    // canvases itself through DrawWorldCanvasesOver at the window's resolution.
    if (!g_render->worldCanvasesApart) DrawWorldCanvases(camera, target);
    if (glow) CompositeGlow();
    DrawCameraCanvases(camera, target);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace

// Once the context is gone its objects went with it, and GL must not be called, so the names are
// simply dropped.
OffscreenBuffer::~OffscreenBuffer() {
    if (!m_framebuffer || !gl::ContextAlive()) return;
    glDeleteFramebuffers(1, &m_framebuffer);
    glDeleteRenderbuffers(1, &m_color);
    glDeleteRenderbuffers(1, &m_depth);
}

// Does nothing when the size is unchanged, and then leaves the framebuffer binding alone. After a
// rebuild this buffer stays bound, so callers should bind what they need themselves.
void OffscreenBuffer::Ensure(int width, int height) {
    if (m_framebuffer && m_width == width && m_height == height) return;
    if (m_framebuffer) {
        glDeleteFramebuffers(1, &m_framebuffer);
        glDeleteRenderbuffers(1, &m_color);
        glDeleteRenderbuffers(1, &m_depth);
    }
    glGenFramebuffers(1, &m_framebuffer);
    glGenRenderbuffers(1, &m_color);
    glGenRenderbuffers(1, &m_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("the off-screen framebuffer is incomplete");
    }
    m_width = width;
    m_height = height;
}

PixelImage OffscreenBuffer::Read() const {
    PixelImage image;
    image.width = m_width;
    image.height = m_height;
    // Four bytes a pixel: 2 by 3 pixels take 24 bytes. The cast comes first so the product is
    // computed in size_t rather than int.
    image.pixels.resize(size_t(m_width) * m_height * 4);
    // Only the read binding is changed, and it is reset to 0 at the end; the framebuffer being
    // drawn into stays bound.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL reads from the bottom row up, as PixelImage stores them.
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return image;
}

// Needs a current GL context, as it compiles programs and creates buffers straight away.
void Initialise() {
    g_render = std::make_unique<State>();
    // Every program is built before the first frame, none at its first use mid-game.
    for (size_t v = 0; v < g_render->worlds.size(); ++v)
        g_render->worlds[v].Load(WorldVariant(v));
    g_render->quad.Load(shaders::QuadFragment);
    g_render->flat.Load(shaders::FlatFragment);
    g_render->blur.Load(shaders::GlowFragment);
    glGenVertexArrays(1, &g_render->quadVao);
    glGenBuffers(1, &g_render->quadVbo);
    glGenBuffers(1, &g_render->quadIbo);
    glBindVertexArray(g_render->quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, g_render->quadVbo);
    // The element buffer binding is recorded in the bound vertex array, and each attribute pointer
    // records the current array buffer. Both buffers must therefore be bound after the vertex
    // array and before the pointers are set.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g_render->quadIbo);
    const auto stride = GLsizei(sizeof(UIVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(UIVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(UIVertex, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(UIVertex, color));
    glBindVertexArray(0);
    EnsureQuadCapacity(4096);
    PixelImage white;
    // 4 by 4 texels of four bytes, all 255: opaque white, which leaves a tint unchanged when
    // multiplied with it.
    white.width = white.height = 4;
    white.pixels.assign(4 * 4 * 4, 255);
    // One colour: the nearest texel is the same as a filtered one, and much cheaper to read.
    g_render->white = Texture::FromImage(white, Texture::Filter::Nearest);
    g_render->softDot = Texture::FromImage(SoftDotImage(64));
    // A sampler object overrides a texture's own filter and wrap settings while bound to its unit,
    // so a texture can be tiled without changing its state.
    glGenSamplers(1, &g_render->repeatSampler);
    glSamplerParameteri(g_render->repeatSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(g_render->repeatSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(g_render->repeatSampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(g_render->repeatSampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

// Call it while the context is still current. The state is reset last because the releases above
// it read their names from there; a second call returns at once.
void Shutdown() {
    if (!g_render) return;
    for (auto& [mesh, gpu] : g_render->meshes)
        gpu.Release();
    for (auto& [key, batch] : g_render->batches)
        batch.gpu.Release();
    for (GpuMesh& stream : g_render->streams)
        stream.Release();
    if (g_render->instanceVbo) glDeleteBuffers(1, &g_render->instanceVbo);
    ReleaseGlowTargets();
    glDeleteSamplers(1, &g_render->repeatSampler);
    g_render.reset();
}

// The reference points into g_render, so it is valid only between Initialise and Shutdown.
FrameStats& Stats() {
    return g_render->stats;
}

OffscreenBuffer& ReadBackBuffer() {
    return g_render->readBack;
}

/// The cameras in drawing order, from the last that repaints the whole screen: those before it
/// are hidden by it and not drawn at all (their hooks still run, and read-backs draw on their
/// own). Returns the index of the first one drawn.
size_t SortedCameras(std::vector<Camera*>& cameras) {
    // The caller gets its own copy of the list, so sorting leaves the gathered order alone. The
    // sort is stable: cameras of equal depth keep that order.
    cameras = g_render->cameras;
    SortStable(cameras, [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // If only the cameras at index 0 and 2 of four cover the screen, the result is 2 and the first
    // two are skipped. With no covering camera, or no cameras, it stays 0.
    size_t firstShown = 0;
    for (size_t i = 0; i < cameras.size(); ++i) {
        if (CoversScreen(*cameras[i])) firstShown = i;
    }
    return firstShown;
}

void DrawCameras(const Target& target, const DrawRequest& request) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glDisable(GL_DITHER);
    // A single-camera request ignores depth order and hidden cameras, and runs no hooks.
    if (request.only) {
        DrawCamera(*request.only, target);
        return;
    }
    std::vector<Camera*> cameras;
    const size_t firstShown = SortedCameras(cameras);
    for (size_t i = 0; i < cameras.size(); ++i) {
        Camera* camera = cameras[i];
        if (i >= firstShown) DrawCamera(*camera, target);
        if (request.afterRenderHooks) {
            RunAfterRender(*camera);
            // A hook may have drawn a read-back and left another framebuffer bound.
            glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        }
    }
}

// Uses the same order and the same first camera as DrawCameras, so canvases of hidden cameras stay
// hidden.
void DrawWorldCanvasesOver(const Target& target) {
    std::vector<Camera*> cameras;
    const size_t firstShown = SortedCameras(cameras);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glEnable(GL_SCISSOR_TEST);
    for (size_t i = firstShown; i < cameras.size(); ++i) {
        // The viewport was last computed in the smaller buffer's pixels; this recomputes it in
        // those of the given target.
        UseCamera(*cameras[i], target);
        glViewport(g_render->vpX, g_render->vpY, g_render->vpW, g_render->vpH);
        glScissor(g_render->vpX, g_render->vpY, g_render->vpW, g_render->vpH);
        // The scene's picture reaches the window as colour only, so there is no matching depth to
        // test against.
        DrawWorldCanvases(*cameras[i], target, /*depthTest=*/false);
    }
    glDisable(GL_SCISSOR_TEST);
}

void DrawOverlays(const Target& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glDisable(GL_DITHER);
    // The last camera may have covered only part of the target; overlays span all of it. The
    // scissor keeps them inside the target's rectangle.
    g_render->vpX = target.x, g_render->vpY = target.y, g_render->vpW = target.width,
    g_render->vpH = target.height;
    glEnable(GL_SCISSOR_TEST);
    glScissor(target.x, target.y, target.width, target.height);
    DrawScreenCanvases(CanvasMode::Overlay, nullptr, target);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

// Looks at the lists gathered for the frame, so Prepare must come first. Objects outside the
// cameras' views count too.
bool FrameHasWorld() {
    return !g_render->meshRenderers.empty() || !g_render->sprites.empty() ||
           !g_render->texts.empty() || !g_render->particles.empty();
}

void Draw(const Target& target, const DrawRequest& request) {
    Prepare();
    DrawCameras(target, request);
    if (request.overlays) DrawOverlays(target);
    // Unbinding keeps later element buffer bindings from altering the last vertex array used.
    glBindVertexArray(0);
}

}  // namespace engine::render
