#pragma once
// Level and prop rows set on a scene object, kept by level and by id. The game reads its rows
// from the JSON tables; this holder serves scenes that want rows of their own.

#include "hole/Data/Records.h"

#include "engine/core/Component.h"

#include <map>
#include <string>
#include <vector>

namespace Gulvar::Global {

class Pelnu_DataSetter final : public engine::Component {
public:
    static void Describe(engine::Fields<Pelnu_DataSetter>& fields) {}

    std::vector<PlayerHole> playerHoleList;
    std::vector<Props> propsList;
    std::map<std::string, PlayerHole> playerHoleDict;
    std::map<std::string, Props> propsDict;

    /// Builds both dictionaries; a repeated level or id is an error.
    void Build();

private:
    void OnCreate() override { Build(); }
};

}  // namespace Gulvar::Global
