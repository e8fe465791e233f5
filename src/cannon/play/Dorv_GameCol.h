#pragma once
// The level controller of the play scene: builds a stage from its template, tunes the blocks,
// swaps the scenery on special levels and clears the stage.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <string>

namespace pa::cannon {

/// On the root of every stage template.
class Dorv_LVCol final : public engine::Component {
public:
    int BulletCount = 100;  ///< Bullets of the stage.
    static void Describe(engine::Fields<Dorv_LVCol>& fields);
};

class Dorv_GameCol final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> txtNewPlayer;
    engine::Ref<engine::SceneObject> Player;
    engine::Ref<engine::SceneObject> pos1;
    engine::Ref<engine::SceneObject> pos2;
    engine::Ref<engine::SceneObject> parent;

    // Block physics by block name (mass in kg, drag per second).
    float cubeMass = 3.f;
    float bigcubeMass = 6.f;
    float boliMass = 8.f;
    float GDMass = 70.f;
    float boliDrag = 3.6f;
    float Drag = 1.5f;
    float angulrDrag = 0.3f;

    static constexpr int BoomForce = 2500;  ///< Blast force of a bomb block.
    static constexpr int BoomDictance = 15;  ///< Blast radius in units.

    static void Describe(engine::Fields<Dorv_GameCol>& fields);
    static Dorv_GameCol* Instance();

    void LoadLV(int bigLv, int littleLv);
    void DestroyObj();
    void PaoMove();
    void PaoTuiHou();
    std::shared_ptr<engine::Material> GetZhuoMaterial(const std::string& name);
    std::shared_ptr<engine::Material> GetCubeMaterial(int index);

    void OnGameExit();
    void ExitSuccess(int action, const std::string& json);
    void ExitFailed(int action, const std::string& json, int code);

    /// A stage has been built and not yet cleared.
    bool StageStands() const { return m_stageStands; }
    /// The first pass of a built stage returns true; every later one false.
    bool TakePass();

    /// Template path of a stage: level 12 stage 3 is "Dorv/Prefabs/LV/LV_123".
    static std::string StagePath(int bigLv, int littleLv);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void FindSceneObjects();
    void SwapSpecialScenery(int bigLv);
    void SetUpTables(engine::SceneObject& stage);
    void TuneBlocks();

    static inline engine::Ref<Dorv_GameCol> instance;
    bool m_stageStands = false;
    bool m_passTaken = false;
};

}  // namespace pa::cannon
