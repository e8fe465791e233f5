#pragma once
// The daily sign-in page: seven day cells, diamonds once a day (twice as many after a video),
// and runner skin 3005 from the second sign-in on.

#include "jumpball/shell/Kelb_UITweenPosPanel.h"

#include <vector>

namespace engine {
class Button;
class Image;
class Text;
class Toggle;
}

namespace pa::jumpball {

class Kelb_SignLine final : public engine::Component {
public:
    enum class Kelb_SignDate { One = 1, Two, Three, Four, Five, Six, Seven };
    Kelb_SignDate m_SignDate = Kelb_SignDate::One;

    static void Describe(engine::Fields<Kelb_SignLine>& fields);
    void OnCreate() override;
    void OnDeactivate() override;
    void SetGet();
    void SetEffectGet();
    void SetEffectNotActivity();
    void Play();
    bool Collected() const;

private:
    void Find();
    engine::Routine PlayEffect();
    engine::Ref<engine::SceneObject> ZZeffect, QDeffect, GetDay, NotGetDay;
    engine::Ref<engine::Image> QDSprite;
};

class Kelb_SignPanel final : public Kelb_UITweenPosPanel {
public:
    engine::Ref<engine::Toggle> signDoubleToggle;
    engine::Ref<engine::Text> lable;
    engine::Ref<engine::Button> signBtn;

    static void Describe(engine::Fields<Kelb_SignPanel>& fields);
    void Initialize() override;
    void OnActivate() override;
    void OnStart() override;
    void RegistEvent() override;
    void SetSign(int day, bool sign);
    void SignInClick();
    void PlayTweenToBig();
    void PlayTweenToSmall();
    /// Diamonds of a sign-in with this many already counted on the track.
    static int Reward(int counted);
    const std::vector<engine::Ref<Kelb_SignLine>>& Lines() const { return m_signeLines; }

private:
    engine::Ref<engine::Button> m_CloseBtn;
    std::vector<engine::Ref<Kelb_SignLine>> m_signeLines;
    int diaNum = 0;
    int signDayNum = 0;
    int m_signDay = 0;
    int m_multiple = 1;
    bool m_paying = false;
};

}  // namespace pa::jumpball
