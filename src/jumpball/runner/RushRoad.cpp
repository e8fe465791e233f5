/*
 * Builds the runner's level as YAML text and offers it to the asset system as a generated file.
 * RushRoadYaml measures a closed curve once with Arc, places gates, diamonds and scenery by
 * distance along it through FrameAt, and appends their nodes to one string, where indentation
 * alone decides what is whose child. All random choices draw from one seeded generator, so adding
 * or moving a draw changes everything placed after it.
 */
#include "jumpball/runner/RushRoad.h"

#include "engine/assets/Assets.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <random>
#include <vector>

namespace pa::jumpball {

namespace {
using namespace rush_road;

struct P3 {
    float x, y, z;
};
constexpr float kTau = 6.2831853f;
constexpr int kControlPoints = 140;
constexpr int kArcSamples = 6000;
constexpr float kSceneryClear = 12.f;  ///< Units every scenery shape keeps from the road.

// The loop: a wide oval with gentle wiggles and hills; its curves stay wide enough for lanes.
P3 Curve(float t) {
    // The factors of t are whole numbers, so the curve meets its own start at a full turn; a
    // fractional one would leave a gap in the road.
    return {190.f * std::cos(t) + 22.f * std::cos(3.f * t), 5.f * std::sin(2.f * t) + 2.5f * std::sin(5.f * t),
            150.f * std::sin(t) + 26.f * std::sin(2.f * t)};
}

// Equal steps of t cover unequal lengths of road, so this table of running lengths turns a
// distance into the matching t. It starts at 0 and has one entry more than there are steps.
struct Arc {
    std::vector<float> s;  ///< Cumulative length per sample.
    float length = 0.f;
    Arc() {
        s.resize(kArcSamples + 1);
        P3 last = Curve(0.f);
        for (int i = 1; i <= kArcSamples; ++i) {
            P3 p = Curve(kTau * static_cast<float>(i) / kArcSamples);
            s[static_cast<size_t>(i)] = s[static_cast<size_t>(i - 1)] + std::hypot(p.x - last.x, p.y - last.y, p.z - last.z);
            last = p;
        }
        length = s.back();
    }
    float ParamAt(float distance) const {
        // A distance past the end wraps, length + 5 reading as 5. fmod keeps the sign, so a
        // negative distance does not wrap to the far end.
        distance = std::fmod(distance, length);
        size_t lo = 0, hi = s.size() - 1;
        // Halves the range until lo and hi are neighbours with the distance between them.
        while (hi - lo > 1) {
            size_t mid = (lo + hi) / 2;
            (s[mid] < distance ? lo : hi) = mid;
        }
        // Share of the way between the two samples: for lengths 10 and 10.2, a distance of 10.05
        // gives 0.25. The lower bound avoids a division by zero.
        float f = (distance - s[lo]) / std::max(1e-4f, s[hi] - s[lo]);
        return kTau * (static_cast<float>(lo) + f) / kArcSamples;
    }
};

std::string F(float v) { return fmt::format("{:.3f}", v); }

// Place and heading (degrees about y, pitch about x) of the road at a distance.
struct Frame {
    P3 at;
    float yaw, pitch;
};
Frame FrameAt(const Arc& arc, float distance) {
    float t = arc.ParamAt(distance);
    P3 a = Curve(t), b = Curve(t + 0.001f);
    float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    float flat = std::hypot(dx, dz);
    // Yaw 0 faces +z and 90 faces +x. Pitch is negated, so a climb of 1 over 10 gives about -5.7
    // degrees.
    return {a, std::atan2(dx, dz) * 57.29578f, -std::atan2(dy, flat) * 57.29578f};
}
}  // namespace

std::string RushRoadYaml(unsigned seed) {
    std::mt19937 random(seed);
    auto coin = [&] { return static_cast<int>(random() % 2); };
    auto uniform = [&](float lo, float hi) { return lo + (hi - lo) * static_cast<float>(random() % 10000) / 10000.f; };
    Arc arc;
    std::string out = "# Generated: the runner's closed road with gates, barriers, diamonds and scenery.\nobject:\n";
    out += "  name: Road\n  tag: Road\n  components:\n    - type: Spline\n      closed: true\n      samplesPerSegment: 12\n      points:\n";
    // Points are spaced by distance rather than by t. The one after the last would repeat the
    // first, so it is left out and the closed spline joins them.
    for (int i = 0; i < kControlPoints; ++i) {
        P3 p = Curve(arc.ParamAt(arc.length * static_cast<float>(i) / kControlPoints));
        out += fmt::format("        - [{}, {}, {}]\n", F(p.x), F(p.y), F(p.z));
    }
    out += "  children:\n";
    out += "    - name: Generator\n      components: [{type: Kelb_RoadMesh, width: 2.3, step: 1.2}]\n";
    out += "      children:\n        - name: Create Mesh\n          components:\n";
    out += "            - {type: MeshRenderer, material: Kelb/Materials/Rush/road}\n";
    out += "          children:\n            - name: Rails\n              components:\n";
    out += "                - {type: MeshRenderer, material: Kelb/Materials/Rush/road}\n";
    out += "        - name: Lanes\n          components:\n";
    out += "            - {type: MeshRenderer, material: Kelb/Materials/Rush/lane}\n";
    // Gate groups, evenly along the loop after an empty stretch.
    float spacing = (arc.length - kEmptyStart - 30.f) / kGroups;
    out += "    - name: Barriers\n      components: [{type: Kelb_BarrierControl}, {type: Kelb_BarrierSkinChange}]\n      children:\n";
    for (int g = 0; g < kGroups; ++g) {
        // The last gate stands one spacing plus 30 units before the loop closes, which keeps the
        // end of the lap free as well.
        Frame f = FrameAt(arc, kEmptyStart + spacing * g);
        float lane = coin() ? kLane : -kLane;
        // The group carries the road's place and heading, so its children use local units with x
        // across the road. The trigger reaches 1.3 to each side, inside the cones' positions at
        // 1.45. Doubled braces print as single ones.
        out += fmt::format(
            "        - name: \"{}\"\n"
            "          position: [{}, {}, {}]\n"
            "          euler: [{}, {}, 0]\n"
            "          children:\n"
            "            - name: gate\n"
            "              children:\n"
            "                - template: Kelb/Prefabs/Road/cone\n"
            "                  name: cone_L\n"
            "                  position: [-1.45, 0, 0]\n"
            "                - template: Kelb/Prefabs/Road/cone\n"
            "                  name: cone_R\n"
            "                  position: [1.45, 0, 0]\n"
            "                - name: score\n"
            "                  components:\n"
            "                    - {{type: Kelb_AddRushScore}}\n"
            "                    - {{type: BoxCollider, isTrigger: true, center: [0, 1, 0], size: [2.6, 2.4, 1.0]}}\n"
            "            - template: Kelb/Prefabs/Road/barrier\n"
            "              name: Barrier\n"
            "              position: [{}, 0, 0]\n",
            g, F(f.at.x), F(f.at.y), F(f.at.z), F(f.pitch), F(f.yaw), F(lane));
    }
    // Diamond groups halfway between gates, never beside the first stretch.
    out += "    - name: Diamonds\n      components: [{type: Kelb_DiamondControl, ActivityCount: 20}]\n      children:\n";
    for (int d = 0; d < kDiamondGroups; ++d) {
        // Integer division spreads the groups over the gates: 4 groups over 10 gates would follow
        // gates 0, 2, 5 and 7. With more groups than gates, some would share a gap.
        int gate = (d * kGroups) / kDiamondGroups;
        Frame f = FrameAt(arc, kEmptyStart + spacing * (gate + 0.5f));
        float lane = coin() ? kLane : -kLane;
        out += fmt::format(
            "        - name: \"{}\"\n"
            "          position: [{}, {}, {}]\n"
            "          euler: [{}, {}, 0]\n"
            "          children:\n"
            "            - name: gem\n"
            "              position: [{}, 0.55, 0]\n"
            "              children:\n"
            "                - template: Kelb/Prefabs/Road/diamond\n"
            "                  name: collider\n",
            d, F(f.at.x), F(f.at.y), F(f.at.z), F(f.pitch), F(f.yaw), F(lane));
    }
    // Shapes drifting by in the dusk on both sides of the road.
    const char* shapes[] = {"Kelb/Models/Rush/prism", "Kelb/Models/Rush/cube", "Kelb/Models/Rush/ring"};
    // The draws with % 3 below index both arrays, so a change in either length has to be made
    // there too.
    const char* glows[] = {"Kelb/Materials/Rush/shapePink", "Kelb/Materials/Rush/shapeBlue", "Kelb/Materials/Rush/shapeGold"};
    out += "    - name: Scenery\n      children:\n";
    // Road points for the clearance test, every few units.
    std::vector<P3> track;
    for (float d = 0.f; d < arc.length; d += 3.f) track.push_back(FrameAt(arc, d).at);
    // Height is ignored, so road passing above or below counts as near. The samples lie 3 units
    // apart, so a result of 12 can mean about 11.9 to the road itself.
    auto clearance = [&track](float x, float z) {
        float nearest = 1e9f;
        for (const P3& p : track) nearest = std::min(nearest, std::hypot(p.x - x, p.z - z));
        return nearest;
    };
    for (int k = 0; k < 140; ++k) {
        Frame f = FrameAt(arc, arc.length * static_cast<float>(k) / 140.f + uniform(0.f, 5.f));
        float side = coin() ? 1.f : -1.f;
        float r = f.yaw / 57.29578f;
        float away = 0.f, x = 0.f, z = 0.f;
        // A shape too near any stretch of the road would fill the chase camera's view when the
        // road bends past it: move it further out until it is clear.
        for (float reach = uniform(kSceneryClear, 30.f);; reach += 4.f) {
            away = reach * side;
            // Steps at right angles to the heading: at yaw 0 the road runs along z and the shape
            // moves along x.
            x = f.at.x + std::cos(r) * away;
            z = f.at.z - std::sin(r) * away;
            if (clearance(x, z) >= kSceneryClear) break;
        }
        // Height is added to the road's own, so shapes follow the hills, and it cannot undo the
        // clearance, which is horizontal.
        out += fmt::format(
            "        - name: shape{}\n"
            "          position: [{}, {}, {}]\n"
            "          euler: [{}, {}, {}]\n"
            "          scale: {}\n"
            "          components:\n"
            "            - {{type: MeshRenderer, mesh: {}, material: {}}}\n",
            k, F(x), F(f.at.y + uniform(1.5f, 14.f)), F(z), F(uniform(0, 360)), F(uniform(0, 360)), F(uniform(0, 360)),
            F(uniform(0.8f, 2.6f)), shapes[random() % 3], glows[random() % 3]);
    }
    return out;
}

void RegisterRushRoad() {
    engine::Assets::AddGenerator("Kelb/Prefabs/Road/Road", ".yaml", [](std::string_view path) -> std::optional<std::string> {
        // Only the exact path is answered; for another one the generator declines.
        if (path != "Kelb/Prefabs/Road/Road") return std::nullopt;
        return RushRoadYaml(20261229u);
    });
}

}  // namespace pa::jumpball
