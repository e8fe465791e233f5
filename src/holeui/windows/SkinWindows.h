/*
 * Window classes here share one shape: each derives from UIWindowBase, overrides OnInit, OnOpen
 * and OnClose, and keeps a Bindings member called m_open. All but UnLockView also hold a shared
 * mediator, and all of those mediators except the skin collection's keep a Ref back to their
 * window, so either side can call the other. Cells link up the same way: SkinNewView lists its
 * SkinSet cells and a cell refers back to the window. LimitSkinInfo lists are kept by the
 * limited-time mediator and accepted by its view through AddValue.
 */
#pragma once
// The skin collection, its unlock popup, the limited-time skin browser, the rank list and
// the profile window.

#include "holeui/core/WindowKit.h"

#include "hole/Data/Records.h"

#include "engine/core/Time.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Image;
class Text;
class Toggle;
class Slider;
class InputField;
}

namespace Gulvar::Data {
class ServerDataMgr;
}

namespace Gulvar::UI {

// SkinSet refers to this window before its definition further down, so the name has to be known
// first.
class SkinNewView;
// Only the name is known here; code that reaches into SelfSetRankInfo needs the header that
// defines the type.
class SetRankInfo;

/// One cell of the skin collection.
class SkinSet final : public engine::Component {
public:
    static void Describe(engine::Fields<SkinSet>& fields) {}
    void SetValue(std::shared_ptr<Skins_Gulvar> skin, SkinNewView* skinView);
    void SetSelect();
    void SetUnSelect();

    engine::Ref<engine::Text> Name;
    engine::Ref<engine::SceneObject> Lock, Select, Mask, Limit;
    // Shared ownership keeps the record alive while the cell holds it, whatever becomes of other
    // pointers to it.
    std::shared_ptr<Skins_Gulvar> Skin;
    engine::Ref<engine::Button> m_Button;
    engine::Ref<SkinNewView> m_skinView;
    bool init = false;
    /// Taken on the first SetValue; the cell is destroyed with its window before the kernel goes.
    Data::ServerDataMgr* m_ServerDataMgr = nullptr;

private:
    void OnClick();
};

/// Counts a rented skin's hour down on its cell.
class LimitCountTime final : public engine::Component {
public:
    static void Describe(engine::Fields<LimitCountTime>& fields) {}
    void Init(const std::string& skinId);
    void SetLock();
    void StartCountTime();
    void StopCountTime();

    engine::Ref<engine::Text> LimitTxt;
    engine::Ref<engine::SceneObject> Mask, Lock;
    std::string _skinId;
    // Empty means that no deadline is held. Test it before reading, because dereferencing an empty
    // optional is undefined.
    std::optional<engine::DateTime> _dateTime;  ///< The rental's deadline, as stored.
    float _lastTime = 0.f;

private:
    void OnStart() override;
    void OnActivate() override;
    engine::Routine CountTime();
    engine::RoutineId _count = 0;
    bool m_started = false;
};

class SkinNewViewMediator final : public Notify::Mediator {
public:
    static constexpr const char* Name = "SkinNewViewMediator";
    // Hands the base a name but no view, unlike the other mediators here, and the class stores no
    // window reference either.
    SkinNewViewMediator() : Mediator(Name) {}
    void CloseBtnEvent();
};

class SkinNewView final : public UIWindowBase {
public:
    static constexpr const char* WindowName = "SkinNewView";
    static void Describe(engine::Fields<SkinNewView>& fields) { fields.Base<UIWindowBase>(); }
    void OnInit() override;
    void OnOpen() override;
    // Drops what this opening bound, so the next OnOpen starts from an empty set instead of adding
    // to the old one.
    void OnClose() override { m_open.Clear(); }
    void CloseBtnEvent();
    /// Refreshes every cell from the table and moves the mark to the current skin.
    void Refresh();

    engine::Ref<engine::SceneObject> skinbackground, Skin, Limit;
    engine::Ref<engine::Button> allclose_Button;
    engine::Ref<SkinSet> CurSkin;
    std::vector<engine::Ref<SkinSet>> ListSkinSet;

private:
    std::shared_ptr<SkinNewViewMediator> m_SkinNewViewMediator;
    Bindings m_open;
};

class UnLockView final : public UIWindowBase {
public:
    static constexpr const char* WindowName = "UnLockView";
    // One reference shared by the whole program. Being inline, it can be defined in the header
    // without a matching definition in a source file.
    static inline engine::Ref<UnLockView> Instance;
    static void Describe(engine::Fields<UnLockView>& fields) { fields.Base<UIWindowBase>(); }
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override { m_open.Clear(); }
    void SetInfo(const Skins_Gulvar& skin);

    engine::Ref<engine::Button> CloseBtn;
    // Look icons up with find: operator[] on an unknown key would insert an empty reference and
    // return that.
    std::map<std::string, engine::Ref<engine::SceneObject>> icons;
    engine::Ref<engine::Text> ShowText;
    engine::Ref<engine::SceneObject> Get;

private:
    Bindings m_open;
};

// All three fields are text, unlockNum included. Convert it before comparing amounts, since as
// strings "9" is greater than "10".
struct LimitSkinInfo {
    std::string ID, picName, unlockNum;
};
// A default entry, such as one created by operator[] on _skinDic, has empty strings and counts as
// locked.
struct VideoSkinInfo {
    std::string key, id, name;
    bool isUnlock = false;
};

// Declared early because the two classes name each other: the view holds its mediator by
// shared_ptr, the mediator its view by Ref.
class LimitTimeView;
class LimitTimeViewMediator final : public Notify::Mediator {
public:
    static constexpr const char* Name = "LimitTimeViewMediator";
    explicit LimitTimeViewMediator(LimitTimeView* view) : Mediator(Name, view), _limitTimeView(view) {}
    void SetValue();
    void CloseBtnEvent();

    engine::Ref<LimitTimeView> _limitTimeView;
    std::vector<LimitSkinInfo> _limitSkinInfos;
};

class LimitTimeView final : public UIWindowBase {
public:
    static constexpr const char* WindowName = "LimitTimeView";
    static void Describe(engine::Fields<LimitTimeView>& fields) { fields.Base<UIWindowBase>(); }
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void AddValue(const std::vector<LimitSkinInfo>& limitSkinInfos);
    void SetSkinSprite();
    void SetLock();
    void SetUnlock();
    void SetBtnState();
    void LeftArrEvent();
    void RightArrEvent();
    void ViewBtnEvent();
    void UnlockLimitSkin(const std::string& skinId);
    void __Calculation();
    void CloseBtnEvent();
    // Clears the whole m_open set, not one button's handler, so everything bound there has to be
    // bound again afterwards.
    void RemoveAllListener() { m_open.Clear(); }

    engine::Ref<engine::Image> Skin_Img, Lock_Img, Mask_Img;
    engine::Ref<engine::Button> LeftArrow, RightArrow, CloseBtn, ViewBtn;
    std::map<std::string, VideoSkinInfo> _skinDic;
    // A map visits its keys in sorted order, "10" before "2", so any other order of skins has to
    // live in this vector.
    std::vector<std::string> _skinIds;
    std::string _curSkinID, _curSkinName;
    int _curSkinIdx = 0;
    // DesktopActivity::ShowNativeAd takes top, left, width, height, which is not the order
    // declared here. All four are plain ints, so swapped arguments would still compile.
    int percentWidth = 0, percentHeight = 0, percentLeft = 0, percentTop = 0;

private:
    void ShowCurrent();
    engine::Routine OpenExpressAd();
    std::shared_ptr<LimitTimeViewMediator> _limitTimeViewMediator;
    Bindings m_open;
    bool m_pending = false;
};

class ListNewView;
class ListNewViewMediator final : public Notify::Mediator {
public:
    static constexpr const char* Name = "ListNewViewMediator";
    explicit ListNewViewMediator(ListNewView* view) : Mediator(Name, view), m_ListNewView(view) {}
    void SetRankValue() {}

    engine::Ref<ListNewView> m_ListNewView;
};

class ListNewView final : public UIWindowBase {
public:
    static constexpr const char* WindowName = "ListNewView";
    static void Describe(engine::Fields<ListNewView>& fields) { fields.Base<UIWindowBase>(); }
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override { m_open.Clear(); }
    void CloseBtnEvent();
    void OnValueAdd() {}

    engine::Ref<engine::SceneObject> Inist, Content, MyRankInfo;
    engine::Ref<SetRankInfo> SelfSetRankInfo;  ///< The own row's widgets under `MyRankInfo`.
    engine::Ref<engine::Button> allclose_Button;
    std::vector<engine::Ref<engine::SceneObject>> GoList;

private:
    std::shared_ptr<ListNewViewMediator> m_ListNewViewMediator;
    Bindings m_open;
};

class SetNewView;
class SetNewViewMediator final : public ViewMediator<SetNewView> {
public:
    static constexpr const char* Name = "SetNewViewMediator";
    explicit SetNewViewMediator(SetNewView* view)
        : ViewMediator(Name, view, m_SetNewView, "Normal/SetView"), m_SetNewView(view) {}
    void CloseBtnEvent();
    void SubmitBtnEvent();
    // Only records the latest value and changes no volume itself. A slider dragged through 0.2 to
    // 0.7 leaves just 0.7 here.
    void ChangeMusicValue(float value) { Music_Slider = value; }
    void ChangeAudioValue(float value) { Audio_Slider = value; }

    // These are plain numbers; the view's members of the same names are references to the slider
    // widgets.
    float Music_Slider = 0.f;
    float Audio_Slider = 0.f;

    engine::Ref<SetNewView> m_SetNewView;  ///< The window this mediator serves.
};

/// The profile and settings: name, sex and avatar, music and sound volumes.
class SetNewView final : public UIWindowBase {
public:
    static constexpr const char* WindowName = "SetNewView";
    static void Describe(engine::Fields<SetNewView>& fields) { fields.Base<UIWindowBase>(); }
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void ToggleSelect(bool isOn);
    void OnNameValueChange(const std::string& name);
    void SubmitBtnEvent();

    engine::Ref<engine::Button> allclose_Button, sure_Button;
    engine::Ref<engine::Toggle> mansexcase_Toggle, womansexcase_Toggle;
    engine::Ref<engine::InputField> name_Input;
    engine::Ref<engine::SceneObject> man, woman;
    engine::Ref<engine::Slider> Music_Slider, Audio_Slider;

private:
    void ShowAvatar(bool male);
    std::shared_ptr<SetNewViewMediator> m_SetNewViewMediator;
    // Members are destroyed in reverse order, so m_open and then this registration go before the
    // mediator pointer is released. Keep that order if either one comes to refer to the mediator.
    Registration m_registration;
    Bindings m_open;
};

}  // namespace Gulvar::UI
