// The list panel's protocol: the list numbers fill_list builds, the item categories the item
// panel switches between, and the modes, told apart by the OK button's caption.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "state/codes.h"

namespace holon {

// fill_list's numbers.
namespace list_no {
inline constexpr int32_t kMagic = 1, kExtra = 2, kMaps = 50;
inline constexpr int32_t kItems = 99, kRare = 98, kRareToo = 97, kGear = 96, kPartners = 95, kDreamers = 94,
                         kJobStones = 93, kLands = 92;
inline constexpr int32_t kInn = 200, kBooks = 201, kShop = 202, kLandShop = 203;
}  // namespace list_no

// The item panel's categories: the caption of sel_item_l (UTF-8) and the list it shows.
struct ItemCategory {
  const char* caption;
  int32_t list;
};
inline constexpr ItemCategory kItemCategories[] = {{"消費ITEM", list_no::kItems},  {"REA ITEM", list_no::kRare},
                                                   {"武器・防具", list_no::kGear}, {"仲間", list_no::kPartners},
                                                   {"MD", list_no::kDreamers},     {"転生石", list_no::kJobStones},
                                                   {"土地", list_no::kLands}};
// The list of a category caption (CP932), or nothing for another caption.
std::optional<int32_t> category_list(const std::string& caption);

// The list panel's modes. The OK caption is what the detail pane and OK go by.
enum class ListMode { MagicUse, ExtraUse, MapMove, ItemUse, Inn, Library, Shop, Sell, LandShop };
struct ListModeRow {
  ListMode mode;
  const char* caption;  // UTF-8
  int32_t list;  // the list its opener fills
  int32_t act_kind;  // what its opener sets act_kind to; the merchant on the road leaves it
};
inline constexpr int32_t kActKindKept = -1;
inline constexpr ListModeRow kListModes[] = {
    {ListMode::MagicUse, "MAGIC USE", list_no::kMagic, act::kMagic},
    {ListMode::ExtraUse, "EXTRA USE", list_no::kExtra, act::kSkill},
    {ListMode::MapMove, "MAP MOVE", list_no::kMaps, act::kMapMove},
    {ListMode::ItemUse, "ITEM USE", list_no::kItems, act::kItemUse},
    {ListMode::Inn, "泊まる", list_no::kInn, act::kInn},
    {ListMode::Library, "読む", list_no::kBooks, act::kLibrary},
    {ListMode::Shop, "買う", list_no::kShop, act::kShop},
    {ListMode::Sell, "売る", list_no::kItems, kActKindKept},
    {ListMode::LandShop, "土地を買う", list_no::kLandShop, act::kLandShop},
};

const ListModeRow& list_mode_row(ListMode m);
// The OK caption of mode m, in CP932.
const std::string& list_caption(ListMode m);
// The mode an OK caption (CP932) names, or nothing.
std::optional<ListMode> list_mode(const std::string& ok_caption);

}  // namespace holon
