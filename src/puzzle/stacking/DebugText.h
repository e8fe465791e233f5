#pragma once
// A developer's overlay for tuning the stacking game: a readout of the round's timing, combo,
// score and play time, and buttons that try a random background set and a test sound.

#include "puzzle/frame/DataSetter.h"
#include "puzzle/stacking/BgGradientCtrl.h"

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace WFramework::Managers {
class CameraController;
}
namespace Tessarun::Managers {
class StackGameController;
}

class DebugText final : public engine::Component {
public:
    engine::Ref<engine::RawImage> debugImage;
    engine::Ref<engine::Text> debugText;
    int fakeHighScore = 100;
    engine::Ref<engine::AudioSource> testSource;
    float pitchPower = 1.f;  ///< The test pitch is 2 to this power.
    bool testTessarun = false;
    engine::Ref<engine::Text> txtGPDiamondCount;
    std::vector<ColorData> colorDataList;
    engine::Ref<engine::Button> bgColorButton;   ///< Bound to SetBgColor.
    engine::Ref<engine::Button> testSfxButton;   ///< Bound to PlayTestSfx.

    static void Describe(engine::Fields<DebugText>& fields);

    void SetBgColor();
    void PlayTestSfx();
    void SubmitFakeInfiniteHighScore();
    void SubmitFakeDiamondNum(int diamondNum) {}
    /// The readout as it stands this frame.
    std::string Readout() const;

private:
    void OnStart() override;
    void OnFrame() override;

    Tessarun::Managers::StackGameController* stackGameCtrl = nullptr;
    WFramework::Managers::CameraController* camCtrl = nullptr;
};
