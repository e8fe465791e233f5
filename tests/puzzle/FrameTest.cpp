// The puzzle frame: the save file as a player's progress meets it, the colour walk, sound
// lists, the message bus, the camera and the tools.

#include "support/EngineFixture.h"

#include "puzzle/Register.h"
#include "puzzle/frame/CameraController.h"
#include "puzzle/frame/DataManager.h"
#include "puzzle/frame/DataSetter.h"
#include "puzzle/frame/MatColorManager.h"
#include "puzzle/frame/MsgDispatcher.h"
#include "puzzle/frame/SoundManager.h"
#include "puzzle/frame/Tools.h"
#include "puzzle/frame/WObjectPool.h"
#include "puzzle/stacking/BgGradientCtrl.h"
#include "puzzle/stacking/StackController.h"
#include "puzzle/stacking/StackMeshes.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Graphic.h"

#include <filesystem>
#include <fstream>

namespace {

using namespace engine;
using WFramework::Managers::DataManager;

// The text the very first start must leave in the save file, compared as a whole: key order,
// spelling and the missing spaces all count. Floating-point values keep a fraction (1.0) while
// integers such as maxScore do not.
constexpr const char* FirstStartFile =
    R"({"musicVolume":1.0,"sfxVolume":1.0,"isFirstBlock":true,"maxScore":0,"isFirstPlay":true,"lv":1,)"
    R"("maxPassLv":1,"MaxLv":80,"allLvPass":false,"highestScore_Stack":0,"isGuidePass":false,)"
    R"("currentSkinID":"Default","skinUnlockDict":{"Default":true,"Woven":false,"Soccer":false,"Retro":false}})";

// Adds access to the save file on top of the engine fixture. Tests that need their own scenes or
// assets write them before calling Start, while save files are written after it and loaded by
// hand.
class PuzzleFrameTest : public pa::test::EngineFixture {
protected:
    // The puzzle's registration comes before the engine start, because the scenes loaded there
    // name puzzle components such as DataSetter by type.
    void Start(const std::string& scene = "Empty") {
        pa::puzzle::Register();
        StartEngine(scene);
    }
    std::string SavePath() const { return Application::PersistentDataPath() + "/GameData.json"; }
    // A file that cannot be read gives empty text, so a search in it fails as an ordinary
    // expectation.
    std::string ReadSave() const { return Files::ReadFile(SavePath()).value_or(""); }
    // The folder is made first because an output stream does not create one. The stream is a
    // temporary that closes at the end of its statement, so the text is on disk before the
    // caller's next line loads it.
    void WriteSave(const std::string& text) {
        Files::MakeFolders(Application::PersistentDataPath());
        std::ofstream(SavePath()) << text;
    }
};

// No save is called here: starting the engine must by itself create the manager, its scene object
// and the file.
TEST_F(PuzzleFrameTest, FirstStartWritesTheDefaultRecordExactly) {
    Start();
    ASSERT_NE(DataManager::Instance(), nullptr);
    EXPECT_EQ(ReadSave(), FirstStartFile);
    EXPECT_EQ(FindObject("DataManager"), &DataManager::Instance()->Object());
}

// Each case goes through the same path: write a file, load it into a record, make that record
// current, check it, and read back what the check wrote.
TEST_F(PuzzleFrameTest, OldFilesAreRepairedAndRewritten) {
    // A save file's text and the unlock dictionary expected after the repair, with its entries in
    // the exact order they are written.
    struct Case {
        const char* file;
        const char* expectedDict;
    };
    // Entries that are present keep their value and place, and missing skins are appended. With
    // only Woven in the file, Default is added as false; with an empty dictionary it is added as
    // true. Four unknown names stay as they are and gain nothing.
    const Case cases[] = {
        {R"({"skinUnlockDict":{"Default":true,"Woven":true},"MaxLv":50})",
         R"({"Default":true,"Woven":true,"Soccer":false,"Retro":false})"},
        {R"({"skinUnlockDict":{}})", R"({"Default":true,"Woven":false,"Soccer":false,"Retro":false})"},
        {R"({"skinUnlockDict":{"a":true,"b":false,"c":true,"d":true}})", R"({"a":true,"b":false,"c":true,"d":true})"},
        {R"({"skinUnlockDict":{"Woven":true}})", R"({"Woven":true,"Default":false,"Soccer":false,"Retro":false})"},
    };
    Start();
    for (const Case& c : cases) {
        WriteSave(c.file);
        ::Data data = DataManager::LoadByJson(SavePath());
        // Loading only returns a record, so it has to be made current before the check can repair
        // it. The test saves nothing itself, which means the repaired text found below was written
        // by CheckGameData.
        DataManager::Instance()->SetGameData(data);
        DataManager::Instance()->CheckGameData();
        std::string saved = ReadSave();
        EXPECT_NE(saved.find(std::string("\"skinUnlockDict\":") + c.expectedDict), std::string::npos) << c.file << "\n" << saved;
        // The first case stores 50 and the others store nothing, yet 80 is expected from all of
        // them: the level limit comes from the program and not from an old file.
        EXPECT_NE(saved.find("\"MaxLv\":80"), std::string::npos);
    }
    // However the file was edited, the plain skin can always be played and a missing one cannot.
    EXPECT_TRUE(DataManager::Instance()->GameData().IsSkinUnlocked("Default"));
    // The current record is still the last case's, where Default was saved as false. The plain
    // skin therefore counts as unlocked without regard to its entry, whereas an unknown name has
    // no entry and counts as locked.
    EXPECT_FALSE(DataManager::Instance()->GameData().IsSkinUnlocked("Nonesuch"));
}

// Two kinds of bad input: text that is not JSON gives a record of defaults, while valid JSON with
// some wrong types loses just those fields.
TEST_F(PuzzleFrameTest, ADamagedFileIsSetAsideAndWrongTypesKeepTheirDefaults) {
    Start();
    WriteSave("{not json");
    ::Data damaged = DataManager::LoadByJson(SavePath());
    EXPECT_EQ(damaged, ::Data{});
    bool asideFound = false;
    for (auto& entry : std::filesystem::directory_iterator(Application::PersistentDataPath())) {
        // Only the start of the name is compared, so whatever follows "damaged" in the file name
        // does not matter here.
        if (entry.path().filename().string().starts_with("GameData.json.damaged")) asideFound = true;
    }
    EXPECT_TRUE(asideFound) << "the unreadable file is kept for a look, not overwritten";

    // Text for lv, a number for isGuidePass and null for currentSkinID are wrong types and leave
    // the defaults. The correct musicVolume beside them is still taken, and the unknown key
    // "extra" does not spoil the load.
    WriteSave(R"({"lv":"seven","musicVolume":0.25,"isGuidePass":1,"currentSkinID":null,"extra":3})");
    ::Data typed = DataManager::LoadByJson(SavePath());
    EXPECT_EQ(typed.lv, 1);
    EXPECT_DOUBLE_EQ(typed.musicVolume, 0.25);
    EXPECT_FALSE(typed.isGuidePass);
    EXPECT_EQ(typed.currentSkinID, "Default");
}

// A save that fails must leave both the old file and the changed record intact, so that trying
// again is enough to store the change.
TEST_F(PuzzleFrameTest, AFailedSaveKeepsTheOldFile) {
    Start();
    ASSERT_NE(DataManager::Instance(), nullptr);
    std::string before = ReadSave();
    // GameData hands out the live record, so this changes memory alone; the file still holds the
    // old level until a save succeeds.
    DataManager::Instance()->GameData().lv = 9;
    ExpectErrors();  // the failed write is logged
    // The count of one is used up by the first save, which is why the second call below succeeds
    // without any reset.
    Files::FailNextOperations(1);
    EXPECT_FALSE(DataManager::SaveByJson());
    EXPECT_EQ(ReadSave(), before);
    EXPECT_TRUE(DataManager::SaveByJson());
    EXPECT_NE(ReadSave().find("\"lv\":9"), std::string::npos);
}

// Formatting and parsing need no running engine, so this is a plain test without the fixture.
TEST(PuzzleSaveFormat, NumbersAndTextsAreWrittenInTheFileForm) {
    EXPECT_EQ(DataJson::Number(1.0), "1.0");
    EXPECT_EQ(DataJson::Number(0.0), "0.0");
    EXPECT_EQ(DataJson::Number(0.5), "0.5");
    EXPECT_EQ(DataJson::Number(1e-20), "1E-20");
    EXPECT_EQ(DataJson::Quote("a\"b\\c\n\t"), R"("a\"b\\c\n\t")");
    EXPECT_EQ(DataJson::Quote("皮肤"), R"("\u76AE\u80A4")");
    ::Data data;
    // The round trip uses values that are easy to lose: a quote mark next to non-ASCII text, and
    // 0.3, which has no exact binary form and comes back equal only if enough digits are written.
    data.currentSkinID = "编织\"x";
    data.musicVolume = 0.3;
    auto read = DataJson::Read(DataJson::Write(data));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->data, data);
}

// Three colours with two segments between neighbours make four steps from the first colour to the
// last.
TEST_F(PuzzleFrameTest, TheColourWalkBlendsThroughASetAndFlagsTheNextSet) {
    WriteAsset("scenes/Colours.yaml", R"(objects:
  - name: Settings
    components:
      - type: DataSetter
        setBeginColorData: true
        colorDataList:
          - { colorArray: ["#FF0000", "#00FF00", "#0000FF"], gradientSegments: 2 }
)");
    Start("Colours");
    auto* walker = WFramework::Managers::MatColorManager::Instance();
    // Find a forward walk (the direction is drawn at random).
    for (int tries = 0; tries < 50; ++tries) {
        // Each reset starts the walk afresh and draws a direction, so it is repeated until a
        // forward one turns up. The limit keeps the loop finite, and the assertion after it stops
        // the test if no forward walk was drawn.
        walker->ResetGradientData();
        if (!walker->ReverseGradient()) break;
    }
    ASSERT_FALSE(walker->ReverseGradient());
    EXPECT_EQ(walker->StackColor(), (Color{1, 0, 0, 1}));
    // Two steps per pair: red goes through half red, half green to green, then through half green,
    // half blue to blue. Halves and ones are exact in a float, so plain equality is enough.
    const Color expected[] = {{0.5f, 0.5f, 0, 1}, {0, 1, 0, 1}, {0, 0.5f, 0.5f, 1}, {0, 0, 1, 1}};
    for (int step = 0; step < 4; ++step) {
        // Declared inside the loop so that a true from one step cannot carry over into the next
        // check.
        bool newSet = false;
        walker->ColorGradient(newSet);
        EXPECT_EQ(walker->StackColor(), expected[step]) << "step " << step;
        EXPECT_EQ(newSet, step == 3) << "only the step that reaches the last colour enters a new set";
    }
}

TEST_F(PuzzleFrameTest, AnEmptyColourListGivesBlackWithoutFailing) {
    Start();
    auto* walker = WFramework::Managers::MatColorManager::Instance();
    walker->SetColorDataList({});
    walker->ResetGradientData();
    // Starts as true so that the false expected below proves the call writes the flag even when
    // there is nothing to walk through.
    bool newSet = true;
    walker->ColorGradient(newSet);
    EXPECT_FALSE(newSet);
    // All four channels are zero, alpha included, so this is a transparent black.
    EXPECT_EQ(walker->GetColor(0), (Color{0, 0, 0, 0}));
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST(PuzzleSound, ClipsSharingAPrefixFormOneListInArrivalOrder) {
    // Grouping goes by clip names alone, so these clips carry no sound data. The folder in front
    // of the name does not become part of the list's key.
    auto clip = [](const char* name) {
        auto made = std::make_shared<AudioClip>();
        made->name = std::string("Zarn/Audios/") + name;
        return made;
    };
    auto groups = WFramework::Managers::SoundManager::GroupClips(
        {clip("BeginGame"), clip("PerfectFreeze_1"), clip("PerfectFreeze_2"), clip("PerfectFreeze_3"), clip("btnMusic")});
    // Five clips make three lists: the part before the underscore is the key, and a name without
    // one, such as btnMusic, forms a list of its own.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups["PerfectFreeze"].size(), 3u);
    EXPECT_EQ(groups["PerfectFreeze"][2]->name, "Zarn/Audios/PerfectFreeze_3");
    EXPECT_EQ(groups["btnMusic"].size(), 1u);
}

TEST_F(PuzzleFrameTest, SoundPlaysTheLastClipPastTheEndAndIgnoresUnknownLists) {
    WriteAsset("Zarn/Audios/PerfectFreeze_1.sound", "effect: {voices: [{wave: sine, freq: 440}]}\n");
    WriteAsset("Zarn/Audios/PerfectFreeze_2.sound", "effect: {voices: [{wave: sine, freq: 880}]}\n");
    Start();
    using Sound = WFramework::Managers::SoundManager;
    Sound* sound = Sound::Instance();
    ASSERT_EQ(sound->GetClipListLength("PerfectFreeze"), 2);
    // Index 7 lies past a list of two, so the last clip, PerfectFreeze_2, is played instead; the
    // pitch is applied as given.
    sound->PlaySfx(Sound::AudioSourceType::Tessarun_Freeze, "PerfectFreeze", 7, 1.5f);
    AudioSource* source = sound->Source(Sound::AudioSourceType::Tessarun_Freeze);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip->name, "Zarn/Audios/PerfectFreeze_2");
    EXPECT_FLOAT_EQ(source->pitch, 1.5f);
    // No clip of this name was written for the test. The call must pass quietly, which the error
    // count at the end confirms.
    sound->PlaySfx(Sound::AudioSourceType::UI, "btnMusic", false);
    sound->AdjustSfxVolume(0.5f);
    EXPECT_FLOAT_EQ(sound->Source(Sound::AudioSourceType::block)->volume, 0.5f);
    // The effects volume reaches the block source but must leave the music source at full volume.
    EXPECT_FLOAT_EQ(sound->Source(Sound::AudioSourceType::BgMusic)->volume, 1.f);
    EXPECT_EQ(Log::ErrorCount(), 0);
}

// Notes its name in a list shared by the listeners, so the order of names is the order of calls.
// The list belongs to the test and must outlive the listener.
struct Listener : WFramework::IMsgReceiver {
    Listener(std::vector<std::string>* calls, std::string name) : calls(calls), name(std::move(name)) {}
    std::vector<std::string>* calls = nullptr;
    std::string name;
    std::function<void()> also;
    // The name is noted before the extra action runs, so what that action changes cannot affect
    // this entry.
    void OnMsg(const WFramework::MsgParams&) {
        calls->push_back(name);
        if (also) also();
    }
};

TEST(PuzzleMessages, NewestHandlersRunFirstAndAHandlerMayRemoveOthers) {
    using WFramework::MsgCallback;
    using WFramework::MsgDispatcher;
    // Handlers are kept in static state shared by the whole process, so the table is emptied
    // before the counts below can be relied on.
    MsgDispatcher::Clear();
    std::vector<std::string> calls;
    Listener a(&calls, "A"), b(&calls, "B"), c(&calls, "C");
    MsgDispatcher::RegisterLogicMsg(&a, "m", MsgCallback(a, &Listener::OnMsg));
    // The same receiver, message and method a second time adds nothing: four registrations count
    // as three handlers, and A appears once in the calls.
    MsgDispatcher::RegisterLogicMsg(&a, "m", MsgCallback(a, &Listener::OnMsg));
    MsgDispatcher::RegisterLogicMsg(&b, "m", MsgCallback(b, &Listener::OnMsg));
    MsgDispatcher::RegisterLogicMsg(&c, "m", MsgCallback(c, &Listener::OnMsg));
    EXPECT_EQ(MsgDispatcher::CountHandlers("m"), 3);
    // C removes B while the send is walking: B is skipped, A still runs.
    c.also = [&] { MsgDispatcher::RemoveRegisterLogicMsg(&b, "m", MsgCallback(b, &Listener::OnMsg)); };
    MsgDispatcher::SendLogicMsg(nullptr, "m", {});
    EXPECT_EQ(calls, (std::vector<std::string>{"C", "A"}));
    // Removing from, or sending to, a message nobody registered does nothing. The count for "m"
    // stays at two, C and A, since B was removed during the send.
    MsgDispatcher::RemoveRegisterLogicMsg(&a, "never", MsgCallback(a, &Listener::OnMsg));
    MsgDispatcher::SendLogicMsg(nullptr, "never", {});
    EXPECT_EQ(MsgDispatcher::CountHandlers("m"), 2);
}

TEST_F(PuzzleFrameTest, TheBackgroundFadeBlendsCornerColoursWithoutATexture) {
    WriteAsset("scenes/Bg.yaml", R"(objects:
  - name: Background
    components:
      - {type: Canvas}
      - {type: Tessarun::Modules::BgGradientCtrl, bgImage: bgImage}
    children:
      - name: bgImage
        rect: {stretch: [0, 0, 0, 0]}
        components: [{type: RawImage}]
)");
    Start("Bg");
    auto* fader = FindObject("Background")->GetComponent<Tessarun::Modules::BgGradientCtrl>();
    auto* image = FindObject("bgImage")->GetComponent<RawImage>();
    ASSERT_NE(fader, nullptr);
    ASSERT_NE(image, nullptr);
    fader->SetColor(Color::Black, Color::Black);
    // The first colour is for the top edge and the second for the bottom, which is the image's own
    // colour. From black over two seconds, top red and bottom blue both stand at 0.5 after one
    // second.
    fader->ChangeColor({1.f, 0.f, 0.f, 1.f}, {0.f, 0.f, 1.f, 1.f}, 2.f);
    Seconds(1.0);
    EXPECT_TRUE(image->verticalGradient);
    EXPECT_EQ(image->texture, nullptr) << "a fade only changes vertex colours";
    EXPECT_NEAR(image->topColor.r, 0.5f, 0.02f);
    EXPECT_NEAR(image->color.b, 0.5f, 0.02f);
    // Brings the total to 2.1 s, past the end of the fade, so the end colours must now be reached
    // exactly and the fade must report itself finished.
    Seconds(1.1);
    EXPECT_FALSE(fader->GetGradientUpdateStatus());
    EXPECT_FLOAT_EQ(image->topColor.r, 1.f);
    EXPECT_FLOAT_EQ(image->color.b, 1.f);
}

TEST_F(PuzzleFrameTest, CameraResetEndsAFollowAndAZoom) {
    WriteAsset("scenes/Cam.yaml", R"(objects:
  - name: CameraHolder
    components: [{type: CameraController}]
    children:
      - name: Camera
        tag: MainCamera
        position: [8, 9.5, 8]
        euler: [42.5, 225, 0]
        components: [{type: Camera, orthographic: true}]
  - name: Slab
    position: [0, 30, 0]
)");
    Start("Cam");
    Frames(2);
    using WFramework::Managers::CameraController;
    CameraController* camera = CameraController::Instance();
    // Puts the holder at its resting height of 1.5, so that any rise above it during the next five
    // frames comes from following the slab at height 30.
    camera->ResetCamera();
    camera->FollowTarget(*FindObject("Slab"));
    Frames(5);
    EXPECT_GT(camera->Object().Position().y, 1.5f);
    camera->ResetCamera();
    // More frames run after the reset because a follow that was still active would lift the camera
    // again and break the exact height below.
    Frames(5);
    EXPECT_FALSE(camera->GetFollowStackStatus());
    EXPECT_FLOAT_EQ(camera->Object().Position().y, 1.5f);
    EXPECT_FLOAT_EQ(camera->mainCam->orthographicSize, 5.f);
}

TEST_F(PuzzleFrameTest, ThePoolHandsBackParkedObjectsAndForgetsDestroyedOnes) {
    WriteAsset("Zarn/Prefabs/Ball.yaml", "object: {name: Ball}\n");
    Start();
    auto* pool = WFramework::Pool::WObjectPool::Instance();
    Ref<SceneObject> first = pool->GetObj("Ball");
    Ref<SceneObject> second = pool->GetObj("Ball");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_EQ(first->Name(), "Ball");
    // Recycling switches the object off and parks it, and the next request returns that same
    // object instead of making another.
    pool->RecycleObj(*first);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(pool->GetObj("Ball").Get(), first.Get());
    pool->RecycleObj(*second);
    Destroy(*second);
    // The parked object was destroyed behind the pool's back. One frame lets that take effect;
    // after it the pool must count none parked and make a new ball when asked.
    Frames(1);
    EXPECT_EQ(pool->CountParked("Ball"), 0);
    EXPECT_TRUE(pool->GetObj("Ball"));
}

// Names and types are paired by position, so the NOTVAR type drops "note" and leaves the columns
// around it in order. The CRLF line ends are part of the expected text.
TEST(PuzzleTools, TheClassWriterKeepsColumnsInOrderAndSkipsNonVariables) {
    using WFramework::Tools::DataClassCreator;
    EXPECT_EQ(DataClassCreator::ClassText("Level", {"id", "note", "speed"}, {"int", "NOTVAR", "float"}),
              "public class Level : GameData\r\n{\r\n    public int id { get; set; }\r\n"
              "    public float speed { get; set; }\r\n}\r\n");
    EXPECT_EQ(DataClassCreator::ClassText("Empty", {"a"}, {"NOTVAR"}), "public class Empty : GameData\r\n{\r\n}\r\n");
    WFramework::Tools::CSVReader::Table table{{"1", {"12", "x", "2.5"}}};
    WFramework::Tools::CSVReader reader;
    EXPECT_EQ(reader.GetInt(table, "1", 0), 12);
    // A cell that is not a number and a column past the end both give -1, so a caller cannot tell
    // them from a stored -1. A missing row gives empty text.
    EXPECT_EQ(reader.GetInt(table, "1", 1), -1);
    EXPECT_FLOAT_EQ(reader.GetFloat(table, "1", 2), 2.5f);
    EXPECT_EQ(reader.GetString(table, "2", 0), "");
    EXPECT_EQ(reader.GetInt(table, "1", 9), -1);
    EXPECT_FALSE(WFramework::Tools::WPath::ABBuildOutPutDir(WFramework::Tools::WPath::Platform::LinuxPlayer));
}

}  // namespace

namespace {

TEST_F(PuzzleFrameTest, ATexturedSlabShowsItsWindowOnTopAndAStripOnItsSides) {
    WriteAsset("scenes/Slab.yaml", R"(objects:
  - name: Slab
    scale: 3
    components:
      - {type: MeshRenderer}
      - {type: Tessarun::Modules::TextureStackController}
)");
    Start("Slab");
    auto* slab = FindObject("Slab")->GetComponent<Tessarun::Modules::TextureStackController>();
    ASSERT_NE(slab, nullptr);
    slab->SetStackScale({3.f, 1.5f, 3.f});
    // The side strip's start follows from thickness over the full size: 1.5 / 3 is 0.5, and 1 -
    // 0.5 leaves the strip beginning at 0.5. That is why the scale is set before the window.
    slab->SetUV({0.f, 0.f, 3.f, 3.f});
    EXPECT_FLOAT_EQ(slab->uvStartPosY, 0.5f) << "the base's sides show the upper half";
    // A reference to the mesh's own vertices, so the checks after the second SetUV see the new
    // values without fetching them again.
    const auto& v = slab->stackMesh->vertices;
    EXPECT_EQ(v[4].uv, (Vec2{0.f, 1.f}));
    EXPECT_EQ(v[9].uv, (Vec2{1.f, 0.f}));
    // A cut slab half a unit thick showing x from 1 to 3.
    slab->SetStackScale({2.f, 0.5f, 3.f});
    // A window from 1 to 3 on a picture 3 wide covers 1/3 to 1 across. On the mirrored face the
    // same window is counted from the other side and covers 0 to 2/3.
    slab->SetUV({1.f, 0.f, 2.f, 3.f});
    EXPECT_NEAR(slab->uvStartPosY, 1.f - 0.5f / 3.f, 1e-5f);
    EXPECT_NEAR(v[4].uv.x, 1.f / 3.f, 1e-5f);
    EXPECT_NEAR(v[12].uv.x, 0.f, 1e-5f) << "the mirrored face runs the other way";
    EXPECT_NEAR(v[14].uv.x, 2.f / 3.f, 1e-5f);
}

// A zero vector has no direction and parallel vectors have no angle between them to turn through,
// so both cases need the straight blend.
TEST(PuzzleSlabMaths, SlerpFallsBackToAStraightBlendForZeroOrParallelVectors) {
    using Tessarun::Modules::StackMeshes::Slerp;
    EXPECT_EQ(Slerp({0, 0, 0}, {2, 0, 0}, 0.5f), (Vec3{1, 0, 0}));
    EXPECT_EQ(Slerp({1, 0, 0}, {3, 0, 0}, 0.5f), (Vec3{2, 0, 0}));
    // Direction and length are blended separately: halfway between lengths 1 and 2 is 1.5, at 45
    // degrees. A straight blend would give (0.5, 0, 1) with a length of about 1.12.
    Vec3 turned = Slerp({1, 0, 0}, {0, 0, 2}, 0.5f);
    EXPECT_NEAR(glm::length(turned), 1.5f, 1e-5f);
    EXPECT_NEAR(turned.x, turned.z, 1e-5f);
}

}  // namespace

namespace {

TEST_F(PuzzleFrameTest, TheSettingsRecordsDebugSwitchesActWhenItsSceneStarts) {
    WriteAsset("scenes/Debug.yaml", R"(objects:
  - name: Settings
    components:
      - {type: DataSetter, deleteGuideRecord: true, deleteHighestScore: true, setHighestScore: true, highestScore: 77,
         deleteSkinUnlockData: true}
)");
    // A neutral scene comes first so that the record and keys can be prepared before the scene
    // with the switches loads and acts on them.
    Start("Empty");
    DataManager::Instance()->GameData().isGuidePass = true;
    Prefs::SetInt("SkinUnlockShow_Tennis", 1);
    Prefs::SetInt("SkinUnlockShow_Normal", 1);
    Scenes::Load("Debug");
    Frames(2);
    EXPECT_NE(ReadSave().find("\"isGuidePass\":false"), std::string::npos);
    // Deleting and setting the high score are both switched on, and 77 must remain, so the set has
    // to take effect after the delete.
    EXPECT_NE(ReadSave().find("\"highestScore_Stack\":77"), std::string::npos);
    EXPECT_FALSE(Prefs::HasKey("SkinUnlockShow_Tennis"));
    EXPECT_TRUE(Prefs::HasKey("SkinUnlockShow_Normal")) << "the plain ball's keys stay";
}

}  // namespace
