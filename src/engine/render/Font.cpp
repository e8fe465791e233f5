/*
 * Turns UTF-8 text into positioned textured quads, rasterising glyphs with FreeType into a shared
 * mask atlas as they are first needed. Layout parses rich-text tags into one run per character,
 * breaks the runs into lines, measures them, repeats this at smaller sizes while best fit asks for
 * it, then places the quads. Both Layout and MeasureLine get glyphs through Impl::Get, which
 * caches them and may enlarge or restart the atlas on a miss. Glyph metrics are kept in raster
 * pixels, so callers scale them by the wanted size over the raster size.
 */
#include "engine/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

namespace engine {

namespace {

constexpr const char* DefaultFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// The side doubles from here, 1024 to 2048 to 4096; a further doubling would pass AtlasMaxSize, so
// the atlas is emptied instead.
constexpr int AtlasStartSize = 1024;
constexpr int AtlasMaxSize = 4096;
constexpr int GlyphPadding = 2;  ///< Pixels between glyphs, so linear filtering does not bleed.

/// Glyphs are rasterised at a few sizes and scaled, so best fit does not fill the atlas.
int RasterSize(float size) {
    // Rounding up means glyphs are normally shrunk: size 30 uses raster 40 at scale 0.75. Above
    // 128 they are magnified, so size 200 draws at scale 1.5625.
    if (size <= 24.f) return 24;
    if (size <= 40.f) return 40;
    if (size <= 64.f) return 64;
    if (size <= 96.f) return 96;
    return 128;
}

// Decodes one UTF-8 character and moves `at` past it; `at` must be below the text's length on
// entry. The lead byte gives the number of continuation bytes, each adding six bits: E5 8F A0
// gives 5, then 0x14F, then 0x53E0.
uint32_t NextCodepoint(std::string_view text, size_t& at) {
    auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    uint8_t first = byte(at);
    int extra = first < 0x80 ? 0 : first < 0xE0 ? 1 : first < 0xF0 ? 2 : 3;
    uint32_t code = extra == 0   ? first
                    : extra == 1 ? first & 0x1F
                    : extra == 2 ? first & 0x0F
                                 : first & 0x07;
    ++at;
    // The bound on `at` keeps a sequence cut off by the end of the text from reading past it.
    for (int i = 0; i < extra && at < text.size(); ++i, ++at)
        code = (code << 6) | (byte(at) & 0x3F);
    return code;
}

/// Scripts without spaces between words may break after any character.
bool BreaksAnywhere(uint32_t code) {
    // Covers CJK ideographs, kana and fullwidth forms. Hangul syllables lie outside these ranges,
    // so they wrap at spaces like Latin words.
    return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFF00 && code <= 0xFFEF) || (code >= 0x3000 && code <= 0x303F);
}

/// Closing marks stay on the line of the character before them.
bool IsClosingMark(uint32_t code) {
    switch (code) {
        case 0xFF0C:
        case 0x3002:
        case 0xFF01:
        case 0xFF1F:
        case 0xFF1A:
        case 0xFF1B:
        case 0x3001:
        case 0xFF09:
        case 0x300D:
        case 0x300F:
        case ',':
        case '.':
        case '!':
        case '?':
        case ')':
            return true;
        default:
            return false;
    }
}

// Measured at the raster size, not the drawn size. A zero extent means there is nothing to draw,
// as for a space, though the advance still counts.
struct Glyph {
    Rect uv;           ///< Atlas 0..1.
    Vec2 offset{0.f};  ///< Lower-left of the bitmap from the pen, raster pixels, y up.
    Vec2 extent{0.f};  ///< Raster pixels.
    float advance = 0.f;
};

// One character after the tags are resolved, so line breaking and placement never see markup.
struct Run {
    uint32_t code;
    Color color;
    float size;
    bool bold;
};

}  // namespace

struct Font::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::unordered_map<uint64_t, Glyph> glyphs;
    /// The atlas: a coverage mask written in place, whose changed rows alone go to GL.
    std::shared_ptr<Texture> texture;
    // The packing cursor: the lower-left pixel of the next glyph, and the tallest glyph on the
    // current shelf, which decides where the next shelf starts.
    int shelfX = 0, shelfY = 0, shelfHeight = 0;

    // The face belongs to the library, so it goes first; releasing the library would already have
    // destroyed it. The null checks cover an Impl dropped while FromFile is still setting it up.
    ~Impl() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }

    // Bit 0 holds the weight, the raster size sits above it and the code point starts at bit 16,
    // so the parts cannot overlap while raster sizes stay below 32768. Bold 'A' at 24 is 65 *
    // 65536 + 48 + 1 = 4259889.
    static uint64_t Key(uint32_t code, int raster, bool bold) {
        return (uint64_t(code) << 16) | (uint64_t(raster) << 1) | (bold ? 1u : 0u);
    }

    void Grow() {
        const int old = texture->Width();
        const int size = old * 2;
        if (size > AtlasMaxSize) {
            // Start over: the glyphs of the current texts come back on their next layout.
            glyphs.clear();
            // The cursor must be reset together with the glyph map, since both describe the
            // texture being replaced.
            shelfX = shelfY = GlyphPadding;
            shelfHeight = 0;
            texture = Texture::Mask(old, old);
            return;
        }
        auto bigger = Texture::Mask(size, size);
        for (int y = 0; y < old; ++y)
            std::copy_n(texture->MaskRow(y), old, bigger->MaskRow(y));
        // Pixels keep their positions in the larger atlas, so only the normalised coordinates
        // change: a glyph at u = 0.5 of 1024 is at 0.25 of 2048. Offsets and extents are in pixels
        // and stay valid, as does the shelf cursor.
        float scale = float(old) / float(size);
        for (auto& [key, glyph] : glyphs) {
            glyph.uv = {glyph.uv.x * scale, glyph.uv.y * scale, glyph.uv.width * scale,
                        glyph.uv.height * scale};
        }
        texture = std::move(bigger);
    }

    /// Synthetic bold, thickening vertical strokes more than horizontal ones: dense glyphs
    /// with many stacked strokes (叠, 警) fill in with the usual even emboldening.
    static void Embolden(FT_GlyphSlot slot) {
        if (slot->format != FT_GLYPH_FORMAT_OUTLINE) {
            FT_GlyphSlot_Embolden(slot);
            return;
        }
        // The em in 26.6 fixed point, that is 64ths of a pixel. At raster 24 it is about 1536,
        // giving x = 59 and y = 21, or roughly 0.9 and 0.3 of a pixel.
        FT_Pos em = FT_MulFix(slot->face->units_per_EM, slot->face->size->metrics.y_scale);
        FT_Pos x = em / 26, y = em / 72;
        FT_Outline_EmboldenXY(&slot->outline, x, y);
        // The advance grows with the strokes, so bold letters do not crowd each other and bold
        // text measures wider.
        slot->advance.x += x;
        slot->metrics.width += x;
        slot->metrics.height += y;
        slot->metrics.horiAdvance += x;
    }

    // Returns the cached glyph or rasterises it. The reference survives later insertions, but not
    // the clearing of the map in Grow, so use it before calling Get again.
    const Glyph& Get(uint32_t code, int raster, bool bold) {
        uint64_t key = Key(code, raster, bold);
        if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;
        Glyph glyph;
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(raster));
        // A character the face lacks gives index 0, the face's missing-glyph shape, which is
        // cached under the character's own key.
        FT_UInt index = FT_Get_Char_Index(face, code);
        // A glyph that fails to load is cached empty with no advance, so it takes no room and is
        // not tried again.
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0) {
            // Must come before rendering, which replaces the outline with a bitmap.
            if (bold) Embolden(face->glyph);
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            glyph.advance = float(face->glyph->advance.x) / 64.f;
            int w = int(bitmap.width), h = int(bitmap.rows);
            if (w > 0 && h > 0) {
                // Place leaves shelfX and shelfY at the reserved spot. Grow can replace the
                // texture, so its pointer and width are read only after this loop.
                while (!Place(w, h))
                    Grow();
                // The atlas stores rows bottom-up, like every image of ours.
                for (int row = 0; row < h; ++row) {
                    const uint8_t* src = bitmap.buffer + row * bitmap.pitch;
                    std::copy_n(src, w, texture->MaskRow(shelfY + (h - 1 - row)) + shelfX);
                }
                texture->MarkRowsChanged(shelfY, h);
                float inv = 1.f / float(texture->Width());
                glyph.uv = {float(shelfX) * inv, float(shelfY) * inv, float(w) * inv,
                            float(h) * inv};
                // bitmap_top is the height of the top row above the baseline, so subtracting the
                // rows gives the lower edge: top 18 with 23 rows gives -5, a descender.
                glyph.offset = {float(face->glyph->bitmap_left),
                                float(face->glyph->bitmap_top - h)};
                glyph.extent = {float(w), float(h)};
                shelfX += w + GlyphPadding;
            }
        }
        return glyphs.emplace(key, glyph).first->second;
    }

    // Finds room on the current shelf or opens a new one above it. It does not move shelfX past
    // the glyph; Get does that once the pixels are written. False means the atlas is too short,
    // and the call can be repeated after Grow.
    bool Place(int w, int h) {
        if (shelfX + w + GlyphPadding > texture->Width()) {
            shelfY += shelfHeight + GlyphPadding;
            shelfX = GlyphPadding;
            shelfHeight = 0;
        }
        if (shelfY + h + GlyphPadding > texture->Height()) return false;
        shelfHeight = std::max(shelfHeight, h);
        return true;
    }
};

std::shared_ptr<Font> Font::FromFile(const std::string& file) {
    auto impl = std::make_unique<Impl>();
    if (FT_Init_FreeType(&impl->library) != 0) throw std::runtime_error("FreeType failed to start");
    if (FT_New_Face(impl->library, file.c_str(), 0, &impl->face) != 0) {
        throw std::runtime_error("cannot open the font \"" + file + "\"");
    }
    impl->shelfX = impl->shelfY = GlyphPadding;
    impl->texture = Texture::Mask(AtlasStartSize, AtlasStartSize);
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<Font> font(new Font());
    font->m_impl = std::move(impl);
    return font;
}

std::shared_ptr<Font> Font::Default() {
    // Loaded once and shared. If the initialiser throws, the static stays uninitialised and the
    // next call tries again.
    static std::shared_ptr<Font> font = [] {
        try {
            return FromFile(DefaultFontFile);
        } catch (const std::runtime_error&) {
            throw std::runtime_error(
                std::string("the default font is missing: install fonts-wqy-microhei (") +
                DefaultFontFile + ")");
        }
    }();
    return font;
}

// Defined here because destroying m_impl needs the complete Impl, which the header only declares.
Font::~Font() = default;

const std::shared_ptr<Texture>& Font::Atlas() const {
    return m_impl->texture;
}

// Stops at the first newline. Tags are not parsed, so markup is measured as literal characters,
// and the regular weight is used throughout.
float Font::MeasureLine(std::string_view text, float size) {
    int raster = RasterSize(size);
    float scale = size / float(raster);
    float width = 0.f;
    for (size_t at = 0; at < text.size();) {
        uint32_t code = NextCodepoint(text, at);
        if (code == '\n') break;
        width += m_impl->Get(code, raster, false).advance * scale;
    }
    return width;
}

namespace {

/// Splits rich text into characters with their colour, size and weight.
void ParseRuns(std::string_view text, const TextStyle& style, float size, std::vector<Run>& out) {
    // Open tags stack up and closing tags pop. The first entry is the style's own value and is
    // never popped, so a stray closing tag does nothing.
    std::vector<Color> colors{style.color};
    std::vector<float> sizes{size};
    int bold = style.bold ? 1 : 0;
    // Keeps `<size=N>` in proportion when best fit shrinks the text: with style size 40 tried at
    // 37.6, `<size=60>` becomes 56.4.
    float sizeScale = size / std::max(style.size, 1.f);
    for (size_t at = 0; at < text.size();) {
        if (style.richText && text[at] == '<') {
            size_t end = text.find('>', at);
            if (end != std::string_view::npos) {
                std::string_view tag = text.substr(at + 1, end - at - 1);
                bool known = true;
                if (tag.starts_with("color=")) {
                    std::string_view value = tag.substr(6);
                    if (!value.empty() && value.front() == '"')
                        value = value.substr(1, value.size() - 2);
                    Color color = Color::Hex(value);
                    // A tag's colour still fades with the text: an opaque tag in a style of alpha
                    // 0.5 draws at 0.5.
                    color.a *= style.color.a;
                    colors.push_back(color);
                } else if (tag == "/color") {
                    if (colors.size() > 1) colors.pop_back();
                } else if (tag == "b") {
                    ++bold;
                } else if (tag == "/b") {
                    bold = std::max(bold - 1, 0);
                } else if (tag.starts_with("size=")) {
                    float value = std::strtof(std::string(tag.substr(5)).c_str(), nullptr);
                    // An unusable number repeats the current size, so the matching closing tag
                    // still has an entry to pop.
                    sizes.push_back(value > 0.f ? value * sizeScale : sizes.back());
                } else if (tag == "/size") {
                    if (sizes.size() > 1) sizes.pop_back();
                } else {
                    // Unknown tags fall through, and their '<' is laid out as an ordinary
                    // character.
                    known = false;
                }
                if (known) {
                    at = end + 1;
                    continue;
                }
            }
        }
        uint32_t code = NextCodepoint(text, at);
        out.push_back({code, colors.back(), sizes.back(), bold > 0});
    }
}

struct Line {
    size_t begin, end;  ///< Runs, end exclusive.
    float width;
    float height;  ///< Largest size on the line.
};

}  // namespace

TextLayout Font::Layout(std::string_view text, Vec2 box, const TextStyle& style) {
    TextLayout layout;
    std::vector<Run> runs;
    std::vector<Line> lines;
    float size = style.size;
    constexpr float LineHeight = 1.25f;  ///< Line pitch in ems before line spacing.
    constexpr float BestFitStep = 0.94f;

    auto advanceOf = [&](const Run& run) {
        int raster = RasterSize(run.size);
        return m_impl->Get(run.code, raster, run.bold).advance * (run.size / float(raster));
    };

    // Breaks greedily in one pass. With 20-pixel characters and a box of 100, "aaa bbb" overflows
    // at the second b; the line is cut after the space with width 60, and the first b is measured
    // again on the new line.
    auto breakLines = [&] {
        lines.clear();
        size_t lineStart = 0;
        float width = 0.f, height = 0.f;
        size_t lastBreak = std::string::npos;  // Index after which the line may end.
        float widthAtBreak = 0.f;
        for (size_t i = 0; i < runs.size(); ++i) {
            const Run& run = runs[i];
            if (run.code == '\n') {
                lines.push_back({lineStart, i, width, std::max(height, run.size)});
                lineStart = i + 1;
                width = height = 0.f;
                lastBreak = std::string::npos;
                continue;
            }
            float advance = advanceOf(run);
            // Requiring i > lineStart puts at least one character on each wrapped line, so a box
            // narrower than a glyph still makes progress. The half pixel absorbs rounding.
            bool overflow =
                style.wrap && box.x > 0.f && width + advance > box.x + 0.5f && i > lineStart;
            // Spaces and closing marks may hang past the edge instead of starting a line.
            if (overflow && !(run.code == ' ') && !IsClosingMark(run.code)) {
                // Without an earlier break the cut falls right here, splitting a word too long for
                // the line.
                size_t cut = i;
                float cutWidth = width;
                if (lastBreak != std::string::npos && lastBreak >= lineStart &&
                    !BreaksAnywhere(run.code) && run.code != ' ') {
                    cut = lastBreak + 1;
                    cutWidth = widthAtBreak;
                }
                lines.push_back({lineStart, cut, cutWidth, height > 0.f ? height : run.size});
                // Spaces at the break vanish.
                while (cut < runs.size() && runs[cut].code == ' ')
                    ++cut;
                lineStart = cut;
                width = 0.f;
                height = 0.f;
                for (size_t j = cut; j < i; ++j) {
                    width += advanceOf(runs[j]);
                    height = std::max(height, runs[j].size);
                }
                lastBreak = std::string::npos;
                if (cut > i) continue;
            }
            width += advance;
            height = std::max(height, run.size);
            if (run.code == ' ') {
                lastBreak = i;
                // The width before the space, so a trailing space does not shift centred or
                // right-aligned lines.
                widthAtBreak = width - advance;
            } else if (BreaksAnywhere(run.code) || IsClosingMark(run.code)) {
                lastBreak = i;
                widthAtBreak = width;
            }
        }
        // Runs even for empty text, so there is always at least one line, and text ending in a
        // newline gets an empty last one.
        lines.push_back({lineStart, runs.size(), width, height > 0.f ? height : size});
    };

    auto measure = [&] {
        Vec2 extent{0.f};
        for (size_t i = 0; i < lines.size(); ++i) {
            extent.x = std::max(extent.x, lines[i].width);
            // Line spacing applies between lines, not after the last: two lines of 40 at spacing
            // 1.5 give 75 + 50 = 125.
            extent.y +=
                lines[i].height * LineHeight * (i + 1 < lines.size() ? style.lineSpacing : 1.f);
        }
        return extent;
    };

    // Each try parses again because the runs carry their final sizes. The size falls 40, 37.6,
    // 35.3 and so on, clamped to minSize, where the result is kept even if it does not fit. A box
    // side of zero or less sets no limit.
    for (;;) {
        runs.clear();
        ParseRuns(text, style, size, runs);
        breakLines();
        layout.size = measure();
        if (!style.bestFit || size <= style.minSize) break;
        bool fits = (box.y <= 0.f || layout.size.y <= box.y + 0.5f) &&
                    (box.x <= 0.f || layout.size.x <= box.x + 0.5f);
        if (fits) break;
        size = std::max(size * BestFitStep, style.minSize);
    }
    layout.usedSize = size;

    // Relies on TextAlign listing three columns for each row in turn: MiddleRight is 5, so column
    // 2 and row 1.
    const int align = static_cast<int>(style.align);
    const int column = align % 3;  // 0 left, 1 centre, 2 right
    const int row = align / 3;     // 0 upper, 1 middle, 2 lower
    float top;
    if (row == 0) {
        top = box.y;
    } else if (row == 1) {
        // Centres the block: a box of 200 and text of 100 put the top at 150, with 50 free above
        // and below.
        top = (box.y + layout.size.y) * 0.5f;
    } else {
        top = layout.size.y;
    }
    float penY = top;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        // A line of height 40 has a pitch of 50 and its baseline 39.2 below penY, which leaves
        // 10.8 for descenders.
        float pitch = line.height * LineHeight;
        // The baseline sits a little below the line's top, so the ascenders fit.
        float baseline = penY - line.height * 0.98f - (pitch - line.height * 1.25f) * 0.5f;
        float penX = column == 0   ? 0.f
                     : column == 1 ? (box.x - line.width) * 0.5f
                                   : box.x - line.width;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Run& run = runs[i];
            int raster = RasterSize(run.size);
            float scale = run.size / float(raster);
            // Line breaking has already requested these glyphs at the same size, so unless the
            // atlas was restarted they come from the cache and their coordinates match the current
            // texture.
            const Glyph& glyph = m_impl->Get(run.code, raster, run.bold);
            if (glyph.extent.x > 0.f) {
                layout.glyphs.push_back(
                    {Rect{penX + glyph.offset.x * scale, baseline + glyph.offset.y * scale,
                          glyph.extent.x * scale, glyph.extent.y * scale},
                     glyph.uv, run.color});
            }
            penX += glyph.advance * scale;
        }
        // Steps by the same amount that measure adds between lines, which keeps the drawn block in
        // step with layout.size.
        penY -= pitch * style.lineSpacing;
    }
    return layout;
}

}  // namespace engine
