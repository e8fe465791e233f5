// Component singletons: made once on first use, found when placed in a scene, replaced once
// removed; plain singletons refuse a class that anyone may construct.

#include "frame/Register.h"
#include "frame/Singleton.h"
#include "frame/TimerTask.h"
#include "frame/TovikGameKernel.h"
#include "frame/WSingleton.h"

#include "support/EngineFixture.h"

#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace Managers {
// Declares no path, so the object made for it takes the class name. The counter shows whether
// OnSingletonInit ran on this very instance.
class SoundBox final : public WFramework::WSingleton<SoundBox> {
public:
    void OnSingletonInit() override { ++inits; }
    int inits = 0;
};
/// Lives at a fixed place in the hierarchy.
class Bell final : public WFramework::WSingleton<Bell> {
public:
    // The last part names the object that holds the component and the earlier ones its parents:
    // Managers, then Bells, then Bell.
    static constexpr WFramework::WMonoSingletonAttribute SingletonPath{"Managers/Bells/Bell"};
    void OnSingletonInit() override { ++inits; }
    int inits = 0;
};

/// Built from a template through the kernel's resource service.
class Lamp final : public OsrinFramework::Singleton::CMonoSingleton<Lamp> {
public:
    // Matches the template file written in SetUp, without its extension.
    static constexpr OsrinFramework::Singleton::CMonoSingletonPath SingletonPath{
        "pelnu/Prefabs/Lamp"};
    void OnSingletonInit() override { ++inits; }
    int inits = 0;
};
}  // namespace Managers

namespace {

using Managers::Bell;
using Managers::Lamp;
using Managers::SoundBox;

// It has the init method a singleton needs, so its implicit public constructor is what gets it
// refused.
struct Open {
    void OnSingletonInit() {}
};

class SingletonTest : public pa::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        WriteAsset("scenes/Placed.yaml",
                   "objects:\n  - name: Holder\n    components:\n      - {type: SoundBox}\n");
        WriteAsset("scenes/Other.yaml", "objects: []\n");
        pa::frame::Register();
        WriteAsset("pelnu/Prefabs/Lamp.yaml",
                   "object:\n  name: Lamp\n  components:\n    - {type: Lamp}\n");
        // Scene and template files name a component by its type, as in {type: SoundBox}, so the
        // classes have to be registered before such a file is loaded.
        engine::Components::Register<SoundBox>();
        engine::Components::Register<Bell>();
        engine::Components::Register<Lamp>();
        StartEngine();
    }
};

TEST_F(SingletonTest, TheFirstAccessMakesOneKeptObjectAndInitialisesItOnce) {
    SoundBox* box = SoundBox::Instance();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Object().Name(), "SoundBox");
    EXPECT_TRUE(box->Object().IsKeptAcrossLoads());
    EXPECT_EQ(SoundBox::Instance(), box);
    EXPECT_EQ(box->inits, 1);
    engine::Scenes::Load("Other");
    // The load takes effect at the frame's end, so without this frame the next check would prove
    // nothing.
    Frames(1);
    EXPECT_EQ(SoundBox::Instance(), box);
}

TEST_F(SingletonTest, APlacedComponentIsTakenAsItStands) {
    engine::Scenes::Load("Placed");
    Frames(1);
    SoundBox* box = SoundBox::Instance();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Object().Name(), "Holder");
    // Zero: OnSingletonInit did not run for a component found in the scene, so a placed one cannot
    // count on it for its setup.
    EXPECT_EQ(box->inits, 0);
}

TEST_F(SingletonTest, ARemovedInstanceIsNeverReturned) {
    SoundBox* first = SoundBox::Instance();
    engine::Destroy(first->Object());
    Frames(1);
    SoundBox* second = SoundBox::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsAlive());
    // The replacement is a new object with its own counter, initialised once like the first.
    EXPECT_EQ(second->inits, 1);
}

TEST_F(SingletonTest, FindGameObjectBuildsAMissingPathOnlyWhenAsked) {
    // The third argument decides: with false a missing path gives null, with true its objects are
    // created, parents included.
    EXPECT_EQ(WFramework::WSingletonCreator::FindGameObject(nullptr, "Managers/Audio", false, true),
              nullptr);
    engine::SceneObject* audio =
        WFramework::WSingletonCreator::FindGameObject(nullptr, "Managers/Audio", true, true);
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->Name(), "Audio");
    ASSERT_NE(audio->Parent(), nullptr);
    EXPECT_EQ(audio->Parent()->Name(), "Managers");
    EXPECT_TRUE(audio->Parent()->IsKeptAcrossLoads());
}

TEST_F(SingletonTest, APathAttributePlacesTheSingleton) {
    Bell* bell = Bell::Instance();
    ASSERT_NE(bell, nullptr);
    EXPECT_EQ(bell->Object().Name(), "Bell");
    ASSERT_NE(bell->Object().Parent(), nullptr);
    EXPECT_EQ(bell->Object().Parent()->Name(), "Bells");
    // The keep mark is checked on the root, Managers, two levels above Bell. The load below then
    // shows that Bell survives with it.
    EXPECT_TRUE(bell->Object().Root()->IsKeptAcrossLoads());
    EXPECT_EQ(bell->inits, 1);
    engine::Scenes::Load("Other");
    Frames(1);
    EXPECT_EQ(Bell::Instance(), bell);

    // Made from the template when the kernel can load it.
    OsrinFramework::Base::TovikGameKernel::Create();
    Lamp* lamp = OsrinFramework::Singleton::CMonoSingletonCreator::CreateMonoSingleton<Lamp>();
    ASSERT_NE(lamp, nullptr);
    // The suffix shows that the object is a copy of the template and not a bare object named after
    // the class.
    EXPECT_EQ(lamp->Object().Name(), "Lamp(Clone)");
    EXPECT_TRUE(lamp->Object().IsKeptAcrossLoads());
    EXPECT_EQ(lamp->inits, 1);
}

TEST_F(SingletonTest, TheSceneTimerManagerGoesWithItsScene) {
    auto* first = OsrinFramework::Timer::TimerTaskManager::Instance();
    EXPECT_EQ(first->Object().Name(), "TimerTaskManager");
    engine::Scenes::Load("Other");
    Frames(1);
    auto* second = OsrinFramework::Timer::TimerTaskManager::Instance();
    // The first pointer is not compared or used after the load, because its object went with the
    // scene and the new one may have the same address.
    EXPECT_NE(second, nullptr);
    EXPECT_TRUE(second->IsAlive());
}

// Needs no engine, so it is a plain test without the fixture.
TEST(CSingletonCreatorTest, AClassAnyoneMayConstructIsRefused) {
    try {
        OsrinFramework::Singleton::CSingletonCreator::CreateSingleton<Open>();
        FAIL();
    } catch (const OsrinFramework::Singleton::SingletonCreationError& error) {
        // The message names the class alone, without the namespace around it.
        EXPECT_EQ(std::string(error.what()), "Non-Public Constructor() not found! in Open");
    }
}

}  // namespace
