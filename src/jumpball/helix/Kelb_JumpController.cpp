/*
 * Holds the state of one helix game and decides what scoring, boards, death and revival do to it.
 * Initialize resets the run, while scene components are reached through references that may be
 * empty, so most calls test them first. Points flow through SetScore, which also hands out score
 * words and skin unlocks before updating the display. GameEnd sets isDie and offers a revive or
 * shows the result; m_lifeSettled lets one answer through, and both kinds of revive meet in
 * ReliveWithoutDiamond. Board changes step the colour, material and music indexes, which wrap
 * around.
 */
#include "jumpball/helix/Kelb_JumpController.h"

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Counts.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/motion/Tween.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "jumpball/helix/Kelb_Ball.h"
#include "jumpball/helix/Kelb_HelixPanels.h"
#include "jumpball/helix/Kelb_HelixParts.h"
#include "jumpball/helix/Kelb_HelixScenery.h"
#include "jumpball/helix/Kelb_JumpConst.h"
#include "jumpball/shell/GameControl.h"
#include "jumpball/shell/Kelb_AppStart.h"
#include "jumpball/shell/Kelb_Keys.h"
#include "jumpball/shell/Kelb_SceneGate.h"
#include "jumpball/shell/Kelb_Sdk.h"
#include "jumpball/shell/Kelb_TipPanel.h"
#include "jumpball/shell/Kelb_UIManager.h"

#include <algorithm>
#include <fmt/format.h>

namespace pa::jumpball {

namespace {
// The y parts are placeholders: the code that places the ball supplies its own height. The first
// constant is used with local positions and the second with a world position.
constexpr engine::Vec3 kBallLine{0.4735f, 0.f, -3.08f};  ///< The ball's place in the world, x and z.
constexpr engine::Vec3 kBallWorldLine{-0.07f, 0.f, -1.71f};
}  // namespace

// Resets the values of a run but leaves the component references alone, as those belong to the
// scene's objects.
void Kelb_JumpController::Initialize() {
    addScoreTime = 1.f;
    curAddScoreIndex = 0;
    curHelixMatIndex = curCylinderMatIndex = curBackColorIndex = 0;
    curCollapseY = 0.f;
    isCollapsing = false;
    curScore = 0;
    startScore = isDie = jumpDieLeft = droped = false;
    reLiveNum = 0;
    curThousandNum = 0;
    curScoreType = ScoreType::Score_normal;
    curUnlockType = UnlockScoreType::Lock_normal;
    curMusicIndex = 0;
    rotateSpeed = normalSpeed;
    curHelixNum = 1;
    curPageNum = 1;
    mapIndexs.clear();
    // The pool holds 7 to 39 and 46 to 77, which is 33 + 32 = 65 numbers; 40 to 45 are left out.
    for (int i = 7; i <= 39; ++i) mapIndexs.push_back(i);
    for (int i = 46; i <= 77; ++i) mapIndexs.push_back(i);
    mapIndexCount = static_cast<int>(mapIndexs.size());
    existIndexs.clear();
    jumpBordColor = engine::Color(100 / 255.f, 160 / 255.f, 1.f, 1.f);
    // A cached copy of the stored count, which GameEnd uses to decide whether a revive can be paid
    // for.
    diamond = engine::Prefs::GetInt(keys::Diamond);
    m_lifeSettled = false;
    m_sceneStartTime = engine::Time::GameTime();
}

int Kelb_JumpController::GetRandomNum() {
    // The pool's last entry is never drawn.
    int value = 0;
    // Draws again until the number is not in existIndexs. Of the 65 entries 64 can be drawn, so
    // callers must use ResetExistIndexs before those run out, or the loop has nothing left to
    // find.
    do {
        value = mapIndexs[engine::Random::Range(0, mapIndexCount - 1)];
    } while (std::find(existIndexs.begin(), existIndexs.end(), value) != existIndexs.end());
    existIndexs.push_back(value);
    return value;
}

std::string Kelb_JumpController::GetPrefabName() const {
    std::string name = curHelixNum % Kelb_JumpConst::showJumpHelixNum != 0
                           ? "Kelb/Prefabs/Jump/HelixNormal"
                           : "Kelb/Prefabs/Jump/HelixBoard";
    if (rotateSpeed < 0) name += "Reverse";
    return name;
}

// Removes at most one segment per call, the first in child order: with seven alive the front one
// goes and six stay. It therefore has to be called as segments are added, not once after many.
void Kelb_JumpController::CheckHelixNum() {
    engine::SceneObject* parent = helixParent.Get();
    if (!parent) return;
    std::vector<engine::SceneObject*> alive;
    for (engine::SceneObject* child : parent->Children()) {
        // A segment already marked for destruction can still be listed as a child; counting it
        // would remove another one too early.
        if (!child->IsDestroyPending()) alive.push_back(child);
    }
    if (static_cast<int>(alive.size()) > Kelb_JumpConst::maxHelixNum) engine::Destroy(*alive.front());
}

void Kelb_JumpController::StartCollapse() {
    engine::Log::Warning("开始坍塌");
    if (isCollapsing) return;
    engine::Log::Warning("进入坍塌");
    // Blocks a second chain from starting beside the first. AddScoreByJumpBoard and Initialize
    // clear it.
    isCollapsing = true;
    CollapseOne();
}

// Works on the first child. A segment with a Kelb_HelixCreate runs its own collapse; one without
// is removed at once through EndCollapseOne, which moves the chain on to the next.
void Kelb_JumpController::CollapseOne() {
    engine::SceneObject* parent = helixParent.Get();
    if (!parent || parent->ChildCount() == 0) return;
    if (auto* create = parent->Child(0).GetComponent<Kelb_HelixCreate>()) {
        create->StartCollapse();
        return;
    }
    engine::Log::Info("为空");
    EndCollapseOne();
}

// Resumes the first segment's collapse instead of starting it, with the same fallback as
// CollapseOne.
void Kelb_JumpController::ContinueCollapse() {
    engine::SceneObject* parent = helixParent.Get();
    if (!parent || parent->ChildCount() == 0) return;
    if (auto* create = parent->Child(0).GetComponent<Kelb_HelixCreate>()) {
        create->ContinueCollapse();
        return;
    }
    engine::Log::Info("为空");
    EndCollapseOne();
}

void Kelb_JumpController::EndCollapseOne() {
    engine::Log::Info("[JumpController] ==》》 一个坍塌完毕");
    engine::SceneObject* parent = helixParent.Get();
    if (!parent || parent->ChildCount() == 0) return;
    engine::Destroy(parent->Child(0));
    // The next step is scheduled on helixRot, so without that component the chain ends here. By
    // the time it runs, Child(0) must be the next segment, since CollapseOne does not skip
    // children pending destruction.
    if (Kelb_HelixRot* rot = helixRot.Get()) {
        rot->Invoke("CollapseOne", 0.05f, [] { Kelb_JumpController::GetInstance().CollapseOne(); });
    }
}

// Passing a board raises the page, which multiplies later points, and flips the turn at the slow
// speed: 1.8 becomes -0.3. RestoreSpeed then brings it to -1.8, keeping the new direction.
void Kelb_JumpController::MapReverse() {
    ++curPageNum;
    rotateSpeed = rotateSpeed > 0 ? -jianshu : jianshu;
}

void Kelb_JumpController::RestoreSpeed() {
    rotateSpeed = rotateSpeed > 0 ? normalSpeed : -normalSpeed;
}

// Runs once per game; the flag stays set until Initialize, so repeated calls do not start the
// timed points again.
void Kelb_JumpController::StartScore() {
    if (startScore) return;
    startScore = true;
    if (Kelb_BallJump* jump = ballJump.Get()) jump->StartAddScore();
}

void Kelb_JumpController::AddScore() {
    // A scoring volume crossed in the step that killed the ball is not worth points.
    if (isDie) return;
    // Points grow with the page: 10 on page 1, 30 on page 3.
    int points = 10 * curPageNum;
    curScore += points;
    // Without a display the points still count, but the words and unlocks inside SetScore wait for
    // a later call.
    if (ballUI) {
        SetScore(curScore);
        ShowTip(points);
    }
}

// Adds a single point, not scaled by the page.
void Kelb_JumpController::AddScoreWithTime() {
    ++curScore;
    if (ballUI) SetScore(curScore);
}

void Kelb_JumpController::AddScoreByJumpBoard() {
    int points = 100 * curPageNum;
    curScore += points;
    ShowTip(points);
    SetScore(curScore);
    // Each board shortens the interval between timed points, from 1 second to 0.8 after the first.
    // The index stops at 9, the last of the ten entries, where the interval stays 0.1.
    if (curAddScoreIndex < 9) ++curAddScoreIndex;
    addScoreTime = addScoreTimes[curAddScoreIndex];
    isCollapsing = false;
}

// Shows score words and unlocks skins on two separate ladders, then updates the display. It does
// not store the score; callers change curScore first.
void Kelb_JumpController::SetScore(int n) {
    // With curThousandNum at 0, words are limited to scores below 1000. Each branch needs both the
    // score band and the state left by the previous word, so reaching 1 shows score1 and going
    // from 45 to 55 shows score50, once each.
    if (n / 1000 <= curThousandNum) {
        if (n >= 100 && curScoreType == ScoreType::Score_50) {
            curScoreType = ScoreType::Score_100;
            // The upper bound of Range is exclusive, so this picks entry 0 or 1.
            ShowWordTip(Kelb_JumpConst::score100s[engine::Random::Range(0, 2)]);
        } else if (n >= 50 && n < 100 && curScoreType == ScoreType::Score_1) {
            curScoreType = ScoreType::Score_50;
            ShowWordTip(Kelb_JumpConst::score50);
        } else if (n >= 1 && n < 50 && curScoreType == ScoreType::Score_normal) {
            curScoreType = ScoreType::Score_1;
            ShowWordTip(Kelb_JumpConst::score1);
        }
    }
    // Each rung once per game and only after the one before it. The 1000 rung needs 1000
    // points: a restart zeroes the score and must not grant it.
    if (n >= 100 && n <= 999 && curUnlockType == UnlockScoreType::Lock_normal) {
        curUnlockType = UnlockScoreType::Lock_100;
        UnlockSkin(GameControl::Jump_sphere01);
    } else if (n >= 1000 && n <= 4999 && curUnlockType == UnlockScoreType::Lock_100) {
        curUnlockType = UnlockScoreType::Lock_1000;
        UnlockSkin(GameControl::Jump_sphere02);
    } else if (n >= 5000 && n <= 9999 && curUnlockType == UnlockScoreType::Lock_1000) {
        curUnlockType = UnlockScoreType::Lock_5000;
        UnlockSkin(GameControl::Jump_sphere03);
    } else if (n >= 10000 && n <= 19999 && curUnlockType == UnlockScoreType::Lock_5000) {
        curUnlockType = UnlockScoreType::Lock_10000;
        UnlockSkin(GameControl::Jump_sphere04);
    } else if (n >= 20000 && curUnlockType == UnlockScoreType::Lock_10000) {
        curUnlockType = UnlockScoreType::Lock_20000;
        UnlockSkin(GameControl::Jump_sphere05);
    }
    if (Kelb_RollballStop* hud = ballUI.Get()) hud->SetScore(n);
}

void Kelb_JumpController::UnlockSkin(int id) {
    Kelb_UIManager::GetInstance().ShowUI(UINameEnum::UnLockSkinPanel, false, nullptr,
                                         {std::string("jump"), id});
}

std::string Kelb_JumpController::GetTip(const std::vector<std::string>& words) const {
    // An empty list has no valid index to draw, so the result is an empty string.
    if (words.empty()) return {};
    return words[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(words.size())))];
}

void Kelb_JumpController::ShowTip(int value) {
    Kelb_TipPanel* tip = GameControl::GetInstance().myTip.Get();
    // Point tips are dropped while the panel is inactive; ShowWordTip asks only that the panel
    // exists.
    if (!tip || !tip->Object().ActiveInHierarchy()) return;
    tip->ShowTip("+ " + std::to_string(value));
}

void Kelb_JumpController::ShowWordTip(const std::string& word) {
    Kelb_TipPanel* tip = GameControl::GetInstance().myTip.Get();
    if (!tip) {
        engine::Log::Info("空");
        return;
    }
    tip->ShowWordTip(word);
}

void Kelb_JumpController::HideTip() {
    if (Kelb_RollballStop* hud = ballUI.Get()) hud->HideTip();
}

void Kelb_JumpController::AddDiamond(int count) {
    // Adds to the stored count rather than the cached one, and the saturating sum cannot wrap past
    // the integer limits. The cache is refreshed before the display is told to update.
    int stored = engine::math::SaturatingAdd(engine::Prefs::GetInt(keys::Diamond), count);
    engine::Prefs::SetInt(keys::Diamond, stored);
    diamond = stored;
    if (Kelb_RollballStop* hud = ballUI.Get()) hud->SetDiamond();
}

// Ends the current life. Several causes may report the same death, and the isDie test lets only
// the first through.
void Kelb_JumpController::GameEnd() {
    if (isDie) return;
    isDie = true;
    // Opens a fresh choice for this death, as the previous life may have left the flag set.
    m_lifeSettled = false;
    if (Kelb_BallJump* jump = ballJump.Get()) jump->GameEnd();
    controlIsSpot = true;
    // Old panels must go before the next one is shown, or this call would remove the new one too.
    Kelb_UIManager::GetInstance().DestroyAll();
    bool canPay = diamond >= Kelb_JumpConst::reliveDiamond;
    // An offer needs a way to pay and a revive left. With 49 diamonds and no ad the result comes
    // up; with 50 the offer appears, unless reLiveNum has already reached maxReliveNum.
    if ((!canPay && !Sdk::IsAdReady()) || reLiveNum >= maxReliveNum) {
        ShowGameEnd();
        return;
    }
    auto& self = *this;
    Kelb_UIManager::GetInstance().ShowUI(
        UINameEnum::FuHuoPanel, false, nullptr,
        {std::function<void()>([&self] { self.ReLive(); }),
         std::function<void()>([&self] { self.ShowVideo(); }),
         std::function<void()>([&self] { self.DontRelive(); })});
}

void Kelb_JumpController::ShowGameEnd() {
    if (m_lifeSettled) return;
    // From here a late answer from the revive panel or a video is ignored.
    m_lifeSettled = true;
    auto& self = *this;
    Kelb_UIManager::GetInstance().ShowUI(
        UINameEnum::RollballScore, false, nullptr,
        {std::function<void()>([&self] { self.Replay(); }),
         std::function<void()>([&self] { self.Return(); }),
         std::function<void()>([&self] { self.Ranking(); }), std::string(Kelb_AppStart::kelb_brud),
         curScore});
    Sdk::OpenAdInters();
    engine::Log::Info(fmt::format("游戏时长{:.1f}", engine::Time::GameTime() - m_sceneStartTime));
}

void Kelb_JumpController::ReLive() {
    if (m_lifeSettled) return;
    // Set before the diamonds are taken, so a second press cannot charge twice.
    m_lifeSettled = true;
    engine::Prefs::SetInt(keys::Diamond, engine::math::SaturatingAdd(engine::Prefs::GetInt(keys::Diamond),
                                                                    -Kelb_JumpConst::reliveDiamond));
    ReliveWithoutDiamond();
}

void Kelb_JumpController::ShowVideo() {
    if (m_lifeSettled) return;
    seeMovie = false;
    Sdk::OpenAd([this](const std::string& answer) {
        // The answer arrives later, when the player may already have declined or play may have
        // resumed, so both are checked again. A failed video leaves the choice open, and the
        // panel's other answers still work.
        if (m_lifeSettled || !isDie) return;
        if (answer != Sdk::kVideoSuccess) {
            Sdk::ShowToast(Sdk::kNoVideoToast);
            return;
        }
        // The first accepted answer wins: the panel's buttons and countdown are dead from here.
        m_lifeSettled = true;
        seeMovie = true;
        Kelb_CameraMove* rig = myCameraMove.Get();
        if (!rig) return;
        if (auto* audio = rig->GetComponent<engine::AudioSource>()) audio->Play();
        // The revive waits one second after the sound starts, and the delay is attached to the
        // rig.
        engine::Tweens::Delay(*rig, 1.f, [this] { MovieRelive(); });
    });
}

void Kelb_JumpController::MovieRelive() {
    if (seeMovie) ReliveWithoutDiamond();
}

// Leaves m_lifeSettled unset on purpose of order: ShowGameEnd sets it itself and would return at
// once if it were already set.
void Kelb_JumpController::DontRelive() {
    if (m_lifeSettled) return;
    Kelb_UIManager::GetInstance().DestroyAll();
    ShowGameEnd();
}

// Common end of the paid and the video revive. It replaces the panels, puts the ball back above a
// place to land, releases it and counts the revive against maxReliveNum.
void Kelb_JumpController::ReliveWithoutDiamond() {
    controlIsSpot = false;
    auto& ui = Kelb_UIManager::GetInstance();
    ui.DestroyAll();
    ui.ShowUI(UINameEnum::RollballStop, false);
    ui.ShowUI(UINameEnum::TipPanel, false);
    Kelb_BallJump* jump = ballJump.Get();
    Kelb_CameraMove* rig = myCameraMove.Get();
    if (jump) {
        engine::SceneObject& ballObject = jump->Object();
        float rigHeight = rig ? rig->Object().LocalPosition().y : ballObject.LocalPosition().y;
        engine::Log::Info(fmt::format("ReLive ball local y {:.2f} world y {:.2f}; down {:.2f} up {:.2f}",
                                      ballObject.LocalPosition().y, ballObject.Position().y,
                                      curCollapseY + 2.f, rigHeight + 2.f));
        // A dropped ball returns in world space 2 above curCollapseY, so -12 gives -10. Otherwise
        // it is placed in local space 2 above the rig, or 2 above its own height when there is no
        // rig.
        if (droped) {
            ballObject.SetPosition({kBallWorldLine.x, curCollapseY + 2.f, kBallWorldLine.z});
        } else {
            ballObject.SetLocalPosition({kBallLine.x, rigHeight + 2.f, kBallLine.z});
        }
        jump->SetGravity(true);
    }
    // Must follow the placement, because it reads the ball's new height, lifts it another 0.05 and
    // sets local x and z to kBallLine. A rig at 20 thus gives a final local height of 22.05.
    Pause(false);
    isDie = false;
    ++reLiveNum;
}

// Pausing borrows isDie, so the rig, AddScore and GameEnd all stand still as they do after a
// death.
void Kelb_JumpController::Pause(bool active) {
    isDie = active;
    Kelb_BallJump* jump = ballJump.Get();
    if (!jump) return;
    // Pausing holds the body: gravity would otherwise go on pulling the ball down.
    jump->Hold(active);
    if (!active) {
        engine::SceneObject& ballObject = jump->Object();
        ballObject.SetLocalPosition({kBallLine.x, ballObject.LocalPosition().y + 0.05f, kBallLine.z});
    }
}

void Kelb_JumpController::Return() {
    // When the gate refuses, nothing has been changed yet: the score, the panels and the banner
    // stay as they are.
    if (!Kelb_SceneGate::Begin()) return;
    Sdk::CloseAdBanner();
    curScore = 0;
    Kelb_SceneGate::Load("StartScene");
    Kelb_UIManager::GetInstance().DestroyAll();
    engine::Assets::UnloadUnused();
}

void Kelb_JumpController::Replay() {
    if (!Kelb_SceneGate::Begin()) return;
    curScore = 0;
    // The scene loads from the mask's callback rather than here. DestroyAll then clears the
    // panels, so the mask is shown again after it.
    Kelb_UIManager::GetInstance().ShowUI(UINameEnum::CameraMask, true, [] {
        engine::Assets::UnloadUnused();
        Kelb_SceneGate::Load("HelixScene");
        Kelb_UIManager::GetInstance().DestroyAll();
        Kelb_UIManager::GetInstance().ShowUI(UINameEnum::CameraMask, true);
    });
}

void Kelb_JumpController::CameraFollow(bool follow) {
    if (Kelb_CameraMove* rig = myCameraMove.Get()) rig->Follow(follow);
}

// Steps through the colour pairs as 0, 1, 2, 3, 0. The background takes 2 seconds to fade, and the
// helix and column switch 0.3 seconds in, while it is still running. Without a background
// component they do not switch either.
void Kelb_JumpController::ChangeBackgroundColor() {
    curBackColorIndex = (curBackColorIndex + 1) % maxBackColorIndex;
    Kelb_BackColorChange* back = backColor.Get();
    if (!back) return;
    back->ChangeColor(curBackColorIndex, 2.f);
    back->Invoke("ChangeHelixAndCylinderColor", 0.3f, [this] { ChangeHelixAndCylinderColor(); });
}

void Kelb_JumpController::ChangeHelixAndCylinderColor() {
    curHelixMatIndex = (curHelixMatIndex + 1) % maxHelixMatIndex;
    curCylinderMatIndex = (curCylinderMatIndex + 1) % maxCylinderMatIndex;
    if (engine::SceneObject* parent = helixParent.Get()) {
        // Recolours the segments already standing; children without a Kelb_HelixCreate are passed
        // over.
        for (engine::SceneObject* segment : parent->Children()) {
            if (auto* create = segment->GetComponent<Kelb_HelixCreate>()) create->ChangeMaterial(curHelixMatIndex);
        }
    }
    if (engine::SceneObject* column = Cylinder.Get()) {
        if (auto* change = column->GetComponent<Kelb_CylinderChange>())
            change->SetCylinderMaterial(curCylinderMatIndex);
    }
}

void Kelb_JumpController::ChangeBackMusic() {
    // Alternates between 0 and 1. The index advances even when no music component is registered.
    curMusicIndex = (curMusicIndex + 1) % Kelb_JumpConst::musicNum;
    if (Kelb_BackAudio* music = myBackAudio.Get()) music->ChangeBackMusic(curMusicIndex);
}

void Kelb_JumpController::SetMusicMute(bool mute) {
    if (Kelb_BackAudio* music = myBackAudio.Get()) music->SetMute(mute);
}

}  // namespace pa::jumpball
