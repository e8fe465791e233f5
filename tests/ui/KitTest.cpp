// The shared kit as data: every template builds under a canvas, and the widget scene opens,
// without a logged error.

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;

namespace {

// Starts a headless engine on one scene, instantiates each listed template under its UI object,
// then steps and draws a frame with all of them present. The error count is cleared before the
// host exists and read after its scope ends, so errors logged during start-up or teardown fail the
// test too.
TEST(KitTest, EveryKitTemplateBuildsAndTheWidgetSceneOpensCleanly) {
    Assets::SetRoot(PA_ASSET_DIR);
    EngineOptions options;
    options.headless = true;
    options.drawFrames = false;
    options.audio = false;
    options.paced = false;
    options.startScene = "WidgetTest";
    options.dataDir = (std::filesystem::temp_directory_path() / "pa-kit-test").string();
    options.clock = std::make_shared<VirtualClock>();
    Log::ResetErrorCount();
    {
        EngineHost host(options);
        host.Step(1.0 / 60.0);
        SceneObject* ui = FindObject("UI");
        ASSERT_NE(ui, nullptr);
        const std::vector<std::string> templates = Assets::List("kit", ".yaml");
        // A lower bound, so new templates need no edit here, while an empty listing fails instead
        // of skipping the loop unnoticed.
        EXPECT_GE(templates.size(), 11u);
        for (const std::string& path : templates) {
            SceneObject* made = Assets::LoadTemplate(path);
            // Fatal, because the next line dereferences the pointer.
            ASSERT_NE(made, nullptr) << path;
            EXPECT_TRUE(Instantiate(*made, ui)) << path;
        }
        host.Step(1.0 / 60.0);
        host.Draw();
        EXPECT_FALSE(ui->GetComponentsInChildren<Button>().empty());
    }
    EXPECT_EQ(Log::ErrorCount(), 0);
    Assets::SetRoot("");
}

}  // namespace
