#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Particles.h"
#include "engine/render/Renderers.h"
#include "engine/render/Shaders.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <unordered_map>

namespace engine::render {

namespace {

constexpr float LogicalWidth = float(Screen::Width);
constexpr float LogicalHeight = float(Screen::Height);
constexpr int StableFramesForBatch = 30;   ///< Frames a renderer must stay put to join a batch.
constexpr float BatchCellSize = 24.f;      ///< World units; batches are culled per cell.
constexpr int GlowDownscale = 4;           ///< The glow is blurred at a quarter of the size.
constexpr float ShadowAlpha = 0.32f;
constexpr float ShadowSpread = 1.25f;      ///< Footprint size over the object's.
constexpr float ShadowFadeHeight = 5.f;    ///< World units above ground at which it is faintest.
constexpr float ShadowLift = 0.015f;       ///< Above the ground, against z-fighting.
constexpr float TextRaster = 64.f;         ///< Pixels per em world texts are laid out at.
const Vec3 DefaultLightDirection = glm::normalize(Vec3{-0.35f, -0.85f, 0.4f});
constexpr float DefaultLightIntensity = 0.75f;

GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader does not compile: ") + log);
    }
    return shader;
}

GLuint Link(const char* vertex, const char* fragment) {
    GLuint program = glCreateProgram();
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader program does not link: ") + log);
    }
    return program;
}

struct WorldProgram {
    GLuint id = 0;
    GLint viewProj, model, normalMatrix, textureST, shading, glowPass, color, color2, emission,
        texture, lightDirection, lightColor, ambientSky, ambientGround, cameraPosition, fog, fogColor,
        pointCount, pointPosition, pointColor, viewportY;
    void Load() {
        id = Link(shaders::WorldVertex, shaders::WorldFragment);
        auto at = [&](const char* name) { return glGetUniformLocation(id, name); };
        viewProj = at("uViewProj");
        model = at("uModel");
        normalMatrix = at("uNormalMatrix");
        textureST = at("uTextureST");
        shading = at("uShading");
        glowPass = at("uGlowPass");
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
    GLsizei indexCount = 0;
    uint64_t version = 0;
    std::weak_ptr<Mesh> owner;

    void Upload(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices) {
        if (!vao) {
            glGenVertexArrays(1, &vao);
            glGenBuffers(1, &vbo);
            glGenBuffers(1, &ibo);
            glBindVertexArray(vao);
            glBindBuffer(GL_ARRAY_BUFFER, vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
            const auto stride = GLsizei(sizeof(Vertex));
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, position));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, normal));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, uv));
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, color));
        } else {
            glBindVertexArray(vao);
            glBindBuffer(GL_ARRAY_BUFFER, vbo);
        }
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
                     GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        indexCount = GLsizei(indices.size());
        glBindVertexArray(0);
    }
    void Release() {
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

struct Track {
    uint64_t transformVersion = 0;
    uint64_t meshVersion = 0;
    const Mesh* mesh = nullptr;
    int stableFrames = 0;
    uint64_t seenFrame = 0;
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

uint64_t Mix(uint64_t hash, uint64_t value) {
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
    size_t first, count;  ///< In quads of the scratch list.
    Texture* texture;
    bool additive;
};

struct TransparentItem {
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
            Vec3 far{p.x > 0 ? b.max.x : b.min.x, p.y > 0 ? b.max.y : b.min.y, p.z > 0 ? b.max.z : b.min.z};
            if (glm::dot(Vec3(p), far) + p.w < 0.f) return false;
        }
        return true;
    }
};

Bounds TransformBounds(const Bounds& local, const Mat4& m) {
    Vec3 centre = Vec3(m * Vec4(local.Center(), 1.f));
    Vec3 half = local.Size() * 0.5f;
    Vec3 extent{0.f};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) extent[i] += std::abs(m[j][i]) * half[j];
    }
    return {centre - extent, centre + extent};
}

struct Lighting {
    Vec3 direction = DefaultLightDirection;
    Vec3 color{1.f};
    int pointCount = 0;
    std::array<Vec4, 4> pointPosition{};
    std::array<Vec3, 4> pointColor{};
};

Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

/// Insertion sort that keeps equal items in order; the lists are short (cameras, canvases).
template <class T, class Less>
void SortStable(std::vector<T>& items, Less less) {
    for (size_t i = 1; i < items.size(); ++i) {
        for (size_t j = i; j > 0 && less(items[j], items[j - 1]); --j) std::swap(items[j], items[j - 1]);
    }
}

struct State {
    WorldProgram world;
    QuadProgram quad;
    QuadProgram blur;
    GLuint quadVao = 0, quadVbo = 0, quadIbo = 0;
    size_t quadCapacity = 0;      ///< Quads the index buffer covers.
    size_t quadVboBytes = 0;
    std::shared_ptr<Texture> white;
    std::shared_ptr<Texture> softDot;
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<BatchKey, StaticBatch, BatchKeyHash> batches;
    std::unordered_map<const MeshRenderer*, Track> tracks;
    uint64_t preparedFrame = ~0ull;
    uint64_t drawSerial = 0;
    FrameStats stats;
    Lighting lighting;
    // Scratch lists kept between frames so drawing does not allocate.
    std::vector<MeshRenderer*> dynamic;
    std::vector<MeshRenderer*> shadowCasters;
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    std::vector<QuadRun> runs;
    std::vector<TransparentItem> sorted;
    std::vector<UIVertex> quads;
    std::vector<UIVertex> upload;
    std::vector<Vertex> mergeVertices;
    std::vector<uint32_t> mergeIndices;
    UIDrawList uiList;
    // Glow targets.
    GLuint glowFbo[2] = {0, 0}, glowTex[2] = {0, 0}, glowDepth = 0;
    int glowW = 0, glowH = 0;
    // Camera of the draw in progress.
    Mat4 viewProj{1.f};
    Vec3 cameraPosition{0.f};
    Vec3 cameraRight{1.f, 0.f, 0.f}, cameraUp{0.f, 1.f, 0.f}, cameraForward{0.f, 0.f, 1.f};
    int vpX = 0, vpY = 0, vpW = 1, vpH = 1;  ///< Camera viewport in target pixels.
    GLuint targetFbo = 0;
};

State* g = nullptr;

PixelImage SoftDotImage(int size) {
    PixelImage image;
    image.width = image.height = size;
    image.pixels.assign(size_t(size) * size * 4, 255);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float dx = (float(x) + 0.5f) / float(size) * 2.f - 1.f;
            float dy = (float(y) + 0.5f) / float(size) * 2.f - 1.f;
            float r = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(1.f - r, 0.f, 1.f);
            image.pixels[(size_t(y) * size + x) * 4 + 3] = uint8_t(std::lround(a * a * (3.f - 2.f * a) * 255.f));
        }
    }
    return image;
}

GLuint TextureHandle(Texture* texture) {
    if (!texture) texture = g->white.get();
    return texture->Handle();
}

GpuMesh& MeshOnGpu(const std::shared_ptr<Mesh>& mesh) {
    GpuMesh& gpu = g->meshes[mesh.get()];
    auto owner = gpu.owner.lock();
    if (owner != mesh || gpu.version != mesh->Version()) {
        gpu.owner = mesh;
        gpu.Upload(mesh->vertices, mesh->indices);
        gpu.version = mesh->Version();
    }
    return gpu;
}

void EnsureQuadCapacity(size_t quadCount) {
    if (quadCount <= g->quadCapacity) return;
    size_t capacity = std::max<size_t>(4096, g->quadCapacity);
    while (capacity < quadCount) capacity *= 2;
    std::vector<uint32_t> indices(capacity * 6);
    for (size_t q = 0; q < capacity; ++q) {
        auto base = uint32_t(q * 4);
        const uint32_t pattern[6] = {0, 1, 2, 0, 2, 3};
        for (int i = 0; i < 6; ++i) indices[q * 6 + i] = base + pattern[i];
    }
    glBindVertexArray(g->quadVao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->quadIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    g->quadCapacity = capacity;
}

/// Uploads quads (four vertices each) for the draws that follow.
void UploadQuads(const std::vector<UIVertex>& vertices) {
    EnsureQuadCapacity(vertices.size() / 4);
    glBindBuffer(GL_ARRAY_BUFFER, g->quadVbo);
    size_t bytes = vertices.size() * sizeof(UIVertex);
    if (bytes > g->quadVboBytes) {
        g->quadVboBytes = std::max(bytes, g->quadVboBytes * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g->quadVboBytes), nullptr, GL_STREAM_DRAW);
    }
    // Orphaning keeps the driver from waiting on the previous draw.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g->quadVboBytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices.data());
}

void DrawQuadRange(size_t first, size_t count) {
    if (count == 0) return;
    glBindVertexArray(g->quadVao);
    glDrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(first * 6 * sizeof(uint32_t)));
    g->stats.drawCalls++;
    g->stats.triangles += int(count * 2);
}

void SetBlend(BlendMode mode) {
    if (mode == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    if (mode == BlendMode::Additive) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void AddQuad(std::vector<UIVertex>& out, Vec3 centre, Vec3 right, Vec3 up, const Rect& uv, Color color) {
    out.push_back({centre - right - up, {uv.x, uv.y}, color});
    out.push_back({centre + right - up, {uv.x + uv.width, uv.y}, color});
    out.push_back({centre + right + up, {uv.x + uv.width, uv.y + uv.height}, color});
    out.push_back({centre - right + up, {uv.x, uv.y + uv.height}, color});
}

// ---------------------------------------------------------------------------------------------
// Gathering once a frame.

void GatherLights() {
    Lighting& lighting = g->lighting;
    lighting = Lighting{};
    bool haveKey = false;
    Color keyDefault = Color::Hex("#FFF1DC");
    lighting.color = Rgb(keyDefault) * DefaultLightIntensity;
    for (Light* light : FindObjectsOfType<Light>()) {
        if (!light->Enabled()) continue;
        Vec3 color = Rgb(light->color) * light->intensity;
        if (light->kind == LightKind::Directional) {
            if (haveKey) continue;
            haveKey = true;
            lighting.direction = glm::normalize(light->Object().Forward());
            lighting.color = color;
        } else if (lighting.pointCount < 4) {
            int i = lighting.pointCount++;
            lighting.pointPosition[i] = Vec4(light->Object().Position(), std::max(light->range, 0.01f));
            lighting.pointColor[i] = color;
        }
    }
}

/// Sorts this frame's renderers into static batches and single draws.
void Prepare() {
    uint64_t frame = Time::FrameCount();
    ++g->drawSerial;
    if (g->preparedFrame == frame && frame != 0) return;
    g->preparedFrame = frame;
    GatherLights();
    g->dynamic.clear();
    g->shadowCasters.clear();
    for (auto& [key, batch] : g->batches) {
        batch.members.clear();
        batch.pendingSignature = 0;
    }
    for (MeshRenderer* renderer : FindObjectsOfType<MeshRenderer>()) {
        if (!renderer->Enabled() || !renderer->mesh || !renderer->material) continue;
        if (renderer->flatShadow) g->shadowCasters.push_back(renderer);
        Track& track = g->tracks[renderer];
        const SceneObject& object = renderer->Object();
        if (track.transformVersion != object.TransformVersion() || track.mesh != renderer->mesh.get() ||
            track.meshVersion != renderer->mesh->Version()) {
            track.transformVersion = object.TransformVersion();
            track.mesh = renderer->mesh.get();
            track.meshVersion = renderer->mesh->Version();
            track.stableFrames = 0;
        } else if (track.seenFrame + 1 == frame || track.seenFrame == frame) {
            track.stableFrames++;
        }
        track.seenFrame = frame;
        const Material& material = *renderer->material;
        if (track.stableFrames < StableFramesForBatch || material.blend != BlendMode::Opaque) {
            g->dynamic.push_back(renderer);
            continue;
        }
        Vec3 centre = renderer->WorldBounds().Center();
        BatchKey key{&material, object.Layer(), int(std::floor(centre.x / BatchCellSize)),
                     int(std::floor(centre.z / BatchCellSize))};
        StaticBatch& batch = g->batches[key];
        batch.members.push_back(renderer);
        batch.pendingSignature = Mix(Mix(Mix(batch.pendingSignature, reinterpret_cast<uintptr_t>(renderer)),
                                         track.transformVersion),
                                     Mix(reinterpret_cast<uintptr_t>(track.mesh), track.meshVersion));
        batch.seenFrame = frame;
    }
    // Rebuild batches whose members changed; drop empty ones.
    for (auto it = g->batches.begin(); it != g->batches.end();) {
        StaticBatch& batch = it->second;
        if (batch.members.empty()) {
            batch.gpu.Release();
            it = g->batches.erase(it);
            continue;
        }
        if (batch.pendingSignature != batch.signature || !batch.gpu.vao) {
            Mesh merged;
            batch.bounds = batch.members.front()->WorldBounds();
            for (MeshRenderer* member : batch.members) {
                merged.Merge(*member->mesh, member->Object().LocalToWorld());
                batch.bounds.Encapsulate(member->WorldBounds());
            }
            batch.gpu.Upload(merged.vertices, merged.indices);
            batch.triangles = int(merged.indices.size() / 3);
            batch.signature = batch.pendingSignature;
            batch.material = batch.members.front()->material;
            batch.layer = it->first.layer;
        }
        ++it;
    }
    // Forget renderers not seen for a while, and GPU copies of meshes nobody holds.
    if (frame % 300 == 0) {
        std::erase_if(g->tracks, [frame](const auto& entry) { return entry.second.seenFrame + 2 < frame; });
        for (auto it = g->meshes.begin(); it != g->meshes.end();) {
            if (!it->second.owner.expired()) {
                ++it;
                continue;
            }
            it->second.Release();
            it = g->meshes.erase(it);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Meshes.

void UseWorldProgram(bool glowPass) {
    const WorldProgram& p = g->world;
    glUseProgram(p.id);
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(g->viewProj));
    glUniform1i(p.texture, 0);
    glUniform1i(p.glowPass, glowPass ? 1 : 0);
    const RenderSettings& settings = RenderSettings::Current();
    const Lighting& lighting = g->lighting;
    glUniform3fv(p.lightDirection, 1, glm::value_ptr(lighting.direction));
    glUniform3fv(p.lightColor, 1, glm::value_ptr(lighting.color));
    Vec3 sky = Rgb(settings.ambientSky) * settings.ambientIntensity;
    Vec3 ground = Rgb(settings.ambientGround) * settings.ambientIntensity;
    glUniform3fv(p.ambientSky, 1, glm::value_ptr(sky));
    glUniform3fv(p.ambientGround, 1, glm::value_ptr(ground));
    glUniform3fv(p.cameraPosition, 1, glm::value_ptr(g->cameraPosition));
    glUniform3f(p.fog, settings.fogStart, settings.fogEnd, settings.fog ? 1.f : 0.f);
    glUniform3fv(p.fogColor, 1, &settings.fogColor.r);
    glUniform1i(p.pointCount, lighting.pointCount);
    glUniform4fv(p.pointPosition, 4, glm::value_ptr(lighting.pointPosition[0]));
    glUniform3fv(p.pointColor, 4, glm::value_ptr(lighting.pointColor[0]));
    glUniform2f(p.viewportY, float(g->vpY), float(g->vpH));
    glActiveTexture(GL_TEXTURE0);
}

const Material* g_boundMaterial = nullptr;

void BindMaterial(const Material& material) {
    if (g_boundMaterial == &material) return;
    g_boundMaterial = &material;
    const WorldProgram& p = g->world;
    glUniform1i(p.shading, int(material.shader));
    glUniform4fv(p.color, 1, &material.color.r);
    glUniform4fv(p.color2, 1, &material.color2.r);
    glUniform3fv(p.emission, 1, &material.emission.r);
    glUniform4f(p.textureST, material.textureScale.x, material.textureScale.y, material.textureOffset.x,
                material.textureOffset.y);
    glBindTexture(GL_TEXTURE_2D, TextureHandle(material.texture.get()));
    if (material.doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
    }
    glDepthMask(material.depthWrite ? GL_TRUE : GL_FALSE);
}

void SetModel(const Mat4& model) {
    const WorldProgram& p = g->world;
    glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(model));
    glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
}

void DrawMeshItem(const DrawItem& item) {
    BindMaterial(*item.material);
    SetModel(item.model);
    GpuMesh& gpu = MeshOnGpu(item.renderer->mesh);
    // A mirrored transform turns the winding around.
    bool mirrored = glm::determinant(glm::mat3(item.model)) < 0.f;
    if (mirrored) glFrontFace(GL_CCW);
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    if (mirrored) glFrontFace(GL_CW);
    g->stats.drawCalls++;
    g->stats.triangles += gpu.indexCount / 3;
}

/// Opaque meshes; the glow pass draws the same with emission only.
void DrawOpaque(const Camera& camera, const Frustum& frustum, bool glowPass) {
    UseWorldProgram(glowPass);
    g_boundMaterial = nullptr;
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    SetModel(Mat4{1.f});
    for (auto& [key, batch] : g->batches) {
        if (!(camera.cullingMask & (1u << batch.layer)) || !frustum.Sees(batch.bounds)) continue;
        BindMaterial(*batch.material);
        SetModel(Mat4{1.f});
        glBindVertexArray(batch.gpu.vao);
        glDrawElements(GL_TRIANGLES, batch.gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        g->stats.drawCalls++;
        g->stats.triangles += batch.triangles;
    }
    for (const DrawItem& item : g->opaque) DrawMeshItem(item);
    glDepthMask(GL_TRUE);
}

void CollectMeshes(const Camera& camera, const Frustum& frustum) {
    g->opaque.clear();
    g->transparent.clear();
    for (MeshRenderer* renderer : g->dynamic) {
        const SceneObject& object = renderer->Object();
        if (!(camera.cullingMask & (1u << object.Layer()))) continue;
        const Mat4& model = object.LocalToWorld();
        Bounds bounds = TransformBounds(renderer->mesh->GetBounds(), model);
        if (!frustum.Sees(bounds)) continue;
        float distance = glm::dot(bounds.Center() - g->cameraPosition, g->cameraForward);
        DrawItem item{renderer, renderer->material.get(), distance, model};
        if (item.material->blend == BlendMode::Opaque) {
            g->opaque.push_back(item);
        } else {
            g->transparent.push_back(item);
        }
    }
    std::sort(g->opaque.begin(), g->opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
        if (a.material != b.material) return a.material < b.material;
        return a.distance < b.distance;
    });
}

// ---------------------------------------------------------------------------------------------
// Quads in the world: shadows, sprites, texts, particles.

void DrawFlatShadows(const Camera& camera, const Frustum& frustum) {
    g->quads.clear();
    for (MeshRenderer* renderer : g->shadowCasters) {
        if (!(camera.cullingMask & (1u << renderer->Object().Layer()))) continue;
        Bounds bounds = renderer->WorldBounds();
        float ground = renderer->shadowHeight + ShadowLift;
        Vec3 centre{bounds.Center().x, ground, bounds.Center().z};
        Vec3 half = bounds.Size() * 0.5f * ShadowSpread;
        Bounds footprint{centre - Vec3{half.x, 0.01f, half.z}, centre + Vec3{half.x, 0.01f, half.z}};
        if (!frustum.Sees(footprint)) continue;
        float height = std::max(bounds.min.y - renderer->shadowHeight, 0.f);
        float fade = std::clamp(1.f - height / ShadowFadeHeight, 0.25f, 1.f);
        AddQuad(g->quads, centre, {half.x, 0.f, 0.f}, {0.f, 0.f, half.z}, {0, 0, 1, 1},
                Color{0.05f, 0.06f, 0.15f, ShadowAlpha * fade});
    }
    if (g->quads.empty()) return;
    UploadQuads(g->quads);
    glUseProgram(g->quad.id);
    glUniformMatrix4fv(g->quad.matrix, 1, GL_FALSE, glm::value_ptr(g->viewProj));
    glUniform1i(g->quad.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g->softDot->Handle());
    SetBlend(BlendMode::Transparent);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.f, -1.f);
    DrawQuadRange(0, g->quads.size() / 4);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
}

void PushRun(size_t first, Texture* texture, bool additive, Vec3 position) {
    size_t count = g->quads.size() / 4 - first;
    if (count == 0) return;
    float distance = glm::dot(position - g->cameraPosition, g->cameraForward);
    g->runs.push_back({distance, first, count, texture, additive});
}

void CollectSprites(const Camera& camera) {
    for (SpriteRenderer* sprite : FindObjectsOfType<SpriteRenderer>()) {
        if (!sprite->Enabled() || !sprite->sprite) continue;
        const SceneObject& object = sprite->Object();
        if (!(camera.cullingMask & (1u << object.Layer()))) continue;
        size_t first = g->quads.size() / 4;
        Vec3 scale = object.LossyScale();
        Vec3 centre = object.Position();
        Vec3 right, up;
        if (sprite->billboard) {
            right = g->cameraRight * (sprite->size.x * 0.5f * scale.x);
            up = g->cameraUp * (sprite->size.y * 0.5f * scale.y);
        } else {
            right = object.TransformDirection({sprite->size.x * 0.5f, 0.f, 0.f});
            up = object.TransformDirection({0.f, sprite->size.y * 0.5f, 0.f});
        }
        AddQuad(g->quads, centre, right, up, sprite->sprite->uv, sprite->color);
        PushRun(first, sprite->sprite->texture.get(), false, centre);
    }
}

void CollectTexts(const Camera& camera) {
    auto meshes = FindObjectsOfType<TextMesh>();
    if (meshes.empty()) return;
    const std::shared_ptr<Font>& font = Font::Default();
    static const Vec2 outlineOffsets[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7f, 0.7f}, {-0.7f, 0.7f},
                                           {0.7f, -0.7f}, {-0.7f, -0.7f}};
    for (TextMesh* text : meshes) {
        if (!text->Enabled() || text->text.empty()) continue;
        const SceneObject& object = text->Object();
        if (!(camera.cullingMask & (1u << object.Layer()))) continue;
        TextStyle style;
        style.size = TextRaster;
        style.color = text->color;
        style.wrap = false;
        TextLayout layout = font->Layout(text->text, {0.f, 0.f}, style);
        float unit = text->fontSize / TextRaster;
        Vec3 scale = object.LossyScale();
        Vec3 right = text->billboard ? g->cameraRight * scale.x : object.TransformDirection({1, 0, 0});
        Vec3 up = text->billboard ? g->cameraUp * scale.y : object.TransformDirection({0, 1, 0});
        Vec3 origin = object.Position();
        Vec2 centreOffset{layout.size.x * 0.5f, -layout.size.y * 0.5f};
        size_t first = g->quads.size() / 4;
        auto emit = [&](Vec2 shift, bool outline) {
            for (const GlyphQuad& glyph : layout.glyphs) {
                Vec2 c = (glyph.rect.Center() - centreOffset + shift) * unit;
                Vec3 centre = origin + right * c.x + up * c.y;
                Color color = outline ? text->outline.WithAlpha(text->outline.a * glyph.color.a) : glyph.color;
                AddQuad(g->quads, centre, right * (glyph.rect.width * 0.5f * unit),
                        up * (glyph.rect.height * 0.5f * unit), glyph.uv, color);
            }
        };
        if (text->outline.a > 0.f) {
            for (Vec2 offset : outlineOffsets) emit(offset * (TextRaster * 0.06f), true);
        }
        emit({0.f, 0.f}, false);
        PushRun(first, font->Atlas().get(), false, origin);
    }
}

void CollectParticles(const Camera& camera) {
    for (ParticleSystem* system : FindObjectsOfType<ParticleSystem>()) {
        if (!system->Enabled() || system->Live().empty()) continue;
        const SceneObject& object = system->Object();
        if (!(camera.cullingMask & (1u << object.Layer()))) continue;
        size_t first = g->quads.size() / 4;
        const Mat4& toWorld = object.LocalToWorld();
        Rect uv = system->sprite ? system->sprite->uv : Rect{0, 0, 1, 1};
        for (const ParticleSystem::Particle& particle : system->Live()) {
            float t = particle.life > 0.f ? std::clamp(particle.age / particle.life, 0.f, 1.f) : 1.f;
            float size = system->size + (system->sizeEnd - system->size) * t;
            if (size <= 0.f) continue;
            Color color = Color::Lerp(system->color, system->colorEnd, t);
            Vec3 position = system->worldSpace ? particle.position : Vec3(toWorld * Vec4(particle.position, 1.f));
            AddQuad(g->quads, position, g->cameraRight * (size * 0.5f), g->cameraUp * (size * 0.5f), uv, color);
        }
        Texture* texture = system->sprite ? system->sprite->texture.get() : g->softDot.get();
        PushRun(first, texture, system->additive, object.Position());
    }
}

void DrawTransparent() {
    g->sorted.clear();
    for (size_t i = 0; i < g->transparent.size(); ++i) g->sorted.push_back({g->transparent[i].distance, int(i), -1});
    for (size_t i = 0; i < g->runs.size(); ++i) g->sorted.push_back({g->runs[i].distance, -1, int(i)});
    if (g->sorted.empty()) return;
    // Far to near; equal distances keep their gathering order.
    std::sort(g->sorted.begin(), g->sorted.end(), [](const TransparentItem& a, const TransparentItem& b) {
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.mesh != b.mesh ? a.mesh < b.mesh : a.run < b.run;
    });
    // Quads go up in sorted order so neighbouring runs with one texture share a draw.
    g->upload.clear();
    for (TransparentItem& item : g->sorted) {
        if (item.run < 0) continue;
        QuadRun& run = g->runs[size_t(item.run)];
        size_t start = g->upload.size() / 4;
        g->upload.insert(g->upload.end(), g->quads.begin() + std::ptrdiff_t(run.first * 4),
                         g->quads.begin() + std::ptrdiff_t((run.first + run.count) * 4));
        run.first = start;
    }
    if (!g->upload.empty()) UploadQuads(g->upload);
    glEnable(GL_DEPTH_TEST);
    bool worldBound = false;
    size_t i = 0;
    while (i < g->sorted.size()) {
        const TransparentItem& item = g->sorted[i];
        if (item.mesh >= 0) {
            if (!worldBound) {
                UseWorldProgram(false);
                g_boundMaterial = nullptr;
                worldBound = true;
            }
            const DrawItem& draw = g->transparent[size_t(item.mesh)];
            SetBlend(draw.material->blend);
            DrawMeshItem(draw);
            ++i;
            continue;
        }
        worldBound = false;
        const QuadRun& run = g->runs[size_t(item.run)];
        size_t count = run.count;
        size_t j = i + 1;
        while (j < g->sorted.size() && g->sorted[j].run >= 0) {
            const QuadRun& next = g->runs[size_t(g->sorted[j].run)];
            if (next.texture != run.texture || next.additive != run.additive) break;
            count += next.count;
            ++j;
        }
        glUseProgram(g->quad.id);
        glUniformMatrix4fv(g->quad.matrix, 1, GL_FALSE, glm::value_ptr(g->viewProj));
        glUniform1i(g->quad.texture, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureHandle(run.texture));
        SetBlend(run.additive ? BlendMode::Additive : BlendMode::Transparent);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        DrawQuadRange(run.first, count);
        glDepthMask(GL_TRUE);
        i = j;
    }
    glDisable(GL_BLEND);
}

// ---------------------------------------------------------------------------------------------
// Canvases.

void ApplyScissor(int x, int y, int w, int h) {
    int x0 = std::max(x, g->vpX), y0 = std::max(y, g->vpY);
    int x1 = std::min(x + w, g->vpX + g->vpW), y1 = std::min(y + h, g->vpY + g->vpH);
    glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
}

/// Draws a canvas's list. `screenSpace` canvases map canvas units to the target's logical screen.
void DrawCanvas(Canvas& canvas, const Target& target, const Mat4& matrix, bool screenSpace, bool depthTest) {
    g->uiList.Clear();
    try {
        UI::BuildDrawList(canvas, g->uiList);
    } catch (const std::exception& error) {
        Log::Error(canvas.Object().Path() + ": " + error.what());
        return;
    }
    const auto& batches = g->uiList.Batches();
    if (batches.empty()) return;
    g->upload.clear();
    for (const UIBatch& batch : batches) g->upload.insert(g->upload.end(), batch.vertices.begin(), batch.vertices.end());
    if (g->upload.empty()) return;
    UploadQuads(g->upload);
    glUseProgram(g->quad.id);
    glUniformMatrix4fv(g->quad.matrix, 1, GL_FALSE, glm::value_ptr(matrix));
    glUniform1i(g->quad.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    const float sx = float(target.width) / LogicalWidth, sy = float(target.height) / LogicalHeight;
    size_t first = 0;
    for (const UIBatch& batch : batches) {
        size_t count = batch.vertices.size() / 4;
        if (count == 0) continue;
        if (batch.clipped && screenSpace) {
            ApplyScissor(target.x + int(std::floor(batch.clip.x * sx)), target.y + int(std::floor(batch.clip.y * sy)),
                         int(std::ceil(batch.clip.width * sx)), int(std::ceil(batch.clip.height * sy)));
        } else {
            ApplyScissor(g->vpX, g->vpY, g->vpW, g->vpH);
        }
        glBindTexture(GL_TEXTURE_2D, TextureHandle(batch.texture.get()));
        SetBlend(batch.additive ? BlendMode::Additive : BlendMode::Transparent);
        DrawQuadRange(first, count);
        first += count;
    }
    ApplyScissor(g->vpX, g->vpY, g->vpW, g->vpH);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

Mat4 ScreenMatrix() {
    return glm::orthoLH_NO(0.f, LogicalWidth, 0.f, LogicalHeight, -1.f, 1.f);
}

/// The logical screen in the target: canvases in screen units draw over the whole of it.
void SetFullViewport(const Target& target) {
    glViewport(target.x, target.y, target.width, target.height);
}

std::vector<Canvas*> CanvasesFor(CanvasMode mode, const Camera* camera) {
    std::vector<Canvas*> found;
    for (Canvas* canvas : Canvas::AllShown()) {
        if (canvas->mode != mode || !canvas->Enabled()) continue;
        if (mode == CanvasMode::Camera && canvas->camera.Get() != camera) continue;
        if (mode == CanvasMode::Background && canvas->camera && canvas->camera.Get() != camera) continue;
        found.push_back(canvas);
    }
    SortStable(found, [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return found;
}

void DrawScreenCanvases(CanvasMode mode, const Camera* camera, const Target& target) {
    auto canvases = CanvasesFor(mode, camera);
    if (canvases.empty()) return;
    SetFullViewport(target);
    for (Canvas* canvas : canvases) DrawCanvas(*canvas, target, ScreenMatrix(), true, false);
    glViewport(g->vpX, g->vpY, g->vpW, g->vpH);
}

void DrawWorldCanvases(const Camera& camera, const Target& target) {
    for (Canvas* canvas : CanvasesFor(CanvasMode::World, &camera)) {
        if (!(camera.cullingMask & (1u << canvas->Object().Layer()))) continue;
        Mat4 matrix = g->viewProj * canvas->Object().LocalToWorld() *
                      glm::translate(Mat4{1.f}, Vec3{-canvas->size * 0.5f, 0.f});
        DrawCanvas(*canvas, target, matrix, false, true);
    }
}

// ---------------------------------------------------------------------------------------------
// Clearing and glow.

void DrawGradient(Color bottom, Color top) {
    g->upload.clear();
    g->upload.push_back({{-1, -1, 0}, {0, 0}, bottom});
    g->upload.push_back({{1, -1, 0}, {1, 0}, bottom});
    g->upload.push_back({{1, 1, 0}, {1, 1}, top});
    g->upload.push_back({{-1, 1, 0}, {0, 1}, top});
    UploadQuads(g->upload);
    glUseProgram(g->quad.id);
    Mat4 identity{1.f};
    glUniformMatrix4fv(g->quad.matrix, 1, GL_FALSE, glm::value_ptr(identity));
    glUniform1i(g->quad.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g->white->Handle());
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    DrawQuadRange(0, 1);
    glDepthMask(GL_TRUE);
}

void Clear(const Camera& camera) {
    switch (camera.clear) {
    case CameraClear::Color:
        glClearColor(camera.background.r, camera.background.g, camera.background.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClear::Gradient:
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawGradient(camera.background, camera.backgroundTop);
        break;
    case CameraClear::DepthOnly:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClear::Nothing:
        break;
    }
}

void EnsureGlowTargets(int width, int height) {
    if (g->glowW == width && g->glowH == height && g->glowFbo[0]) return;
    if (g->glowFbo[0]) {
        glDeleteFramebuffers(2, g->glowFbo);
        glDeleteTextures(2, g->glowTex);
        glDeleteRenderbuffers(1, &g->glowDepth);
    }
    glGenFramebuffers(2, g->glowFbo);
    glGenTextures(2, g->glowTex);
    glGenRenderbuffers(1, &g->glowDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, g->glowDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    for (int i = 0; i < 2; ++i) {
        glBindTexture(GL_TEXTURE_2D, g->glowTex[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, g->glowFbo[i]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g->glowTex[i], 0);
        if (i == 0) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g->glowDepth);
    }
    g->glowW = width;
    g->glowH = height;
}

bool AnyEmission() {
    for (auto& [key, batch] : g->batches) {
        const Color& e = batch.material->emission;
        if (e.r + e.g + e.b > 0.f) return true;
    }
    for (const DrawItem& item : g->opaque) {
        const Color& e = item.material->emission;
        if (e.r + e.g + e.b > 0.f) return true;
    }
    return false;
}

void DrawFullQuad(GLuint texture, Color tint) {
    g->upload.clear();
    g->upload.push_back({{-1, -1, 0}, {0, 0}, tint});
    g->upload.push_back({{1, -1, 0}, {1, 0}, tint});
    g->upload.push_back({{1, 1, 0}, {1, 1}, tint});
    g->upload.push_back({{-1, 1, 0}, {0, 1}, tint});
    UploadQuads(g->upload);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    DrawQuadRange(0, 1);
}

void DrawGlow(const Camera& camera, const Frustum& frustum) {
    if (!AnyEmission()) return;
    int w = std::max(g->vpW / GlowDownscale, 1), h = std::max(g->vpH / GlowDownscale, 1);
    EnsureGlowTargets(w, h);
    int vpX = g->vpX, vpY = g->vpY, vpW = g->vpW, vpH = g->vpH;
    glBindFramebuffer(GL_FRAMEBUFFER, g->glowFbo[0]);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    g->vpX = 0, g->vpY = 0, g->vpW = w, g->vpH = h;
    DrawOpaque(camera, frustum, true);
    // Blur across, then up.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(g->blur.id);
    Mat4 identity{1.f};
    glUniformMatrix4fv(g->blur.matrix, 1, GL_FALSE, glm::value_ptr(identity));
    glUniform1i(g->blur.texture, 0);
    for (int pass = 0; pass < 2; ++pass) {
        glBindFramebuffer(GL_FRAMEBUFFER, g->glowFbo[1 - pass]);
        glUniform2f(g->blur.step, pass == 0 ? 1.f / float(w) : 0.f, pass == 0 ? 0.f : 1.f / float(h));
        DrawFullQuad(g->glowTex[pass], Color::White);
    }
    // Add onto the camera's picture.
    glBindFramebuffer(GL_FRAMEBUFFER, g->targetFbo);
    g->vpX = vpX, g->vpY = vpY, g->vpW = vpW, g->vpH = vpH;
    glViewport(vpX, vpY, vpW, vpH);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vpX, vpY, vpW, vpH);
    glUseProgram(g->quad.id);
    glUniformMatrix4fv(g->quad.matrix, 1, GL_FALSE, glm::value_ptr(identity));
    glUniform1i(g->quad.texture, 0);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    DrawFullQuad(g->glowTex[0], Color::White.WithAlpha(RenderSettings::Current().glowIntensity));
    glDisable(GL_BLEND);
}

// ---------------------------------------------------------------------------------------------

void RunAfterRender(Camera& camera) {
    for (const auto& component : camera.Object().Components()) {
        if (!component->Enabled()) continue;
        try {
            component->OnAfterRender();
        } catch (const std::exception& error) {
            Log::Error(camera.Object().Path() + ": " + error.what());
        }
    }
}

void DrawCamera(Camera& camera, const Target& target) {
    const Rect& v = camera.viewport;
    g->vpX = target.x + int(std::lround(v.x * float(target.width)));
    g->vpY = target.y + int(std::lround(v.y * float(target.height)));
    g->vpW = std::max(int(std::lround(v.width * float(target.width))), 1);
    g->vpH = std::max(int(std::lround(v.height * float(target.height))), 1);
    g->targetFbo = target.framebuffer;
    glViewport(g->vpX, g->vpY, g->vpW, g->vpH);
    glEnable(GL_SCISSOR_TEST);
    glScissor(g->vpX, g->vpY, g->vpW, g->vpH);
    Clear(camera);

    const SceneObject& object = camera.Object();
    g->viewProj = camera.ProjectionMatrix() * camera.ViewMatrix();
    g->cameraPosition = object.Position();
    Quat rotation = object.Rotation();
    g->cameraRight = rotation * Vec3{1, 0, 0};
    g->cameraUp = rotation * Vec3{0, 1, 0};
    g->cameraForward = rotation * Vec3{0, 0, 1};
    Frustum frustum(g->viewProj);

    DrawScreenCanvases(CanvasMode::Background, &camera, target);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    CollectMeshes(camera, frustum);
    DrawOpaque(camera, frustum, false);
    DrawFlatShadows(camera, frustum);
    g->quads.clear();
    g->runs.clear();
    CollectSprites(camera);
    CollectTexts(camera);
    CollectParticles(camera);
    DrawTransparent();
    DrawWorldCanvases(camera, target);
    if (camera.glow) DrawGlow(camera, frustum);
    DrawScreenCanvases(CanvasMode::Camera, &camera, target);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace

OffscreenBuffer::~OffscreenBuffer() {
    if (!m_framebuffer || !gl::ContextAlive()) return;
    glDeleteFramebuffers(1, &m_framebuffer);
    glDeleteRenderbuffers(1, &m_color);
    glDeleteRenderbuffers(1, &m_depth);
}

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
    image.pixels.resize(size_t(m_width) * m_height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL reads from the bottom row up, as PixelImage stores them.
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return image;
}

void Initialise() {
    g = new State();
    g->world.Load();
    g->quad.Load(shaders::QuadFragment);
    g->blur.Load(shaders::BlurFragment);
    glGenVertexArrays(1, &g->quadVao);
    glGenBuffers(1, &g->quadVbo);
    glGenBuffers(1, &g->quadIbo);
    glBindVertexArray(g->quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, g->quadVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->quadIbo);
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
    white.width = white.height = 4;
    white.pixels.assign(4 * 4 * 4, 255);
    g->white = Texture::FromImage(white);
    g->softDot = Texture::FromImage(SoftDotImage(64));
}

void Shutdown() {
    if (!g) return;
    for (auto& [mesh, gpu] : g->meshes) gpu.Release();
    for (auto& [key, batch] : g->batches) batch.gpu.Release();
    delete g;
    g = nullptr;
}

FrameStats& Stats() { return g->stats; }

void Draw(const Target& target, const DrawRequest& request) {
    Prepare();
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glDisable(GL_DITHER);
    if (request.only) {
        DrawCamera(*request.only, target);
    } else {
        auto cameras = Camera::AllEnabled();
        SortStable(cameras, [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
        for (Camera* camera : cameras) {
            DrawCamera(*camera, target);
            if (request.afterRenderHooks) {
                RunAfterRender(*camera);
                glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
            }
        }
    }
    if (request.overlays) {
        g->vpX = target.x, g->vpY = target.y, g->vpW = target.width, g->vpH = target.height;
        glEnable(GL_SCISSOR_TEST);
        glScissor(target.x, target.y, target.width, target.height);
        DrawScreenCanvases(CanvasMode::Overlay, nullptr, target);
        glDisable(GL_SCISSOR_TEST);
    }
    glBindVertexArray(0);
}

}  // namespace engine::render
