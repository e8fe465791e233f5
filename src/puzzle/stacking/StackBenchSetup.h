#pragma once
// For the stacking bench scene only: plays a chosen skin without touching the save file.

#include "engine/core/Component.h"

#include <string>

namespace Tessarun::Modules {

class StackBenchSetup final : public engine::Component {
public:
    std::string skinID = "Woven";

    static void Describe(engine::Fields<StackBenchSetup>& fields);

private:
    void OnCreate() override;
};

}  // namespace Tessarun::Modules
