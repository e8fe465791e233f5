#include "jumpball/runner/Kelb_RushGameControl.h"

namespace pa::jumpball {

void Kelb_RushGameControl::ShowEndUI() {}

}  // namespace pa::jumpball
