// Component singletons: made once on first use, found when placed in a scene, replaced once
// removed; plain singletons refuse a class that anyone may construct.

#include "frame/Register.h"
#include "frame/Singleton.h"
#include "frame/TimerTask.h"
#include "frame/WSingleton.h"

#include "support/EngineFixture.h"

#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace Managers {
class SoundBox final : public WFramework::WSingleton<SoundBox> {
public:
    void OnSingletonInit() override { ++inits; }
    int inits = 0;
};
}  // namespace Managers

namespace {

using Managers::SoundBox;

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
        engine::Components::Register<SoundBox>();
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
    Frames(1);
    EXPECT_EQ(SoundBox::Instance(), box);
}

TEST_F(SingletonTest, APlacedComponentIsTakenAsItStands) {
    engine::Scenes::Load("Placed");
    Frames(1);
    SoundBox* box = SoundBox::Instance();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Object().Name(), "Holder");
    EXPECT_EQ(box->inits, 0);
}

TEST_F(SingletonTest, ARemovedInstanceIsNeverReturned) {
    SoundBox* first = SoundBox::Instance();
    engine::Destroy(first->Object());
    Frames(1);
    SoundBox* second = SoundBox::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsAlive());
    EXPECT_EQ(second->inits, 1);
}

TEST_F(SingletonTest, FindGameObjectBuildsAMissingPathOnlyWhenAsked) {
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

TEST_F(SingletonTest, TheSceneTimerManagerGoesWithItsScene) {
    auto* first = OsrinFramework::Timer::TimerTaskManager::Instance();
    EXPECT_EQ(first->Object().Name(), "TimerTaskManager");
    engine::Scenes::Load("Other");
    Frames(1);
    auto* second = OsrinFramework::Timer::TimerTaskManager::Instance();
    EXPECT_NE(second, nullptr);
    EXPECT_TRUE(second->IsAlive());
}

TEST(CSingletonCreatorTest, AClassAnyoneMayConstructIsRefused) {
    try {
        OsrinFramework::Singleton::CSingletonCreator::CreateSingleton<Open>();
        FAIL();
    } catch (const OsrinFramework::Singleton::SingletonCreationError& error) {
        EXPECT_EQ(std::string(error.what()), "Non-Public Constructor() not found! in Open");
    }
}

}  // namespace
