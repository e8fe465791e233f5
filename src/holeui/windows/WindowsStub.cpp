/*
 * Satisfies calls to RegisterWindows while registering nothing, so callers link unchanged.
 */
#include "holeui/windows/Windows.h"
namespace Gulvar::UI {
void RegisterWindows() {}
}
