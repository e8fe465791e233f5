// The arena's bulk content from a seeded generator: every city block template
// ("pelnu/Prefabs/SceneObj/Block_<Kind>_<n>"), its look-only twin for backdrops
// ("pelnu/Prefabs/Scenery/Block_<Kind>_<n>": the same props as bare meshes, with no collider,
// body or prop component to build) and every car template ("pelnu/Prefabs/Cars/<Name>_<id>").
// The same name always gives the same block; the kinds of props come from
// "pelnu/Content/PropKinds".

#include "hole/Content/CityContent.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Data.h"
#include "engine/core/Log.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace Gulvar::Content {

namespace {

// One row of the prop table. A row without a layer or class keeps the defaults set here; w, h and
// d are the sizes along x, y and z before any turn, and they drive both the footprint test and the
// collider.
struct Kind {
    std::string name, id, model, layer = "Props", cls = "plain";
    float w = 1.f, h = 1.f, d = 1.f;
};

// The table is read on the first call and kept for the run. A missing table logs an error and
// leaves an empty map that is not retried, so Place then puts down nothing and MakeCar gives none.
const std::map<std::string, Kind>& Kinds() {
    static const std::map<std::string, Kind> kinds = [] {
        std::map<std::string, Kind> out;
        auto data = engine::Assets::LoadData("pelnu/Content/PropKinds");
        if (!data) {
            engine::Log::Error("city generator: no pelnu/Content/PropKinds");
            return out;
        }
        for (const auto& [name, entry] : (*data)["kinds"].Entries()) {
            Kind kind;
            kind.name = name;
            kind.id = entry["id"].Text();
            kind.model = entry["model"].Text();
            if (entry.Has("layer")) kind.layer = entry["layer"].Text();
            if (entry.Has("kind")) kind.cls = entry["kind"].Text();
            kind.w = entry["size"][0].AsFloat();
            kind.h = entry["size"][1].AsFloat();
            kind.d = entry["size"][2].AsFloat();
            out[name] = kind;
        }
        return out;
    }();
    return kinds;
}

// Writes four decimals and trims the tail: 1.5 goes from "1.5000" to "1.5", and 90 from "90.0000"
// to "90". Fixed notation guarantees a dot, which stops the trimming before it can eat a zero of
// the whole part.
std::string Num(float v) {
    std::ostringstream out;
    out.precision(4);
    out << std::fixed << v;
    std::string text = out.str();
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

/// Lays props out inside one block (local units, the block's centre at the origin).
class BlockBuilder {
public:
    /// The same name lays out the same block; scenery leaves out everything but the meshes.
    BlockBuilder(const std::string& name, bool scenery)
        : m_random(uint32_t(std::hash<std::string>{}(name))), m_scenery(scenery) {}

    // The draws share one engine, so adding, dropping or reordering a call changes what follows it
    // in the block, even when the drawn value goes unused.
    float Rand(float a, float b) { return std::uniform_real_distribution<float>(a, b)(m_random); }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    bool Chance(float p) { return Rand(0.f, 1.f) < p; }

    /// Places a prop when its footprint is free; returns whether it was placed.
    bool Place(const std::string& kindName, float x, float z, float yaw = 0.f, const std::string& extra = {},
               bool force = false) {
        auto it = Kinds().find(kindName);
        if (it == Kinds().end()) return false;
        const Kind& kind = it->second;
        // Decides whether the prop lies nearer to a quarter turn than to straight, which swaps its
        // width and depth. Yaw 270 gives 271 mod 180 = 91, so it is turned; yaw 180 gives 1, so it
        // is not.
        bool turned = std::fmod(std::fabs(yaw) + 1.f, 180.f) > 45.f && std::fmod(std::fabs(yaw) + 1.f, 180.f) < 135.f;
        // Half sizes plus a margin of 0.3 on each side. A prop 2 wide and 4 deep at yaw 90 gets hw
        // 2.3 and hd 1.3. The box stays aligned to the axes, so for slanted props it is an
        // approximation.
        float hw = (turned ? kind.d : kind.w) * 0.5f + 0.3f;
        float hd = (turned ? kind.w : kind.d) * 0.5f + 0.3f;
        // A forced prop skips the tests, but its footprint is still recorded below, so later props
        // go round it.
        if (!force) {
            if (std::fabs(x) + hw > 63.f || std::fabs(z) + hd > 63.f) return false;
            for (const auto& box : m_taken) {
                if (std::fabs(box[0] - x) < box[2] + hw && std::fabs(box[1] - z) < box[3] + hd) return false;
            }
            for (const auto& keep : m_keepClear) {
                // The longer half size widens the circle: radius 9 and a half size of 1.3 keep the
                // prop's centre at least 10.3 away.
                if (std::hypot(x - keep[0], z - keep[1]) < keep[2] + std::max(hw, hd)) return false;
            }
        }
        m_taken.push_back({x, z, hw, hd});
        Emit(kind, x, z, yaw, extra);
        return true;
    }

    /// Tries a few random spots in a rectangle.
    bool Scatter(const std::string& kind, float x0, float z0, float x1, float z1, bool randomYaw = true) {
        // Each of the twelve tries draws a new yaw and spot. The callers ignore a false result, so
        // a crowded block simply ends up with fewer props.
        for (int attempt = 0; attempt < 12; ++attempt) {
            float yaw = randomYaw ? float(Pick(4)) * 90.f + Rand(-20.f, 20.f) : 0.f;
            // Fences and benches get an exact 0 or 90, even when the caller asked for no random
            // yaw.
            if (kind == "Fence" || kind == "Bench") yaw = float(Pick(2)) * 90.f;
            if (Place(kind, Rand(x0, x1), Rand(z0, z1), yaw)) return true;
        }
        return false;
    }

    // Affects only later, unforced placements, so call it before scattering props around the spot.
    void KeepClear(float x, float z, float radius) { m_keepClear.push_back({x, z, radius}); }

    /// A walker between two points, or an idler.
    void PersonAt(float x, float z, bool walker) {
        static const char* people[] = {"Person", "PersonBlue", "PersonYellow"};
        std::string kind = people[Pick(3)];
        float yaw = float(Pick(4)) * 90.f;
        float length = Rand(6.f, 14.f);
        if (walker) {
            // Yaw 0 faces +z, hence sine for x and cosine for z. The end point has to match the
            // local +z way point that Emit writes.
            float rad = yaw * 3.14159265f / 180.f;
            float ex = x + std::sin(rad) * length, ez = z + std::cos(rad) * length;
            // A walk that would end beyond 61 turns the person into an idler: from x 55 at yaw 90,
            // a length of 10 ends at 65.
            if (std::fabs(ex) > 61.f || std::fabs(ez) > 61.f) walker = false;
        }
        std::string extra = walker ? "walk:" + Num(length) : "idle";
        Place(kind, x, z, yaw, extra);
    }

    void Furniture() {
        // Street furniture round the block's pavement edge.
        for (float t = -52.f; t <= 52.f; t += 13.f) {
            // Sides 0 and 1 run along x at z -59 and +59; sides 2 and 3 run along z at x -59 and
            // +59. Nine steps of t on four sides make 36 tries, and a try on a taken spot adds
            // nothing.
            for (int side = 0; side < 4; ++side) {
                float a = t + Rand(-1.5f, 1.5f), b = (side % 2 ? 1.f : -1.f) * 59.f;
                float x = side < 2 ? a : b, z = side < 2 ? b : a;
                float yaw = side < 2 ? 0.f : 90.f;
                int roll = Pick(10);
                if (roll < 3) Place("Lamp", x, z, yaw);
                else if (roll < 5) Place("Bench", x, z, yaw);
                else if (roll < 6) Place("Hydrant", x, z);
                else if (roll < 7) Place("TrashBin", x, z);
                else if (roll < 8) Place("Mailbox", x, z);
                else if (roll < 9) Place("Sign", x, z, yaw);
                else Place("TreeSmall", x, z);
            }
        }
        for (int i = 0; i < 36; ++i) {
            int side = Pick(4);
            float a = Rand(-56.f, 56.f), b = (side % 2 ? 1.f : -1.f) * Rand(55.f, 61.f);
            float x = side < 2 ? a : b, z = side < 2 ? b : a;
            if (Chance(0.6f)) {
                PersonAt(x, z, Chance(0.5f));
            } else {
                static const char* small[] = {"Cone", "FlowerPot", "Bush", "TrashBin"};
                Place(small[Pick(4)], x, z, Rand(0.f, 360.f));
            }
        }
    }

    // The count is the number of tries, not of props. People get a single spot and may be dropped,
    // while the small props go through Scatter and its retries.
    void Smalls(int count, float x0, float z0, float x1, float z1) {
        static const char* small[] = {"Cone", "Hydrant", "TrashBin", "Bush", "FlowerPot"};
        for (int i = 0; i < count; ++i) {
            if (Chance(0.45f)) {
                PersonAt(Rand(x0, x1), Rand(z0, z1), Chance(0.5f));
            } else {
                Scatter(small[Pick(5)], x0, z0, x1, z1);
            }
        }
    }

    // Joins the heading, the ground and the props gathered so far, so call it after the layout is
    // done. The children begin at four spaces, the depth that Emit writes at too.
    std::string Finish(const std::string& name, const std::string& groundModel) {
        std::ostringstream out;
        out << "# Made by the city generator.\nobject:\n  name: " << name << "\n  children:\n";
        out << "    - name: Ground\n      components:\n        - {type: MeshRenderer, mesh: " << groundModel
            << ", material: pelnu/Materials/City}\n";
        out << m_props.str();
        return out.str();
    }

private:
    // Appends one child to the YAML text. The leading spaces carry the nesting, so a changed
    // indent can move a component to another object or break the text.
    void Emit(const Kind& kind, float x, float z, float yaw, const std::string& extra) {
        bool buff = extra == "buff";
        std::string cls = buff ? "Obj_BattleModeBuff" : kind.cls == "people" ? "Obj_People" : "ObjBase";
        auto& out = m_props;
        out << "    - name: " << kind.name << "_" << kind.id << "\n";
        out << "      layer: " << kind.layer << "\n";
        out << "      position: [" << Num(x) << ", 0, " << Num(z) << "]\n";
        if (yaw != 0.f) out << "      euler: [0, " << Num(yaw) << ", 0]\n";
        // Scenery stops here with the mesh on the prop itself; below, gameplay props carry the
        // mesh on a child instead.
        if (m_scenery) {
            out << "      components:\n";
            out << "        - {type: MeshRenderer, mesh: " << kind.model
                << ", material: pelnu/Materials/Prop, flatShadow: true, shadowHeight: 0.075}\n";
            return;
        }
        out << "      components:\n";
        out << "        - {type: BoxCollider, isTrigger: true, size: [" << Num(kind.w) << ", " << Num(kind.h) << ", "
            << Num(kind.d) << "], center: [0, " << Num(kind.h * 0.5f) << ", 0]}\n";
        out << "        - {type: RigidBody, isKinematic: true, useGravity: false, drag: 30, angularDrag: 5}\n";
        if (cls == "Obj_People") {
            bool walker = extra.rfind("walk:", 0) == 0;
            out << "        - {type: Obj_People, isMovingState: " << (walker ? "true" : "false") << ", moveSpeed: "
                << Num(Rand(1.6f, 2.6f)) << "}\n";
        } else {
            out << "        - {type: " << cls << "}\n";
        }
        out << "      children:\n";
        out << "        - name: Mesh\n          components:\n";
        out << "            - {type: MeshRenderer, mesh: " << kind.model
            << ", material: pelnu/Materials/Prop, flatShadow: true, shadowHeight: 0.075}\n";
        // The way points are children of the person, so its yaw turns them as well. "walk:9.5"
        // puts To at 9.5 on the local z axis.
        if (extra.rfind("walk:", 0) == 0) {
            out << "        - name: WayPoints\n          children:\n";
            out << "            - {name: From, position: [0, 0, 0]}\n";
            out << "            - {name: To, position: [0, 0, " << extra.substr(5) << "]}\n";
        }
        if (buff) {
            out << "        - name: Arrow_Point_Anim\n          active: false\n          position: [0, 9, 0]\n";
            out << "          components:\n";
            out << "            - {type: SpriteRenderer, sprite: pelnu/Sprites/BuffArrow, size: [5, 5], billboard: true}\n";
            out << "            - type: Animator\n              states: [{name: Bob, clip: pelnu/Anim/BuffBob}]\n";
        }
    }

    std::mt19937 m_random;
    bool m_scenery = false;
    // Centre x, centre z, half width and half depth of each placed prop, margin included.
    std::vector<std::array<float, 4>> m_taken;
    std::vector<std::array<float, 3>> m_keepClear;
    std::ostringstream m_props;
};

void Plaza(BlockBuilder& b, bool battle) {
    // The centre stays clear: Battle's buff stands there, and the AI holes go there.
    if (battle) {
        b.Place("Statue", 0.f, 0.f, 0.f, "buff", true);
        b.KeepClear(0.f, 0.f, 9.f);
    } else {
        b.Place("Fountain", 0.f, 0.f, 0.f, {}, true);
        b.KeepClear(0.f, 0.f, 5.f);
    }
    // Eight rays 45 degrees apart, starting at 22.5, carry a bench at 14, a pot at 19 and a lamp
    // at 25. The lamp is shifted 0.2 radians, about 11 degrees, off the ray.
    for (int i = 0; i < 8; ++i) {
        float a = float(i) * 45.f + 22.5f, r = a * 3.14159265f / 180.f;
        b.Place("Bench", std::sin(r) * 14.f, std::cos(r) * 14.f, a + 90.f);
        b.Place("FlowerPot", std::sin(r) * 19.f, std::cos(r) * 19.f);
        b.Place("Lamp", std::sin(r + 0.2f) * 25.f, std::cos(r + 0.2f) * 25.f, a);
    }
    for (float x : {-44.f, 44.f}) {
        for (float z : {-44.f, 44.f}) {
            b.Place("TreeBig", x, z);
            for (int i = 0; i < 6; ++i) b.Scatter(b.Chance(0.5f) ? "Bush" : "TreeSmall", x - 10, z - 10, x + 10, z + 10);
            b.Scatter("Kiosk", x - 14, z - 14, x + 14, z + 14);
        }
    }
    // A playful cluster of cones near the Single start point (20, -25).
    for (int i = 0; i < 14; ++i) b.Scatter("Cone", 14.f, -31.f, 26.f, -19.f);
    for (int i = 0; i < 8; ++i) b.Scatter(b.Chance(0.5f) ? "Hydrant" : "TrashBin", 12.f, -34.f, 30.f, -16.f);
    // The small props go in after the large ones, so they fill the gaps rather than block a bench
    // or a tree.
    b.Smalls(100, -56.f, -56.f, 56.f, 56.f);
    b.Furniture();
}

void Downtown(BlockBuilder& b) {
    static const char* big[] = {"Tower", "TowerTall", "Apartment", "ApartmentMint"};
    for (float x : {-30.f, 30.f}) {
        for (float z : {-30.f, 30.f}) {
            // The building goes first: once scattered props had taken the middle, Place would
            // refuse it.
            b.Place(big[b.Pick(4)], x, z, float(b.Pick(4)) * 90.f);
            for (int i = 0; i < 3; ++i) b.Scatter("Kiosk", x - 24, z - 24, x + 24, z + 24, false);
            for (int i = 0; i < 5; ++i) b.Scatter(b.Chance(0.5f) ? "TreeSmall" : "Pine", x - 25, z - 25, x + 25, z + 25);
            for (int i = 0; i < 4; ++i) b.Scatter(b.Chance(0.3f) ? "Shop" : "Bench", x - 26, z - 26, x + 26, z + 26, false);
            for (int i = 0; i < 3; ++i) b.Scatter(b.Chance(0.5f) ? "Car" : "Taxi", x - 26, z - 26, x + 26, z + 26);
        }
    }
    b.Smalls(110, -58.f, -58.f, 58.f, 58.f);
    b.Furniture();
}

void Homes(BlockBuilder& b) {
    // House is listed twice, which gives it half of the draws.
    static const char* houses[] = {"House", "HousePink", "Cottage", "House"};
    for (float x : {-40.f, 0.f, 40.f}) {
        for (float z : {-40.f, 0.f, 40.f}) {
            b.Place(houses[b.Pick(4)], x, z, 0.f);
            b.Place("Fence", x - 6.f, z + 7.5f, 0.f);
            b.Place("Fence", x + 6.f, z + 7.5f, 0.f);
            b.Place("Mailbox", x + 1.f, z + 9.5f);
            for (int i = 0; i < 4; ++i) b.Scatter(b.Chance(0.5f) ? "Bush" : "FlowerPot", x - 12, z - 12, x + 12, z + 12);
            b.Scatter(b.Chance(0.5f) ? "TreeSmall" : "TreeBig", x - 14, z - 14, x + 14, z + 14);
            // Six lots in ten try for one vehicle in the strip 8 to 15 away on the +z side. The
            // inner draw splits the second half, so Car gets 50%, Van 25% and CarBlue 25%.
            if (b.Chance(0.6f)) b.Scatter(b.Chance(0.5f) ? "Car" : (b.Chance(0.5f) ? "Van" : "CarBlue"), x - 12, z + 8, x + 12, z + 15, false);
        }
    }
    b.Smalls(100, -58.f, -58.f, 58.f, 58.f);
    b.Furniture();
}

void Park(BlockBuilder& b) {
    // This has to precede the scattering, as nothing removes props that already stand inside the
    // circle.
    b.KeepClear(28.f, 28.f, 20.f);  // the pond
    for (int i = 0; i < 26; ++i) b.Scatter(b.Chance(0.5f) ? "TreeBig" : "Pine", -58.f, -58.f, 58.f, 58.f);
    for (int i = 0; i < 30; ++i) b.Scatter(b.Chance(0.6f) ? "Bush" : "TreeSmall", -58.f, -58.f, 58.f, 58.f);
    // Eleven steps line x 4 and z 4 with benches and x -4 with lamps, which are offset by 5. Trees
    // from above may already hold a spot, and then that piece is left out.
    for (float t = -50.f; t <= 50.f; t += 10.f) {
        b.Place("Bench", 4.f, t, 90.f);
        b.Place("Lamp", -4.f, t + 5.f, 90.f);
        b.Place("Bench", t, 4.f, 0.f);
    }
    for (int i = 0; i < 3; ++i) b.Scatter("Kiosk", -50.f, -50.f, 0.f, 0.f, false);
    b.Place("Fountain", -30.f, -30.f);
    b.Smalls(110, -58.f, -58.f, 58.f, 58.f);
    b.Furniture();
}

void Mixed(BlockBuilder& b) {
    b.Place(b.Chance(0.5f) ? "Apartment" : "ApartmentMint", -30.f, 30.f, 0.f);
    b.Place(b.Chance(0.5f) ? "Tower" : "Apartment", 30.f, -30.f, 90.f);
    b.Place("Shop", 30.f, 30.f, 0.f);
    b.Place("Shop", -30.f, -30.f, 180.f);
    for (int i = 0; i < 6; ++i) b.Scatter(b.Chance(0.5f) ? "House" : "Cottage", -56.f, -56.f, 56.f, 56.f, false);
    for (int i = 0; i < 10; ++i) b.Scatter(b.Chance(0.5f) ? "TreeBig" : "TreeSmall", -58.f, -58.f, 58.f, 58.f);
    for (int i = 0; i < 8; ++i) b.Scatter(b.Chance(0.6f) ? "Car" : "Bus", -56.f, -56.f, 56.f, 56.f);
    for (int i = 0; i < 4; ++i) b.Scatter("Kiosk", -56.f, -56.f, 56.f, 56.f, false);
    b.Smalls(110, -58.f, -58.f, 58.f, 58.f);
    b.Furniture();
}

// The last part of the path is both the object's name and the seed, so the number at its end
// varies the layout without changing the kind.
std::optional<std::string> MakeBlock(std::string_view path, bool scenery) {
    // path: pelnu/Prefabs/SceneObj/Block_<Kind>_<n> or pelnu/Prefabs/Scenery/Block_<Kind>_<n>
    std::string name(path.substr(path.find_last_of('/') + 1));
    if (name.rfind("Block_", 0) != 0) return std::nullopt;
    std::string rest = name.substr(6);
    // "Block_Park_3" leaves "Park_3" and then "Park". Without a second underscore find gives npos,
    // and the whole rest is the kind.
    std::string kind = rest.substr(0, rest.find('_'));
    BlockBuilder builder(name, scenery);
    std::string ground;
    if (kind == "Plaza" || kind == "PlazaBattle") {
        Plaza(builder, kind == "PlazaBattle");
        ground = "pelnu/Models/Ground_Plaza";
    } else if (kind == "Downtown") {
        Downtown(builder);
        ground = "pelnu/Models/Ground_Downtown";
    } else if (kind == "Homes") {
        Homes(builder);
        ground = "pelnu/Models/Ground_Homes";
    } else if (kind == "Park") {
        Park(builder);
        ground = "pelnu/Models/Ground_Park";
    } else if (kind == "Mixed") {
        Mixed(builder);
        ground = "pelnu/Models/Ground_Homes";
    } else {
        return std::nullopt;
    }
    return builder.Finish(name, ground);
}

std::optional<std::string> MakeCar(std::string_view path) {
    std::string name(path.substr(path.find_last_of('/') + 1));
    std::string kindName = name.substr(0, name.find('_'));
    auto it = Kinds().find(kindName);
    // The id must match the table as well: if Taxi had the id 12, "Taxi_12" would be answered and
    // "Taxi_13" would give none.
    if (it == Kinds().end() || name != kindName + "_" + it->second.id) return std::nullopt;
    const Kind& kind = it->second;
    std::ostringstream out;
    out << "# Made by the city generator: a car that the traffic drives.\nobject:\n  name: " << name << "\n";
    out << "  layer: Props\n  components:\n";
    // The same box and body that Emit writes, so keep the two in step; here they sit on the root
    // object, with no ObjBase component.
    out << "    - {type: BoxCollider, isTrigger: true, size: [" << Num(kind.w) << ", " << Num(kind.h) << ", "
        << Num(kind.d) << "], center: [0, " << Num(kind.h * 0.5f) << ", 0]}\n";
    out << "    - {type: RigidBody, isKinematic: true, useGravity: false, drag: 30, angularDrag: 5}\n";
    out << "  children:\n    - name: Mesh\n      components:\n";
    out << "        - {type: MeshRenderer, mesh: " << kind.model
        << ", material: pelnu/Materials/Prop, flatShadow: true, shadowHeight: 0.075}\n";
    return out.str();
}

}  // namespace

void RegisterGenerators() {
    engine::Assets::AddGenerator("pelnu/Prefabs/SceneObj/", ".yaml", [](std::string_view path) { return MakeBlock(path, false); });
    engine::Assets::AddGenerator("pelnu/Prefabs/Scenery/", ".yaml", [](std::string_view path) { return MakeBlock(path, true); });
    engine::Assets::AddGenerator("pelnu/Prefabs/Cars/", ".yaml", MakeCar);
}

}  // namespace Gulvar::Content
