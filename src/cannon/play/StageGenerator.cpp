#include "cannon/play/StageGenerator.h"

#include "cannon/play/Dorv_GameData.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace pa::cannon {

using engine::Vec2;
using engine::Vec3;

namespace {

/// A small portable generator, so that stages do not depend on the standard library's
/// distributions.
class Dice {
public:
    explicit Dice(uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t Next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// Integer in [low, high].
    int Between(int low, int high) { return low + int(Next() % uint64_t(high - low + 1)); }
    bool Chance(double p) { return double(Next() % 1000000) / 1e6 < p; }

private:
    uint64_t m_state;
};

constexpr int MaxLayers = 5;      ///< Keeps every stack inside the picture, below the score line.
constexpr int MovingTableCap = 24;
constexpr float BombReach = 7.f;  ///< Blast search radius of a bomb block.
/// Units from a jelly's middle down to its pivot, which lies just under its base (see its template).
constexpr float JellyPivotDrop = 1.1f;

enum class Shape { Wall, Pyramid, Towers, Bridge, Stack, Ring };

struct Segment {
    Shape shape;
    int firstColumn;
    int columns;
    std::vector<BlockSpec> slots;  ///< Bottom-up fill order.
};

float ColumnX(const TableSpec& table, float column) { return -table.size.x * 0.5f + 1.f + 2.f * column; }
float RowZ(const TableSpec& table, int row) { return -table.size.y * 0.5f + 1.f + 2.f * float(row); }

void AddWall(Segment& segment, const TableSpec& table, int rows, bool back) {
    const int tableRows = int(table.size.y / StageGen::Unit);
    for (int layer = 0; layer < MaxLayers; ++layer) {
        for (int r = 0; r < rows; ++r) {
            const int row = back ? tableRows - 1 - r : r;
            for (int c = 0; c < segment.columns; ++c) {
                segment.slots.push_back({BlockKind::Box,
                                         {ColumnX(table, float(segment.firstColumn + c)),
                                          1.f + 2.f * float(layer), RowZ(table, row)}});
            }
        }
    }
}

void AddPyramid(Segment& segment, const TableSpec& table, int rows) {
    const int tableRows = int(table.size.y / StageGen::Unit);
    for (int layer = 0; layer < segment.columns && layer < MaxLayers; ++layer) {
        for (int r = 0; r < rows; ++r) {
            const int row = tableRows - 1 - r;
            for (int c = 0; c < segment.columns - layer; ++c) {
                segment.slots.push_back({BlockKind::Box,
                                         {ColumnX(table, float(segment.firstColumn + c) + 0.5f * float(layer)),
                                          1.f + 2.f * float(layer), RowZ(table, row)}});
            }
        }
    }
}

void AddTowers(Segment& segment, const TableSpec& table, Dice& dice, bool cones) {
    const int tableRows = int(table.size.y / StageGen::Unit);
    const int row = tableRows - 1 - dice.Between(0, std::max(0, tableRows - 2));
    for (int layer = 0; layer < MaxLayers; ++layer) {
        for (int c = 0; c < segment.columns; c += 2) {
            const bool top = layer == MaxLayers - 1;
            BlockKind kind = cones && top ? BlockKind::Cone : BlockKind::Cylinder;
            segment.slots.push_back(
                {kind, {ColumnX(table, float(segment.firstColumn + c)), 1.f + 2.f * float(layer), RowZ(table, row)}});
        }
    }
}

void AddBridges(Segment& segment, const TableSpec& table) {
    // Pillars two blocks high with a beam over them, then blocks on the beam.
    const int tableRows = int(table.size.y / StageGen::Unit);
    const int row = tableRows - 1;
    for (int start = 0; start + 3 <= segment.columns; start += 3) {
        const float left = ColumnX(table, float(segment.firstColumn + start));
        const float right = ColumnX(table, float(segment.firstColumn + start + 2));
        const float z = RowZ(table, row);
        for (int layer = 0; layer < 2; ++layer) {
            segment.slots.push_back({BlockKind::Box, {left, 1.f + 2.f * float(layer), z}});
            segment.slots.push_back({BlockKind::Box, {right, 1.f + 2.f * float(layer), z}});
        }
        segment.slots.push_back({BlockKind::Beam, {(left + right) * 0.5f, 4.5f, z}});
        for (int layer = 0; layer < 2; ++layer) {
            for (int c = 0; c < 3; ++c) {
                segment.slots.push_back(
                    {BlockKind::Box, {left + 2.f * float(c), 6.f + 2.f * float(layer), z}});
            }
        }
    }
}

void AddStack(Segment& segment, const TableSpec& table) {
    // Two rows deep, plain blocks and cylinders alternating by layer.
    const int tableRows = int(table.size.y / StageGen::Unit);
    for (int layer = 0; layer < MaxLayers; ++layer) {
        for (int r = 0; r < std::min(2, tableRows); ++r) {
            for (int c = 0; c < segment.columns; ++c) {
                BlockKind kind = layer % 2 == 1 ? BlockKind::Cylinder : BlockKind::Box;
                segment.slots.push_back({kind,
                                         {ColumnX(table, float(segment.firstColumn + c)),
                                          1.f + 2.f * float(layer), RowZ(table, tableRows - 1 - r)}});
            }
        }
    }
}

void AddRing(Segment& segment, const TableSpec& table) {
    // Columns of cylinders around the turning table's axis, a big one in the middle. The ring
    // keeps well inside the top: a turning table lets what stands near its rim creep outwards.
    constexpr int Around = 6;
    // Never closer in than the middle cylinder allows.
    const float Radius = std::clamp(std::min(table.size.x, table.size.y) * 0.5f - 1.4f, 2.6f, 3.2f);
    segment.slots.push_back({BlockKind::BigCylinder, {0.f, 1.5f, 0.f}});
    for (int layer = 0; layer < MaxLayers - 2; ++layer) {
        for (int i = 0; i < Around; ++i) {
            const float angle = float(i) * 2.f * engine::math::Pi / float(Around);
            segment.slots.push_back(
                {BlockKind::Cylinder, {Radius * std::cos(angle), 1.f + 2.f * float(layer), Radius * std::sin(angle)}});
        }
        if (layer == 0) segment.slots.push_back({BlockKind::Cylinder, {0.f, 4.f, 0.f}});
    }
}

/// Fills one table with `count` blocks; `jellyFits` when a jelly may stand on it.
void FillTable(TableSpec& table, int count, Dice& dice, int level, bool jellyFits) {
    const int columns = int(table.size.x / StageGen::Unit);
    std::vector<Segment> segments;
    if (table.motion == MoveType::Rotate) {
        segments.push_back({Shape::Ring, 0, columns, {}});
        AddRing(segments.back(), table);
    } else {
        int parts = std::clamp(dice.Between(1, 3), 1, std::max(1, columns / 3));
        int first = 0;
        for (int p = 0; p < parts; ++p) {
            const int left = columns - first;
            const int width = p == parts - 1 ? left : std::max(2, left / (parts - p));
            Shape shape = static_cast<Shape>(dice.Between(0, 4));
            if (shape == Shape::Bridge && width < 3) shape = Shape::Wall;
            segments.push_back({shape, first, width, {}});
            Segment& segment = segments.back();
            switch (shape) {
                case Shape::Wall: AddWall(segment, table, dice.Between(1, 2), dice.Chance(0.7)); break;
                case Shape::Pyramid: AddPyramid(segment, table, dice.Between(1, 2)); break;
                case Shape::Towers: AddTowers(segment, table, dice, dice.Chance(0.5)); break;
                case Shape::Bridge: AddBridges(segment, table); break;
                case Shape::Stack: AddStack(segment, table); break;
                case Shape::Ring: break;
            }
            first += width;
            if (first >= columns) break;
        }
    }
    // Deal the blocks out layer by layer over the segments so that every part grows together.
    std::vector<size_t> taken(segments.size(), 0);
    int placed = 0;
    bool progress = true;
    while (placed < count && progress) {
        progress = false;
        for (size_t s = 0; s < segments.size() && placed < count; ++s) {
            auto& slots = segments[s].slots;
            // A whole row of a layer at a time keeps the fill even.
            size_t rowSize = std::max<size_t>(1, size_t(segments[s].columns));
            for (size_t i = 0; i < rowSize && taken[s] < slots.size() && placed < count; ++i) {
                table.blocks.push_back(slots[taken[s]++]);
                ++placed;
                progress = true;
            }
        }
    }
    // Special blocks, brought in level by level.
    auto& blocks = table.blocks;
    if (blocks.empty()) return;
    const double glass = level >= 3 ? std::min(0.25, 0.05 + 0.004 * level) : 0.0;
    for (auto& block : blocks) {
        if (block.kind == BlockKind::Box && dice.Chance(glass)) block.kind = BlockKind::Glass;
    }
    if (level >= 6 && dice.Chance(std::min(0.8, 0.3 + 0.01 * level))) {
        // A bomb low in the stack does the most.
        for (int tries = 0; tries < 8; ++tries) {
            auto& block = blocks[size_t(dice.Between(0, std::min<int>(int(blocks.size()) - 1, columns * 2)))];
            if (block.kind == BlockKind::Box || block.kind == BlockKind::Glass) {
                block.kind = BlockKind::Bomb;
                break;
            }
        }
    }
    // Jelly is rare and sits at the back edge of a table at the lowest height: there it is not
    // above the lowest top, so it catches balls without standing in the way of a pass.
    if (level >= 10 && !table.motion && dice.Chance(0.18) && jellyFits) {
        for (auto& block : blocks) {
            if (block.kind == BlockKind::Box && block.position.y < 1.5f &&
                block.position.z > table.size.y * 0.5f - 1.5f) {
                block.kind = BlockKind::Jelly;
                break;
            }
        }
    }
}

/// Half extents of a block, for keeping placed blocks apart.
engine::Vec3 HalfSize(BlockKind kind) {
    switch (kind) {
        case BlockKind::Beam: return {3.f, 0.5f, 1.f};
        case BlockKind::BigCylinder: return {1.5f, 1.5f, 1.5f};
        default: return {1.f, 1.f, 1.f};
    }
}

bool Overlaps(const BlockSpec& a, const BlockSpec& b) {
    const engine::Vec3 reach = HalfSize(a.kind) + HalfSize(b.kind) - engine::Vec3{0.1f};
    const engine::Vec3 d = glm::abs(a.position - b.position);
    return d.x < reach.x && d.y < reach.y && d.z < reach.z;
}

/// Adds up to `count` plain blocks in the table's free places, layer by layer from the front;
/// returns how many it placed.
int TopUp(TableSpec& table, int count) {
    const int columns = int(table.size.x / StageGen::Unit);
    const int rows = int(table.size.y / StageGen::Unit);
    int placed = 0;
    for (int layer = 0; layer < MaxLayers && placed < count; ++layer) {
        for (int r = 0; r < rows && placed < count; ++r) {
            for (int c = 0; c < columns && placed < count; ++c) {
                BlockSpec slot{BlockKind::Box, {ColumnX(table, float(c)), 1.f + 2.f * float(layer), RowZ(table, r)}};
                if (std::ranges::any_of(table.blocks, [&slot](const BlockSpec& b) { return Overlaps(slot, b); })) continue;
                // Only on something: the table or a block right below.
                const bool supported = layer == 0 || std::ranges::any_of(table.blocks, [&slot](const BlockSpec& b) {
                    return std::abs(b.position.x - slot.position.x) < 1.2f && std::abs(b.position.z - slot.position.z) < 1.2f &&
                           std::abs(b.position.y + HalfSize(b.kind).y - (slot.position.y - 1.f)) < 0.1f;
                });
                if (!supported) continue;
                table.blocks.push_back(slot);
                ++placed;
            }
        }
    }
    return placed;
}

/// Whether a block stands lower than another in the same column across the table.
bool OverTopped(const TableSpec& table, const BlockSpec& block) {
    return std::ranges::any_of(table.blocks, [&block](const BlockSpec& other) {
        return std::abs(other.position.x - block.position.x) < 1.f && other.position.y > block.position.y + 0.5f;
    });
}

/// The blocks that filled a table's free places, from `first` on, are laid in courses as a
/// builder would: boxes and cylinders by turns, one course of glass, glass here and there, or a
/// top course of cones like battlements. Big stages are mostly such fill, and would otherwise
/// be plain walls.
void DressFill(TableSpec& table, size_t first, Dice& dice, int level) {
    if (first >= table.blocks.size()) return;
    auto course = [](const BlockSpec& block) { return int(std::lround((block.position.y - 1.f) / 2.f)); };
    int top = 0;
    for (size_t i = first; i < table.blocks.size(); ++i) top = std::max(top, course(table.blocks[i]));
    const double glass = std::min(0.25, 0.05 + 0.004 * level);
    const int style = level >= 3 ? dice.Between(1, 4) : dice.Between(0, 1);
    const int band = dice.Between(0, top);
    for (size_t i = first; i < table.blocks.size(); ++i) {
        BlockSpec& block = table.blocks[i];
        if (block.kind != BlockKind::Box) continue;
        switch (style) {
            case 1: if (course(block) % 2 == 1) block.kind = BlockKind::Cylinder; break;
            case 2: if (course(block) == band) block.kind = BlockKind::Glass; break;
            case 3: if (dice.Chance(glass)) block.kind = BlockKind::Glass; break;
            case 4:
                // Not in front of anything higher: the ball would clip the point on its way
                // to a block seen just over it.
                if (course(block) == top && std::lround((block.position.x + table.size.x * 0.5f - 1.f) * 0.5f) % 2 == 0 &&
                    !OverTopped(table, block))
                    block.kind = BlockKind::Cone;
                break;
            default: break;
        }
    }
}

std::string BlockTemplate(BlockKind kind) {
    switch (kind) {
        case BlockKind::Box: return "Box";
        case BlockKind::Cylinder: return "Cylinder001";
        case BlockKind::BigCylinder: return "Cylinder002";
        case BlockKind::Cone: return "Cone";
        case BlockKind::Glass: return "boli";
        case BlockKind::Jelly: return "Gd";
        case BlockKind::Bomb: return "ZhaDan";
        case BlockKind::Beam: return "BoxBeam";
    }
    return "Box";
}

std::string TableSizeName(engine::Vec2 size) { return fmt::format("{}x{}", int(size.x), int(size.y)); }

std::map<std::pair<int, int>, int>& BulletTable() {
    static std::map<std::pair<int, int>, int> table = [] {
        std::map<std::pair<int, int>, int> read;
        auto text = engine::Assets::LoadText("Dorv/LV/bullets");
        if (!text) return read;
        std::istringstream lines(text->text);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.empty() || line[0] == '#') continue;
            int level = 0, stage = 0, bullets = 0;
            if (std::sscanf(line.c_str(), "%d %d %d", &level, &stage, &bullets) == 3)
                read[{level, stage}] = bullets;
        }
        return read;
    }();
    return table;
}

}  // namespace

int StageSpec::BlockCount() const {
    int count = 0;
    for (const auto& table : tables) count += int(table.blocks.size());
    return count;
}

namespace StageGen {

int SpareTarget(int level) { return level == 1 ? 10 : 10 + (level * 7) % 16; }

std::vector<int> StageSizes(int level) {
    if (level == 1) return {4, 6, 8, 10, 12};
    const int total = Dorv_GameData::NormScore(level) / 10 - SpareTarget(level);
    const double average = total / 5.0;
    const double growth = std::clamp((150.0 / average - 1.0) / 2.0, 0.0, 0.25);
    std::vector<int> sizes;
    int sum = 0;
    for (int i = 1; i <= 5; ++i) {
        int n = std::max(3, int(std::lround(average * (1.0 + growth * (i - 3)))));
        sizes.push_back(n);
        sum += n;
    }
    sizes.back() += total - sum;
    return sizes;
}

int GuessBullets(int level, int stage, int blocks) {
    const int spare = (SpareTarget(level) + 4) / 5;
    return int(std::ceil(2.0 + 1.6 * std::sqrt(double(blocks)))) + spare + 1;
}

namespace {
/// Level 1 teaches the game: one table, plain shapes that grow stage by stage.
void HandTunedFirstLevel(StageSpec& plan) {
    TableSpec table;
    table.position = {0.f, TableTop, TableZ};
    table.size = {12.f, 4.f};
    auto wall = [&table](int columns, int layers, float z) {
        for (int layer = 0; layer < layers; ++layer) {
            for (int c = 0; c < columns; ++c) {
                table.blocks.push_back({BlockKind::Box,
                                        {-float(columns - 1) + 2.f * float(c), 1.f + 2.f * float(layer), z}});
            }
        }
    };
    auto pyramid = [&table](int base, float x0) {
        for (int layer = 0; layer < base; ++layer) {
            for (int c = 0; c < base - layer; ++c) {
                table.blocks.push_back({BlockKind::Box,
                                        {x0 - float(base - 1) + float(layer) + 2.f * float(c), 1.f + 2.f * float(layer), 1.f}});
            }
        }
    };
    switch (plan.stage) {
        case 1: wall(2, 2, 1.f); break;
        case 2: pyramid(3, 0.f); break;
        case 3: wall(4, 2, 1.f); break;
        case 4: pyramid(4, 0.f); break;
        default:
            wall(4, 3, 1.f);
            break;
    }
    plan.tables.push_back(table);
}
}  // namespace

/// Stages drawn again with other dice, as the prover found them first drawn: the bot could not
/// always clear them.
uint64_t Redraws(int level, int stage) {
    constexpr std::pair<int, int> Redrawn[] = {{13, 4}, {80, 4}, {147, 2}};
    return uint64_t(std::ranges::count(Redrawn, std::pair{level, stage}));
}

StageSpec Generate(int level, int stage) {
    StageSpec plan;
    plan.level = level;
    plan.stage = stage;
    Dice dice(uint64_t(level) * 16 + uint64_t(stage) + Redraws(level, stage) * 7919);
    const int count = StageSizes(level)[size_t(std::clamp(stage, 1, 5) - 1)];
    if (level == 1) {
        HandTunedFirstLevel(plan);
        auto proved = ProvedBullets().find({level, stage});
        plan.bullets = proved != ProvedBullets().end() ? proved->second : GuessBullets(level, stage, count);
        return plan;
    }

    int tables = count <= 14 ? 1 : count <= 30 ? dice.Between(1, 2) : count <= 60 ? 2 : 3;
    if (level == 1) tables = 1;
    std::vector<float> widths;
    float gap = 2.f;  ///< Between the edges of two tables side by side.
    if (tables == 1) {
        widths = {float(2 * dice.Between(6, 7))};
    } else if (tables == 2) {
        widths = {12.f, 12.f};
    } else {
        widths = {8.f, 8.f, 8.f};
        gap = 1.f;
    }
    // Which table moves, if any.
    int moving = -1;
    MoveType motion = MoveType::TopDown;
    // Large stages fill every table to the brim: a moving one would shake its load off.
    if (level >= 8 && stage >= 2 && (tables > 1 || count <= 20) && dice.Chance(std::min(0.6, 0.2 + 0.005 * level)) &&
        count <= 80) {
        moving = dice.Between(0, tables - 1);
        int kinds = level >= 18 ? 3 : level >= 12 ? 2 : 1;
        motion = static_cast<MoveType>(dice.Between(0, kinds - 1));
        if (motion == MoveType::LeftRight && tables == 3) motion = MoveType::TopDown;
    }
    for (int t = 0; t < tables; ++t) {
        TableSpec table;
        // The largest stages need every place their tables have: they stand level.
        const bool raised = tables == 3 && t == 1 && dice.Chance(0.5) && count <= 110;
        table.position = {0.f, TableTop + (raised ? 3.f : 0.f),
                          TableZ + (tables > 1 ? float(dice.Between(-1, 2)) * 2.f : 0.f)};
        table.size = {widths[size_t(t)], count > 110 ? 6.f : float(2 * dice.Between(2, 3))};
        // Seen from the low cannon, the far rows of a raised top hide behind its front edge.
        if (raised) table.size.y = 4.f;
        if (t == moving) {
            table.motion = motion;
            if (motion == MoveType::LeftRight) table.size.x = std::min(table.size.x, 8.f);
            if (motion == MoveType::Rotate) table.size = tables == 3 ? Vec2{8.f, 8.f} : Vec2{10.f, 10.f};
        }
        plan.tables.push_back(table);
    }
    // A turning table sweeps a circle through its corners: its neighbours give way, narrower
    // when there are three, so that nothing they carry is brushed off.
    auto sweep = [](const TableSpec& table) { return glm::length(table.size) * 0.5f + 0.5f; };
    if (moving >= 0 && motion == MoveType::Rotate && tables == 3) {
        for (int t : {moving - 1, moving + 1}) {
            if (t < 0 || t >= tables) continue;
            plan.tables[size_t(t)].size.x = 6.f;
            widths[size_t(t)] = 6.f;
        }
    }
    // Side by side from the left, each in the width it was given (a sliding table keeps room to
    // slide), then the row centred.
    float x = 0.f;
    for (size_t t = 0; t < plan.tables.size(); ++t) {
        TableSpec& table = plan.tables[t];
        if (t > 0) {
            const TableSpec& before = plan.tables[t - 1];
            float apart = (widths[t - 1] + widths[t]) * 0.5f + gap;
            if (before.motion == MoveType::Rotate) apart = std::max(apart, sweep(before) + table.size.x * 0.5f);
            if (table.motion == MoveType::Rotate) apart = std::max(apart, sweep(table) + before.size.x * 0.5f);
            x += apart;
        }
        table.position.x = x;
    }
    const float middle = (plan.tables.front().position.x - widths.front() * 0.5f +
                          plan.tables.back().position.x + widths.back() * 0.5f) * 0.5f;
    for (auto& table : plan.tables) table.position.x -= middle;
    // No ball moves a jelly, so it goes only where it never stands above the lowest table top:
    // not on a raised table, nor beside a lifting one, whose top sinks below the others.
    const bool lifting = moving >= 0 && motion == MoveType::TopDown;
    // Share the blocks by table width; a moving table takes a small load.
    int left = count;
    float widthLeft = 0.f;
    for (const auto& table : plan.tables) widthLeft += table.size.x;
    for (size_t t = 0; t < plan.tables.size(); ++t) {
        TableSpec& table = plan.tables[t];
        int share = t + 1 == plan.tables.size() ? left : int(std::lround(left * table.size.x / widthLeft));
        if (table.motion) share = std::min(share, MovingTableCap);
        widthLeft -= table.size.x;
        FillTable(table, share, dice, level, !lifting && table.position.y < TableTop + 0.5f);
        left -= int(table.blocks.size());
    }
    // Anything the shapes could not hold fills the free places of the static tables, bottom up.
    std::vector<size_t> shaped;
    for (const auto& table : plan.tables) shaped.push_back(table.blocks.size());
    for (int pass = 0; pass < 2 && left > 0; ++pass) {
        for (auto& table : plan.tables) {
            if (left <= 0) break;
            if (table.motion.has_value() != (pass == 1)) continue;
            const int room = table.motion ? MovingTableCap - int(table.blocks.size()) : left;
            if (room > 0) left -= TopUp(table, std::min(left, room));
        }
    }
    for (size_t t = 0; t < plan.tables.size(); ++t) DressFill(plan.tables[t], shaped[t], dice, level);
    auto proved = ProvedBullets().find({level, stage});
    plan.bullets = proved != ProvedBullets().end() ? proved->second
                                                    : GuessBullets(level, stage, plan.BlockCount());
    return plan;
}

std::string ToYaml(const StageSpec& plan) {
    std::string out = fmt::format(
        "object:\n  name: LV_{0}{1}\n  components:\n    - type: Dorv_LVCol\n      BulletCount: {2}\n"
        "  children:\n",
        plan.level, plan.stage, plan.bullets);
    int index = 0;
    for (const auto& table : plan.tables) {
        ++index;
        const std::string size = TableSizeName(table.size);
        out += fmt::format("    - name: child{}\n      position: [{}, {}, {}]\n", index, table.position.x,
                           table.position.y, table.position.z);
        if (table.motion) {
            switch (*table.motion) {
                case MoveType::TopDown:
                    out += "      components:\n        - {type: ZhuoMove, moveType: 0, Dictance: 1.5, Speed: 1.5}\n";
                    break;
                case MoveType::LeftRight:
                    out += "      components:\n        - {type: ZhuoMove, moveType: 1, Dictance: 2.5, Speed: 1.5}\n";
                    break;
                case MoveType::Rotate:
                    out += "      components:\n        - {type: ZhuoMove, moveType: 2, RotaSpeed: 20}\n";
                    break;
            }
        }
        out += "      children:\n        - name: Pivot\n";
        out += fmt::format(
            "        - name: Top\n          tag: ZhuoMian\n          layer: Table\n          components:\n"
            "            - {{type: MeshRenderer, mesh: Dorv/Models/Table/top_{0}, material: Dorv/ZhuoMaterial/wenli_003}}\n"
            "            - {{type: BoxCollider, size: [{1}, 1, {2}], center: [0, -0.5, 0], material: {{friction: 0.7}}}}\n",
            size, table.size.x, table.size.y);
        out += fmt::format(
            "        - name: Leg\n          layer: Table\n          position: [0, -1.1, 0]\n          components:\n"
            "            - {{type: MeshRenderer, mesh: Dorv/Models/Table/leg_{0}{1}, material: Dorv/ZhuoMaterial/wenli_004, flatShadow: true}}\n",
            size, table.position.y > TableTop + 0.5f ? "_high" : "");
        for (const auto& block : table.blocks) {
            const std::string name = BlockTemplate(block.kind);
            const float pivotY = block.position.y - (block.kind == BlockKind::Jelly ? JellyPivotDrop : 0.f);
            out += fmt::format("        - template: Dorv/Prefabs/Blocks/{0}\n          name: {0}\n"
                               "          position: [{1:.3f}, {2:.3f}, {3:.3f}]\n",
                               name, block.position.x, pivotY, block.position.z);
            if (block.kind == BlockKind::Bomb)
                out += fmt::format("          components:\n            - {{type: Fimu_CubeCol, ForceDictance: {}}}\n", BombReach);
        }
    }
    return out;
}

std::optional<std::pair<int, int>> ParsePath(std::string_view path) {
    constexpr std::string_view Prefix = "Dorv/Prefabs/LV/LV_";
    if (!path.starts_with(Prefix)) return std::nullopt;
    std::string_view digits = path.substr(Prefix.size());
    if (digits.size() < 2 || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int stage = digits.back() - '0';
    const int level = std::stoi(std::string(digits.substr(0, digits.size() - 1)));
    if (stage < 1 || stage > 5 || level < 1 || level > Dorv_GameData::LevelCount ||
        digits.front() == '0')
        return std::nullopt;
    return std::pair{level, stage};
}

const std::map<std::pair<int, int>, int>& ProvedBullets() { return BulletTable(); }

void SetProvedBullets(std::map<std::pair<int, int>, int> table) { BulletTable() = std::move(table); }

std::string ProvedBulletsText(const std::map<std::pair<int, int>, int>& table) {
    std::string out = "# Bullets of each stage as the stage prover set them: level stage bullets\n";
    for (const auto& [key, bullets] : table) out += fmt::format("{} {} {}\n", key.first, key.second, bullets);
    return out;
}

}  // namespace StageGen

void RegisterStageGenerator() {
    engine::Assets::AddGenerator("Dorv/Prefabs/LV/", ".yaml", [](std::string_view path) -> std::optional<std::string> {
        auto key = StageGen::ParsePath(path);
        if (!key) return std::nullopt;
        return StageGen::ToYaml(StageGen::Generate(key->first, key->second));
    });
}

}  // namespace pa::cannon
