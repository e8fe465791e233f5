// Sound as players hear it: soft, never clipping, loops without a click, and silence rather than
// failure on a machine without a device.

#include "support/EngineFixture.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Data.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

std::shared_ptr<AudioClip> RenderFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return AudioClip::FromDescription(Data::Parse(text.str(), file.string()), file.stem().string());
}

int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t sample : samples)
        peak = std::max(peak, std::abs(int(sample)));
    return peak;
}

/// The largest step between neighbouring samples that 99 in 100 steps stay under.
int TypicalJump(const std::vector<int16_t>& samples) {
    std::vector<int> jumps;
    for (size_t i = 1; i < samples.size(); ++i)
        jumps.push_back(std::abs(samples[i] - samples[i - 1]));
    std::nth_element(jumps.begin(), jumps.begin() + jumps.size() * 99 / 100, jumps.end());
    return jumps[jumps.size() * 99 / 100];
}

std::filesystem::path Sounds() {
    return std::filesystem::path(PA_ASSET_DIR) / "sounds";
}

}  // namespace

TEST(Sounds, EveryExampleRendersWithSoftEdgesBelowFullScaleAndMusicUnderEffects) {
    int quietestEffect = 32767;
    int loudestMusic = 0;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Sounds())) {
        if (entry.path().extension() != ".sound") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        auto clip = RenderFile(entry.path());
        ASSERT_GT(clip->Samples().size(), 1000u);
        int peak = Peak(clip->Samples());
        EXPECT_GT(peak, 3000);
        EXPECT_LT(peak, 32767 * 95 / 100);
        bool music = clip->Length() > 10.f;
        if (music) {
            loudestMusic = std::max(loudestMusic, peak);
            continue;
        }
        quietestEffect = std::min(quietestEffect, peak);
        // An effect starts and ends at rest: no beep edges.
        EXPECT_LT(std::abs(clip->Samples().front()), 200);
        EXPECT_LT(std::abs(clip->Samples().back()), 200);
    }
    EXPECT_GE(files, 7);
    EXPECT_LT(loudestMusic, quietestEffect);
}

TEST(Sounds, MusicLoopIsSixteenBarsAndItsEndJoinsItsStartWithoutAClick) {
    auto clip = RenderFile(Sounds() / "music_loop.sound");
    // 16 bars of 4 beats at 104 beats a minute.
    EXPECT_NEAR(clip->Length(), 16 * 4 * 60.f / 104.f, 0.01f);
    int seam = std::abs(clip->Samples().front() - clip->Samples().back());
    EXPECT_LE(seam, TypicalJump(clip->Samples()));
}

TEST(Sounds, AWrongDescriptionNamesItsFileAndLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"effect:\n  voices:\n    - {wave: buzz}\n", "bad.sound:3"},
        {"effect:\n  voices:\n    - {freq: 440, pitch: 2}\n", "unknown key \"pitch\""},
        {"music:\n  bars: 16\n  tracks:\n    - notes: \"C4:3\"\n", "do not fill 64 beats"},
        {"music:\n  bars: 16\n  tracks:\n    - notes: \"H4:4\"\n", "no note \"H4\""},
        {"music:\n  bars: 8\n  tracks:\n    - notes: \"C4:4\"\n", "bars must lie between"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            AudioClip::FromDescription(Data::Parse(c.text, "bad.sound"), "bad");
            ADD_FAILURE() << "no error";
        } catch (const DataError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos)
                << error.what();
        }
    }
}

class AudioTest : public pa::test::EngineFixture {
protected:
    static void WaitUntilReady(const AudioClip& clip) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!clip.IsReady() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(clip.IsReady());
    }

    void TearDown() override {
        Audio::Stop();
        EngineFixture::TearDown();
    }

    AudioSource& Source(const std::string& sound) {
        SceneObject& object = *SceneObject::Create("Speaker");
        auto& source = object.AddComponent<AudioSource>();
        source.clip = RenderFile(Sounds() / (sound + ".sound"));
        return source;
    }
};

TEST_F(AudioTest, WithoutADeviceSoundsAreSilentButStillTakeTheirTime) {
    // No back end OpenAL knows: opening the default device fails, as on a bare server.
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    StartEngine();
    EXPECT_FALSE(Audio::Start());
    EXPECT_FALSE(Audio::HasDevice());
    unsetenv("ALSOFT_DRIVERS");

    AudioSource& source = Source("success");
    source.Play();
    source.PlayOneShot(source.clip, 0.5f);
    EXPECT_TRUE(source.IsPlaying());
    Seconds(source.clip->Length() + 0.1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(Audio::RenderLoopback(64) == std::vector<int16_t>(64, 0));
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(AudioTest, LoopbackHearsAPlayingClipUntilItsObjectIsHidden) {
    StartEngine();
    if (!Audio::StartLoopback(44100)) GTEST_SKIP() << "OpenAL has no loopback here";
    AudioSource& source = Source("music_loop");
    source.loop = true;
    source.Play();
    // The loop renders in the background and begins once it is ready; meanwhile it counts as
    // playing, so that a game does not ask again.
    EXPECT_TRUE(source.IsPlaying());
    WaitUntilReady(*source.clip);
    Frames(1);
    std::vector<int16_t> heard = Audio::RenderLoopback(44100);
    EXPECT_GT(Peak(heard), 2000);
    EXPECT_LT(Peak(heard), 32767);

    source.SetMute(true);
    Audio::RenderLoopback(4410);  // Let the gain settle.
    EXPECT_LT(Peak(Audio::RenderLoopback(4410)), 50);
    source.SetMute(false);

    source.Object().SetActive(false);
    Frames(1);
    Audio::RenderLoopback(4410);
    EXPECT_LT(Peak(Audio::RenderLoopback(4410)), 50);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, ClipsRenderInTheBackgroundToTheSameSamplesAsOnTheSpot) {
    StartEngine();
    // Without a device a clip is only read: its length is known, its samples wait until asked.
    auto onTheSpot = RenderFile(Sounds() / "music_loop.sound");
    EXPECT_FALSE(onTheSpot->IsReady());
    EXPECT_NEAR(onTheSpot->Length(), 16 * 4 * 60.f / 104.f, 0.01f);
    if (!Audio::StartLoopback(44100)) GTEST_SKIP() << "OpenAL has no loopback here";
    std::vector<std::shared_ptr<AudioClip>> ahead;
    for (const char* sound : {"music_loop", "coin", "success", "whoosh"})
        ahead.push_back(RenderFile(Sounds() / (std::string(sound) + ".sound")));
    ahead.pop_back();  // dropped before its turn: nothing waits for it
    for (const auto& clip : ahead) WaitUntilReady(*clip);
    EXPECT_EQ(ahead[0]->Samples(), onTheSpot->Samples());
    EXPECT_EQ(ahead[1]->Samples(), RenderFile(Sounds() / "coin.sound")->Samples());
    // Loaded into the device, the clip lets its own copy go and can still render it again.
    EXPECT_NE(ahead[0]->Buffer(), 0u);
    EXPECT_EQ(ahead[0]->Samples(), onTheSpot->Samples());
}
