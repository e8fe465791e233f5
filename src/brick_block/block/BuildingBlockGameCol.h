#pragma once
// The falling-block round: pieces of 3 or 4 cubes fall onto a 3 x 3 base that the player turns
// by swiping; full layers vanish; a column above 12 ends the round, with a revive offer.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <vector>

namespace Tessarun::Modules {
class BgGradientCtrl;
}

namespace pa::brick_block {

class BuildingBlockGameCol final : public engine::Component {
public:
    // Shared state of the round, read by the cubes, the base and the panels.
    static inline int score = 0;
    static inline bool isFly = false;
    static inline bool isCreate = false;
    static inline bool isGameOver = false;
    static inline bool gameJieSuan = false;
    static inline bool isRevive = false;
    static inline bool isChangeCamera = false;
    static inline std::vector<engine::Ref<engine::SceneObject>> CubeFlood;
    static inline std::vector<engine::Ref<engine::SceneObject>> emptySphere;
    static inline engine::Ref<engine::Camera> mainCamera;
    static inline engine::Ref<engine::SceneObject> bigTX;
    static constexpr float cameraSize = 0.31f;   ///< Camera size added per unit of heap height.
    static constexpr float cameraHight = 0.31f;  ///< Camera height added per unit of heap height.
    /// Counts rounds, so that cubes of a scene being unloaded score nothing in the next one.
    static inline int round = 0;

    // Set in the scene.
    engine::Ref<engine::SceneObject> GameOverPanel;
    engine::Ref<engine::SceneObject> UseDiamondPanel;
    engine::Ref<engine::SceneObject> imgMask;
    engine::Ref<engine::SceneObject> imgBg;
    engine::Ref<engine::SceneObject> pos;  ///< Orientation reference of new pieces, off the axis.
    std::vector<std::shared_ptr<engine::Material>> myMaterial;
    std::vector<engine::Color> BgColorStart;
    std::vector<engine::Color> BgColorEnd;
    int colorSpeed = 12;  ///< Seconds of each background fade.

    engine::Ref<engine::Text> txtScore;
    engine::Ref<engine::Text> txtDiamondCount;
    engine::Ref<engine::SceneObject> parent;
    std::vector<engine::Ref<engine::SceneObject>> rayObjs;
    engine::Ref<engine::SceneObject> spheres;
    engine::Ref<engine::SceneObject> spheresPos;
    engine::Ref<engine::SceneObject> CubeParentObj;
    engine::Ref<engine::SceneObject> blockFirstPlayObj;
    Tessarun::Modules::BgGradientCtrl* bgGradientCtrl = nullptr;
    int index = 0;
    int colorIndex = 1;
    int totalReviveTimes = 0;
    int currentReviveTimes = 0;

    // Piece making.
    int firstCount = 0;
    int createCount = 0;
    int posID = 0;
    int posid = 0;
    int num = 1;
    int id = 1;

    static void Describe(engine::Fields<BuildingBlockGameCol>& fields);

    engine::Routine ChangeColorEnum();
    void FirstPlay();
    void FirstPlayPause();
    void CreateCubeFly();
    void ChangeSpheresPos();
    void RandomPosWeis();
    void RotateCubeFly();
    void RayObjs();
    void DestoryCube();
    void CubeFloodSort();
    void ChangeCamrea();
    void Revive();
    void GameOver();

    /// The next colour pair of the cycle: up by one, and past the end back to pair 1 (pair 0
    /// with a single pair).
    static int NextColorIndex(int current, int count);
    /// Sums of cube distances to the reference for the four quarter turns: which turn to keep.
    static int ChooseOrientation(const std::array<float, 4>& sums);

private:
    void OnStart() override;
    void OnFrame() override;
    engine::Ref<engine::SceneObject> MakeCube(engine::SceneObject& spawn, bool first, int pieceId,
                                              const std::string& name);
    engine::SceneObject* Marker(int number) const;
    void TurnPiece(float degrees);
    /// Raises a new piece, turned to its orientation, until it stands clear above the heap.
    void LiftClearOfHeap();
};

}  // namespace pa::brick_block
