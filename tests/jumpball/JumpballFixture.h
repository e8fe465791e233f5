/*
 * Gives each test its own data folder and an engine that moves only when the test steps it, 1/60 s
 * at a time. Start() builds that engine, so it has to come before any frame, touch or picture.
 * Touches are injected as pointer 0 and followed by a step, so game time passes with them, while
 * the widget helpers search the live scene by path or text.
 */
#pragma once
// The whole app, headless, on a virtual clock, over the real assets: for playing the
// jumping-ball games as a finger would.

#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace pa::test {

class JumpballFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and counter together keep stored prefs apart, both between tests of one run
        // and between runs side by side.
        m_data = std::filesystem::temp_directory_path() /
                 ("pa-jumpball-" + std::to_string(::getpid()) + "-" + std::to_string(++s_counter));
        std::filesystem::create_directories(m_data);
    }
    void TearDown() override {
        // The engine goes first, as it was given this folder to work in. The error code keeps a
        // failed removal from throwing.
        host.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_data, ignored);
    }

    // The fixed default seed makes random choices repeat from run to run.
    void Start(const std::string& scene, uint64_t seed = 11) {
        static bool prepared = false;
        app::Options options;
        options.hub = true;
        // Preparing happens once per process, though each test builds a new host.
        if (!prepared) {
            app::Prepare(options);
            prepared = true;
        }
        engine::EngineOptions engineOptions;
        engineOptions.headless = true;
        engineOptions.drawFrames = false;
        engineOptions.audio = false;
        engineOptions.paced = false;
        engineOptions.seed = seed;
        engineOptions.dataDir = m_data.string();
        engineOptions.startScene = scene;
        engineOptions.clock = clock;
        engine::Log::ResetErrorCount();
        host = std::make_unique<engine::EngineHost>(engineOptions);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) host->Step(1.0 / 60.0);
    }
    // Adding 0.5 rounds to the nearest frame, so a product of 65.999 still gives 66.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    /// Presses as a player does, who sees a window that just opened before pressing it.
    void Press(engine::Vec2 at = {540.f, 900.f}) {
        // The extra frame carries the press past the end of the grace time.
        if (const double left = engine::EventSystem::PressGraceLeft(at); left > 0.0) Seconds(left + 1.0 / 60.0);
        engine::Input::InjectPointerDown(0, at);
        Frames(1);
    }
    void Release(engine::Vec2 at = {540.f, 900.f}) {
        engine::Input::InjectPointerUp(0, at);
        Frames(1);
    }
    void Tap(engine::Vec2 at = {540.f, 900.f}) {
        Press(at);
        Release(at);
    }
    /// Taps the middle of a shown widget found by the end of its path.
    bool TapWidget(const std::string& path) {
        for (engine::SceneObject* object : engine::AllObjects()) {
            std::string full = object->Path();
            // The length check comes first because the unsigned subtraction would wrap for a
            // shorter path.
            if (full.size() < path.size() || full.compare(full.size() - path.size(), path.size(), path) != 0) continue;
            auto* rect = object->GetComponent<engine::RectTransform>();
            if (!rect || !object->ActiveInHierarchy()) continue;
            // The tap steps frames and may change the scene, so the loop is left at once.
            Tap(rect->ScreenRect().Center());
            return true;
        }
        ADD_FAILURE() << "no shown widget " << path;
        return false;
    }
    /// Whether some shown text contains `part`.
    bool Shows(const std::string& part) {
        for (auto* text : engine::FindObjectsOfType<engine::Text>()) {
            if (text->Object().ActiveInHierarchy() && text->text.find(part) != std::string::npos) return true;
        }
        return false;
    }
    void Shot(const std::string& file) {
        // Start() turns frame drawing off, so the picture must be drawn before it is captured.
        host->Draw();
        engine::Graphics::Capture(540, 1124).SavePng(file);
    }

    std::shared_ptr<engine::VirtualClock> clock = std::make_shared<engine::VirtualClock>();
    std::unique_ptr<engine::EngineHost> host;

private:
    std::filesystem::path m_data;
    static inline int s_counter = 0;
};

}  // namespace pa::test
