#pragma once
// The settings page (name, sex with its avatar, music and sound volume) and the ranking page
// (one list per game; the lists stay empty).

#include "jumpball/shell/Kelb_UITweenPosPanel.h"
#include "shell/Records.h"

#include <string>
#include <vector>

namespace engine {
class WrapContent;
class Button;
class Image;
class InputField;
class Slider;
class Text;
class Toggle;
}

namespace pa::jumpball {

class Kelb_SettingPanel final : public Kelb_UITweenPosPanel {
public:
    static void Describe(engine::Fields<Kelb_SettingPanel>& fields) {}
    void Initialize() override;
    void OnStart() override;
    void RegistEvent() override;
    void OnManToggle(bool on);
    void OnWoManToggle(bool on);
    void Save();

private:
    engine::Ref<engine::Button> m_CloseBtn, m_SubmitBtn;
    engine::Ref<engine::InputField> m_Input;
    engine::Ref<engine::Toggle> m_man, m_woman;
    engine::Ref<engine::SceneObject> m_manSprite, m_womanSprite;
    engine::Ref<engine::Slider> m_yy, m_yx;
    UserInfo m_GameUserInfo;
};

/// One ranking row.
class Kelb_RanjLineInfo final : public engine::Component {
public:
    static void Describe(engine::Fields<Kelb_RanjLineInfo>& fields) {}
    void SetInfo(const RankItem& item, const std::string& text);
};

/// The player's own row.
class Kelb_RankItem final : public engine::Component {
public:
    static void Describe(engine::Fields<Kelb_RankItem>& fields) {}
    void OnCreate() override;
    void SetMyItem(const RankItem& item, int index);
    void Init(int index);

private:
    engine::Ref<engine::Text> index_t, nickName_t, score_t;
    engine::Ref<engine::Image> icon_sprite;  ///< Room for a downloaded avatar; the two icons below stand in.
    engine::Ref<engine::SceneObject> manSprite, womanSprite;
};

/// One game's ranking list.
class Kelb_RankInfo final : public engine::Component {
public:
    enum class ModeID { vusk = 0, brud = 1 };
    ModeID m_modeid = ModeID::vusk;
    engine::Ref<engine::WrapContent> m_UIWrapContent;  ///< The recycling list the rows live in.

    static void Describe(engine::Fields<Kelb_RankInfo>& fields);
    void OnStart() override;
    void Show();
    void OnUpdateItem(engine::SceneObject& row, int index, int realIndex);
    const std::string& ModeText() const { return modeID; }
    size_t RowCount() const { return m_rankItemList.size(); }
    /// Records would come from a ranking service; nothing supplies them, so the list stays empty.
    void SetRecordsForTests(std::vector<RankItem> records) { m_rankItemList = std::move(records); }

private:
    engine::Ref<engine::SceneObject> m_inst, m_self;
    std::string modeID;
    std::vector<RankItem> m_rankItemList;
};

class Kelb_RankingPanel final : public Kelb_UITweenPosPanel {
public:
    static void Describe(engine::Fields<Kelb_RankingPanel>& fields) {}
    void Initialize() override;
    void OnStart() override;
    void RegistEvent() override;
    using Kelb_UITweenPosPanel::Show;
    void Show(bool isResident, ShowCB showCB, const Kelb_Args& args) override;

private:
    engine::Ref<engine::Button> m_CloseBtn;
    engine::Ref<engine::SceneObject> m_copyInst;  ///< Spare row copy; the lists make their own rows.
    std::vector<engine::Ref<Kelb_RankInfo>> m_rankInfoList;
};

}  // namespace pa::jumpball
