#pragma once
// The score line over play, its stars against the level's norm score, and the small texts and
// effects of the game page that hide themselves.

#include "engine/core/Component.h"
#include "engine/render/Particles.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

namespace pa::cannon {

/// Stars 0 .. 3 and the progress fill for a score against a norm score.
struct StarRule {
    float min = 0.4f;  ///< Fraction of the norm for one star.
    float max = 0.7f;  ///< Fraction of the norm for two stars.

    int Stars(int score, int norm) const;
    float Fill(int score, int norm) const;
    int Threshold1(int norm) const { return static_cast<int>(min * float(norm)); }
    int Threshold2(int norm) const { return static_cast<int>(max * float(norm)); }
};

class TopLineCol final : public engine::Component {
public:
    engine::Ref<engine::Image> progressLine;
    engine::Ref<engine::Image> star1, star2, star3;
    engine::Ref<engine::Text> txtCurrentScore, txtScore1, txtScore2, txtScore3;
    int currentLvMaxScore = 0;
    float min = 0.4f;
    float max = 0.7f;

    static inline bool isNewLV = false;

    static void Describe(engine::Fields<TopLineCol>& fields);
    void UpdateTopScore();
    void StarImgCol();
    static std::shared_ptr<engine::Sprite> GetStarImg(const std::string& name);

    void OnFrame() override;
};

/// The "+N" text of banked double shots.
class TextAddBulletCol final : public engine::Component {
public:
    engine::Ref<engine::Text> txtNum;
    static void Describe(engine::Fields<TextAddBulletCol>& fields);
    void YinChang();
    void OnActivate() override;
};

/// A random praise line after a passed stage.
class TextPassCol final : public engine::Component {
public:
    std::vector<std::string> tips = {"百发百中~！", "令人窒息的操作", "干得不错~！", "弹无虚发~！",
                                     "百步穿杨！"};
    static void Describe(engine::Fields<TextPassCol>& fields);
    void YinChang();
    void OnActivate() override;
};

/// The muzzle flash; hides itself shortly after each shot.
class FireTxcOL final : public engine::Component {
public:
    static void Describe(engine::Fields<FireTxcOL>& fields) {}
    void YinCang();
    void OnActivate() override;
};

/// Keeps a particle effect moving on real time, also while the game is paused.
class TXTimeCol final : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> particle;
    double lastTime = 0.0;
    static void Describe(engine::Fields<TXTimeCol>& fields);
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
};

/// A frame-rate readout for debugging.
class Fimu_ActiveZhen final : public engine::Component {
public:
    engine::Ref<engine::Text> tex;
    float m_FPS = 0.f;
    int m_FrameUpdate = 0;
    float m_LastUpdateShowTime = 0.f;
    float m_UpdateShowDeltaTime = 0.01f;  ///< Shortest measuring window, seconds.
    static void Describe(engine::Fields<Fimu_ActiveZhen>& fields);
    void Ac();
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
};

}  // namespace pa::cannon
