// The framework log: off unless its switches say so, errors always reach the engine's log, and
// saved lines go to one file per run under DebugerLog.

#include "frame/Debuger.h"

#include "support/EngineFixture.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/storage/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using OsrinFramework::Log::Debuger;
using OsrinFramework::Log::DebugerExtension;

// The tag the log writes is the ToString() text in brackets plus the name of the method that made
// the call, so renaming a method here changes the lines the tests compare.
struct Hole {
    std::string ToString() const { return "Hole"; }
    void Move() { DebugerExtension::Log(*this, "moved"); }
    void Die() { DebugerExtension::LogError(*this, "died"); }
    void Eat() {
        // The call sits in the lambda's own function, not directly in Eat(), yet the test on
        // lambdas expects the line to name Eat().
        auto later = [this] { DebugerExtension::Log(*this, "ate"); };
        later();
    }
};

class DebugerTest : public pa::test::EngineFixture {
protected:
    void Start(const std::string& config) {
        // An empty config writes no file, which is how a test gets the case of the absent
        // resource.
        if (!config.empty()) WriteAsset("DataConfig/LogConfig.json", config);
        StartEngine();
        // Another test's switches may still sit in the text cache.
        engine::Assets::UnloadUnused();
        // The reset follows the unload, so that switches read from here on come from this test's
        // file and not from cached text.
        Debuger::ResetForTests();
        // Added last, so lines from the engine's start are not collected and index 0 is the test's
        // own first line.
        m_sink = engine::Log::AddSink(
            [this](engine::LogLevel level, std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        // The sink's lambda holds a pointer to this fixture, so it has to be removed before the
        // fixture goes.
        engine::Log::RemoveSink(m_sink);
        Debuger::ResetForTests();
        EngineFixture::TearDown();
    }
    std::vector<std::string> lines;

private:
    int m_sink = 0;
};

TEST_F(DebugerTest, WithLoggingOffOnlyErrorsAreWritten) {
    Start(R"({"EnableLog": false})");
    Hole hole;
    hole.Move();
    EXPECT_TRUE(lines.empty());
    engine::Log::ResetErrorCount();
    hole.Die();
    // Move() added nothing, so the single line has to come from Die().
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "> [Hole]--Die(): died");
    engine::Log::ResetErrorCount();
}

TEST_F(DebugerTest, WithoutTheResourceTheLogStaysOff) {
    Start("");
    Hole().Move();
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(Debuger::EnableLog);
}

TEST_F(DebugerTest, SavedLinesGoToOneFileMarkedByKind) {
    Start(R"({"EnableLog": true, "EnableSave": true, "EnableTime": false})");
    Hole hole;
    hole.Move();
    // The engine's log gets a "> " prefix, while the saved file marks the same line "[I]" or, for
    // an error, "[E]" in its place.
    EXPECT_EQ(lines.at(0), "> [Hole]--Move(): moved");
    hole.Move();
    hole.Die();
    engine::Log::ResetErrorCount();
    const std::filesystem::path folder = engine::Application::PersistentDataPath() + "/DebugerLog/";
    ASSERT_TRUE(std::filesystem::exists(folder / Debuger::LogFileName)) << Debuger::LogFileName;
    std::ifstream file(folder / Debuger::LogFileName);
    std::stringstream text;
    text << file.rdbuf();
    // Searching for all three lines as one string also proves that they are adjacent and in the
    // order logged.
    EXPECT_NE(text.str().find(
                  "[I][Hole]--Move(): moved\n[I][Hole]--Move(): moved\n[E][Hole]--Die(): died"),
              std::string::npos)
        << text.str();
    // Counts the entries in the folder: one means that the three writes shared a file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST_F(DebugerTest, TimeComesFirstWhenSwitchedOn) {
    Start(R"({"EnableLog": true, "EnableTime": true})");
    Hole().Move();
    ASSERT_EQ(lines.size(), 1u);
    // "> HH:mm:ss.fff [Hole]--..."
    EXPECT_EQ(lines[0].substr(0, 2), "> ");
    EXPECT_EQ(lines[0][4], ':');
    // The prefix takes 2 characters, the time 12 and the space after it 1, so the tag starts at 2
    // + 12 + 1 = 15. The first colon follows two hour digits, at 2 + 2 = 4.
    EXPECT_EQ(lines[0].substr(15), "[Hole]--Move(): moved");
}

TEST_F(DebugerTest, ALineLoggedFromALambdaNamesTheMethodThatHoldsIt) {
    Start(R"({"EnableLog": true})");
    Hole().Eat();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "> [Hole]--Eat(): ate");
}

TEST_F(DebugerTest, AFailedWriteLeavesTheNextSavedLineAFileOfItsOwn) {
    Start(R"({"EnableLog": true, "EnableSave": true})");
    ExpectErrors();
    Hole hole;
    hole.Move();
    // A copy, because the static name changes once a new file is opened.
    const std::string first = Debuger::LogFileName;
    ASSERT_TRUE(Debuger::LogFileWriter.has_value());

    // Makes the second Move() fail to save; the writer must then be dropped and the failure itself
    // logged.
    engine::Files::FailNextOperations(1);
    hole.Move();
    EXPECT_FALSE(Debuger::LogFileWriter.has_value());
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& line) {
                               return line.starts_with("Debuger::LogToFile() ");
                           }),
              lines.end());

    // Two seconds pass between the two files, whose names must differ below.
    clock->Advance(2.0);
    hole.Move();
    ASSERT_TRUE(Debuger::LogFileWriter.has_value());
    EXPECT_NE(Debuger::LogFileName, first);
    const std::filesystem::path folder = engine::Application::PersistentDataPath() + "/DebugerLog/";
    std::ifstream file(folder / Debuger::LogFileName);
    std::stringstream text;
    text << file.rdbuf();
    // Full equality shows that the line whose write failed is not carried over into the new file.
    EXPECT_EQ(text.str(), "[I][Hole]--Move(): moved\n");
    engine::Log::ResetErrorCount();
}

}  // namespace
