/*
 * Builds and clears the stages of the cannon game and handles its start-up and exit dialog. LoadLV
 * first clears the old stage through DestroyObj, then resets the level's counters, moves the
 * cannon in, instantiates the template and adjusts its tables, blocks and materials. Much of the
 * state is static, in Dorv_GameData, GunCol and TopLineCol, and carries over from one part of a
 * level to the next. Blocks and bullets are found by tag and told apart by parts of their names,
 * so renaming objects in a template changes how they are treated.
 */
#include "cannon/play/Dorv_GameCol.h"

#include "bridge/VyGame.h"
#include "cannon/play/Dorv_Audio.h"
#include "cannon/play/Dorv_GameData.h"
#include "cannon/play/Dorv_ObjectPool.h"
#include "cannon/play/Fimu_Data.h"
#include "cannon/play/GunCol.h"
#include "cannon/play/TopLineCol.h"
#include "cannon/ui/Dorv_GamePanel.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/motion/Tween.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Scene.h"

namespace pa::cannon {

using namespace engine;

namespace {
constexpr float LegRaise = 1.1f;  ///< Table legs are authored this much too low.
constexpr float EntranceSeconds = 0.5f;

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}
}  // namespace

void Dorv_LVCol::Describe(Fields<Dorv_LVCol>& fields) {
    fields.Add("BulletCount", &Dorv_LVCol::BulletCount);
}

void Dorv_GameCol::Describe(Fields<Dorv_GameCol>& fields) {
    fields.Add("txtNewPlayer", &Dorv_GameCol::txtNewPlayer)
        .Add("Player", &Dorv_GameCol::Player)
        .Add("pos1", &Dorv_GameCol::pos1)
        .Add("pos2", &Dorv_GameCol::pos2)
        .Add("parent", &Dorv_GameCol::parent)
        .Add("cubeMass", &Dorv_GameCol::cubeMass)
        .Add("bigcubeMass", &Dorv_GameCol::bigcubeMass)
        .Add("boliMass", &Dorv_GameCol::boliMass)
        .Add("GDMass", &Dorv_GameCol::GDMass)
        .Add("boliDrag", &Dorv_GameCol::boliDrag)
        .Add("Drag", &Dorv_GameCol::Drag)
        .Add("angulrDrag", &Dorv_GameCol::angulrDrag);
}

// Searches the scene when the cached Ref is empty, so it also works before OnCreate has run. The
// result is null when the scene has no such component.
Dorv_GameCol* Dorv_GameCol::Instance() {
    if (!instance) instance = FindObjectOfType<Dorv_GameCol>(true);
    return instance.Get();
}

// The two numbers are joined without a separator: level 3, part 2 gives "Dorv/Prefabs/LV/LV_32".
std::string Dorv_GameCol::StagePath(int bigLv, int littleLv) {
    return "Dorv/Prefabs/LV/LV_" + std::to_string(bigLv) + std::to_string(littleLv);
}

void Dorv_GameCol::OnCreate() {
    instance = this;
    // The saved record is loaded here because OnStart already needs its defaultScence.
    Dorv_DataManager::GetInstance().LoadByJson();
}

void Dorv_GameCol::OnStart() {
    auto& data = Dorv_DataManager::GetInstance();
    // In the scene's first frame: a wait for a busy disk would hold the whole first picture.
    data.SaveByJson(engine::Files::Durability::Soon);
    AndroidInvoke::VyGame::OpenAdNativeBanner(100);
    Dorv_MusicMgr::Instance().PlayBg(Dorv_MusicType::BgMusic::bgMusic, true);
    // defaultScence is used directly as an index, so it must be a valid position in scenceFile.
    Dorv_ObjectPool::GetInstance().GetObj(Dorv_GameData::scenceFile[data.GameData.defaultScence]);
}

void Dorv_GameCol::OnFrame() {
    if (Application::Platform() == RuntimePlatform::Android && Input::GetKeyDown(Key::Escape)) {
        OnGameExit();
    }
}

void Dorv_GameCol::OnGameExit() {
    AndroidInvoke::VyGame::DoExit(
        [this](int action, const std::string& json) { ExitSuccess(action, json); },
        [this](int action, const std::string& json, int code) { ExitFailed(action, json, code); });
}

void Dorv_GameCol::ExitSuccess(int, const std::string&) { Application::Quit(); }

void Dorv_GameCol::ExitFailed(int, const std::string&, int) {
    AndroidInvoke::VyGame::ShowToast("退出失败");
}

void Dorv_GameCol::FindSceneObjects() {
    // Each reference is looked up just when it is empty, so those set in the scene's data are
    // kept.
    if (!Player) Player = FindObject("Player");
    if (!pos1) pos1 = FindObject("PlayerPos1");
    if (!pos2) pos2 = FindObject("PlayerPos2");
    if (!parent) parent = FindObject("Parent");
}

// Grants the pass once per stage. After LoadLV the first call returns true and the next false;
// after DestroyObj it stays false until another stage stands.
bool Dorv_GameCol::TakePass() {
    if (!m_stageStands || m_passTaken) return false;
    m_passTaken = true;
    return true;
}

void Dorv_GameCol::LoadLV(int bigLv, int littleLv) {
    // Must come before the resets below: clearing adds the score of leftover blocks, and a new
    // level has to start from 0 after that.
    DestroyObj();
    Dorv_MusicMgr::Instance().StartBgMusic();
    FindSceneObjects();

    if (SceneObject* canvas = FindObject("Canvas"); canvas && canvas->ChildCount() > 0 &&
                                                    canvas->Child(0).ChildCount() > 0) {
        txtNewPlayer = canvas->Child(0).Child(0).Find("txtNewPlayer");
    }
    // Part 1 opens a new level. Later parts skip this block, so score, stars and bullet counts run
    // on through the level.
    if (littleLv == 1) {
        Dorv_GameData::receiveNum = 0;
        Dorv_GameData::currentLvScore = 0;
        Dorv_GameData::DoubleBulletNum = 0;
        Dorv_GameData::currentLvStar = 0;
        Dorv_GameData::currentLvUseBulletNum = 0;
        TopLineCol::isNewLV = true;
        if (txtNewPlayer) txtNewPlayer->SetActive(bigLv == 1);
        SwapSpecialScenery(bigLv);
    } else if (txtNewPlayer) {
        txtNewPlayer->SetActive(false);
    }
    Dorv_GamePanel::isNewLv = true;

    PaoMove();
    GunCol::isStartFire = false;

    SceneObject* stageTemplate = Assets::LoadTemplate(StagePath(bigLv, littleLv));
    if (!stageTemplate) {
        Log::Error("No stage template " + StagePath(bigLv, littleLv));
        // Leaves m_stageStands false, as DestroyObj set it, so TakePass refuses a pass for a stage
        // that was not built.
        return;
    }
    Ref<SceneObject> stage = Instantiate(*stageTemplate);
    // A stage without a Dorv_LVCol keeps the previous bulletNum.
    if (auto* lv = stage->GetComponent<Dorv_LVCol>()) Dorv_GameData::bulletNum = lv->BulletCount;
    // DestroyObj clears the children of `parent`, so the stage has to hang there to be removed
    // with the next load.
    if (parent) stage->SetParent(parent, true);

    SetUpTables(*stage);
    TuneBlocks();
    if (littleLv == 1) {
        // Drawn once at part 1 and kept in static data, so the later parts of the level use the
        // same block material.
        Dorv_GameData::bulletIndex = Random::Range(1, 6);
        Dorv_GameData::cubeIndex = Random::Range(1, 6);
    }
    auto cubeMaterial = GetCubeMaterial(Dorv_GameData::cubeIndex);
    for (SceneObject* cube : FindAllWithTag("Cube")) {
        const std::string& name = cube->Name();
        // "Cyli" covers both cylinder kinds. Tagged blocks with other names, such as "boli" or
        // "Gd", keep the material they were authored with.
        if (!Contains(name, "Box") && !Contains(name, "Cyli") && !Contains(name, "Cone")) continue;
        if (auto* renderer = cube->GetComponentInChildren<MeshRenderer>(true); renderer && cubeMaterial)
            renderer->SetSharedMaterial(cubeMaterial);
    }
    // Firing and passing are enabled last, when the tables and blocks are ready.
    GunCol::CanFire = true;
    m_stageStands = true;
    m_passTaken = false;
}

void Dorv_GameCol::SwapSpecialScenery(int bigLv) {
    for (int i = 0; i < Dorv_GameData::SkinCount; ++i) {
        // Entry i of ScenceJieSuoArray names the level that shows scenery i; a level not listed
        // there changes nothing.
        if (Dorv_GameData::ScenceJieSuoArray[i] != bigLv) continue;
        SceneObject* shown = FindWithTag("scence");
        if (!shown) return;
        const std::string& wanted = Dorv_GameData::scenceFile[i];
        if (shown->Name() == wanted) {
            Log::Info("特殊关卡 切换失败，正在使用此场景");
            continue;
        }
        auto& pool = Dorv_ObjectPool::GetInstance();
        pool.RecycleGameBoj(*shown);
        // The name must equal the scenceFile entry, because the comparison above uses it to tell
        // which scenery is shown.
        if (auto made = pool.GetObj(wanted)) made->SetName(wanted);
        Log::Info("特殊关卡 切换场景");
    }
}

// Expects a table's children in a fixed order: 0 is hidden, 1 is the top and 2 the leg. Run it
// once per new stage, since each call raises the leg again and adds another collider: a leg at
// height 2.0 goes to 3.1, then to 4.2.
void Dorv_GameCol::SetUpTables(SceneObject& stage) {
    const int scence = Dorv_DataManager::GetInstance().GameData.defaultScence;
    std::string topSuffix, legSuffix;
    // Scenery 0 gives wenli_003 for the top and wenli_004 for the leg; scenery 1 gives wenli_002
    // for both. An unlisted number leaves the suffix empty and the authored materials in place.
    switch (scence) {
        case 0:
        case 3: topSuffix = "3", legSuffix = "4"; break;
        case 1: topSuffix = legSuffix = "2"; break;
        case 2:
        case 4: topSuffix = legSuffix = "1"; break;
        default: break;
    }
    for (SceneObject* table : stage.Children()) {
        if (!Contains(table->Name(), "child") || table->ChildCount() < 3) continue;
        table->Child(0).SetActive(false);
        SceneObject& leg = table->Child(2);
        leg.SetPosition(leg.Position() + Vec3{0.f, LegRaise, 0.f});
        auto& legCollider = leg.AddComponent<BoxCollider>();
        if (auto* renderer = leg.GetComponent<MeshRenderer>(); renderer && renderer->mesh) {
            Bounds bounds = renderer->mesh->GetBounds();
            legCollider.size = bounds.Size();
            legCollider.center = bounds.Center();
            // Needed after size and center are set from the mesh, so that the collider takes up
            // the new box.
            legCollider.Rebuild();
        }
        if (topSuffix.empty()) continue;
        if (auto* top = table->Child(1).GetComponent<MeshRenderer>())
            top->SetSharedMaterial(GetZhuoMaterial(topSuffix));
        if (auto* legRenderer = leg.GetComponent<MeshRenderer>())
            legRenderer->SetSharedMaterial(GetZhuoMaterial(legSuffix));
    }
}

void Dorv_GameCol::TuneBlocks() {
    for (SceneObject* cube : FindAllWithTag("Cube")) {
        auto* body = cube->GetComponent<RigidBody>();
        if (!body) continue;
        const std::string& name = cube->Name();
        float mass = 0.f, drag = 0.f;
        // The first match wins, so a name holding both "Box" and "boli" gets cubeMass. Names that
        // match no branch keep their authored physics values.
        if (Contains(name, "Box") || Contains(name, "Cylinder001") || Contains(name, "Cone")) {
            mass = cubeMass, drag = Drag;
        } else if (Contains(name, "Cylinder002")) {
            mass = bigcubeMass, drag = Drag;
        } else if (Contains(name, "boli")) {
            mass = boliMass, drag = boliDrag;
        } else if (Contains(name, "Gd")) {
            mass = GDMass, drag = Drag;
        } else {
            continue;
        }
        body->SetMass(mass);
        body->drag = drag;
        body->angularDrag = angulrDrag;
    }
}

void Dorv_GameCol::DestroyObj() {
    // Restores normal speed, so a changed time scale does not carry over into the next stage.
    Time::SetTimeScale(1.f);
    m_stageStands = false;
    FindSceneObjects();
    std::vector<SceneObject*> gone;
    for (SceneObject* cube : FindAllWithTag("Cube")) {
        // Blocks still tagged count towards the score: with a cubeScore of 10, four of them add
        // 40. Removing the tag keeps a second call from counting them again and LoadLV's tag
        // searches from finding them.
        Dorv_GameData::currentLvScore += Dorv_GameData::cubeScore;
        cube->SetTag("Untagged");
        gone.push_back(cube);
    }
    for (SceneObject* bullet : FindAllWithTag("Bullet")) gone.push_back(bullet);
    if (parent) {
        // Collected first and destroyed afterwards, so the child list is not changed while it is
        // being walked.
        for (SceneObject* child : parent->Children()) gone.push_back(child);
    }
    // Out of the world at once: a stage built next in this frame must not be woken by the
    // removal of the old one, which stood in the same place.
    for (SceneObject* object : gone) {
        object->SetActive(false);
        Destroy(*object);
    }
    // Nothing pending may test or build a stage that is gone.
    if (Player) {
        if (auto* gun = Player->GetComponent<GunCol>()) {
            // Pending calls are cancelled by name; these strings must match the names they were
            // scheduled under.
            gun->CancelInvoke("CheckGame");
            gun->CancelInvoke("LoadLV");
            if (gun->jishiImg) gun->jishiImg->SetActive(false);
        }
    }
}

void Dorv_GameCol::PaoMove() {
    FindSceneObjects();
    if (!Player || !pos1 || !pos2) return;
    // Stops a running entrance first, or it would go on moving the cannon after the jump to pos2.
    Tweens::Kill(*Player);
    Player->SetPosition(pos2->Position());
    Player->SetRotation(pos2->Rotation());
    Vec3 target = pos1->Position();
    // LocalMove works in the parent's space. With an unrotated, unscaled holder at (0, 2, 0), the
    // world point (0, 3, 5) becomes (0, 1, 5).
    if (SceneObject* holder = Player->Parent()) target = holder->InverseTransformPoint(target);
    Tweens::LocalMove(*Player, target, EntranceSeconds);
}

// Puts the cannon back at pos2 at once, where PaoMove starts its entrance, and leaves it there.
void Dorv_GameCol::PaoTuiHou() {
    FindSceneObjects();
    if (!Player || !pos2) return;
    Tweens::Kill(*Player);
    Player->SetPosition(pos2->Position());
    Player->SetRotation(pos2->Rotation());
}

std::shared_ptr<Material> Dorv_GameCol::GetZhuoMaterial(const std::string& name) {
    return Assets::Load<Material>("Dorv/ZhuoMaterial/wenli_00" + name);
}

// Index 4 loads "Dorv/CubeMaterial/cube4". LoadLV tests the result and leaves the blocks as they
// are when it is null.
std::shared_ptr<Material> Dorv_GameCol::GetCubeMaterial(int index) {
    return Assets::Load<Material>("Dorv/CubeMaterial/cube" + std::to_string(index));
}

}  // namespace pa::cannon
