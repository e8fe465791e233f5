/*
 * Connects the overlay's widgets to the running game at start, then rewrites the readout each
 * frame while testTessarun is on. The two buttons work apart from that switch: one paints a random
 * colour set on the test image, the other plays the test sound. Widgets and controllers may be
 * absent, so each use checks for them first.
 */
#include "puzzle/stacking/DebugText.h"

#include "puzzle/frame/CameraController.h"
#include "puzzle/frame/DataManager.h"
#include "puzzle/stacking/StackGameController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <cmath>
#include <fmt/format.h>

void DebugText::Describe(engine::Fields<DebugText>& fields) {
    fields.Add("debugImage", &DebugText::debugImage)
        .Add("debugText", &DebugText::debugText)
        .Add("testSource", &DebugText::testSource)
        .Add("pitchPower", &DebugText::pitchPower)
        .Add("testTessarun", &DebugText::testTessarun)
        .Add("txtGPDiamondCount", &DebugText::txtGPDiamondCount)
        .Add("bgColorButton", &DebugText::bgColorButton)
        .Add("testSfxButton", &DebugText::testSfxButton);
}

void DebugText::OnStart() {
    // With the switch off both pointers stay null and Readout returns an empty string.
    if (testTessarun) {
        stackGameCtrl = Tessarun::Managers::StackGameController::Instance();
        camCtrl = WFramework::Managers::CameraController::Instance();
    }
    // Taken once here; without a DataSetter the list keeps what it already held.
    if (DataSetter* setter = DataSetter::Instance()) colorDataList = setter->colorDataList;
    if (bgColorButton) bgColorButton->onClick.Add(*this, [this] { SetBgColor(); });
    if (testSfxButton) testSfxButton->onClick.Add(*this, [this] { PlayTestSfx(); });
}

std::string DebugText::Readout() const {
    if (!stackGameCtrl) return {};
    auto flag = [](bool value) { return value ? "True" : "False"; };
    // The numbers are read afresh at each call. The follow flag shows False both when the camera
    // is not following and when there is no camera controller.
    return fmt::format("BaseMoveTime = {}\nCurrentMoveTime = {}\nisFollowStack = {}\nComboCount = {}\n"
                       "CurrentScore = {}\nThis playTime = {}",
                       stackGameCtrl->BaseMoveTime(), stackGameCtrl->GetCurrentMoveTime(),
                       flag(camCtrl && camCtrl->GetFollowStackStatus()), stackGameCtrl->GetComboCount(),
                       stackGameCtrl->GetCurrentScore(), stackGameCtrl->GetPlayDuration());
}

void DebugText::OnFrame() {
    if (!testTessarun || !debugText) return;
    debugText->SetText(Readout());
}

void DebugText::SetBgColor() {
    if (colorDataList.empty()) {
        engine::Log::Warning("DebugText: no colour sets to try");
        return;
    }
    // The reference needs at least one element to point at, which is why an empty list returns
    // above.
    const ColorData& set = colorDataList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(colorDataList.size())))];
    if (debugImage) Tessarun::Modules::PaintGradient(*debugImage, set.bgTopColor, set.bgBottomColor);
}

void DebugText::PlayTestSfx() {
    if (!testSource) return;
    // One unit of power is one octave: 1 doubles the pitch, 0 leaves it at 1 and -1 halves it.
    testSource->SetPitch(std::pow(2.f, pitchPower));
    testSource->Play();
}

void DebugText::SubmitFakeInfiniteHighScore() {
    auto* data = WFramework::Managers::DataManager::Instance();
    if (data && data->UserInfo()) engine::Log::Info("UserInfo_user_id: " + data->UserInfo()->userName);
}
