// Shader programs, mesh copies and the shared quad buffers.
#include "engine/render/RenderState.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine::render {

// The functions below that need the shared state read it through this pointer without a null
// check, so it must be set before they run.
std::unique_ptr<State> g_render;

namespace {
// The source must end in a null character, since no length is passed. On failure the exception
// carries the driver's log, cut to fit the buffer.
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

}  // namespace

GLuint Link(const char* vertex, const char* fragment) {
    GLuint program = glCreateProgram();
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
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

// White everywhere, with alpha falling from the centre to 0 at the inscribed circle and staying 0
// in the corners, where the clamp stops it going negative.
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
            // This smoothstep flattens the fade at both ends. With size 2 each pixel centre lies
            // at 0.5, 0.5 from the middle, so r is 0.707, a is 0.293 and the stored alpha is 53.
            image.pixels[(size_t(y) * size + x) * 4 + 3] =
                uint8_t(std::lround(a * a * (3.f - 2.f * a) * 255.f));
        }
    }
    return image;
}

GLuint TextureHandle(Texture* texture) {
    if (!texture) texture = g_render->white.get();
    return texture->Handle();
}

// Returns the GL copy of a mesh, uploading it first if it is new or its version has changed. The
// mesh must not be null.
GpuMesh& MeshOnGpu(const std::shared_ptr<Mesh>& mesh) {
    GpuMesh& gpu = g_render->meshes[mesh.get()];
    auto owner = gpu.owner.lock();
    // The map is keyed by address, and a new mesh may reuse the address of a freed one. The weak
    // owner tells them apart even when their versions match.
    if (owner != mesh || gpu.version != mesh->Version()) {
        gpu.owner = mesh;
        gpu.Upload(mesh->vertices, mesh->indices);
        gpu.version = mesh->Version();
    }
    return gpu;
}

void EnsureQuadCapacity(size_t quadCount) {
    if (quadCount <= g_render->quadCapacity) return;
    size_t capacity = std::max<size_t>(4096, g_render->quadCapacity);
    // Doubling keeps rebuilds rare: a first request for 5000 quads gives room for 8192.
    while (capacity < quadCount)
        capacity *= 2;
    std::vector<uint32_t> indices(capacity * 6);
    for (size_t q = 0; q < capacity; ++q) {
        // Each quad has four vertices of its own, so quad 1 gets the indices 4, 5, 6, 4, 6, 7.
        auto base = uint32_t(q * 4);
        const uint32_t pattern[6] = {0, 1, 2, 0, 2, 3};
        for (int i = 0; i < 6; ++i)
            indices[q * 6 + i] = base + pattern[i];
    }
    // The vertex array records the index buffer binding, so it is bound first and released before
    // other code can bind another index buffer into it.
    glBindVertexArray(g_render->quadVao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g_render->quadIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    g_render->quadCapacity = capacity;
}

/// Uploads quads (four vertices each) for the draws that follow.
void UploadQuads(const std::vector<UIVertex>& vertices) {
    // Quads draw their textures as the textures say, not tiled as meshes may have left them.
    glBindSampler(0, 0);
    EnsureQuadCapacity(vertices.size() / 4);
    glBindBuffer(GL_ARRAY_BUFFER, g_render->quadVbo);
    size_t bytes = vertices.size() * sizeof(UIVertex);
    if (bytes > g_render->quadVboBytes) {
        g_render->quadVboBytes = std::max(bytes, g_render->quadVboBytes * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g_render->quadVboBytes), nullptr, GL_STREAM_DRAW);
    }
    // Orphaning keeps the driver from waiting on the previous draw.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g_render->quadVboBytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices.data());
    gl::CountUpload(bytes);
}

// Both arguments count quads, not vertices: first = 10 starts 240 bytes into the index buffer. The
// range must fit the capacity set by the last upload.
void DrawQuadRange(size_t first, size_t count) {
    if (count == 0) return;
    glBindVertexArray(g_render->quadVao);
    glDrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(first * 6 * sizeof(uint32_t)));
    g_render->stats.drawCalls++;
    g_render->stats.triangles += int(count * 2);
}

void SetBlend(BlendMode mode) {
    if (mode == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    if (mode == BlendMode::Additive) {
        // The factors for alpha, zero and one, leave the target's alpha as it was while the
        // colours add up.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        // Alpha takes a source factor of one so that coverage builds up: 0.5 drawn over 0.5 gives
        // 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

// The right and up vectors are half extents, so the quad spans twice their length. The corners go
// round the edge, as the index pattern in EnsureQuadCapacity expects.
void AddQuad(std::vector<UIVertex>& out, Vec3 centre, Vec3 right, Vec3 up, const Rect& uv,
             Color color) {
    out.push_back({centre - right - up, {uv.x, uv.y}, color});
    out.push_back({centre + right - up, {uv.x + uv.width, uv.y}, color});
    out.push_back({centre + right + up, {uv.x + uv.width, uv.y + uv.height}, color});
    out.push_back({centre - right + up, {uv.x, uv.y + uv.height}, color});
}

}  // namespace engine::render
