#pragma once
// The seven-day sign-in panel. It opens by itself on a day not yet signed; signing marks the
// day, plays an effect and adds the day's reward (twice it after a rewarded video) to the
// sign-in diamonds.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

#include <optional>

class SignInPanelCol final : public engine::Component {
public:
    engine::Ref<engine::Button> btnSignInClose;
    engine::Ref<engine::Button> btnSginInDay;
    engine::Ref<engine::SceneObject> signInDays;
    engine::Ref<engine::SceneObject> imgSignRedPot;
    engine::Ref<engine::SceneObject> imgSignMask;
    engine::Ref<engine::Text> txtGPDiamondCount;
    engine::Ref<engine::Toggle> signDoubleToggle;

    static constexpr const char* DateKey = "Wabo_Zarn_SignDate";
    static constexpr const char* DaysKey = "Wabo_Zarn_SignDays";
    static constexpr const char* SignedKey = "Wabo_Zarn_IsSign";
    static constexpr const char* DiamondsKey = "Wabo_Zarn_DiaMondNum";
    static constexpr int RunLength = 7;

    static void Describe(engine::Fields<SignInPanelCol>& fields);

    /// A new calendar day clears the signed flag; a missing or unreadable date starts a fresh run.
    static void StartOfDay(const engine::DateTime& now);
    void SetSignInfo();
    void isActiveSignBtn();
    void BtnSignInCloseClick();
    void BtnSginInClick();
    void SignIn(int diaNums);
    engine::Routine SignTX(int num, int diaNums);

private:
    void OnStart() override;
    void SetCell(int index, const char* picture, bool showReward);
    int Reward(int day) const;

    bool m_waitingForVideo = false;
};
