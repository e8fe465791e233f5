/*
 * Turns asset paths into meshes, materials, sprites and fonts. RegisterRenderAssets gives Assets
 * one loader per asset type and registers the render components. The loaders look their files up
 * through Assets::FilePath, where an empty result means nothing was found and leads to a null
 * pointer, while a file that exists but cannot be read or used raises an error. YAML-like values
 * pass through small readers that put a default in place of a missing key. Materials reach their
 * picture through Assets::Load, so loading a material can load a sprite as well.
 */
#include "engine/assets/Assets.h"
#include "engine/core/Modules.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Mesh.h"
#include "engine/render/Particles.h"
#include "engine/render/Renderers.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <glm/gtc/matrix_transform.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace {

constexpr int SphereSegments = 16;
constexpr int RoundSegments = 20;  ///< Cylinders, cones and discs in models.

// An empty file gives an empty string rather than an error; callers that cannot use one must check
// for it.
std::string ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read \"" + file + "\"");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A scalar fills all three components. A list replaces only the components it has, so [2, 3] with
// a fallback of 1 gives (2, 3, 1), and entries past the third are ignored.
Vec3 ReadVec3(const Data& data, Vec3 fallback) {
    if (data.IsNull()) return fallback;
    if (data.IsScalar()) return Vec3{data.AsFloat()};
    Vec3 out = fallback;
    for (size_t i = 0; i < std::min<size_t>(data.Size(), 3); ++i)
        out[int(i)] = data[i].AsFloat();
    return out;
}

// Takes hex text or a list of channels. The fallback serves only a missing value: channels left
// out of a short list keep what a new Color holds.
Color ReadColor(const Data& data, Color fallback) {
    if (data.IsNull()) return fallback;
    if (data.IsScalar()) {
        const std::string& text = data.Text();
        // Seven characters are the # and three pairs of digits; nine add a pair for alpha.
        if (text.size() != 7 && text.size() != 9)
            data.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return Color::Hex(text);
    }
    Color out;
    // Walks the channels as an array, which needs Color to keep r, g, b and a as adjacent floats
    // in that order.
    float* channels = &out.r;
    for (size_t i = 0; i < std::min<size_t>(data.Size(), 4); ++i)
        channels[i] = data[i].AsFloat();
    return out;
}

// The position of a name is the enumerator's value, so `names` must follow the enum's order from
// zero without gaps: a match on the second name gives E(1). The comparison is exact, including
// case.
template <class E>
E ReadEnum(const Data& data, std::initializer_list<const char*> names, E fallback) {
    if (data.IsNull()) return fallback;
    int index = 0;
    for (const char* name : names) {
        if (data.Text() == name) return E(index);
        ++index;
    }
    std::string expected;
    for (const char* name : names)
        expected += std::string(expected.empty() ? "" : ", ") + name;
    // Fail must not return, as no value is returned after it.
    data.Fail("expected one of " + expected);
}

// Builds one part at its own origin; LoadMesh places it. Sizes are full extents, so round shapes
// halve the first one: a cylinder of size [2, 3] has radius 1 and height 3.
std::shared_ptr<Mesh> PartMesh(const Data& part) {
    const std::string shape = part["shape"].IsNull() ? "box" : part["shape"].Text();
    Color color = ReadColor(part["color"], Color::White);
    const Data& size = part["size"];
    // A scalar size answers for every index, while a list that is too short gives the fallback of
    // the missing entry.
    auto sizeAt = [&](size_t index, float fallback) {
        if (size.IsNull()) return fallback;
        if (size.IsScalar()) return size.AsFloat();
        return index < size.Size() ? size[index].AsFloat() : fallback;
    };
    // Holds RoundSegments when the key is missing, so shapes with another default have to test the
    // key again below.
    int segments = part["segments"].IsNull() ? RoundSegments : part["segments"].AsInt();
    if (shape == "box") {
        float bevel = part["bevel"].IsNull() ? 0.f : part["bevel"].AsFloat();
        return Mesh::Cube(ReadVec3(size, Vec3{1.f}), bevel, color);
    }
    if (shape == "cylinder")
        return Mesh::Cylinder(sizeAt(0, 1.f) * 0.5f, sizeAt(1, 1.f), segments, color);
    if (shape == "cone") return Mesh::Cone(sizeAt(0, 1.f) * 0.5f, sizeAt(1, 1.f), segments, color);
    if (shape == "sphere") {
        int sphereSegments = part["segments"].IsNull() ? SphereSegments : segments;
        return Mesh::Sphere(sizeAt(0, 1.f) * 0.5f, sphereSegments, color);
    }
    // Depth falls back to the width, so a size of [4] makes a 4 by 4 plane.
    if (shape == "plane") return Mesh::Plane({sizeAt(0, 1.f), sizeAt(1, sizeAt(0, 1.f))}, color);
    if (shape == "disc")
        return Mesh::Disc(sizeAt(0, 1.f) * 0.5f, part["segments"].IsNull() ? 32 : segments, color);
    // Ring: [outer diameter, inner diameter].
    if (shape == "ring") {
        // The inner radius is passed first although the file lists the outer diameter first: [2,
        // 1] becomes radii 0.5 and 1.
        return Mesh::Ring(sizeAt(1, 0.5f) * 0.5f, sizeAt(0, 1.f) * 0.5f,
                          part["segments"].IsNull() ? 48 : segments, color);
    }
    // A missing shape became "box" above, so the value blamed here is one the file really
    // contains.
    part["shape"].Fail("unknown shape \"" + shape +
                       "\" (box, cylinder, cone, sphere, plane, disc, ring)");
}

std::shared_ptr<Mesh> BuiltinMesh(std::string_view name) {
    if (name == "cube") return Mesh::Cube();
    if (name == "sphere") return Mesh::Sphere();
    if (name == "cylinder") return Mesh::Cylinder();
    if (name == "cone") return Mesh::Cone();
    if (name == "plane") return Mesh::Plane();
    if (name == "quad") return Mesh::Quad();
    if (name == "disc") return Mesh::Disc();
    return nullptr;
}

// An unknown builtin name gives null, just as a missing file does. A .model file becomes a single
// mesh with all its parts merged.
std::shared_ptr<void> LoadMesh(std::string_view path) {
    constexpr std::string_view builtin = "builtin/";
    if (path.starts_with(builtin)) {
        auto mesh = BuiltinMesh(path.substr(builtin.size()));
        if (mesh) mesh->name = std::string(path);
        return mesh;
    }
    std::string file = Assets::FilePath(path, ".model");
    if (file.empty()) return nullptr;
    Data data = Data::Parse(ReadFile(file), file);
    const Data& parts = data["parts"];
    if (!parts.IsList()) data.Fail("a model needs a list of `parts`");
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::string(path);
    for (const Data& part : parts.Items()) {
        Vec3 position = ReadVec3(part["position"], Vec3{0.f});
        Vec3 euler = ReadVec3(part["euler"], Vec3{0.f});
        // Rotation applies first, about the part's own origin, then the move; swapping the factors
        // would swing the part around the model's origin. There is no scale, since PartMesh has
        // already built the size in.
        Mat4 transform = glm::translate(Mat4{1.f}, position) * glm::mat4_cast(math::Euler(euler));
        mesh->Merge(*PartMesh(part), transform);
    }
    return mesh;
}

std::shared_ptr<void> LoadMaterial(std::string_view path) {
    std::string file = Assets::FilePath(path, ".mat");
    if (file.empty()) return nullptr;
    Data data = Data::Parse(ReadFile(file), file);
    auto material = std::make_shared<Material>();
    material->name = std::string(path);
    // The names must stay in the order of ShaderKind, and those below in the order of BlendMode.
    material->shader = ReadEnum(data["shader"], {"Lit", "Unlit", "Gradient"}, ShaderKind::Lit);
    material->blend =
        ReadEnum(data["blend"], {"Opaque", "Transparent", "Additive"}, BlendMode::Opaque);
    material->color = ReadColor(data["color"], Color::White);
    material->color2 = ReadColor(data["color2"], Color::White);
    material->emission = ReadColor(data["emission"], Color::Black);
    // Without the key, the value that Material starts with stands; the same goes for the optional
    // settings below.
    if (!data["doubleSided"].IsNull()) material->doubleSided = data["doubleSided"].AsBool();
    if (!data["depthWrite"].IsNull()) material->depthWrite = data["depthWrite"].AsBool();
    if (!data["renderQueue"].IsNull()) material->renderQueue = data["renderQueue"].AsInt();
    if (const Data& scale = data["textureScale"]; !scale.IsNull()) {
        // Only x and y are kept: a scalar 2 gives (2, 2), a list [2] gives (2, 1).
        material->textureScale = Vec2(ReadVec3(scale, Vec3{1.f}));
    }
    if (const Data& offset = data["textureOffset"]; !offset.IsNull()) {
        material->textureOffset = Vec2(ReadVec3(offset, Vec3{0.f}));
    }
    // Empty text counts as no texture, but a named sprite that cannot be found is an error.
    if (const Data& texture = data["texture"]; !texture.IsNull() && !texture.Text().empty()) {
        auto sprite = Assets::Load<Sprite>(texture.Text());
        if (!sprite) texture.Fail("no sprite at \"" + texture.Text() + "\"");
        material->texture = sprite->texture;
    }
    return material;
}

/// Rasterises an SVG at `size` pixels (its own size when zero) into a bottom-up image.
PixelImage RasteriseSvg(const std::string& file, Vec2 size) {
    std::string text = ReadFile(file);
    // SDL gives no stream over zero bytes, and the rasteriser cannot take a null one.
    if (text.empty()) throw std::runtime_error("the sprite \"" + file + "\" is an empty file");
    // The stream reads straight from `text` without copying, so the string must live until the
    // stream is closed.
    SDL_RWops* source = SDL_RWFromConstMem(text.data(), int(text.size()));
    if (!source) throw std::runtime_error("cannot read the sprite \"" + file + "\": " + SDL_GetError());
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, int(size.x), int(size.y));
    // Loading leaves the stream open; closing it before the check covers success and failure
    // alike.
    SDL_RWclose(source);
    if (!surface)
        throw std::runtime_error("cannot draw the sprite \"" + file + "\": " + IMG_GetError());
    // On little-endian machines this format lies in memory as R, G, B, A bytes. The conversion
    // makes a new surface, so the first can be freed whatever the outcome.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surface);
    if (!rgba) throw std::runtime_error("cannot convert the sprite \"" + file + "\"");
    PixelImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(size_t(image.width) * image.height * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < image.height; ++y) {
        // Rows are `pitch` bytes apart, which can be more than width * 4 because of padding.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch;
        // Flips the picture: with a height of 3, row 0 lands in row 2.
        std::copy_n(row, image.width * 4,
                    &image.pixels[size_t(image.height - 1 - y) * image.width * 4]);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

// The .svg is required; the .sprite.yaml beside it is optional and sets the raster size and
// border. Without a size, the zeros ask for the SVG's own.
std::shared_ptr<void> LoadSprite(std::string_view path) {
    std::string file = Assets::FilePath(path, ".svg");
    if (file.empty()) return nullptr;
    Vec2 size{0.f};
    Vec4 border{0.f};
    std::string sidecar = Assets::FilePath(path, ".sprite.yaml");
    if (!sidecar.empty()) {
        Data data = Data::Parse(ReadFile(sidecar), sidecar);
        if (const Data& s = data["size"]; !s.IsNull()) {
            if (!s.IsList() || s.Size() != 2) s.Fail("expected `size: [width, height]`");
            size = {s[0].AsFloat(), s[1].AsFloat()};
        }
        if (const Data& b = data["border"]; !b.IsNull()) {
            if (!b.IsList() || b.Size() != 4)
                b.Fail("expected `border: [left, bottom, right, top]`");
            border = {b[0].AsFloat(), b[1].AsFloat(), b[2].AsFloat(), b[3].AsFloat()};
        }
    }
    PixelImage image = RasteriseSvg(file, size);
    auto texture = Texture::FromImage(image);
    // Captures copies, since the callback outlives these locals, and repeats the same size so the
    // remade image matches the first.
    texture->SetRemake([file, size] { return RasteriseSvg(file, size); });
    auto sprite = Sprite::FromTexture(std::move(texture), std::string(path));
    sprite->border = border;
    // Works on the pixels still held here; `texture` has been moved from by now.
    sprite->FindPlainParts(image);
    return sprite;
}

// The first extension with a file wins, so a .ttf hides an .otf of the same name.
std::shared_ptr<void> LoadFont(std::string_view path) {
    if (path.empty() || path == "default") return Font::Default();
    for (const char* extension : {".ttf", ".ttc", ".otf"}) {
        std::string file = Assets::FilePath(path, extension);
        if (!file.empty()) return Font::FromFile(file);
    }
    return nullptr;
}

}  // namespace

namespace modules {
// Loaders return shared_ptr<void>, so nothing checks the pairing: each typeid must name the type
// its loader really creates.
void RegisterRenderAssets() {
    Components::Register<Camera>();
    Components::Register<MeshRenderer>();
    Components::Register<SpriteRenderer>();
    Components::Register<TextMesh>();
    Components::Register<Light>();
    Components::Register<ParticleSystem>();
    Assets::AddLoader(typeid(Mesh), LoadMesh);
    Assets::AddLoader(typeid(Material), LoadMaterial);
    Assets::AddLoader(typeid(Sprite), LoadSprite);
    Assets::AddLoader(typeid(Font), LoadFont);
}
}  // namespace modules

}  // namespace engine
