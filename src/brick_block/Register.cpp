/*
 * Registers the components of the brick puzzle and the falling-block game with the engine, in one
 * call made at start-up. A new component class of either game needs its own line here before scene
 * files can name it.
 */
#include "brick_block/Register.h"

#include "brick_block/block/BaseRotate.h"
#include "brick_block/block/BlockEffects.h"
#include "brick_block/block/BlockPanels.h"
#include "brick_block/block/BuildingBlockGameCol.h"
#include "brick_block/block/CubeCol.h"
#include "brick_block/brick/BoardDots.h"
#include "brick_block/brick/BrickGameCol.h"
#include "brick_block/brick/BrickPanels.h"
#include "brick_block/brick/GuideCol.h"
#include "brick_block/brick/PieceDrag.h"
#include "brick_block/brick/TrayPiece.h"

#include "engine/core/Component.h"

namespace pa::brick_block {

// The using declaration inside the body hides this function's own name, so each Register<T>()
// below reaches the engine's template rather than this function.
void Register() {
    using engine::Components::Register;
    Register<BrickGameCol>();
    Register<BoardDots>();
    Register<PieceDrag>();
    Register<PieceGrabPad>();
    Register<TrayPiece>();
    Register<GestureCol>();
    Register<HintGetPanelCol>();
    Register<PuasePanelCol>();
    Register<AllGuanPanelCol>();
    Register<PlayPanelCol>();
    Register<GuideCol>();
    Register<Child2Drag>();

    Register<BuildingBlockGameCol>();
    Register<CubeCol>();
    Register<CubeTipsCol>();
    Register<BaseRotate>();
    Register<BlockGameOverPanelCol>();
    Register<BlockGuideUICol>();
    Register<BlockPauseCol>();
    Register<BlockPauseButton>();
    Register<BlockUseRevivePanel>();
    Register<scoreTxtCtrl>();
    Register<ExpBigCol>();
    Register<ParticalesCtrl>();
    Register<RecycleTrigger>();
    Register<ExitGame>();
    // Sphere and ChildCollider have no behaviour of their own, but scene files may still name
    // them.
    Register<Sphere>();
    Register<ChildCollider>();
}

}  // namespace pa::brick_block
