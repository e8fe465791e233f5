// The kernel binds its services in order, initialises them once, ticks them, and refuses a
// second creation without touching the first.

#include "frame/Register.h"
#include "frame/ResourceMgr.h"
#include "frame/SceneMgr.h"
#include "frame/TovikGameKernel.h"

#include "support/EngineFixture.h"

#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

using namespace OsrinFramework::Base;

// Kept at file level because the binder creates the services and the tests hold no pointer to
// them. SetUp clears it, as it would otherwise carry entries from one test to the next.
std::vector<std::string> calls;

// First records Update and Second records LateUpdate, so the order of the entries shows the phase
// of the frame as well as the order of binding.
struct First final : Service, IInitializeable, IUpdateable {
    void Initialize() override { calls.push_back("First.Initialize"); }
    void UnInitialize() override {}
    void Update() override { calls.push_back("First.Update"); }
};
struct Second final : Service, IInitializeable, ILateUpdateable {
    void Initialize() override { calls.push_back("Second.Initialize"); }
    void UnInitialize() override {}
    void LateUpdate() override { calls.push_back("Second.LateUpdate"); }
};
// Has none of the service interfaces and no relation to Second, which makes it both a wrong
// implementation for Second and a valid plain service under its own type.
struct Unrelated final : Service {};

class KernelTest : public pa::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        pa::frame::Register();
        StartEngine();
        calls.clear();
    }
    void TearDown() override {
        // The binder is static and outlives the test. Left in place, it would bind First and
        // Second in the next test's kernel too.
        TovikGameKernel::SetServiceBinder(nullptr);
        EngineFixture::TearDown();
    }
};

TEST_F(KernelTest, NothingIsFoundBeforeTheKernelExists) {
    // Asking without a kernel gives null and does not throw.
    EXPECT_EQ(TovikGameKernel::Get<OsrinFramework::Res::IResourceMgr>(), nullptr);
    EXPECT_FALSE(TovikGameKernel::Exists());
}

TEST_F(KernelTest, ServicesAreFoundOnlyUnderTheTypeTheyWereBoundUnder) {
    TovikGameKernel::Create();
    EXPECT_NE(TovikGameKernel::Get<OsrinFramework::Res::IResourceMgr>(), nullptr);
    EXPECT_NE(TovikGameKernel::Get<OsrinFramework::Scene::ISceneMgr>(), nullptr);
    // The resource service is present, but the lookup goes by the type used when binding, so
    // asking for the concrete class finds nothing.
    EXPECT_EQ(TovikGameKernel::Get<OsrinFramework::Res::ResourceMgr>(), nullptr);
    EXPECT_NE(engine::FindObject("TovikGameKernel"), nullptr);
}

TEST_F(KernelTest, InitialisesOnceInBindingOrderAndTicksEachFrame) {
    TovikGameKernel::SetServiceBinder([](ServiceContainer& container) {
        container.BindService<First>(std::make_shared<First>());
        // The binder calls this itself to have the frame's own services as well, here bound
        // between First and Second. They write nothing to calls.
        TovikGameKernel::BindFrameServices(container);
        container.BindService<Second>(std::make_shared<Second>());
    });
    TovikGameKernel::Create();
    EXPECT_EQ(calls, (std::vector<std::string>{"First.Initialize", "Second.Initialize"}));
    // Emptied so that a repeated Initialize during the frames would show up in the next
    // comparison.
    calls.clear();
    Frames(2);
    // Two frames give four entries, an Update followed by a LateUpdate for each.
    EXPECT_EQ(calls, (std::vector<std::string>{"First.Update", "Second.LateUpdate", "First.Update",
                                               "Second.LateUpdate"}));
}

TEST_F(KernelTest, ASecondCreateRaisesTheDuplicateErrorAndKeepsTheFirstBindings) {
    TovikGameKernel::Create();
    auto* first = TovikGameKernel::Get<OsrinFramework::Res::IResourceMgr>();
    // A plain try block rather than EXPECT_THROW, because the message has to be checked too.
    // FAIL() leaves the test if nothing is thrown.
    try {
        TovikGameKernel::Create();
        FAIL() << "a second Create must raise";
    } catch (const ServiceBindingError& error) {
        EXPECT_NE(std::string(error.what()).find("KeyDuplicatedError when binding"),
                  std::string::npos);
    }
    EXPECT_EQ(TovikGameKernel::Get<OsrinFramework::Res::IResourceMgr>(), first);
    // A second Create that added to the list before raising would leave 2 here.
    EXPECT_EQ(TovikGameKernel::Instance().InitializeList().size(), 1u);
}

TEST_F(KernelTest, AWrongBindingIsRefusedAndLeavesTheContainerAsItWas) {
    ServiceContainer container;
    container.BindService<First>(std::make_shared<First>());
    EXPECT_THROW(container.BindService<First>(std::make_shared<First>()), ServiceBindingError);
    try {
        // This compiles although Unrelated is no Second; the mismatch is found at run time and
        // raised as an error.
        container.BindService<Second>(std::make_shared<Unrelated>());
        FAIL();
    } catch (const ServiceBindingError& error) {
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the message begins with the text.
        EXPECT_EQ(std::string(error.what()).rfind("TypeError when binding", 0), 0u);
    }
    container.BindService<Unrelated>(std::make_shared<Unrelated>());
    auto all = container.AllServices();
    // First and Unrelated, in binding order. Neither the refused duplicate nor the mistyped Second
    // left an entry.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_NE(dynamic_cast<First*>(all[0]), nullptr);
    EXPECT_NE(dynamic_cast<Unrelated*>(all[1]), nullptr);
    EXPECT_EQ(container.GetService<Second>(), nullptr);
}

TEST_F(KernelTest, AfterTheKernelIsDestroyedANewOneServesNewServices) {
    TovikGameKernel::Create();
    ASSERT_NE(TovikGameKernel::Get<OsrinFramework::Res::IResourceMgr>(), nullptr);
    engine::Destroy(*engine::FindObject("TovikGameKernel"));
    // Lets the destruction take effect before the kernel is asked again.
    Frames(1);
    EXPECT_EQ(TovikGameKernel::Get<OsrinFramework::Res::IResourceMgr>(), nullptr);
    TovikGameKernel::Create();
    auto* second = TovikGameKernel::Get<OsrinFramework::Res::IResourceMgr>();
    // (The new service may well sit at the freed one's address, so addresses prove nothing.)
    EXPECT_NE(second, nullptr);
}

}  // namespace
