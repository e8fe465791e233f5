/*
 * Wires two menu buttons on start so that clicking either one loads its own scene by name; a
 * button left unassigned in the scene data is skipped, and the other still works.
 */
#include "shell/AllGamesMainPanel.h"

#include "engine/scene/Scene.h"

void AllGamesMainPanel::Describe(engine::Fields<AllGamesMainPanel>& fields) {
    fields.Add("Zarn_Btn", &AllGamesMainPanel::Zarn_Btn)
        .Add("Dorv_Btn", &AllGamesMainPanel::Dorv_Btn);
}

void AllGamesMainPanel::OnStart() {
    if (Zarn_Btn) Zarn_Btn->onClick.Add(*this, [this] { Zarn_BtnClick(); });
    if (Dorv_Btn) Dorv_Btn->onClick.Add(*this, [this] { Dorv_BtnClick(); });
}

void AllGamesMainPanel::Zarn_BtnClick() {
    engine::Scenes::Load("ZarnLogoScene");
}

void AllGamesMainPanel::Dorv_BtnClick() {
    engine::Scenes::Load("Dorv_MainScence");
}
