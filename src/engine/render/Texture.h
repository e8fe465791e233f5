#pragma once
// Textures and CPU images.

#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// RGBA8 pixels on the CPU, rows from the bottom up (as screen coordinates run).
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  ///< width * height * 4 bytes.

    /// Clamped to the image's edges.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    bool SavePng(const std::string& path) const;
};

class Texture {
public:
    using IsAsset = void;
    static constexpr const char* KindName = "texture";

    enum class Filter { Linear, Nearest };
    enum class Wrap { Clamp, Repeat };

    static std::shared_ptr<Texture> FromImage(const PixelImage& image, Filter filter = Filter::Linear,
                                              Wrap wrap = Wrap::Clamp);
    /// A clear coverage mask of one byte a pixel, drawn as white with that alpha: a quarter of
    /// the memory of colour, for glyphs.
    static std::shared_ptr<Texture> Mask(int width, int height);
    ~Texture();

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsMask() const { return m_mask; }
    /// Every pixel has full alpha: drawing it untinted hides what lies under it.
    bool Opaque() const { return m_opaque; }
    /// Replaces the pixels (sizes must match). A texture already drawn with this frame gets a
    /// new GL name for them, so the draws before the change never have to finish first.
    void Update(const PixelImage& image);
    /// Row `y` of a mask (rows from the bottom up), to write into; then MarkRowsChanged.
    uint8_t* MaskRow(int y);
    /// Only these rows go to GL again at the next use.
    void MarkRowsChanged(int firstRow, int rowCount);
    /// The GL name; 0 until uploaded (uploads wait for a GL context).
    unsigned Handle() const;
    /// The colour pixels (empty for a mask).
    const PixelImage& Pixels() const;
    /// The pixels can be made again by `remake` (a picture read from a file): the texture then
    /// keeps no CPU copy once they are in GL, and remakes them for a new GL context.
    void SetRemake(std::function<PixelImage()> remake);

private:
    Texture() = default;
    int m_width = 0;
    int m_height = 0;
    bool m_mask = false;
    bool m_opaque = false;
    mutable PixelImage m_image;
    std::function<PixelImage()> m_remake;
    std::vector<uint8_t> m_coverage;  ///< A mask's bytes, rows from the bottom up.
    Filter m_filter = Filter::Linear;
    Wrap m_wrap = Wrap::Clamp;
    mutable unsigned m_handle = 0;
    mutable unsigned m_context = 0;  ///< The GL context the handle belongs to.
    mutable int m_dirtyFirst = 0;    ///< Rows waiting for upload: [first, end).
    mutable int m_dirtyEnd = 0;
    mutable uint64_t m_usedFrame = ~uint64_t(0);  ///< The last frame that drew with it.
};

/// A picture for UI images and world sprites, rasterised from SVG. A sibling file
/// "<name>.sprite.yaml" may set `size: [w, h]` (raster pixels) and `border: [l, b, r, t]` for
/// nine-slicing.
class Sprite {
public:
    using IsAsset = void;
    static constexpr const char* KindName = "sprite";

    std::string path;
    std::shared_ptr<Texture> texture;
    Rect uv{0.f, 0.f, 1.f, 1.f};  ///< Part of the texture, in 0 to 1.
    Vec2 size{0.f};               ///< Natural size in pixels.
    Vec4 border{0.f};             ///< Nine-slice insets in pixels: left, bottom, right, top.

    /// Parts of the picture that are plain colour, so the UI can fill them without reading the
    /// texture: the software renderer fills a coloured quad about three times as fast as it
    /// samples a filtered one, and panels, cards and backdrops are mostly such parts.
    struct Plain {
        std::optional<Color> whole;  ///< Every pixel is this colour.
        /// The nine-slice cells that are one colour, and the pixel around each is too: bottom
        /// row first, left to right. The straight edges of a rounded card are, besides its centre.
        std::array<std::optional<Color>, 9> cells;
        /// Each row is one colour, bottom up (a vertical gradient); empty when not so.
        std::vector<Color> rows;
    };
    Plain plain;

    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, std::string path = {});
    /// Finds the plain parts of `image`, the sprite's whole picture, for its current border.
    void FindPlainParts(const PixelImage& image);
};

}  // namespace engine
