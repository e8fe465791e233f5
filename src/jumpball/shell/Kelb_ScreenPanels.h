#pragma once
// The white screen fade that covers scene changes, the loading bar of the runner, the logo
// panel, a self-removing loading decoration and the scene switcher.

#include "jumpball/shell/Kelb_Singleton.h"
#include "jumpball/shell/Kelb_UIBase.h"
#include "jumpball/shell/Kelb_AppStart.h"

#include <memory>
#include <string>

namespace engine {
class Image;
class Graphic;
class Slider;
class SceneLoad;
class RawImage;
}

namespace pa::jumpball {

class Kelb_ScreenFade final : public Kelb_UIBase {
public:
    static void Describe(engine::Fields<Kelb_ScreenFade>& fields) {}

    void Initialize() override;
    void UnInitialize() override;
    void RegistEvent() override {}
    void UnRegistEvent() override {}
    void Show(bool isResident) override;
    void Show(bool isResident, ShowCB showCB) override;
    using Kelb_UIBase::Show;
    void OnFrame() override;
    bool BlocksTouches() const;
    float Alpha() const;

private:
    void SetBlocking(bool block);
    engine::Ref<engine::Image> m_camerMask;
    bool show = false;
    engine::Ref<engine::Graphic> myCollider;  ///< Takes the touches while the screen is covered.
};

class Kelb_LoadingPanel final : public Kelb_UIBase {
public:
    float loadingSpeed = 1.f;  ///< How fast the bar chases the load's progress.
    engine::Ref<engine::Slider> loadingSlider;

    static void Describe(engine::Fields<Kelb_LoadingPanel>& fields);

    void Initialize() override {}
    void UnInitialize() override {}
    void RegistEvent() override {}
    void UnRegistEvent() override {}
    void Show(bool isResident, ShowCB showCB, const Kelb_Args& args) override;
    using Kelb_UIBase::Show;
    void OnFrame() override;

private:
    engine::Routine LoadAsyScene(std::string scene);
    std::shared_ptr<engine::SceneLoad> operation;
    float targetValue = 0.f;
    bool m_handOver = false;
};

class Kelb_LogoPanel final : public Kelb_UIBase {
public:
    std::string m_logoPath = "Kelb/Textures/loading";
    static void Describe(engine::Fields<Kelb_LogoPanel>& fields) {}
    void Initialize() override;
    void UnInitialize() override {}
    void RegistEvent() override {}
    void UnRegistEvent() override {}
    void OnStart() override;
    void Show(bool isResident, ShowCB showCB, const Kelb_Args& args) override;
    using Kelb_UIBase::Show;

private:
    engine::Routine Wait(float seconds);
    engine::Ref<engine::Image> m_LogoTex;
};

/// Removes its object once its picture has faded out.
class Kelb_loading final : public engine::Component {
public:
    engine::Ref<engine::Image> m_test;
    float fadeTime = 1.f;
    static void Describe(engine::Fields<Kelb_loading>& fields);
    void OnStart() override;
};

/// Scene changes behind the fade: the load waits for RUSH_CAMERA_FADEOUT, which nothing sends yet.
class Kelb_MapControl final : public Kelb_CSharpSingleton<Kelb_MapControl> {
public:
    ~Kelb_MapControl() override;
    void Initialize() override;
    void UnInitialize() override;
    void MapToJump(Kelb_SceneType sceneType, std::function<void()> jumpSceneCB = nullptr);
    void OnMapJump();
    void OnMapJumped(const std::string& previous, const std::string& scene);
    const std::string& CurScene() const { return m_curScene; }
    const std::string& NextScene() const { return m_nextScene; }

private:
    std::string m_curScene;
    std::string m_nextScene;
    std::function<void()> m_jumpSceneCB;
    int m_sceneChangedHandle = 0;
    bool m_listening = false;
};

}  // namespace pa::jumpball
