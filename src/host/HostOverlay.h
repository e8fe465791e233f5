#pragma once
// What the desktop stand-in draws: toasts, quiet advert placeholders and one modal dialog at a
// time (rewarded video, interstitial, exit dialog, pages). Built from the template
// "host/Overlay" on first use, kept across scene loads and spared by the hub.

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

#include <functional>
#include <string>

namespace pa::host {

/// What a modal dialog shows and what its two buttons do.
struct ModalSpec {
    enum class Kind { Video, Interstitial, Dialog, Page, Splash };
    Kind kind = Kind::Dialog;
    std::string title;
    std::string body;
    std::string mediaText;   ///< Shown in the media box (videos and interstitials).
    std::string finishText;  ///< Empty: no "HostFinish" button.
    std::string closeText = "关闭";
    std::string finishIcon = "kit/icons/check";  ///< Sprite paths of the two buttons' icons.
    std::string closeIcon = "kit/icons/close";
    bool closeOnBackdrop = false;  ///< One tap anywhere closes it.
    float autoCloseSeconds = 0.f;  ///< Real seconds; 0 stays until answered.
    std::function<void()> onFinish;
    std::function<void()> onClose;  ///< Also runs when another dialog replaces this one.
};

class HostOverlay final : public engine::Component {
public:
    static constexpr const char* TemplatePath = "host/Overlay";

    engine::Ref<engine::SceneObject> banner;
    engine::Ref<engine::Text> bannerLabel;
    engine::Ref<engine::SceneObject> express;
    engine::Ref<engine::Text> expressLabel;
    engine::Ref<engine::SceneObject> toast;
    engine::Ref<engine::Text> toastLabel;
    engine::Ref<engine::SceneObject> modal;
    engine::Ref<engine::RectTransform> card;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> body;
    engine::Ref<engine::SceneObject> media;
    engine::Ref<engine::Text> mediaLabel;
    engine::Ref<engine::Image> progress;
    engine::Ref<engine::Button> finishButton;
    engine::Ref<engine::Text> finishLabel;
    engine::Ref<engine::Image> finishIcon;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> closeLabel;
    engine::Ref<engine::Image> closeIcon;
    engine::Ref<engine::Button> backdrop;
    float videoHeight = 1260.f;  ///< Card heights, logical units.
    float dialogHeight = 640.f;
    float interstitialHeight = 1120.f;
    float pageHeight = 1700.f;
    float toastSeconds = 2.2f;  ///< Real seconds a toast stays.
    float videoSeconds = 5.f;   ///< Real seconds the placeholder video's bar takes.

    static void Describe(engine::Fields<HostOverlay>& fields);

    /// The live overlay, built when there is none.
    static HostOverlay& Get();
    static HostOverlay* Existing();

    void ShowToast(const std::string& text);
    void ShowBanner(const std::string& label);
    void HideBanner();
    /// A box at a rectangle given in thousandths of the screen from its top-left corner.
    void ShowExpress(int percentTop, int percentLeft, int percentWidth, int percentHeight);
    void HideExpress();
    bool BannerShown() const;
    bool ExpressShown() const;
    bool ModalShown() const;

    /// Shows a dialog; one already open is closed first (its close action runs).
    void OpenModal(ModalSpec request);
    void Finish();
    void Close();

private:
    void OnStart() override;
    engine::Routine HideToastLater(float seconds);
    engine::Routine PlayVideo();
    engine::Routine AutoClose(float seconds, uint64_t dialog);
    void Dismiss();

    ModalSpec m_spec;
    uint64_t m_dialog = 0;  ///< Counts dialogs, so a stale timer leaves a newer one alone.
    engine::RoutineId m_toastRoutine = 0;
    engine::RoutineId m_videoRoutine = 0;
};

}  // namespace pa::host
