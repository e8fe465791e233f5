#pragma once
// Small samples of the frame's pool and message bus, bound in the developer scene
// "ZarnFrameLab".

#include "puzzle/frame/MsgDispatcher.h"

#include "engine/core/Component.h"

#include <string>

namespace WFramework::Example {

/// Takes ten balls from the pool when it starts and puts each at the main camera.
class PoolExample final : public engine::Component {
private:
    void OnStart() override;
};

/// Gives its own object back to the pool three seconds after it starts.
class PoolClearBall final : public engine::Component {
private:
    void OnStart() override;
    engine::Routine ClearCube();
};

/// A poolable test object that counts how many were made.
class PoolTest {
public:
    static inline int Index = 0;
    PoolTest();
    void DebugIndex() const;
    void OnRecycled() { CurrentIndex = 0; }
    bool IsRecycled() const { return m_isRecycled; }
    void SetIsRecycled(bool value) { m_isRecycled = value; }
    int CurrentIndex = 0;

private:
    bool m_isRecycled = false;
};

/// Registers for "Test Msg" and logs each argument it gets.
class ReceiverExample final : public engine::Component, public IMsgReceiver {
public:
    void MsgCallback(const MsgParams& params);

private:
    void OnStart() override;
};

/// Sends "Test Msg" with two arguments at every physics step.
class SenderExample final : public engine::Component, public IMsgSender {
private:
    void OnPhysicsStep() override;
};

}  // namespace WFramework::Example
