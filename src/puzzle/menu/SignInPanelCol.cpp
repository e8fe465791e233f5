/*
 * Keeps a seven-day sign-in run in the preferences and draws it as a row of cells. On start the
 * stored date is checked first, then the cells are drawn, then the panel decides whether to stay
 * open; each step reads what the one before may have changed. A click signs at once for the single
 * reward, or first plays a video for the double one. SignIn stores the whole result before the
 * effect routine starts, so that routine only handles what the player sees.
 */
#include "puzzle/menu/SignInPanelCol.h"

#include "puzzle/frame/DataSetter.h"
#include "puzzle/frame/ResourcesManager.h"
#include "puzzle/menu/MenuSound.h"

#include "bridge/VyGame.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/core/Counts.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"

namespace {
constexpr float RewardDelay = 2.f;     ///< Seconds the effect plays before the panel closes.
// Half a second longer than RewardDelay, so the effect does not vanish before the panel closes.
constexpr float EffectLifetime = 2.5f;
constexpr double SecondsPerDay = 24.0 * 3600.0;
}  // namespace

void SignInPanelCol::Describe(engine::Fields<SignInPanelCol>& fields) {
    fields.Add("signDoubleToggle", &SignInPanelCol::signDoubleToggle);
}

// Must run before SetSignInfo and isActiveSignBtn, which both read the signed flag. It leaves the
// day count alone when the date is readable; SetSignInfo decides whether the run has lapsed.
void SignInPanelCol::StartOfDay(const engine::DateTime& now) {
    std::optional<engine::DateTime> last = engine::DateTime::Parse(engine::Prefs::GetString(DateKey));
    if (!last) {
        // Never signed, or a date nobody can read: a fresh run with today open.
        if (engine::Prefs::HasKey(DateKey)) engine::Log::Warning("sign-in date unreadable; starting a fresh run");
        engine::Prefs::SetInt(DaysKey, 0);
        engine::Prefs::SetInt(SignedKey, 0);
        return;
    }
    // Compares calendar dates, not elapsed time: signing at 23:50 and returning at 00:10 is
    // already a new day.
    bool sameDay = last->year == now.year && last->month == now.month && last->day == now.day;
    if (!sameDay) engine::Prefs::SetInt(SignedKey, 0);
}

void SignInPanelCol::OnStart() {
    using Zarn::Menu::Find;
    using Zarn::Menu::FindComponent;
    btnSignInClose = FindComponent<engine::Button>("btnSignInClose");
    btnSginInDay = FindComponent<engine::Button>("btnSginInDay");
    signInDays = Find("SignInDay");
    imgSignRedPot = Find("imgSignRedPot");
    imgSignMask = Find("imgSignMask");
    txtGPDiamondCount = FindComponent<engine::Text>("txtGPDiamondCount");
    StartOfDay(engine::Time::Now());
    SetSignInfo();
    isActiveSignBtn();
    if (btnSignInClose) btnSignInClose->onClick.Add(*this, [this] { BtnSignInCloseClick(); });
    if (btnSginInDay) btnSginInDay->onClick.Add(*this, [this] { BtnSginInClick(); });
    if (imgSignMask) imgSignMask->SetActive(false);
}

// The day is counted from 0, while the log counts from 1. A day without an entry yields 0, so
// signing still advances the run but adds no diamonds.
int SignInPanelCol::Reward(int day) const {
    DataSetter* setter = DataSetter::Instance();
    if (!setter || day < 0 || day >= static_cast<int>(setter->signInDiamondRewards.size())) {
        engine::Log::Warning("no sign-in reward for day " + std::to_string(day + 1));
        return 0;
    }
    return setter->signInDiamondRewards[static_cast<size_t>(day)];
}

// The cell's first two children are alternatives: child 0 carries the reward text and child 1
// takes its place once the day is done. An index without a cell is ignored, so a scene with fewer
// cells than RunLength still works.
void SignInPanelCol::SetCell(int index, const char* picture, bool showReward) {
    if (!signInDays || index < 0 || index >= signInDays->ChildCount()) return;
    engine::SceneObject& cell = signInDays->Child(index);
    if (auto* image = cell.GetComponent<engine::Image>()) {
        image->SetSprite(WFramework::Managers::ResourcesManager::Instance()->CreateSpriteObj(picture));
    }
    if (cell.ChildCount() > 0) cell.Child(0).SetActive(showReward);
    if (cell.ChildCount() > 1) cell.Child(1).SetActive(!showReward);
}

void SignInPanelCol::SetSignInfo() {
    if (signDoubleToggle) {
        // The double reward is offered, and switched on by default, only while an ad is ready.
        bool ready = AndroidInvoke::VyGame::IsAdReady();
        signDoubleToggle->Object().SetActive(ready);
        signDoubleToggle->SetIsOn(ready, false);
    }
    if (auto last = engine::DateTime::Parse(engine::Prefs::GetString(DateKey))) {
        // A lapse is measured in elapsed time: 49 hours since the last signing is about 2.04 days
        // and resets the run, while 47 hours is about 1.96 and keeps it. The reset must come
        // before the count is read below.
        double days = (engine::Time::Now().TotalSeconds() - last->TotalSeconds()) / SecondsPerDay;
        if (days >= 2.0) engine::Prefs::SetInt(DaysKey, 0);
    }
    int count = engine::Prefs::GetInt(DaysKey, 0);
    bool signedToday = engine::Prefs::GetInt(SignedKey, 0) != 0;
    for (int i = 0; i < RunLength; ++i) {
        int reward = Reward(i);
        engine::Log::Info("sign-in day " + std::to_string(i + 1) + " reward " + std::to_string(reward));
        if (signInDays && i < signInDays->ChildCount() && signInDays->Child(i).ChildCount() > 0) {
            if (auto* text = signInDays->Child(i).Child(0).GetComponentInChildren<engine::Text>(true)) {
                text->SetText(std::to_string(reward));
            }
        }
        // The local count stays 7 although the stored one becomes 0, so every pass of the loop
        // takes this branch. The reward texts are already filled in by then, and the next signing
        // counts as day 1.
        if (count == RunLength && !signedToday) {
            // A finished run starts again; the cells keep the scene's look of a fresh run.
            engine::Prefs::SetInt(DaysKey, 0);
            continue;
        }
        // With a count of 3, cells 0 to 2 are done, cell 3 is marked as today and cells 4 to 6
        // come after. A signed count of 7 marks all seven as done.
        if (i < count) SetCell(i, "sign_done", false);
        else if (i == count) SetCell(i, "sign_today", true);
        else SetCell(i, "sign_after", true);
    }
}

void SignInPanelCol::isActiveSignBtn() {
    bool signedToday = engine::Prefs::GetInt(SignedKey, 0) != 0;
    if (btnSginInDay) btnSginInDay->SetInteractable(!signedToday);
    // On a day already signed the panel closes itself here; OnStart still goes on to attach its
    // listeners.
    Object().SetActive(!signedToday);
}

void SignInPanelCol::BtnSignInCloseClick() {
    Zarn::Menu::PlayClick();
    Object().SetActive(false);
}

void SignInPanelCol::BtnSginInClick() {
    // The waiting flag keeps repeated clicks from requesting a second video before the first has
    // answered.
    if (engine::Prefs::GetInt(SignedKey, 0) != 0 || m_waitingForVideo) return;
    if (!signDoubleToggle || !signDoubleToggle->IsOn()) {
        SignIn(1);
        return;
    }
    m_waitingForVideo = true;
    AndroidInvoke::VyGame::OpenAd(
        [this](const std::string& answer) {
            m_waitingForVideo = false;
            // Any other answer leaves the day unsigned, and since the waiting flag is already
            // cleared the player can try again.
            if (answer == "success") {
                SignIn(2);
                return;
            }
            AndroidInvoke::VyGame::ShowToast(Zarn::Menu::NoVideoToast);
        },
        this);
}

// diaNums is a multiplier on the day's reward: 1 for a plain signing, 2 after a video. The signed
// flag is tested again because the video's answer arrives later than the click that asked for it.
void SignInPanelCol::SignIn(int diaNums) {
    if (engine::Prefs::GetInt(SignedKey, 0) != 0) return;
    Zarn::Menu::PlayClick();
    if (imgSignRedPot) imgSignRedPot->SetActive(false);
    if (btnSginInDay) btnSginInDay->SetInteractable(false);
    // Today counts as signed from now on: the run grows by one and the date is kept.
    int n = std::min(engine::math::SaturatingAdd(engine::Prefs::GetInt(DaysKey, 0), 1), RunLength);
    // n is the day number from 1, so its cell and reward sit at n - 1. A stored count of 3 gives n
    // = 4: cell 3 becomes done, cell 4 is marked next, and a reward of 20 for that day adds 40
    // after a video. On day 7 there is no next cell.
    engine::Prefs::SetInt(DaysKey, n);
    engine::Prefs::SetString(DateKey, engine::Time::Now().ToText());
    SetCell(n - 1, "sign_done", false);
    if (n <= RunLength - 1) SetCell(n, "sign_today", true);
    // The reward is stored with the flag, so leaving before the effect ends loses nothing.
    int total = engine::math::SaturatingAdd(engine::Prefs::GetInt(DiamondsKey, 0), diaNums * Reward(n - 1));
    engine::Prefs::SetInt(DiamondsKey, total);
    engine::Prefs::SetInt(SignedKey, 1);
    StartRoutine(SignTX(n, diaNums));
}

engine::Routine SignInPanelCol::SignTX(int num, int diaNums) {
    if (imgSignMask) imgSignMask->SetActive(true);
    // If the template cannot be loaded the effect is skipped, but the delay and the closing below
    // still happen.
    if (engine::SceneObject* prefab = engine::Assets::LoadTemplate("Zarn/Particales/brick world_eff/qandao")) {
        engine::Ref<engine::SceneObject> effect = engine::Instantiate(*prefab);
        if (engine::Screen::PixelWidth() == 1080 && engine::Screen::PixelHeight() == 2160) {
            effect->SetPosition({0.046f, 1.058f, 89.985f});
        }
        engine::Destroy(*effect, EffectLifetime);
    }
    co_await engine::Seconds(RewardDelay);
    // Reads the total that SignIn has already stored, so the number changes only after the effect
    // has played.
    if (txtGPDiamondCount) txtGPDiamondCount->SetText(std::to_string(engine::Prefs::GetInt(DiamondsKey, 0)));
    if (imgSignMask) imgSignMask->SetActive(false);
    Object().SetActive(false);
}
