// The arenas as their data lays them out: every block a spawn point may get, every spawn point.

#include "hole/Content/CityContent.h"
#include "hole/Data/JsonTools.h"
#include "hole/Data/Records.h"
#include "hole/Managers/GameController.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace Gulvar;
using engine::Data;

// An axis-aligned rectangle on the ground in world units. The name joins block and prop so that a
// failed check says exactly what stands in the way.
struct Footprint {
    std::string name;
    float minX, minZ, maxX, maxZ;
};

// A key missing from the data reads as 0, so a prop without a position or rotation counts as
// unmoved and unturned. Axis 0, 1 and 2 are x, y and z.
float Coord(const Data& object, const char* key, size_t axis) {
    return object.Has(key) ? object[key][axis].AsFloat() : 0.f;
}

/// The ground rectangles of the props in one block placed at (x, z) that a level-1 hole cannot
/// eat: what an eating hole tests, the bounds of the collider box turned about y.
std::vector<Footprint> Inedible(const std::string& block, float x, float z,
                                const Table<Props>& props) {
    std::vector<Footprint> out;
    auto data = engine::Assets::LoadData("pelnu/Prefabs/SceneObj/" + block);
    if (!data) {
        // The fatal assertions of the test library need a function returning void, so a missing
        // block is recorded as a failure and an empty list goes back.
        ADD_FAILURE() << "no block " << block;
        return out;
    }
    const Data& root = (*data)["object"];
    if (!root.Has("children")) return out;
    for (const Data& prop : root["children"].Items()) {
        if (!prop.Has("components")) continue;
        const Data* box = nullptr;
        for (const Data& component : prop["components"].Items()) {
            if (component["type"].Text() == "BoxCollider") box = &component;
        }
        if (!box) continue;
        const std::string& name = prop["name"].Text();
        // The key into Props is what follows the last underscore, so a name like Cone_12 looks up
        // 12. Without an underscore the search gives npos, adding one wraps it to 0, and the whole
        // name is the key.
        auto row = props.Find(name.substr(name.find_last_of('_') + 1));
        if (!row) {
            ADD_FAILURE() << block << ": " << name << " has no row in Props";
            continue;
        }
        // A hole eats what lies below its own level, so a level-1 hole can eat level 0 and
        // everything from 1 up is an obstacle.
        if (row->ConsumeLevel < 1) continue;
        float yaw = Coord(prop, "euler", 1) * 3.14159265f / 180.f;
        float halfW = (*box)["size"][0].AsFloat() * 0.5f,
              halfD = (*box)["size"][2].AsFloat() * 0.5f;
        // These are the half extents of the upright rectangle around the turned box. With halfW 2
        // and halfD 1, a yaw of 90 degrees swaps them to 1 and 2, and 45 degrees gives about 2.12
        // on both axes. The absolute values keep the extents positive for any angle.
        float halfX = std::fabs(std::cos(yaw)) * halfW + std::fabs(std::sin(yaw)) * halfD;
        float halfZ = std::fabs(std::sin(yaw)) * halfW + std::fabs(std::cos(yaw)) * halfD;
        float px = x + Coord(prop, "position", 0), pz = z + Coord(prop, "position", 2);
        out.push_back({block + "/" + name, px - halfX, pz - halfZ, px + halfX, pz + halfZ});
    }
    return out;
}

/// How far from a rectangle a point lies on the ground (0 inside it).
float Distance(const Footprint& box, float x, float z) {
    // On each axis at most one difference is positive. For a box from 2 to 6 and a point at 9, dx
    // is max(-7, 0, 3) = 3; with a dz of 4 the distance is 5.
    float dx = std::max({box.minX - x, 0.f, x - box.maxX});
    float dz = std::max({box.minZ - z, 0.f, z - box.maxZ});
    return std::hypot(dx, dz);
}

// One mode's scene with its block table. The flag tells whether the start places come from the
// scene's own BornPoint children or from the game controller.
struct Arena {
    const char* scene;
    Table<SceneTable> blocks;
    bool hasBornPoints;
};

// Each mode's table has its own row type. Copying the rows into a Table<SceneTable> lets one loop
// treat all three arenas alike. T cannot be deduced, so callers name it.
template <class T>
Table<SceneTable> Blocks() {
    Table<SceneTable> out;
    for (const auto& [key, row] : Tools::JsonTools::LoadAllJsonData<T>())
        out.Add(key, row);
    return out;
}

// Looks through direct entries only and returns the first match, or null. The pointer leads into
// the data passed in, so that data must stay loaded while the result is used.
const Data* Child(const Data& objects, const std::string& name) {
    for (const Data& object : objects.Items()) {
        if (object["name"].Text() == name) return &object;
    }
    return nullptr;
}

TEST(HoleArena, EverySpawnPointOfEveryArenaStandsClearOfWhatALevelOneHoleCannotEat) {
    Content::RegisterGenerators();
    auto props = Tools::JsonTools::LoadAllJsonData<Props>();
    auto firstLevel = Tools::JsonTools::LoadJsonData<PlayerHole>("1");
    ASSERT_TRUE(firstLevel);
    // The hole's whole picture with its rim, not only its mouth, must be on open ground.
    const float clearance = firstLevel->Radius * 2.f;
    const Arena arenas[] = {{"GameScene_Single", Blocks<Scene_Single>(), false},
                            {"GameScene_Classic", Blocks<Scene_Classical>(), true},
                            {"GameScene_Battle", Blocks<Scene_Survival>(), true}};
    for (const Arena& arena : arenas) {
        SCOPED_TRACE(arena.scene);
        // The scene is read as plain data and not run, so the check covers every possible layout
        // and not just the one a seed would pick.
        auto scene = engine::Assets::LoadData(std::string("scenes/") + arena.scene);
        ASSERT_TRUE(scene);
        const Data& objects = (*scene)["objects"];
        std::vector<std::pair<std::string, engine::Vec3>> spawns;
        if (arena.hasBornPoints) {
            const Data* born = Child(objects, "BornPoint");
            ASSERT_TRUE(born && born->Has("children"));
            for (const Data& point : (*born)["children"].Items())
                spawns.push_back({point["name"].Text(),
                                  {Coord(point, "position", 0), 0.f, Coord(point, "position", 2)}});
            EXPECT_GE(spawns.size(), 6u);
        } else {
            spawns.push_back({"the Single start", Managers::GameController::singleBornPlace});
        }
        const Data* frame = Child(objects, "GameScene_3_3");
        ASSERT_TRUE(frame);
        const Data* points = Child((*frame)["children"], "ObjPoint");
        ASSERT_TRUE(points);
        std::vector<Footprint> inedible;
        for (const Data& point : (*points)["children"].Items()) {
            auto row = arena.blocks.Find(point["name"].Text());
            ASSERT_TRUE(row) << point["name"].Text();
            // Every prefab the point may receive is laid down at once. The union is stricter than
            // any single round, so a spawn that clears it is clear whichever block is drawn.
            for (const std::string& block : row->Prefabs) {
                auto found = Inedible(block, Coord(point, "position", 0),
                                      Coord(point, "position", 2), props);
                inedible.insert(inedible.end(), found.begin(), found.end());
            }
        }
        // Without an obstacle the distance loop below would pass without checking anything.
        ASSERT_FALSE(inedible.empty());
        for (const auto& [name, at] : spawns) {
            // The playable square reaches 210 from the centre on each axis, and the whole
            // clearance has to fit inside: with a clearance of 3, the centre may be at most 207
            // out.
            EXPECT_LE(std::fabs(at.x) + clearance, 210.f) << name << " is off the playable square";
            EXPECT_LE(std::fabs(at.z) + clearance, 210.f) << name << " is off the playable square";
            for (const Footprint& box : inedible) {
                // A spawn inside a rectangle has distance 0, so it fails here just like one
                // standing too near.
                EXPECT_GE(Distance(box, at.x, at.z), clearance)
                    << name << " at (" << at.x << ", " << at.z << ") lies under " << box.name;
            }
        }
    }
}

}  // namespace
