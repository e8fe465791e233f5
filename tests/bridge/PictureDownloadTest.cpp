// Promotion pictures: a fetched picture lands on the button a frame later at its own size and
// shows the button; a missing picture or a destroyed button changes nothing.

#include "bridge/PictureDownload.h"

#include "support/EngineFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>

namespace {

using namespace AndroidInvoke;

// Hands back at once whatever the test put into picture and notes the address asked for. Resetting
// picture plays a failed download.
class FixedPictures final : public PictureFetcher {
public:
    std::shared_ptr<engine::Sprite> picture;
    std::vector<std::string> asked;
    std::shared_ptr<engine::Sprite> Fetch(const std::string& url) override {
        asked.push_back(url);
        return picture;
    }
};

class PictureDownloadTest : public pa::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StartEngine();
        // The routine runs on this separate object because the button's own object starts inactive
        // and is destroyed in one of the tests.
        owner = &engine::SceneObject::Create("Home")->AddComponent<engine::Image>();
        auto& object = *engine::SceneObject::Create("Promo");
        // Deliberately not the picture's 64 by 32, so taking over the picture's size is visible.
        object.AddComponent<engine::RectTransform>().sizeDelta = {10.f, 10.f};
        object.AddComponent<engine::Image>();
        button = &object.AddComponent<engine::Button>();
        object.SetActive(false);
        engine::PixelImage pixels;
        pixels.width = 64;
        pixels.height = 32;
        // Four bytes a pixel: 64 * 32 * 4 = 8192.
        pixels.pixels.assign(64 * 32 * 4, 255);
        fetcher.picture = engine::Sprite::FromTexture(engine::Texture::FromImage(pixels), "promo");
        fetcher.picture->size = {64.f, 32.f};
    }
    engine::Image* owner = nullptr;
    engine::Button* button = nullptr;
    // A member, so it is still there when a waiting routine resumes in a later frame.
    FixedPictures fetcher;
};

TEST_F(PictureDownloadTest, ThePictureArrivesNextFrameAtItsOwnSizeAndShowsTheButton) {
    owner->StartRoutine(ShowPictureOnButton(engine::Ref<engine::Button>(button), "file:///promo.png", fetcher));
    // The request is made while StartRoutine runs the routine up to its first wait, so it is
    // recorded before a frame has passed; the button changes when the routine resumes.
    EXPECT_EQ(fetcher.asked, (std::vector<std::string>{"file:///promo.png"}));
    EXPECT_FALSE(button->Object().ActiveSelf()) << "nothing shows before the download is done";
    Frames(1);
    auto* image = button->GetComponent<engine::Image>();
    EXPECT_EQ(image->sprite, fetcher.picture);
    EXPECT_EQ(button->GetComponent<engine::RectTransform>()->sizeDelta, engine::Vec2(64.f, 32.f));
    EXPECT_TRUE(button->Object().ActiveSelf());
}

TEST_F(PictureDownloadTest, AMissingPictureOrAGoneButtonChangesNothing) {
    // A null picture stands for a failed fetch: the button has to stay hidden and its image empty.
    fetcher.picture.reset();
    owner->StartRoutine(ShowPictureOnButton(engine::Ref<engine::Button>(button), "promo", fetcher));
    Frames(1);
    EXPECT_FALSE(button->Object().ActiveSelf());
    EXPECT_FALSE(button->GetComponent<engine::Image>()->sprite);

    engine::Ref<engine::Button> gone(button);
    auto& local = PictureFetcher::Local();
    owner->StartRoutine(ShowPictureOnButton(gone, "no/such/picture", local));
    // The button goes while the routine is still waiting. The routine holds a Ref, which turns
    // false on destruction, and must get through the following frames without touching the button.
    engine::Destroy(button->Object());
    Frames(2);
    EXPECT_FALSE(gone);
}

}  // namespace
