#pragma once
// A headless engine on a virtual clock over a small folder of test assets. A test in which an
// error is logged fails, unless it calls ExpectErrors() and checks them itself.

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace pa::test {

class EngineFixture : public ::testing::Test {
protected:
    /// Writes a file below the test's asset folder (before StartEngine).
    void WriteAsset(const std::string& path, const std::string& text) {
        auto file = m_assets / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    void StartEngine(const std::string& scene = "Empty") {
        engine::Assets::SetRoot(m_assets.string());
        engine::EngineOptions options;
        options.headless = true;
        options.drawFrames = false;
        options.audio = false;
        options.paced = false;
        options.seed = 7;
        options.dataDir = (m_root / "data").string();
        options.startScene = scene;
        options.clock = clock;
        engine::Log::ResetErrorCount();
        host = std::make_unique<engine::EngineHost>(options);
    }

    /// The test's asset folder, for what WriteAsset cannot make (a folder in a file's place).
    const std::filesystem::path& AssetFolder() const { return m_assets; }

    /// This test logs errors on purpose (and counts them itself).
    void ExpectErrors() { m_errorsExpected = true; }

    void SetUp() override {
        engine::Log::ResetErrorCount();
        m_sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error && m_firstError.empty()) m_firstError = std::string(text);
        });
        m_root = std::filesystem::temp_directory_path() /
                 ("pa-test-" + std::to_string(::getpid()) + "-" + std::to_string(++s_counter));
        m_assets = m_root / "assets";
        std::filesystem::create_directories(m_assets);
        WriteAsset("scenes/Empty.yaml", "objects: []\n");
        WriteAsset("build.yaml", "scenes: [Empty]\n");
        WriteAsset("layers.yaml", "layers: {0: Default, 5: UI, 8: Ground}\n");
    }

    void TearDown() override {
        host.reset();
        engine::Log::RemoveSink(m_sink);
        if (!m_errorsExpected && engine::Log::ErrorCount() > 0) {
            ADD_FAILURE() << engine::Log::ErrorCount() << " unexpected error(s) logged, the first: " << m_firstError;
        }
        engine::Assets::SetRoot("");
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

    /// Runs frames of 1/60 s.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) host->Step(1.0 / 60.0);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    std::shared_ptr<engine::VirtualClock> clock = std::make_shared<engine::VirtualClock>();
    std::unique_ptr<engine::EngineHost> host;

private:
    bool m_errorsExpected = false;
    std::string m_firstError;
    int m_sink = -1;
    std::filesystem::path m_root;
    std::filesystem::path m_assets;
    static inline int s_counter = 0;
};

}  // namespace pa::test
