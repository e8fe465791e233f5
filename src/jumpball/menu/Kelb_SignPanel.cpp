/*
 * Runs the daily sign-in: it marks the days already counted, wires the button to the next cell and
 * pays its diamonds. Initialize orders the cells by day, OnActivate reads the stored count and
 * OnStart passes it to SetSign. A tap either pays at once or waits for a video's answer, and
 * SignInClick then writes the result. The stored IsNeedSign flag and m_paying together keep a
 * second payment out.
 */
#include "jumpball/menu/Kelb_SignPanel.h"

#include "engine/core/Counts.h"
#include "engine/motion/Tween.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "jumpball/shell/GameControl.h"
#include "jumpball/shell/Kelb_AppStart.h"
#include "jumpball/shell/Kelb_EventCenter.h"
#include "jumpball/shell/Kelb_Keys.h"
#include "jumpball/shell/Kelb_Sdk.h"
#include "jumpball/shell/Kelb_UIManager.h"

#include <algorithm>

namespace pa::jumpball {

namespace {
constexpr int kRewards[7] = {30, 50, 80, 100, 120, 150, 180};
constexpr int kTrackDays = 7;
constexpr float kEffectStep = 0.5f;
}  // namespace

// A count outside 0 to 6 pays 0 instead of reading past the table. Reward(2) is 80, the third day,
// and Reward(7) is 0.
int Kelb_SignPanel::Reward(int counted) { return counted >= 0 && counted < kTrackDays ? kRewards[counted] : 0; }

void Kelb_SignLine::Describe(engine::Fields<Kelb_SignLine>& fields) {
    fields.Add("m_SignDate", &Kelb_SignLine::m_SignDate);
}

// GetDay doubles as the mark that the lookup is done, so later calls return at once. SetGet calls
// this too, which lets a cell be marked even if OnCreate has not run yet.
void Kelb_SignLine::Find() {
    if (GetDay) return;
    ZZeffect = Object().Find("GetDay/JewelButton/qiandao");
    QDeffect = Object().Find("GetDay/Get/qiandao_2");
    if (engine::SceneObject* get = Object().Find("GetDay/Get")) QDSprite = get->GetComponent<engine::Image>();
    GetDay = Object().Find("GetDay");
    NotGetDay = Object().Find("NotGetDay");
}

void Kelb_SignLine::OnCreate() { Find(); }

bool Kelb_SignLine::Collected() const { return GetDay && GetDay->ActiveSelf(); }

void Kelb_SignLine::SetGet() {
    Find();
    if (NotGetDay) NotGetDay->SetActive(false);
    if (GetDay) GetDay->SetActive(true);
    if (QDSprite) QDSprite->SetEnabled(true);
}

void Kelb_SignLine::SetEffectGet() {
    if (ZZeffect) ZZeffect->SetActive(true);
    if (QDeffect) QDeffect->SetActive(true);
}

void Kelb_SignLine::SetEffectNotActivity() {
    if (ZZeffect) ZZeffect->SetActive(false);
    if (QDeffect) QDeffect->SetActive(false);
}

// Switches the effects off with the cell, so they are not left on from the last sign-in when the
// page is shown again.
void Kelb_SignLine::OnDeactivate() { SetEffectNotActivity(); }

void Kelb_SignLine::Play() { StartRoutine(PlayEffect()); }

// Runs for 1.5 s in three equal steps: the tick image is held back, the cell flips to its
// collected look, then the tick appears with the second effect. It only changes the look; the
// payment runs separately in SignInClick.
engine::Routine Kelb_SignLine::PlayEffect() {
    if (QDSprite) QDSprite->SetEnabled(false);
    co_await engine::Seconds(kEffectStep);
    if (NotGetDay) NotGetDay->SetActive(false);
    if (GetDay) GetDay->SetActive(true);
    if (QDeffect) QDeffect->SetActive(true);
    co_await engine::Seconds(kEffectStep);
    if (ZZeffect) ZZeffect->SetActive(true);
    if (QDSprite) QDSprite->SetEnabled(true);
    co_await engine::Seconds(kEffectStep);
}

void Kelb_SignPanel::Describe(engine::Fields<Kelb_SignPanel>& fields) {
    fields.Add("signDoubleToggle", &Kelb_SignPanel::signDoubleToggle)
        .Add("lable", &Kelb_SignPanel::lable)
        .Add("signBtn", &Kelb_SignPanel::signBtn);
}

void Kelb_SignPanel::Initialize() {
    Kelb_UITweenPosPanel::Initialize();
    if (engine::SceneObject* close = Object().Find("Page/closeBtn")) m_CloseBtn = close->GetComponent<engine::Button>();
    auto lines = Object().GetComponentsInChildren<Kelb_SignLine>(true);
    m_signeLines.clear();
    for (int day = 1; day <= kTrackDays; ++day) {
        // Cells are placed by m_SignDate, not by their order in the scene. With all seven present,
        // index i holds day i + 1, which is how SetSign addresses them; of two cells with the same
        // day, the first found is used.
        auto found = std::find_if(lines.begin(), lines.end(),
                                  [day](Kelb_SignLine* line) { return static_cast<int>(line->m_SignDate) == day; });
        if (found != lines.end()) m_signeLines.emplace_back(*found);
    }
}

void Kelb_SignPanel::OnActivate() {
    diaNum = engine::Prefs::GetInt(keys::Diamond);
    signDayNum = std::clamp(engine::Prefs::GetInt(keys::SignDayNum), 0, kTrackDays);
    // A ready video shows the double toggle and ticks it in advance; otherwise it is hidden and
    // unticked. The tap handler checks both states again.
    PlayTweenToBig();
    bool video = Sdk::IsAdReady();
    if (signDoubleToggle) {
        signDoubleToggle->Object().SetActive(video);
        signDoubleToggle->SetIsOn(video, false);
    }
    if (lable) lable->SetText(video ? "看视频即可获得双倍奖励" : "连续签到可获取更多钻石");
}

void Kelb_SignPanel::OnStart() {
    RegistEvent();
    // A non-zero flag means today's sign-in is done, so the cells are marked and the button stays
    // hidden. This comes before the restart below, so a full track of seven remains visible until
    // the flag is cleared.
    if (engine::Prefs::GetInt(keys::IsNeedSign) != 0) {
        SetSign(signDayNum, false);
        return;
    }
    // With seven days counted there is no cell left to collect. The track starts again at 0, so
    // the next sign-in pays 30.
    if (signDayNum > kTrackDays - 1) {
        signDayNum = 0;
        engine::Prefs::SetInt(keys::SignDayNum, 0);
    }
    SetSign(signDayNum, true);
}

void Kelb_SignPanel::RegistEvent() {
    if (!m_CloseBtn) return;
    m_CloseBtn->onClick.Add(*this, [this] {
        Kelb_UIManager::GetInstance().HideUI(UINameEnum::SignPanel, nullptr);
        Kelb_EventCenter::Broadcast<>(EGameEvent::UIMAIN_TAB_NOSELECT);
        for (auto& line : m_signeLines) {
            if (line) line->SetEffectNotActivity();
        }
    });
}

void Kelb_SignPanel::SetSign(int day, bool sign) {
    // A damaged stored count must not reach past the seven cells.
    day = std::clamp(day, 0, static_cast<int>(m_signeLines.size()));
    // The day counts finished sign-ins, so it is also the index of the cell to collect next. With
    // 3, cells 0 to 2 are marked, cell 3 gets the button and Reward(3) pays 100.
    m_signDay = day;
    for (int i = 0; i < day; ++i) {
        if (m_signeLines[static_cast<size_t>(i)]) m_signeLines[static_cast<size_t>(i)]->SetGet();
    }
    if (!signBtn) return;
    signBtn->Object().SetActive(sign);
    // Clearing first keeps a repeated SetSign from stacking handlers, which would run the tap for
    // an older cell as well.
    signBtn->onClick.Clear();
    if (!sign || day >= static_cast<int>(m_signeLines.size())) return;
    engine::Ref<Kelb_SignLine> cell = m_signeLines[static_cast<size_t>(day)];
    signBtn->onClick.Add(*this, [this, cell] {
        // One sign-in a day: a pending video or a second tap pays nothing more.
        if (m_paying || engine::Prefs::GetInt(keys::IsNeedSign) != 0) return;
        bool doubled = signDoubleToggle && signDoubleToggle->Object().ActiveSelf() && signDoubleToggle->IsOn();
        // The payment follows 0.1 s later, while the cell's effect starts and the button
        // disappears at once. Both the plain path and the video path end here, after m_multiple
        // and m_paying are set.
        auto collect = [this, cell] {
            Invoke("SignInClick", 0.1f, [this] { SignInClick(); });
            if (cell) cell->Play();
            if (signBtn) signBtn->Object().SetActive(false);
        };
        if (!doubled) {
            m_multiple = 1;
            m_paying = true;
            collect();
            return;
        }
        m_multiple = 2;
        m_paying = true;
        Sdk::OpenAd(
            [this, collect](const std::string& answer) {
                // Any answer but success releases m_paying, so the player can tap again; nothing
                // has been stored by then.
                if (answer != Sdk::kVideoSuccess) {
                    m_paying = false;
                    Sdk::ShowToast(Sdk::kNoVideoToast);
                    return;
                }
                collect();
            },
            this);
    });
}

void Kelb_SignPanel::SignInClick() {
    engine::Prefs::SetInt(keys::IsNeedSign, 1);
    engine::Prefs::SetString(keys::SignDate, Kelb_AppStart::TodayText());
    ++signDayNum;
    engine::Prefs::SetInt(keys::SignDayNum, signDayNum);
    // The reward uses m_signDay, the count before the increment above. The balance is read again
    // because it may have changed since the page opened. A doubled third day adds 2 * 80 = 160,
    // and the sum stops at the integer limit instead of wrapping.
    diaNum = engine::math::SaturatingAdd(engine::Prefs::GetInt(keys::Diamond), m_multiple * Reward(m_signDay));
    engine::Prefs::SetInt(keys::Diamond, diaNum);
    if (signDayNum > 1)
        Kelb_UIManager::GetInstance().ShowUI(UINameEnum::UnLockSkinPanel, false, nullptr,
                                             {std::string("rush"), GameControl::Rush_sphere05});
    Kelb_EventCenter::Broadcast<>(EGameEvent::UIMAIN_GETMONRY);
}

void Kelb_SignPanel::PlayTweenToBig() {
    if (!signBtn) return;
    engine::SceneObject& button = signBtn->Object();
    // The old tween must go and the scale return to 1 first; otherwise a reopened page would pulse
    // from whatever size the button had. It then swings between 1 and 1.12 without end, 1.5 s each
    // way.
    engine::Tweens::Kill(button);
    button.SetLocalScale(engine::Vec3{1.f});
    engine::Tweens::Scale(button, 1.12f, 1.5f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopKind::Yoyo);
}

void Kelb_SignPanel::PlayTweenToSmall() {
    if (!signBtn) return;
    // The pulse loops forever, so it has to be killed before the button can settle at its normal
    // size.
    engine::Tweens::Kill(signBtn->Object());
    engine::Tweens::Scale(signBtn->Object(), 1.f, 0.2f);
}

}  // namespace pa::jumpball
