/*
 * Writes the tower's segment templates as YAML text, computed from the shared geometry constants.
 * RegisterHelixSegments hooks a generator into the asset system, which picks the variant from the
 * last part of the requested path. HelixSegmentYaml then writes the header and components, and
 * appends one child per step and, for board segments, the jump board. One sign, dir, sets the
 * climbing direction, and the ramp tilt has to change sign with it.
 */
#include "jumpball/helix/HelixSegments.h"

#include "engine/assets/Assets.h"

#include <cmath>
#include <fmt/format.h>

namespace pa::jumpball {

namespace helix_geometry {
// One step covers an arc of 1.7 * 9 * pi / 180, about 0.267, and rises 0.0675, so the tilt is
// atan(0.253), about 14.2 degrees.
float RampTilt() {
    float arc = kRadius * kStepAngle * 3.14159265f / 180.f;
    return std::atan(kStepRise / arc) * 180.f / 3.14159265f;
}
}  // namespace helix_geometry

namespace {
using namespace helix_geometry;

// Steps 0 to 80: the last one lies at 80 * 9 = 720 degrees, straight above step 0 and 5.4 higher.
constexpr int kBoardSteps = 81;          ///< Board segments run one step further, to the board.
constexpr float kBoardAngleOffset = 40.f;  ///< Degrees past the last step where the board's trigger sits:
                                           ///< the ball then rises clear of the next segment's first step.
constexpr float kBoardSurfaceAngle = 27.f; ///< Degrees past the last step where the board surface is centred.
// The board's distance of 6 puts the next segment's base 6 above the board, so this volume is
// centred 0.8 above that base.
constexpr float kCatchHeight = 6.8f;     ///< Catch volume above the board: stops the ball at the next segment.
constexpr int kTriggerStep = 4;          ///< The segment's crossing trigger sits over this step.
/// The first segment crosses later, so the first-play hint stays up for the first seconds.
constexpr int kFirstTriggerStep = 28;

struct Vec {
    float x, z;
};
// Angle 0 lies on +z and 90 on +x, which lets the same angle serve as the yaw that turns a piece
// outwards.
Vec At(float degrees) {
    float r = degrees * 3.14159265f / 180.f;
    return {kRadius * std::sin(r), kRadius * std::cos(r)};
}
std::string F(float v) { return fmt::format("{:.4f}", v); }

// One step: its root at the pivot, one child turned to face outwards, tilted into the ramp.
void AppendStep(std::string& out, int index, float angle, float tilt, bool reverse) {
    Vec p = At(angle);
    const char* model = reverse ? (index % 2 ? "Kelb/Models/stepR1" : "Kelb/Models/stepR0")
                                : (index % 2 ? "Kelb/Models/stepF1" : "Kelb/Models/stepF0");
    // Doubled braces come out as single ones. The box reaches from -0.3 to 0 in the piece's own
    // height, so its top face passes through the pivot that the height formula places.
    out += fmt::format(
        "    - name: \"{}\"\n"
        "      position: [{}, {}, {}]\n"
        "      components: [{{type: Kelb_HelixItem}}]\n"
        "      children:\n"
        "        - name: piece\n"
        "          layer: Ground\n"
        "          euler: [0, {}, {}]\n"
        "          components:\n"
        "            - {{type: MeshRenderer, mesh: {}, material: Kelb/Materials/Jump/step0}}\n"
        "            - {{type: BoxCollider, center: [0, -0.15, 0], size: [0.31, 0.3, 1.6]}}\n",
        index, F(p.x), F(index * kStepRise), F(p.z), F(angle), F(tilt), model);
}

// The root carries the trigger and the child carries the visible surface. With a forward lastAngle
// of -720 the root lies at -760 and the surface at -747. The root is not rotated, so the plain
// difference of the two points is the child's local position.
void AppendBoard(std::string& out, int index, float baseAngle, float dir, float height) {
    float rootAngle = baseAngle + dir * kBoardAngleOffset;
    float surfaceAngle = baseAngle + dir * kBoardSurfaceAngle;
    Vec root = At(rootAngle);
    Vec surface = At(surfaceAngle);
    out += fmt::format(
        "    - name: \"{}\"\n"
        "      position: [{}, {}, {}]\n"
        "      components:\n"
        "        - {{type: Kelb_JumpBoard, distance: 6}}\n"
        "        - {{type: BoxCollider, isTrigger: true, center: [0, 0.35, 0], size: [0.6, 0.5, 0.6]}}\n"
        "      children:\n"
        "        - name: Jump\n"
        "          layer: Ground\n"
        "          position: [{}, 0, {}]\n"
        "          euler: [0, {}, 0]\n"
        "          components:\n"
        "            - {{type: MeshRenderer, mesh: Kelb/Models/board, material: Kelb/Materials/Jump/board}}\n"
        "            - {{type: BoxCollider, center: [0, -0.15, 0], size: [1.35, 0.3, 1.6]}}\n"
        "        - name: Catch\n"
        "          position: [0, {}, 0]\n"
        "          components:\n"
        "            - {{type: Kelb_JumpDie}}\n"
        "            - {{type: BoxCollider, isTrigger: true, size: [2.6, 0.5, 2.6]}}\n",
        index, F(root.x), F(height), F(root.z), F(surface.x - root.x), F(surface.z - root.z),
        F(surfaceAngle), F(kCatchHeight));
}
}  // namespace

std::string HelixSegmentYaml(bool board, bool reverse, bool firstSegment) {
    float dir = reverse ? 1.f : -1.f;  // Forward towers climb towards smaller angles.
    float tilt = reverse ? RampTilt() : -RampTilt();
    std::string name = std::string(board ? "HelixBoard" : "HelixNormal") + (reverse ? "Reverse" : "");
    std::string out;
    out += "# Generated: one tower segment of two turns.\nobject:\n";
    out += fmt::format("  name: {}\n", name);
    out += "  components:\n";
    out += "    - type: Kelb_HelixCreate\n";
    out += "      helixMats: [Kelb/Materials/Jump/step0, Kelb/Materials/Jump/step1, "
           "Kelb/Materials/Jump/step2, Kelb/Materials/Jump/step3]\n";
    // These lines are further fields of Kelb_HelixCreate, so they have to be written before the
    // next component starts.
    if (firstSegment) out += "      interspaceNum: 0\n      barrierNum: 0\n";
    if (!board) {
        int at = firstSegment ? kFirstTriggerStep : kTriggerStep;
        Vec t = At(dir * kStepAngle * at);
        // Step 4 puts the centre at 4 * 0.0675 + 1.2 = 1.47, and step 28 of the first segment at
        // 3.09. Board segments get no such trigger.
        out += fmt::format(
            "    - {{type: BoxCollider, isTrigger: true, center: [{}, {}, {}], size: [1.0, 3.2, 1.0]}}\n",
            F(t.x), F(at * kStepRise + 1.2f), F(t.z));
    }
    out += "  children:\n";
    int steps = board ? kBoardSteps : kSteps;
    for (int i = 0; i < steps; ++i) AppendStep(out, i, dir * kStepAngle * i, tilt, reverse);
    if (board) {
        float lastAngle = dir * kStepAngle * (steps - 1);
        // The board takes the index after the last step, 81, and the last step's own height, 5.4.
        AppendBoard(out, steps, lastAngle, dir, (steps - 1) * kStepRise);
    }
    return out;
}

void RegisterHelixSegments() {
    engine::Assets::AddGenerator("Kelb/Prefabs/Jump/Helix", ".yaml",
                                 [](std::string_view path) -> std::optional<std::string> {
                                     // Without a slash rfind returns npos, and adding 1 wraps to
                                     // 0, so the whole path is taken as the name.
                                     std::string_view name = path.substr(path.rfind('/') + 1);
                                     bool reverse = name.ends_with("Reverse");
                                     if (name.starts_with("HelixNormal")) return HelixSegmentYaml(false, reverse);
                                     if (name.starts_with("HelixBoard")) return HelixSegmentYaml(true, reverse);
                                     if (name == "HelixFirst") return HelixSegmentYaml(false, false, true);
                                     return std::nullopt;
                                 });
}

}  // namespace pa::jumpball
