/*
 * Plays the app from text commands by turning each into injected input and stepped frames. Run
 * splits a line and hands it to Execute, which picks the command; a target goes through Locate and
 * ScreenPointOf to become a screen point, the input is injected there, and Frames steps the host
 * so that the app sees it. A press stays in m_pressed for the move and release commands that
 * follow. Run also watches the log, so a command that worked but caused a logged error still
 * fails. While a quit is requested, Frames steps nothing.
 */
#include "drive/Driver.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

#include <fmt/format.h>

#include <algorithm>
#include <thread>
#include <chrono>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace engine::Application {
// Monkey calls this to go on after a quit request, since Frames steps nothing while one stands.
void ResetQuit();
}

namespace pa::drive {

using namespace engine;

namespace {
// Seconds, move, until and Monkey turn seconds into frames with a literal 60.0, so a new rate here
// must be carried over to them.
constexpr double kFrame = 1.0 / 60.0;

// Runs of blanks count as one separator and there is no quoting, which is why Run passes the raw
// remainder of the line along with the words. A blank line gives an empty vector.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

// Matches whole path parts only: "Ads" fits "Canvas/Ads" but not "Canvas/NoAds", where the
// character before the tail is 'o' and not '/'. The size test comes first so that the index cannot
// wrap below zero.
bool EndsWithPath(const std::string& path, const std::string& tail) {
    if (path == tail) return true;
    return path.size() > tail.size() && path.ends_with(tail) && path[path.size() - tail.size() - 1] == '/';
}

/// The whole text as a number, or nullopt.
std::optional<double> ParseNumber(const std::string& text) {
    try {
        size_t used = 0;
        double value = std::stod(text, &used);
        // stod stops quietly at the first character it cannot use: "3s" reads as 3 with one of two
        // characters used, and is refused here.
        if (used != text.size()) return std::nullopt;
        return value;
    } catch (...) {
        return std::nullopt;
    }
}

// Both halves must be used up in full: "120,340" gives {120, 340}, while "12a,5" stops after two
// of three characters and gives nullopt. Locate then takes such text as a path.
std::optional<Vec2> ParsePoint(const std::string& text) {
    auto comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    try {
        size_t used = 0;
        float x = std::stof(text.substr(0, comma), &used);
        if (used != comma) return std::nullopt;
        float y = std::stof(text.substr(comma + 1), &used);
        if (used != text.size() - comma - 1) return std::nullopt;
        return Vec2{x, y};
    } catch (...) {
        return std::nullopt;
    }
}
}  // namespace

std::optional<Vec2> ScreenPointOf(const SceneObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) {
        Canvas* canvas = Canvas::Of(object);
        // Widgets of a world canvas stand in the scene, so their place comes from the camera. With
        // no main camera they fall through to the rectangle's centre.
        if (canvas && canvas->mode == CanvasMode::World) {
            if (Camera* camera = Camera::Main()) {
                Vec3 screen = camera->WorldToScreenPoint(object.Position());
                return Vec2{screen.x, screen.y};
            }
        }
        return rect->ScreenRect().Center();
    }
    if (Camera* camera = Camera::Main()) {
        Vec3 screen = camera->WorldToScreenPoint(object.Position());
        // A point behind the camera would still yield an x and y, so only a positive depth counts
        // as a place on the screen.
        if (screen.z > 0.f) return Vec2{screen.x, screen.y};
    }
    return std::nullopt;
}

Driver::Driver(const app::Options& options, bool window)
    : m_clock(std::make_shared<VirtualClock>()), m_window(window) {
    app::Prepare(options);
    EngineOptions engineOptions;
    engineOptions.headless = !window;
    engineOptions.drawFrames = window;
    engineOptions.audio = false;
    engineOptions.paced = window;
    engineOptions.windowWidth = options.width;
    engineOptions.windowHeight = options.height;
    // A seed of 0 counts as not given, so all runs without one share the seed 1.
    engineOptions.seed = options.seed ? options.seed : 1;
    engineOptions.dataDir = options.dataDir;
    engineOptions.startScene = options.scene;
    engineOptions.clock = m_clock;
    int errorsBefore = Log::ErrorCount();
    // Only the first error is kept, since later ones are often its consequences.
    int sink = Log::AddSink([this](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error && m_startError.empty()) m_startError = std::string(text);
    });
    try {
        m_host = std::make_unique<EngineHost>(engineOptions);
        // One frame runs while the sink is still in place, so errors logged in that first step
        // count as start-up errors.
        Frames(1);
    } catch (...) {
        // The sink captures this, and a throwing constructor leaves no object behind. Left in
        // place, it would write into a dead m_startError at the next logged error.
        Log::RemoveSink(sink);
        throw;
    }
    Log::RemoveSink(sink);
    if (Log::ErrorCount() == errorsBefore) m_startError.clear();
}

// Members are destroyed in reverse order of declaration, so the host goes before the driver lets
// go of the pacer and the clock.
Driver::~Driver() = default;

// With no window this runs exactly count steps unless a quit is requested on the way; zero or less
// does nothing.
void Driver::Frames(int count) {
    if (!m_window) {
        for (int i = 0; i < count && !m_host->QuitRequested(); ++i) m_host->Step(kFrame);
        return;
    }
    for (int done = 0; done < count && !m_host->QuitRequested();) {
        if (!Graphics::PumpEvents()) break;
        // One turn may run several due steps, so the total can pass count: when 2 are asked and
        // the first turn runs 3, the loop ends at 3.
        const int ran = m_host->StepDueFrames(m_pacer, WallSeconds());
        if (ran == 0) {
            // With no step due, the thread sleeps until the next one instead of spinning, and the
            // turn leaves no draw time.
            std::this_thread::sleep_for(std::chrono::duration<double>(m_pacer.SecondsToNextStep(WallSeconds())));
            continue;
        }
        done += ran;
        m_drawTimes.push_back(WallSeconds());
    }
}

// Rounds to the nearest frame but runs at least one: 0.02 s is 1.2 frames and runs 1, and 0 s also
// runs 1.
void Driver::Seconds(double seconds) { Frames(std::max(1, static_cast<int>(seconds * 60.0 + 0.5))); }

// On a failure the result still holds the output of every line run so far, the failing one
// included, and the error starts with the line's text.
Result Driver::RunAll(const std::vector<std::string>& lines) {
    Result all;
    for (const std::string& line : lines) {
        Result one = Run(line);
        all.output += one.output;
        if (!one.ok) {
            all.ok = false;
            all.error = line + ": " + one.error;
            return all;
        }
    }
    return all;
}

// Wraps Execute so that callers get a Result whether the command returned a failure, threw a
// standard exception or merely caused an error to be logged. Blank lines and lines starting with
// '#' succeed without doing anything.
Result Driver::Run(const std::string& line) {
    auto words = Split(line);
    if (words.empty() || words[0][0] == '#') return {};
    std::string rest;
    if (auto space = line.find_first_of(" \t", line.find(words[0])); space != std::string::npos) {
        // Leading blanks go but inner and trailing ones stay: "type  a  b" gives "a  b". When only
        // blanks follow the command, the start is line.size() and rest is empty.
        rest = line.substr(line.find_first_not_of(" \t", space) == std::string::npos ? line.size() : line.find_first_not_of(" \t", space));
    }
    int errorsBefore = Log::ErrorCount();
    std::string lastError;
    int sink = Log::AddSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) lastError = std::string(text);
    });
    Result result;
    try {
        result = Execute(words, rest);
    } catch (const std::exception& error) {
        result.ok = false;
        result.error = error.what();
    }
    // The sink holds references to locals of this call, so it must be removed before Run returns.
    Log::RemoveSink(sink);
    // A command's own failure keeps its message; a logged error only turns a success into a
    // failure, and the output is kept.
    if (result.ok && !m_expectErrors && Log::ErrorCount() > errorsBefore) {
        result.ok = false;
        result.error = "an error was logged: " + lastError;
    }
    return result;
}

// The extra frame carries the wait past the end of the grace time: with 0.5 s left, 31 frames run
// instead of 30.
void Driver::WaitUntilItTakesPresses(Vec2 point) {
    // As a person does, who sees a window open before pressing it.
    if (const double left = EventSystem::PressGraceLeft(point); left > 0.0) Seconds(left + kFrame);
}

// After any wait, a tap takes three frames: one with the pointer down, so that the app steps
// between press and release, and two after it is up. Monkey's frame count relies on that three.
void Driver::Tap(Vec2 point) {
    WaitUntilItTakesPresses(point);
    Input::InjectPointerDown(0, point);
    Frames(1);
    Input::InjectPointerUp(0, point);
    Frames(2);
}

Result Driver::Execute(const std::vector<std::string>& words, const std::string& rest) {
    const std::string& command = words[0];
    // A missing word reads as empty text, so commands can ask for optional arguments without
    // checking the word count.
    auto argument = [&](size_t index) -> std::string { return index < words.size() ? words[index] : std::string(); };
    auto fail = [](std::string why) { return Result{false, {}, std::move(why)}; };
    // A missing argument gives the fallback, but one that is present and no number throws, which
    // Run turns into a failed result.
    auto number = [&](size_t index, double fallback) {
        std::string text = argument(index);
        if (text.empty()) return fallback;
        std::optional<double> value = ParseNumber(text);
        if (!value) throw std::runtime_error(command + " takes a number of seconds, not \"" + text + "\"");
        return *value;
    };

    if (command == "tap?") {
        // For scripts that meet a dialog only now and then (an advert, a daily prompt): taps
        // the target when it is shown and carries on quietly when it is not.
        std::string why;
        if (auto point = Locate(rest, why)) Tap(*point);
        return {};
    }
    if (command == "tap" || command == "press") {
        std::string why;
        auto point = Locate(rest, why);
        if (!point) return fail(why);
        if (command == "tap") {
            Tap(*point);
        } else {
            WaitUntilItTakesPresses(*point);
            Input::InjectPointerDown(0, *point);
            // Remembers where the finger is down: move needs it as a starting point and release
            // lifts there.
            m_pressed = point;
            Frames(1);
        }
        return {};
    }
    if (command == "move") {
        std::string why;
        // Only one word is the target here because the next is the duration, so unlike tap this
        // takes no path with spaces.
        auto point = Locate(argument(1), why);
        if (!point) return fail(why);
        if (!m_pressed) return fail("move needs a press first");
        double seconds = number(2, 0.3);
        int frames = std::max(1, static_cast<int>(seconds * 60.0));
        Vec2 from = *m_pressed;
        for (int i = 1; i <= frames; ++i) {
            // The fraction reaches 1 on the last frame. A move of 0.5 s takes 30 frames and is
            // halfway at i = 15.
            Input::InjectPointerMove(0, from + (*point - from) * (float(i) / float(frames)));
            Frames(1);
        }
        m_pressed = point;
        return {};
    }
    if (command == "release") {
        // A release with no press before it lifts at the current mouse position.
        Vec2 at = m_pressed.value_or(Input::MousePosition());
        Input::InjectPointerUp(0, at);
        m_pressed.reset();
        Frames(2);
        return {};
    }
    if (command == "key") {
        Key key = KeyFromName(argument(1));
        if (key == Key::Unknown) return fail("unknown key \"" + argument(1) + "\"");
        Input::InjectKey(key, true);
        Frames(1);
        Input::InjectKey(key, false);
        Frames(1);
        return {};
    }
    if (command == "type") {
        Input::InjectText(rest);
        Frames(1);
        return {};
    }
    if (command == "wait") {
        Seconds(number(1, 1.0));
        return {};
    }
    if (command == "until") {
        // The text may hold spaces; a last word that is a number is the time limit.
        std::string text = rest;
        double limit = 10.0;
        if (words.size() > 2) {
            if (std::optional<double> seconds = ParseNumber(words.back())) {
                limit = *seconds;
                // Cuts the limit and the blanks before it: "until Level 2 5" waits 5 s for "Level
                // 2". With a single word after the command the number is the text itself, so
                // "until 5" looks for "5" for 10 s.
                text = rest.substr(0, rest.find_last_not_of(" \t", rest.rfind(words.back()) - 1) + 1);
            }
        }
        if (text.empty()) return fail("until needs a text");
        int frames = static_cast<int>(limit * 60.0);
        // Looks before it steps, so a text already on show costs no frame. A limit of 10 s gives
        // 601 looks.
        for (int i = 0; i <= frames; ++i) {
            for (const std::string& shown : ShownTexts()) {
                if (shown.find(text) != std::string::npos) return {};
            }
            Frames(1);
        }
        return fail(fmt::format("no shown text contains \"{}\" after {} s", text, limit));
    }
    if (command == "clock") {
        std::string amount = argument(1);
        if (amount.empty() || amount[0] != '+') return fail("clock takes +SECONDS");
        std::optional<double> seconds = ParseNumber(amount.substr(1));
        if (!seconds) return fail("clock takes +SECONDS, not \"" + amount + "\"");
        // Only the calendar is shifted by the amount; the frame after it lets the app step once
        // with the new date.
        m_clock->ShiftCalendar(*seconds);
        Frames(1);
        return {};
    }
    if (command == "scene") return {true, Scenes::Current() + "\n", {}};
    if (command == "texts") {
        std::string out;
        for (const std::string& text : ShownTexts()) out += text + "\n";
        return {true, out, {}};
    }
    if (command == "buttons") {
        std::string out;
        for (const std::string& button : Pressables()) out += button + "\n";
        return {true, out, {}};
    }
    if (command == "tree") return {true, Tree(argument(1)), {}};
    if (command == "shot") {
        std::string file = argument(1);
        if (file.empty()) return fail("shot needs a file name");
        int width = static_cast<int>(number(2, 540));
        int height = static_cast<int>(number(3, 1124));
        PixelImage image = Graphics::Capture(width, height);
        if (image.width == 0 || !image.SavePng(file)) return fail("could not write " + file);
        return {};
    }
    if (command == "monkey") {
        Monkey(number(1, 10.0));
        return {};
    }
    if (command == "quit") {
        Application::Quit();
        return {};
    }
    return fail("unknown command \"" + command + "\"");
}

// Coordinates are tried before paths and are not held to the screen's size. On failure why gets
// the reason.
std::optional<Vec2> Driver::Locate(const std::string& target, std::string& why) const {
    if (target.empty()) {
        why = "no target given";
        return std::nullopt;
    }
    if (auto point = ParsePoint(target)) return point;
    std::vector<SceneObject*> matches;
    for (SceneObject* object : AllObjects(false)) {
        if (EndsWithPath(object->Path(), target)) matches.push_back(object);
    }
    if (matches.empty()) {
        why = "no shown object ends with \"" + target + "\"";
        return std::nullopt;
    }
    // Prefer something pressable when several match.
    std::stable_sort(matches.begin(), matches.end(), [](SceneObject* a, SceneObject* b) {
        // Puts objects with a Selectable first; the stable sort keeps the scene's order within
        // each group, so the same scene gives the same pick.
        return (a->GetComponent<Selectable>() != nullptr) > (b->GetComponent<Selectable>() != nullptr);
    });
    auto point = ScreenPointOf(*matches.front());
    if (!point) why = "\"" + target + "\" has no place on the screen";
    return point;
}

std::vector<std::string> Driver::ShownTexts() const {
    std::vector<std::string> texts;
    for (SceneObject* object : AllObjects(false)) {
        for (Text* text : object->GetComponents<Text>()) {
            if (text->Enabled() && !text->text.empty()) texts.push_back(text->text);
        }
        for (TextMesh* text : object->GetComponents<TextMesh>()) {
            if (text->Enabled() && !text->text.empty()) texts.push_back(text->text);
        }
    }
    return texts;
}

// Lists each object once, with its point when it has one. Objects without a RectTransform skip the
// cover test, and a control that is not interactable is listed with "(off)".
std::vector<std::string> Driver::Pressables() const {
    std::vector<std::string> found;
    for (SceneObject* object : AllObjects(false)) {
        for (Selectable* selectable : object->GetComponents<Selectable>()) {
            if (!selectable->Enabled()) continue;
            auto point = ScreenPointOf(*object);
            // A widget clipped away or covered at its centre is not pressable there.
            if (point && object->GetComponent<RectTransform>()) {
                SceneObject* hit = EventSystem::WidgetAt(*point);
                // The topmost widget may be a label inside the button, so a hit on a descendant
                // counts too.
                if (!hit || !hit->IsChildOf(*object)) continue;
            }
            std::string where = point ? fmt::format(" at {:.0f},{:.0f}", point->x, point->y) : "";
            std::string state = selectable->IsInteractable() ? "" : " (off)";
            found.push_back(object->Path() + where + state);
            // One line per object: its first enabled Selectable decides the state shown.
            break;
        }
    }
    return found;
}

std::string Driver::Tree(const std::string& path) const {
    std::string out;
    std::function<void(const SceneObject&, int)> print = [&](const SceneObject& object, int depth) {
        // Returning here leaves out the whole subtree, not just this object.
        if (!object.ActiveInHierarchy()) return;
        std::string line(static_cast<size_t>(depth) * 2, ' ');
        line += object.Name();
        if (object.Tag() != "Untagged") line += " #" + object.Tag();
        if (auto point = ScreenPointOf(object)) line += fmt::format(" @{:.0f},{:.0f}", point->x, point->y);
        out += line + "\n";
        for (SceneObject* child : object.Children()) print(*child, depth + 1);
    };
    for (SceneObject* root : RootObjects()) {
        if (path.empty()) {
            print(*root, 0);
        } else if (SceneObject* found = root->Name() == path ? root : nullptr) {
            print(*found, 0);
        } else {
            for (SceneObject* object : AllObjects(false)) {
                // The test on Root keeps a match from being printed again for every other root. A
                // path that matches nothing gives empty text, which the tree command still reports
                // as a success.
                if (object->Root() == root && EndsWithPath(object->Path(), path)) print(*object, 0);
            }
        }
    }
    return out;
}

// Spends a budget of frames on random taps, drags and Escape presses. The budget is checked only
// between actions, so the last one may run past it.
void Driver::Monkey(double seconds) {
    // The monkey may well find the exit dialog; it plays on as if the app had been opened again.
    int frames = static_cast<int>(seconds * 60.0);
    // One stream for the whole run: monkey commands in a row go on with new moves rather than
    // repeat the first ones.
    if (!m_monkeyRandom) m_monkeyRandom.emplace(static_cast<unsigned>(Random::Range(0, 1 << 30)));
    // A reference, so each draw advances the stored generator; a copy would replay the same moves
    // at the next monkey command.
    std::mt19937& random = *m_monkeyRandom;
    // Each call makes a new draw, so the later odds apply to what is left: Escape takes 5%, a drag
    // 25% of the other 95% (about 24%), and a tap the remaining 71%.
    auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    int frame = 0;
    while (frame < frames) {
        if (m_host->QuitRequested()) Application::ResetQuit();
        Vec2 point{static_cast<float>(random() % Screen::Width), static_cast<float>(random() % Screen::Height)};
        if (chance(60)) {
            // Biased to what can be pressed.
            std::vector<Vec2> targets;
            for (SceneObject* object : AllObjects(false)) {
                // Looser than Pressables: covered or disabled controls are targets too.
                if (object->GetComponent<Selectable>()) {
                    if (auto at = ScreenPointOf(*object)) targets.push_back(*at);
                }
            }
            if (!targets.empty()) point = targets[random() % targets.size()];
        }
        if (chance(5)) {
            Input::InjectKey(Key::Escape, true);
            Frames(1);
            Input::InjectKey(Key::Escape, false);
            frame += 1;
        } else if (chance(25)) {
            // The drag ends between 300 left or up and 299 right or down of its start, which may
            // lie off the screen.
            Vec2 to = point + Vec2{static_cast<float>(random() % 600) - 300.f, static_cast<float>(random() % 600) - 300.f};
            Input::InjectPointerDown(0, point);
            for (int i = 1; i <= 10; ++i) {
                Input::InjectPointerMove(0, point + (to - point) * (i / 10.f));
                Frames(1);
            }
            Input::InjectPointerUp(0, to);
            frame += 10;
        } else {
            Tap(point);
            // Counts Tap's own three frames; any wait for a widget to take presses comes on top of
            // the budget.
            frame += 3;
        }
        int idle = static_cast<int>(random() % 30);
        Frames(idle);
        frame += idle;
    }
}

}  // namespace pa::drive
