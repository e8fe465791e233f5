#pragma once
// What the app knows of its platform. The desktop build reports itself as the phone platform.

#include "engine/core/Math.h"

#include <string>
#include <string_view>

namespace engine {

enum class RuntimePlatform { Android, Desktop };

namespace Screen {
/// The logical screen: 1080 x 2248 whatever the window; origin bottom-left.
constexpr int Width = 1080;
constexpr int Height = 2248;
inline Vec2 Size() { return {float(Width), float(Height)}; }
/// Physical pixels of the drawn area (the letterboxed part of the window).
int PixelWidth();
int PixelHeight();
}  // namespace Screen

namespace Application {
RuntimePlatform Platform();
bool IsPlaying();
/// Quits at the end of the frame; preferences are saved first.
void Quit();
bool QuitRequested();
/// Quits as Quit does because something the app cannot play without is broken (a scene, the
/// build list): the run ends with a non-zero status and the program shows `message` to the
/// user. The error is logged here; the first message is the one kept.
void QuitWithError(std::string_view message);
/// The message of QuitWithError; empty when the app is quitting normally or not at all.
const std::string& QuitError();
void SetTargetFrameRate(int fps);
int TargetFrameRate();
void SetVSync(bool on);
void SetPortrait(bool portrait);
void SetNeverSleep(bool never);
/// Multi-touch on or off (games switch it; entering the hub restores the default).
void SetMultiTouch(bool on);
bool MultiTouch();
std::string PersistentDataPath();
std::string Version();
/// Restores the engine's defaults that games change: gravity, multi-touch, time scale.
void RestoreDefaults();
}  // namespace Application

}  // namespace engine
