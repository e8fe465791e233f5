// The resource service loads a path once and keeps it, remembers a failure, and reports a
// background load's progress before its success.

#include "frame/Register.h"
#include "frame/ResourceMgr.h"

#include "support/EngineFixture.h"

#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

namespace {

using namespace OsrinFramework::Res;

class ResourceMgrTest : public pa::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The loads below name this file by its path without the extension.
        WriteAsset("pelnu/UIPrefabs/HomeView.yaml", "object:\n  name: HomeView\n");
        pa::frame::Register();
        StartEngine();
        // This service is the test's own and not bound in a kernel, so nobody else initialises it.
        resources.Initialize();
    }
    ResourceMgr resources;
};

TEST_F(ResourceMgrTest, TwoLoadsOfOnePathShareOneAsset) {
    Asset first = resources.LoadResourceObjSync(
        "pelnu/UIPrefabs/HomeView", typeid(engine::SceneObject), AssetInMemoryType::Normal);
    Asset second = resources.LoadResourceObjSync(
        "pelnu/UIPrefabs/HomeView", typeid(engine::SceneObject), AssetInMemoryType::Normal);
    // An assertion that stops the test, since the next line reads through the pointer.
    ASSERT_NE(AsTemplate(first), nullptr);
    EXPECT_EQ(AsTemplate(first)->Name(), "HomeView");
    EXPECT_EQ(first, second);
    // Both loads went through one loader, and each added one to its count: 1 + 1 = 2.
    EXPECT_EQ(resources.LoaderTable()->Loader("pelnu/UIPrefabs/HomeView")->RefCount, 2);
}

TEST_F(ResourceMgrTest, AMissingPathStaysFailed) {
    // Starts false, so the test also fails if the callback never runs. It is read right after the
    // call, so the callback must run inside it.
    bool failed = false;
    Asset missing = resources.LoadResourceObjSync(
        "pelnu/UIPrefabs/Nothing", typeid(engine::SceneObject), nullptr,
        [&failed](const std::string&, LoadResourceStatus status, const std::string& message,
                  void*) {
            failed = status == LoadResourceStatus::NotExist &&
                     message == "pelnu/UIPrefabs/Nothing is not exist";
        },
        AssetInMemoryType::Normal);
    EXPECT_EQ(missing, nullptr);
    EXPECT_TRUE(failed);
    // The loader stays in the table with its error state; that entry is how the failure is
    // remembered.
    EXPECT_EQ(resources.LoaderTable()->Loader("pelnu/UIPrefabs/Nothing")->State,
              LoadState::State_Error);
}

TEST_F(ResourceMgrTest, ABackgroundLoadReportsProgressThenSucceedsOnce) {
    std::vector<std::string> events;
    resources.LoadResourceObjAsync(
        "pelnu/UIPrefabs/HomeView", typeid(engine::SceneObject),
        [&events](const std::string&, Asset asset, void*) {
            events.push_back(asset ? "success" : "empty");
        },
        [&events](const std::string&, float progress, void*) { events.push_back("progress"); },
        AssetInMemoryType::Normal);
    // Nothing may be reported from inside the call itself; events come with the frames that
    // follow.
    EXPECT_TRUE(events.empty());
    Frames(1);
    // The pointer belongs to the table and is read again after more frames, so the table must keep
    // a loader once its load has finished.
    auto* loader = dynamic_cast<ResourceAssetAsyncLoader*>(
        resources.LoaderTable()->Loader("pelnu/UIPrefabs/HomeView"));
    ASSERT_NE(loader, nullptr);
    ASSERT_NE(loader->m_ResourceRequest, nullptr);
    EXPECT_EQ(loader->State, LoadState::State_Loading);
    // A synchronous load meanwhile gets the loader's asset as it stands: none yet.
    EXPECT_EQ(resources.LoadResourceObjSync("pelnu/UIPrefabs/HomeView", typeid(engine::SceneObject),
                                            AssetInMemoryType::Normal),
              nullptr);
    Frames(3);
    EXPECT_TRUE(loader->m_ResourceRequest->IsDone());
    EXPECT_EQ(loader->State, LoadState::State_Success);
    ASSERT_FALSE(events.empty());
    // Progress may be reported several times, so its count is left open. Success must come last
    // and once, and a null asset would have recorded "empty" instead.
    EXPECT_EQ(events.front(), "progress");
    EXPECT_EQ(events.back(), "success");
    EXPECT_EQ(std::count(events.begin(), events.end(), "success"), 1);
}

}  // namespace
