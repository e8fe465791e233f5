/*
 * Each action returns without changing anything and each query answers false, so callers always
 * take their nothing-found branch.
 */
#include "hole/AI/GulvarAgent.h"

namespace Gulvar::AI {

void GulvarAgent::EscapeHole() {}
void GulvarAgent::ExplandCheckRange() {}
void GulvarAgent::GenerateDetectionRange(int) {}
bool GulvarAgent::FindEat() { return false; }
bool GulvarAgent::FindOverSelfHole() { return false; }
bool GulvarAgent::FindUnderSelfHole() { return false; }
bool GulvarAgent::MoveToTarget() { return false; }

}  // namespace Gulvar::AI
