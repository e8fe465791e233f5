#pragma once
// The rest reminder: the panel covers the screen one hour after the day's first start, and 10 s
// after any later start that day. It lives on a kept, spared root so it outlasts every game.

#include "engine/core/Component.h"
#include "engine/ui/Controls.h"

class AntiAddictionCol final : public engine::Component {
public:
    static constexpr const char* WindowName = "OneHour";
    /// Game seconds between checks, and before the first one.
    static constexpr float CheckInterval = 10.f;
    /// Carried by the reminder's whole tree so that the hub's clean-up spares it.
    static constexpr const char* SparedTag = "Finish";

    engine::Ref<engine::SceneObject> antiPanel;
    engine::Ref<engine::Button> closeBtn;  ///< The panel's one button.
    bool isOpen = true;                    ///< Whether the reminder may still be shown.

    static void Describe(engine::Fields<AntiAddictionCol>& fields);

    void FangChenMi();
    void CloseAntiPanel();

private:
    void OnCreate() override;
    void OnStart() override;
    void CheckOnce();
};
