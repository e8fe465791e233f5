/*
 * Records barrier and diamond points by working through two lists of timed rules. OnStart picks
 * the first rule of each kind and schedules the run; from then on OnFrame passes each kind that
 * still has a rule to Step, which decides when a point is due and calls SavePoint. SavePoint reads
 * the whole XML file back, adds one point and writes it again. The kinds have their own clocks and
 * rule cursors but share m_startCount, the place in the direction list.
 */
#include "jumpball/runner/Kelb_TestData.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Files.h"
#include "jumpball/data/Kelb_Data.h"
#include "jumpball/runner/Kelb_RushGameControl.h"

#include <filesystem>
#include <fmt/format.h>

namespace pa::jumpball {

void BarrierType::Describe(engine::Fields<BarrierType>& fields) {
    fields.Add("bT", &BarrierType::bT).Add("dir", &BarrierType::dir);
}

void CreateRule::Describe(engine::Fields<CreateRule>& fields) {
    fields.Add("startTime", &CreateRule::startTime)
        .Add("endTime", &CreateRule::endTime)
        .Add("intervalTime", &CreateRule::intervalTime)
        .Add("isCreate", &CreateRule::isCreate)
        .Add("m_DirList", &CreateRule::m_DirList);
}

void CreateGo::Describe(engine::Fields<CreateGo>& fields) { fields.Add("m_createRuleList", &CreateGo::m_createRuleList); }

// Each value is offered to io and then taken back, so one function can fill a list from a record
// or pass on the values of an existing one.
void PointList::Fields(Kelb_RecordIO& io, PointList& list) {
    size_t count = list.m_pointList.size();
    io.List("m_pointList", "Point", count, [&list](Kelb_RecordIO& point, size_t i) {
        if (i >= list.m_pointList.size()) list.m_pointList.resize(i + 1);
        Point& p = list.m_pointList[i];
        std::string type = p.m_type == BarrierType::BT::Diamond ? "Diamond" : "Barrier";
        point.Field("m_type", type);
        // Any text but "Diamond" ends up as a barrier.
        p.m_type = type == "Diamond" ? BarrierType::BT::Diamond : BarrierType::BT::Barrier;
        point.Field("index", p.index);
        auto vec = [&point](const char* name, engine::Vec3& v) {
            point.Record(name, [&v](Kelb_RecordIO& io) {
                io.Field("x", v.x);
                io.Field("y", v.y);
                io.Field("z", v.z);
            });
        };
        vec("position", p.position);
        vec("rotation", p.rotation);
        point.Field("dir", p.dir);
    });
    list.m_pointList.resize(count);
}

void Kelb_TestData::Describe(engine::Fields<Kelb_TestData>& fields) {
    fields.Add("m_CanCreate", &Kelb_TestData::m_CanCreate)
        .Add("PointBarrierFileName", &Kelb_TestData::PointBarrierFileName)
        .Add("PointDiamondFileName", &Kelb_TestData::PointDiamondFileName)
        .Add("isRestartCreate", &Kelb_TestData::isRestartCreate)
        .Add("m_CanAddSpeed", &Kelb_TestData::m_CanAddSpeed)
        .Add("isCreateBarrier", &Kelb_TestData::isCreateBarrier)
        .Add("m_CreateBarrier", &Kelb_TestData::m_CreateBarrier)
        .Add("m_CreateDiamond", &Kelb_TestData::m_CreateDiamond)
        .Add("battierstartIndex", &Kelb_TestData::battierstartIndex)
        .Add("diamondstartIndex", &Kelb_TestData::diamondstartIndex);
}

std::string Kelb_TestData::Folder() {
    // The streamed-assets folder must be writable; the app's data folder is.
    std::string folder = Kelb_ProjectPath::GetInstance().PersistentDataPath() + "/StreamingAssets";
    engine::Files::MakeFolders(folder);
    return folder;
}

void Kelb_TestData::OnStart() {
    std::string folder = Folder();
    path = fmt::format("{0}/{1}.xml", folder, PointBarrierFileName);
    if (isRestartCreate) {
        // With an error code, remove reports a failure instead of throwing, and a file that is not
        // there counts as no error.
        std::error_code ignored;
        std::filesystem::remove(fmt::format("{0}/{1}.xml", folder, PointBarrierFileName), ignored);
        std::filesystem::remove(fmt::format("{0}/{1}.xml", folder, PointDiamondFileName), ignored);
    }
    if (Kelb_RushGameControl* runner = Kelb_RushGameControl::inistace.Get()) runner->CanAddSpeed = m_CanAddSpeed;
    // Track holds references, so these temporary copies still write to the component's own
    // members. With three rules and a start index of 1, end becomes 3 and current a copy of the
    // second rule; with a start index of 3, current stays empty and OnFrame passes that kind over.
    for (Track track : {BarrierTrack(), DiamondTrack()}) {
        track.end = static_cast<int>(track.rules.m_createRuleList.size());
        // A start index outside the list means no rule.
        if (track.start >= 0 && track.start < track.end)
            track.current = track.rules.m_createRuleList[static_cast<size_t>(track.start)];
    }
    StartRoutine(StartG());
}

engine::Routine Kelb_TestData::StartG() {
    co_await engine::Seconds(0.1f);
    if (Kelb_RushGameControl* runner = Kelb_RushGameControl::inistace.Get()) runner->StartGame();
}

void Kelb_TestData::OnFrame() {
    Kelb_RushGameControl* runner = Kelb_RushGameControl::inistace.Get();
    // When this returns early, Step is not called and both clocks stand still, so rule times count
    // only the time spent running.
    if (!m_CanCreate || !runner || !runner->m_playerControl || !runner->m_isRun || !isCreateBarrier) return;
    // Step dereferences the current rule without a check of its own; this test is its
    // precondition.
    if (m_barrierCreateRule) CreateBarrier();
    if (m_diamondCreateRule) CreateDiamond();
}

void Kelb_TestData::CreateBarrier() { Step(BarrierTrack(), PointBarrierFileName, true); }
void Kelb_TestData::CreateDiamond() { Step(DiamondTrack(), PointDiamondFileName, false); }

void Kelb_TestData::Step(Track track, const std::string& file, bool logBall) {
    float dt = engine::Time::DeltaTime();
    track.timer += dt;
    // Refers into the optional, so it must not be used once current is replaced or reset below.
    CreateRule& rule = *track.current;
    Kelb_RushGameControl* runner = Kelb_RushGameControl::inistace.Get();
    if (rule.isCreate) {
        m_loopCount = static_cast<int>(rule.m_DirList.size());
        if (m_loopCount == 0) {
            // Logged, and the end time still applies.
            engine::Log::Error("未设置方向数组，请设置");
        } else {
            track.interval += dt;
            // With an interval of 0.5 and frames of 0.2 seconds, the point comes at 0.6 and the
            // count restarts from zero: the extra 0.1 is dropped, and a long frame still gives one
            // point. While there is no player the time keeps adding up.
            if (track.interval >= rule.intervalTime && runner && runner->m_player) {
                if (logBall) {
                    engine::Vec3 at = runner->m_player->Position();
                    engine::Log::Info(fmt::format("({:.2f}, {:.2f}, {:.2f})", at.x, at.y, at.z));
                }
                // Cycles through the list: with three entries, a count of 4 takes the second. The
                // zero case above keeps the modulo valid.
                const BarrierType& entry = rule.m_DirList[static_cast<size_t>(m_startCount % m_loopCount)];
                SavePoint(file, *runner->m_player, entry.bT, entry.dir);
                track.interval = 0.f;
                ++m_startCount;
            }
        }
    }
    // The clock runs on across rules, so ends of 5 and 12 give rules of about 5 and 7 seconds, and
    // a rule whose end has already passed lasts a single frame.
    if (track.timer < rule.endTime) return;
    m_startCount = 0;
    ++track.start;
    if (track.start < track.end) {
        track.current = track.rules.m_createRuleList[static_cast<size_t>(track.start)];
    } else {
        track.current.reset();
    }
}

bool Kelb_TestData::SavePoint(const std::string& fileName, const engine::SceneObject& transform, BarrierType::BT type,
                              int dir) {
    std::string folder = Folder();
    std::string file = fmt::format("{0}/{1}.xml", folder, fileName);
    PointList list;
    if (engine::Files::Exists(file)) {
        auto text = engine::Files::ReadFile(file);
        // An unreadable point file is kept as it is rather than replaced by a shorter one.
        if (!text || !Kelb_Config::ReadXmlText(*text, "PointList", [&list](Kelb_RecordIO& io) { PointList::Fields(io, list); })) {
            engine::Log::Error("point file cannot be read, left as it is: " + file);
            return false;
        }
    }
    PointList::Point point;
    point.m_type = type;
    // Taken before the push, so the index is the point's place in the file: after four stored
    // points the new one gets 4.
    point.index = static_cast<int>(list.m_pointList.size());
    point.position = transform.Position();
    point.rotation = transform.Euler();
    point.dir = dir;
    list.m_pointList.push_back(point);
    // Recorded every few tenths of a second while the ball runs.
    return Kelb_Config::SaveObjInXml(list, fileName + ".xml", folder, "PointList",
                                     engine::Files::Durability::Soon);
}

}  // namespace pa::jumpball
