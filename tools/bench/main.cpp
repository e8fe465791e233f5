// bench: plays each game's heaviest scene at 540 x 1124 and prints frame-time percentiles, the
// share of our own code, Bullet and GL, draw calls and peak memory. --json prints one line a
// case. --window plays each case in a real window as a player sees it instead, at the default
// window size and at 540 x 1124, and prints how game time keeps up with the wall clock.

#include "drive/Driver.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Data.h"
#include "engine/core/FramePacer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "cannon/play/Dorv_GameCol.h"
#include "cannon/play/Dorv_GameData.h"
#include "cannon/play/GunCol.h"
#include "cannon/play/StageGenerator.h"
#include "engine/render/Camera.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace engine;

struct Sample {
    double total, own, physics, draw;
    int drawCalls;
    size_t uploadBytes = 0;
    int batchRebuilds = 0;
};

struct Summary {
    std::string name;
    double frameMedian = 0, frameP99 = 0, ownMedian = 0, ownP99 = 0;
    double physicsMedian = 0, physicsP99 = 0, drawMedian = 0, drawP99 = 0;
    double ownShare = 0, maxFrame = 0;
    int drawCalls = 0;
    double rssMb = 0;
    double firstFrameMs = 0;
    double cpuMs = 0;  ///< Processor time of all threads (GL's included) a frame: load-proof.
    double uploadKb = 0;  ///< Sent to GL a frame, on average.
};

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t index = std::min(values.size() - 1, static_cast<size_t>(p * (values.size() - 1) + 0.5));
    return values[index];
}

/// Starts a new peak of resident memory, so that each case reports its own rather than the
/// highest of the cases before it (Linux: writing 5 to clear_refs resets VmHWM).
void ResetPeakRss() {
    malloc_trim(0);  // hand back what the last case freed first
    std::ofstream("/proc/self/clear_refs") << "5";
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double PeakRssMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024.0;  // kB
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

Summary Summarise(const std::string& name, const std::vector<Sample>& samples) {
    Summary s;
    s.name = name;
    std::vector<double> total, own, physics, draw;
    double ownSum = 0, totalSum = 0, uploadSum = 0;
    for (const Sample& sample : samples) {
        uploadSum += double(sample.uploadBytes) / 1024.0;
        total.push_back(sample.total);
        own.push_back(sample.own);
        physics.push_back(sample.physics);
        draw.push_back(sample.draw);
        ownSum += sample.own;
        totalSum += sample.total;
        s.drawCalls = std::max(s.drawCalls, sample.drawCalls);
        s.maxFrame = std::max(s.maxFrame, sample.total);
    }
    s.frameMedian = Percentile(total, 0.5);
    s.frameP99 = Percentile(total, 0.99);
    s.ownMedian = Percentile(own, 0.5);
    s.ownP99 = Percentile(own, 0.99);
    s.physicsMedian = Percentile(physics, 0.5);
    s.physicsP99 = Percentile(physics, 0.99);
    s.drawMedian = Percentile(draw, 0.5);
    s.drawP99 = Percentile(draw, 0.99);
    s.ownShare = totalSum > 0 ? ownSum / totalSum : 0;
    s.uploadKb = samples.empty() ? 0 : uploadSum / double(samples.size());
    s.rssMb = PeakRssMb();
    return s;
}

/// What a player sees of a case in a real window.
struct WindowFigures {
    double gamePerWall = 0;     ///< Game seconds per wall second.
    double drawsPerSecond = 0;
    double intervalP99Ms = 0;   ///< Between one drawn frame and the next.
    double cores = 0;           ///< Processor seconds of all threads per wall second.
};

/// Plays `seconds` of wall time in the window, with one play command a second of game time.
WindowFigures MeasureWindow(pa::drive::Driver& driver, double seconds, const std::vector<std::string>& play) {
    driver.Frames(60);  // a drawn second first, as Measure does
    driver.DrawTimes().clear();
    const double cpuBefore = CpuSeconds();
    const double start = WallSeconds();
    const uint64_t firstFrame = Time::FrameCount();
    uint64_t lastPlay = firstFrame;
    size_t next = 0;
    while (WallSeconds() - start < seconds && !driver.Host().QuitRequested()) {
        if (!play.empty() && Time::FrameCount() - lastPlay >= 60) {
            lastPlay = Time::FrameCount();
            driver.Run(play[next++ % play.size()]);
            continue;
        }
        driver.Frames(1);
    }
    const double wall = WallSeconds() - start;
    WindowFigures figures;
    figures.gamePerWall = double(Time::FrameCount() - firstFrame) / 60.0 / wall;
    figures.cores = (CpuSeconds() - cpuBefore) / wall;
    const std::vector<double>& draws = driver.DrawTimes();
    figures.drawsPerSecond = double(draws.size()) / wall;
    std::vector<double> intervals;
    double last = start;
    for (double at : draws) {
        intervals.push_back((at - last) * 1000.0);
        last = at;
    }
    figures.intervalP99Ms = Percentile(intervals, 0.99);
    return figures;
}

/// A display for --window: the one there is, or a 1080 x 1920 Xvfb of our own.
void EnsureDisplay() {
    // The tests set the offscreen driver for everything they start; a window needs a real one.
    if (const char* driver = std::getenv("SDL_VIDEODRIVER");
        driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy"))
        unsetenv("SDL_VIDEODRIVER");
    if (const char* display = std::getenv("DISPLAY"); display && *display) return;
    const std::string number = std::to_string(90 + getpid() % 9);
    const pid_t server = fork();
    if (server == 0) {
        // No reset when the last client leaves: each case's app opens the display anew.
        execlp("Xvfb", "Xvfb", (":" + number).c_str(), "-screen", "0", "1080x1920x24", "-nolisten",
               "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    const std::string socket = "/tmp/.X11-unix/X" + number;
    for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i) usleep(50000);
    if (!std::filesystem::exists(socket)) {
        std::fprintf(stderr, "bench: no display and Xvfb did not start (install xvfb)\n");
        std::exit(1);
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    static const pid_t kept = server;
    std::atexit([] { kill(kept, SIGTERM); });
}

/// Frames slower than this (milliseconds) are printed one by one with --trace.
double g_traceMs = 0;

std::vector<Sample> Measure(pa::drive::Driver& driver, int frames, const std::vector<std::string>& play) {
    // The setup's commands step the game without drawing, where the app draws every frame:
    // one drawn second first, so that what the first draws do (static batches for what has
    // come to rest, first uses of textures and glyphs) happens before, as it would in play.
    for (int i = 0; i < 60; ++i) {
        driver.Host().RequestDraw();
        driver.Host().Step(1.0 / 60.0);
    }
    std::vector<Sample> samples;
    size_t next = 0;
    for (int i = 0; i < frames; ++i) {
        if (!play.empty() && i % 60 == 0) {
            driver.Run(play[next++ % play.size()]);
            continue;
        }
        driver.Host().RequestDraw();
        driver.Host().Step(1.0 / 60.0);
        const auto& timing = driver.Host().LastTiming();
        const FrameStats& stats = Graphics::Stats();
        samples.push_back({timing.totalMs, timing.ownMs, timing.physicsMs, timing.drawMs, stats.drawCalls, stats.uploadBytes, stats.batchRebuilds});
        if (g_traceMs > 0 && timing.totalMs > g_traceMs) {
            std::printf("  frame %4d  %7.2f ms  own %6.2f  bullet %6.2f  gl %7.2f  calls %4d  triangles %7d  uploaded %7.1f kB  batches merged %d\n",
                        i, timing.totalMs, timing.ownMs, timing.physicsMs, timing.drawMs, stats.drawCalls, stats.triangles,
                        double(stats.uploadBytes) / 1024.0, stats.batchRebuilds);
        }
    }
    return samples;
}

/// Spins its object about y and slides it back and forth, for moving triggers.
class BenchMover final : public Component {
public:
    float phase = 0.f;
    void OnFrame() override {
        phase += Time::DeltaTime();
        Object().SetLocalPosition(m_origin + Vec3{std::sin(phase) * 20.f, 0.f, 0.f});
    }
    void OnStart() override { m_origin = Object().LocalPosition(); }

private:
    Vec3 m_origin{0.f};
};

/// 3,000 resting props (kinematic triggers) and 10 moving triggers, placed in or out of view.
void BuildProps(int count, bool outOfView) {
    auto mesh = Assets::Load<Mesh>("builtin/cube");
    auto material = std::make_shared<Material>();
    material->color = Color::Hex("#E8B86B");
    Ref<SceneObject> root = SceneObject::Create("Props");
    float offset = outOfView ? 5000.f : 0.f;
    for (int i = 0; i < count; ++i) {
        Ref<SceneObject> prop = SceneObject::Create("Prop", root);
        prop->SetLocalPosition({float(i % 60) * 3.f - 90.f + offset, 0.5f, float(i / 60) * 3.f - 75.f});
        auto& renderer = prop->AddComponent<MeshRenderer>();
        renderer.mesh = mesh;
        renderer.material = material;
        auto& collider = prop->AddComponent<BoxCollider>();
        collider.isTrigger = true;
        auto& body = prop->AddComponent<RigidBody>();
        body.isKinematic = true;
    }
    for (int i = 0; i < 10; ++i) {
        Ref<SceneObject> mover = SceneObject::Create("Mover", root);
        mover->SetLocalPosition({0.f, 0.5f, float(i) * 15.f - 70.f});
        auto& sphere = mover->AddComponent<SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = 2.f;
        mover->AddComponent<RigidBody>().isKinematic = true;
        mover->AddComponent<BenchMover>();
    }
}

void Print(const Summary& s, bool json) {
    if (json) {
        std::printf("%s\n", fmt::format(R"({{"case":"{}","frame_ms_median":{:.3f},"frame_ms_p99":{:.3f},"own_ms_median":{:.3f},"own_ms_p99":{:.3f},"bullet_ms_median":{:.3f},"bullet_ms_p99":{:.3f},"gl_ms_median":{:.3f},"gl_ms_p99":{:.3f},"own_share":{:.3f},"max_frame_ms":{:.3f},"draw_calls":{},"rss_mb":{:.1f},"first_frame_ms":{:.1f},"cpu_ms_per_frame":{:.2f},"upload_kb_per_frame":{:.1f}}})",
                                        s.name, s.frameMedian, s.frameP99, s.ownMedian, s.ownP99, s.physicsMedian, s.physicsP99, s.drawMedian, s.drawP99, s.ownShare, s.maxFrame, s.drawCalls, s.rssMb, s.firstFrameMs, s.cpuMs, s.uploadKb).c_str());
    } else {
        std::printf("%-22s frame %6.2f / %6.2f ms  own %5.2f / %5.2f ms (%4.1f%%)  bullet %5.2f / %5.2f  gl %6.2f / %6.2f  calls %4d  rss %6.1f MB  first frame %4.0f ms  worst %5.1f ms  cpu %6.1f ms  upload %6.1f kB\n",
                    s.name.c_str(), s.frameMedian, s.frameP99, s.ownMedian, s.ownP99, s.ownShare * 100, s.physicsMedian, s.physicsP99, s.drawMedian, s.drawP99, s.drawCalls, s.rssMb, s.firstFrameMs, s.maxFrame, s.cpuMs, s.uploadKb);
    }
    std::fflush(stdout);
}

/// What a case finds saved when its scene opens: files written into its save folder as they
/// stand (`save:`, file name to text) and preference values (`prefs:`, a whole number, a number
/// or a text).
struct SavedState {
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::pair<std::string, std::string>> prefs;
};

/// A fresh, empty save folder for one case, so that no case plays on what another one or a
/// player saved.
std::string FreshSaveFolder(const std::string& name) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "pocket-arcade-bench" / name;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
    return folder.string();
}

void WriteSavedState(const std::string& folder, const SavedState& state) {
    for (const auto& [file, text] : state.files) Files::WriteFileAtomic(folder + "/" + file, text);
    if (state.prefs.empty()) return;
    Files::SetDataDir(folder);
    Prefs::Load();
    for (const auto& [key, text] : state.prefs) {
        char* end = nullptr;
        const long whole = std::strtol(text.c_str(), &end, 10);
        if (!text.empty() && *end == '\0') {
            Prefs::SetInt(key, static_cast<int>(whole));
            continue;
        }
        const float number = std::strtof(text.c_str(), &end);
        if (!text.empty() && *end == '\0') {
            Prefs::SetFloat(key, number);
        } else {
            Prefs::SetString(key, text);
        }
    }
    Prefs::Save();
}

/// Runs `body` in a child process and waits for it. Each case thus starts from a fresh process:
/// its memory peak is its own, not what the assets, caches and heap of the cases before it
/// left behind.
bool g_oneProcess = false;  ///< --one-process: every case in this process, for profilers.

void InChildProcess(const std::function<void()>& body) {
    std::fflush(nullptr);
    const pid_t child = g_oneProcess ? -1 : fork();
    if (child < 0) {
        body();
        return;
    }
    if (child == 0) {
        body();
        std::fflush(nullptr);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "bench: a case ended abnormally\n");
}

/// Opens a case's scene as the hub opens a game: in an engine already running, so that the
/// first frame is the scene's own and not the engine's start. Milliseconds from the request to
/// the end of the scene's first drawn frame.
double OpenScene(pa::drive::Driver& driver, const std::string& scene) {
    const auto start = std::chrono::steady_clock::now();
    bool changed = false;
    const int listener = Scenes::AddChangedListener([&](const std::string&, const std::string&) { changed = true; });
    Scenes::Load(scene);
    for (int frame = 0; frame < 600 && !changed; ++frame) {
        driver.Host().RequestDraw();
        driver.Host().Step(1.0 / 60.0);
    }
    Scenes::RemoveChangedListener(listener);
    driver.Host().RequestDraw();
    driver.Host().Step(1.0 / 60.0);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void SwitchGlowOff() {
    for (Camera* camera : FindObjectsOfType<Camera>(/*includeHidden=*/true)) camera->glow = false;
}

}  // namespace

int main(int argc, char** argv) {
    auto started = std::chrono::steady_clock::now();
    CLI::App cli{"Frame-time figures of each game's heaviest scene"};
    bool json = false;
    int frames = 600;
    std::string only;
    cli.add_flag("--json", json, "One JSON line a case");
    cli.add_option("--frames", frames, "Frames measured a case");
    cli.add_option("--case", only, "Run only this case");
    cli.add_option("--trace", g_traceMs, "Print each frame slower than this many milliseconds");
    cli.add_flag("--one-process", g_oneProcess, "Run every case in this process (for profilers); peaks then add up");
    bool firstFrameOnly = false;
    cli.add_flag("--first-frame", firstFrameOnly, "Stop each case after its first frame and print only its time and memory (for profiling start-up)");
    bool window = false;
    double windowSeconds = 10;
    cli.add_flag("--window", window, "Play each case in a real window (under Xvfb without a display), at the default size and at 540 x 1124");
    cli.add_option("--seconds", windowSeconds, "With --window: wall seconds measured a case and size");
    bool noGlow = false;
    cli.add_flag("--no-glow", noGlow, "Switch every camera's glow off once a case's scene is open, to see what the glow costs");
    CLI11_PARSE(cli, argc, argv);
    if (window) EnsureDisplay();

    Components::Register<BenchMover>();
    auto run = [&](const std::string& name, pa::app::Options options, const std::vector<std::string>& setup,
                   const std::vector<std::string>& play, const std::function<void()>& build,
                   const SavedState& saved = {}) {
        if (!only.empty() && only != name) return;
        if (window) {
            // The window opens at its default size for the display, then at the bench's size.
            for (const auto& [width, height] : {std::pair{0, 0}, std::pair{540, 1124}}) {
                InChildProcess([&] {
                    options.width = width;
                    options.height = height;
                    options.dataDir = FreshSaveFolder(name);
                    WriteSavedState(options.dataDir, saved);
                    const std::string scene = options.scene;
                    options.scene = "BenchEmpty";
                    pa::drive::Driver driver(options, /*window=*/true);
                    OpenScene(driver, scene);
                    if (noGlow) SwitchGlowOff();
                    if (build) build();
                    for (const std::string& line : setup) {
                        auto result = driver.Run(line);
                        if (!result.ok) std::fprintf(stderr, "bench: %s: %s: %s\n", name.c_str(), line.c_str(), result.error.c_str());
                    }
                    const WindowFigures f = MeasureWindow(driver, windowSeconds, play);
                    const std::string size = fmt::format("{}x{}", Screen::PixelWidth(), Screen::PixelHeight());
                    if (json) {
                        std::printf("%s\n", fmt::format(R"({{"case":"{}","window":"{}","game_per_wall":{:.3f},"draws_per_second":{:.1f},"interval_ms_p99":{:.1f},"cores":{:.2f}}})",
                                                        name, size, f.gamePerWall, f.drawsPerSecond, f.intervalP99Ms, f.cores).c_str());
                    } else {
                        std::printf("%-24s window %-9s  game %.3f s/s  drawn %5.1f fps  interval p99 %5.1f ms  cores %4.2f\n",
                                    name.c_str(), size.c_str(), f.gamePerWall, f.drawsPerSecond, f.intervalP99Ms, f.cores);
                    }
                    std::fflush(stdout);
                });
            }
            return;
        }
        InChildProcess([&] {
            options.width = 540;
            options.height = 1124;
            options.dataDir = FreshSaveFolder(name);
            WriteSavedState(options.dataDir, saved);
            const std::string scene = options.scene;
            options.scene = "BenchEmpty";
            const auto engineStart = std::chrono::steady_clock::now();
            pa::drive::Driver driver(options);
            const double engineMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - engineStart).count();
            ResetPeakRss();
            const double firstFrame = OpenScene(driver, scene);
            if (noGlow) SwitchGlowOff();
            if (firstFrameOnly) {
                std::printf("%-22s first frame %4.0f ms  rss %6.1f MB  (engine start before it %4.0f ms)\n", name.c_str(), firstFrame, PeakRssMb(), engineMs);
                return;
            }
            if (build) build();
            for (const std::string& line : setup) {
                auto result = driver.Run(line);
                if (!result.ok) std::fprintf(stderr, "bench: %s: %s: %s\n", name.c_str(), line.c_str(), result.error.c_str());
            }
            const double cpuBefore = CpuSeconds();
            Summary summary = Summarise(name, Measure(driver, frames, play));
            summary.cpuMs = (CpuSeconds() - cpuBefore) * 1000.0 / std::max(frames, 1);
            summary.firstFrameMs = firstFrame;
            Print(summary, json);
        });
    };

    pa::app::Options engineOptions;
    engineOptions.scene = "BenchEmpty";
    run("props-3000", engineOptions, {"wait 1"}, {}, [] { BuildProps(3000, false); });
    run("props-12000-out-of-view", engineOptions, {"wait 1"}, {}, [] {
        BuildProps(3000, false);
        BuildProps(9000, true);
    });

    // The cannon's largest stage that holds a bomb, collapsing under a double shot at the bomb.
    {
        pa::app::Options options;
        options.scene = "Dorv_GameScence";
        int level = 1, stage = 1, most = 0;
        for (int l = 1; l <= pa::cannon::Dorv_GameData::LevelCount; ++l) {
            for (int st = 1; st <= 5; ++st) {
                const auto plan = pa::cannon::StageGen::Generate(l, st);
                bool bomb = false;
                for (const auto& table : plan.tables)
                    for (const auto& block : table.blocks) bomb |= block.kind == pa::cannon::BlockKind::Bomb;
                if (bomb && plan.BlockCount() > most) most = plan.BlockCount(), level = l, stage = st;
            }
        }
        run("cannon-largest-stage", options, {"wait 0.6"}, {}, [level, stage] {
            using namespace pa::cannon;
            if (SceneObject* canvas = FindObject("Canvas")) {
                canvas->Child(1).SetActive(false);
                canvas->Child(0).SetActive(true);
            }
            Dorv_GameData::currentBigLv = level;
            Dorv_GameData::currentLittleLv = stage;
            Dorv_GameCol::Instance()->LoadLV(level, stage);
            Dorv_GameData::DoubleBulletNum = 5;
            auto* gun = FindObject("Player")->GetComponent<GunCol>();
            for (SceneObject* cube : FindAllWithTag("Cube")) {
                if (cube->Name() != "ZhaDan") continue;
                const Vec3 at = Camera::Main()->WorldToScreenPoint(cube->Position());
                gun->SetPointer({at.x, at.y});
                gun->Fire();
                break;
            }
        });
    }

    // Without drawing: how much faster than real time a scene runs.
    if (!window && (only.empty() || only == "headless-speed")) {
        InChildProcess([&] {
            pa::app::Options options;
            options.scene = "EngineDemo";
            options.dataDir = FreshSaveFolder("headless-speed");
            ResetPeakRss();
            pa::drive::Driver driver(options);
            driver.Frames(60);  // the tower stands asleep: an ordinary scene at rest
            std::vector<Sample> samples;
            auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < 600; ++i) {
                driver.Host().Step(1.0 / 60.0);
                const auto& timing = driver.Host().LastTiming();
                samples.push_back({timing.totalMs, timing.ownMs, timing.physicsMs, timing.drawMs, 0});
            }
            double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            double speed = 10.0 / std::max(seconds, 1e-6);
            if (json) {
                // The fields every case carries, then the speed.
                Summary s = Summarise("headless-speed", samples);
                std::printf("%s\n", fmt::format(R"({{"case":"{}","frame_ms_median":{:.3f},"frame_ms_p99":{:.3f},"own_ms_median":{:.3f},"own_ms_p99":{:.3f},"own_share":{:.3f},"rss_mb":{:.1f},"times_real_time":{:.1f}}})",
                                                s.name, s.frameMedian, s.frameP99, s.ownMedian, s.ownP99, s.ownShare, s.rssMb, speed).c_str());
            } else {
                std::printf("%-22s %.1f times real time without drawing (EngineDemo)\n", "headless-speed", speed);
            }
        });
    }

    std::ifstream in(std::string(PA_ASSET_DIR) + "/../tools/bench/cases.yaml");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Data cases = Data::Parse(text, "tools/bench/cases.yaml");
    for (const Data& item : cases["cases"].Items()) {
        pa::app::Options options;
        options.scene = item["scene"].Text();
        options.hub = item["hub"].IsNull() ? false : item["hub"].AsBool();
        for (const Data& pair : item["host"].Items()) {
            auto equals = pair.Text().find('=');
            options.host.emplace_back(pair.Text().substr(0, equals), pair.Text().substr(equals + 1));
        }
        std::vector<std::string> setup, play;
        for (const Data& line : item["setup"].Items()) setup.push_back(line.Text());
        for (const Data& line : item["play"].Items()) play.push_back(line.Text());
        SavedState saved;
        for (const auto& [file, text] : item["save"].Entries()) saved.files.emplace_back(file, text.Text());
        for (const auto& [key, value] : item["prefs"].Entries()) saved.prefs.emplace_back(key, value.Text());
        run(item["case"].Text(), options, setup, play, nullptr, saved);
    }
    double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!json) std::printf("bench took %.1f s\n", total);
    return 0;
}
