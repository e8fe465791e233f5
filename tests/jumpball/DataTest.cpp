// Family data: the log line format, XML point files and the configuration records.
#include "engine/storage/Files.h"
#include "jumpball/data/Kelb_Config.h"
#include "jumpball/data/Kelb_Data.h"
#include "jumpball/runner/Kelb_TestData.h"
#include "jumpball/shell/GameControl.h"
#include "data/vox_deploy.pb.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace pa::jumpball;

namespace {
// Every instance in one process uses the same path, so only one may live at a time. The folder
// goes when the test leaves its scope, also after a failed ASSERT.
struct TempDir {
    std::filesystem::path path = std::filesystem::temp_directory_path() / ("kelb-data-" + std::to_string(::getpid()));
    TempDir() { std::filesystem::create_directories(path); }
    ~TempDir() {
        // With an error code `remove_all` reports a failure instead of throwing, which a
        // destructor must not do.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};
}  // namespace

TEST(KelbData, LogLinesKeepTheMessageAsItIs) {
    // The number picks the label: 2 gives Warning and 0 gives Error.
    EXPECT_EQ(LogViewerReceiver::FormatLine("hello", "", 2, "2026-12-18 03:00:00"),
              "[Warning][2026-12-18 03:00:00]——logString:'hello'——stackTrace:''");
    // Quotes and line breaks go in unescaped, so one message may span several lines of the log.
    EXPECT_EQ(LogViewerReceiver::FormatLine("say \"hi\"\nnow", "at x", 0, "t"),
              "[Error][t]——logString:'say \"hi\"\nnow'——stackTrace:'at x'");
    // A number without a label gives an empty line, not a line with a blank label.
    EXPECT_EQ(LogViewerReceiver::FormatLine("x", "", 9, "t"), "");
}

TEST(KelbData, PointFilesRoundTripAndGrow) {
    TempDir dir;
    PointList list;
    PointList::Point point;
    point.m_type = BarrierType::BT::Diamond;
    point.index = 0;
    // 1.5 and -2.25 are exact in binary and 0.1 is not, so the last one shows how floats are
    // written.
    point.position = {1.5f, -2.25f, 0.1f};
    point.rotation = {0.f, 90.f, 0.f};
    point.dir = 1;
    list.m_pointList.push_back(point);
    ASSERT_TRUE(Kelb_Config::SaveObjInXml(list, "points.xml", dir.path.string(), "PointList"));
    std::string text = *engine::Files::ReadFile(Kelb_Config::FullPath("points.xml", dir.path.string()));
    // The type is stored by its name, so the file does not depend on the numeric order of the
    // enum.
    EXPECT_NE(text.find("<m_type>Diamond</m_type>"), std::string::npos);
    EXPECT_NE(text.find("<z>0.1</z>"), std::string::npos) << "floats in their shortest exact form";
    PointList back = Kelb_Config::GetObjByXml<PointList>("points.xml", dir.path.string(), "PointList");
    // ASSERT, because the lines below index the first point and would read past an empty list.
    ASSERT_EQ(back.m_pointList.size(), 1u);
    EXPECT_EQ(back.m_pointList[0].m_type, BarrierType::BT::Diamond);
    EXPECT_FLOAT_EQ(back.m_pointList[0].position.y, -2.25f);
    EXPECT_EQ(back.m_pointList[0].dir, 1);
    // A missing file reads as an empty default record.
    EXPECT_TRUE(Kelb_Config::GetObjByXml<PointList>("none.xml", dir.path.string(), "PointList").m_pointList.empty());
}

TEST(KelbData, FileChecksTellWhatExists) {
    TempDir dir;
    std::string folder = (dir.path / "made").string();
    // The answer tells how things stood before the call; `true` also asks for the missing folder
    // to be made. Hence the first call says no and the second, which creates nothing, says yes.
    EXPECT_FALSE(Kelb_FileOperationClass::ExistFolder(folder, true));
    EXPECT_TRUE(Kelb_FileOperationClass::ExistFolder(folder, false));
    // Lies in the folder made just above, so the folder check has to come first.
    std::string file = folder + "/a.txt";
    EXPECT_FALSE(Kelb_FileOperationClass::ExistFile(file, true));
    EXPECT_TRUE(Kelb_FileOperationClass::ExistFile(file, false));
}

TEST(KelbData, ConfigurationRecordsAreProtobufMessages) {
    vox_deploy::things_ARRAY things;
    auto* item = things.add_items();
    item->set_name("speed");
    item->set_value_1(1.5f);
    // Goes through the serialized bytes into a second message, so the values read back come from
    // the wire form and not from the object that was filled.
    std::string bytes = things.SerializeAsString();
    vox_deploy::things_ARRAY back;
    ASSERT_TRUE(back.ParseFromString(bytes));
    ASSERT_EQ(back.items_size(), 1);
    EXPECT_EQ(back.items(0).name(), "speed");
    EXPECT_FLOAT_EQ(back.items(0).value_1(), 1.5f);
    vox_deploy::GOODS_INFO goods;
    // A message nobody filled reads as an empty text and a list of length zero, with no need to
    // check for null.
    EXPECT_TRUE(goods.name().empty());
    EXPECT_EQ(goods.price_table_size(), 0);
}

TEST(KelbData, SkinTables) {
    // Runner skins count from 3000 and jump skins from 2000, each plus the number of the sphere:
    // "sphere03" gives 3003. An unknown name gives 0 and an unknown id an empty text.
    EXPECT_EQ(GameControl::GetRushSkinID("sphere03"), 3003);
    EXPECT_EQ(GameControl::GetJumpSkinID("sphere05"), 2005);
    EXPECT_EQ(GameControl::GetRushSkinID("sphere09"), 0);
    EXPECT_EQ(GameControl::GetJumpSkinName(2001), "jump_sphere01_tex");
    EXPECT_EQ(GameControl::GetRushSkinName(1999), "");
    // The result is a C string, so the characters are compared; a plain comparison would look at
    // the addresses. An unknown skin gives a null pointer, not an empty text.
    EXPECT_STREQ(GameControl::GetRushSkinCondiation("sphere02"), "分数达到3000可解锁此皮肤");
    EXPECT_EQ(GameControl::GetRushSkinCondiation("none"), nullptr);
    // Cuts off the kind and the ending, leaving the short name that the id lookups above take.
    EXPECT_EQ(GameControl::TextureName("rush_sphere03_tex"), "sphere03");
}
