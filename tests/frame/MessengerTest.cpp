// The bus runs every listener of a name in order, is silent without listeners, refuses a
// listener of another signature, and forgets listeners whose owner is gone.

#include "frame/Messenger.h"
#include "frame/Register.h"

#include "support/EngineFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

using OsrinFramework::Messenger::ListenerException;
using OsrinFramework::Messenger::Messenger;

class MessengerTest : public pa::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        pa::frame::Register();
        StartEngine();
        Messenger::Cleanup();
    }
};

TEST_F(MessengerTest, AHandlerAddedTwiceRunsTwice) {
    int runs = 0;
    auto handler = [&runs] { ++runs; };
    Messenger::AddListener("A", handler);
    Messenger::AddListener("A", handler);
    Messenger::Broadcast("A");
    EXPECT_EQ(runs, 2);
}

TEST_F(MessengerTest, BroadcastingANameWithoutListenersDoesNothing) {
    EXPECT_NO_THROW(Messenger::Broadcast("B"));
}

TEST_F(MessengerTest, AListenerOfAnotherSignatureIsRefused) {
    Messenger::AddListener("C", [] {});
    EXPECT_THROW(Messenger::AddListener<int>("C", std::function<void(int)>([](int) {})),
                 ListenerException);
    EXPECT_EQ(Messenger::ListenerCount("C"), 1u);
}

TEST_F(MessengerTest, AListenerGoesWithItsOwner) {
    engine::Ref<engine::SceneObject> controller = engine::SceneObject::Create("SingleController");
    int runs = 0;
    Messenger::AddListener("SINGLE_PLAY_TO_END", [&runs] { ++runs; }, controller.Get());
    Messenger::Broadcast("SINGLE_PLAY_TO_END");
    engine::Destroy(*controller);
    Frames(1);
    Messenger::Broadcast("SINGLE_PLAY_TO_END");
    EXPECT_EQ(runs, 1);
}

TEST_F(MessengerTest, QueuedMessagesArriveOnUpdateWhileTheirNameIsHeard) {
    int runs = 0;
    Messenger::AddListener("D", [&runs] { ++runs; });
    Messenger::BroadcastAsync("D");
    EXPECT_EQ(runs, 0);
    Messenger::Update();
    EXPECT_EQ(runs, 1);
    Messenger::BroadcastAsync("D");
    Messenger::Remove("D");
    Messenger::Update();
    EXPECT_EQ(runs, 1);
}

// Records are reused per name, so sending a name again while it is being delivered must not
// cut the running delivery short or deliver anything twice.
TEST_F(MessengerTest, ResendingANameWhileItIsDeliveredRunsEachSendOnce) {
    int nested = 0;
    Messenger::AddListener("E", [&nested] {
        if (++nested == 1) Messenger::Broadcast("E");
    });
    Messenger::Broadcast("E");
    EXPECT_EQ(nested, 2);

    int queued = 0;
    Messenger::AddListener("F", [&queued] {
        if (++queued == 1) Messenger::BroadcastAsync("F");
    });
    Messenger::BroadcastAsync("F");
    Messenger::Update();
    EXPECT_EQ(queued, 1) << "a message sent during delivery waits for the next update";
    Messenger::Update();
    EXPECT_EQ(queued, 2);
    Messenger::Update();
    EXPECT_EQ(queued, 2);
}

}  // namespace
