#pragma once
// The engine knows no game: this include points the wrong way and the check must say so.
#include "shell/Gate.h"
