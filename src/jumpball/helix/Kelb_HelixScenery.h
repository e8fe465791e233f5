#pragma once
// The camera rig that rises with the ball, the background gradient, the column's material
// switch, the music cross-fade and a switch for the moving parts.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace engine {
class AudioSource;
class AudioClip;
class MeshRenderer;
}

namespace pa::jumpball {

class Kelb_CameraMove final : public engine::Component {
public:
    float Camspeed = 0.f;             ///< Units a second the rig rises; 0.67 once play begins.
    engine::Ref<engine::SceneObject> objectToFollow;
    float speed = 0.4f;               ///< Current follow rate.
    float startFollowDistance = 3.f;  ///< Unused.
    float diedistance = 3.f;          ///< The ball this far below the rig has fallen behind.
    float jumpBordFollowSpeed = 4.f;  ///< Follow rate when the ball is far above (boards).
    float normalFollowSpeed = 0.4f;
    bool moveAble = true;

    static void Describe(engine::Fields<Kelb_CameraMove>& fields);
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnLateFrame() override;
    void Follow(bool follow) { moveAble = follow; }
    float Difference() const { return difference; }

private:
    float difference = 0.f;
    bool startMove = false;
    bool cylinderParent = false;
    engine::SceneObject* myTransform = nullptr;
    engine::Ref<engine::SceneObject> diamondPoint;
};

/// Top and bottom colours of a background gradient.
struct ColorDate {
    engine::Color topColor;
    engine::Color bottomColor;
    static void Describe(engine::Fields<ColorDate>& fields);
};

/// Fades the background gradient between colour pairs.
class Kelb_BackColorChange : public engine::Component {
public:
    std::vector<ColorDate> backColors;
    float gradientTime = 8.f;

    static void Describe(engine::Fields<Kelb_BackColorChange>& fields);
    void OnStart() override;
    void OnFrame() override;
    void ChangeColor(int index, float time);
    virtual void ChangeColor(engine::Color top, engine::Color bottom, float time);
    void ChangeColor(engine::Color top, engine::Color bottom);
    void SetColor(engine::Color top, engine::Color bottom);
    bool GetGradientUpdateStatus() const { return isGradientUpdate; }
    engine::Color CurrentTop() const { return currentTopColor; }

protected:
    void Write(engine::Color top, engine::Color bottom);
    engine::Ref<engine::MeshRenderer> backRender;
    engine::Color startTopColor, startBottomColor, currentTopColor, currentBottomColor;
    engine::Color endTopColor, endBottomColor;
    float elaspedTime = 0.f;
    bool isGradientUpdate = false;
};

/// The same gradient, logging each three-argument change.
class Kelb_BackColorChangeSelf final : public Kelb_BackColorChange {
public:
    static void Describe(engine::Fields<Kelb_BackColorChangeSelf>& fields);
    void ChangeColor(engine::Color top, engine::Color bottom, float time) override;
};

class Kelb_CylinderChange final : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Material>> cylinderMets;
    static void Describe(engine::Fields<Kelb_CylinderChange>& fields);
    void SetCylinderMaterial(int index);

private:
    engine::Ref<engine::MeshRenderer> myRender;
};

/// The helix game's music: two tracks, cross-faded at each board.
class Kelb_BackAudio final : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> backClips;
    float audioTime = 1.f;  ///< Seconds of the fade down before the track changes.

    static void Describe(engine::Fields<Kelb_BackAudio>& fields);
    void OnStart() override;
    void ChangeBackMusic(int index);
    void SetMute(bool mute);

private:
    engine::Ref<engine::AudioSource> myAudioSource;
};

/// Switches the moving parts of the helix world on and off (bound from scene data).
class Kelb_Control final : public engine::Component {
public:
    static void Describe(engine::Fields<Kelb_Control>& fields) {}
    void MoveSpot();
    void MoveStart();
    void SomeScriptSetEnable(bool enable);
};

}  // namespace pa::jumpball
