/*
 * Runs the tutorial's two steps, with the static flag `isPassYi` as the only link between the
 * dragged piece and the guide. `Child2Drag` raises the flag when the piece is dropped near its
 * place; `GuideCol::OnFrame` consumes it and waits for the tap that puts `child1` above `child2`.
 * `Pass` then saves the finished tutorial and loads the game scene.
 */
#include "brick_block/brick/GuideCol.h"

#include "puzzle/frame/DataManager.h"
#include "puzzle/frame/SoundManager.h"
#include "puzzle/menu/MenuSound.h"

#include "brick_block/brick/BrickGameCol.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace pa::brick_block {

using WFramework::Managers::DataManager;
using WFramework::Managers::SoundManager;

namespace {
/// Positions are read at start, before the UI's first layout pass: lay the canvas out now.
void LayOutCanvasOf(engine::SceneObject& object) {
    if (engine::Canvas* canvas = engine::Canvas::Of(object))
        BrickGameCol::LayOutNow(canvas->RootCanvas()->Object());
}

void PlayBrick(SoundManager::BrickMusic clip) { Zarn::Menu::PlayOnce(SoundManager::AudioSourceType::brick, clip); }
}  // namespace

void GuideCol::Describe(engine::Fields<GuideCol>& fields) {
    fields.Add("imgPos", &GuideCol::imgPos)
        .Add("child1", &GuideCol::child1)
        .Add("child2", &GuideCol::child2)
        .Add("imgFinger", &GuideCol::imgFinger)
        .Add("imgFinger2", &GuideCol::imgFinger2)
        .Add("txtTips", &GuideCol::txtTips)
        .Add("txtPassTips", &GuideCol::txtPassTips);
}

void GuideCol::OnStart() {
    // The flag is static and outlives the scene, so a value left from an earlier run would skip
    // the drag step.
    isPassYi = false;
    LayOutCanvasOf(Object());
    // The finger's offset from the piece at rest; `OnPhysicsStep` adds it to the target, so the
    // finger ends as it would after carrying the piece there.
    if (imgFinger && child2) offect = imgFinger->Position() - child2->Position();
    if (child1) btnChild1 = child1->GetComponent<engine::Button>();
    if (btnChild1) btnChild1->onClick.Add(*this, [this] { BtnChild1Click(); });
}

void GuideCol::OnPhysicsStep() {
    if (!imgFinger || !imgPos) return;
    const engine::Vec3 goal = imgPos->Position() + offect;
    // Each step covers a share of what remains, so the glide slows down: from 100 units away it
    // moves 1.5, then about 1.48.
    imgFinger->SetPosition(glm::mix(imgFinger->Position(), goal, FingerGlide));
}

void GuideCol::OnFrame() {
    if (isPassYi) {
        first = true;
        if (imgFinger) imgFinger->SetActive(false);
        if (imgFinger2) imgFinger2->SetActive(true);
        if (txtTips) txtTips->SetText("请点击目标区域将其置于顶层以拼接成目标图形");
        isPassYi = false;
    }
    // Dragging leaves `child2` last among its siblings, so this order comes from the tap on
    // `child1`.
    if (first && child1 && child2 && child1->SiblingIndex() > child2->SiblingIndex())
        StartRoutine(Pass());
}

void GuideCol::BtnChild1Click() {
    if (child1) child1->SetAsLastSibling();
}

engine::Routine GuideCol::Pass() {
    PlayBrick(SoundManager::BrickMusic::passMusic);
    if (txtTips) txtTips->SetText("");
    if (imgFinger2) imgFinger2->SetActive(false);
    if (txtPassTips) txtPassTips->SetText("与目标图形一致,恭喜过关!");
    // Cleared before the wait; otherwise `OnFrame` would start another `Pass` on the following
    // frames.
    first = false;
    DataManager::Instance()->GameData().isFirstPlay = false;
    DataManager::SaveByJson();
    co_await engine::Seconds(2.f);
    engine::Assets::UnloadUnused();
    engine::Scenes::Load("BrickWorld1");
}

void Child2Drag::OnStart() {
    imgPos = engine::FindObject("imgPos");
    LayOutCanvasOf(Object());
    v3Chu = Object().Position();
}

void Child2Drag::OnBeginDrag(const engine::PointerEvent&) {
    PlayBrick(SoundManager::BrickMusic::dragMusic);
}

void Child2Drag::OnDrag(const engine::PointerEvent& e) {
    Object().SetPosition({e.position.x, e.position.y, Object().Position().z});
    Object().SetAsLastSibling();
}

void Child2Drag::OnEndDrag(const engine::PointerEvent&) {
    PlayBrick(SoundManager::BrickMusic::dropMusic);
    // The limit itself is outside: a drop 79 units away snaps, one at 80 returns to `v3Chu`.
    if (imgPos && glm::distance(Object().Position(), imgPos->Position()) < DropReach) {
        Object().SetPosition(imgPos->Position());
        GuideCol::isPassYi = true;
    } else {
        Object().SetPosition(v3Chu);
    }
}

}  // namespace pa::brick_block
