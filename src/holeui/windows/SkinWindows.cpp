/*
 * Runs the skin list, the notice for a locked skin, the video rental of skins, the ranking window
 * and the settings. Skins come as rows of the server data, while rental times, ownership flags and
 * settings lie in local data and Prefs. The windows redraw from this shared state: a rental
 * changes the stored time, the unlock check runs, and the list reads the result on its next
 * refresh. Rental countdowns sit on the list cells and, when one ends, lock the skin and refresh
 * the list. Expired rentals are checked before a window reads any skin state.
 */
#include "holeui/windows/SkinWindows.h"

#include "holeui/windows/HomeWindows.h"
#include "holeui/windows/ModeWindows.h"

#include "hole/Data/LocalDataMgr.h"
#include "hole/Global/AppConst.h"
#include "hole/Global/Kernel.h"
#include "hole/Managers/GameController.h"
#include "hole/Managers/ResManager.h"
#include "hole/Managers/SoundManager.h"

#include "bridge/ExpressAdRect.h"
#include "bridge/VyGame.h"
#include "shell/TimeTools.h"

#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

namespace Gulvar::UI {

using AndroidInvoke::VyGame;

namespace {
// The first unlock condition alone decides. The test for an empty list has to come first, since
// the list is indexed right after.
bool IsRental(const Skins_Gulvar& skin) { return !skin.UnlockConds1.empty() && skin.UnlockConds1[0] == 6; }
// Gives null both for a missing child and for a child without a text, so callers test one pointer.
engine::Text* TextAt(engine::SceneObject& root, const char* path) {
    auto* child = root.Find(path);
    return child ? child->GetComponent<engine::Text>() : nullptr;
}
void CloseWindow(const char* name) {
    if (UIManager::IsOpen(name)) UIManager::CloseUIWindow(name, true);
}
}  // namespace

// ---- SkinSet ----

void SkinSet::SetValue(std::shared_ptr<Skins_Gulvar> skin, SkinNewView* skinView) {
    // SetValue runs again on each refresh of the list, but lookups and the click listener belong
    // to the first call. Adding the listener each time would make one press act several times.
    if (!init) {
        init = true;
        m_skinView = skinView;
        m_ServerDataMgr = Global::ServerData();
        Name = TextAt(Object(), "Name");
        Lock = Object().Find("lock");
        Select = Object().Find("choose");
        Mask = Object().Find("skinmask");
        Limit = Object().Find("Limit");
        m_Button = GetComponent<engine::Button>();
        if (m_Button) m_Button->onClick.Add([this] { OnClick(); });
    }
    Skin = std::move(skin);
    if (!Skin) return;
    if (Name) Name->SetText(Skin->UIName);
    bool locked = Skin->IsUnlocked == 0;
    SetShown(Lock.Get(), locked);
    SetShown(Mask.Get(), locked);
    // The mark is cleared first and then set for the skin in use, so a cell whose skin is no
    // longer worn loses it on a refresh.
    SetShown(Select.Get(), false);
    if (m_ServerDataMgr && m_ServerDataMgr->CurrentSkinID() == Skin->ID) SetShown(Select.Get(), true);
    // The picture is the child named after the row's UI file. It is switched on and no other is
    // switched off, so a cell must be given the same skin on each call.
    if (auto* icon = Object().Find(Skin->FileName_UI)) icon->SetActive(true);
    SetShown(Limit.Get(), IsRental(*Skin));
}

void SkinSet::SetSelect() { SetShown(Select.Get(), true); }
void SkinSet::SetUnSelect() { SetShown(Select.Get(), false); }

void SkinSet::OnClick() {
    if (!Skin || !m_skinView) return;
    if (Skin->IsUnlocked != 0 && m_skinView->CurSkin) {
        // The old cell is unmarked before this one is marked. In the other order, pressing the
        // cell already chosen would leave it without its mark.
        m_skinView->CurSkin->SetUnSelect();
        SetSelect();
        m_skinView->CurSkin = this;
        if (m_ServerDataMgr) m_ServerDataMgr->SetCurrentSkinID(Skin->ID);
        PlayButtonSound();
        return;
    }
    // The window must be opened before Instance is read, because UnLockView::OnInit sets it.
    UIManager::OpenUIWindow(UnLockView::WindowName);
    if (UnLockView::Instance) UnLockView::Instance->SetInfo(*Skin);
}

// ---- LimitCountTime ----

void LimitCountTime::Init(const std::string& skinId) {
    // Works out the seconds left from the stored deadline. With a deadline 90 s ahead the count
    // starts at 90; a missing or past deadline gives 0, so _lastTime is not negative here. Refresh
    // passes an empty ID to switch a timer off.
    _skinId = skinId;
    LimitTxt = TextAt(Object(), "TimeTxt");
    Mask = Object().Find("skinmask");
    Lock = Object().Find("lock");
    auto* local = Global::LocalData();
    _dateTime = local ? local->GetVideoSkinDeadline(skinId) : std::nullopt;
    engine::DateTime now = engine::Time::Now();
    _lastTime = _dateTime && *_dateTime > now ? TimeTools::GetBetweenSec(now, *_dateTime) : 0.f;
    if (LimitTxt) LimitTxt->SetText(TimeTools::FormatTwoTime(int(_lastTime)));
}

void LimitCountTime::OnStart() {
    // OnActivate does nothing until this is set, so the first count is left to OnStart. Later
    // activations start the count again.
    m_started = true;
    StartCountTime();
}

void LimitCountTime::OnActivate() {
    if (m_started) StartCountTime();
}

void LimitCountTime::StartCountTime() {
    // Nothing to count: the time text is hidden and no routine is started.
    if (_skinId.empty() || _lastTime <= 0.f) {
        if (LimitTxt) LimitTxt->Object().SetActive(false);
        return;
    }
    if (LimitTxt) LimitTxt->Object().SetActive(true);
    // Stops the earlier routine first. Two running at once would each take a second off, and the
    // time would fall twice as fast.
    StopRoutine(_count);
    _count = StartRoutine(CountTime());
}

void LimitCountTime::StopCountTime() { StopRoutine(_count); }

void LimitCountTime::SetLock() {
    SetShown(Mask.Get(), true);
    SetShown(Lock.Get(), true);
}

// Takes off one second at a time and writes the rest to Prefs under the skin's ID, the key
// LimitTimeView::AddValue reads to tell whether a rental is running. At zero it stores 0, locks
// the skin and ends.
engine::Routine LimitCountTime::CountTime() {
    for (;;) {
        co_await engine::Seconds(1.f);
        _lastTime -= 1.f;
        if (_lastTime <= 0.f) {
            _lastTime = 0.f;
            if (LimitTxt) LimitTxt->Object().SetActive(false);
            engine::Prefs::SetFloat(_skinId, 0.f);
            if (auto* server = Global::ServerData()) {
                server->SetSkinUnlockStatus(_skinId, false);
                // A skin that has just been locked must not stay in use, so the player falls back
                // to the default one.
                if (server->CurrentSkinID() == _skinId) server->SetCurrentSkinID(Global::AppConst::defaultSkinID);
            }
            SetLock();
            // Comes last because Refresh may call Init with an empty ID on this very timer, and
            // the steps above still need _skinId.
            if (auto* view = UIManager::GetUI<SkinNewView>()) view->Refresh();
            co_return;
        }
        if (LimitTxt) LimitTxt->SetText(TimeTools::FormatTwoTime(int(_lastTime)));
        engine::Prefs::SetFloat(_skinId, _lastTime);
    }
}

// ---- SkinNewView ----

void SkinNewViewMediator::CloseBtnEvent() {
    CloseWindow(SkinNewView::WindowName);
    PlayButtonSound();
}

void SkinNewView::OnInit() {
    m_SkinNewViewMediator = std::make_shared<SkinNewViewMediator>();
    skinbackground = FindObj("all-background/Skin/Content/skinbackground");
    Skin = FindObj("all-background/Skin/Content");
    Limit = skinbackground ? skinbackground->Find("Limit") : nullptr;
    allclose_Button = Find<engine::Button>("allclose_Button");
    ListSkinSet.clear();
    auto* server = Global::ServerData();
    // Without data or a template the list stays empty, and Refresh then has no cells to update.
    if (!server || !skinbackground || !Skin) return;
    for (const auto& [id, row] : server->SkinData) {
        // Each row gets its own clone of the template cell. ListSkinSet is filled in the order of
        // SkinData, and Refresh relies on that order.
        auto cell = engine::Instantiate(*skinbackground, Skin);
        cell->SetName("skin_" + id);
        cell->SetActive(true);
        auto* set = cell->GetComponent<SkinSet>();
        // The cell logic is added in code when the template does not carry it.
        if (!set) set = &cell->AddComponent<SkinSet>();
        set->SetValue(row, this);
        // OnClick needs the current cell to take its mark away when another skin is chosen.
        if (server->CurrentSkinID() == id) CurSkin = set;
        ListSkinSet.push_back(set);
    }
}

void SkinNewView::Refresh() {
    auto* server = Global::ServerData();
    auto* local = Global::LocalData();
    if (!server || !local) return;
    size_t i = 0;
    for (const auto& [id, row] : server->SkinData) {
        // Cells and rows are paired by position, not by ID, so SkinData must still run in the
        // order it had in OnInit. Rows beyond the cells built there are not shown.
        if (i >= ListSkinSet.size()) break;
        auto& cell = ListSkinSet[i++];
        if (!cell) continue;
        cell->SetValue(row, this);
        auto* timer = cell->GetComponent<LimitCountTime>();
        // A countdown needs all three: a rental skin, time left in the local data and a row that
        // is unlocked. Otherwise a timer left from an earlier rental is switched off below.
        if (IsRental(*row) && local->GetVideoSkinTime(id) > 0.f && row->IsUnlocked) {
            if (!timer) timer = &cell->Object().AddComponent<LimitCountTime>();
            timer->Init(id);
            // In a hidden cell the count is not started here; the timer's own OnStart or
            // OnActivate does it once the cell shows.
            if (cell->Object().ActiveInHierarchy()) timer->StartCountTime();
        } else if (timer) {
            // An expired rental shows no countdown.
            timer->Init("");
            // With an empty ID this just hides the time text.
            timer->StartCountTime();
        }
        if (server->CurrentSkinID() == id) {
            CurSkin = cell;
            cell->SetSelect();
        }
    }
}

void SkinNewView::OnOpen() {
    m_open.Click(allclose_Button.Get(), [this] { CloseBtnEvent(); });
    // Rentals whose hour is over end before the cells are drawn.
    if (auto* local = Global::LocalData()) local->CheckVideoSkin();
    Refresh();
}

void SkinNewView::CloseBtnEvent() { m_SkinNewViewMediator->CloseBtnEvent(); }

// ---- UnLockView ----

void UnLockView::OnInit() {
    // SkinSet::OnClick reads this right after opening the window, to hand over the skin that was
    // pressed.
    Instance = this;
    CloseBtn = Find<engine::Button>("CloseBtn");
    icons.clear();
    for (const char* name : {"bear_icon", "big-eye_icon", "cat_icon", "gloxa_icon", "frog_icon", "green_icon",
                             "bluecat_icon", "mouse_icon"}) {
        // The key is the child's name under "Icon/", and SetInfo looks it up with the skin's UI
        // file name, so the two must be spelled alike.
        icons[name] = Object().Find(std::string("Icon/") + name);
    }
    ShowText = Find<engine::Text>("Text/Text");
    Get = FindObj("Get");
}

void UnLockView::OnOpen() {
    m_open.Click(CloseBtn.Get(), [this] {
        PlayButtonSound();
        UIManager::DestroyUI(this);
    });
}

void UnLockView::SetInfo(const Skins_Gulvar& skin) {
    // All pictures go off before one goes on, since the window may still show the skin of an
    // earlier press. A file name not in the map leaves them all hidden.
    for (auto& [name, icon] : icons) SetShown(icon.Get(), false);
    if (auto it = icons.find(skin.FileName_UI); it != icons.end()) SetShown(it->second.Get(), true);
    if (ShowText) ShowText->SetText(skin.UnlockCond_Text);
    SetShown(Get.Get(), skin.IsUnlocked != 0);
}

// ---- LimitTimeView ----

void LimitTimeViewMediator::SetValue() {
    _limitSkinInfos.clear();
    auto* server = Global::ServerData();
    if (server) {
        for (const auto& [id, row] : server->SkinData) {
            if (!IsRental(*row)) continue;
            // The value list may be empty, so it is tested before its first entry is read. The
            // threshold stays a string until AddValue parses it.
            std::string threshold = row->UnlockCondValues1.empty() ? "" : row->UnlockCondValues1[0];
            _limitSkinInfos.push_back({id, row->FileName_Gulvar, threshold});
        }
    }
    // Called from LimitTimeView::OnOpen, this hands the rental rows straight back to that window,
    // which filters them and shows the first.
    if (_limitTimeView) _limitTimeView->AddValue(_limitSkinInfos);
}

void LimitTimeViewMediator::CloseBtnEvent() {
    CloseWindow(LimitTimeView::WindowName);
    PlayButtonSound();
}

void LimitTimeView::OnInit() {
    _limitTimeViewMediator = std::make_shared<LimitTimeViewMediator>(this);
    Skin_Img = Find<engine::Image>("Win/Skin");
    Lock_Img = Find<engine::Image>("Win/Lock");
    Mask_Img = Find<engine::Image>("Win/Mask");
    LeftArrow = Find<engine::Button>("Win/LeftArrow");
    RightArrow = Find<engine::Button>("Win/RightArrow");
    CloseBtn = Find<engine::Button>("Win/CloseBtn");
    ViewBtn = Find<engine::Button>("Win/ViewBtn");
}

void LimitTimeView::OnOpen() {
    m_pending = false;
    m_open.Click(CloseBtn.Get(), [this] { CloseBtnEvent(); });
    m_open.Click(ViewBtn.Get(), [this] { ViewBtnEvent(); });
    m_open.Click(LeftArrow.Get(), [this] { LeftArrEvent(); });
    m_open.Click(RightArrow.Get(), [this] { RightArrEvent(); });
    // A locked look to start with; SetValue on the next line leads to AddValue, which sets the
    // true state if there is a skin to show.
    SetLock();
    _limitTimeViewMediator->SetValue();
    StartRoutine(OpenExpressAd());
}

engine::Routine LimitTimeView::OpenExpressAd() {
    // The placeholder has its place on screen once the window has been laid out.
    co_await engine::NextFrame();
    // Measures first, because the four percentages passed on the next line describe where the ad
    // goes. The ad takes the place of the banner, and OnClose later removes it and asks for a
    // native banner.
    __Calculation();
    VyGame::OpenAdExpress(percentTop, percentLeft, percentWidth, percentHeight);
    VyGame::CloseAdBanner();
}

void LimitTimeView::AddValue(const std::vector<LimitSkinInfo>& limitSkinInfos) {
    auto* local = Global::LocalData();
    // Ended rentals are locked before anything is read.
    if (local) local->CheckVideoSkin();
    _skinDic.clear();
    _skinIds.clear();
    for (const auto& info : limitSkinInfos) {
        bool owned = engine::Prefs::GetInt(Data::Keys::SkinPrefix + info.ID, 0) == 1;
        long long need = Data::ParseWhole(info.unlockNum, 0);
        int wins = local ? local->BattleWinCount() : 0;
        // Owned with enough wins means the skin was earned. With a need of 10, an owned skin at 12
        // wins is left out, while an owned one at 4 wins can only be on loan and stays in the
        // list.
        if (owned && wins >= need) continue;  // won by Battle wins: not offered
        // The last value says whether rental time is left, from the seconds that the countdown in
        // LimitCountTime keeps writing.
        VideoSkinInfo skin{info.ID, info.ID, info.picName, engine::Prefs::GetFloat(info.ID, 0.f) > 0.f};
        _skinDic[info.ID] = skin;
        _skinIds.push_back(info.ID);
    }
    _curSkinIdx = 0;
    // With no skins left the current ID is not set here, and SetSkinSprite then hides the video
    // button.
    if (!_skinIds.empty()) {
        _curSkinID = _skinIds[0];
        _curSkinName = _skinDic[_curSkinID].name;
    }
    SetSkinSprite();
    SetBtnState();
}

void LimitTimeView::SetSkinSprite() {
    if (_skinIds.empty()) {
        // Nothing to rent: no video button and no arrows.
        SetShown(ViewBtn ? &ViewBtn->Object() : nullptr, false);
        return;
    }
    if (Skin_Img) {
        auto sprite = Managers::ResManager::LoadRes<engine::Sprite>(Managers::ResType::Sprite, "Player/UI/" + _curSkinName);
        // If the picture cannot be loaded, the one already shown stays.
        if (sprite) Skin_Img->SetSprite(sprite);
    }
    bool unlocked = engine::Prefs::GetInt(Data::Keys::SkinPrefix + _curSkinID, 0) == 1;
    if (unlocked) {
        SetUnlock();
    } else {
        SetLock();
    }
    // The video button is offered just for a skin that is still locked.
    SetShown(ViewBtn ? &ViewBtn->Object() : nullptr, !unlocked);
}

void LimitTimeView::SetLock() {
    SetShown(Lock_Img ? &Lock_Img->Object() : nullptr, true);
    SetShown(Mask_Img ? &Mask_Img->Object() : nullptr, true);
}

void LimitTimeView::SetUnlock() {
    SetShown(Lock_Img ? &Lock_Img->Object() : nullptr, false);
    SetShown(Mask_Img ? &Mask_Img->Object() : nullptr, false);
}

void LimitTimeView::SetBtnState() {
    // The list opens on its first skin, so there is nothing to the left, and the right arrow needs
    // at least two skins.
    SetShown(RightArrow ? &RightArrow->Object() : nullptr, _skinIds.size() > 1);
    SetShown(LeftArrow ? &LeftArrow->Object() : nullptr, false);
}

void LimitTimeView::ShowCurrent() {
    // The index is used unchecked: both arrow handlers keep it between 0 and the last skin and
    // return early on an empty list.
    _curSkinID = _skinIds[size_t(_curSkinIdx)];
    _curSkinName = _skinDic[_curSkinID].name;
    SetSkinSprite();
    // SetSkinSprite has just set lock and button from the stored ownership flag. The isUnlock
    // value taken when the list was built is applied after it and has the last word.
    if (_skinDic[_curSkinID].isUnlock) {
        SetUnlock();
        SetShown(ViewBtn ? &ViewBtn->Object() : nullptr, false);
    } else {
        SetLock();
        SetShown(ViewBtn ? &ViewBtn->Object() : nullptr, true);
    }
}

void LimitTimeView::RightArrEvent() {
    if (_skinIds.empty()) return;
    int last = int(_skinIds.size()) - 1;
    // At the last skin the index stays put and just the arrows are corrected; there is no wrapping
    // round to the first.
    if (_curSkinIdx >= last) {
        SetShown(LeftArrow ? &LeftArrow->Object() : nullptr, true);
        SetShown(RightArrow ? &RightArrow->Object() : nullptr, false);
        return;
    }
    ++_curSkinIdx;
    SetShown(LeftArrow ? &LeftArrow->Object() : nullptr, true);
    // With three skins last is 2: a step from 1 to 2 hides the right arrow, while a step from 0 to
    // 1 keeps it.
    SetShown(RightArrow ? &RightArrow->Object() : nullptr, _curSkinIdx < last);
    ShowCurrent();
}

void LimitTimeView::LeftArrEvent() {
    if (_skinIds.empty()) return;
    if (_curSkinIdx <= 0) {
        SetShown(RightArrow ? &RightArrow->Object() : nullptr, true);
        SetShown(LeftArrow ? &LeftArrow->Object() : nullptr, false);
        return;
    }
    --_curSkinIdx;
    SetShown(RightArrow ? &RightArrow->Object() : nullptr, true);
    // The mirror of the right arrow: a step from 2 to 1 keeps the left arrow, and a step from 1 to
    // 0 hides it.
    SetShown(LeftArrow ? &LeftArrow->Object() : nullptr, _curSkinIdx > 0);
    ShowCurrent();
}

void LimitTimeView::ViewBtnEvent() {
    // m_pending blocks further presses until the ad has answered, so one video is asked for at a
    // time.
    if (_curSkinID.empty() || m_pending) return;
    m_pending = true;
    std::string skinId = _curSkinID;  // the skin shown at the press, whatever is shown later
    engine::Ref<LimitTimeView> self(this);
    VyGame::OpenAd(
        [self, skinId](const std::string& answer) {
            if (!self) return;
            // Cleared before the answer is looked at, so a failed video can be tried again.
            self->m_pending = false;
            if (answer != "success") {
                ToastNoVideo();
                return;
            }
            // The unlock runs a tenth of a second after the answer. The reference is tested again
            // there, since the window may go away in between.
            self->Invoke("UnlockLimitSkin", 0.1f, [self, skinId] {
                if (self) self->UnlockLimitSkin(skinId);
            });
        },
        this);
}

void LimitTimeView::UnlockLimitSkin(const std::string& skinId) {
    // The rental time is stored before CheckSkinUnlock runs, so that the check works on the new
    // state.
    if (auto* local = Global::LocalData()) local->SetVideoSkinTime(skinId);
    SetUnlock();
    Managers::GameController::Instance().CheckSkinUnlock();
    // Closing clears _curSkinID and the lists. skinId refers to the callback's own copy, so it
    // does not depend on them.
    _limitTimeViewMediator->CloseBtnEvent();
    VyGame::ShowToast("解锁成功");
}

void LimitTimeView::__Calculation() { MeasureAdPage(*this); }

void LimitTimeView::CloseBtnEvent() { _limitTimeViewMediator->CloseBtnEvent(); }

void LimitTimeView::OnClose() {
    // Undoes what OpenExpressAd did on opening: the express ad goes and a banner is asked for
    // again.
    VyGame::ClostExpressAd();
    VyGame::OpenAdNativeBanner(100);
    // The list is emptied because AddValue builds it anew on the next opening from the state
    // stored by then.
    _skinDic.clear();
    _skinIds.clear();
    _curSkinID.clear();
    _curSkinName.clear();
    _curSkinIdx = 0;
    RemoveAllListener();
    // Delayed calls set up with Invoke are dropped with the closing window.
    CancelInvoke();
}

// ---- ListNewView ----

void ListNewView::OnInit() {
    m_ListNewViewMediator = std::make_shared<ListNewViewMediator>(this);
    Inist = FindObj("ScrollView/Viewport/case");
    Content = FindObj("ScrollView/Viewport/Content");
    allclose_Button = Find<engine::Button>("allclose_Button");
    MyRankInfo = FindObj("mine-case");
    SelfSetRankInfo = MyRankInfo ? MyRankInfo->GetComponentInChildren<SetRankInfo>(true) : nullptr;
    // The row has to be initialised before OnOpen writes to its name and points fields.
    if (SelfSetRankInfo) SelfSetRankInfo->Init();
}

void ListNewView::OnOpen() {
    m_open.Click(allclose_Button.Get(), [this] { CloseBtnEvent(); });
    // The own row names the player and the points gathered so far.
    if (!SelfSetRankInfo) return;
    if (SelfSetRankInfo->Name) SelfSetRankInfo->Name->SetText(engine::Prefs::GetString(Data::Keys::UserName));
    if (SelfSetRankInfo->cord) SelfSetRankInfo->cord->SetText(std::to_string(Data::StoredPoints()));
}

void ListNewView::CloseBtnEvent() {
    CloseWindow(WindowName);
    PlayButtonSound();
    // The rows are destroyed together with the closing, and the list is cleared after them so that
    // it keeps no references to dead objects.
    for (auto& row : GoList) {
        if (row) engine::Destroy(*row);
    }
    GoList.clear();
}

// ---- SetNewView ----

void SetNewViewMediator::CloseBtnEvent() {
    CloseWindow(SetNewView::WindowName);
    PlayButtonSound();
}

void SetNewViewMediator::SubmitBtnEvent() {
    auto& sound = Managers::SoundManager::Instance();
    // Music_Slider and Audio_Slider are plain volumes here, not the slider widgets that carry the
    // same names in the window. They are applied to the running sound and then stored, if there is
    // local data to store them in.
    sound.AdjustMusicVolume(Music_Slider);
    sound.AdjustSfxVolume(Audio_Slider);
    if (auto* local = Global::LocalData()) {
        local->SetGlobalMusicVolume(Music_Slider);
        local->SetGlobalSfxVolume(Audio_Slider);
    }
    CloseWindow(SetNewView::WindowName);
}

void SetNewView::OnInit() {
    m_SetNewViewMediator = std::make_shared<SetNewViewMediator>(this);
    allclose_Button = Find<engine::Button>("allclose_Button");
    mansexcase_Toggle = Find<engine::Toggle>("sex/mansexcase_Toggle");
    womansexcase_Toggle = Find<engine::Toggle>("sex/womansexcase_Toggle");
    name_Input = Find<engine::InputField>("name/name_Input");
    sure_Button = Find<engine::Button>("sure_Button");
    man = FindObj("photo-case/photo-size/man");
    woman = FindObj("photo-case/photo-size/woman");
    Music_Slider = Find<engine::Slider>("Music_Slider");
    Audio_Slider = Find<engine::Slider>("Audio_Slider");
}

void SetNewView::ShowAvatar(bool male) {
    SetShown(man.Get(), male);
    SetShown(woman.Get(), !male);
}

void SetNewView::OnOpen() {
    m_registration.Open(m_SetNewViewMediator, {});
    // The handlers hold their own shared pointer, so the mediator lives as long as they do.
    auto mediator = m_SetNewViewMediator;
    m_open.Click(allclose_Button.Get(), [mediator] { mediator->CloseBtnEvent(); });
    // One toggle is enough to listen to: off on the man's toggle means the woman was chosen.
    if (mansexcase_Toggle) m_open.Value<bool>(mansexcase_Toggle->onValueChanged, *mansexcase_Toggle, [this](bool on) { ToggleSelect(on); });
    m_open.Click(sure_Button.Get(), [this] { SubmitBtnEvent(); });
    if (name_Input)
        m_open.Value<const std::string&>(name_Input->onValueChanged, *name_Input,
                                         [this](const std::string& text) { OnNameValueChange(text); });
    if (Music_Slider) m_open.Value<float>(Music_Slider->onValueChanged, *Music_Slider, [mediator](float v) { mediator->ChangeMusicValue(v); });
    if (Audio_Slider) m_open.Value<float>(Audio_Slider->onValueChanged, *Audio_Slider, [mediator](float v) { mediator->ChangeAudioValue(v); });

    if (name_Input) name_Input->SetText(engine::Prefs::GetString(Data::Keys::UserName));
    // Just the stored value 1 means male. The default 0, when nothing has been chosen yet, shows
    // the woman's picture and toggle.
    bool male = engine::Prefs::GetInt(Data::Keys::Sex, 0) == 1;
    ShowAvatar(male);
    // The toggles follow the stored sex without writing it back.
    if (mansexcase_Toggle) mansexcase_Toggle->SetIsOn(male, false);
    if (womansexcase_Toggle) womansexcase_Toggle->SetIsOn(!male, false);
    auto* local = Global::LocalData();
    // Without local data both volumes count as full.
    float music = local ? local->GlobalMusicVolume() : 1.f;
    float sfx = local ? local->GlobalSfxVolume() : 1.f;
    // Confirm applies what the sliders show, touched or not.
    mediator->ChangeMusicValue(music);
    mediator->ChangeAudioValue(sfx);
    if (Music_Slider) Music_Slider->SetValue(music, false);
    if (Audio_Slider) Audio_Slider->SetValue(sfx, false);
}

void SetNewView::ToggleSelect(bool isOn) {
    ShowAvatar(isOn);
    // Stores 1 for the man and 2 for the woman, and OnOpen tests for the 1. The avatar key gets
    // the same number, so picture and sex change together.
    int value = isOn ? 1 : 2;
    engine::Prefs::SetInt(Data::Keys::Sex, value);
    engine::Prefs::SetInt(Data::Keys::HeadImgUrl, value);
}

// The name is stored with each change of the text, so it is kept even if the window is closed
// without the confirm button.
void SetNewView::OnNameValueChange(const std::string& name) { engine::Prefs::SetString(Data::Keys::UserName, name); }

void SetNewView::SubmitBtnEvent() { m_SetNewViewMediator->SubmitBtnEvent(); }

void SetNewView::OnClose() {
    // Takes the handlers off again, since OnOpen binds a new set each time and leftovers would
    // make one press act twice.
    m_open.Clear();
    m_registration.Close();
}

}  // namespace Gulvar::UI
