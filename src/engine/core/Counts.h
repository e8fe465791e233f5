#pragma once
// Arithmetic on stored counts: diamonds, coins, games played.

#include <cstdint>

namespace engine::math {

/// `value + amount` held within the range of int, so a count at the top stays there instead of
/// wrapping to a negative one (and a spend from the bottom stays at the bottom).
constexpr int SaturatingAdd(int value, int amount) {
    const int64_t sum = int64_t{value} + amount;
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<int>(sum);
}

}  // namespace engine::math
