#pragma once
// The menu's skin page: a grid with one cell per stacking skin, a marker on the chosen one,
// masks over locked ones, and a shared tip that shows a locked skin's condition and lends it
// for an hour against a rewarded video.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

class DataSetter;
namespace WFramework::Managers {
class GlobalManager;
}

class SkinItemBtnClick;

class SkinPageCol final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> skinGrids;
    engine::Ref<engine::SceneObject> imgChoose;
    engine::Ref<engine::SceneObject> imgLockTips;
    engine::Ref<engine::SceneObject> skinItem;
    engine::Ref<engine::SceneObject> skinWait;
    std::vector<engine::Ref<engine::SceneObject>> items;

    /// Takes back every lend whose hour has passed; the record is saved when any was.
    static void TakeBackEndedLends();

private:
    void OnCreate() override;
    void OnStart() override;

    WFramework::Managers::GlobalManager* globalManager = nullptr;
    DataSetter* dataSetter = nullptr;
};

class SkinItemBtnClick final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> imgChoose;
    engine::Ref<engine::SceneObject> imgChoosePos;
    engine::Ref<engine::SceneObject> scrollView;
    engine::Ref<engine::Button> skinItemBtn;
    engine::Ref<engine::Button> btnMask;
    engine::Ref<engine::SceneObject> btnMaskObj;
    std::string representedSkinID;
    int id = 0;
    engine::Ref<engine::SceneObject> imgLockTips;
    engine::Ref<engine::Text> txtSkinLock;
    engine::Ref<engine::Image> imgSkinLock;
    engine::Ref<engine::Button> btnLockClose;

    void BtnSkinItemClick();
    void BtnMaskClick();
    /// One request at a time; the answer reaches a live cell only.
    void GetLimitSkinByVideo();
    void __GetLimitSkinByVideo();
    void CloseBtnClick();
    void SetRepresentedSkin(const std::string& skinID) { representedSkinID = skinID; }
    void MaskId(int ID) { id = ID; }
    /// Shows the skin's pictures and its mask as the record has it.
    void Refresh();

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnRemoved() override;
    void MoveMarkerHere();

    WFramework::Managers::GlobalManager* globalManager = nullptr;
    DataSetter* dataSetter = nullptr;
    /// The cell whose lend video is on screen: one request at a time for the whole page.
    static inline SkinItemBtnClick* s_waitingForVideo = nullptr;
};
