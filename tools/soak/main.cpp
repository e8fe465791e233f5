// soak: long headless runs that prove the app as a whole.
//
//   soak monkey [app options] --minutes M   random play for M minutes of game time; fails on an
//                                           error logged, a crash, or a screen the monkey could
//                                           not leave (one where it stayed --stuck minutes and
//                                           the back key offers no way out; when it offers to
//                                           quit, the app is opened again)
//   soak trips [app options] --trips N      hub -> game -> hub N times by real input, a game card
//                                           at a time; fails when memory or live objects at the
//                                           hub grew by more than 5% from the round of cards
//                                           ending with the fifth trip to the last round
//
// Both print one line a game minute (or a trip) and a summary; the exit code says whether the
// run passed.

#include "drive/Driver.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace engine;

/// The scenes each game plays in; reaching one of them counts as reaching the game.
struct Game {
    const char* name;
    std::vector<std::string> scenes;
};

const std::vector<Game>& Games() {
    static const std::vector<Game> games = {
        {"hole", {"GameScene_Classic", "GameScene_Battle", "GameScene_Single"}},
        {"helix", {"HelixScene"}},
        {"runner", {"RushScene"}},
        {"stacking", {"Tessarun"}},
        {"brick", {"BrickWorld1", "GuideScence"}},
        {"block", {"BuildingBlock"}},
        {"cannon", {"Dorv_GameScence"}},
    };
    return games;
}

/// Resident memory in kilobytes.
long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

/// Scene objects, hidden and kept ones included, and the components on them.
long LiveObjects() {
    long count = 0;
    for (SceneObject* object : AllObjects(true)) count += 1 + static_cast<long>(object->Components().size());
    return count;
}

std::string Joined(const std::vector<std::string>& lines, size_t most) {
    std::string out;
    for (size_t i = 0; i < lines.size() && i < most; ++i) out += "    " + lines[i] + "\n";
    return out;
}

/// Takes --minutes, --trips and --stuck off the command line; the rest are the app's options.
double TakeNumber(int& argc, char** argv, const char* name, double fallback) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0) {
            double value = std::atof(argv[i + 1]);
            for (int j = i; j + 2 <= argc; ++j) argv[j] = argv[j + 2];
            argc -= 2;
            return value;
        }
    }
    return fallback;
}

/// Whether the back key offers a way out of the screen: the scene changes or the app asks
/// whether to quit.
bool BackKeyLeads(pa::drive::Driver& driver) {
    const std::string scene = Scenes::Current();
    if (!driver.RunAll({"key escape", "wait 1"}).ok) return false;
    if (Scenes::Current() != scene || driver.Host().QuitRequested()) return true;
    for (const std::string& text : driver.ShownTexts()) {
        if (text.find("确定要退出吗") != std::string::npos) return true;
    }
    return false;
}

int Monkey(const pa::app::Options& startOptions, double minutes, double stuckMinutes) {
    pa::app::Options options = startOptions;
    auto driver = std::make_unique<pa::drive::Driver>(options);
    if (!driver->StartError().empty()) {
        std::printf("FAIL: an error was logged while starting: %s\n", driver->StartError().c_str());
        return 1;
    }
    int reopened = 0;
    std::map<std::string, double> secondsIn;  // game time spent in each scene
    std::string scene = Scenes::Current();
    double sinceChange = 0;
    double longestStay = 0;
    std::string longestScene;
    const int seconds = static_cast<int>(minutes * 60);
    for (int second = 1; second <= seconds; ++second) {
        pa::drive::Result result = driver->Run("monkey 1");
        if (!result.ok) {
            std::printf("FAIL at %d s in %s: %s\n", second, Scenes::Current().c_str(), result.error.c_str());
            return 1;
        }
        const std::string now = Scenes::Current();
        secondsIn[now] += 1;
        if (now != scene) {
            scene = now;
            sinceChange = 0;
        } else {
            sinceChange += 1;
        }
        if (sinceChange > longestStay) {
            longestStay = sinceChange;
            longestScene = now;
        }
        if (sinceChange >= stuckMinutes * 60) {
            const std::string texts = Joined(driver->ShownTexts(), 20), buttons = Joined(driver->Pressables(), 20);
            if (!BackKeyLeads(*driver)) {
                std::printf("FAIL at %d s: stuck in %s for %.0f minutes, and the back key leads nowhere\n"
                            "  texts:\n%s  buttons:\n%s",
                            second, now.c_str(), stuckMinutes, texts.c_str(), buttons.c_str());
                return 1;
            }
            if (Scenes::Current() != now) {
                std::printf("left %s by the back key after %.0f minutes\n", now.c_str(), stuckMinutes);
                scene = Scenes::Current();
                sinceChange = 0;
                continue;
            }
            // A screen the monkey cannot finish but the back key offers to quit: a player would
            // quit and open the app again, and so does the monkey.
            std::printf("reopened at %d s after %.0f minutes in %s (the back key offers to quit)\n", second,
                        stuckMinutes, now.c_str());
            ++reopened;
            driver.reset();
            options.seed += 1000;
            driver = std::make_unique<pa::drive::Driver>(options);
            if (!driver->StartError().empty()) {
                std::printf("FAIL: an error was logged while reopening: %s\n", driver->StartError().c_str());
                return 1;
            }
            scene = Scenes::Current();
            sinceChange = 0;
        }
        if (second % 60 == 0) {
            std::printf("minute %d: %s, %ld MB, %ld objects\n", second / 60, now.c_str(), ResidentKb() / 1024, LiveObjects());
            std::fflush(stdout);
        }
    }
    std::set<std::string> reached;
    for (const Game& game : Games()) {
        for (const std::string& name : game.scenes) {
            if (secondsIn.count(name)) reached.insert(game.name);
        }
    }
    std::string scenes;
    for (const auto& [name, time] : secondsIn) scenes += fmt::format(" {}={:.0f}s", name, time);
    std::string games;
    for (const std::string& name : reached) games += " " + name;
    std::printf("scenes:%s\n", scenes.c_str());
    std::printf("games reached (%zu of %zu):%s\n", reached.size(), Games().size(), games.c_str());
    std::printf("longest stay: %.0f s in %s; reopened %d times\n", longestStay, longestScene.c_str(), reopened);
    std::printf("PASS %.1f minutes of game time\n", minutes);
    return 0;
}

/// The hub's game cards, each with the button that brings its game back to the hub.
const std::vector<std::string> Cards = {"murvoBtn", "kelbBtn", "DorvBtn", "ZarnBtn"};

/// The first shown, pressable button whose name, in lower case, is one of `names` or holds
/// `part`.
std::optional<std::string> ButtonNamed(pa::drive::Driver& driver, const std::vector<std::string>& names,
                                       const std::string& part = {}) {
    for (const std::string& line : driver.Pressables()) {
        if (line.find("(off)") != std::string::npos) continue;
        std::string path = line.substr(0, line.find(" at "));
        std::string lower;
        for (char c : path.substr(path.rfind('/') + 1)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (std::find(names.begin(), names.end(), lower) != names.end()) return path;
        if (!part.empty() && lower.find(part) != std::string::npos) return path;
    }
    return std::nullopt;
}

/// The shown back button of the game's home screen, closing what covers it (a sign-in card, a
/// notice) on the way.
std::optional<std::string> BackButton(pa::drive::Driver& driver) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (auto back = ButtonNamed(driver, {"btnback", "backbtn"})) return back;
        if (auto close = ButtonNamed(driver, {}, "close")) {
            if (!driver.RunAll({"tap " + *close, "wait 0.5"}).ok) return std::nullopt;
        } else if (!driver.Run("wait 0.5").ok) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

/// Taps through one trip; the reason when it went wrong.
std::string Trip(pa::drive::Driver& driver, const std::string& card) {
    pa::drive::Result result = driver.RunAll({"tap " + card, "wait 5"});
    if (!result.ok) return result.error;
    if (Scenes::Current() == "MainScene") return card + " did not leave the hub";
    std::optional<std::string> back = BackButton(driver);
    if (!back) return "no back button in " + Scenes::Current() + ":\n" + Joined(driver.Pressables(), 30);
    if (!(result = driver.RunAll({"tap " + *back, "wait 3"})).ok) return result.error;
    if (Scenes::Current() != "MainScene") return "back from " + card + " ended in " + Scenes::Current();
    return {};
}

int Trips(pa::drive::Driver& driver, int trips) {
    pa::drive::Result result = driver.Run("wait 3");
    if (!result.ok || Scenes::Current() != "MainScene") {
        std::printf("FAIL: the trips start at the hub, not %s %s\n", Scenes::Current().c_str(), result.error.c_str());
        return 1;
    }
    // Memory at the hub depends on which game was left last, so each figure is the largest of
    // one round of all the cards: the round that ends with the fifth trip, and the last one.
    const int round = static_cast<int>(Cards.size());
    long rssAtFifth = 0, objectsAtFifth = 0, rss = 0, objects = 0;
    for (int trip = 1; trip <= trips; ++trip) {
        const std::string& card = Cards[static_cast<size_t>(trip - 1) % Cards.size()];
        std::string problem = Trip(driver, card);
        if (!problem.empty()) {
            std::printf("FAIL on trip %d (%s): %s\n", trip, card.c_str(), problem.c_str());
            return 1;
        }
        const long rssNow = ResidentKb();
        const long objectsNow = LiveObjects();
        if (trip > 5 - round && trip <= 5) {
            rssAtFifth = std::max(rssAtFifth, rssNow);
            objectsAtFifth = std::max(objectsAtFifth, objectsNow);
        }
        if (trip > trips - round) {
            rss = std::max(rss, rssNow);
            objects = std::max(objects, objectsNow);
        }
        std::printf("trip %d (%s): %ld kB, %ld objects\n", trip, card.c_str(), rssNow, objectsNow);
        std::fflush(stdout);
    }
    const double rssGrowth = rssAtFifth ? double(rss - rssAtFifth) / double(rssAtFifth) : 0;
    const double objectGrowth = objectsAtFifth ? double(objects - objectsAtFifth) / double(objectsAtFifth) : 0;
    std::printf("trips 2-5: %ld kB, %ld objects; trips %d-%d: %ld kB (%+.1f%%), %ld objects (%+.1f%%)\n",
                rssAtFifth, objectsAtFifth, trips - round + 1, trips, rss, rssGrowth * 100, objects,
                objectGrowth * 100);
    const bool pass = rssGrowth <= 0.05 && objectGrowth <= 0.05;
    std::printf("%s\n", pass ? "PASS" : "FAIL: grew by more than 5%");
    return pass ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || (std::strcmp(argv[1], "monkey") != 0 && std::strcmp(argv[1], "trips") != 0)) {
        std::fprintf(stderr, "usage: soak monkey|trips [--minutes M] [--stuck M] [--trips N] [app options]\n");
        return 2;
    }
    const std::string mode = argv[1];
    argv[1] = argv[0];
    ++argv;
    --argc;
    const double minutes = TakeNumber(argc, argv, "--minutes", 10);
    const double stuck = TakeNumber(argc, argv, "--stuck", 10);
    const int trips = static_cast<int>(TakeNumber(argc, argv, "--trips", 50));
    pa::app::Options options;
    if (auto code = pa::app::Parse(argc, argv, options, "soak")) return *code;
    Log::SetEcho(false);
    try {
        if (mode == "monkey") return Monkey(options, minutes, stuck);
        pa::drive::Driver driver(options);
        if (!driver.StartError().empty()) {
            std::printf("FAIL: an error was logged while starting: %s\n", driver.StartError().c_str());
            return 1;
        }
        return Trips(driver, trips);
    } catch (const std::exception& error) {
        std::printf("FAIL: %s\n", error.what());
        return 1;
    }
}
