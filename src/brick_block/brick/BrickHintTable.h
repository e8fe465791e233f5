#pragma once
// The brick puzzle's built-in hint table: per level, its pieces in drawing order (bottom first),
// each with the board cell on which the piece's root lies in the solution.

#include <array>
#include <map>
#include <string>
#include <vector>

namespace pa::brick_block {

/// Column 0: the spawned piece's name ("group2.5(Clone)_3"); column 1: the board cell ("Image
/// (479)").
using HintRow = std::array<std::string, 2>;
using HintRows = std::vector<HintRow>;

/// Levels 1 to 80.
const std::map<int, HintRows>& BrickHintTable();

}  // namespace pa::brick_block
