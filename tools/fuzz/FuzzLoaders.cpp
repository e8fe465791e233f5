/*
 * Runs raw bytes through the app's own readers and checks what they accept. Each loader returns an
 * empty string when the input was refused or held up, and otherwise a sentence naming the broken
 * rule. The two record loaders repair what they read, check its ranges, then write it and read it
 * back to see that nothing changes. Loaders that need a real file write it with PlaceFile into the
 * folder made by Scratch. FindLoader picks a loader from the table by name.
 */
#include "fuzz/FuzzLoaders.h"

#include "cannon/play/Dorv_GameData.h"
#include "cannon/play/Fimu_Data.h"
#include "jumpball/data/Kelb_Config.h"
#include "puzzle/frame/Data.h"

#include "engine/assets/Data.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

namespace pa::fuzz {
namespace {

namespace fs = std::filesystem;

/// A private data folder, in memory where the system has one, emptied before every file.
const std::string& Scratch() {
    // Runs once per process; the process id in the name keeps parallel runs out of each other's
    // files. It also points the engine's data folder here, so Scratch must be called before
    // anything such as Prefs::Load reads from it.
    static const std::string folder = [] {
        fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path made = base / ("pa-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(made);
        engine::Files::SetDataDir(made.string());
        return made.string();
    }();
    return folder;
}

void PlaceFile(const std::string& path, std::string_view bytes) {
    std::error_code ignored;
    // Clears what the previous input left behind, including files saved by the loader itself, so
    // that a result depends on this input alone.
    for (const auto& entry : fs::directory_iterator(Scratch(), ignored)) fs::remove_all(entry.path(), ignored);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before any loader opens it.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string LoadPreferences(std::string_view bytes) {
    const std::string file = Scratch() + "/prefs.json";
    PlaceFile(file, bytes);
    engine::Prefs::Load();
    // Whatever the file held, every typed read answers and the store still saves and reloads.
    for (const char* key : {"HighestLevel", "Coins", "Volume", "Name", ""}) {
        (void)engine::Prefs::GetInt(key, 1);
        (void)engine::Prefs::GetFloat(key, 1.f);
        (void)engine::Prefs::GetString(key, "x");
    }
    engine::Prefs::SetInt("HighestLevel", 3);
    if (!engine::Prefs::Save()) return "the store did not save after loading";
    // Loads again so that the value checked next comes from what Save stored and not from the one
    // just set in memory.
    engine::Prefs::Load();
    if (engine::Prefs::GetInt("HighestLevel") != 3) return "a saved value did not come back";
    return {};
}

// The tolerance is relative with a floor: 1e-12 for values up to 1, and 1e-9 at 1000. A NaN on
// either side is never near.
bool Near(double a, double b) { return std::abs(a - b) <= 1e-12 * std::max(1.0, std::abs(a)); }

std::string LoadPuzzleRecord(std::string_view bytes) {
    std::optional<DataJson::ReadResult> read = DataJson::Read(bytes);
    // Refusing a file is a valid answer; only a record that was accepted is held to the checks
    // below.
    if (!read) return {};
    // As the record keeper does after every load.
    ::Data data = read->data;
    // Set before Repair and used by the level checks after it: level 80 passes and 81 does not.
    data.MaxLv = 80;
    data.Repair(&read->damaged);
    // Written as a negated range because comparisons with NaN are false: this form reports NaN,
    // while testing for below 0 or above 1 would let it through.
    if (!(data.musicVolume >= 0 && data.musicVolume <= 1 && data.sfxVolume >= 0 && data.sfxVolume <= 1))
        return "a volume out of 0..1";
    if (data.lv < 1 || data.lv > data.MaxLv || data.maxPassLv < 1 || data.maxPassLv > data.MaxLv)
        return "a level out of 1..MaxLv";
    if (data.maxScore < 0) return "a negative best score";
    if (!data.IsSkinUnlocked("Default")) return "the plain skin is locked";
    // What is saved reads back as the same record.
    std::optional<DataJson::ReadResult> again = DataJson::Read(DataJson::Write(data));
    if (!again) return "the written record does not read back";
    if (!again->damaged.empty()) return "the written record has a bad value: " + again->damaged.front();
    ::Data back = again->data;
    if (!Near(back.musicVolume, data.musicVolume) || !Near(back.sfxVolume, data.sfxVolume))
        return "a volume changed on the way back";
    // The volumes were compared with a tolerance above; copying them over lets the exact
    // comparison below judge the other fields alone.
    back.musicVolume = data.musicVolume;
    back.sfxVolume = data.sfxVolume;
    if (!(back == data)) return "the record changed on the way back: " + DataJson::Write(data);
    // Repair must settle in one pass: a record that was repaired and saved may not need it again
    // at the next load.
    if (back.Repair()) return "a repaired record needed repair again";
    return {};
}

std::string LoadCannonRecord(std::string_view bytes) {
    std::vector<std::string> damaged;
    std::optional<pa::cannon::Fimu_Data> read = pa::cannon::Fimu_Data::FromJson(bytes, &damaged);
    if (!read) return {};
    pa::cannon::Fimu_Data& data = *read;
    data.Repair(&damaged);
    using pa::cannon::Dorv_GameData;
    if (data.starArray.size() != pa::cannon::Fimu_Data::ArraySize ||
        data.scoreArray.size() != pa::cannon::Fimu_Data::ArraySize)
        return "the level arrays have the wrong length";
    if (data.MaxLv < 1 || data.MaxLv > Dorv_GameData::LevelCount || data.maxPassLv < 1 || data.maxPassLv > data.MaxLv)
        return "a level out of range";
    // The range tests must come before the lookup, since a negative index cast to size_t would
    // become a huge one.
    if (data.defaultGunSkin < 0 || data.defaultGunSkin >= Dorv_GameData::SkinCount ||
        !data.GunSkinDic.Get(Dorv_GameData::gunFile[static_cast<size_t>(data.defaultGunSkin)]))
        return "the chosen gun is not an owned one";
    if (data.defaultScence < 0 || data.defaultScence >= Dorv_GameData::SkinCount ||
        !data.ScenceSkinDic.Get(Dorv_GameData::scenceFile[static_cast<size_t>(data.defaultScence)]))
        return "the chosen scene is not an owned one";
    for (int stars : data.starArray) {
        if (stars < 0 || stars > 3) return "a level with stars out of 0..3";
    }
    if (!(data.musicVolume >= 0 && data.musicVolume <= 1 && data.sfxVolume >= 0 && data.sfxVolume <= 1))
        return "a volume out of 0..1";
    (void)data.GetMaxStar();
    (void)data.GetMaxScore();
    const std::string text = data.ToJson();
    std::vector<std::string> damagedAgain;
    std::optional<pa::cannon::Fimu_Data> again = pa::cannon::Fimu_Data::FromJson(text, &damagedAgain);
    if (!again) return "the written record does not read back";
    if (again->Repair(&damagedAgain)) return "a repaired record needed repair again";
    if (!damagedAgain.empty()) return "the written record has a bad value: " + damagedAgain.front();
    // Comparing the texts covers every field that is written. It comes after the second Repair, so
    // it also shows that this pass altered nothing in them.
    if (again->ToJson() != text) return "the record changed on the way back";
    return {};
}

/// Reads every scalar of the tree in every type, as the scene builder may.
void Walk(const engine::Data& node, int depth) {
    // Bounds the recursion: nodes at depth 400 are still read, and deeper ones are skipped without
    // being reported.
    if (depth > 400) return;
    if (node.IsScalar()) {
        // Each read has its own try, so a DataError from one type does not keep the others from
        // running. Other exceptions pass through and end the run.
        auto attempt = [](const std::function<void()>& read) {
            try {
                read();
            } catch (const engine::DataError&) {
            }
        };
        attempt([&] { (void)node.AsBool(); });
        attempt([&] { (void)node.AsInt(); });
        attempt([&] { (void)node.AsFloat(); });
        attempt([&] { (void)node.AsDouble(); });
        return;
    }
    for (const engine::Data& item : node.Items()) Walk(item, depth + 1);
    for (const auto& [key, value] : node.Entries()) {
        (void)node[key];
        Walk(value, depth + 1);
    }
}

// Never names a problem: a DataError is a proper refusal, so only a crash or another kind of
// exception shows a fault.
std::string LoadYaml(std::string_view bytes) {
    try {
        engine::Data data = engine::Data::Parse(bytes, "fuzz.yaml");
        Walk(data, 0);
        engine::Data copy = data;
        copy.MergeFrom(data);
    } catch (const engine::DataError&) {
    }
    return {};
}

// A made-up record with one field of each kind the config readers meet here: scalars, a nested
// record and a list of records.
struct Sample {
    int count = 0;
    float speed = 0.f;
    bool on = false;
    std::string name;
    struct Point {
        int x = 0;
        float y = 0.f;
    };
    std::vector<Point> points;
    Point origin;

    static void Fields(jumpball::Kelb_RecordIO& io, Sample& s) {
        io.Field("count", s.count);
        io.Field("speed", s.speed);
        io.Field("on", s.on);
        io.Field("name", s.name);
        io.Record("origin", [&s](jumpball::Kelb_RecordIO& inner) {
            inner.Field("x", s.origin.x);
            inner.Field("y", s.origin.y);
        });
        size_t count = s.points.size();
        io.List("points", "Point", count, [&s](jumpball::Kelb_RecordIO& inner, size_t i) {
            // The list grows as elements arrive, so index i exists before its fields are bound.
            if (s.points.size() <= i) s.points.resize(i + 1);
            inner.Field("x", s.points[i].x);
            inner.Field("y", s.points[i].y);
        });
        // Fills up with default points when fewer elements were visited than count says.
        if (s.points.size() < count) s.points.resize(count);
    }
};

// The values read are thrown away; the test is that reading any text into the record ends
// normally.
std::string LoadXmlConfig(std::string_view bytes) {
    Sample sample;
    const std::string text(bytes);
    jumpball::Kelb_Config::ReadXmlText(text, "Sample", [&](jumpball::Kelb_RecordIO& io) { Sample::Fields(io, sample); });
    return {};
}

// Goes through a real file because this reader takes a file name and a folder instead of text.
std::string LoadJsonConfig(std::string_view bytes) {
    PlaceFile(Scratch() + "//sample.json", bytes);
    (void)jumpball::Kelb_Config::GetObjByJson<Sample>("sample.json", Scratch());
    return {};
}

}  // namespace

const std::vector<Loader>& Loaders() {
    // Built once and never changed, so the pointers FindLoader hands out stay valid and a caller
    // may keep one in a static.
    static const std::vector<Loader> loaders = {
        {"preferences", LoadPreferences}, {"gamedata", LoadPuzzleRecord}, {"gamedata9", LoadCannonRecord},
        {"yaml", LoadYaml},               {"xml-config", LoadXmlConfig},   {"json-config", LoadJsonConfig},
    };
    return loaders;
}

// The name must match exactly; an unknown one gives null, which the caller has to check.
const Loader* FindLoader(std::string_view name) {
    for (const Loader& loader : Loaders()) {
        if (name == loader.name) return &loader;
    }
    return nullptr;
}

}  // namespace pa::fuzz
