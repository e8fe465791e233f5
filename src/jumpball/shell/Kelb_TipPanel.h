#pragma once
// Floating "+ 10" labels and a queue of praise words, shared by both games.

#include "engine/core/Math.h"
#include "jumpball/shell/Kelb_UIBase.h"

#include <deque>
#include <string>

namespace engine {
class Pool;
class Text;
}

namespace pa::jumpball {

class Kelb_TipPanel final : public Kelb_UIBase {
public:
    float endPosy = 585.f;          ///< Local height where a points label ends.
    float wordEndPosy = 100.f;      ///< Local height where a helix word ends.
    float vuskwordEndPosy = 500.f;  ///< Local height where a runner word ends.
    float startSize = 0.5f;
    float scoreEndSize = 1.2f;
    float wordEndSize = 1.2f;
    float scoreTime = 0.5f;         ///< Seconds a label flies.
    float wordTime = 0.5f;
    float showTime = 0.3f;          ///< Seconds between two words.
    engine::Vec3 vuskWordPos{300.f, 250.f, 0.f};
    int maxLabels = 12;             ///< Labels kept in the pool; the oldest is reused past this.

    static void Describe(engine::Fields<Kelb_TipPanel>& fields);

    void Initialize() override {}
    void UnInitialize() override {}
    void RegistEvent() override {}
    void UnRegistEvent() override {}
    void OnStart() override;
    void OnFrame() override;

    void ShowTip(const std::string& text);
    void ShowWordTip(const std::string& text);
    void ShowWordTip(const std::string& text, engine::Color color);
    void LaterShowWord();
    void ShowAble() { show = false; }
    void HideWord();
    size_t QueuedWords() const { return words.size(); }

private:
    engine::SceneObject* SpawnLabel(engine::Vec2 at);

    engine::Ref<engine::Text> wordTip;
    float wordTipTime = 2.f;  ///< Unused.
    engine::Vec2 scorePos{0.f};
    engine::Vec2 wordPos{0.f};
    std::deque<std::string> words;
    bool gameisBrud = true;
    engine::Color curColor;
    bool show = false;
    engine::Color blackColor = engine::Color::Bytes(38, 38, 38);
    engine::Ref<engine::SceneObject> m_labelTemplate;
    /// The "tip" pool: labels made from the "Label" template, reused once they have flown.
    std::deque<engine::Ref<engine::SceneObject>> spawnPool;
};

}  // namespace pa::jumpball
