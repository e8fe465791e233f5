#pragma once
// The advert test panel: one button per kind of advert, and a text that collects the rewarded
// video's answers.

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

#include <string>

class UIHandle final : public engine::Component {
public:
    engine::Ref<engine::Text> txt;
    engine::Ref<engine::RectTransform> adBox;  ///< Where the express advert goes.
    int percentWidth = 0;
    int percentHeight = 0;
    int percentLeft = 0;
    int percentTop = 0;

    // The panel's buttons.
    engine::Ref<engine::Button> bannerBtn;
    engine::Ref<engine::Button> nativeBannerBtn;
    engine::Ref<engine::Button> intersBtn;
    engine::Ref<engine::Button> nativeIntersBtn;
    engine::Ref<engine::Button> videoBtn;
    engine::Ref<engine::Button> expressBtn;

    static void Describe(engine::Fields<UIHandle>& fields);

    void CallBanner();
    void CallNativeBanner();
    void CallInters();
    void CallNativeInters();
    void OpenAD();
    void OpenExpress();
    /// Appends the rewarded video's answer to the text.
    void Callback(const std::string& str);
    void __Calculation();  // NOLINT(bugprone-reserved-identifier): a fixed name

private:
    void OnStart() override;
};
