/*
 * Runs one round of the runner, from scene start to the score panel. ReadyGameData builds the
 * move, steering, roll and camera helpers and sets m_ready; StartGame then raises the run and
 * scoring flags, and the frame, late-frame and physics hooks do only what those flags allow. A
 * crash goes through GameOver either to a revive offer or to the end, and both endings meet in
 * CommonEnd. m_crashed keeps a crash from counting twice, and m_lifeSettled does the same for the
 * answers to an offer.
 */
#include "jumpball/runner/Kelb_RushGameControl.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/motion/Spline.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "jumpball/runner/Kelb_RushPanels.h"
#include "jumpball/shell/GameControl.h"
#include "jumpball/shell/Kelb_AppStart.h"
#include "jumpball/shell/Kelb_Keys.h"
#include "jumpball/shell/Kelb_SceneGate.h"
#include "jumpball/shell/Kelb_Sdk.h"
#include "jumpball/shell/Kelb_UIManager.h"

namespace pa::jumpball {

namespace {
// Serves both as the test for a paid revive and as its price, so the two stay equal: 50 diamonds
// are enough and leave 0, while with 49 a revive is offered only if an advert is ready.
constexpr int kReviveDiamonds = 50;
constexpr float kRunBackSpeed = 0.01f;   ///< The ball creeps while the revive countdown runs.
constexpr float kDieEffectLife = 5.f;
constexpr float kDeckShade = 0.22f;  ///< The deck is a dark shade of the hue, so ball and barriers show.
constexpr float kDeckGlow = 0.04f;   ///< Share of the hue the deck adds as its own light.

float Field(const engine::Data& data, const char* key, float fallback) {
    return data.Has(key) ? data[key].AsFloat() : fallback;
}
}  // namespace

// Each field is passed as its own fallback, so a key left out of the file keeps the default, and a
// file that can't be loaded yields defaults throughout.
RushDataConfig RushDataConfig::Load(const std::string& path) {
    RushDataConfig config;
    auto data = engine::Assets::LoadData(path);
    if (!data) return config;
    const engine::Data& d = *data;
    config.speed = Field(d, "speed", config.speed);
    config.camera_sideway = Field(d, "camera_sideway", config.camera_sideway);
    config.camera_distance = Field(d, "camera_distance", config.camera_distance);
    config.camera_angle = Field(d, "camera_angle", config.camera_angle);
    config.camera_distance_up = Field(d, "camera_distance_up", config.camera_distance_up);
    config.camera_speed = Field(d, "camera_speed", config.camera_speed);
    config.camera_delay = Field(d, "camera_delay", config.camera_delay);
    config.sideway_speed = Field(d, "sideway_speed", config.sideway_speed);
    config.speed_up_time = Field(d, "speed_up_time", config.speed_up_time);
    // Kelb_PlayerMove divides by this time: zero has no meaning there, and a negative value would
    // turn the speed-up into braking.
    if (config.speed_up_time <= 0.f) {
        engine::Log::Error(path + ": speed_up_time must be above 0; using 1");
        config.speed_up_time = 1.f;
    }
    config.speed_up_speed = Field(d, "speed_up_speed", config.speed_up_speed);
    config.speed_up_top = Field(d, "speed_up_top", config.speed_up_top);
    config.speed_rotational = Field(d, "speed_rotational", config.speed_rotational);
    config.object_position_Up = Field(d, "object_position_Up", config.object_position_Up);
    config.object_position_forward = Field(d, "object_position_forward", config.object_position_forward);
    config.time_end_fadein = Field(d, "time_end_fadein", config.time_end_fadein);
    config.time_end_fadewait = Field(d, "time_end_fadewait", config.time_end_fadewait);
    config.time_end_fadeout = Field(d, "time_end_fadeout", config.time_end_fadeout);
    config.glow_inner = Field(d, "glow_inner", config.glow_inner);
    config.glow_outer = Field(d, "glow_outer", config.glow_outer);
    config.glow_boost = Field(d, "glow_boost", config.glow_boost);
    return config;
}

void Kelb_RushDataControl::Describe(engine::Fields<Kelb_RushDataControl>& fields) {
    fields.Add("path", &Kelb_RushDataControl::path);
}

void Kelb_RushDataControl::OnCreate() {
    instance = this;
    // Load returns defaults for a missing file with no message of its own, so presence is tested
    // separately and reported here.
    m_loaded = engine::Assets::Exists(path, ".yaml");
    if (!m_loaded) {
        engine::Log::Error("runner tuning missing: " + path);
        return;
    }
    m_rushDataConfig = RushDataConfig::Load(path);
}

void Kelb_RushGameControl::Describe(engine::Fields<Kelb_RushGameControl>& fields) {
    fields.Add("isTest", &Kelb_RushGameControl::isTest)
        .Add("CanAddSpeed", &Kelb_RushGameControl::CanAddSpeed)
        .Add("m_PollingTime", &Kelb_RushGameControl::m_PollingTime);
}

// Gives callers a usable config in every case: the loaded one, or m_fallback when the data
// component or its config is absent.
const RushDataConfig& Kelb_RushGameControl::Data() const {
    Kelb_RushDataControl* data = Kelb_RushDataControl::instance.Get();
    const RushDataConfig* config = data ? data->Config() : nullptr;
    return config ? *config : m_fallback;
}

void Kelb_RushGameControl::OnCreate() {
    inistace = this;
    // Every run starts from nothing, however the last one was left.
    GameControl::GetInstance().ResetRushScroe();
    // A test run gets neither of these two panels, but the score reset above and the set-up in
    // OnStart still apply.
    if (isTest) return;
    auto& ui = Kelb_UIManager::GetInstance();
    ui.ShowUI(UINameEnum::RushMainUI, false);
    ui.ShowUI(UINameEnum::ClickToStartGamePanel, false);
}

void Kelb_RushGameControl::OnStart() {
    Kelb_UIManager::GetInstance().ShowUI(UINameEnum::TipPanel, true);
    ReadyGameData();
    m_CameraShakeEffect = engine::FindObjectOfType<Kelb_CameraShakeEffect>();
}

void Kelb_RushGameControl::OnRemoved() {
    // Cleared only if it still points here; if the next controller has already registered itself,
    // its entry must survive this one's removal.
    if (inistace.Get() == this) inistace.Reset();
}

// Finds the scene's objects and builds the helpers around them. If the road, ball or camera rig is
// missing, it logs that and returns without setting m_ready, and StartGame will not start a run
// without its helpers.
void Kelb_RushGameControl::ReadyGameData() {
    const RushDataConfig& data = Data();
    m_curRoad = engine::FindWithTag("Road");
    if (!m_curRoad) {
        engine::Log::Error("RushScene: no object tagged Road");
        return;
    }
    m_roadSpline = m_curRoad->GetComponent<engine::Spline>();
    m_listAddRushScore.clear();
    // Gathered once so that ReStart and ReturnMainUI can reset the index of each gate.
    for (auto* gate : m_curRoad->GetComponentsInChildren<Kelb_AddRushScore>(true)) m_listAddRushScore.emplace_back(gate);
    m_roadMesh = m_curRoad->GetComponentInChildren<Kelb_RoadMesh>(true);
    m_dieEffect = engine::Assets::LoadTemplate(m_dieEffectPath);
    m_player = engine::FindWithTag("Player");
    m_camera = engine::FindWithTag("MainCamera");
    if (!m_player || !m_camera) {
        engine::Log::Error("RushScene: the ball (Player) or the camera rig (MainCamera) is missing");
        return;
    }
    if (engine::SceneObject* body = m_player->Find("Control/RealyControl")) {
        if (auto* render = body->GetComponent<engine::MeshRenderer>()) {
            // With no skin material to hand, the ball keeps the one it was authored with.
            if (auto skin = GameControl::GetInstance().CurRushSkin()) render->SetSharedMaterial(skin);
        }
    }
    // emplace discards any helper from an earlier call, so repeating the set-up starts with fresh
    // tap counts, speeds and timers.
    m_playerControl.emplace(*m_player, *m_camera, data.sideway_speed, data.camera_sideway, data.camera_delay,
                            data.camera_speed);
    m_PlayerMove.emplace(*m_player, m_roadSpline.Get(), data.speed_up_top, data.speed_up_speed, data.speed_up_time,
                         data.speed);
    m_CameraFade.emplace(*m_camera, *m_player, data.glow_inner, data.glow_outer, data.glow_boost);
    if (engine::SplineFollower* follower = m_PlayerMove->Follower()) follower->Place();
    // The authored distance is positive and is negated for the z offset: a camera_distance of 5
    // becomes -5.
    m_CameraFade->SetCameraTr({0.f, data.object_position_Up, data.object_position_forward},
                              {0.f, data.camera_distance_up, -data.camera_distance}, {data.camera_angle, 0.f, 0.f});
    m_PlayerRotation.emplace(*m_player, data.speed_rotational);
    GetMaterial();
    // The routine carries on after this call, and m_ready does not wait for its fade-in.
    StartRoutine(ResetColor());
    m_ready = true;
}

void Kelb_RushGameControl::GetMaterial() {
    if (engine::SceneObject* body = m_player ? m_player->Find("Control/RealyControl") : nullptr)
        m_playerMaterials = body->GetComponent<engine::MeshRenderer>();
    m_meshRenders.clear();
    if (engine::SceneObject* mesh = m_curRoad ? m_curRoad->Find("Generator/Create Mesh") : nullptr) {
        for (auto* render : mesh->GetComponentsInChildren<engine::MeshRenderer>(true)) m_meshRenders.emplace_back(render);
    }
    m_Hue = static_cast<float>(engine::Random::Range(0, 360));
    // m_PollingTime is the length in seconds of a full colour cycle, split here into 360
    // one-degree steps: 36 seconds gives a step every 0.1 seconds.
    m_addTime = m_PollingTime / 360.f;
    UpdateColor(m_Hue, m_Saturation, m_Value);
}

// Switches the road mesh component off, on and off again, with a short wait before each change,
// and leaves it off. The fade-in is started last, after the switching is over.
engine::Routine Kelb_RushGameControl::ResetColor() {
    co_await engine::Seconds(0.01f);
    if (m_roadMesh) m_roadMesh->SetEnabled(false);
    co_await engine::Seconds(0.01f);
    if (m_roadMesh) m_roadMesh->SetEnabled(true);
    co_await engine::Seconds(0.01f);
    if (m_roadMesh) m_roadMesh->SetEnabled(false);
    if (m_CameraFade) m_CameraFade->CameraFadein(1.5f);
}

engine::Color Kelb_RushGameControl::CurrentColor() const {
    return HsvColor(m_Hue / 360.f, m_Saturation / 255.f, m_Value / 255.f);
}

// Paints the road in a given hue. Hue comes in degrees and the other two on a scale to 255, and
// all are brought to 0 to 1 for HsvColor: a hue of 180 becomes 0.5 and a saturation of 255 becomes
// 1.
void Kelb_RushGameControl::UpdateColor(float h, float s, float v) {
    engine::Color colour = HsvColor(h / 360.f, s / 255.f, v / 255.f);
    // The rails glow in the hue; the deck between them is a dark shade of it. The ball keeps
    // its skin's own colours, so it reads against the road at every hue.
    engine::Color deck{colour.r * kDeckShade, colour.g * kDeckShade, colour.b * kDeckShade, 1.f};
    // A channel at 1.0 in the hue gives the deck 0.22 as its colour and 0.04 as its glow.
    engine::Color deckGlow{colour.r * kDeckGlow, colour.g * kDeckGlow, colour.b * kDeckGlow, 1.f};
    for (auto& render : m_meshRenders) {
        if (!render) continue;
        engine::Material& material = render->OwnMaterial();
        // Rails are told apart by object name alone; a renamed object would be painted as deck.
        const bool rail = render->Object().Name() == "Rails";
        SetColorProperty(material, _Color, rail ? colour : deck);
        SetColorProperty(material, _GlowColor, rail ? colour : deckGlow);
    }
}

// Unlike the overload above, this one only moves the hue on and leaves the painting to the next
// frame. It goes at most one degree per call, so a full cycle takes at least 360 frames, and 359
// wraps to 0.
void Kelb_RushGameControl::UpdateColor(float deltaTime) {
    m_timer += deltaTime;
    if (m_timer < m_addTime) return;
    m_timer = 0.f;
    m_Hue = m_Hue + 1.f >= 360.f ? 0.f : m_Hue + 1.f;
}

void Kelb_RushGameControl::OnFrame() {
    if (m_ready) {
        UpdateColor(m_Hue, m_Saturation, m_Value);
        // A crash clears m_ready but leaves m_isRun set, so after a revive setting m_ready is
        // enough to get this block going again.
        if (m_isRun) {
            if (CanAddSpeed && m_PlayerMove) m_PlayerMove->UniformlyAcceleratedMotion(engine::Time::DeltaTime());
            if (m_PlayerRotation) m_PlayerRotation->UpdateRotation();
            UpdateColor(engine::Time::DeltaTime());
        }
    }
    // With scoring off, as during the revive offer, the run back and its countdown, taps do not
    // steer.
    if (!m_isStartAddScore) return;
    // A press on a widget must not switch lanes as well, unless m_clickState lets it through.
    if (!m_clickState && engine::EventSystem::IsPointerOverWidget(0)) return;
    if (engine::Input::GetMouseButtonDown(0) && m_isRun && m_playerControl) {
        m_playerControl->OnClickDir();
        GameControl::GetInstance().AddClick();
    }
}

// Follows the ball after the frame hooks, so the camera uses this frame's place and not the last
// one's.
void Kelb_RushGameControl::OnLateFrame() {
    if (m_ready && m_isRun && m_CameraFade) m_CameraFade->UpdateCameraPos();
}

void Kelb_RushGameControl::OnPhysicsStep() {
    if (!m_isStartAddScore || !m_PlayerMove || !m_PlayerMove->IsNormalDir()) return;
    m_rushRunTime += engine::Time::PhysicsStep;
    m_StartTime = m_rushRunTime;
    GameControl::GetInstance().AddRushScroe(static_cast<int>(m_rushRunTime * m_PlayerMove->CurSpeed() * m_addScoreSpeed));
}

void Kelb_RushGameControl::StartGame() {
    if (Kelb_Music* music = Kelb_Music::m_instance.Get()) music->PlayMusic();
    if (!m_PlayerMove || !m_playerControl || !m_PlayerRotation) return;
    m_started = true;
    m_PlayerMove->StartMove();
    m_playerControl->RandomDir();
    m_PlayerRotation->m_canRotation = true;
    // The flags go up last, once the ball has its speed and lane, because they open scoring, taps
    // and the per-frame work.
    m_isStartAddScore = true;
    m_isRun = true;
}

void Kelb_RushGameControl::GameOver() {
    // Two contacts in one step are one crash.
    if (m_crashed || !m_isStartAddScore) return;
    m_crashed = true;
    // Opens the new offer to answers; the first accepted one sets it again.
    m_lifeSettled = false;
    if (Kelb_Music* music = Kelb_Music::m_instance.Get()) {
        music->StopMusic();
        music->PlayExport();
    }
    if (Kelb_CameraShakeEffect* shake = m_CameraShakeEffect.Get()) shake->shake();
    if (m_PlayerMove) {
        m_PlayerMove->StopMove();
        m_PlayerMove->Die();
    }
    if (m_PlayerRotation) m_PlayerRotation->m_canRotation = false;
    if (m_dieEffect && m_player) {
        engine::SceneObject* control = m_player->Find("Control");
        auto burst = engine::Instantiate(*m_dieEffect, m_player->Position(), m_player->Rotation());
        // Steering moves only the Control child, so the burst is shifted from the player's own
        // position to the lane where the ball was.
        if (control) burst->SetPosition(control->Position());
        engine::Destroy(*burst, kDieEffectLife);
    }
    bool canPay = engine::Prefs::GetInt(keys::Diamond) >= kReviveDiamonds;
    // A revive is offered only if it can be had, by diamonds or by an advert, and only while
    // m_canFuHuo holds. A revive clears that flag, so the next crash ends the run even with plenty
    // of diamonds.
    if ((!canPay && !Sdk::IsAdReady()) || !m_canFuHuo) {
        StartRoutine(ShowEndUIIOR());
    } else {
        StartRoutine(ShowFuHuoUI());
    }
}

// For the first second m_ready stays set, so the camera and the colours go on while the ball eases
// to a stop. Then the frame work halts, and a second later the picture fades out and the offer
// replaces the open panels.
engine::Routine Kelb_RushGameControl::ShowFuHuoUI() {
    m_isStartAddScore = false;
    co_await engine::Seconds(1.f);
    m_ready = false;
    co_await engine::Seconds(1.f);
    if (m_CameraFade) m_CameraFade->CameraFadeout(Data().time_end_fadeout);
    auto& ui = Kelb_UIManager::GetInstance();
    ui.DestroyAll();
    // The three answers go in by position: pay with diamonds, watch a video, decline.
    ui.ShowUI(UINameEnum::FuHuoPanel, false, nullptr,
              {std::function<void()>([this] { FuHuo(); }), std::function<void()>([this] { ShowVideo(); }),
               std::function<void()>([this] { NotFuHuo(); })});
}

// Revives the ball, either paid for with diamonds or earned by a video. In the video case
// m_lifeSettled is already set when this runs, so seeMovie both lets the call past the check and
// waives the price.
void Kelb_RushGameControl::FuHuo() {
    // The first accepted answer of an offer wins; later taps and answers do nothing.
    if (m_lifeSettled && !seeMovie) return;
    m_lifeSettled = true;
    m_diaNum = engine::Prefs::GetInt(keys::Diamond);
    if (m_CameraFade) m_CameraFade->CameraFadein(0.f);
    if (!seeMovie) engine::Prefs::SetInt(keys::Diamond, m_diaNum - kReviveDiamonds);
    // Cleared once the price is decided; with m_lifeSettled set, any further call now stops at the
    // check above.
    seeMovie = false;
    auto& ui = Kelb_UIManager::GetInstance();
    ui.DestroyAll();
    ui.ShowUI(UINameEnum::RushMainUI, false);
    if (!m_PlayerMove) return;
    // The callback comes when the run back is over. Only then does the ball reappear, the camera
    // turn to its normal direction and the countdown start.
    m_PlayerMove->Return3S([this] {
        m_canFuHuo = false;
        if (!m_PlayerMove) return;
        m_PlayerMove->SetSpeed(0.f);
        // Slow but not zero: Stop refuses a pause while the ball moves without scoring, and this
        // speed keeps that true during the countdown.
        m_PlayerMove->SetSpeed(kRunBackSpeed);
        if (m_CameraFade) m_CameraFade->SetCameraNoramlDir();
        m_PlayerMove->SetControlActivity();
        StartRoutine(CountdownThenRun());
    });
    // The run back is timed in OnFrame, which does that work only while m_ready is set; without
    // this line the callback would not come.
    m_ready = true;
    if (m_CameraFade) m_CameraFade->SetCameraBackDir();
}

engine::Routine Kelb_RushGameControl::CountdownThenRun() {
    // The flag lives in the routine's own frame, which lasts across the wait, so both lambdas can
    // refer to it.
    bool counted = false;
    Kelb_UIManager::GetInstance().ShowUI(UINameEnum::ClickToStartGamePanel, false, [&counted] { counted = true; });
    co_await engine::Until([&counted] { return counted; });
    // Takes up the highest speed reached before the crash, not the starting speed.
    if (m_PlayerMove) m_PlayerMove->SetSpeed(std::abs(m_PlayerMove->CurSpeed()));
    if (m_PlayerRotation) m_PlayerRotation->m_canRotation = true;
    if (Kelb_Music* music = Kelb_Music::m_instance.Get()) music->ResumeMusic();
    // GameOver needs m_crashed cleared and scoring on, so from these two lines a barrier can end
    // the run again.
    m_crashed = false;
    m_isStartAddScore = true;
}

void Kelb_RushGameControl::ShowVideo() {
    if (m_lifeSettled) return;
    seeMovie = false;
    Sdk::OpenAd(
        [this](const std::string& answer) {
            // The offer may have been paid for or declined while the advert was open, and then its
            // answer no longer counts.
            if (m_lifeSettled) return;
            // Any other answer leaves m_lifeSettled unset, so the player can still try again, pay
            // or decline.
            if (answer != Sdk::kVideoSuccess) {
                Sdk::ShowToast(Sdk::kNoVideoToast);
                return;
            }
            m_canFuHuo = false;
            seeMovie = true;
            // Settled at once, before the delay, so that a decline in the meantime does not end
            // the run.
            m_lifeSettled = true;
            engine::Tweens::Delay(*this, 0.5f, [this] { MovieRelive(); });
        },
        this);
}

// Adds 0.1 seconds to the 0.5 already waited, so the revive follows a successful video by about
// 0.6 seconds.
void Kelb_RushGameControl::MovieRelive() {
    if (!seeMovie) return;
    Invoke("FuHuo", 0.1f, [this] { FuHuo(); });
}

void Kelb_RushGameControl::NotFuHuo() {
    if (m_lifeSettled) return;
    ShowEndUI();
}

// Ends a run that gets no offer, with the same two waits as ShowFuHuoUI. No offer panel is open
// here, so CommonEnd is told to hide just the main panel.
engine::Routine Kelb_RushGameControl::ShowEndUIIOR() {
    m_isStartAddScore = false;
    co_await engine::Seconds(1.f);
    m_ready = false;
    Sdk::OpenAdInters();
    co_await engine::Seconds(1.f);
    if (m_CameraFade) m_CameraFade->CameraFadeout(Data().time_end_fadeout);
    CommonEnd(false);
}

void Kelb_RushGameControl::ShowEndUI() {
    if (m_lifeSettled) return;
    Sdk::OpenAdInters();
    CommonEnd(true);
}

// Common last step of both endings. destroyAll is true when the offer panel is still open and has
// to go with the rest.
void Kelb_RushGameControl::CommonEnd(bool destroyAll) {
    m_lifeSettled = true;
    auto& control = GameControl::GetInstance();
    // Read before the reset below, since both the stored value and the text on the score panel
    // come from this copy.
    int score = control.GetRushScroe();
    engine::Prefs::SetInt(keys::RankScoreRush, score);
    control.ResetRushScroe();
    auto& ui = Kelb_UIManager::GetInstance();
    if (destroyAll) {
        ui.DestroyAll();
    } else {
        ui.HideUI(UINameEnum::RushMainUI, nullptr);
    }
    // Arguments go by position, so the empty any holds the third place and keeps the two strings
    // in the fourth and fifth.
    ui.ShowUI(UINameEnum::RollballScore, false, nullptr,
              {std::function<void()>([this] { ReStart(); }), std::function<void()>([this] { ReturnMainUI(); }),
               std::any(), std::string(Kelb_AppStart::kelb_vusk), std::to_string(score)});
}

// Pauses the run, or with false only clears m_stop and fades the picture back in; ResumeControl
// restores the flags and the speed.
void Kelb_RushGameControl::Stop(bool pause) {
    if (!pause) {
        m_stop = false;
        if (m_CameraFade) m_CameraFade->CameraFadein(0.1f);
        return;
    }
    // A pause while the ball still moves without scoring (crash, run back, revive countdown)
    // is refused and changes nothing.
    bool moving = m_PlayerMove && m_PlayerMove->Speed() != 0.f;
    // In the countdown the speed is 0.01 and scoring is off, so the pause is refused; at a speed
    // of 0 it goes ahead.
    if (moving && !m_isStartAddScore) return;
    m_stop = true;
    if (Kelb_Music* music = Kelb_Music::m_instance.Get()) music->StopMusic();
    m_isStartAddScore = m_ready = m_isRun = false;
    // Clears only the follower's speed. The best speed is kept apart, so a run paused at 7 resumes
    // at 7.
    if (m_PlayerMove) m_PlayerMove->SetSpeed(0.f);
    if (m_CameraFade) m_CameraFade->CameraFadeout(0.1f);
    Sdk::OpenAdInters();
    Kelb_UIManager::GetInstance().ShowUI(UINameEnum::RushStopPanel, false);
}

void Kelb_RushGameControl::ResumeControl() {
    if (Kelb_Music* music = Kelb_Music::m_instance.Get()) music->ResumeMusic();
    m_isStartAddScore = m_isRun = true;
    m_ready = true;
    if (m_PlayerMove) m_PlayerMove->SetSpeed(m_PlayerMove->CurSpeed());
}

void Kelb_RushGameControl::ReStart() {
    // If Begin refuses, nothing has been touched yet: gates, score and panels stay as they are.
    if (!Kelb_SceneGate::Begin()) return;
    for (auto& gate : m_listAddRushScore) {
        if (gate) gate->ResetIndex();
    }
    GameControl::GetInstance().ResetRushScroe();
    // Captures nothing, so it does not depend on this controller still existing when the mask
    // calls back.
    Kelb_UIManager::GetInstance().ShowUI(UINameEnum::CameraMask, true, [] {
        engine::Assets::UnloadUnused();
        Kelb_SceneGate::Load("RushScene");
        Kelb_UIManager::GetInstance().DestroyAll();
        Kelb_UIManager::GetInstance().ShowUI(UINameEnum::CameraMask, false);
    });
}

void Kelb_RushGameControl::ReturnMainUI() {
    if (!Kelb_SceneGate::Begin()) return;
    m_curRoad.Reset();
    GameControl::GetInstance().ResetRushScroe();
    // Copied into the callback so that it need not reach back into this controller. The gates may
    // be gone once the scene changes, hence the test on each one.
    auto gates = m_listAddRushScore;
    Kelb_UIManager::GetInstance().ShowUI(UINameEnum::CameraMask, true, [gates] {
        engine::Assets::UnloadUnused();
        Kelb_SceneGate::Load("StartScene");
        Kelb_UIManager::GetInstance().DestroyAll();
        for (auto& gate : gates) {
            if (gate) gate->ResetIndex();
        }
    });
}

}  // namespace pa::jumpball
