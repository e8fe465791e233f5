// Weak stand-ins for the renderer pieces the widgets call, until the renderer lands. The real
// definitions replace them at link time.
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

#define PA_WEAK __attribute__((weak))

namespace engine {
PA_WEAK std::shared_ptr<Texture> Texture::FromImage(const PixelImage&, Filter, Wrap) { return nullptr; }
PA_WEAK Camera* Camera::Main() { return nullptr; }
PA_WEAK Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return world; }
PA_WEAK Ray Camera::ScreenPointToRay(Vec2 screen) const { return {Vec3(screen, 0.f), {0.f, 0.f, 1.f}}; }
PA_WEAK std::shared_ptr<Font> Font::Default() { return nullptr; }
PA_WEAK const std::shared_ptr<Texture>& Font::Atlas() const {
    static std::shared_ptr<Texture> none;
    return none;
}
PA_WEAK TextLayout Font::Layout(std::string_view, Vec2, const TextStyle&) { return {}; }
}  // namespace engine
