#pragma once
// The stacking game's in-game screen: score, floating points, diamonds, pause and the hint.

#include "engine/core/Component.h"

namespace Tessarun::Modules {

class StackMainUI final : public engine::Component {
public:
};

}  // namespace Tessarun::Modules
