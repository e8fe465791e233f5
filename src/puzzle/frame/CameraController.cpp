/*
 * Runs the camera holder through two exclusive motions, both stepped in OnLateFrame: following a
 * target's height and zooming out. FollowTarget and ZoomOut only set flags and targets; the late
 * frame does the moving and clears the flag when the motion is done. A follow takes precedence,
 * since its branch returns before the zoom is looked at. ResetCamera ends both and binds the
 * holder and camera again through OnSingletonInit.
 */
#include "puzzle/frame/CameraController.h"

#include "puzzle/frame/GameController.h"
#include "puzzle/frame/ResourcesManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace WFramework::Managers {

namespace {
constexpr engine::Vec3 HolderStart{0.f, 1.5f, 0.f};
constexpr float FollowSnap = 0.01f;  ///< World units; closer than this the holder lands on the target.
}  // namespace

void CameraController::Describe(engine::Fields<CameraController>& fields) {
    fields.Add("camHolderPrefab", &CameraController::camHolderPrefab)
        .Add("followSpeed", &CameraController::followSpeed)
        .Add("baseOrthographicSize", &CameraController::baseOrthographicSize)
        .Add("holderPosAdjustRatio", &CameraController::holderPosAdjustRatio)
        .Add("zoomOutSpeed", &CameraController::zoomOutSpeed)
        .Add("checkPointFloor", &CameraController::checkPointFloor);
}

// Binds the holder to this component's own object and the camera to its first child. Without a
// child mainCam stays null, which InitializeCamera takes as the sign to build a holder.
void CameraController::OnSingletonInit() {
    WMonoSingleton<CameraController>::OnSingletonInit();
    gameCtrl = GameController::Instance();
    baseOrthographicSize = 5.f;
    camHolder = ObjectRef();
    mainCam = Object().ChildCount() > 0 ? Object().Child(0).GetComponent<engine::Camera>() : nullptr;
}

void CameraController::OnStart() {
    followSpeed = 5.f;
    maxZoomOutCheckPoint = {0.f, -4.f, 0.f};
    holderPosAdjustRatio = 0.6f;
    zoomOutSpeed = 20.f;
}

void CameraController::ResetCamera() {
    OnSingletonInit();
    // A follow or zoom left running would chase the last round's slabs.
    followStack = false;
    followTarget.Reset();
    isZoomOut = false;
    camHolder->SetPosition(HolderStart);
    if (mainCam) mainCam->orthographicSize = baseOrthographicSize;
}

void CameraController::FollowTarget(engine::SceneObject& target) {
    followStack = true;
    followTarget = &target;
}

// The descent target is fixed at the start: a holder at y = 10 with a ratio of 0.6 sinks towards y
// = 6. When the check point already shows, no zoom starts, but the follow still ends.
void CameraController::ZoomOut() {
    if (!CheckMaxZoomOutCheckPoint() && camHolder) {
        maxZoomOutTargetPos = camHolder->Position() * holderPosAdjustRatio;
        isZoomOut = true;
    }
    followStack = false;
}

bool CameraController::CheckMaxZoomOutCheckPoint() const {
    // With no camera the point counts as visible, so a zoom-out neither starts nor keeps running.
    if (!mainCam) return true;
    return mainCam->WorldToScreenPoint(maxZoomOutCheckPoint).y > checkPointFloor;
}

void CameraController::OnLateFrame() {
    if (!camHolder) return;
    float dt = engine::Time::DeltaTime();
    if (followStack) {
        if (!followTarget) {
            followStack = false;
            return;
        }
        engine::Vec3 holder = camHolder->Position();
        float target = followTarget->Position().y;
        if (std::abs(holder.y - target) > FollowSnap) {
            // A frame of 0.02 s at speed 5 closes a tenth of the gap. The clamp keeps a long frame
            // from overshooting: 0.5 s would give 2.5 and is cut to 1, landing on the target.
            holder.y += (target - holder.y) * std::clamp(dt * followSpeed, 0.f, 1.f);
        } else {
            holder.y = target;
            followStack = false;
        }
        camHolder->SetPosition(holder);
        return;
    }
    // In any state but Normal the zoom pauses with isZoomOut still set, and goes on when Normal
    // returns.
    if (!isZoomOut || !gameCtrl || gameCtrl->CurGameState() != GameController::GameState::Normal) return;
    if (CheckMaxZoomOutCheckPoint()) {
        isZoomOut = false;
        return;
    }
    // The descent stops at its target height, but the view keeps widening until the check point
    // shows.
    if (camHolder->Position().y > maxZoomOutTargetPos.y) camHolder->Translate({0.f, -zoomOutSpeed * dt, 0.f});
    if (mainCam) mainCam->orthographicSize += zoomOutSpeed * dt;
}

void CameraController::InitializeCamera() {
    if (!mainCam) {
        if (!camHolderPrefab) camHolderPrefab = ResourcesManager::Instance()->CreateCamera(GameController::GamePlayMode::Tessarun);
        if (!camHolderPrefab) return;
        camHolder = engine::Instantiate(*camHolderPrefab);
    }
    // An existing camera skips the building above but is still placed at the fixed offset and
    // angle below.
    if (!camHolder || camHolder->ChildCount() == 0) return;
    engine::SceneObject& cameraObject = camHolder->Child(0);
    mainCam = cameraObject.GetComponent<engine::Camera>();
    cameraObject.SetLocalPosition({8.f, 9.5f, 8.f});
    cameraObject.SetLocalRotation(engine::math::Euler(42.5f, 225.f, 0.f));
    baseOrthographicSize = 5.f;
}

}  // namespace WFramework::Managers
