#include "engine/render/Texture.h"

#include "engine/core/Time.h"
#include "engine/render/GlState.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wmissing-field-initializers"
#pragma clang diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma clang diagnostic pop

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {
constexpr uint64_t InFlightFrames = 2;  ///< Frames a driver may still be drawing.

uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f));
}
}  // namespace

Color PixelImage::GetPixel(int x, int y) const {
    if (width <= 0 || height <= 0) return Color::Clear;
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return Color::Bytes(p[0], p[1], p[2], p[3]);
}

void PixelImage::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

bool PixelImage::SavePng(const std::string& path) const {
    if (width <= 0 || height <= 0) return false;
    // Rows are stored bottom-up; PNG wants the top row first.
    const int stride = width * 4;
    const uint8_t* lastRow = pixels.data() + static_cast<size_t>(height - 1) * stride;
    return stbi_write_png(path.c_str(), width, height, 4, lastRow, -stride) != 0;
}

namespace {
bool AllOpaque(const PixelImage& image) {
    if (image.pixels.empty()) return false;
    for (size_t i = 3; i < image.pixels.size(); i += 4) {
        if (image.pixels[i] != 255) return false;
    }
    return true;
}
}  // namespace

std::shared_ptr<Texture> Texture::FromImage(const PixelImage& image, Filter filter, Wrap wrap) {
    std::shared_ptr<Texture> texture(new Texture());
    texture->m_width = image.width;
    texture->m_height = image.height;
    texture->m_image = image;
    texture->m_opaque = AllOpaque(image);
    texture->m_filter = filter;
    texture->m_wrap = wrap;
    texture->m_dirtyEnd = image.height;
    return texture;
}

std::shared_ptr<Texture> Texture::Mask(int width, int height) {
    std::shared_ptr<Texture> texture(new Texture());
    texture->m_width = width;
    texture->m_height = height;
    texture->m_mask = true;
    texture->m_coverage.assign(size_t(width) * height, 0);
    texture->m_dirtyEnd = height;
    return texture;
}

Texture::~Texture() {
    if (m_handle && gl::ContextAlive() && m_context == gl::ContextGeneration())
        glDeleteTextures(1, &m_handle);
}

const PixelImage& Texture::Pixels() const {
    if (m_image.pixels.empty() && m_remake && !m_mask) m_image = m_remake();
    return m_image;
}

void Texture::SetRemake(std::function<PixelImage()> remake) {
    m_remake = std::move(remake);
}

void Texture::Update(const PixelImage& image) {
    assert(!m_mask && image.width == m_width && image.height == m_height);
    m_image = image;
    m_opaque = AllOpaque(image);
    MarkRowsChanged(0, m_height);
}

uint8_t* Texture::MaskRow(int y) {
    assert(m_mask && y >= 0 && y < m_height);
    return &m_coverage[size_t(y) * m_width];
}

void Texture::MarkRowsChanged(int firstRow, int rowCount) {
    const int first = std::max(firstRow, 0), end = std::min(firstRow + rowCount, m_height);
    if (first >= end) return;
    if (m_dirtyFirst >= m_dirtyEnd) {
        m_dirtyFirst = first;
        m_dirtyEnd = end;
    } else {
        m_dirtyFirst = std::min(m_dirtyFirst, first);
        m_dirtyEnd = std::max(m_dirtyEnd, end);
    }
}

unsigned Texture::Handle() const {
    if (!gl::ContextAlive()) return 0;
    if (m_handle && m_context != gl::ContextGeneration()) m_handle = 0;
    const uint64_t frame = gl::DrawnFrames();
    // The driver may still be drawing the last frames when this one is built.
    const bool usedLately = m_usedFrame != ~uint64_t(0) && frame - m_usedFrame <= InFlightFrames;
    m_usedFrame = frame;
    if (m_handle && m_dirtyFirst >= m_dirtyEnd) return m_handle;
    if (m_handle && usedLately) {
        // Draws of this or the last frames may still read the old pixels: writing into their
        // storage makes the driver finish them first, which costs a software renderer a few
        // hundred milliseconds. New pixels go into a new texture instead, and the old one is
        // freed once those draws are done.
        glDeleteTextures(1, &m_handle);
        m_handle = 0;
    }
    const bool fresh = m_handle == 0;
    if (!m_mask && m_image.pixels.empty() && m_remake) m_image = m_remake();
    const GLenum format = m_mask ? GL_RED : GL_RGBA;
    const size_t rowBytes = size_t(m_width) * (m_mask ? 1 : 4);
    const uint8_t* pixels = m_mask ? m_coverage.data() : m_image.pixels.data();
    if (fresh) {
        glGenTextures(1, &m_handle);
        m_context = gl::ContextGeneration();
    }
    glBindTexture(GL_TEXTURE_2D, m_handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (fresh) {
        GLint filter = m_filter == Filter::Linear ? GL_LINEAR : GL_NEAREST;
        GLint wrap = m_wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        if (m_mask) {
            // White, with the stored byte as its alpha.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        }
        glTexImage2D(GL_TEXTURE_2D, 0, m_mask ? GL_R8 : GL_RGBA8, m_width, m_height, 0, format,
                     GL_UNSIGNED_BYTE, pixels);
        gl::CountUpload(rowBytes * m_height);
    } else {
        // Only the rows that changed: a glyph added to a large atlas sends a strip, not all.
        const int rows = m_dirtyEnd - m_dirtyFirst;
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, m_dirtyFirst, m_width, rows, format,
                        GL_UNSIGNED_BYTE, pixels + rowBytes * size_t(m_dirtyFirst));
        gl::CountUpload(rowBytes * rows);
    }
    m_dirtyFirst = m_dirtyEnd = 0;
    // GL holds its own copy now; a picture that can be remade needs none here.
    if (m_remake && !m_mask) std::vector<uint8_t>().swap(m_image.pixels);
    return m_handle;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string path) {
    auto sprite = std::make_shared<Sprite>();
    sprite->path = std::move(path);
    if (texture) sprite->size = {float(texture->Width()), float(texture->Height())};
    sprite->texture = std::move(texture);
    return sprite;
}

namespace {

/// The one colour of every pixel in [x0, x1) x [y0, y1), if there is one.
std::optional<Color> OneColour(const PixelImage& image, int x0, int y0, int x1, int y1) {
    if (x0 >= x1 || y0 >= y1) return std::nullopt;
    const auto at = [&](int x, int y) { return &image.pixels[(size_t(y) * image.width + x) * 4]; };
    const uint8_t* first = at(x0, y0);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (!std::equal(first, first + 4, at(x, y))) return std::nullopt;
        }
    }
    return Color{first[0] / 255.f, first[1] / 255.f, first[2] / 255.f, first[3] / 255.f};
}

}  // namespace

void Sprite::FindPlainParts(const PixelImage& image) {
    plain = {};
    const int w = image.width, h = image.height;
    if (w <= 0 || h <= 0 || image.pixels.size() < size_t(w) * h * 4) return;
    plain.whole = OneColour(image, 0, 0, w, h);
    if (plain.whole) return;
    if (border != Vec4(0.f) && size.x > 0.f && size.y > 0.f) {
        const float sx = float(w) / size.x, sy = float(h) / size.y;
        const int xs[4] = {0, int(std::floor(border.x * sx)), w - int(std::floor(border.z * sx)),
                           w};
        const int ys[4] = {0, int(std::floor(border.y * sy)), h - int(std::floor(border.w * sy)),
                           h};
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                // A filtered read at a cell's edge blends in the texel beyond it: take one more.
                plain.cells[size_t(row * 3 + column)] =
                    OneColour(image, std::max(xs[column] - 1, 0), std::max(ys[row] - 1, 0),
                              std::min(xs[column + 1] + 1, w), std::min(ys[row + 1] + 1, h));
            }
        }
    }
    // Tall gradients would cost more in quads than they save in reads.
    constexpr int MostRows = 512;
    if (h > MostRows) return;
    for (int y = 0; y < h; ++y) {
        const std::optional<Color> row = OneColour(image, 0, y, w, y + 1);
        if (!row) {
            plain.rows.clear();
            return;
        }
        plain.rows.push_back(*row);
    }
}

}  // namespace engine
