#pragma once
// What the renderer's passes share: GPU copies of meshes, batches, the per-frame lists and the
// state of the draw in progress. Private to render.

#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Particles.h"
#include "engine/render/Renderer.h"
#include "engine/render/Renderers.h"
#include "engine/render/Shaders.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIDraw.h"

#include <glm/glm.hpp>

#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::render {

inline constexpr float LogicalWidth = float(Screen::Width);
inline constexpr float LogicalHeight = float(Screen::Height);
inline constexpr int StableFramesForBatch =
    30;                                       ///< Frames a renderer must stay put to join a batch.
inline constexpr float BatchCellSize = 24.f;  ///< World units; batches are culled per cell.
inline constexpr size_t MergeVertexLimit = 600;  ///< Dynamic meshes up to this size are merged.
inline constexpr GLuint ModelAttribute = 4;  ///< The model matrix: four vec4 attributes from here.
/// The glow is drawn and blurred at an eighth of the size. The software driver pays for a pass
/// off the screen in waiting as much as in pixels, so these passes stay very small; the blur then
/// spreads twice as far on screen, which suits soft halos.
inline constexpr int GlowDownscale = 8;
inline constexpr float ShadowAlpha = 0.32f;
inline constexpr float ShadowSpread = 1.25f;  ///< Footprint size over the object's.
inline constexpr float ShadowFadeHeight =
    5.f;                                     ///< World units above ground at which it is faintest.
inline constexpr float ShadowLift = 0.015f;  ///< Above the ground, against z-fighting.
inline constexpr float TextRaster = 64.f;    ///< Pixels per em world texts are laid out at.
inline const Vec3 DefaultLightDirection = glm::normalize(Vec3{-0.35f, -0.85f, 0.4f});
inline constexpr float DefaultLightIntensity = 0.75f;

/// Compiles and links a program; throws std::runtime_error with the driver's log.
GLuint Link(const char* vertex, const char* fragment);

/// The mesh programs, one a shading kind (the fogged lit one apart) and one for the glow pass.
/// Lit materials without a picture have programs that read no texture: most of the scenery.
enum class WorldVariant { Lit, LitFog, LitPlain, LitFogPlain, Unlit, Gradient, Glow, Count };

struct WorldProgram {
    GLuint id = 0;
    GLint viewProj, textureST, color, color2, emission, texture, lightDirection, lightColor,
        ambientSky, ambientGround, cameraPosition, fog, fogColor, pointCount, pointPosition,
        pointColor, viewportY;
    uint64_t pass = 0;  ///< The pass whose camera, lights and fog the uniforms hold.
    void Load(WorldVariant variant) {
        static constexpr const char* defines[] = {"#define LIT\n",
                                                  "#define LIT\n#define FOG\n",
                                                  "#define LIT\n#define PLAIN\n",
                                                  "#define LIT\n#define FOG\n#define PLAIN\n",
                                                  "#define UNLIT\n",
                                                  "#define GRADIENT\n",
                                                  "#define GLOW\n"};
        const std::string head = std::string("#version 300 es\n") + defines[int(variant)];
        const std::string vertex = head + shaders::WorldVertex;
        const std::string fragment = head + shaders::WorldFragment;
        id = Link(vertex.c_str(), fragment.c_str());
        auto at = [&](const char* name) { return glGetUniformLocation(id, name); };
        viewProj = at("uViewProj");
        textureST = at("uTextureST");
        color = at("uColor");
        color2 = at("uColor2");
        emission = at("uEmission");
        texture = at("uTexture");
        lightDirection = at("uLightDirection");
        lightColor = at("uLightColor");
        ambientSky = at("uAmbientSky");
        ambientGround = at("uAmbientGround");
        cameraPosition = at("uCameraPosition");
        fog = at("uFog");
        fogColor = at("uFogColor");
        pointCount = at("uPointCount");
        pointPosition = at("uPointPosition");
        pointColor = at("uPointColor");
        viewportY = at("uViewportY");
    }
};

struct QuadProgram {
    GLuint id = 0;
    GLint matrix, texture, step;
    void Load(const char* fragment) {
        id = Link(shaders::QuadVertex, fragment);
        matrix = glGetUniformLocation(id, "uMatrix");
        texture = glGetUniformLocation(id, "uTexture");
        step = glGetUniformLocation(id, "uStep");
    }
};

/// A mesh's copy on the GPU.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLuint instancedVao = 0;  ///< The same buffers with model matrices from the instance buffer.
    GLsizei indexCount = 0;
    uint64_t version = 0;
    std::weak_ptr<Mesh> owner;

    /// Points attributes 0-3 of the bound vertex array at `vbo`'s vertices.
    void BindVertexLayout() const {
        const auto stride = GLsizei(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, position));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, normal));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, uv));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, color));
    }
    void Upload(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices) {
        if (!vao) {
            glGenVertexArrays(1, &vao);
            glGenBuffers(1, &vbo);
            glGenBuffers(1, &ibo);
            glBindVertexArray(vao);
            glBindBuffer(GL_ARRAY_BUFFER, vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
            BindVertexLayout();
        } else {
            glBindVertexArray(vao);
            glBindBuffer(GL_ARRAY_BUFFER, vbo);
        }
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
                     GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        gl::CountUpload(vertices.size() * sizeof(Vertex) + indices.size() * sizeof(uint32_t));
        indexCount = GLsizei(indices.size());
        glBindVertexArray(0);
    }
    /// Binds the copy for drawing `count` instances whose matrices start at `byteOffset` in
    /// `instances`.
    void BindInstanced(GLuint instances, size_t byteOffset) {
        if (!instancedVao) {
            glGenVertexArrays(1, &instancedVao);
            glBindVertexArray(instancedVao);
            glBindBuffer(GL_ARRAY_BUFFER, vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
            BindVertexLayout();
            for (GLuint column = 0; column < 4; ++column) {
                glEnableVertexAttribArray(ModelAttribute + column);
                glVertexAttribDivisor(ModelAttribute + column, 1);
            }
        } else {
            glBindVertexArray(instancedVao);
        }
        glBindBuffer(GL_ARRAY_BUFFER, instances);
        for (GLuint column = 0; column < 4; ++column) {
            glVertexAttribPointer(ModelAttribute + column, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                                  (void*)(byteOffset + column * sizeof(Vec4)));
        }
    }
    void Release() {
        if (instancedVao) glDeleteVertexArrays(1, &instancedVao);
        instancedVao = 0;
        if (!vao) return;
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
        vao = vbo = ibo = 0;
    }
};

/// Renderers that have stopped moving, merged in world space per material, layer and cell.
struct StaticBatch {
    GpuMesh gpu;
    uint64_t signature = 0;
    Bounds bounds;
    int triangles = 0;
    std::shared_ptr<Material> material;
    int layer = 0;
    uint64_t seenFrame = 0;
    // Filled while gathering, before the signature is compared.
    std::vector<MeshRenderer*> members;
    uint64_t pendingSignature = 0;
};

/// How long a renderer has stayed put.
struct Track {
    std::weak_ptr<LifeToken> life;  ///< Which renderer: a new one may reuse a freed address.
    uint64_t transformVersion = 0;
    uint64_t meshVersion = 0;
    const Mesh* mesh = nullptr;
    int stableFrames = 0;
    uint64_t seenFrame = 0;
    Bounds bounds;  ///< World bounds as of transformVersion.
};

struct BatchKey {
    const Material* material;
    int layer;
    int cellX, cellZ;
    bool operator==(const BatchKey&) const = default;
};
struct BatchKeyHash {
    size_t operator()(const BatchKey& key) const {
        size_t h = std::hash<const void*>()(key.material);
        h ^= size_t(key.layer) * 0x9E3779B97F4A7C15ull;
        h ^= (size_t(uint32_t(key.cellX)) << 20) ^ (size_t(uint32_t(key.cellZ)) << 40);
        return h;
    }
};

inline uint64_t Mix(uint64_t hash, uint64_t value) {
    hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    return hash;
}

/// One mesh to draw on its own.
struct DrawItem {
    MeshRenderer* renderer;
    const Material* material;
    float distance;
    Mat4 model;
};

/// A run of camera-facing or flat quads (sprites, texts, particles) sorted with the
/// transparent meshes.
struct QuadRun {
    float distance;
    int order;            ///< Sprites' sorting order; lower draws first.
    size_t first, count;  ///< In quads of the scratch list.
    Texture* texture;
    bool additive;
};

/// Small dynamic meshes of one material merged for this camera.
struct MergedRun {
    const Material* material;
    size_t stream;  ///< Index into the stream buffers.
    int triangles;
};

/// Copies of one mesh in one material, drawn at once with a model matrix each.
struct InstancedRun {
    const Material* material;
    MeshRenderer* renderer;  ///< The first copy: whose mesh is drawn.
    size_t first;            ///< Into the instance matrices.
    int count;
    bool mirrored;  ///< Every copy turns its winding around.
};

struct TransparentItem {
    int order;  ///< Render queue or sorting order, before distance.
    float distance;
    int mesh;  ///< Index into the transparent meshes, or -1.
    int run;   ///< Index into the quad runs, or -1.
};

struct Frustum {
    std::array<Vec4, 6> planes;
    explicit Frustum(const Mat4& m) {
        Mat4 t = glm::transpose(m);
        planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    }
    bool Sees(const Bounds& b) const {
        for (const Vec4& p : planes) {
            Vec3 far{p.x > 0 ? b.max.x : b.min.x, p.y > 0 ? b.max.y : b.min.y,
                     p.z > 0 ? b.max.z : b.min.z};
            if (glm::dot(Vec3(p), far) + p.w < 0.f) return false;
        }
        return true;
    }
};

struct Lighting {
    Vec3 direction = DefaultLightDirection;
    Vec3 color{1.f};
    int pointCount = 0;
    std::array<Vec4, 4> pointPosition{};
    std::array<Vec3, 4> pointColor{};
};

inline Vec3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

/// Insertion sort that keeps equal items in order; the lists are short (cameras, canvases).
template <class T, class Less>
void SortStable(std::vector<T>& items, Less less) {
    for (size_t i = 1; i < items.size(); ++i) {
        for (size_t j = i; j > 0 && less(items[j], items[j - 1]); --j)
            std::swap(items[j], items[j - 1]);
    }
}

struct State {
    std::array<WorldProgram, size_t(WorldVariant::Count)> worlds;
    /// The cameras leave their world canvases out: the window draws them afterwards at its own
    /// resolution, over the scaled-up picture of the world.
    bool worldCanvasesApart = false;
    WorldProgram* boundWorld = nullptr;  ///< The mesh program in use, if one is.
    uint64_t worldPass = 0;              ///< Counts mesh passes, for stale uniforms.
    bool glowPass = false;
    QuadProgram quad;
    QuadProgram flat;  ///< Quads of one colour: no texture read.
    QuadProgram blur;
    GLuint quadVao = 0, quadVbo = 0, quadIbo = 0;
    GLuint repeatSampler = 0;  ///< Linear filtering, repeating in both directions.
    size_t quadCapacity = 0;   ///< Quads the index buffer covers.
    size_t quadVboBytes = 0;
    std::shared_ptr<Texture> white;
    std::shared_ptr<Texture> softDot;
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<BatchKey, StaticBatch, BatchKeyHash> batches;
    std::unordered_map<const MeshRenderer*, Track> tracks;
    FrameStats stats;
    Lighting lighting;
    // What this frame shows, gathered in one pass over the shown objects. These and the
    // scratch lists below keep their memory between frames, so drawing does not allocate.
    std::vector<MeshRenderer*> meshRenderers;
    std::vector<Light*> lights;
    std::vector<SpriteRenderer*> sprites;
    std::vector<TextMesh*> texts;
    std::vector<ParticleSystem*> particles;
    std::vector<Camera*> cameras;
    std::vector<Canvas*> canvases;
    std::vector<Canvas*> canvasScratch;
    std::vector<MeshRenderer*> dynamic;
    struct ShadowCaster {
        MeshRenderer* renderer;
        Bounds bounds;
    };
    std::vector<ShadowCaster> shadowCasters;
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    std::vector<DrawItem> singles;
    std::vector<DrawItem> leftovers;  ///< Of one material, while grouping.
    std::vector<const DrawItem*> copies;
    std::vector<MergedRun> merged;
    std::vector<GpuMesh> streams;
    std::vector<InstancedRun> instanced;
    std::vector<Mat4> instances;  ///< Model matrices of the instanced runs, in their order.
    GLuint instanceVbo = 0;
    size_t instanceVboBytes = 0;
    Mesh scratch;
    std::vector<QuadRun> runs;
    std::vector<TransparentItem> sorted;
    std::vector<UIVertex> quads;
    std::vector<UIVertex> upload;
    UIDrawList uiList;
    // Glow targets.
    GLuint glowFbo = 0, glowTex = 0, glowDepth = 0, glowBlurFbo = 0, glowBlurTex = 0;
    int glowW = 0, glowH = 0;
    // Camera of the draw in progress.
    Mat4 viewProj{1.f};
    Vec3 cameraPosition{0.f};
    Vec3 cameraRight{1.f, 0.f, 0.f}, cameraUp{0.f, 1.f, 0.f}, cameraForward{0.f, 0.f, 1.f};
    int vpX = 0, vpY = 0, vpW = 1, vpH = 1;  ///< Camera viewport in target pixels.
    GLuint targetFbo = 0;
    const Material* boundMaterial = nullptr;  ///< Saves rebinding the same material.
    OffscreenBuffer readBack;                 ///< Exact-size buffer of camera read-backs.
};

/// The renderer's state, alive between Initialise and Shutdown.
extern std::unique_ptr<State> g_render;

// Buffers and textures (GpuResources.cpp).
PixelImage SoftDotImage(int size);
GLuint TextureHandle(Texture* texture);
GpuMesh& MeshOnGpu(const std::shared_ptr<Mesh>& mesh);
void EnsureQuadCapacity(size_t quadCount);
/// Uploads quads (four vertices each) for the draws that follow.
void UploadQuads(const std::vector<UIVertex>& vertices);
void DrawQuadRange(size_t first, size_t count);
void SetBlend(BlendMode mode);
void AddQuad(std::vector<UIVertex>& out, Vec3 centre, Vec3 right, Vec3 up, const Rect& uv,
             Color color);

// Gathering (SceneGather.cpp).
/// Finds what is drawn and sorts renderers into static batches and single draws.
void Prepare();

// Meshes (MeshPass.cpp).
/// Begins drawing meshes: the programs take this pass's camera, lights and fog when first used.
void UseWorldProgram(bool glowPass);
void DrawMeshItem(const DrawItem& item);
/// Draws copies of one mesh in one material (SameCopies) in the order given, at once.
void DrawMeshCopies(const std::vector<const DrawItem*>& items);
bool SameCopies(const DrawItem& a, const DrawItem& b);
bool Emits(const Material& material);
void CollectMeshes(const Camera& camera, const Frustum& frustum);
void DrawOpaque(const Camera& camera, const Frustum& frustum, bool glowPass);

// Quads in the world (QuadPass.cpp).
void DrawFlatShadows(const Camera& camera, const Frustum& frustum);
void CollectSprites(const Camera& camera);
void CollectTexts(const Camera& camera);
void CollectParticles(const Camera& camera);
void DrawTransparent();

// Canvases (CanvasPass.cpp).
void DrawScreenCanvases(CanvasMode mode, const Camera* camera, const Target& target);
void DrawCameraCanvases(const Camera& camera, const Target& target);
void DrawWorldCanvases(const Camera& camera, const Target& target, bool depthTest = true);

}  // namespace engine::render
