#pragma once
// Moves the stacking camera's holder: it rises smoothly to the newest slab while the tower
// grows, and at game over it sinks and widens the view until a point below the base shows.
// Placed in the stacking scene on the holder, whose first child carries the orthographic camera.

#include "frame/WSingleton.h"

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace WFramework::Managers {

class GameController;

class CameraController final : public WMonoSingleton<CameraController> {
public:
    engine::Ref<engine::SceneObject> camHolderPrefab;
    engine::Ref<engine::SceneObject> camHolder;
    engine::Ref<engine::Camera> mainCam;
    bool followStack = false;
    float followSpeed = 5.f;               ///< Per second; the share of the gap closed each frame is dt times this.
    engine::Ref<engine::SceneObject> followTarget;
    bool isZoomOut = false;
    float baseOrthographicSize = 5.f;      ///< World units of half the view's height at a reset.
    engine::Vec3 maxZoomOutTargetPos{0.f};
    engine::Vec3 maxZoomOutCheckPoint{0.f, -4.f, 0.f};  ///< Shown on screen ends the zoom-out.
    /// Screen units at the bottom that count as off screen for the check point: the height of
    /// the banner drawn over the game, so that the zoom-out ends with the base above it.
    float checkPointFloor = 0.f;
    float holderPosAdjustRatio = 0.6f;
    float zoomOutSpeed = 20.f;             ///< Units a second, for the descent and the view's size.

    static void Describe(engine::Fields<CameraController>& fields);

    void OnSingletonInit() override;
    /// Holder back to its start, view back to its base size, and any follow or zoom ended.
    void ResetCamera();
    void FollowTarget(engine::SceneObject& target);
    void StopFollowTarget() { followStack = false; }
    void ZoomOut();
    /// The check point lies above the bottom edge of the screen.
    bool CheckMaxZoomOutCheckPoint() const;
    bool GetFollowStackStatus() const { return followStack; }
    bool IsZoomingOut() const { return isZoomOut; }
    /// Makes the holder from its template when the scene has no camera.
    void InitializeCamera();

private:
    void OnStart() override;
    void OnLateFrame() override;

    GameController* gameCtrl = nullptr;
};

}  // namespace WFramework::Managers
