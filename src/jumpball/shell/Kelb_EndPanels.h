#pragma once
// The revive offer (diamonds, video or decline, with a 10 s countdown) and the result panel,
// shared by both games: the game hands its callbacks and values in as the panel's arguments.

#include "jumpball/shell/Kelb_UIBase.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
class Image;
}

namespace pa::jumpball {

class Kelb_RankItem;

/// The express-ad rectangle of a placeholder widget, in thousandths of the screen.
struct Kelb_AdRect {
    int top = 0, left = 0, width = 0, height = 0;
    static Kelb_AdRect Of(const engine::SceneObject& placeholder);
};

/// A panel that shows an express ad over its "AdPage" placeholder.
struct Kelb_ExpressAdPanel {
    int percentWidth = 0, percentHeight = 0, percentLeft = 0, percentTop = 0;  ///< Thousandths of the screen.
    /// Measures the placeholder, opens the ad there and closes the banner; nothing without one.
    void OpenExpressAdOver(engine::SceneObject& panel);
    /// Closes the express ad if this panel opened the one on screen. There is one ad for the
    /// whole screen, and a revive panel is taken down only after the result panel has opened its.
    void CloseOwnExpressAd();

private:
    static inline const Kelb_ExpressAdPanel* s_shownBy = nullptr;
};

class Kelb_FuHuoPanel final : public Kelb_UIBase, public Kelb_ExpressAdPanel {
public:
    static void Describe(engine::Fields<Kelb_FuHuoPanel>& fields) {}

    void Initialize() override {}
    void UnInitialize() override {}
    void RegistEvent() override {}
    void UnRegistEvent() override {}
    void Show(bool isResident, ShowCB showCB, const Kelb_Args& args) override;
    using Kelb_UIBase::Show;
    void OnDeactivate() override;
    void UpdateTime();
    void __Calculation();
    void __OpenExpressAd() { __Calculation(); }
    void __CloseExpressAd();
    int SecondsLeft() const { return curTime; }

private:
    void Choose(size_t index);
    /// Closes the gap a hidden offer leaves: the offers shown move up, the card shrinks by the
    /// missing rows and the close button follows its bottom edge.
    void FitCard();

    /// The card as authored, with both offers in their rows.
    struct CardLayout {
        engine::Vec2 cardPosition, cardSize, diamondPosition, videoPosition, closePosition;
    };
    std::optional<CardLayout> m_layout;
    engine::Ref<engine::Button> m_videoBtn, m_diamondBtn, m_closeBtn;
    engine::Ref<engine::Text> time_t;
    int curTime = 10;
    Kelb_Args m_args;
};

class Kelb_RollballScor final : public Kelb_UIBase, public Kelb_ExpressAdPanel {
public:
    static void Describe(engine::Fields<Kelb_RollballScor>& fields) {}

    void Initialize() override;
    void UnInitialize() override {}
    void RegistEvent() override {}
    void UnRegistEvent() override {}
    void Show(bool isResident, ShowCB showCB, const Kelb_Args& args) override;
    using Kelb_UIBase::Show;
    void OnRemoved() override;
    void __Calculation();
    void __OpenAdNativeInters();
    void __OpenExpressAd() { __Calculation(); }
    void __CloseExpressAd();
    void SubmitScoreResult(int result);
    /// Fills one rank row (the panel shows none; a missing row is logged).
    void SetOneRankItem(Kelb_RankItem* row, int index);

private:
    engine::Ref<engine::Button> ReplayButton, ReturnButton, RankingButton;
    engine::Ref<engine::Image> m_bg;
    engine::Ref<engine::Text> curScore, highScore;
    std::vector<engine::Ref<Kelb_RankItem>> ranks;
    engine::SceneObject* myTransform = nullptr;
    std::string curGameName;
};

}  // namespace pa::jumpball
