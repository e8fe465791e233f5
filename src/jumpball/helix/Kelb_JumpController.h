#pragma once
// One game of the helix tower: turning speed and direction, page number (boards passed),
// score with its timed points, score words and skin unlocks, death, the revive offer, pause,
// and the ways back to the menu or into a new game.

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "jumpball/shell/Kelb_Singleton.h"

#include <string>
#include <vector>

namespace pa::jumpball {

class Kelb_RollballStop;
class Kelb_CameraMove;
class Kelb_BackAudio;
class Kelb_effectsMove;
class Kelb_BallJump;
class Kelb_HelixRot;
class Kelb_BackColorChange;
class Kelb_CylinderChange;

enum class ScoreType { Score_normal = 0, Score_1, Score_50, Score_100, Score_1000 };
enum class UnlockScoreType { Lock_normal = 0, Lock_100, Lock_1000, Lock_5000, Lock_10000, Lock_20000 };

class Kelb_JumpController final : public Kelb_CSharpSingleton<Kelb_JumpController> {
public:
    void Initialize() override;
    void UnInitialize() override {}

    bool IsDie() const { return isDie; }
    int CurHelixMatIndex() const { return curHelixMatIndex; }
    engine::Color GetJumpBordColor() const { return jumpBordColor; }

    // Generation.
    int GetRandomNum();
    void ResetExistIndexs() { existIndexs.clear(); }
    std::string GetPrefabName() const;
    void CheckHelixNum();
    void CalculateHelixCount() { ++curHelixNum; }
    void SetCollapsePosY(float y) { curCollapseY = y; }
    void SetDrop(bool drop) { droped = drop; }
    // The whole-segment collapse chain (nothing starts it in play).
    void StartCollapse();
    void CollapseOne();
    void EndCollapseOne();
    void ContinueCollapse();

    // Speed.
    void MapReverse();
    void RestoreSpeed();

    // Score.
    void StartScore();
    void AddScore();
    void AddScoreWithTime();
    void AddScoreByJumpBoard();
    void SetScore(int n);
    void CalculatePageCount() { ++curPageNum; }
    void UnlockSkin(int id);
    std::string GetTip(const std::vector<std::string>& words) const;
    void ShowTip(int value);
    void ShowWordTip(const std::string& word);
    void HideTip();
    void AddDiamond(int count);

    // Game end.
    void GameEnd();
    void ShowGameEnd();
    void ReLive();
    void ReliveWithoutDiamond();
    void ShowVideo();
    void MovieRelive();
    void DontRelive();
    void Replay();
    void Return();
    void Ranking() {}

    // Scene.
    void Pause(bool active);
    void CameraFollow(bool follow);
    void ChangeBackgroundColor();
    void ChangeHelixAndCylinderColor();
    void ChangeBackMusic();
    void SetMusicMute(bool mute);
    void SetJumpLeft(bool left) { jumpDieLeft = left; }

    float rotateSpeed = 1.8f;  ///< Degrees per physics step; the sign is the direction.
    float jianshu = 0.3f;      ///< Slow speed for 0.3 s after a board.
    float normalSpeed = 1.8f;
    std::vector<int> mapIndexs;
    std::vector<int> existIndexs;
    int mapIndexCount = 0;
    int curHelixNum = 1;
    int curPageNum = 1;
    engine::Ref<Kelb_RollballStop> ballUI;
    engine::Ref<engine::SceneObject> tipPanel;  ///< Never set or read.
    int curScore = 0;
    float addScoreTime = 1.f;
    static constexpr float addScoreTimes[10] = {1.f, 0.8f, 0.6f, 0.5f, 0.5f, 0.4f, 0.4f, 0.3f, 0.2f, 0.1f};
    int curAddScoreIndex = 0;
    bool controlIsSpot = false;
    bool controlIsStart = false;
    engine::Color jumpBordColor = engine::Color::Bytes(100, 160, 255, 255);
    bool isCollapsing = false;
    engine::Ref<Kelb_CameraMove> myCameraMove;
    engine::Ref<Kelb_BackAudio> myBackAudio;
    engine::Ref<engine::SceneObject> helixParent;
    engine::Ref<engine::SceneObject> Cylinder;
    engine::Ref<engine::SceneObject> helix00;
    engine::Ref<Kelb_effectsMove> ball;
    engine::Ref<Kelb_effectsMove> cameraMove;
    engine::Ref<Kelb_BallJump> ballJump;
    engine::Ref<Kelb_HelixRot> helixRot;
    engine::Ref<Kelb_BackColorChange> backColor;
    engine::Ref<engine::SceneObject> curHelixCreate;
    bool startScore = false;
    bool isDie = false;
    bool jumpDieLeft = false;
    bool droped = false;
    int reLiveNum = 0;
    int maxReliveNum = 1;
    int curHelixItemnum = 0;           ///< Unused.
    engine::Vec3 curJumpBoardPos{0.f};  ///< Unused.
    float curCollapseY = 0.f;
    bool seeMovie = false;
    int curHelixMatIndex = 0;
    int curCylinderMatIndex = 0;
    int curBackColorIndex = 0;
    int maxBackColorIndex = 4;
    int maxHelixMatIndex = 4;
    int maxCylinderMatIndex = 4;
    int diamond = 0;
    int curThousandNum = 0;
    ScoreType curScoreType = ScoreType::Score_normal;
    UnlockScoreType curUnlockType = UnlockScoreType::Lock_normal;
    int curMusicIndex = 0;

private:
    /// Set while an offered revive or result has been answered, so a second answer is ignored.
    bool m_lifeSettled = false;
    double m_sceneStartTime = 0.0;
};

}  // namespace pa::jumpball
