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

std::shared_ptr<Texture> Texture::FromImage(const PixelImage& image, Filter filter, Wrap wrap) {
    std::shared_ptr<Texture> texture(new Texture());
    texture->m_width = image.width;
    texture->m_height = image.height;
    texture->m_image = image;
    texture->m_filter = filter;
    texture->m_wrap = wrap;
    return texture;
}

Texture::~Texture() {
    if (m_handle && gl::ContextAlive() && m_context == gl::ContextGeneration())
        glDeleteTextures(1, &m_handle);
}

void Texture::Update(const PixelImage& image) {
    assert(image.width == m_width && image.height == m_height);
    m_image = image;
    m_dirty = true;
}

unsigned Texture::Handle() const {
    if (!gl::ContextAlive()) return 0;
    if (m_handle && m_context != gl::ContextGeneration()) m_handle = 0;
    const uint64_t frame = Time::FrameCount();
    const bool usedThisFrame = m_usedFrame == frame;
    m_usedFrame = frame;
    if (!m_dirty && m_handle) return m_handle;
    if (m_handle && usedThisFrame) {
        // Draws earlier in this frame still read the old pixels: writing into their storage
        // would make the driver finish them first. New pixels go into a new texture instead,
        // and the old one is freed once those draws are done.
        glDeleteTextures(1, &m_handle);
        m_handle = 0;
    }
    const bool fresh = m_handle == 0;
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
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     m_image.pixels.data());
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE,
                        m_image.pixels.data());
    }
    gl::CountUpload(m_image.pixels.size());
    m_dirty = false;
    return m_handle;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string path) {
    auto sprite = std::make_shared<Sprite>();
    sprite->path = std::move(path);
    if (texture) sprite->size = {float(texture->Width()), float(texture->Height())};
    sprite->texture = std::move(texture);
    return sprite;
}

}  // namespace engine
