#include "puzzle/stacking/StackBenchSetup.h"

#include "puzzle/frame/DataManager.h"

namespace Tessarun::Modules {

void StackBenchSetup::Describe(engine::Fields<StackBenchSetup>& fields) { fields.Add("skinID", &StackBenchSetup::skinID); }

void StackBenchSetup::OnCreate() {
    // Runs before the round controller starts, which reads the chosen skin.
    if (auto* data = WFramework::Managers::DataManager::Instance()) data->GameData().currentSkinID = skinID;
}

}  // namespace Tessarun::Modules
