/*
 * Connects the panel's buttons to the advert bridge. Each handler logs its own name and then makes
 * one bridge call. The video's answer comes back through Callback into the text. The express
 * advert first has its box converted to percentages, which are kept in the component's fields and
 * passed on from there.
 */
#include "shell/UIHandle.h"

#include "bridge/ExpressAdRect.h"
#include "bridge/VyGame.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

#include <fmt/format.h>

using AndroidInvoke::VyGame;

void UIHandle::Describe(engine::Fields<UIHandle>& fields) {
    fields.Add("txt", &UIHandle::txt)
        .Add("adBox", &UIHandle::adBox)
        .Add("percentWidth", &UIHandle::percentWidth)
        .Add("percentHeight", &UIHandle::percentHeight)
        .Add("percentLeft", &UIHandle::percentLeft)
        .Add("percentTop", &UIHandle::percentTop)
        .Add("bannerBtn", &UIHandle::bannerBtn)
        .Add("nativeBannerBtn", &UIHandle::nativeBannerBtn)
        .Add("intersBtn", &UIHandle::intersBtn)
        .Add("nativeIntersBtn", &UIHandle::nativeIntersBtn)
        .Add("videoBtn", &UIHandle::videoBtn)
        .Add("expressBtn", &UIHandle::expressBtn);
}

void UIHandle::OnStart() {
    // Takes a pointer to member so that one lambda serves all the buttons; an unset button is
    // skipped. The click handler copies the pointer, because it outlives this call.
    auto wire = [this](engine::Ref<engine::Button>& button, void (UIHandle::*call)()) {
        if (button) button->onClick.Add(*this, [this, call] { (this->*call)(); });
    };
    wire(bannerBtn, &UIHandle::CallBanner);
    wire(nativeBannerBtn, &UIHandle::CallNativeBanner);
    wire(intersBtn, &UIHandle::CallInters);
    wire(nativeIntersBtn, &UIHandle::CallNativeInters);
    wire(videoBtn, &UIHandle::OpenAD);
    wire(expressBtn, &UIHandle::OpenExpress);
}

void UIHandle::CallBanner() {
    engine::Log::Info("调用CallBanner");
    VyGame::OpenAdBanner();
}

void UIHandle::CallNativeBanner() {
    engine::Log::Info("调用CallNativeBanner");
    VyGame::OpenAdNativeBanner(100);
}

void UIHandle::CallInters() {
    engine::Log::Info("调用CallInters");
    VyGame::OpenAdInters();
}

void UIHandle::CallNativeInters() {
    engine::Log::Info("调用CallNativeInters");
    VyGame::OpenAdNativeInters();
}

void UIHandle::OpenAD() {
    engine::Log::Info("调用OpenAD");
    VyGame::OpenAd([this](const std::string& answer) { Callback(answer); }, this);
}

void UIHandle::OpenExpress() {
    engine::Log::Info("调用OpenExpress");
    // Must run before the bridge call, since it refreshes the four fields passed there. They are
    // all ints in the order top, left, width, height, so the compiler would not notice a swap.
    __Calculation();
    VyGame::OpenAdExpress(percentTop, percentLeft, percentWidth, percentHeight);
}

void UIHandle::Callback(const std::string& str) {
    // Answers pile up with no separator: "a" followed by "b" reads "ab".
    if (txt) txt->SetText(txt->GetText() + str);
}

void UIHandle::__Calculation() {
    // Without a box the fields keep their scene values or the last results, and OpenExpress still
    // sends them.
    if (!adBox) return;
    const AndroidInvoke::ExpressAdRect rect = AndroidInvoke::ComputeExpressAdRect(*adBox);
    percentTop = rect.percentTop;
    percentLeft = rect.percentLeft;
    percentWidth = rect.percentWidth;
    percentHeight = rect.percentHeight;
    // Read for the log only; the percentages come from ComputeExpressAdRect. The scaled width
    // logged is the reference height times the screen's width-to-height ratio.
    const engine::Rect screen = adBox->ScreenRect();
    engine::Log::Info(fmt::format(
        "express top {} left {} width {} height {}; box {}x{} at ({}, {}); screen {}x{}; scaled "
        "width {}; reference height {}",
        percentTop, percentLeft, percentWidth, percentHeight, screen.width, screen.height, screen.x,
        screen.y, engine::Screen::Width, engine::Screen::Height,
        AndroidInvoke::ExpressReferenceHeight / engine::Screen::Height * engine::Screen::Width,
        AndroidInvoke::ExpressReferenceHeight));
}
