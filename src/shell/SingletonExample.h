#pragma once
// A sample of the singleton base: when it starts it asks for its manager, which logs a line.

#include "frame/WSingleton.h"

namespace WFramework::Example {

class SingletonExample final : public engine::Component {
public:
    class DebugMgr final : public WSingleton<DebugMgr> {
    public:
        void ToLog();
    };

private:
    void OnStart() override;
};

}  // namespace WFramework::Example
