// The engine contract's traps: handles, lifecycle order, routines, delayed calls and copies.

#include "support/EngineFixture.h"

#include "engine/core/Component.h"
#include "engine/core/Counts.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

#include <climits>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Checks the engine's object model, mostly by letting a Recorder component write its lifecycle
// hooks to a journal and comparing their order. The fixture registers Recorder so that scene files
// can name it, and lines noted while no journal is set are dropped. Tests start the engine and
// then step it by frames or seconds, because destruction, scene loads, waiting routines and
// delayed calls take effect at set points of a frame, not at the call. The last two tests need no
// engine: they cover the log's handling of repeats and integer addition that stops at the range's
// ends.
std::vector<std::string>* g_journal = nullptr;
void Note(const std::string& line) {
    if (g_journal) g_journal->push_back(line);
}

// Writes each hook as "<label>.<hook>", reading the label when the hook runs. On a visible object
// create and activate have already run when AddComponent returns, so a label set afterwards shows
// only from start onwards; the first two appear under the default "r".
class Recorder final : public Component {
public:
    std::string label = "r";
    Ref<SceneObject> target;
    Ref<Recorder> peer;
    int counter = 0;

    // The names given here are the keys a scene file may set; another key, such as a misspelt one,
    // is an error.
    static void Describe(Fields<Recorder>& fields) {
        fields.Add("label", &Recorder::label).Add("target", &Recorder::target).Add("peer", &Recorder::peer).Add("counter", &Recorder::counter);
    }

    void OnCreate() override { Note(label + ".create"); }
    void OnStart() override { Note(label + ".start"); }
    void OnActivate() override { Note(label + ".activate"); }
    void OnDeactivate() override { Note(label + ".deactivate"); }
    void OnRemoved() override { Note(label + ".removed"); }
    void OnOverlapBegin(Collider&) override { Note(label + ".overlap"); }
    void OnFrame() override {
        // Only the first frame is noted, so the journal has the same lines however many frames a
        // test runs.
        if (frames++ == 0) Note(label + ".frame");
    }
    int frames = 0;
};

/// Leaves a "Leftover" object behind when it is removed.
class LeavesSomethingBehind final : public Component {
public:
    void OnRemoved() override { SceneObject::Create("Leftover"); }
};

/// Drops a trigger with a Recorder into the world from its first OnPhysicsStep.
class TriggerDropper final : public Component {
public:
    void OnPhysicsStep() override {
        // This hook comes with every physics step; the flag keeps it to a single drop.
        if (m_dropped) return;
        m_dropped = true;
        Ref<SceneObject> dropped = SceneObject::Create("Dropped");
        dropped->AddComponent<BoxCollider>().isTrigger = true;
        dropped->AddComponent<Recorder>().label = "dropped";
    }

private:
    bool m_dropped = false;
};

class CoreTest : public pa::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Needed for `type: Recorder` in scene files. The other components here are only added
        // from code and do without it.
        Components::Register<Recorder>();
        g_journal = &journal;
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // Cleared after the base teardown, so hooks it sets off still reach a living journal.
        g_journal = nullptr;
    }
    std::vector<std::string> journal;
};

TEST_F(CoreTest, SceneDataBuildsObjectsWithRemappedReferencesAndOrderedHooks) {
    // A refers to B and to B's child although both stand later in the file, so references have to
    // be resolved after the objects are built.
    WriteAsset("scenes/Two.yaml", R"(
objects:
  - name: A
    components:
      - {type: Recorder, label: a, target: "B/Child", peer: "B"}
  - name: B
    components:
      - {type: Recorder, label: b}
    children:
      - name: Child
)");
    StartEngine("Two");
    Frames(1);
    // Create and activate come in pairs, object by object; the starts wait until the whole scene
    // stands, and the first frame follows all starts.
    std::vector<std::string> expected = {"a.create", "a.activate", "b.create", "b.activate",
                                         "a.start", "b.start", "a.frame", "b.frame"};
    EXPECT_EQ(journal, expected);
    SceneObject* a = FindObject("A");
    ASSERT_NE(a, nullptr);
    auto* recorder = a->GetComponent<Recorder>();
    EXPECT_EQ(recorder->target->Name(), "Child");
    EXPECT_EQ(recorder->peer->label, "b");

    // A copy's references point into the copy, and its root gets "(Clone)".
    Ref<SceneObject> copy = Instantiate(*FindObject("B"));
    EXPECT_EQ(copy->Name(), "B(Clone)");
    EXPECT_EQ(copy->Child(0).Name(), "Child");
    // Only A is copied, so its peer B lies outside the copy and must stay the original B, not the
    // "B(Clone)" made just before.
    Ref<SceneObject> holder = Instantiate(*a);
    EXPECT_EQ(holder->GetComponent<Recorder>()->peer.Get(), recorder->peer.Get())
        << "references outside the copied subtree stay as they were";
}

TEST_F(CoreTest, DestroyedTargetsReadAsNoneAndUsingThemRaisesAnErrorThatEndsOnlyThatCall) {
    ExpectErrors();
    StartEngine();
    Ref<SceneObject> doomed = SceneObject::Create("Doomed");
    auto& owner = SceneObject::Create("Owner")->AddComponent<Recorder>();
    owner.target = doomed;
    Destroy(*doomed);
    EXPECT_TRUE(owner.target) << "destruction waits for the frame's end";
    Frames(1);
    EXPECT_FALSE(owner.target);
    EXPECT_THROW((void)owner.target->Name(), DeadHandleError);

    int before = Log::ErrorCount();
    int after = 0;
    // Both calls are due at the same time. The first throws on the dead handle, which must be
    // logged as one error without keeping the second from running.
    owner.Invoke("use", 0.f, [&] { (void)owner.target->Name(); });
    owner.Invoke("later", 0.f, [&] { ++after; });
    Frames(2);
    EXPECT_EQ(Log::ErrorCount(), before + 1);
    EXPECT_EQ(after, 1) << "the error ended only its own call";
}

// Never returns by itself, so it ends only when something else ends it. The count is held by
// reference and must outlive the routine.
Routine CountFrames(int& count) {
    for (;;) {
        ++count;
        co_await NextFrame();
    }
}

Routine WaitThenMark(float seconds, bool& done) {
    co_await Seconds(seconds);
    done = true;
}

Routine Nested(std::vector<int>& steps) {
    steps.push_back(1);
    bool inner = false;
    co_await WaitThenMark(0.5f, inner);
    // A 2 proves that the inner routine had finished before this one went on; -2 would mean that
    // the wait returned too early.
    steps.push_back(inner ? 2 : -2);
}

TEST_F(CoreTest, RoutinesRunToFirstWaitAtOnceAndEndWhenTheirObjectIsHidden) {
    StartEngine();
    auto& owner = SceneObject::Create("Owner")->AddComponent<Recorder>();
    int count = 0;
    owner.StartRoutine(CountFrames(count));
    // No frame has run yet: the routine counted once on its way to the first wait. Three frames
    // then bring it to 4.
    EXPECT_EQ(count, 1);
    Frames(3);
    EXPECT_EQ(count, 4);
    // Hidden and shown again with no frame between, so the routine has to end at the hiding
    // itself; showing the object does not bring it back.
    owner.Object().SetActive(false);
    owner.Object().SetActive(true);
    Frames(3);
    EXPECT_EQ(count, 4) << "hiding ended the routine";

    std::vector<int> steps;
    owner.StartRoutine(Nested(steps));
    // The inner wait lasts 0.5 s: at 0.4 s only the first step is there, at 0.6 s both are.
    Seconds(0.4);
    EXPECT_EQ(steps, std::vector<int>{1});
    Seconds(0.2);
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
}

// Waits before it logs, so starting it leaves no line. The wait comes as a function and is called
// in each round, which gives every co_await a new awaiter.
Routine Journal(std::vector<std::string>& log, std::string name, detail::WaitAwaiter (*wait)(), int times) {
    for (int i = 0; i < times; ++i) {
        co_await wait();
        log.push_back(name);
    }
}

TEST_F(CoreTest, RoutinesOfEveryWaitResumeInStartOrderAndEndWithTheirObjectOrEachOther) {
    StartEngine();
    Ref<SceneObject> parent = SceneObject::Create("Parent");
    auto& a = SceneObject::Create("A", parent)->AddComponent<Recorder>();
    auto& b = SceneObject::Create("B")->AddComponent<Recorder>();
    std::vector<std::string> log;
    // Taken before the test starts its own routines, so the final comparison shows whether any of
    // them stayed behind.
    const size_t before = World::Get().RoutineCount();
    auto frame = [] { return NextFrame(); };
    auto end = [] { return EndOfFrame(); };
    auto step = [] { return NextPhysicsStep(); };
    // Qualified because within a test plain Seconds means the fixture's method that runs frames,
    // not the wait for a routine.
    auto later = [] { return engine::Seconds(0.05f); };
    // Started first but due last in a frame, which shows that the phase comes before the start
    // order. The plus turns the lambda into the plain function pointer that Journal takes.
    b.StartRoutine(Journal(log, "b-end", +end, 100));
    a.StartRoutine(Journal(log, "a-frame", +frame, 100));
    b.StartRoutine(Journal(log, "b-frame", +frame, 1));
    a.StartRoutine(Journal(log, "a-step", +step, 100));
    RoutineId waiting = b.StartRoutine(Journal(log, "b-later", +later, 100));
    // Stops a routine that is still waiting, by its id.
    b.StartRoutine([](Recorder& self, RoutineId victim, std::vector<std::string>& out) -> Routine {
        // All the routine uses is passed as parameters, which live in its own frame. Captures
        // would live in the temporary lambda, which is gone by the time this wait ends.
        co_await NextFrame();
        out.push_back("stopper");
        self.StopRoutine(victim);
    }(b, waiting, log));
    Frames(1);
    // Bench frames step physics once or twice; the order within each phase is what counts.
    std::erase(log, std::string("a-step"));
    EXPECT_EQ(log, (std::vector<std::string>{"a-frame", "b-frame", "stopper", "b-end"}));

    log.clear();
    parent->SetActive(false);  // a's routines end although none of them is due
    parent->SetActive(true);
    Frames(5);
    EXPECT_EQ(log, std::vector<std::string>(5, "b-end")) << "b-later was stopped, a's routines ended with their object";

    log.clear();
    // Destroys the component, not its object; its routines must end with it all the same, after
    // one last "b-end".
    Destroy(b);  // at this frame's end, after its end-of-frame routines
    Frames(3);
    EXPECT_EQ(log, std::vector<std::string>{"b-end"});
    EXPECT_EQ(World::Get().RoutineCount(), before);
}

TEST_F(CoreTest, GameTimeStandsStillAtTimeScaleZeroButRealTimeRoutinesGoOn) {
    StartEngine();
    auto& owner = SceneObject::Create("Owner")->AddComponent<Recorder>();
    bool game = false;
    bool real = false;
    owner.StartRoutine(WaitThenMark(1.f, game));
    owner.StartRoutine([](bool& flag) -> Routine {
        co_await RealSeconds(1.f);
        flag = true;
    }(real));
    // Both waits are already under way. Two seconds at scale zero complete the real-time one and
    // leave the other with its full second to go, which the 1.1 s below cover.
    Time::SetTimeScale(0.f);
    Seconds(2);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    Time::SetTimeScale(1.f);
    Seconds(1.1);
    EXPECT_TRUE(game);
}

/// Adds up the game time its physics steps say they cover.
class StepClock final : public Component {
public:
    double stepped = 0.0;
    void OnPhysicsStep() override { stepped += Time::DeltaTime(); }
};

TEST_F(CoreTest, PhysicsStepsAddUpToTheGameTimeAtAnyTimeScale) {
    StartEngine();
    auto& clock = SceneObject::Create("Clock")->AddComponent<StepClock>();
    for (float scale : {1.f, 0.5f, 2.f}) {
        SCOPED_TRACE(scale);
        Time::SetTimeScale(scale);
        clock.stepped = 0.0;
        double start = Time::GameTime();
        Seconds(1);
        // Steps come in whole units, so they may be off from game time by up to one step; the
        // extra hundredth allows for rounding.
        EXPECT_NEAR(clock.stepped, Time::GameTime() - start, Time::PhysicsStep * 1.01);
    }
    // The scale is static state, not part of this test's objects, so it is set back.
    Time::SetTimeScale(1.f);
}

TEST_F(CoreTest, DelayedCallsSurviveHidingDieWithTheirObjectAndCancelByName) {
    StartEngine();
    auto& owner = SceneObject::Create("Owner")->AddComponent<Recorder>();
    int fired = 0;
    owner.Invoke("Ping", 0.5f, [&] { ++fired; });
    // Adds 100 so that the sum tells what went wrong: 1 is right, 101 means the cancel had no
    // effect, and 0 means that hiding lost the first call.
    owner.Invoke("Cancelled", 0.5f, [&] { fired += 100; });
    owner.CancelInvoke("Cancelled");
    owner.Object().SetActive(false);
    Seconds(0.6);
    EXPECT_EQ(fired, 1);

    owner.Invoke("Ping", 0.5f, [&] { ++fired; });
    // The object goes at the end of the next frame, well before the 0.5 s are over, and the
    // pending call must go with it.
    Destroy(owner.Object());
    Seconds(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(CoreTest, HiddenObjectsWaitForTheirFirstShowingAndDestroyRunsDeactivateThenRemoved) {
    StartEngine();
    Ref<SceneObject> object = SceneObject::Create("Late");
    // Hidden before the component is added, so even create is held back. That leaves time to set
    // the label, and all hooks carry "late".
    object->SetActive(false);
    auto& recorder = object->AddComponent<Recorder>();
    recorder.label = "late";
    Frames(1);
    EXPECT_TRUE(journal.empty());
    object->SetActive(true);
    Frames(1);
    Destroy(*object);
    Destroy(*object);  // asking twice is fine
    Frames(1);
    std::vector<std::string> expected = {"late.create", "late.activate", "late.start", "late.frame",
                                         "late.deactivate", "late.removed"};
    EXPECT_EQ(journal, expected);
}

TEST_F(CoreTest, ASceneLoadTakesEffectAtTheFrameEndAndUnloadsWhatIsNotKept) {
    WriteAsset("scenes/Next.yaml", "objects:\n  - name: Fresh\n    components: [{type: Recorder, label: fresh}]\n");
    StartEngine();
    Ref<SceneObject> gone = SceneObject::Create("Gone");
    gone->AddComponent<Recorder>().label = "gone";
    // Makes a new object while the old scene is being taken down; it has to be swept away too
    // instead of turning up in the next scene.
    gone->AddComponent<LeavesSomethingBehind>();
    Ref<SceneObject> kept = SceneObject::Create("Kept");
    KeepAcrossLoads(*kept);
    Ref<SceneObject> keptForAWhile = SceneObject::Create("KeptForAWhile");
    KeepAcrossLoads(*keptForAWhile);
    Destroy(*keptForAWhile, 0.5f);
    Frames(1);
    // Drops what the old scene's objects noted while they were made, so that only the hooks of the
    // load are compared.
    journal.clear();
    // The file is Next.yaml: scene names are found regardless of case, and Current gives the
    // file's spelling.
    Scenes::Load("NEXT");
    EXPECT_EQ(Scenes::Current(), "Empty") << "the caller runs on in the old scene";
    Frames(1);
    EXPECT_EQ(Scenes::Current(), "Next");
    EXPECT_FALSE(gone);
    EXPECT_TRUE(kept);
    EXPECT_NE(FindObject("Fresh"), nullptr);
    std::vector<std::string> expected = {"gone.deactivate", "gone.removed", "fresh.create", "fresh.activate"};
    EXPECT_EQ(journal, expected) << "the old scene is gone before the new one's OnCreates";
    EXPECT_EQ(FindObject("Leftover"), nullptr) << "what the old scene's hooks made went with it";
    Seconds(0.6);
    EXPECT_FALSE(keptForAWhile) << "a delayed destroy of a kept object outlives the load";

    auto load = Scenes::LoadInBackground("Empty");
    // With activation held back, loading stops at 0.9 however many frames pass; the last tenth is
    // the switch, which comes in the frame after it is allowed.
    load->AllowActivation(false);
    Frames(10);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    load->AllowActivation(true);
    Frames(1);
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(Scenes::Current(), "Empty");
}

TEST_F(CoreTest, WhatAPhysicsStepMakesStartsBeforeItsFirstOverlap) {
    StartEngine();
    Ref<SceneObject> ground = SceneObject::Create("Ground");
    ground->AddComponent<BoxCollider>().size = {10.f, 1.f, 10.f};
    SceneObject::Create("Dropper")->AddComponent<TriggerDropper>();
    // Neither object is moved, so the trigger appears inside the ground box and overlaps it from
    // the outset. Its start must still come first.
    Frames(5);
    std::vector<std::string> dropped;
    for (const std::string& line : journal) {
        // Where the first frame falls is not checked here. Create and activate are missing because
        // they ran before the label was set.
        if (line.starts_with("dropped.") && line != "dropped.frame") dropped.push_back(line);
    }
    std::vector<std::string> expected = {"dropped.start", "dropped.overlap"};
    EXPECT_EQ(dropped, expected);
}

TEST_F(CoreTest, AWrongFieldNamesItsFileAndLine) {
    ExpectErrors();
    WriteAsset("scenes/Broken.yaml", "objects:\n  - name: X\n    components:\n      - {type: Recorder, lable: a}\n");
    StartEngine();
    int before = Log::ErrorCount();
    std::string message;
    int sink = Log::AddSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) message = std::string(text);
    });
    // The load is carried out at the frame's end, so the sink must stay in place for one more
    // frame to hear the error.
    Scenes::Load("Broken");
    Frames(1);
    Log::RemoveSink(sink);
    EXPECT_EQ(Log::ErrorCount(), before + 1);
    EXPECT_NE(message.find("scenes/Broken.yaml:4"), std::string::npos) << message;
    EXPECT_NE(message.find("lable"), std::string::npos) << message;
}

TEST_F(CoreTest, ASceneThatCannotBeBuiltStopsTheAppWithAMessageNamingIt) {
    // The old scene is gone when the new one fails: there is nothing left to play.
    ExpectErrors();
    WriteAsset("scenes/Blank.yaml", "");
    WriteAsset("scenes/Torn.yaml", "objects: [ {name: X\n");
    std::filesystem::create_directories(AssetFolder() / "scenes/Hollow.yaml");
    const std::pair<const char*, const char*> cases[] = {
        {"Blank", "the file is empty"}, {"Torn", "scenes/Torn.yaml:2"}, {"Hollow", "is a folder"}};
    for (const auto& [scene, says] : cases) {
        StartEngine(scene);
        // The start does not throw for a bad scene; the failure shows as a request to quit and a
        // text that gives both the scene and the cause.
        EXPECT_TRUE(host->QuitRequested()) << scene;
        EXPECT_NE(Application::QuitError().find(scene), std::string::npos) << Application::QuitError();
        EXPECT_NE(Application::QuitError().find(says), std::string::npos) << Application::QuitError();
        // Takes the engine down so that the next case starts from nothing.
        host.reset();
    }
    // A scene made empty on purpose is a scene.
    StartEngine("Empty");
    EXPECT_FALSE(host->QuitRequested());
    // Also shows that the message of the last failed run does not carry over into a new one.
    EXPECT_EQ(Application::QuitError(), "");
}

TEST_F(CoreTest, WithoutTheBuildListTheAppRefusesToGuessItsFirstScene) {
    // Has to go before the start, which reads it to find the first scene and must throw when it is
    // missing.
    std::filesystem::remove(AssetFolder() / "build.yaml");
    try {
        StartEngine("");
        ADD_FAILURE() << "started without build.yaml";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("build.yaml is missing"), std::string::npos) << error.what();
    }
}

}  // namespace

TEST(LogRepeats, AFaultMetAgainAndAgainIsWrittenOnceWithItsCount) {
    // The count is shared by the whole process, so it starts from zero here to make the 500 below
    // exact.
    Log::ResetErrorCount();
    std::vector<std::string> written;
    int sink = Log::AddSink([&](LogLevel, std::string_view text) { written.emplace_back(text); });
    Log::SetEcho(false);
    // Every frame, or every prop of an arena: 250 times the same fault.
    for (int i = 0; i < 250; ++i) Log::Error("the default font is missing");
    // The second argument is what repeats are told by: the texts differ in their number but count
    // as one fault. So the 1st, 10th and 100th are written, which are Prop_0, Prop_9 and Prop_99.
    for (int i = 0; i < 250; ++i) Log::Error("Prop_" + std::to_string(i) + ": OnActivate: Props.json:2: bad", "OnActivate: Props.json:2: bad");
    Log::Warning("a warning once");
    // Held back as the second of its kind; the next one written would be the tenth.
    Log::Warning("a warning once");
    Log::Info("info is never held back");
    Log::Info("info is never held back");
    Log::SetEcho(true);
    Log::RemoveSink(sink);
    const std::vector<std::string> expected = {
        "the default font is missing",
        "the default font is missing (10 times so far)",
        "the default font is missing (100 times so far)",
        "Prop_0: OnActivate: Props.json:2: bad",
        "Prop_9: OnActivate: Props.json:2: bad (10 times so far)",
        "Prop_99: OnActivate: Props.json:2: bad (100 times so far)",
        "a warning once",
        "info is never held back",
        "info is never held back",
    };
    EXPECT_EQ(written, expected);
    // 250 of each fault: holding a line back does not keep it out of the count, and warnings are
    // not part of it.
    EXPECT_EQ(Log::ErrorCount(), 500) << "every error still counts";
    Log::ResetErrorCount();
}

TEST(SaturatingAdd, StoredCountsStopAtTheEndsOfTheIntRange) {
    struct Case { int value, amount, sum; };
    // INT_MAX - 5 plus 30 would pass the end by 25 and stops at INT_MAX; INT_MIN + 3 minus 50
    // stops at INT_MIN. Amounts that lead away from an end are added in full, and 10 minus 50
    // gives -40, so zero is no limit.
    for (const Case& c : {Case{40, 30, 70}, Case{INT_MAX - 5, 30, INT_MAX}, Case{INT_MAX, 1, INT_MAX},
                          Case{INT_MAX, INT_MAX, INT_MAX}, Case{INT_MIN + 3, -50, INT_MIN},
                          Case{INT_MAX, -50, INT_MAX - 50}, Case{10, -50, -40}}) {
        EXPECT_EQ(math::SaturatingAdd(c.value, c.amount), c.sum) << c.value << " + " << c.amount;
    }
}
