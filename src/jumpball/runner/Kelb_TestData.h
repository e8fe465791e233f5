#pragma once
// The runner's level authoring tool: starts a run without the countdown and, while the ball
// rolls, records its place as barrier and diamond points following timed rules; the points
// are appended to two XML files in the streamed-assets folder.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "jumpball/data/Kelb_Config.h"

#include <optional>
#include <string>
#include <vector>

namespace pa::jumpball {

struct BarrierType {
    enum class BT { Barrier = 0, Diamond = 1 };
    BT bT = BT::Barrier;
    int dir = 0;
    static void Describe(engine::Fields<BarrierType>& fields);
};

struct CreateRule {
    float startTime = 0.f;
    float endTime = 0.f;       ///< Seconds on the tool's clock at which the rule ends.
    float intervalTime = 0.5f; ///< Seconds between two points.
    bool isCreate = true;
    std::vector<BarrierType> m_DirList;
    static void Describe(engine::Fields<CreateRule>& fields);
};

struct CreateGo {
    std::vector<CreateRule> m_createRuleList;
    static void Describe(engine::Fields<CreateGo>& fields);
};

struct PointList {
    struct Point {
        BarrierType::BT m_type = BarrierType::BT::Barrier;
        int index = 0;
        engine::Vec3 position{0.f};
        engine::Vec3 rotation{0.f};
        int dir = 0;
    };
    std::vector<Point> m_pointList;
    static void Fields(Kelb_RecordIO& io, PointList& list);
};

class Kelb_TestData final : public engine::Component {
public:
    bool m_CanCreate = true;
    std::string PointBarrierFileName = "BarrierPoints";
    std::string PointDiamondFileName = "DiamondPoints";
    bool isRestartCreate = false;
    bool m_CanAddSpeed = false;
    bool isCreateBarrier = true;
    CreateGo m_CreateBarrier, m_CreateDiamond;
    int battierstartIndex = 0;  ///< First barrier rule to apply.
    int diamondstartIndex = 0;  ///< First diamond rule to apply.

    static void Describe(engine::Fields<Kelb_TestData>& fields);
    void OnStart() override;
    void OnFrame() override;
    void CreateBarrier();
    void CreateDiamond();
    /// Appends one point; false (and nothing written) when the file cannot be read or written.
    bool SavePoint(const std::string& fileName, const engine::SceneObject& transform, BarrierType::BT type, int dir);
    static std::string Folder();
    int Recorded() const { return m_startCount; }

private:
    engine::Routine StartG();
    /// One kind's rule cursor, over that kind's own fields.
    struct Track {
        CreateGo& rules;
        int& start;
        int& end;
        std::optional<CreateRule>& current;
        float& timer;     ///< The kind's clock; never reset.
        float& interval;  ///< Seconds since the kind's last point.
    };
    Track BarrierTrack() {
        return {m_CreateBarrier, battierstartIndex, battierendIndex, m_barrierCreateRule, barriertimer, barrierintervalTime};
    }
    Track DiamondTrack() {
        return {m_CreateDiamond, diamondstartIndex, diamondendIndex, m_diamondCreateRule, diamondtimer, diamondintervalTime};
    }
    void Step(Track track, const std::string& file, bool logBall);

    std::string path;
    int battierendIndex = 0;
    std::optional<CreateRule> m_barrierCreateRule;
    float barriertimer = 0.f;
    float barrierintervalTime = 0.f;
    int diamondendIndex = 0;
    std::optional<CreateRule> m_diamondCreateRule;
    float diamondtimer = 0.f;
    float diamondintervalTime = 0.f;
    int m_startCount = 0;
    int m_loopCount = 0;
};

}  // namespace pa::jumpball
