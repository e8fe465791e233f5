#include "brick_block/Register.h"

#include "brick_block/brick/BrickGameCol.h"
#include "brick_block/brick/BrickPanels.h"
#include "brick_block/brick/GuideCol.h"
#include "brick_block/brick/PieceDrag.h"

#include "engine/core/Component.h"

namespace pa::brick_block {

void Register() {
    using engine::Components::Register;
    Register<BrickGameCol>();
    Register<PieceDrag>();
    Register<PieceGrabPad>();
    Register<GestureCol>();
    Register<HintGetPanelCol>();
    Register<PuasePanelCol>();
    Register<AllGuanPanelCol>();
    Register<PlayPanelCol>();
    Register<GuideCol>();
    Register<Child2Drag>();
}

}  // namespace pa::brick_block
