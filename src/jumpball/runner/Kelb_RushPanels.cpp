/*
 * Puts up the runner's score, start countdown and pause choices, and passes the player's taps on
 * to the run. Score and diamond changes come in as events and go out as text, with a praise word
 * when the score passes a mark. A tap or a caller's callback starts the countdown coroutine, which
 * holds while the run's m_stop is set and then either starts the run or calls back. The pause
 * panel uses that callback form to resume a run that had already started. The run is looked up
 * again at each use and may be null.
 */
#include "jumpball/runner/Kelb_RushPanels.h"

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "jumpball/runner/Kelb_RushGameControl.h"
#include "jumpball/shell/GameControl.h"
#include "jumpball/shell/Kelb_EventCenter.h"
#include "jumpball/shell/Kelb_Keys.h"
#include "jumpball/shell/Kelb_Sdk.h"
#include "jumpball/shell/Kelb_TipPanel.h"
#include "jumpball/shell/Kelb_UIManager.h"

namespace pa::jumpball {

namespace {
const engine::Color kPraise = engine::Color::Bytes(248, 112, 16);
constexpr int kCountFrom = 3;
constexpr float kHintSeconds = 5.f;

Kelb_RushGameControl* Runner() { return Kelb_RushGameControl::inistace.Get(); }
}  // namespace

void Kelb_RushMainUI::Initialize() {
    m_DiamondNum = FindIn<engine::Text>(Object(), "Diamond/Label");
    m_score = FindIn<engine::Text>(Object(), "Score");
    m_stopBtn = FindIn<engine::Button>(Object(), "StopBtn");
    if (m_score) m_score->Object().SetActive(false);
}

void Kelb_RushMainUI::Show(bool isResident) {
    Kelb_UIBase::Show(isResident);
    if (m_DiamondNum) m_DiamondNum->SetText(std::to_string(engine::Prefs::GetInt(keys::Diamond)));
    // Goes through the same path as a score event, so a score already past a mark can bring up a
    // praise word as the HUD opens.
    ShowScore(GameControl::GetInstance().GetRushScroe());
}

void Kelb_RushMainUI::OnStart() {
    RegistEvent();
    Sdk::OpenAdNativeBanner(100);
    Kelb_EventCenter::AddListener<>(EGameEvent::UIMAIN_GETMONRY, {this, "RefreshDiamonds"}, [this] {
        if (m_DiamondNum) m_DiamondNum->SetText(std::to_string(engine::Prefs::GetInt(keys::Diamond)));
    }, this);
}

void Kelb_RushMainUI::RegistEvent() {
    m_listening = true;
    Kelb_EventCenter::AddListener<int>(EGameEvent::RUSH_ADDSCORE, {this, "ShowScore"}, [this](int s) { ShowScore(s); },
                                       this);
    if (m_stopBtn)
        m_stopBtn->onClick.Add(*this, [] {
            if (Kelb_RushGameControl* runner = Runner()) runner->Stop(true);
        });
}

void Kelb_RushMainUI::OnRemoved() {
    // RegistEvent sets m_listening, so a HUD removed before it registered does not try to remove
    // listeners it never added.
    if (m_listening) {
        Kelb_EventCenter::RemoveListener<int>(EGameEvent::RUSH_ADDSCORE, {this, "ShowScore"});
        Kelb_EventCenter::RemoveListener<>(EGameEvent::UIMAIN_GETMONRY, {this, "RefreshDiamonds"});
    }
    Sdk::CloseAdBanner();
}

void Kelb_RushMainUI::OnFrame() {
    Kelb_RushGameControl* runner = Runner();
    // Initialize hides the score, and the first frame of a live run shows it; nothing here hides
    // it again afterwards.
    if (m_score && !m_score->Object().ActiveSelf() && runner && runner->m_isRun) m_score->Object().SetActive(true);
}

void Kelb_RushMainUI::ShowWord(const std::string& word) {
    if (Kelb_TipPanel* tip = GameControl::GetInstance().myTip.Get()) tip->ShowWordTip(word, kPraise);
}

// At most one word shows per call, and the 3000-point steps come first. With m_curThousandNum at
// 0, a score of 7000 gives 7000 / 3000 = 2, so this call raises the count to 1 and the next one
// raises it to 2, each with a word. The other marks go in order: 100 moves the type from none to
// score_100, and only from there can 1000 move it on.
void Kelb_RushMainUI::ShowScore(int score) {
    if (m_curThousandNum < score / 3000) {
        ++m_curThousandNum;
        ShowWord(m_TipString[engine::Random::Range(0, 3)]);
    } else if (score >= 1000 && m_RushScoreType == RushScoreType::score_100) {
        m_RushScoreType = RushScoreType::score_1000;
        ShowWord("不错嘛!");
    } else if (score >= 100 && score < 1000 && m_RushScoreType == RushScoreType::none) {
        m_RushScoreType = RushScoreType::score_100;
        ShowWord("Let's Go!");
    }
    if (m_score) m_score->SetText(std::to_string(score));
}

void Kelb_ClickToStartGamePanel::Initialize() {
    m_bgBtn = FindIn<engine::Button>(Object(), "bg");
    m_lab = Object().Find("Label");
    m_countdown = FindIn<engine::Text>(Object(), "CountDown");
    if (m_countdown) m_countdown->Object().SetActive(false);
    m_hintBack = Object().Find("HintBack");
    if (m_hintBack) m_hintBack->SetActive(false);
}

void Kelb_ClickToStartGamePanel::Show(bool isResident) {
    Kelb_UIBase::Show(isResident);
    if (!m_bgBtn) return;
    m_bgBtn->onClick.Clear();
    m_bgBtn->Object().SetActive(true);
    m_bgBtn->onClick.Add(*this, [this] {
        m_bgBtn->onClick.Clear();
        // The tap area goes, so the HUD's pause button works during the countdown and hint.
        m_bgBtn->Object().SetActive(false);
        if (m_lab) m_lab->SetActive(false);
        Begin(nullptr);
    });
}

// No tap is awaited on this route; the countdown begins as soon as the panel shows.
void Kelb_ClickToStartGamePanel::Show(bool isResident, ShowCB showCB) {
    Kelb_UIBase::Show(isResident);
    m_showCB = showCB;
    engine::Log::Info("has");
    if (m_lab) m_lab->SetActive(false);
    if (m_bgBtn) {
        m_bgBtn->onClick.Clear();
        m_bgBtn->Object().SetActive(false);
    }
    Begin(std::move(showCB));
}

void Kelb_ClickToStartGamePanel::Begin(ShowCB callback) {
    // One countdown at a time: a new one replaces the one running and ends a hint.
    if (m_counting) StopRoutine(m_counting);
    // A stopped coroutine never reaches its own clean-up, so its sound object is destroyed here.
    if (m_cutdown) engine::Destroy(*m_cutdown);
    EndHint();
    m_counting = StartRoutine(CutDown(std::move(callback)));
}

void Kelb_ClickToStartGamePanel::EndHint() {
    // Both Begin and CutDown call this, so it does nothing unless a hint is up.
    if (!m_hinting) return;
    m_hinting = false;
    if (m_hintBack) m_hintBack->SetActive(false);
    if (m_countdown) {
        // The hint's tweens loop without end. They must go before colour and scale are reset, or
        // their next step would overwrite the reset values.
        engine::Tweens::Kill(m_countdown->Object());
        engine::Tweens::Kill(*m_countdown);
        m_countdown->color = engine::Color::White;
        m_countdown->Object().SetLocalScale(engine::Vec3{1.f});
        m_countdown->Object().SetActive(false);
    }
    if (Kelb_RushGameControl* runner = Runner()) runner->m_clickState = false;
}

// A non-null callback marks a resume: the panel closes and the callback takes over. Without one,
// the countdown starts the run itself and may go on to the first-play hint.
engine::Routine Kelb_ClickToStartGamePanel::CutDown(ShowCB callback) {
    int n = kCountFrom;
    if (m_countdown) {
        m_countdown->SetText(std::to_string(n));
        m_countdown->fontSize = 250;
        m_countdown->Object().SetActive(true);
    }
    _cutdownClip = engine::Assets::Load<engine::AudioClip>("Kelb/Music/countdown");
    engine::SceneObject* prefab = engine::Assets::LoadTemplate("Kelb/Prefabs/Road/countdownAudio");
    engine::AudioSource* audio = nullptr;
    if (prefab) {
        m_cutdown = engine::Instantiate(*prefab);
        audio = m_cutdown->GetComponent<engine::AudioSource>();
        if (audio) {
            audio->clip = _cutdownClip;
            audio->SetVolume(engine::Prefs::GetFloat(keys::SoundVolume, 1.f));
            audio->Play();
        }
    }
    auto paused = [] {
        Kelb_RushGameControl* runner = Runner();
        return runner && runner->m_stop;
    };
    // The loop runs while its counter is below the shrinking number: twice, showing 2 and 1;
    // the final wait makes the third second.
    for (int step = 0; step < n; ++step) {
        // The pause is tested before each one-second wait and not during it, so a pause that comes
        // mid-second takes hold at the next number.
        while (paused()) {
            if (m_cutdown && audio) audio->Pause();
            co_await engine::EndOfFrame();
        }
        co_await engine::Seconds(1.f);
        if (m_cutdown && audio) audio->UnPause();
        --n;
        if (m_countdown) m_countdown->SetText(std::to_string(n));
    }
    while (paused()) co_await engine::EndOfFrame();
    co_await engine::Seconds(1.f);
    if (m_cutdown) engine::Destroy(*m_cutdown);
    Kelb_RushGameControl* runner = Runner();
    if (callback) {
        if (m_countdown) m_countdown->Object().SetActive(false);
        Kelb_UIManager::GetInstance().HideUI(UINameEnum::ClickToStartGamePanel, nullptr);
        if (runner) runner->m_ready = true;
        // Cleared before the callback, so a callback that shows this panel again does not make
        // Begin stop the coroutine it is running in.
        m_counting = 0;
        callback();
        co_return;
    }
    if (runner) {
        runner->StartGame();
        runner->m_ready = true;
    }
    if (engine::Prefs::GetInt(keys::RushHintDone) != 1 && runner) {
        runner->m_clickState = true;
        m_hinting = true;
        if (m_countdown) m_countdown->SetText("");
        co_await engine::Seconds(1.f);
        // Saved before the text appears. A hint cut short after this point will not come back,
        // while one cut short in the second before it can still show at a later start.
        engine::Prefs::SetInt(keys::RushHintDone, 1);
        if (m_countdown) {
            m_countdown->SetText("点击屏幕左右移动来躲避障碍物");
            m_countdown->fontSize = 50;
            if (m_hintBack) m_hintBack->SetActive(true);
            engine::Tweens::Scale(m_countdown->Object(), 1.2f, 0.5f).SetLoops(-1, engine::LoopKind::Yoyo);
            engine::Tweens::Fade(*m_countdown, 0.2f, 0.5f).SetLoops(-1, engine::LoopKind::Yoyo);
        }
        co_await engine::Seconds(kHintSeconds);
        EndHint();
    }
    if (m_countdown) m_countdown->Object().SetActive(false);
    m_counting = 0;
    Kelb_UIManager::GetInstance().HideUI(UINameEnum::ClickToStartGamePanel, nullptr);
}

void Kelb_RushStopPanel::Describe(engine::Fields<Kelb_RushStopPanel>& fields) {
    fields.Add("ContinueButton", &Kelb_RushStopPanel::ContinueButton)
        .Add("ResetButton", &Kelb_RushStopPanel::ResetButton)
        .Add("MainButton", &Kelb_RushStopPanel::MainButton);
}

void Kelb_RushStopPanel::RegistEvent() {
    if (ContinueButton) {
        // Old handlers go first, so registering again does not make one click act twice.
        ContinueButton->onClick.Clear();
        ContinueButton->onClick.Add(*this, [] {
            Kelb_UIManager::GetInstance().HideUI(UINameEnum::RushStopPanel, nullptr);
            Kelb_RushGameControl* runner = Runner();
            // The order counts: the countdown below holds for as long as m_stop is set, so
            // Stop(false) comes before the panel is shown.
            if (runner) runner->Stop(false);
            // Before the first start the player goes back to where the pause found them: the
            // tap-to-start screen, or its countdown, which has held while paused.
            if (runner && !runner->Started()) {
                runner->m_ready = true;
                return;
            }
            // The callback sends CutDown down its resume branch, so a run that has started gets
            // ResumeControl and not a second StartGame.
            Kelb_UIManager::GetInstance().ShowUI(UINameEnum::ClickToStartGamePanel, false, [] {
                if (Kelb_RushGameControl* runner = Runner()) runner->ResumeControl();
            });
        });
    }
    if (MainButton) {
        MainButton->onClick.Clear();
        MainButton->onClick.Add(*this, [] {
            Kelb_UIManager::GetInstance().HideUI(UINameEnum::RushStopPanel, nullptr);
            if (Kelb_RushGameControl* runner = Runner()) runner->ReturnMainUI();
        });
    }
    if (ResetButton) {
        ResetButton->onClick.Clear();
        ResetButton->onClick.Add(*this, [] {
            Kelb_UIManager::GetInstance().HideUI(UINameEnum::RushStopPanel, nullptr);
            if (Kelb_RushGameControl* runner = Runner()) runner->ReStart();
        });
    }
}

}  // namespace pa::jumpball
