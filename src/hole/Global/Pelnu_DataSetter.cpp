/*
 * Indexes copies of the rows, so a later edit to either list reaches the dictionaries only after
 * another Build.
 */
#include "hole/Global/Pelnu_DataSetter.h"

#include <stdexcept>

namespace Gulvar::Global {

void Pelnu_DataSetter::Build() {
    // Without clearing, a second Build would reject its own earlier rows as repeats.
    playerHoleDict.clear();
    propsDict.clear();
    for (const auto& row : playerHoleList) {
        if (!playerHoleDict.emplace(row.Level, row).second) throw std::runtime_error("repeated level " + row.Level);
    }
    for (const auto& row : propsList) {
        if (!propsDict.emplace(row.ID, row).second) throw std::runtime_error("repeated prop " + row.ID);
    }
}

}  // namespace Gulvar::Global
