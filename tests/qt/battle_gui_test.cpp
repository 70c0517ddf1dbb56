// The battle on the real widgets: walking until something is there, flicking until the battle
// ends, and back on the road.
#include <gmock/gmock.h>

#include <QAccessible>

#include "gui_fixture.h"

namespace holon::test {
namespace {

using ::testing::HasSubstr;

TEST_F(GuiFixture, AWalkTurnsIntoABattleFoughtToItsEnd) {
  front->start();
  start_new_game();
  ASSERT_TRUE(w("main_com")->isVisible());

  // Walk until an enemy appears; answer whatever else the road offers.
  bool battle = false;
  for (int i = 0; i < 200 && !battle; ++i) {
    if (w("north_com")->isVisible()) click("BitBtn1");
    else if (w("yes_com")->isVisible()) click("BitBtn6");
    else if (w("list_box")->isVisible()) click("Button8");
    else click("walk_b");
    battle = w("e_state_box")->isVisible();
  }
  ASSERT_TRUE(battle) << "no battle in 200 walks";
  EXPECT_THAT(label("e_state_l"), HasSubstr("HP> "));
  // To a screen reader the picture is the enemy it shows.
  const std::string enemy = label("e_state_l").substr(0, label("e_state_l").find_first_of("\r\n"));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(w("cg"))->text(QAccessible::Name).toStdString(), enemy);

  // Flick until the battle is over (victory or death, either ends it).
  for (int i = 0; i < 300 && w("e_state_box")->isVisible(); ++i) click("BitBtn4");
  EXPECT_FALSE(w("e_state_box")->isVisible());
  EXPECT_FALSE(w("battle_com")->isVisible());
  EXPECT_TRUE(w("main_com")->isVisible());
  EXPECT_TRUE(host.errors.empty()) << host.errors.front();
  EXPECT_GE(game->s.walk_count, 1);
}

}  // namespace
}  // namespace holon::test
