/*
 * Gives the run its on-screen side as three panels built on Kelb_UIBase. The HUD and the start
 * panel look up their controls by child name in Initialize, while the pause panel gets its buttons
 * through Describe. The start panel serves both a first start and a resume, told apart by whether
 * Show is given a callback.
 */
#pragma once
// The runner's HUD (score, diamonds, pause, praise words), the tap-to-start panel with its
// 3-2-1 countdown and first-play hint, and the pause panel.

#include "jumpball/shell/Kelb_UIBase.h"

#include <memory>
#include <string>

namespace engine {
class AudioClip;
class Button;
class Text;
}

namespace pa::jumpball {

class Kelb_RushMainUI final : public Kelb_UIBase {
public:
    // Moves one way, from none to score_100 to score_1000, so each of the two words shows at most
    // once for a HUD.
    enum class RushScoreType { none = 0, score_100, score_1000 };
    static void Describe(engine::Fields<Kelb_RushMainUI>& fields) {}

    void Initialize() override;
    void UnInitialize() override {}
    void RegistEvent() override;
    void UnRegistEvent() override {}
    using Kelb_UIBase::Show;
    void Show(bool isResident) override;
    void OnStart() override;
    void OnFrame() override;
    void OnRemoved() override;
    void ShowScore(int score);

private:
    void ShowWord(const std::string& word);
    engine::Ref<engine::Text> m_DiamondNum, m_score;
    engine::Ref<engine::Button> m_stopBtn;
    RushScoreType m_RushScoreType = RushScoreType::none;
    // Counts the 3000-point steps already praised: 6500 points settle at 2.
    int m_curThousandNum = 0;
    /// Words for every 3000 points, one at random.
    static constexpr const char* m_TipString[3] = {"膜拜大神!", "厉害了！", "666！"};
    bool m_listening = false;
};

class Kelb_ClickToStartGamePanel final : public Kelb_UIBase {
public:
    static void Describe(engine::Fields<Kelb_ClickToStartGamePanel>& fields) {}

    void Initialize() override;
    void UnInitialize() override {}
    void RegistEvent() override {}
    void UnRegistEvent() override {}
    using Kelb_UIBase::Show;
    void Show(bool isResident) override;
    void Show(bool isResident, ShowCB showCB) override;
    // True through the first-play hint as well, since CutDown clears m_counting only when it is
    // done.
    bool Counting() const { return m_counting != 0; }

private:
    void Begin(ShowCB callback);
    engine::Routine CutDown(ShowCB callback);
    void EndHint();
    engine::Ref<engine::Button> m_bgBtn;
    engine::Ref<engine::SceneObject> m_lab;
    engine::Ref<engine::Text> m_countdown;
    engine::Ref<engine::SceneObject> m_hintBack;  ///< Dark pill behind the first-play hint.
    // Plays the countdown sound. CutDown makes it, and CutDown or a new Begin destroys it.
    engine::Ref<engine::SceneObject> m_cutdown;
    std::shared_ptr<engine::AudioClip> _cutdownClip;
    engine::RoutineId m_counting = 0;
    bool m_hinting = false;
};

class Kelb_RushStopPanel final : public Kelb_UIBase {
public:
    engine::Ref<engine::Button> ContinueButton, ResetButton, MainButton;
    static void Describe(engine::Fields<Kelb_RushStopPanel>& fields);
    void Initialize() override {}
    void UnInitialize() override {}
    void RegistEvent() override;
    void UnRegistEvent() override {}
};

}  // namespace pa::jumpball
