#pragma once
// Cars drive straight along the arena's roads and can be eaten once they have left the tag
// trigger round their spawn point; they leave through a despawn trigger at the lane's end.

#include "hole/Data/Records.h"
#include "hole/SceneObject/ObjBase.h"

#include "frame/Enumerator.h"

#include "engine/core/Component.h"
#include "engine/motion/Navigation.h"

#include <map>
#include <string>
#include <vector>

namespace Gulvar::Car {

/// The traffic tables, rebuilt when a spawner starts.
class CarData {
public:
    static void InitCarData();
    static std::string GetBornCarId(const std::string& bornPoint);
    static std::string GetEndPlace(const std::string& bornPoint);
    static std::shared_ptr<DynamicCar> GetCarBornDataByKey(const std::string& key);
    static const std::vector<std::string>* GetCarIDByKey(const std::string& key);
    static const std::vector<std::string>& GetCarPoints() { return CarPoints; }
    static const std::map<std::string, std::shared_ptr<DynamicCar>>& GetCarBornAllData() { return CarBornDataDic; }
    static const std::map<std::string, std::vector<std::string>>& GetCarAllData() { return CarIDDic; }

    static inline std::vector<std::string> CarPoints;
    static inline std::map<std::string, std::shared_ptr<DynamicCar>> CarBornDataDic;
    static inline std::map<std::string, std::vector<std::string>> CarIDDic;
    static inline std::map<std::string, int> BornIdx;
};

class CarSpawnCtrl final : public engine::Component {
public:
    static void Describe(engine::Fields<CarSpawnCtrl>& fields) {}
    void BornCar(const std::string& bornStr, const std::string& carId);
    engine::SceneObject* GetTrans(const std::string& point) const;

    std::vector<std::string> carPoints;
    std::vector<engine::Ref<engine::SceneObject>> childList;

private:
    void OnCreate() override { StopAllRoutines(); }
    void OnStart() override;
    void OnRemoved() override { StopAllRoutines(); }
    engine::Routine GetChildInTrans();
    engine::Routine WaitForSpawn(int startTime, std::string bornStr);
    /// The later links of a chain run as step tasks; each ends quietly once its spawner is gone.
    static OsrinFramework::Base::Enumerator SpawnLink(engine::Ref<CarSpawnCtrl> spawner, int startTime,
                                                      std::string bornStr);
    void BeginNextLink(const std::string& bornStr);
};

class CarSelfCtrl final : public SceneObject::ObjBase {
public:
    static void Describe(engine::Fields<CarSelfCtrl>& fields) { fields.Base<ObjBase>(); }

    void InitializeObject() override;
    void SubmitObjectScore() override {}
    void AttractByHole(engine::SceneObject& holeTransform) override;
    void DespawnObj() override;
    void TimedRespawn() override {}
    void SetEndPlace(engine::SceneObject* end) { endPoint = end; }

    engine::Ref<engine::NavAgent> agent;  ///< Keeps the car on the roads.
    engine::Ref<engine::SceneObject> endPoint;

private:
    void OnStart() override;
    void OnFrame() override;
    void OnDespawned() override;
};

/// Sends a car that reaches it back to the pool.
class CarDespawnCtrl final : public engine::Component {
public:
    static void Describe(engine::Fields<CarDespawnCtrl>& fields) {}

private:
    void OnOverlapBegin(engine::Collider& other) override;
};

/// Makes a car edible once it has left the area round its spawn point.
class CarTagAdd final : public engine::Component {
public:
    static void Describe(engine::Fields<CarTagAdd>& fields) {}

private:
    void OnOverlapEnd(engine::Collider& other) override;
};

}  // namespace Gulvar::Car
