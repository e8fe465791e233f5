#pragma once
// One run of the runner: finds road, ball and camera rig, builds the lane, speed, spin and
// camera controllers from the tuning asset, cycles the colour of road and ball, drives speed,
// input and score, and runs pause, revive and end.

#include "engine/core/Component.h"

namespace pa::jumpball {

class Kelb_RushGameControl final : public engine::Component {
public:
    static inline engine::Ref<Kelb_RushGameControl> inistace;

    static void Describe(engine::Fields<Kelb_RushGameControl>& fields) {}
    void ShowEndUI();
};

}  // namespace pa::jumpball
