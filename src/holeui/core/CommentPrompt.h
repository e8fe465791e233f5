#pragma once
// What the rules may ask of the comment offer's mediator, which lives with the windows above
// them: two answers. "No" answers once; "Go" waits for its video and may be asked again when
// the video was not watched.

#include <functional>

namespace Gulvar::UI {

class CommentPrompt {
public:
    /// How a "Go" ended: the reward was granted, or not, and the offer stands.
    using Answered = std::function<void(bool granted)>;
    virtual ~CommentPrompt() = default;
    virtual void SetEvent(std::function<void(Answered)> goEvent, std::function<void()> noEvent) = 0;
};

}  // namespace Gulvar::UI
