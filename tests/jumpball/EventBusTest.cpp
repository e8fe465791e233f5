// The family's event bus: signatures, removal, dead owners.
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "jumpball/shell/Kelb_EventCenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace pa::jumpball;

namespace {
// Derives from `Referable` so that the bus can notice when a listener's owner has been destroyed.
struct Owner : engine::Referable {};

// The bus is static and outlives each test, so listeners are cleared on both sides of it. Warnings
// are caught in a list, which lets a test check that something was reported or that the bus stayed
// silent.
struct BusTest : ::testing::Test {
    void SetUp() override { Kelb_EventCenter::Cleanup(); }
    void TearDown() override { Kelb_EventCenter::Cleanup(); }
    std::vector<std::string> warnings;
    // Declared after `warnings`, so the list exists before the sink can write to it. The sink
    // holds `this`, so the destructor has to take it out of the log.
    int sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(text);
    });
    ~BusTest() override { engine::Log::RemoveSink(sink); }
};
}  // namespace

TEST_F(BusTest, BroadcastReachesOnlyListenersOfItsSignature) {
    Owner owner;
    int scores = 0, plain = 0;
    Kelb_EventCenter::AddListener<int>(EGameEvent::RUSH_ADDSCORE, {&owner, "Score"}, [&](int s) { scores += s; });
    // This broadcast carries no value, so the `int` listener is passed over: the sum below is 7
    // from the second one alone. The mismatch is not logged either, as the single warning counted
    // later comes from the refused listener.
    Kelb_EventCenter::Broadcast<>(EGameEvent::RUSH_ADDSCORE);
    Kelb_EventCenter::Broadcast<int>(EGameEvent::RUSH_ADDSCORE, 7);
    EXPECT_EQ(scores, 7);
    // A listener of another signature is refused with a warning and the chain stays as it was.
    Kelb_EventCenter::AddListener<>(EGameEvent::RUSH_ADDSCORE, {&owner, "Plain"}, [&] { ++plain; });
    // Still only the `int` listener, so the refused one replaced nothing.
    EXPECT_EQ(Kelb_EventCenter::ListenerCount(EGameEvent::RUSH_ADDSCORE), 1);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("inconsistent signature for event type RUSH_ADDSCORE"), std::string::npos);
    // Nobody listens to this one: nothing happens and nothing is logged.
    Kelb_EventCenter::Broadcast<>(EGameEvent::UIMAIN_GETMONRY);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(BusTest, RemovingTheLastListenerForgetsTheEvent) {
    Owner owner;
    int calls = 0;
    // Each call makes a new closure, yet removal still finds it, because a listener is known by
    // its owner and name. Adding the same pair twice keeps both.
    auto add = [&] { Kelb_EventCenter::AddListener<>(EGameEvent::UIMAIN_GETMONRY, {&owner, "AddMoney"}, [&] { ++calls; }); };
    add();
    add();
    Kelb_EventCenter::RemoveListener<>(EGameEvent::UIMAIN_GETMONRY, {&owner, "AddMoney"});
    Kelb_EventCenter::Broadcast<>(EGameEvent::UIMAIN_GETMONRY);
    // Two added and one removed leave one, so the broadcast calls once.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(warnings.empty());
    Kelb_EventCenter::RemoveListener<>(EGameEvent::UIMAIN_GETMONRY, {&owner, "AddMoney"});
    // With the second removal the event itself is forgotten, and that is why the third one below
    // warns.
    EXPECT_FALSE(Kelb_EventCenter::HasEntry(EGameEvent::UIMAIN_GETMONRY));
    Kelb_EventCenter::RemoveListener<>(EGameEvent::UIMAIN_GETMONRY, {&owner, "AddMoney"});
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("doesn't know about this event type"), std::string::npos);
}

TEST_F(BusTest, ListenersOfADestroyedOwnerAreSkipped) {
    int calls = 0;
    auto owner = std::make_unique<Owner>();
    // The owner is given twice: in the braces it identifies the listener, and as the last argument
    // its lifetime is watched.
    Kelb_EventCenter::AddListener<std::string>(
        EGameEvent::RUSH_CHANGSKIN, {owner.get(), "SkinRushChange"}, [&](std::string) { ++calls; }, owner.get());
    owner.reset();
    Kelb_EventCenter::Broadcast<std::string>(EGameEvent::RUSH_CHANGSKIN, "sphere01");
    EXPECT_EQ(calls, 0);
    // The dead listener no longer counts, though nobody removed it.
    EXPECT_EQ(Kelb_EventCenter::ListenerCount(EGameEvent::RUSH_CHANGSKIN), 0);
}

TEST_F(BusTest, CleanupKeepsPermanentEvents) {
    Owner owner;
    Kelb_EventCenter::AddListener<>(EGameEvent::UIMAIN_TAB_NOSELECT, {&owner, "A"}, [] {});
    Kelb_EventCenter::AddListener<>(EGameEvent::UIMAIN_GETMONRY, {&owner, "B"}, [] {});
    // The mark belongs to the event and not to one listener; it may be set after listeners were
    // added, but has to come before the cleanup.
    Kelb_EventCenter::MarkAsPermanent(EGameEvent::UIMAIN_GETMONRY);
    Kelb_EventCenter::Cleanup();
    EXPECT_FALSE(Kelb_EventCenter::HasEntry(EGameEvent::UIMAIN_TAB_NOSELECT));
    EXPECT_TRUE(Kelb_EventCenter::HasEntry(EGameEvent::UIMAIN_GETMONRY));
}
