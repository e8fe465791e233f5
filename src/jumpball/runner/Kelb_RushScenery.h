#pragma once
// The runner's road and what stands on it: the ring of numbered gates with their barriers,
// the cones' colours, the diamonds, the camera rig with its glow fades, a chase camera, the
// shake, the music, the road ribbon and a decoration.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/motion/Tween.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
class MeshRenderer;
class Spline;
class TextMesh;
}

namespace pa::jumpball {

/// The ring of numbered gates: the 50 just behind the ball stay hidden.
class Kelb_BarrierControl final : public engine::Component {
public:
    static inline engine::Ref<Kelb_BarrierControl> instance;
    int m_unActivityCount = 50;
    static void Describe(engine::Fields<Kelb_BarrierControl>& fields);
    void OnStart() override;
    void Run();
    int Passed() const { return index; }

private:
    int m_count = 0;
    int index = 0;
    std::vector<engine::Ref<engine::SceneObject>> m_barrierList;
};

/// A numbered gate: its two cones show the group's number; passing it is worth 10.
class Kelb_AddRushScore final : public engine::Component {
public:
    static void Describe(engine::Fields<Kelb_AddRushScore>& fields) {}
    void OnCreate() override;
    void OnOverlapEnd(engine::Collider& other) override;
    void SetNum(const std::string& text);
    void ResetIndex();
    const std::string& Shown() const { return m_shown; }

private:
    engine::Ref<engine::TextMesh> m_leftTextMesh, m_RightTextMesh;
    std::string m_curIndex, startName, m_shown;
    int m_totalNum = 0;
    engine::Ref<engine::SceneObject> parent;
};

/// Gives the cones the road's colour. The cones share one material, so they are coloured once
/// a frame and drawn together.
class Kelb_BarrierSkinChange final : public engine::Component {
public:
    static void Describe(engine::Fields<Kelb_BarrierSkinChange>& fields) {}
    void OnCreate() override;
    void OnLateFrame() override;
    void UpdateColor();
    const engine::Material* ConeMaterial() const { return m_coneMaterial.get(); }

private:
    std::vector<engine::Ref<engine::MeshRenderer>> m_materialsArray;
    std::vector<engine::Ref<engine::MeshRenderer>> m_rendererList;
    std::shared_ptr<engine::Material> m_coneMaterial;
};

/// Twenty diamond groups shown at a time; a picked one is replaced by a hidden one.
class Kelb_DiamondControl final : public engine::Component {
public:
    static inline engine::Ref<Kelb_DiamondControl> Instance;
    int ActivityCount = 20;
    static void Describe(engine::Fields<Kelb_DiamondControl>& fields);
    void OnCreate() override;
    void OnStart() override;
    void SetUnActivity(engine::SceneObject& group);
    int Visible() const;

private:
    std::vector<engine::Ref<engine::SceneObject>> m_activityDiamonds, m_unactivityDiamonds;
};

/// Removes its object after a second.
class Kelb_DiamondPartical final : public engine::Component {
public:
    static void Describe(engine::Fields<Kelb_DiamondPartical>& fields) {}
    void OnStart() override;
};

/// The glow post-effect of the runner's camera; its inner strength is the fade.
class Kelb_GlowEffect final : public engine::Component {
public:
    float inner = 1.f, outer = 0.6f, boost = 1.2f;
    static void Describe(engine::Fields<Kelb_GlowEffect>& fields);
    void OnLateFrame() override;
    void OnRemoved() override;
};

/// Places the camera rig behind the ball and fades the glow.
class Kelb_CameraFade {
public:
    Kelb_CameraFade(engine::SceneObject& rig, engine::SceneObject& player, float inner, float outer, float boost);
    void SetCameraTr(engine::Vec3 offset, engine::Vec3 localPosition, engine::Vec3 localAngles);
    void UpdateCameraPos();
    void SetCameraBackDir();
    void SetCameraNoramlDir();
    void CameraFadein(float time);
    void CameraFadeout(float time);
    float Inner() const;

private:
    void FadeTo(float to, float time);
    engine::Ref<Kelb_GlowEffect> m_glow;
    engine::Ref<engine::SceneObject> m_camera, m_player, m_followPoint, m_realCamera;
    engine::Vec3 m_startDir{0.f}, m_startPos{0.f}, m_startAngle{0.f};
    engine::Tween tween;
};

/// A smoothed chase camera (placed by a scene when wanted).
class Kelb_CameraFllow final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> m_rotationTarget, m_moveTraget;
    float m_high = 5.f, m_distance = 20.f, m_moveSmoothness = 50.f, m_rotateSmoothness = 50.f;
    static void Describe(engine::Fields<Kelb_CameraFllow>& fields);
    void OnStart() override;
    void OnLateFrame() override;
    void SetFanDir(bool normal) { m_normalDir = normal; }
    engine::SceneObject* RotationTarget() const { return m_rotationTarget.Get(); }
    void RotationTarget(engine::SceneObject* target) { m_rotationTarget = target; }
    engine::SceneObject* MoveTraget() const { return m_moveTraget.Get(); }
    void MoveTraget(engine::SceneObject* target) { m_moveTraget = target; }

private:
    void AdjustCameraPos();
    static engine::Vec3 LimitMoveAndRotation(engine::Vec3 target, engine::Vec3 last, float limit);
    engine::Vec3 m_targetPos{0.f}, m_targetRotate{0.f}, m_lastMovePos{0.f}, m_lastRotatePos{0.f};
    bool m_normalDir = true;
};

class Kelb_CameraShakeEffect final : public engine::Component {
public:
    static void Describe(engine::Fields<Kelb_CameraShakeEffect>& fields) {}
    void shake();
};

/// The runner's music and effect sounds, with the stored volumes of the scene's start.
class Kelb_Music final : public engine::Component {
public:
    static inline engine::Ref<Kelb_Music> m_instance;
    std::vector<std::shared_ptr<engine::AudioClip>> musicClip;
    std::shared_ptr<engine::AudioClip> zs;
    static void Describe(engine::Fields<Kelb_Music>& fields);
    void OnCreate() override;
    void OnStart() override;
    void PlayMusic();
    void StopMusic();
    void ResumeMusic();
    void PlayExport();
    void PlayZS();
    float MusicVolume() const;

private:
    engine::Ref<engine::AudioSource> m_this, m_export;
    std::shared_ptr<engine::AudioClip> exportClip;
};

/// The road built along the road's spline: a dark deck on the child "Create Mesh", glowing
/// rails along both edges on its child "Rails", and a dashed white line between the two lanes
/// on the child "Lanes" (kept apart from "Create Mesh", so the road's colour leaves it white).
class Kelb_RoadMesh final : public engine::Component {
public:
    float width = 2.4f;        ///< Units across both lanes.
    float step = 1.f;          ///< Units between two cross-sections.
    float railWidth = 0.12f;   ///< Units of glowing edge on each side.
    float laneLine = 0.07f;    ///< Units across the line between the lanes.
    float dash = 1.4f;         ///< Units of line, then as much gap.
    static void Describe(engine::Fields<Kelb_RoadMesh>& fields);
    void OnStart() override;
    void OnActivate() override;
    void Build();

private:
    bool m_built = false;
};

/// Decoration: ball and road share a random hue.
class Kelb_MainColorChange final : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> m_ball, m_road;
    static void Describe(engine::Fields<Kelb_MainColorChange>& fields);
    void OnStart() override;
    void OnFrame() override;

private:
    float m_Hue = 0.f;
};

struct Kelb_RoadConfig {
    bool appoint = false;
    std::string appointRoad;
    std::vector<std::string> roadNameList;
};

/// Road names by choice (nothing calls it).
class Kelb_RoadCreate final : public engine::Component {
public:
    std::string m_levelRoadPath = "Prefabs/Road";
    Kelb_RoadConfig m_RoadConfig;
    static void Describe(engine::Fields<Kelb_RoadCreate>& fields) {}
    engine::SceneObject* GetRoad();
    std::vector<engine::Spline*> GetAllRoad();
    std::string RandomRoadName() const;
    void AddRoad(const std::string& name, engine::SceneObject& road) { m_roadDir.emplace_back(name, &road); }

private:
    std::vector<engine::Ref<engine::SceneObject>> m_roadList;
    std::vector<std::pair<std::string, engine::Ref<engine::SceneObject>>> m_roadDir;
    engine::Ref<engine::SceneObject> m_roadParent;
};

/// HSV (0..1 each) to an opaque colour.
engine::Color HsvColor(float h, float s, float v);

/// The glowing shader's colour properties: the surface colour and the colour it gives the glow.
inline constexpr const char* _Color = "_Color";
inline constexpr const char* _GlowColor = "_GlowColor";
/// Sets one of the two colour properties of a material.
void SetColorProperty(engine::Material& material, std::string_view property, engine::Color value);

}  // namespace pa::jumpball
