#pragma once
// A two-button menu into the puzzle collection and the cannon game.

#include "engine/core/Component.h"
#include "engine/ui/Controls.h"

class AllGamesMainPanel final : public engine::Component {
public:
    engine::Ref<engine::Button> Zarn_Btn;
    engine::Ref<engine::Button> Dorv_Btn;

    static void Describe(engine::Fields<AllGamesMainPanel>& fields);
    void Zarn_BtnClick();
    void Dorv_BtnClick();

private:
    void OnStart() override;
};
