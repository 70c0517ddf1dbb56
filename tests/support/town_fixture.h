// A game on the road of map 0 beside the buildings: the town files, the building pictures and
// six pieces of land, with helpers to choose a row and press OK as the player does.
#pragma once

#include <string>
#include <vector>

#include "battle_fixture.h"

namespace holon::test {

// Picture colours (0xRRGGBB) of the buildings and of the map the road shows.
inline constexpr uint32_t kStoreColour = 0x111111, kInnColour = 0x222222, kLibraryColour = 0x333333,
                          kShopColour = 0x444444, kLandShopColour = 0x555555, kMapColour = 0x20A020;

struct TownTest : BattleTest {
  void SetUp() override;

  // "たてもの", then the building's button; expects both pressed without an error.
  void enter(const char* building);
  // Selects row `row` of the list as a click on it does (the detail pane sets sel_no).
  void choose(int row);
  // Presses OK; expects it pressed.
  void ok();

  std::string caption() const;  // the message line now, UTF-8
  std::vector<std::string> rows() const;  // the list's rows, UTF-8
  std::string pane() const;  // the detail pane, UTF-8
};

}  // namespace holon::test
