/*
 * Shows objects being taken from and returned to the shared pool, and a message passing from a
 * sender through MsgDispatcher to a receiver's callback. The sender and receiver share nothing but
 * the text "Test Msg", which must match on both sides.
 */
#include "puzzle/frame/Examples.h"

#include "puzzle/frame/WObjectPool.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"

#include <any>
#include <string>

namespace WFramework::Example {

void PoolExample::OnStart() {
    engine::Camera* camera = engine::Camera::Main();
    for (int i = 0; i < 10; ++i) {
        engine::Ref<engine::SceneObject> ball = Pool::WObjectPool::Instance()->GetObj("PlayerBall_01");
        // Either may be null: an empty pool result or a scene without a main camera only skips the
        // placing.
        if (ball && camera) ball->SetPosition(camera->Object().Position());
    }
}

void PoolClearBall::OnStart() { StartRoutine(ClearCube()); }

engine::Routine PoolClearBall::ClearCube() {
    co_await engine::Seconds(3.f);
    Pool::WObjectPool::Instance()->RecycleObj(Object());
}

PoolTest::PoolTest() {
    ++Index;
    // Copied after the increment, so the first object made gets 1; OnRecycled later sets it to 0.
    CurrentIndex = Index;
    engine::Log::Info("创建");
}

void PoolTest::DebugIndex() const { engine::Log::Info("当前" + std::to_string(CurrentIndex)); }

void ReceiverExample::OnStart() {
    MsgDispatcher::RegisterLogicMsg(this, "Test Msg", WFramework::MsgCallback(*this, &ReceiverExample::MsgCallback));
}

void ReceiverExample::MsgCallback(const MsgParams& params) {
    for (const std::any& param : params) {
        std::string text;
        // The pointer form of any_cast gives null unless the stored type matches exactly, so the
        // types are tried in turn; a double would end as "?".
        if (const auto* s = std::any_cast<std::string>(&param)) text = *s;
        else if (const auto* c = std::any_cast<const char*>(&param)) text = *c;
        else if (const auto* i = std::any_cast<int>(&param)) text = std::to_string(*i);
        else if (const auto* f = std::any_cast<float>(&param)) text = std::to_string(*f);
        else text = "?";
        engine::Log::Info("Msg is :" + text);
    }
}

void SenderExample::OnPhysicsStep() {
    MsgDispatcher::SendLogicMsg(this, "Test Msg", {std::string("This is a test"), 1});
}

}  // namespace WFramework::Example
