#pragma once
// An agent for a second, script-side way of driving a hole. Nothing creates it yet: the live AI
// runs on the behaviour tree of EnemyAIHoleCtrl. Every operation is a no-op that reports failure.

namespace Gulvar::AI {

class GulvarAgent {
public:
    void EscapeHole();
    void ExplandCheckRange();
    void GenerateDetectionRange(int count);
    bool FindEat();
    bool FindOverSelfHole();
    bool FindUnderSelfHole();
    bool MoveToTarget();
};

}  // namespace Gulvar::AI
