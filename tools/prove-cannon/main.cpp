// prove-cannon: plays the cannon game's stages headless with a bot and checks that each one is
// stable, solvable and, level by level, worth three stars.
//
//     prove-cannon [FIRST [LAST]] [--jobs N] [--seeds N] [--write FILE]
//
// Stable: untouched for 7 s (15 s on a moving table) nothing falls, scores or passes, and every
// block is on screen and clear of the HUD. Solvable: with no double shots the bot passes under
// each seed of aiming error. Three stars: the level's five stages in a row, with banking, reach
// the norm score in one of a few runs. Aimed: a player who taps the middle of a block in plain
// view at the stage's start moves that block with the first ball, for at least 95% of those
// blocks. With --write the bullet table ("level stage bullets") is written from the worst shot
// counts. Exits non-zero when any stage fails.
//
//     prove-cannon --yaml DIR       writes every stage's template text into DIR
//     prove-cannon --shot L S FILE  pictures stage S of level L as it is built
//     prove-cannon --shots L1 L2 DIR  pictures every stage of levels L1 .. L2 into DIR
//     prove-cannon --stable L S     only the untouched test of one stage
//     prove-cannon --solve L S N    only the bot on one stage, under seeds 1 .. N
//     prove-cannon --aim L S        only the player who taps the middle of each block in view

#include "app/Options.h"
#include "prove-cannon/AimedPlayer.h"
#include "cannon/play/Dorv_GameCol.h"
#include "cannon/play/Dorv_GameData.h"
#include "cannon/play/Fimu_CubeCol.h"
#include "cannon/play/StageGenerator.h"
#include "cannon/play/GunCol.h"
#include "engine/physics/Physics.h"
#include "drive/Driver.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

#include <fmt/format.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>

namespace {

using namespace pa::cannon;
using namespace engine;

constexpr double StableSeconds = 7.0;
constexpr double MovingStableSeconds = 15.0;
constexpr double SettleSeconds = 1.2;   ///< Bot's wait between shots.
constexpr double VerdictSeconds = 4.5;  ///< The stage test runs 3 s after the last bullet.
constexpr float DriftLimit = 0.3f;      ///< Units an untouched block may move.
using pa::cannon::prove::HudBottom;
using pa::cannon::prove::HudTop;
using pa::cannon::prove::ScreenMargin;
constexpr int ShotCap = 60;
constexpr int ThreeStarTries = 3;   ///< Runs of a level's five stages before it counts as short of three stars.

struct StageResult {
    int level = 0, stage = 0;
    bool stable = true;
    std::string why;
    int inView = 0;  ///< Blocks whose middle a player sees when the stage starts.
    int struck = 0;  ///< Of those, the ones a tap at the middle moved.
    std::vector<int> shots;  ///< Per seed; -1 when the bot failed.
    int bullets = 0;
};

/// A tap that stays on the play area, away from the HUD's buttons.
std::string TapAt(Vec3 at, float dx, float dy) {
    const float x = std::clamp(at.x + dx, ScreenMargin, 1080.f - ScreenMargin);
    const float y = std::clamp(at.y + dy, HudBottom, HudTop - 60.f);
    return fmt::format("tap {:.0f},{:.0f}", x, y);
}

std::vector<SceneObject*> Standing() {
    float lowest = 100000.f;
    for (SceneObject* top : FindAllWithTag("ZhuoMian")) lowest = std::min(lowest, top->Position().y);
    std::vector<SceneObject*> out;
    for (SceneObject* cube : FindAllWithTag("Cube")) {
        if (!cube->IsDestroyPending() && cube->Position().y > lowest) out.push_back(cube);
    }
    return out;
}

/// Where on the target to tap, as a player learns to: its middle, or higher up when a ball fired
/// at the middle would strike the front edge of the table it stands on. The ball flies from the
/// cannon's pivot through the point the tap finds.
Vec3 AimPoint(SceneObject& target) {
    constexpr float BallRadius = 0.8f;
    Camera* camera = Camera::Main();
    SceneObject* cannon = FindObject("Player");
    if (!camera || !cannon) return target.Position();
    const uint32_t mask = GunCol::AimMask();
    const Vec3 from = cannon->Position() - Vec3{0.f, BallRadius, 0.f};  // the ball's underside
    for (float lift : {0.f, 0.45f, 0.85f}) {
        const Vec3 point = target.Position() + Vec3{0.f, lift, 0.f};
        const Vec3 screen = camera->WorldToScreenPoint(point);
        auto found = Physics::Raycast(camera->ScreenPointToRay({screen.x, screen.y}), 1000.f, mask);
        if (!found) continue;
        const Vec3 to = found->point - Vec3{0.f, BallRadius, 0.f};
        const float length = glm::length(to - from);
        auto blocked = Physics::Raycast(Ray{from, (to - from) / length}, length - 0.1f, mask);
        if (!blocked || blocked->object->HasTag("Cube")) return point;
    }
    return target.Position() + Vec3{0.f, 0.85f, 0.f};
}

class Prover {
public:
    explicit Prover(const std::string& dataDir) {
        pa::app::Options options;
        options.scene = "Dorv_GameScence";
        options.dataDir = dataDir;
        options.seed = 1;
        m_driver = std::make_unique<pa::drive::Driver>(options);
        m_driver->ExpectErrors(true);
        m_driver->Seconds(1.0);
        if (SceneObject* canvas = FindObject("Canvas")) {
            canvas->Child(1).SetActive(false);
            canvas->Child(0).SetActive(true);
        }
    }

    /// Whatever the last stage left open (a pass or fail panel, the countdown) goes.
    void ClosePanels() {
        if (SceneObject* page = FindObject("Canvas")->Find("GamePage")) {
            for (const char* name : {"PassPanel", "PassPanel/PingLunPanel", "FailPanel", "RevivePanel", "PausePanel", "JiShi"}) {
                if (SceneObject* panel = page->Find(name)) panel->SetActive(false);
            }
        }
    }

    void Load(int level, int stage) {
        ClosePanels();
        Time::SetTimeScale(1.f);
        Dorv_GameData::currentBigLv = level;
        Dorv_GameData::currentLittleLv = stage;
        Dorv_GameCol::Instance()->LoadLV(level, stage);
        m_driver->Frames(2);
    }

    bool Stands() { return Dorv_GameCol::Instance()->StageStands(); }
    void Shot(const std::string& file) { m_driver->Run("shot " + file); }

    void Check(StageResult& result) {
        Load(result.level, result.stage);
        Dorv_GameData::DoubleBulletNum = 0;
        const int before = Dorv_GameData::currentLvScore;
        std::vector<std::pair<Ref<SceneObject>, Vec3>> start;
        Camera* camera = Camera::Main();
        bool moving = false;
        for (SceneObject* cube : FindAllWithTag("Cube")) {
            start.emplace_back(cube, cube->Position());
            if (cube->Parent() && cube->Parent()->GetComponent<ZhuoMove>()) moving = true;
            Vec3 at = camera->WorldToScreenPoint(cube->Position());
            if (at.z <= 0.f || at.x < ScreenMargin || at.x > 1080.f - ScreenMargin || at.y < HudBottom ||
                at.y > HudTop) {
                result.stable = false;
                result.why = fmt::format("block at {:.0f},{:.0f} off screen or under the HUD", at.x, at.y);
            }
        }
        result.bullets = Dorv_GameData::bulletNum;
        m_driver->Seconds(moving ? MovingStableSeconds : StableSeconds);
        if (!Stands()) {
            result.stable = false, result.why = "passed untouched";
        } else if (Dorv_GameData::currentLvScore != before) {
            result.stable = false, result.why = "scored untouched";
        } else if (!moving) {
            for (auto& [cube, at] : start) {
                if (!cube || glm::length(cube->Position() - at) > DriftLimit) {
                    result.stable = false;
                    result.why = "a block drifted untouched";
                    break;
                }
            }
        }
        if (!result.stable && std::getenv("PROVE_VERBOSE")) {
            for (auto& [cube, at] : start) {
                if (cube && glm::length(cube->Position() - at) <= DriftLimit) continue;
                std::fprintf(stderr, "moved %s from %.1f %.1f %.1f to %s\n", cube ? cube->Name().c_str() : "a block", at.x,
                             at.y, at.z,
                             cube ? fmt::format("{:.1f} {:.1f} {:.1f}", cube->Position().x, cube->Position().y,
                                                cube->Position().z).c_str()
                                  : "nothing: it is gone");
            }
        }
        if (!result.stable && std::getenv("PROVE_SHOT"))
            Shot(fmt::format("{}/unstable_{}_{}.png", std::getenv("PROVE_SHOT"), result.level, result.stage));
    }

    /// The player who taps the middle of each block in plain view, on fresh builds.
    void Aim(StageResult& result) {
        const auto tally = pa::cannon::prove::TapEachInView(
            *m_driver, [&] { Load(result.level, result.stage); }, std::getenv("PROVE_VERBOSE") != nullptr);
        result.inView = tally.inView;
        result.struck = tally.struck;
    }

    /// Shots the bot needs to pass, or -1.
    int Solve(int level, int stage, uint64_t seed, bool bank) {
        if (!bank) {
            Load(level, stage);
            Dorv_GameData::DoubleBulletNum = 0;
        }
        Dorv_GameData::bulletNum = ShotCap;
        std::mt19937 dice(uint32_t(seed * 7919 + uint64_t(level) * 31 + uint64_t(stage)));
        std::normal_distribution<float> error(0.f, 14.f + 4.f * float(seed));
        std::uniform_real_distribution<double> wait(0.0, 0.6);
        Camera* camera = Camera::Main();
        int shots = 0;
        double idle = 0.0;
        while (Stands() && shots < ShotCap && idle < VerdictSeconds * 3) {
            auto standing = Standing();
            if (standing.empty()) {
                m_driver->Seconds(0.5);
                idle += 0.5;
                continue;
            }
            // Greedy: the highest block, as a player knocks the top off first.
            SceneObject* target = *std::ranges::max_element(
                standing, {}, [](SceneObject* cube) { return cube->Position().y; });
            Vec3 at = camera->WorldToScreenPoint(AimPoint(*target));
            m_driver->Run(TapAt(at, error(dice), error(dice)));
            ++shots;
            m_driver->Seconds(SettleSeconds + wait(dice));
        }
        // Let blocks that are still falling land.
        for (double t = 0.0; Stands() && t < VerdictSeconds; t += 0.5) m_driver->Seconds(0.5);
        if (Stands() && std::getenv("PROVE_VERBOSE")) {
            for (SceneObject* cube : Standing())
                std::fprintf(stderr, "left standing: %s at %.1f %.1f %.1f\n", cube->Name().c_str(), cube->Position().x,
                             cube->Position().y, cube->Position().z);
        }
        if (Stands() && std::getenv("PROVE_SHOT")) {
            ClosePanels();
            m_driver->Run(fmt::format("shot {}/fail_{}_{}_{}.png", std::getenv("PROVE_SHOT"), level, stage, seed));
        }
        return Stands() ? -1 : shots;
    }

    /// The level's five stages in a row with proved bullets and real banking.
    int ThreeStars(int level, const std::map<std::pair<int, int>, int>& bullets, uint64_t seed) {
        Load(level, 1);
        for (int stage = 1; stage <= 5; ++stage) {
            if (stage > 1) {
                // The next stage builds 2 s after a pass.
                m_driver->Seconds(Dorv_GameData::littlePassTime + 0.1);
                if (!Stands()) return -1;
            }
            auto it = bullets.find({level, stage});
            const int given = it != bullets.end() ? it->second : Dorv_GameData::bulletNum;
            Dorv_GameData::bulletNum = given;
            std::mt19937 dice(uint32_t(seed * 104729 + uint64_t(level) * 13 + uint64_t(stage)));
            std::normal_distribution<float> error(0.f, 12.f);
            Camera* camera = Camera::Main();
            double idle = 0.0;
            int taps = 0;
            while (Stands() && Dorv_GameData::bulletNum > 0 && idle < VerdictSeconds * 3 && ++taps < ShotCap) {
                auto standing = Standing();
                if (standing.empty()) {
                    m_driver->Seconds(0.5);
                    idle += 0.5;
                    continue;
                }
                SceneObject* target = *std::ranges::max_element(
                    standing, {}, [](SceneObject* cube) { return cube->Position().y; });
                Vec3 at = camera->WorldToScreenPoint(AimPoint(*target));
                m_driver->Run(TapAt(at, error(dice), error(dice)));
                m_driver->Seconds(SettleSeconds);
            }
            for (double t = 0.0; Stands() && t < VerdictSeconds; t += 0.5) m_driver->Seconds(0.5);
            if (std::getenv("PROVE_VERBOSE"))
                std::fprintf(stderr, "three %d-%d given %d left %d double %d score %d stands %d\n", level, stage, given,
                             Dorv_GameData::bulletNum, Dorv_GameData::DoubleBulletNum, Dorv_GameData::currentLvScore, Stands());
            if (Stands()) return -1;
        }
        return Dorv_GameData::currentLvScore;
    }

private:
    std::unique_ptr<pa::drive::Driver> m_driver;
};

std::string Run(int first, int last, int seeds, std::map<std::pair<int, int>, int>& table, int worker) {
    std::string dir = fmt::format("/tmp/prove-cannon-{}-{}", getpid(), worker);
    std::filesystem::create_directories(dir);
    Log::SetEcho(false);
    Prover prover(dir);
    std::ostringstream out;
    for (int level = first; level <= last; ++level) {
        for (int stage = 1; stage <= 5; ++stage) {
            StageResult result{level, stage};
            prover.Check(result);
            prover.Aim(result);
            const bool aimed = pa::cannon::prove::AimTally{result.inView, result.struck}.Holds();
            int worst = 0;
            bool solved = true;
            for (int seed = 1; seed <= seeds; ++seed) {
                int shots = prover.Solve(level, stage, uint64_t(seed), false);
                result.shots.push_back(shots);
                if (shots < 0) solved = false;
                worst = std::max(worst, shots);
            }
            const int spare = (StageGen::SpareTarget(level) + 4) / 5;
            const int bullets = worst + spare + 3;  // A margin for the spread of aim.
            if (solved) table[{level, stage}] = bullets;
            if (std::getenv("PROVE_VERBOSE")) std::fprintf(stderr, "stage %d %d shots %d\n", level, stage, worst);
            out << fmt::format("stage {} {} stable {} solvable {} worst {} bullets {} aimed {} struck {} of {} {}\n",
                               level, stage, result.stable ? 1 : 0, solved ? 1 : 0, worst, bullets, aimed ? 1 : 0,
                               result.struck, result.inView, result.why);
        }
        // A level can earn three stars when some run of its five stages reaches the norm.
        int score = -1;
        for (int seed = 1; seed <= ThreeStarTries && score < Dorv_GameData::NormScore(level); ++seed)
            score = std::max(score, prover.ThreeStars(level, table, uint64_t(seed)));
        out << fmt::format("level {} score {} norm {} three {}\n", level, score,
                           Dorv_GameData::NormScore(level), score >= Dorv_GameData::NormScore(level) ? 1 : 0);
    }
    std::filesystem::remove_all(dir);
    return out.str();
}

/// Runs `use` with a prover of its own over a throwaway save folder; returns its exit code.
int WithProver(const std::function<int(Prover&)>& use) {
    const std::string dir = fmt::format("/tmp/prove-cannon-{}", getpid());
    std::filesystem::create_directories(dir);
    Log::SetEcho(false);
    int code = 0;
    {
        Prover prover(dir);
        code = use(prover);
    }
    std::filesystem::remove_all(dir);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1, last = Dorv_GameData::LevelCount, jobs = 3, seeds = 3;
    std::string write;
    std::vector<std::string> positional;
    if (argc == 3 && std::string(argv[1]) == "--yaml") {
        for (int level = 1; level <= Dorv_GameData::LevelCount; ++level)
            for (int stage = 1; stage <= Dorv_GameData::StagesPerLevel; ++stage)
                std::ofstream(fmt::format("{}/LV_{}{}.yaml", argv[2], level, stage))
                    << StageGen::ToYaml(StageGen::Generate(level, stage));
        return 0;
    }
    if (argc == 5 && std::string(argv[1]) == "--shot") {
        // Pictures a stage as it stands when built, for looking at the generator's work.
        return WithProver([&](Prover& prover) {
            prover.Load(std::stoi(argv[2]), std::stoi(argv[3]));
            prover.Shot(argv[4]);
            return 0;
        });
    }
    if (argc == 5 && std::string(argv[1]) == "--shots") {
        // Every stage of levels FIRST .. LAST as built, as DIR/LV_<level>_<stage>.png.
        return WithProver([&](Prover& prover) {
            for (int level = std::stoi(argv[2]); level <= std::stoi(argv[3]); ++level) {
                for (int stage = 1; stage <= Dorv_GameData::StagesPerLevel; ++stage) {
                    prover.Load(level, stage);
                    prover.Shot(fmt::format("{}/LV_{:03}_{}.png", argv[4], level, stage));
                }
            }
            return 0;
        });
    }
    if (argc == 4 && std::string(argv[1]) == "--stable") {
        // Only the untouched test of one stage, for looking into a stage that will not stand.
        return WithProver([&](Prover& prover) {
            StageResult result{std::stoi(argv[2]), std::stoi(argv[3])};
            prover.Check(result);
            std::printf("stage %d %d stable %d %s\n", result.level, result.stage, result.stable ? 1 : 0,
                        result.why.c_str());
            return result.stable ? 0 : 1;
        });
    }
    if (argc == 5 && std::string(argv[1]) == "--solve") {
        // The bot alone on one stage under the first N seeds.
        return WithProver([&](Prover& prover) {
            bool solved = true;
            for (int seed = 1; seed <= std::stoi(argv[4]); ++seed) {
                const int shots = prover.Solve(std::stoi(argv[2]), std::stoi(argv[3]), uint64_t(seed), false);
                std::printf("seed %d shots %d\n", seed, shots);
                solved &= shots >= 0;
            }
            return solved ? 0 : 1;
        });
    }
    if (argc == 4 && std::string(argv[1]) == "--aim") {
        // Only the player who taps the middle of each block in plain view.
        return WithProver([&](Prover& prover) {
            StageResult result{std::stoi(argv[2]), std::stoi(argv[3])};
            prover.Aim(result);
            std::printf("stage %d %d struck %d of %d\n", result.level, result.stage, result.struck, result.inView);
            return pa::cannon::prove::AimTally{result.inView, result.struck}.Holds() ? 0 : 1;
        });
    }
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--jobs" && i + 1 < argc) jobs = std::max(1, std::stoi(argv[++i]));
        else if (arg == "--seeds" && i + 1 < argc) seeds = std::max(1, std::stoi(argv[++i]));
        else if (arg == "--write" && i + 1 < argc) write = argv[++i];
        else if (arg == "--help") {
            std::puts("prove-cannon [FIRST [LAST]] [--jobs N] [--seeds N] [--write FILE]");
            return 0;
        } else positional.push_back(arg);
    }
    if (!positional.empty()) first = std::stoi(positional[0]);
    last = positional.size() > 1 ? std::stoi(positional[1]) : (positional.empty() ? last : first);
    first = std::clamp(first, 1, Dorv_GameData::LevelCount);
    last = std::clamp(last, first, Dorv_GameData::LevelCount);

    // One process per job: the engine keeps one world per process.
    const int count = last - first + 1;
    jobs = std::min(jobs, count);
    std::vector<std::pair<pid_t, int>> children;
    std::vector<std::string> files;
    for (int j = 0; j < jobs; ++j) {
        const int from = first + count * j / jobs;
        const int to = first + count * (j + 1) / jobs - 1;
        std::string file = fmt::format("/tmp/prove-cannon-{}-{}.txt", getpid(), j);
        files.push_back(file);
        pid_t pid = fork();
        if (pid == 0) {
            std::ofstream out(file);
            for (int level = from; level <= to; ++level) {
                std::map<std::pair<int, int>, int> table;
                out << Run(level, level, seeds, table, j) << std::flush;
            }
            std::_Exit(0);
        }
        children.emplace_back(pid, to - from + 1);
    }
    // Progress: levels whose result lines have arrived.
    int done = 0;
    while (done < count) {
        done = 0;
        for (const auto& file : files) {
            std::ifstream in(file);
            std::string line;
            while (std::getline(in, line)) done += line.starts_with("level ");
        }
        std::fprintf(stderr, "\rprove-cannon: %d/%d levels", done, count);
        std::fflush(stderr);
        bool alive = false;
        for (auto& [pid, levels] : children) alive |= waitpid(pid, nullptr, WNOHANG) == 0;
        if (!alive) break;
        sleep(1);
    }
    for (auto& [pid, levels] : children) waitpid(pid, nullptr, 0);
    std::fprintf(stderr, "\n");

    int stages = 0, stable = 0, solvable = 0, aimed = 0, levels = 0, three = 0, inView = 0, struck = 0;
    std::map<std::pair<int, int>, int> table = StageGen::ProvedBullets();
    for (const auto& file : files) {
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string kind;
            words >> kind;
            if (kind == "stage") {
                int level, stage, isStable, isSolvable, worst, bullets, isAimed, hits, seen;
                std::string label;
                words >> level >> stage >> label >> isStable >> label >> isSolvable >> label >> worst >> label >> bullets >>
                    label >> isAimed >> label >> hits >> label >> seen;
                ++stages, stable += isStable, solvable += isSolvable, aimed += isAimed;
                inView += seen, struck += hits;
                if (isSolvable) table[{level, stage}] = bullets;
                if (!isStable || !isSolvable || !isAimed) std::printf("%s\n", line.c_str());
            } else if (kind == "level") {
                int level, score, norm, isThree;
                std::string label;
                words >> level >> label >> score >> label >> norm >> label >> isThree;
                ++levels, three += isThree;
                if (!isThree) std::printf("%s\n", line.c_str());
            }
        }
        std::filesystem::remove(file);
    }
    std::printf("stages %d: stable %d, solvable %d, aimed %d (%d of %d blocks in view struck); levels %d: three "
                "stars %d\n",
                stages, stable, solvable, aimed, struck, inView, levels, three);
    if (!write.empty()) {
        std::ofstream out(write);
        out << StageGen::ProvedBulletsText(table);
    }
    return stable == stages && solvable == stages && aimed == stages && three == levels ? 0 : 1;
}
