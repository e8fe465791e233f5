/*
 * Runs the scenery around the ball: gates and diamonds, camera and glow, music, and the road's
 * mesh. When the ball leaves a gate's trigger, the gate takes a new number, the barrier ring shows
 * its next hidden group and adds the bonus, and the passed group is hidden. Diamond groups swap in
 * a like way, but at random. Colours pass through SetColorProperty into materials. The road mesh
 * is built along a spline found above it in the scene. The barrier and diamond rings fill their
 * lists in OnStart, which must come before a Run or SetUnActivity.
 */
#include "jumpball/runner/Kelb_RushScenery.h"

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/motion/Spline.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "jumpball/runner/Kelb_RushGameControl.h"
#include "jumpball/runner/RushRoad.h"
#include "jumpball/shell/GameControl.h"
#include "jumpball/shell/Kelb_Keys.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>
#include <utility>

namespace pa::jumpball {

namespace {
constexpr int kGateBonus = 10;
constexpr float kShakeTime = 0.4f;
constexpr float kShakeStrength = 0.3f;
}  // namespace

void SetColorProperty(engine::Material& material, std::string_view property, engine::Color value) {
    if (property == _Color) material.color = value;
    else if (property == _GlowColor) material.emission = value;
}

// Takes h in turns, with s and v from 0 to 1. The floor wraps h, so 1.25 and -0.75 both act as
// 0.25. For h = 0.5 and s = v = 1: i = 3, f = 0, p = 0, q = 1, and case 3 gives {0, 1, 1}, cyan.
engine::Color HsvColor(float h, float s, float v) {
    h = h - std::floor(h);
    float i = std::floor(h * 6.f);
    float f = h * 6.f - i;
    float p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    // A tiny negative h can round up to exactly 1 after the wrap, giving i = 6; the remainder
    // sends it back to case 0.
    switch (static_cast<int>(i) % 6) {
        case 0: return {v, t, p, 1.f};
        case 1: return {q, v, p, 1.f};
        case 2: return {p, v, t, 1.f};
        case 3: return {p, q, v, 1.f};
        case 4: return {t, p, v, 1.f};
        default: return {v, p, q, 1.f};
    }
}

void Kelb_BarrierControl::Describe(engine::Fields<Kelb_BarrierControl>& fields) {
    fields.Add("m_unActivityCount", &Kelb_BarrierControl::m_unActivityCount);
}

void Kelb_BarrierControl::OnStart() {
    instance = this;
    m_count = Object().ChildCount();
    m_barrierList.clear();
    for (int i = 0; i < m_count; ++i) m_barrierList.emplace_back(&Object().Child(i));
    // A ring no larger than the hidden count stays fully shown. Run makes the same test before
    // taking a remainder by m_count, so an empty ring never divides by zero.
    if (m_count <= m_unActivityCount) {
        engine::Log::Warning("Kelb_BarrierControl: " + std::to_string(m_count) + " groups, none hidden");
        return;
    }
    // The last groups in child order are the hidden ones: with 10 groups and a count of 3, groups
    // 9, 8 and 7.
    for (int i = m_count - 1; i >= m_count - m_unActivityCount; --i) m_barrierList[static_cast<size_t>(i)]->SetActive(false);
}

void Kelb_BarrierControl::Run() {
    if (m_count > m_unActivityCount) {
        // Walks round the ring from the first hidden group. With 10 groups and 3 hidden, index 0
        // shows group 7, index 2 shows 9 and index 3 wraps to 0.
        int show = (index + m_count - m_unActivityCount) % m_count;
        if (auto& group = m_barrierList[static_cast<size_t>(show)]) group->SetActive(true);
    }
    ++index;
    GameControl::GetInstance().AddZAWScroe(kGateBonus);
}

// Expects to sit under a gate, under a group, under the ring. The group's name gives the number
// and the ring's child count gives the lap length.
void Kelb_AddRushScore::OnCreate() {
    engine::SceneObject* gate = Object().Parent();
    parent = gate ? gate->Parent() : nullptr;
    if (gate) {
        if (engine::SceneObject* l = gate->Find("cone_L/cone/Num")) m_leftTextMesh = l->GetComponent<engine::TextMesh>();
        if (engine::SceneObject* r = gate->Find("cone_R/cone/Num")) m_RightTextMesh = r->GetComponent<engine::TextMesh>();
    }
    if (!parent) return;
    int number = 0;
    const std::string& name = parent->Name();
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (error != std::errc() || end != name.data() + name.size()) {
        number = parent->SiblingIndex();
        engine::Log::Warning("Kelb_AddRushScore: group \"" + name + "\" is not a number; using its place " +
                             std::to_string(number));
    }
    m_curIndex = startName = std::to_string(number + 1);
    m_totalNum = parent->Parent() ? parent->Parent()->ChildCount() : 0;
    SetNum(startName);
}

void Kelb_AddRushScore::SetNum(const std::string& text) {
    m_shown = text;
    if (m_leftTextMesh) m_leftTextMesh->text = text;
    if (m_RightTextMesh) m_RightTextMesh->text = text;
}

void Kelb_AddRushScore::OnOverlapEnd(engine::Collider& other) {
    if (!other.Object().HasTag("PlayerControl")) return;
    int start = 0;
    std::from_chars(startName.data(), startName.data() + startName.size(), start);
    // One lap further on: in a ring of 10, group "2" started at 3 and now shows 13.
    SetNum(std::to_string(start + m_totalNum));
    // In a ring with hidden groups, Run shows one and the next line hides one, so the number on
    // view stays steady from gate to gate.
    if (Kelb_BarrierControl* ring = Kelb_BarrierControl::instance.Get()) ring->Run();
    if (parent) parent->SetActive(false);
}

void Kelb_AddRushScore::ResetIndex() { SetNum(startName); }

// Cones share one copied material, so a single write in UpdateColor tints them together and leaves
// the source material as it was. Inactive children are searched too, so hidden groups have the
// colour when they appear.
void Kelb_BarrierSkinChange::OnCreate() {
    for (auto* render : Object().GetComponentsInChildren<engine::MeshRenderer>(true)) {
        m_materialsArray.emplace_back(render);
        if (render->Object().Name() != "cone") continue;
        m_rendererList.emplace_back(render);
        if (!m_coneMaterial && render->material) m_coneMaterial = std::make_shared<engine::Material>(*render->material);
        if (m_coneMaterial) render->SetSharedMaterial(m_coneMaterial);
    }
}

void Kelb_BarrierSkinChange::OnLateFrame() { UpdateColor(); }

void Kelb_BarrierSkinChange::UpdateColor() {
    Kelb_RushGameControl* control = Kelb_RushGameControl::inistace.Get();
    if (!control) return;
    if (!m_coneMaterial) return;
    engine::Color colour = control->CurrentColor();
    SetColorProperty(*m_coneMaterial, _Color, colour);
    SetColorProperty(*m_coneMaterial, _GlowColor, colour);
}

void Kelb_DiamondControl::Describe(engine::Fields<Kelb_DiamondControl>& fields) {
    fields.Add("ActivityCount", &Kelb_DiamondControl::ActivityCount);
}

void Kelb_DiamondControl::OnCreate() { Instance = this; }

// The first ActivityCount children stay on view, and the rest wait hidden as the pool
// SetUnActivity draws from.
void Kelb_DiamondControl::OnStart() {
    m_activityDiamonds.clear();
    m_unactivityDiamonds.clear();
    for (engine::SceneObject* group : Object().Children()) {
        if (static_cast<int>(m_activityDiamonds.size()) < ActivityCount) {
            m_activityDiamonds.emplace_back(group);
        } else {
            group->SetActive(false);
            m_unactivityDiamonds.emplace_back(group);
        }
    }
}

int Kelb_DiamondControl::Visible() const {
    int shown = 0;
    for (auto& group : m_activityDiamonds) shown += group && group->ActiveSelf() ? 1 : 0;
    return shown;
}

// Swaps the given group for a random hidden one, keeping the number on view steady. With none
// hidden it only hides the group, and the count falls by one.
void Kelb_DiamondControl::SetUnActivity(engine::SceneObject& group) {
    group.SetActive(false);
    std::erase_if(m_activityDiamonds, [&group](const engine::Ref<engine::SceneObject>& g) { return g.Get() == &group; });
    if (!m_unactivityDiamonds.empty()) {
        size_t pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(m_unactivityDiamonds.size())));
        auto next = m_unactivityDiamonds[pick];
        m_unactivityDiamonds.erase(m_unactivityDiamonds.begin() + static_cast<long>(pick));
        if (next) {
            next->SetActive(true);
            m_activityDiamonds.push_back(next);
        }
    } else {
        engine::Log::Warning("Kelb_DiamondControl: no hidden diamond group to bring back");
    }
    // Added after the pick, so the group just taken cannot come straight back.
    m_unactivityDiamonds.emplace_back(&group);
}

void Kelb_DiamondPartical::OnStart() { engine::Destroy(Object(), 1.f); }

void Kelb_GlowEffect::Describe(engine::Fields<Kelb_GlowEffect>& fields) {
    fields.Add("inner", &Kelb_GlowEffect::inner).Add("outer", &Kelb_GlowEffect::outer).Add("boost", &Kelb_GlowEffect::boost);
}

void Kelb_GlowEffect::OnLateFrame() {
    // The scene's glow follows the inner strength; the road and ball glow by their emission.
    engine::RenderSettings::Current().glowIntensity = std::max(0.f, inner) * boost;
}

// The render settings would keep the last faded value once this component stops writing it, so a
// fixed strength is put back.
void Kelb_GlowEffect::OnRemoved() { engine::RenderSettings::Current().glowIntensity = 0.8f; }

Kelb_CameraFade::Kelb_CameraFade(engine::SceneObject& rig, engine::SceneObject& player, float inner, float outer,
                                 float boost)
    : m_camera(&rig), m_player(&player) {
    m_realCamera = rig.Find("Main Camera");
    m_followPoint = player.Find("followPoint");
    if (m_realCamera) m_glow = m_realCamera->GetComponent<Kelb_GlowEffect>();
    if (Kelb_GlowEffect* glow = m_glow.Get()) {
        glow->inner = inner;
        glow->outer = outer;
        glow->boost = boost;
    }
    // A time of 0 makes FadeTo write the value at once, so the view starts without glow until a
    // CameraFadein.
    CameraFadeout(0.f);
}

// offset runs from the rig to the ball: ball (0, 0, 10) and offset (0, -2, 6) put the rig at (0,
// 2, 4). The follow point, found under the player, takes the same pose and carries it along as the
// player moves and turns. UpdateCameraPos copies that pose back to the rig, so this must run
// before it.
void Kelb_CameraFade::SetCameraTr(engine::Vec3 offset, engine::Vec3 localPosition, engine::Vec3 localAngles) {
    if (!m_camera || !m_player) return;
    m_camera->SetRotation(m_player->Rotation());
    m_camera->SetPosition(m_player->Position() - offset);
    if (m_followPoint) {
        m_followPoint->SetPosition(m_camera->Position());
        m_followPoint->SetRotation(m_camera->Rotation());
    }
    m_startDir = offset;
    m_startPos = localPosition;
    m_startAngle = localAngles;
    SetCameraNoramlDir();
}

void Kelb_CameraFade::UpdateCameraPos() {
    if (!m_camera || !m_followPoint) return;
    m_camera->SetPosition(m_followPoint->Position());
    m_camera->SetRotation(m_followPoint->Rotation());
}

// Puts the camera on the other side of the rig: z changes sign and the yaw turns by 180 degrees,
// so a camera at (0, 2, -6) moves to (0, 2, 6) and faces back.
void Kelb_CameraFade::SetCameraBackDir() {
    if (!m_realCamera) return;
    m_realCamera->SetLocalPosition({m_startPos.x, m_startPos.y, -m_startPos.z});
    m_realCamera->SetLocalEuler(m_startAngle + engine::Vec3{0.f, -180.f, 0.f});
}

void Kelb_CameraFade::SetCameraNoramlDir() {
    if (!m_realCamera) return;
    m_realCamera->SetLocalPosition(m_startPos);
    m_realCamera->SetLocalEuler(m_startAngle);
}

float Kelb_CameraFade::Inner() const { return m_glow ? m_glow->inner : 0.f; }

void Kelb_CameraFade::FadeTo(float to, float time) {
    tween.Kill(true);
    Kelb_GlowEffect* glow = m_glow.Get();
    if (!glow) return;
    if (time <= 0.f) {
        glow->inner = to;
        return;
    }
    tween = engine::Tweens::Float(*glow, [glow] { return glow->inner; }, [glow](float v) { glow->inner = v; }, to, time);
}

void Kelb_CameraFade::CameraFadein(float time) { FadeTo(1.f, time); }
void Kelb_CameraFade::CameraFadeout(float time) { FadeTo(0.f, time); }

void Kelb_CameraFllow::Describe(engine::Fields<Kelb_CameraFllow>& fields) {
    fields.Add("m_rotationTarget", &Kelb_CameraFllow::m_rotationTarget)
        .Add("m_moveTraget", &Kelb_CameraFllow::m_moveTraget)
        .Add("m_high", &Kelb_CameraFllow::m_high)
        .Add("m_distance", &Kelb_CameraFllow::m_distance)
        .Add("m_moveSmoothness", &Kelb_CameraFllow::m_moveSmoothness)
        .Add("m_rotateSmoothness", &Kelb_CameraFllow::m_rotateSmoothness);
}

void Kelb_CameraFllow::OnStart() {
    if (m_rotationTarget) Object().SetPosition(m_rotationTarget->Position() + engine::Vec3{0.f, m_high, -m_distance});
}

// A dead zone on each axis by itself: with last at 5 and a limit of 0.1, a target of 5.05 becomes
// 5 and one of 5.2 passes unchanged.
engine::Vec3 Kelb_CameraFllow::LimitMoveAndRotation(engine::Vec3 target, engine::Vec3 last, float limit) {
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(target[axis] - last[axis]) <= limit) target[axis] = last[axis];
    }
    return target;
}

void Kelb_CameraFllow::OnLateFrame() { AdjustCameraPos(); }

void Kelb_CameraFllow::AdjustCameraPos() {
    if (!m_rotationTarget || !m_moveTraget) return;
    float sign = m_normalDir ? -1.f : 1.f;
    m_targetPos = m_moveTraget->Position() + engine::Vec3{0.f, 1.f, 0.f} * m_high +
                  m_rotationTarget->Forward() * (sign * m_distance);
    m_lastMovePos = m_targetPos;
    engine::Vec3 target = LimitMoveAndRotation(m_targetPos, m_lastMovePos, 0.1f);
    float dt = engine::Time::DeltaTime();
    // The share covered grows with frame time: 0.02 s at a smoothness of 5 closes a tenth of the
    // gap. The cap at 1 keeps a long frame from overshooting the target.
    Object().SetPosition(engine::math::Slerp(Object().Position(), target, std::min(1.f, dt * m_moveSmoothness)));
    engine::Vec3 euler = m_rotationTarget->Euler();
    m_targetRotate = m_lastRotatePos = {euler.x, euler.y, 0.f};
    engine::Vec3 turn = LimitMoveAndRotation(m_targetRotate, m_lastRotatePos, 0.1f);
    // The target itself is turned here: its pitch and yaw stay and its roll is dropped, so the
    // camera does not tilt with it.
    m_rotationTarget->SetEuler(turn);
    Object().SetRotation(glm::slerp(Object().Rotation(), m_rotationTarget->Rotation(), std::min(1.f, dt * m_rotateSmoothness)));
}

void Kelb_CameraShakeEffect::shake() {
    engine::SceneObject& self = Object();
    engine::Vec3 home = self.LocalPosition();
    engine::Ref<engine::SceneObject> handle(&self);
    // A fading shake: random offsets that shrink to nothing over the shake's time.
    auto elapsed = std::make_shared<float>(0.f);
    engine::Tweens::Float(
        self, [elapsed] { return *elapsed; },
        [handle, home, elapsed](float t) {
            *elapsed = t;
            if (!handle) return;
            // t goes from 0 to 1 over kShakeTime, so the strength is 0.3 at the start, 0.15 at t =
            // 0.5 and 0 at the end.
            float strength = kShakeStrength * (1.f - t);
            engine::Vec3 jitter{engine::Random::Range(-1.f, 1.f), engine::Random::Range(-1.f, 1.f), 0.f};
            handle->SetLocalPosition(home + jitter * strength);
        },
        1.f, kShakeTime)
        .OnComplete([handle, home] {
            if (handle) handle->SetLocalPosition(home);
        });
}

void Kelb_Music::Describe(engine::Fields<Kelb_Music>& fields) {
    fields.Add("musicClip", &Kelb_Music::musicClip).Add("zs", &Kelb_Music::zs);
}

void Kelb_Music::OnCreate() { m_instance = this; }

// The music uses this object's own source and the effects use the first child's, so pausing the
// music leaves the effects alone. Both volumes are read once, here.
void Kelb_Music::OnStart() {
    m_this = GetComponent<engine::AudioSource>();
    if (Object().ChildCount() > 0) m_export = Object().Child(0).GetComponent<engine::AudioSource>();
    if (m_this) {
        m_this->SetVolume(engine::Prefs::GetFloat(keys::MusicVolume, 1.f));
        m_this->SetLoop(true);
    }
    if (m_export) m_export->SetVolume(engine::Prefs::GetFloat(keys::SoundVolume, 1.f));
}

float Kelb_Music::MusicVolume() const { return m_this ? m_this->volume : 0.f; }

void Kelb_Music::PlayMusic() {
    if (!m_this || musicClip.empty()) return;
    m_this->clip = musicClip[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(musicClip.size())))];
    m_this->Play();
}

// Pauses and does not rewind, so ResumeMusic goes on from the same place.
void Kelb_Music::StopMusic() {
    if (m_this) m_this->Pause();
}

void Kelb_Music::ResumeMusic() {
    if (m_this) m_this->UnPause();
}

void Kelb_Music::PlayExport() {
    if (!exportClip) exportClip = engine::Assets::Load<engine::AudioClip>("Kelb/Music/explode");
    if (m_export && exportClip) m_export->PlayOneShot(exportClip);
}

void Kelb_Music::PlayZS() {
    if (m_export && zs) m_export->PlayOneShot(zs);
}

void Kelb_RoadMesh::Describe(engine::Fields<Kelb_RoadMesh>& fields) {
    fields.Add("width", &Kelb_RoadMesh::width)
        .Add("step", &Kelb_RoadMesh::step)
        .Add("railWidth", &Kelb_RoadMesh::railWidth)
        .Add("laneLine", &Kelb_RoadMesh::laneLine)
        .Add("dash", &Kelb_RoadMesh::dash);
}

void Kelb_RoadMesh::OnStart() { Build(); }

void Kelb_RoadMesh::OnActivate() {
    // Gives another chance to a Build that returned early for want of a spline or deck, since
    // m_built is set only at a build's end.
    if (!m_built) Build();
}

namespace {
/// Strips along the spline, each from `left` to `right` units off the middle, `lift` above
/// the road, in a renderer's own space, shaded from one side's colour to the other's.
class RoadStrips {
public:
    // Points are worked out in world space and brought into the renderer's space by this matrix,
    // taken once, so the renderer must not move while strips are added. The spline is held by
    // reference and must outlive this object.
    RoadStrips(const engine::Spline& spline, const engine::MeshRenderer& render)
        : m_spline(spline), m_toLocal(render.Object().WorldToLocal()) {
        m_mesh->name = "road";
    }
    // Adds one quad of four new vertices. Starting at 8 they are near left 8, near right 9, far
    // left 10 and far right 11, giving triangles 8, 10, 9 and 9, 10, 11. Quads share no vertices,
    // so neighbours can differ in colour along a common edge.
    void Add(float from, float to, float left, float right, float lift, engine::Color leftColour,
             engine::Color rightColour) {
        auto first = static_cast<uint32_t>(m_mesh->vertices.size());
        for (float at : {from, to}) {
            engine::Vec3 centre = m_spline.PositionAtDistance(at);
            engine::Vec3 forward = glm::normalize(m_spline.TangentAtDistance(at));
            // Up crossed with forward points right: for forward (0, 0, 1) it is (1, 0, 0), so
            // negative offsets lie to the left. A tangent straight up has no such side, so the
            // road must not run vertically.
            engine::Vec3 side = glm::normalize(glm::cross(engine::Vec3{0.f, 1.f, 0.f}, forward));
            for (auto [offset, colour] : {std::pair{left, leftColour}, std::pair{right, rightColour}}) {
                engine::Vertex v;
                engine::Vec3 world = centre + side * offset + engine::Vec3{0.f, lift, 0.f};
                v.position = engine::Vec3(m_toLocal * engine::Vec4(world, 1.f));
                v.uv = {offset, at};
                v.color = colour;
                m_mesh->vertices.push_back(v);
            }
        }
        m_mesh->indices.insert(m_mesh->indices.end(),
                               {first, first + 2, first + 1, first + 1, first + 2, first + 3});
    }
    std::shared_ptr<engine::Mesh> Take() { return std::move(m_mesh); }

private:
    const engine::Spline& m_spline;
    engine::Mat4 m_toLocal;
    std::shared_ptr<engine::Mesh> m_mesh = std::make_shared<engine::Mesh>();
};

engine::MeshRenderer* RendererAt(engine::SceneObject& root, const char* path) {
    engine::SceneObject* object = root.Find(path);
    return object ? object->GetComponent<engine::MeshRenderer>() : nullptr;
}

// Heights above the spline: the deck just under the ball's line, rails and lane line above it.
constexpr float kDeckLift = -0.02f;
// The 0.01 gap over the deck keeps the marks out of its plane, where equal depths would flicker.
constexpr float kMarkLift = -0.01f;
const engine::Color kDeckLane{0.9f, 0.9f, 0.95f, 1.f};  ///< Lighter where the ball runs.
const engine::Color kDeckSide{0.5f, 0.5f, 0.56f, 1.f};
}  // namespace

void Kelb_RoadMesh::Build() {
    engine::SceneObject* road = Object().Parent() ? Object().Parent() : &Object();
    auto* spline = road->GetComponentInParent<engine::Spline>();
    engine::MeshRenderer* deck = RendererAt(Object(), "Create Mesh");
    if (!deck) deck = GetComponent<engine::MeshRenderer>();
    if (!spline || !deck) return;
    engine::MeshRenderer* rails = RendererAt(Object(), "Create Mesh/Rails");
    engine::MeshRenderer* lanes = RendererAt(Object(), "Lanes");
    const float length = spline->Length();
    // The cast rounds down: length 100 and step 3 give 33 sections of about 3.03 each. A very
    // short road still gets 2. step must be above 0.
    const int sections = std::max(2, static_cast<int>(length / step));
    const float half = width * 0.5f;
    RoadStrips deckStrips(*spline, *deck);
    std::optional<RoadStrips> railStrips, laneStrips;
    if (rails) railStrips.emplace(*spline, *rails);
    if (lanes) laneStrips.emplace(*spline, *lanes);
    for (int i = 0; i < sections; ++i) {
        // Both ends are worked out from i and not by adding up, so rounding does not build up and
        // one section's end equals the next one's start.
        float from = length * static_cast<float>(i) / static_cast<float>(sections);
        float to = length * static_cast<float>(i + 1) / static_cast<float>(sections);
        // Each lane is a touch lighter along its middle, where the ball rolls.
        const float edges[] = {-half, -rush_road::kLane, 0.f, rush_road::kLane, half};
        const engine::Color shades[] = {kDeckSide, kDeckLane, kDeckSide, kDeckLane, kDeckSide};
        // Five edges make four strips, each shaded from its left edge's colour to its right
        // edge's. The edges run left to right only while half is greater than kLane.
        for (size_t k = 0; k + 1 < std::size(edges); ++k) {
            deckStrips.Add(from, to, edges[k], edges[k + 1], kDeckLift, shades[k], shades[k + 1]);
        }
        if (railStrips) {
            const engine::Color white = engine::Color::White;
            railStrips->Add(from, to, -half, -half + railWidth, kMarkLift, white, white);
            railStrips->Add(from, to, half - railWidth, half, kMarkLift, white, white);
        }
    }
    if (laneStrips) {
        // Dashes and gaps of equal length alternate. With dash 2 and length 11 they start at 0, 4
        // and 8; a dash that would reach the road's end is left out. dash must be above 0, or the
        // loop never ends.
        for (float at = 0.f; at + dash < length; at += dash * 2.f) {
            laneStrips->Add(at, at + dash, -laneLine * 0.5f, laneLine * 0.5f, kMarkLift, engine::Color::White,
                            engine::Color::White);
        }
    }
    deck->mesh = deckStrips.Take();
    if (rails) rails->mesh = railStrips->Take();
    if (lanes) lanes->mesh = laneStrips->Take();
    m_built = true;
}

void Kelb_MainColorChange::Describe(engine::Fields<Kelb_MainColorChange>& fields) {
    fields.Add("m_ball", &Kelb_MainColorChange::m_ball).Add("m_road", &Kelb_MainColorChange::m_road);
}

void Kelb_MainColorChange::OnStart() { m_Hue = static_cast<float>(engine::Random::Range(0, 360)); }

void Kelb_MainColorChange::OnFrame() {
    // m_Hue is in degrees and HsvColor takes turns, so 90 becomes 0.25 and gives {0.5, 1, 0}.
    engine::Color colour = HsvColor(m_Hue / 360.f, 1.f, 1.f);
    if (m_ball) SetColorProperty(m_ball->OwnMaterial(), _Color, colour);
    if (m_road) SetColorProperty(m_road->OwnMaterial(), _Color, colour);
}

// Returns the first live road under this exact key, switched on, or null when there is none.
engine::SceneObject* Kelb_RoadCreate::GetRoad() {
    for (auto& [name, road] : m_roadDir) {
        if (name == "FouthRoad" && road) {
            road->SetActive(true);
            return road.Get();
        }
    }
    return nullptr;
}

// Roads that are gone or carry no spline are passed over, so the result can be shorter than
// m_roadDir. Unlike GetRoad, this switches no road on.
std::vector<engine::Spline*> Kelb_RoadCreate::GetAllRoad() {
    std::vector<engine::Spline*> all;
    for (auto& [name, road] : m_roadDir) {
        if (road)
            if (auto* spline = road->GetComponent<engine::Spline>()) all.push_back(spline);
    }
    return all;
}

std::string Kelb_RoadCreate::RandomRoadName() const {
    if (m_RoadConfig.roadNameList.empty()) return {};
    return m_RoadConfig.roadNameList[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(m_RoadConfig.roadNameList.size())))];
}

}  // namespace pa::jumpball
