#pragma once
// What the rules may ask of the comment offer's mediator, which lives with the windows above
// them: two answers, each run once.

#include <functional>

namespace Gulvar::UI {

class CommentPrompt {
public:
    virtual ~CommentPrompt() = default;
    virtual void SetEvent(std::function<void()> goEvent, std::function<void()> noEvent) = 0;
};

}  // namespace Gulvar::UI
