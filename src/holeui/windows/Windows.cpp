/*
 * Registers the window and widget component types with the engine in a single call.
 * WindowsStub.cpp defines the same function with an empty body, so a program links one of the two;
 * both together would clash as duplicate definitions.
 */
#include "holeui/windows/Windows.h"

#include "holeui/windows/HomeWindows.h"
#include "holeui/windows/ModeWindows.h"
#include "holeui/windows/RoundWindows.h"
#include "holeui/windows/SkinWindows.h"

namespace Gulvar::UI {

void RegisterWindows() {
    using engine::Components::Register;
    // Declaring a component in SkinWindows.h does not register it, so a new one needs its own line
    // here.
    Register<CoverNewView>();
    Register<VideoBuffView>();
    Register<FeedBackPanel>();
    Register<HelpNewView>();
    Register<ShowNewComment>();
    Register<FitSafeArea>();
    Register<LoadingNewView>();
    Register<StartGameView>();
    Register<StopView>();
    Register<ShowText>();
    Register<ResumeView>();
    Register<VideoRevive>();
    Register<OneSelfView>();
    Register<PersonalNewView>();
    Register<ClassicalPlayView>();
    Register<ClassicalNewEndView>();
    Register<BattlePlayView>();
    Register<BattleWinEndView>();
    Register<BattleFailEndView>();
    Register<SetTimeInfo>();
    Register<SetGridInfo>();
    Register<SetRankInfo>();
    Register<SkinNewView>();
    Register<SkinSet>();
    Register<LimitCountTime>();
    Register<UnLockView>();
    Register<LimitTimeView>();
    Register<ListNewView>();
    Register<SetNewView>();
}

}  // namespace Gulvar::UI
