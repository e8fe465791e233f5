/*
 * Exercises the atlas cache once at start, then rebuilds a text report every frame from the
 * message bus, the pool, the table reader and the save path. Both scene references are optional,
 * and a missing one skips its part.
 */
#include "puzzle/frame/FrameLab.h"

#include "puzzle/frame/DataManager.h"
#include "puzzle/frame/MsgDispatcher.h"
#include "puzzle/frame/TextureManager.h"
#include "puzzle/frame/Tools.h"
#include "puzzle/frame/WObjectPool.h"

#include "engine/core/SceneObject.h"

#include <fmt/format.h>

namespace WFramework::Example {

void FrameLab::Describe(engine::Fields<FrameLab>& fields) {
    fields.Add("atlasImage", &FrameLab::atlasImage).Add("report", &FrameLab::report);
}

void FrameLab::OnStart() {
    if (atlasImage) atlasImage->SetSprite(Managers::TextureManager::Instance()->LoadAtlasSprite("Zarn/Icons", "logo"));
}

void FrameLab::OnFrame() {
    if (!report) return;
    // One row under key "1", with cells "42" and "1.5"; the calls below read cell 0 as an integer
    // and cell 1 as a float.
    Tools::CSVReader::Table table{{"1", {"42", "1.5"}}};
    auto* reader = Tools::CSVReader::Instance();
    report->SetText(fmt::format("Test Msg 接收者: {}\n池中小球: {}\n表格: {} / {}\n存档: {}",
                                MsgDispatcher::CountHandlers("Test Msg"),
                                Pool::WObjectPool::Instance()->CountParked("PlayerBall_01"),
                                reader->GetInt(table, "1", 0), reader->GetFloat(table, "1", 1),
                                Managers::DataManager::defaultJsonPath));
}

}  // namespace WFramework::Example
