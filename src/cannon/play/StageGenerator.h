#pragma once
// The 750 stage templates, made by a seeded grammar of structures (walls, pyramids, towers,
// bridges, rings and two-deep stacks) on one to three tables. Every template answers to
// "Dorv/Prefabs/LV/LV_" + level + stage; proved bullet counts come from a compact table.

#include "cannon/play/Fimu_CubeCol.h"
#include "engine/core/Math.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pa::cannon {

enum class BlockKind { Box, Cylinder, BigCylinder, Cone, Glass, Jelly, Bomb, Beam };

struct BlockSpec {
    BlockKind kind = BlockKind::Box;
    engine::Vec3 position{0.f};  ///< Centre, relative to the table top's middle.
    float yaw = 0.f;
};

struct TableSpec {
    engine::Vec3 position{0.f};  ///< Middle of the top surface, in the world.
    engine::Vec2 size{14.f, 6.f};  ///< Width and depth of the top.
    std::optional<MoveType> motion;
    std::vector<BlockSpec> blocks;
};

struct StageSpec {
    int level = 1;
    int stage = 1;
    int bullets = 0;
    std::vector<TableSpec> tables;
    int BlockCount() const;
};

namespace StageGen {
constexpr float TableTop = 10.f;   ///< Height of a table top.
constexpr float TableZ = 50.f;     ///< Distance of the tables from the cannon.
constexpr float Unit = 2.f;        ///< Edge of a plain block.

/// The three-star spare bullets of a level: leftovers it needs on top of every block.
int SpareTarget(int level);
/// Blocks of each of the five stages; they grow towards stage 5.
std::vector<int> StageSizes(int level);
/// Bullets before proof: a guess from the block count.
int GuessBullets(int level, int stage, int blocks);
StageSpec Generate(int level, int stage);
std::string ToYaml(const StageSpec& plan);
/// (level, stage) from a template path, or nullopt.
std::optional<std::pair<int, int>> ParsePath(std::string_view path);

/// Proved bullet counts by (level, stage), read from "Dorv/LV/bullets".
const std::map<std::pair<int, int>, int>& ProvedBullets();
void SetProvedBullets(std::map<std::pair<int, int>, int> table);
std::string ProvedBulletsText(const std::map<std::pair<int, int>, int>& table);
}  // namespace StageGen

void RegisterStageGenerator();

}  // namespace pa::cannon
