/*
 * Runs the road traffic from a table of spawn points. The spawner starts one chain per point; each
 * link waits, places one pooled car and schedules the next link, until the player dies or the
 * spawner goes. A car drives forward until a hole pulls it in or a despawn trigger returns it to
 * the pool. The components added at spawn are destroyed at despawn, so a reused car starts bare.
 */
#include "hole/Car/Traffic.h"

#include "hole/Data/JsonTools.h"
#include "hole/Global/AppConst.h"
#include "hole/Managers/GameController.h"
#include "hole/Modes/BattleRankData.h"

#include "frame/CoroutineTask.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/motion/Pool.h"
#include "engine/scene/Scene.h"

namespace Gulvar::Car {

// ---- CarData ----

void CarData::InitCarData() {
    // The tables are static and outlive a scene, so they are emptied first; otherwise CarPoints
    // would list each point twice after a second start.
    CarPoints.clear();
    CarBornDataDic.clear();
    CarIDDic.clear();
    BornIdx.clear();
    for (const auto& [key, row] : Tools::JsonTools::LoadAllJsonData<DynamicCar>()) {
        CarPoints.push_back(key);
        CarBornDataDic[key] = row;
        CarIDDic[key] = row->CarID;
        BornIdx[key] = 0;
    }
}

// Deals out a point's cars in turn: a list of three gives the first, second, third and then the
// first again. An unknown point or empty list gives an empty id, which BornCar ignores; the early
// return also prevents a modulo by zero.
std::string CarData::GetBornCarId(const std::string& bornPoint) {
    auto it = CarIDDic.find(bornPoint);
    if (it == CarIDDic.end() || it->second.empty()) return {};
    int& index = BornIdx[bornPoint];
    std::string id = it->second[size_t(index) % it->second.size()];
    index = (index + 1) % int(it->second.size());
    return id;
}

std::string CarData::GetEndPlace(const std::string& bornPoint) {
    auto row = GetCarBornDataByKey(bornPoint);
    return row ? row->DespawnPoint : std::string();
}

std::shared_ptr<DynamicCar> CarData::GetCarBornDataByKey(const std::string& key) {
    if (key.empty()) return nullptr;
    auto it = CarBornDataDic.find(key);
    return it == CarBornDataDic.end() ? nullptr : it->second;
}

// The result points into the table and is valid only until InitCarData clears it, so it should not
// be kept.
const std::vector<std::string>* CarData::GetCarIDByKey(const std::string& key) {
    if (key.empty()) return nullptr;
    auto it = CarIDDic.find(key);
    return it == CarIDDic.end() ? nullptr : &it->second;
}

// ---- CarSpawnCtrl ----

void CarSpawnCtrl::OnStart() {
    CarData::InitCarData();
    // Reset before any chain starts, since a flag left over from the last round would end each
    // chain at its first test.
    Battle::BattleRankData::IsPlayerDead = false;
    childList.clear();
    carPoints = CarData::CarPoints;
    StartRoutine(GetChildInTrans());
}

// Collects the children before starting the chains, because BornCar finds its spawn point by name
// in childList. Points without a row are skipped.
engine::Routine CarSpawnCtrl::GetChildInTrans() {
    co_await engine::EndOfFrame();
    childList.clear();
    for (engine::SceneObject* child : Object().Children()) childList.push_back(child);
    co_await engine::EndOfFrame();
    for (const std::string& point : carPoints) {
        auto row = CarData::GetCarBornDataByKey(point);
        if (row) StartRoutine(WaitForSpawn(row->InitialTime, point));
    }
}

// The point's name is taken by value because the coroutine outlives the call that started it. The
// death flag is tested again after the wait, as the player may have died meanwhile.
engine::Routine CarSpawnCtrl::WaitForSpawn(int startTime, std::string bornStr) {
    // The first link of a chain runs on the spawner; it spawns one car and hands over to a step task.
    if (Battle::BattleRankData::IsPlayerDead) co_return;
    co_await engine::Seconds(float(startTime));
    if (Battle::BattleRankData::IsPlayerDead) co_return;
    BornCar(bornStr, CarData::GetBornCarId(bornStr));
    BeginNextLink(bornStr);
}

OsrinFramework::Base::Enumerator CarSpawnCtrl::SpawnLink(engine::Ref<CarSpawnCtrl> spawner, int startTime,
                                                         std::string bornStr) {
    using OsrinFramework::Base::YieldInstruction;
    if (Battle::BattleRankData::IsPlayerDead) co_return;
    co_yield YieldInstruction::WaitForSeconds(float(startTime));
    // The spawner may be destroyed during the wait, so the reference is tested before it is used.
    if (!spawner || Battle::BattleRankData::IsPlayerDead) co_return;
    spawner->BornCar(bornStr, CarData::GetBornCarId(bornStr));
    spawner->BeginNextLink(bornStr);
}

void CarSpawnCtrl::BeginNextLink(const std::string& bornStr) {
    auto row = CarData::GetCarBornDataByKey(bornStr);
    if (!row) return;
    // The wait is at least one second: a RefreshTime of 0 becomes 1, which keeps a chain from
    // spawning cars without a pause.
    OsrinFramework::Base::CoroutineTaskManager::CreateTask(
        SpawnLink(engine::Ref<CarSpawnCtrl>(this), std::max(row->RefreshTime, 1), bornStr), nullptr, true);
}

engine::SceneObject* CarSpawnCtrl::GetTrans(const std::string& point) const {
    for (const auto& child : childList) {
        if (child && child->Name() == point) return child.Get();
    }
    return nullptr;
}

// An unknown point, an empty id or a missing prefab means no car this time, but the chain goes on,
// because the caller schedules the next link regardless.
void CarSpawnCtrl::BornCar(const std::string& bornStr, const std::string& carId) {
    auto row = CarData::GetCarBornDataByKey(bornStr);
    if (!row || carId.empty()) return;
    engine::SceneObject* parent = GetTrans(bornStr);
    engine::SceneObject* end = GetTrans(row->DespawnPoint);
    const engine::SceneObject* prefab = engine::Assets::LoadTemplate("pelnu/Prefabs/Cars/" + carId);
    if (!prefab) return;
    auto& pool = engine::Pools::Get("CarsPool/" + carId, *prefab);
    auto car = pool.Spawn(engine::Vec3{0.f}, engine::Quat{1, 0, 0, 0}, parent);
    if (!car) return;
    // The local transform is reset because a pooled car may keep values from its last trip;
    // zeroed, it takes the spawn point's place and heading.
    car->SetLocalPosition(engine::Vec3{0.f});
    car->SetLocalScale(engine::Vec3{1.f});
    car->SetLocalRotation(engine::Quat{1, 0, 0, 0});
    car->SetName(carId);
    auto& driver = car->AddComponent<engine::NavAgent>();
    // The cast to int drops any fraction, so a speed of 7.9 would become 7.
    driver.speed = float(int(row->Speed));
    auto& self = car->AddComponent<CarSelfCtrl>();
    self.SetEndPlace(end);
}

// ---- CarSelfCtrl ----

void CarSelfCtrl::InitializeObject() {
    ObjBase::InitializeObject();
    // Set after the base step so that this tag is the one that stays: the car is not edible until
    // CarTagAdd sees it leave the spawn area.
    Object().SetTag("Untagged");
}

void CarSelfCtrl::OnStart() { agent = GetComponent<engine::NavAgent>(); }

void CarSelfCtrl::OnFrame() {
    if (!agent || IsFalling()) return;
    // The step scales with frame time: at speed 10 a frame of 0.02 seconds moves the car 0.2
    // units.
    agent->Move(Object().Forward() * engine::Time::DeltaTime() * agent->speed);
}

// The agent is removed before the pull begins, so that driving and pulling do not both move the
// car. The score is added here because SubmitObjectScore is empty for cars.
void CarSelfCtrl::AttractByHole(engine::SceneObject& hole) {
    if (agent) {
        agent->Stop();
        engine::Destroy(*agent);
    }
    agent = nullptr;
    if (objectData) Managers::Pelnu_DataManager::Instance().SceneObjsScorCount += objectData->Score;
    ObjBase::AttractByHole(hole);
}

void CarSelfCtrl::DespawnObj() {
    // Ending the pull first keeps a pooled car from being dragged on.
    CancelPull();
    // A car the pool does not take back goes through the ordinary prop despawn.
    if (!engine::Pools::Despawn(Object())) ObjBase::DespawnObj();
}

void CarSelfCtrl::OnDespawned() {
    CancelPull();
    // A car that was eaten has already lost its agent, while one that reached the end of its lane
    // still has it.
    if (agent) {
        agent->Stop();
        engine::Destroy(*agent);
    }
    // Clears the motion left from a fall, so that the next use starts at rest.
    if (m_rigidbody) {
        m_rigidbody->SetVelocity(engine::Vec3{0.f});
        m_rigidbody->SetKinematic(true);
    }
    engine::Destroy(*this);
    Object().SetTag("Untagged");
}

// ---- triggers ----

void CarDespawnCtrl::OnOverlapBegin(engine::Collider& other) {
    // Other objects that enter the trigger have no CarSelfCtrl and are ignored.
    if (auto* car = other.Object().GetComponent<CarSelfCtrl>()) car->DespawnObj();
}

void CarTagAdd::OnOverlapEnd(engine::Collider& other) {
    // Only a car that has never been tagged turns edible, so a falling car is not retagged.
    const std::string& tag = other.Object().Tag();
    if (tag != "Untagged") return;
    if (!other.Object().GetComponent<CarSelfCtrl>()) return;
    other.Object().SetTag("Consumable");
}

}  // namespace Gulvar::Car
