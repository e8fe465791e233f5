/*
 * Runs the app in the test's own process, steered by drive lines and inspected through its scene
 * objects. Start builds a driver over the fixture's data folder, Play feeds it lines, and Shown
 * reads the outcome. Start has to come before Play, which uses the driver unchecked. What one run
 * saves is there for the next, since only SetUp and TearDown delete the folder.
 */
#pragma once
// Plays the real app through drive on a profile of its own.

#include "drive/Driver.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace pa::test {

class ShellDrive : public ::testing::Test {
protected:
    void SetUp() override {
        m_dataDir = std::filesystem::temp_directory_path() /
                    ("pa-shell-" + std::to_string(::getpid()) + "-" + std::to_string(++s_counter));
        std::filesystem::remove_all(m_dataDir);
    }
    void TearDown() override {
        driver.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_dataDir, ignored);
    }

    /// Starts (or restarts) the app on the same profile.
    void Start(bool hub, const std::string& scene = {},
               std::vector<std::pair<std::string, std::string>> host = {}) {
        // Destroyed before the new driver is built; the assignment below alone would have both
        // apps alive at once.
        driver.reset();
        app::Options options;
        options.hub = hub;
        options.scene = scene;
        options.host = std::move(host);
        options.seed = 3;
        options.dataDir = m_dataDir.string();
        driver = std::make_unique<drive::Driver>(options);
    }
    void Play(const std::vector<std::string>& lines) {
        auto result = driver->RunAll(lines);
        // A failed line leaves only Play; the calling test carries on with its next statement.
        ASSERT_TRUE(result.ok) << result.error;
    }
    static bool Shown(const std::string& name) {
        engine::SceneObject* object = engine::FindObject(name);
        return object && object->ActiveInHierarchy();
    }
    /// Shown or hidden, anywhere.
    static engine::SceneObject* Anywhere(const std::string& name) {
        for (engine::SceneObject* object : engine::AllObjects(true)) {
            if (object->Name() == name) return object;
        }
        return nullptr;
    }

    std::unique_ptr<drive::Driver> driver;

private:
    std::filesystem::path m_dataDir;
    static inline int s_counter = 0;
};

}  // namespace pa::test
