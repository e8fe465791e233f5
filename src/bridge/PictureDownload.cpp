/*
 * Fetches a picture by url and shows it on a button. The local fetcher chooses a reader by the
 * url's prefix and by whether a matching .svg resource exists; other pictures are decoded with
 * SDL_image into four-byte pixels, flipped and made into a sprite. A failed read travels as a null
 * sprite up to the routine, which then changes nothing.
 */
#include "bridge/PictureDownload.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <string_view>

namespace AndroidInvoke {

namespace {

std::shared_ptr<engine::Sprite> LoadPictureFile(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    // One known format gives four bytes a pixel whatever the file held, which the buffer size and
    // the row copy rely on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    engine::PixelImage picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    picture.pixels.resize(size_t(rgba->w) * size_t(rgba->h) * 4);
    const auto* bytes = static_cast<const uint8_t*>(rgba->pixels);
    // Rows are copied singly because pitch may be larger than width * 4. In a picture three rows
    // high, row 0 lands in row 2.
    for (int y = 0; y < rgba->h; ++y) {
        // Files store the top row first; images here run from the bottom up.
        std::copy_n(bytes + size_t(y) * size_t(rgba->pitch), size_t(rgba->w) * 4,
                    picture.pixels.begin() + std::ptrdiff_t(size_t(rgba->h - 1 - y) * size_t(rgba->w) * 4));
    }
    SDL_FreeSurface(rgba);
    auto sprite = engine::Sprite::FromTexture(engine::Texture::FromImage(picture), path);
    sprite->size = {float(picture.width), float(picture.height)};
    return sprite;
}

class LocalPictures final : public PictureFetcher {
public:
    std::shared_ptr<engine::Sprite> Fetch(const std::string& url) override {
        constexpr std::string_view Resource = "res://", File = "file://";
        if (url.starts_with(File)) return Read(url, LoadPictureFile(url.substr(File.size())));
        std::string path = url.starts_with(Resource) ? url.substr(Resource.size()) : url;
        if (engine::Assets::Exists(path, ".svg")) return engine::Assets::Load<engine::Sprite>(path);
        return Read(url, LoadPictureFile(path));
    }

private:
    static std::shared_ptr<engine::Sprite> Read(const std::string& url, std::shared_ptr<engine::Sprite> sprite) {
        if (!sprite) engine::Log::Warning("no local picture for " + url);
        return sprite;
    }
};

}  // namespace

PictureFetcher& PictureFetcher::Local() {
    static LocalPictures source;
    return source;
}

engine::Routine ShowPictureOnButton(engine::Ref<engine::Button> button, std::string url, PictureFetcher& fetcher) {
    std::shared_ptr<engine::Sprite> picture = fetcher.Fetch(url);
    // The fetcher is used only before this wait. The button is tested after it, as it may be
    // destroyed during the frame.
    co_await engine::NextFrame();
    if (!picture || !button) co_return;
    if (auto* image = button->GetComponent<engine::Image>()) {
        image->SetSprite(picture);  // the whole picture, centred on the button
        image->SetNativeSize();
    }
    if (!button->Object().ActiveSelf()) {
        button->Object().SetActive(true);
        engine::Log::Info(button->Object().Name() + " enabled.");
    }
}

}  // namespace AndroidInvoke
