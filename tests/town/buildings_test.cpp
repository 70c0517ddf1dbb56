// "たてもの": into the buildings panel, between the buildings and back to the road.
#include <gtest/gtest.h>

#include <filesystem>

#include "town_fixture.h"

namespace holon {
namespace {

using Strings = std::vector<std::string>;

struct BuildingsTest : test::TownTest {};

TEST_F(BuildingsTest, TheBuildingsButtonOpensTheBuildingsPanel) {
  f.ok_b.caption = test::sj("MAP MOVE");
  ASSERT_TRUE(click("store_b"));
  EXPECT_EQ(errors(), Strings{});
  EXPECT_EQ(f.cg.canvas.pixel(100, 100), test::kStoreColour);
  EXPECT_EQ(caption(), "どの建物に入りますか？");
  EXPECT_EQ(said(), Strings{});  // outside battle: no pause
  EXPECT_FALSE(f.main_com.visible);
  EXPECT_TRUE(f.system_com.visible);
  EXPECT_FALSE(f.list_box.visible);
  EXPECT_EQ(test::u8(f.ok_b.caption), "MAP MOVE");  // unchanged
}

TEST_F(BuildingsTest, FromBuildingToBuildingAndBack) {
  s.my_lv = 1;
  enter("BitBtn10");
  EXPECT_EQ(f.cg.canvas.pixel(100, 100), test::kInnColour);
  ASSERT_TRUE(click("BitBtn9"));  // the shop's list replaces the inn's
  EXPECT_EQ(test::u8(f.ok_b.caption), "買う");
  EXPECT_EQ(rows().size(), 6u);
  ASSERT_TRUE(click("Button8"));  // CANCEL: the buildings panel again
  EXPECT_EQ(f.cg.canvas.pixel(100, 100), test::kStoreColour);
  EXPECT_TRUE(f.system_com.visible);
  ASSERT_TRUE(click("BitBtn11"));  // back to the road
  EXPECT_TRUE(f.main_com.visible);
  EXPECT_FALSE(f.system_com.visible);
  EXPECT_EQ(f.cg.canvas.pixel(100, 100), test::kMapColour);
  EXPECT_EQ(errors(), Strings{});
}

TEST_F(BuildingsTest, AMissingPictureKeepsThePlayerOnTheRoad) {
  std::filesystem::remove(tmp.path() / "cg" / "store.bmp");
  ASSERT_TRUE(click("store_b"));
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_NE(errors()[0].find("store.bmp"), std::string::npos);
  EXPECT_TRUE(f.main_com.visible);
  EXPECT_FALSE(f.system_com.visible);
  host.events.clear();  // the error was expected
}

}  // namespace
}  // namespace holon
