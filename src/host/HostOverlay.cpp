#include "host/HostOverlay.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"

#include <functional>

namespace pa::host {

namespace {
// The reference is created on the first call and handed out by reference, so Get can assign it and
// Existing sees the change.
engine::Ref<HostOverlay>& Live() {
    static engine::Ref<HostOverlay> overlay;
    return overlay;
}
// Insets of the body text inside the card, logical units.
constexpr float BodySide = 56.f;
constexpr float BodyBottom = 224.f;    ///< Above the button row.
constexpr float BodyTopPlain = 160.f;  ///< Under the title.
constexpr float BodyTopMedia = 660.f;  ///< Under the media box.
constexpr float ButtonInset = 56.f;    ///< The buttons from the card's lower corners.

// Tags the object itself and then recurses, so all its descendants carry the tag too, not just the
// root.
void TagThroughout(engine::SceneObject& object) {
    object.SetTag("vygame");
    for (engine::SceneObject* child : object.Children())
        TagThroughout(*child);
}
}  // namespace

// The string and the member pointer are separate, so renaming a member does not rename its field.
void HostOverlay::Describe(engine::Fields<HostOverlay>& fields) {
    fields.Add("banner", &HostOverlay::banner)
        .Add("bannerLabel", &HostOverlay::bannerLabel)
        .Add("express", &HostOverlay::express)
        .Add("expressLabel", &HostOverlay::expressLabel)
        .Add("toast", &HostOverlay::toast)
        .Add("toastLabel", &HostOverlay::toastLabel)
        .Add("modal", &HostOverlay::modal)
        .Add("card", &HostOverlay::card)
        .Add("title", &HostOverlay::title)
        .Add("body", &HostOverlay::body)
        .Add("media", &HostOverlay::media)
        .Add("mediaLabel", &HostOverlay::mediaLabel)
        .Add("progress", &HostOverlay::progress)
        .Add("finishButton", &HostOverlay::finishButton)
        .Add("finishLabel", &HostOverlay::finishLabel)
        .Add("finishIcon", &HostOverlay::finishIcon)
        .Add("closeButton", &HostOverlay::closeButton)
        .Add("closeLabel", &HostOverlay::closeLabel)
        .Add("closeIcon", &HostOverlay::closeIcon)
        .Add("backdrop", &HostOverlay::backdrop)
        .Add("videoHeight", &HostOverlay::videoHeight)
        .Add("dialogHeight", &HostOverlay::dialogHeight)
        .Add("interstitialHeight", &HostOverlay::interstitialHeight)
        .Add("pageHeight", &HostOverlay::pageHeight)
        .Add("toastSeconds", &HostOverlay::toastSeconds)
        .Add("videoSeconds", &HostOverlay::videoSeconds);
}

HostOverlay* HostOverlay::Existing() {
    return Live().Get();
}

// Throws when the template cannot be loaded or its root lacks the component. Live is assigned
// last, so after a throw Existing does not report a half-built overlay.
HostOverlay& HostOverlay::Get() {
    if (HostOverlay* overlay = Live().Get()) return *overlay;
    engine::SceneObject* templ = engine::Assets::LoadTemplate(TemplatePath);
    if (!templ) throw std::runtime_error("the desktop overlay template host/Overlay is missing");
    engine::Ref<engine::SceneObject> root = engine::Instantiate(*templ);
    root->SetName("HostOverlay");
    TagThroughout(*root);
    engine::KeepAcrossLoads(*root);
    HostOverlay* overlay = root->GetComponent<HostOverlay>();
    if (!overlay) throw std::runtime_error("host/Overlay has no HostOverlay component");
    Live() = engine::Ref<HostOverlay>(overlay);
    return *overlay;
}

// One set of handlers serves all dialogs. They read m_spec at the moment of the tap, so OpenModal
// never has to rebind a button.
void HostOverlay::OnStart() {
    if (finishButton) finishButton->onClick.Add(*this, [this] { Finish(); });
    if (closeButton) closeButton->onClick.Add(*this, [this] { Close(); });
    if (backdrop) {
        backdrop->onClick.Add(*this, [this] {
            if (m_spec.closeOnBackdrop) Close();
        });
    }
}

void HostOverlay::ShowToast(const std::string& text) {
    if (!toast || !toastLabel) return;
    toastLabel->SetText(text);
    toast->SetActive(true);
    // Without this the previous toast's timer would cut the new one short. With 2.2 seconds, a
    // toast at 0 s followed by another at 1.5 s would vanish at 2.2 s instead of 3.7 s.
    if (m_toastRoutine) StopRoutine(m_toastRoutine);
    m_toastRoutine = StartRoutine(HideToastLater(toastSeconds));
}

engine::Routine HostOverlay::HideToastLater(float seconds) {
    // Real time, so a toast over a paused game still goes away.
    co_await engine::RealSeconds(seconds);
    if (toast) toast->SetActive(false);
    // Zero means no timer is pending, so the next ShowToast does not try to stop a finished
    // routine.
    m_toastRoutine = 0;
}

void HostOverlay::ShowBanner(const std::string& label) {
    if (!banner) return;
    if (bannerLabel) bannerLabel->SetText(label);
    banner->SetActive(true);
}

void HostOverlay::HideBanner() {
    if (banner) banner->SetActive(false);
}

bool HostOverlay::BannerShown() const {
    return banner && banner->ActiveSelf();
}
bool HostOverlay::ExpressShown() const {
    return express && express->ActiveSelf();
}
bool HostOverlay::ModalShown() const {
    return modal && modal->ActiveSelf();
}

void HostOverlay::ShowExpress(int percentTop, int percentLeft, int percentWidth,
                              int percentHeight) {
    if (!express) return;
    auto* rect = express->GetComponent<engine::RectTransform>();
    if (!rect) return;
    const float width = float(engine::Screen::Width);
    const float height = float(engine::Screen::Height);
    // The arguments are thousandths despite their names, and a distance from the top becomes a
    // negative y. On a 1080 by 1920 screen, left 500 and top 250 give (540, -480).
    rect->SetAnchoredPosition({percentLeft / 1000.f * width, -percentTop / 1000.f * height});
    rect->SetSize({percentWidth / 1000.f * width, percentHeight / 1000.f * height});
    express->SetActive(true);
}

void HostOverlay::HideExpress() {
    if (express) express->SetActive(false);
}

void HostOverlay::OpenModal(ModalSpec request) {
    // Closing first runs the old dialog's onClose while m_spec still holds it. The new request is
    // a separate by-value parameter, so clearing m_spec does not touch it.
    if (ModalShown()) Close();
    m_spec = std::move(request);
    // AutoClose receives this number by value and compares it with m_dialog when it wakes.
    const uint64_t dialog = ++m_dialog;
    using Kind = ModalSpec::Kind;
    const bool hasMedia = m_spec.kind == Kind::Video || m_spec.kind == Kind::Interstitial ||
                          m_spec.kind == Kind::Splash;
    // Kind::Dialog keeps this height; the other kinds override it below.
    float cardHeight = dialogHeight;
    if (m_spec.kind == Kind::Video) cardHeight = videoHeight;
    if (m_spec.kind == Kind::Interstitial || m_spec.kind == Kind::Splash)
        cardHeight = interstitialHeight;
    if (m_spec.kind == Kind::Page) cardHeight = pageHeight;
    if (card) card->SetSize({card->sizeDelta.x, cardHeight});
    if (title) title->SetText(m_spec.title);
    if (body) {
        body->SetText(m_spec.body);
        if (auto* rect = body->GetComponent<engine::RectTransform>()) {
            // The top inset makes room for the media box. With the default heights, a video card
            // leaves the body 1260 - 224 - 660 = 376 units, and a page leaves 1700 - 224 - 160 =
            // 1316.
            rect->Stretch(BodySide, BodyBottom, BodySide, hasMedia ? BodyTopMedia : BodyTopPlain);
        }
    }
    if (media) {
        media->SetActive(hasMedia);
        // Only the video has something to play.
        if (engine::SceneObject* play = media->Find("Play"))
            play->SetActive(m_spec.kind == Kind::Video);
    }
    if (mediaLabel) mediaLabel->SetText(m_spec.mediaText);
    if (progress) {
        progress->SetFillAmount(0.f);
        // The fill image's parent is switched, so the whole bar disappears for kinds other than
        // Video.
        progress->Object().Parent()->SetActive(m_spec.kind == Kind::Video);
    }
    if (finishButton) finishButton->Object().SetActive(!m_spec.finishText.empty());
    if (finishLabel) finishLabel->SetText(m_spec.finishText);
    if (closeLabel) closeLabel->SetText(m_spec.closeText);
    if (finishIcon) finishIcon->SetSprite(engine::Assets::Load<engine::Sprite>(m_spec.finishIcon));
    if (closeIcon) closeIcon->SetSprite(engine::Assets::Load<engine::Sprite>(m_spec.closeIcon));
    if (closeButton) {
        // A lone close button sits in the middle of the card.
        auto* rect = closeButton->GetComponent<engine::RectTransform>();
        const bool alone = m_spec.finishText.empty();
        if (rect) {
            // Anchor and pivot move together: 0.5 with x 0 centres the button, while 0 with the
            // inset puts it in the lower left corner. The height above the card's edge is the same
            // in both cases.
            rect->anchorMin = rect->anchorMax = {alone ? 0.5f : 0.f, 0.f};
            rect->pivot = {alone ? 0.5f : 0.f, 0.f};
            rect->SetAnchoredPosition({alone ? 0.f : ButtonInset, ButtonInset});
        }
    }
    // PlayVideo stops as soon as it finds the modal hidden, so the modal has to be active before
    // the routine starts.
    if (modal) modal->SetActive(true);
    if (m_spec.kind == Kind::Video) m_videoRoutine = StartRoutine(PlayVideo());
    // This routine's id is not kept, so Dismiss cannot stop it; the dialog number makes a late
    // wake-up harmless to a newer dialog.
    if (m_spec.autoCloseSeconds > 0.f) StartRoutine(AutoClose(m_spec.autoCloseSeconds, dialog));
}

// Fills the bar by elapsed real time: 2 s into a 5 s video gives 0.4. A full bar just ends the
// routine; it does not call Finish, so the dialog stays open until something answers it.
engine::Routine HostOverlay::PlayVideo() {
    const double start = engine::Time::RealTime();
    while (ModalShown() && progress) {
        const float done = float((engine::Time::RealTime() - start) / videoSeconds);
        progress->SetFillAmount(done > 1.f ? 1.f : done);
        if (done >= 1.f) break;
        co_await engine::NextFrame();
    }
}

engine::Routine HostOverlay::AutoClose(float seconds, uint64_t dialog) {
    co_await engine::RealSeconds(seconds);
    // If dialog 3 set the timer and dialog 4 is now open, 3 != 4 and nothing happens. ModalShown
    // covers the case where dialog 3 was answered and none followed.
    if (dialog == m_dialog && ModalShown()) Close();
}

// The shared end of Finish and Close. It runs no callback, because the caller has already moved
// the one it wants out of m_spec.
void HostOverlay::Dismiss() {
    if (m_videoRoutine) StopRoutine(m_videoRoutine);
    m_videoRoutine = 0;
    if (modal) modal->SetActive(false);
}

void HostOverlay::Finish() {
    if (!ModalShown()) return;
    // The callback is moved out and run last, so it may open another dialog. Run before the reset,
    // it would have its new spec wiped and its new modal hidden.
    auto onFinish = std::move(m_spec.onFinish);
    m_spec = {};
    Dismiss();
    if (onFinish) onFinish();
}

// Reached from the close button, the backdrop, AutoClose and OpenModal. Resetting m_spec also
// drops onFinish, so a dialog runs at most one of its two callbacks.
void HostOverlay::Close() {
    if (!ModalShown()) return;
    auto onClose = std::move(m_spec.onClose);
    m_spec = {};
    Dismiss();
    if (onClose) onClose();
}

}  // namespace pa::host
