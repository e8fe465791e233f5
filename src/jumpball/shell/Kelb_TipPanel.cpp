/*
 * Shows flying text labels drawn from one shared pool. Points tips fly at once, while words wait
 * in a queue that OnFrame polls and LaterShowWord empties one at a time. The show flag holds the
 * queue back until a timer calls ShowAble. Both kinds end by deactivating their label, which is
 * what marks it free for SpawnLabel to reuse.
 */
#include "jumpball/shell/Kelb_TipPanel.h"

#include "engine/core/Time.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "jumpball/shell/GameControl.h"

namespace pa::jumpball {

namespace {
constexpr int kWordPollEvery = 5;  ///< Frames between two looks at the word queue.

// Falls back to the local position for an object without a RectTransform, and to 0, 0 when there
// is no object, so a missing marker child does not stop the panel.
engine::Vec2 AnchoredOf(engine::SceneObject* object) {
    if (!object) return {0.f, 0.f};
    auto* rect = object->GetComponent<engine::RectTransform>();
    return rect ? rect->anchoredPosition : engine::Vec2{object->LocalPosition()};
}
}  // namespace

void Kelb_TipPanel::Describe(engine::Fields<Kelb_TipPanel>& fields) {
    fields.Add("endPosy", &Kelb_TipPanel::endPosy)
        .Add("wordEndPosy", &Kelb_TipPanel::wordEndPosy)
        .Add("vuskwordEndPosy", &Kelb_TipPanel::vuskwordEndPosy)
        .Add("startSize", &Kelb_TipPanel::startSize)
        .Add("scoreEndSize", &Kelb_TipPanel::scoreEndSize)
        .Add("wordEndSize", &Kelb_TipPanel::wordEndSize)
        .Add("scoreTime", &Kelb_TipPanel::scoreTime)
        .Add("wordTime", &Kelb_TipPanel::wordTime)
        .Add("showTime", &Kelb_TipPanel::showTime)
        .Add("vuskWordPos", &Kelb_TipPanel::vuskWordPos)
        .Add("maxLabels", &Kelb_TipPanel::maxLabels);
}

void Kelb_TipPanel::OnStart() {
    // This override replaces the base OnStart, so it has to make the RegistEvent call itself.
    RegistEvent();
    show = false;
    gameisBrud = true;
    words.clear();
    GameControl::GetInstance().myTip = this;
    scorePos = AnchoredOf(Object().Find("scorePos"));
    wordPos = AnchoredOf(Object().Find("wordPos"));
    if (engine::SceneObject* word = Object().Find("Word")) wordTip = word->GetComponent<engine::Text>();
    if (engine::SceneObject* label = Object().Find("Label")) {
        // The template stays in the scene but inactive; SpawnLabel clones it and gives up when it
        // is gone.
        m_labelTemplate = label;
        label->SetActive(false);
    }
}

// Returns an active label at the start size, or null without a template. A destroyed pool entry
// tests false and is passed over.
engine::SceneObject* Kelb_TipPanel::SpawnLabel(engine::Vec2 at) {
    engine::SceneObject* prefab = m_labelTemplate.Get();
    if (!prefab) return nullptr;
    // Reuse a label that has finished flying; past the limit take the oldest.
    engine::Ref<engine::SceneObject> label;
    for (auto& candidate : spawnPool) {
        if (candidate && !candidate->ActiveSelf()) {
            label = candidate;
            break;
        }
    }
    // With the limit at 12 and twelve labels in flight, the thirteenth request takes the front one
    // and moves it to the back, so the next request takes a different label.
    if (!label && static_cast<int>(spawnPool.size()) >= maxLabels) {
        label = spawnPool.front();
        spawnPool.pop_front();
        spawnPool.push_back(label);
    }
    if (!label) {
        label = engine::Instantiate(*prefab, prefab->ParentRef());
        label->SetName("Label");
        spawnPool.push_back(label);
    }
    // A label taken in mid-flight still has its old tweens; left running, they would fight the
    // position and scale set below and hide the label early.
    engine::Tweens::Kill(*label);
    label->SetActive(true);
    if (auto* rect = label->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(at);
    label->SetLocalScale(engine::Vec3{startSize});
    return label.Get();
}

void Kelb_TipPanel::ShowTip(const std::string& text) {
    engine::SceneObject* label = SpawnLabel(scorePos);
    if (!label) return;
    if (engine::SceneObject* inner = label->Find("Label")) {
        if (auto* t = inner->GetComponent<engine::Text>()) {
            t->SetText(text);
            t->color = blackColor;
        }
    }
    engine::Tweens::AnchorMove(*label, {scorePos.x, endPosy}, scoreTime);
    // The tween holds a handle instead of a raw pointer, so a label destroyed in flight is noticed
    // when the tween completes.
    engine::Ref<engine::SceneObject> handle(label);
    engine::Tweens::Scale(*label, scoreEndSize, scoreTime).OnComplete([handle] {
        if (handle) handle->SetActive(false);
    });
}

// The flag is shared by the whole queue and read when a word is shown, so it also sets the path of
// words still waiting.
void Kelb_TipPanel::ShowWordTip(const std::string& text) {
    words.push_back(text);
    gameisBrud = true;
}

void Kelb_TipPanel::ShowWordTip(const std::string& text, engine::Color color) {
    words.push_back(text);
    gameisBrud = false;
    curColor = color;
}

void Kelb_TipPanel::OnFrame() {
    if (engine::Time::FrameCount() % kWordPollEvery != 0) return;
    if (!words.empty() && !show) LaterShowWord();
}

// Needs a word in the queue, which OnFrame checks before calling. The word is popped only once a
// label was found, so without one it stays queued.
void Kelb_TipPanel::LaterShowWord() {
    engine::Vec2 start = gameisBrud ? wordPos : engine::Vec2{vuskWordPos.x, vuskWordPos.y};
    engine::SceneObject* label = SpawnLabel(start);
    if (!label) return;
    if (engine::SceneObject* inner = label->Find("Label")) {
        if (auto* t = inner->GetComponent<engine::Text>()) {
            t->color = gameisBrud ? blackColor : curColor;
            t->SetText(words.front());
        }
    }
    words.pop_front();
    float endY = gameisBrud ? wordEndPosy : vuskwordEndPosy;
    // Keeping x makes the flight vertical: by default a runner word rises from 300, 250 to 300,
    // 500.
    engine::Tweens::AnchorMove(*label, {start.x, endY}, wordTime);
    engine::Ref<engine::SceneObject> handle(label);
    engine::Tweens::Scale(*label, wordEndSize, wordTime).OnComplete([handle] {
        if (handle) handle->SetActive(false);
    });
    // Blocks the next word for showTime, not for the whole flight: with 0.3 against 0.5 seconds, a
    // second word can start while the first still flies.
    show = true;
    Invoke("ShowAble", showTime, [this] { ShowAble(); });
}

void Kelb_TipPanel::HideWord() {
    if (engine::Text* word = wordTip.Get()) word->Object().SetActive(false);
}

}  // namespace pa::jumpball
