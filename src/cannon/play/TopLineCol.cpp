/*
 * Each frame, turns the current score into star sprites and a fill amount, measured against a norm
 * score that is cached until a new level is flagged. StarRule does the arithmetic; the score and
 * the resulting star count pass through the shared statics of Dorv_GameData. The small texts and
 * the flash share one pattern: activation schedules a named call that deactivates their own
 * object. The rest switches particle systems to unscaled time and measures the frame rate.
 */
#include "cannon/play/TopLineCol.h"

#include "cannon/play/Dorv_GameData.h"
#include "engine/assets/Assets.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"

#include <fmt/format.h>

namespace pa::cannon {

using namespace engine;

namespace {
constexpr float FlashSeconds = 0.3f;
}

// Tests run from the highest threshold down, so the first match wins. A norm of 0 gives three
// stars even for score 0, so the norm must be loaded first.
int StarRule::Stars(int score, int norm) const {
    const float s = float(score);
    if (s >= float(norm)) return 3;
    if (s >= max * float(norm)) return 2;
    if (s >= min * float(norm)) return 1;
    return 0;
}

// The bar starts at the one-star threshold, not at zero: with min 0.4 and norm 1000, a score of
// 400 gives 0 and 700 gives 300 / 600 = 0.5. The two early returns also keep a zero norm away from
// the division.
float StarRule::Fill(int score, int norm) const {
    const float s = float(score);
    const float low = min * float(norm);
    if (s <= low) return 0.f;
    if (s > float(norm)) return 1.f;
    return (s - low) / ((1.f - min) * float(norm));
}

void TopLineCol::Describe(Fields<TopLineCol>& fields) {
    fields.Add("progressLine", &TopLineCol::progressLine)
        .Add("star1", &TopLineCol::star1)
        .Add("star2", &TopLineCol::star2)
        .Add("star3", &TopLineCol::star3)
        .Add("txtCurrentScore", &TopLineCol::txtCurrentScore)
        .Add("txtScore1", &TopLineCol::txtScore1)
        .Add("txtScore2", &TopLineCol::txtScore2)
        .Add("txtScore3", &TopLineCol::txtScore3)
        .Add("min", &TopLineCol::min)
        .Add("max", &TopLineCol::max);
}

void TopLineCol::OnFrame() {
    // The cached norm starts at 0, which forces a load on the first frame even if nobody set the
    // flag. This must precede StarImgCol, which judges the score by that norm.
    if (isNewLV || currentLvMaxScore == 0) {
        UpdateTopScore();
        isNewLV = false;
    }
    StarImgCol();
}

void TopLineCol::UpdateTopScore() {
    const int norm = Dorv_GameData::NormScore(Dorv_GameData::currentBigLv);
    StarRule rule{min, max};
    if (txtScore1) txtScore1->SetText(std::to_string(rule.Threshold1(norm)));
    if (txtScore2) txtScore2->SetText(std::to_string(rule.Threshold2(norm)));
    if (txtScore3) txtScore3->SetText(std::to_string(norm));
    currentLvMaxScore = norm;
}

void TopLineCol::StarImgCol() {
    const int score = Dorv_GameData::currentLvScore;
    if (txtCurrentScore) txtCurrentScore->SetText(std::to_string(score));
    StarRule rule{min, max};
    const int stars = rule.Stars(score, currentLvMaxScore);
    auto lit = GetStarImg("starLiang");
    auto dark = GetStarImg("starBlack");
    int i = 0;
    for (auto* star : {star1.Get(), star2.Get(), star3.Get()}) {
        // Counted before the null check, so an unassigned image does not shift the stars after it.
        ++i;
        if (star) star->SetSprite(stars >= i ? lit : dark);
    }
    // Published every frame, so the shared star count follows the score while this component runs.
    Dorv_GameData::currentLvStar = stars;
    if (progressLine) progressLine->SetFillAmount(rule.Fill(score, currentLvMaxScore));
}

std::shared_ptr<Sprite> TopLineCol::GetStarImg(const std::string& name) {
    return Assets::Load<Sprite>("Dorv/Prefabs/UI/UIIcon/" + name);
}

void TextAddBulletCol::Describe(Fields<TextAddBulletCol>& fields) {
    fields.Add("txtNum", &TextAddBulletCol::txtNum);
}

void TextAddBulletCol::OnActivate() {
    if (!txtNum) txtNum = GetComponent<Text>();
    if (txtNum) txtNum->SetText("+" + std::to_string(Dorv_GameData::bulletNum));
    // Drops a hide still pending from an earlier activation, which would otherwise cut this
    // showing short. The name must match the one given to Invoke.
    CancelInvoke("YinChang");
    Invoke("YinChang", Dorv_GameData::littlePassTime, [this] { YinChang(); });
}

void TextAddBulletCol::YinChang() { Object().SetActive(false); }

void TextPassCol::Describe(Fields<TextPassCol>& fields) { fields.Add("tips", &TextPassCol::tips); }

void TextPassCol::OnActivate() {
    if (auto* text = GetComponent<Text>(); text && !tips.empty())
        text->SetText(tips[static_cast<size_t>(Random::Range(0, static_cast<int>(tips.size())))]);
    CancelInvoke("YinChang");
    Invoke("YinChang", Dorv_GameData::littlePassTime, [this] { YinChang(); });
}

void TextPassCol::YinChang() { Object().SetActive(false); }

void FireTxcOL::OnActivate() {
    CancelInvoke("YinCang");
    Invoke("YinCang", FlashSeconds, [this] { YinCang(); });
}

void FireTxcOL::YinCang() { Object().SetActive(false); }

void TXTimeCol::Describe(Fields<TXTimeCol>& fields) { fields.Add("particle", &TXTimeCol::particle); }

void TXTimeCol::OnCreate() {
    if (!particle) particle = GetComponent<ParticleSystem>();
}

void TXTimeCol::OnStart() {
    lastTime = Time::RealTime();
    // The particle system steps itself on real time from here on.
    for (auto* system : Object().GetComponentsInChildren<ParticleSystem>(true))
        system->unscaledTime = true;
}

void TXTimeCol::OnFrame() { lastTime = Time::RealTime(); }

void Fimu_ActiveZhen::Describe(Fields<Fimu_ActiveZhen>& fields) {
    fields.Add("tex", &Fimu_ActiveZhen::tex);
}

void Fimu_ActiveZhen::OnCreate() {
    if (!tex) tex = GetComponent<Text>();
    // Applies to the whole application, not just to this readout.
    Application::SetTargetFrameRate(60);
}

void Fimu_ActiveZhen::OnStart() {
    m_LastUpdateShowTime = static_cast<float>(Time::RealTime());
    InvokeRepeating("Ac", 1.f, 1.f, [this] { Ac(); });
}

void Fimu_ActiveZhen::OnFrame() {
    ++m_FrameUpdate;
    const float now = static_cast<float>(Time::RealTime());
    // The minimum window also keeps the divisor above zero. At 4 ms per frame it closes after
    // three frames: 3 / 0.012 = 250.
    if (now - m_LastUpdateShowTime >= m_UpdateShowDeltaTime) {
        m_FPS = float(m_FrameUpdate) / (now - m_LastUpdateShowTime);
        m_FrameUpdate = 0;
        m_LastUpdateShowTime = now;
    }
}

// Runs once a second and shows only the latest window, not an average over that second.
void Fimu_ActiveZhen::Ac() {
    if (tex) tex->SetText(fmt::format("FPS {:.1f}", m_FPS));
}

}  // namespace pa::cannon
