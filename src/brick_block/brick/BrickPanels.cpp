/*
 * Runs the puzzle's hint offer, pause and level select panels, which find their parts by name or
 * scene field and attach click handlers at start. The level list makes one item per level from the
 * save record, then adds the outline pictures over several frames and switches off the faces of
 * items far from the view. Choosing a level or restarting goes through a scene load, with data->lv
 * in the save record telling the puzzle which level to build.
 */
#include "brick_block/brick/BrickPanels.h"

#include "brick_block/brick/BrickGameCol.h"
#include "bridge/VyGame.h"
#include "puzzle/frame/DataManager.h"
#include "puzzle/frame/SoundManager.h"
#include "puzzle/menu/MenuSound.h"

#include "engine/assets/Assets.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"

namespace pa::brick_block {

using engine::Ref;
using engine::SceneObject;
using WFramework::Managers::DataManager;
using WFramework::Managers::SoundManager;

namespace {
using Zarn::Menu::NoVideoToast;

using Zarn::Menu::PlayClick;

// Searches depth first, the root included. A matching object without a T ends the search of its
// own branch only; the siblings are still tried.
template <class T>
T* FindIn(const SceneObject& root, std::string_view name) {
    if (root.Name() == name) return root.GetComponent<T>();
    for (SceneObject* child : root.Children()) {
        if (T* found = FindIn<T>(*child, name)) return found;
    }
    return nullptr;
}

// Unlike FindIn, never returns the root itself. Each child is checked before its descendants, and
// the first match in that order wins, so repeated names resolve to the earliest.
SceneObject* FindObjectIn(const SceneObject& root, std::string_view name) {
    for (SceneObject* child : root.Children()) {
        if (child->Name() == name) return child;
        if (SceneObject* found = FindObjectIn(*child, name)) return found;
    }
    return nullptr;
}

void LeaveTo(std::string_view scene) {
    engine::Scenes::Load(scene);
    engine::Assets::UnloadUnused();
}
}  // namespace

// --- hint offer ---------------------------------------------------------------------------

void HintGetPanelCol::OnStart() {
    btnHintClose = FindIn<engine::Button>(Object(), "btnHintClose");
    btnUseDiamond = FindIn<engine::Button>(Object(), "btnUseDiamond");
    btnVideo = FindIn<engine::Button>(Object(), "btnVideo");
    imgGetHintTrue = FindObjectIn(Object(), "imgGetHintTrue");
    imgGetHintFalse = FindObjectIn(Object(), "imgGetHintFalse");
    imglHintGetBg = FindObjectIn(Object(), "imglHintGetBg");
    if (btnHintClose) btnHintClose->onClick.Add(*this, [this] { BtnHintCloseClick(); });
    if (btnUseDiamond) btnUseDiamond->onClick.Add(*this, [this] { BtnUseDiamondClick(); });
    for (auto* hidden : {imglHintGetBg.Get(), imgGetHintTrue.Get(), imgGetHintFalse.Get()}) {
        if (hidden) hidden->SetActive(false);
    }
    if (!btnVideo) return;
    // Readiness is asked once, at start: the button is either shown with its handler or hidden
    // without one.
    if (AndroidInvoke::VyGame::IsAdReady()) {
        btnVideo->Object().SetActive(true);
        btnVideo->onClick.Add(*this, [this] { BtnVideoClick(); });
    } else {
        btnVideo->Object().SetActive(false);
    }
}

void HintGetPanelCol::BtnHintCloseClick() {
    PlayClick();
    if (imglHintGetBg) imglHintGetBg->SetActive(false);
}

void HintGetPanelCol::BtnUseDiamondClick() {
    PlayClick();
    if (imglHintGetBg) imglHintGetBg->SetActive(false);
}

void HintGetPanelCol::BtnVideoClick() {
    AndroidInvoke::VyGame::OpenAd(
        [self = Ref<HintGetPanelCol>(this)](const std::string& answer) {
            // The answer can come after the panel is gone, so the callback holds a checked
            // reference instead of relying on this.
            if (!self) return;
            if (answer == "success")
                self->__VideoClick();
            else
                AndroidInvoke::VyGame::ShowToast(NoVideoToast);
        },
        this);
}

void HintGetPanelCol::__VideoClick() {
    Object().SetActive(false);
    AndroidInvoke::VyGame::ShowToast("恭喜获得5个提示");
}

// Takes the reference by value because the routine outlives the call that started it, and checks
// it again after the wait, as the target may have been destroyed within that second.
engine::Routine HintGetPanelCol::ActiveTips(Ref<SceneObject> target) {
    if (target) target->SetActive(true);
    co_await engine::Seconds(1.f);
    if (target) target->SetActive(false);
}

// --- pause ----------------------------------------------------------------------------------

void PuasePanelCol::OnStart() {
    btnContinue = FindIn<engine::Button>(Object(), "btnContinue");
    btnAgain = FindIn<engine::Button>(Object(), "btnAgain");
    btnMainScence = FindIn<engine::Button>(Object(), "btnMainScence");
    if (btnContinue)
        btnContinue->onClick.Add(*this, [this] {
            // Undoes the stop made by BrickGameCol::PausePanelBtn. Each way out of this panel has
            // to do so, or scaled time would stay at a standstill.
            engine::Time::SetTimeScale(1.f);
            PlayClick();
            Object().SetActive(false);
        });
    if (btnAgain)
        btnAgain->onClick.Add(*this, [] {
            engine::Time::SetTimeScale(1.f);
            PlayClick();
            LeaveTo("BrickWorld1");
        });
    if (btnMainScence)
        btnMainScence->onClick.Add(*this, [] {
            // Closes the banner opened by BrickGameCol::OnStart. The other two buttons stay in the
            // puzzle and leave it alone.
            AndroidInvoke::VyGame::CloseAdBanner();
            engine::Time::SetTimeScale(1.f);
            PlayClick();
            LeaveTo("ZarnMainScence");
        });
}

// --- level select ---------------------------------------------------------------------------

void AllGuanPanelCol::Describe(engine::Fields<AllGuanPanelCol>& fields) {
    fields.Add("btnClose", &AllGuanPanelCol::btnClose);
}

void PlayPanelCol::Describe(engine::Fields<PlayPanelCol>& fields) {
    fields.Add("AllGuanPanel", &PlayPanelCol::AllGuanPanel);
}

// Counts the rows above the last one, which has its own height. For 80 levels that is 80 / 3 = 26
// plus the last, 27 in all; for 81, a full last row, 27 - 1 = 26 again.
float AllGuanPanelCol::ContainerHeight(int maxLv) {
    const int rows = maxLv / 3 - (maxLv % 3 == 0 ? 1 : 0);
    return static_cast<float>(rows) * RowPitch + LastRowHeight;
}

void AllGuanPanelCol::OnStart() {
    data = &DataManager::Instance()->GameData();
    GuanGrids = engine::FindObject("GuanGrids");
    if (btnClose) btnClose->onClick.Add(*this, [this] { CloseBtn(); });
    // Must come before the routines, since it fills the lists that FillOutlines and OnLateFrame
    // work through.
    LoadItem();
    StartRoutine(ScrollToTop());
    StartRoutine(FillOutlines());
}

// m_nextOutline is still 0 until the routine from OnStart has run, which keeps a first activation
// from starting a second one.
void AllGuanPanelCol::OnActivate() {
    // Closed before every outline was in: the rest follow when it opens again.
    if (m_nextOutline > 0 && m_nextOutline < m_unfilled.size()) StartRoutine(FillOutlines());
}

// Spreads the costly copying over frames, two outlines each, so 80 levels take 40 frames. The
// position is kept in a member, not in the routine, so that a later run continues where this one
// stopped.
engine::Routine AllGuanPanelCol::FillOutlines() {
    constexpr size_t OutlinesPerFrame = 2;
    size_t thisFrame = 0;
    while (m_nextOutline < m_unfilled.size()) {
        // Advanced before the outline is made, so no level is filled twice. The reference into the
        // list is not used across the wait.
        auto& [level, slot] = m_unfilled[m_nextOutline++];
        if (slot) AddOutline(*slot, level);
        if (++thisFrame == OutlinesPerFrame) {
            thisFrame = 0;
            co_await engine::NextFrame();
        }
    }
}

void AllGuanPanelCol::AddOutline(SceneObject& lvPos, int level) {
    SceneObject* outline = engine::Assets::LoadTemplate("Zarn/Prefabs/Birck/Panert/level" + std::to_string(level));
    if (!outline) return;
    Ref<SceneObject> copy = engine::Instantiate(*outline, &lvPos);
    const auto sprite = engine::Assets::Load<engine::Sprite>(BrickGameCol::ThemeSprite(level));
    // Copies in the list are pictures, not targets of the level being played.
    for (auto* image : copy->GetComponentsInChildren<engine::Image>(true)) {
        image->SetSprite(sprite);
        image->raycastTarget = false;
        // BrickGameCol gathers its target cells by tag through the whole scene, so a copy that
        // kept its tag could be counted as part of the level.
        image->Object().SetTag("Untagged");
    }
    // A touch on the picture goes to the item under it; the search for what a finger touches
    // need not look through the picture's cubes for that.
    copy->AddComponent<engine::CanvasGroup>().blocksTouches = false;
}

// Switches each item's face by whether the item overlaps the view grown by one RowPitch above and
// below. With a view from 0 to 1000 and a pitch of 200, an item whose top is at -190 is on and one
// at -210 is off. The item itself stays active, so it keeps its place in the grid and its
// rectangle can still be tested.
void AllGuanPanelCol::OnLateFrame() {
    SceneObject* view = GuanGrids ? GuanGrids->Parent() : nullptr;
    auto* viewRect = view ? view->GetComponent<engine::RectTransform>() : nullptr;
    if (!viewRect) return;
    const engine::Rect window = viewRect->CanvasRect();
    for (auto& [item, face] : m_items) {
        auto* rect = item ? item->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect || !face) continue;
        const engine::Rect at = rect->CanvasRect();
        const bool near = at.Max().y >= window.Min().y - RowPitch && at.Min().y <= window.Max().y + RowPitch;
        // Touches the object only on a change, since this runs for every item each frame.
        if (face->ActiveSelf() != near) face->SetActive(near);
    }
}

engine::Routine AllGuanPanelCol::ScrollToTop() {
    // Once the grid has laid out its items, open at the first row.
    co_await engine::NextFrame();
    // The scroll view sits on the grid's parent, and a normalized height of 1 is its top.
    if (SceneObject* parent = GuanGrids ? GuanGrids->Parent() : nullptr) {
        if (auto* scroll = parent->GetComponent<engine::ScrollView>())
            scroll->SetNormalizedPosition({0.f, 1.f});
    }
}

void AllGuanPanelCol::CloseBtn() {
    PlayClick();
    Object().SetActive(false);
}

void AllGuanPanelCol::LoadItem() {
    if (!GuanGrids || !data) return;
    const int maxLv = data->MaxLv;
    // Shorter lists keep the size the grid has in the scene.
    if (maxLv > 14) {
        height = ContainerHeight(maxLv);
        if (auto* rect = GuanGrids->GetComponent<engine::RectTransform>())
            rect->SetSize({ContainerWidth, height});
    }
    SceneObject* itemTemplate = engine::Assets::LoadTemplate("Zarn/Prefabs/Birck/itemBox");
    if (!itemTemplate) return;
    for (int n = 1; n <= maxLv; ++n) {
        Ref<SceneObject> item = engine::Instantiate(*itemTemplate, GuanGrids);
        engine::Text* label = item->GetComponentInChildren<engine::Text>(true);
        if (label) label->SetText(std::to_string(n));
        if (SceneObject* lvPos = FindObjectIn(*item, "lvPos")) {
            // Only the slot is noted here; FillOutlines adds the picture later.
            m_unfilled.emplace_back(n, lvPos);
            // Without a Face the picture slot is switched instead, and the rest of the item stays
            // visible.
            SceneObject* face = FindObjectIn(*item, "Face");
            m_items.emplace_back(item, face ? face : lvPos);
        }
        SceneObject* pass = FindObjectIn(*item, "imgPass");
        SceneObject* mask = FindObjectIn(*item, "imgMask");
        auto* button = item->GetComponent<engine::Button>();
        // With maxPassLv at 5 of 80 levels, 1 to 4 show the pass mark, 5 is open without it, and 6
        // to 80 are masked and get no click handler.
        const bool playable = n <= data->maxPassLv;
        if (n < data->maxPassLv) {
            if (pass) pass->SetActive(true);
            if (mask) mask->SetActive(false);
        } else {
            // maxPassLv stops at the last level, so it cannot tell whether that one was solved;
            // allLvPass decides its mark.
            if (pass) pass->SetActive(n == maxLv && data->allLvPass);
            if (n == data->maxPassLv) {
                if (mask) mask->SetActive(false);
            } else {
                if (label) label->SetText("<color=#222222FF>" + std::to_string(n) + "</color>");
                // Keeps a locked item from moving under a finger as if it could be chosen.
                if (button) button->pressOffset = 0.f;
                if (mask) mask->SetActive(true);
            }
        }
        if (playable && button) {
            // The number is captured by value, as the loop variable is gone by the time of a
            // click. The level has to be in the record before the scene loads, because
            // BrickGameCol::OnStart reads it from there.
            button->onClick.Add(*this, [this, n] {
                data->lv = n;
                DataManager::SaveByJson();
                engine::Scenes::Load("BrickWorld1");
            });
        }
    }
}

}  // namespace pa::brick_block
