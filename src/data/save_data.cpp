#include "data/game_files.h"

#include <algorithm>
#include <climits>

#include "data/save_set.h"
#include "data/value_ranges.h"
#include "form/game_error.h"
#include "state/codes.h"
#include "state/game_state.h"
#include "text/sjis.h"

namespace holon {
namespace {

// One line of my.dat: a text or a number, and for a number the range a loaded value must lie in.
// Each range holds every value the game itself can write at a save: the save is written at the
// window's close, possibly in a battle and before the status refresh has clamped anything, so a
// value that only the refresh clamps is left open (the refresh brings it back within 10 ms).
struct Field {
  std::string GameState::*text = nullptr;
  int32_t GameState::*num = nullptr;
  int32_t lo = INT32_MIN, hi = INT32_MAX;
};

constexpr int32_t kMax = INT32_MAX;
constexpr int32_t kMin = INT32_MIN;

const Field kMyDat[35] = {
    {&GameState::my_name},
    {nullptr, &GameState::my_lv, kMin, kMax},  // clamped by the refresh; an item adds its value first
    {nullptr, &GameState::my_exp, 0, kMax},  // gains only; an item raises it past 99 without a level-up
    {nullptr, &GameState::my_hp, kMin, kMax},  // clamped by the refresh
    {nullptr, &GameState::my_maxhp, kMin, kMax},  // clamped by the refresh
    {nullptr, &GameState::my_mp, kMin, kMax},  // clamped by the refresh; 0 after a continue
    {nullptr, &GameState::my_maxmp, kMin, kMax},  // clamped by the refresh
    {nullptr, &GameState::my_at, kMin, kMax},  // not clamped
    {nullptr, &GameState::my_chi, kMin, kMax},  // not clamped
    {nullptr, &GameState::now_map, 0, 30},  // the maps of map.dat
    {nullptr, &GameState::my_ark, kMin, kMax},  // clamped by the refresh
    {nullptr, &GameState::my_gold, kMin, kMax},  // clamped by the refresh
    {nullptr, &GameState::my_flag12, kMin, kMax},  // kept, never read
    {nullptr, &GameState::my_wepon, 0, kItems - 1},
    {nullptr, &GameState::my_manto, 0, kItems - 1},
    {nullptr, &GameState::my_def, kMin, kMax},  // not clamped
    {nullptr, &GameState::tenma, kMin, kMax},  // clamped by the refresh
    {nullptr, &GameState::my_nakama, 0, kItems - 1},
    {nullptr, &GameState::my_st1, 0, 6},  // the first status codes
    {nullptr, &GameState::my_st2, 0, 12},  // the second status codes
    {nullptr, &GameState::walk_count, 0, 999999999},  // a walk stops counting there
    {nullptr, &GameState::kagaku, kMin, kMax},  // the eight attributes are not clamped
    {nullptr, &GameState::yasei, kMin, kMax},
    {nullptr, &GameState::yume, kMin, kMax},
    {nullptr, &GameState::mu, kMin, kMax},
    {nullptr, &GameState::tyusei, kMin, kMax},
    {nullptr, &GameState::kedakasa, kMin, kMax},
    {nullptr, &GameState::itami, kMin, kMax},
    {nullptr, &GameState::kami, kMin, kMax},
    {nullptr, &GameState::die_count, 0, kMax},  // counts up, no limit
    {nullptr, &GameState::play_time, 0, kMax},  // counts up, no limit
    {nullptr, &GameState::point, kMin, 999999999},  // the score's cap; deaths make it negative
    {&GameState::suki_name},
    {nullptr, &GameState::my_job, 0, kJobNames - 1},  // the job table (a rebirth stone's job is checked too)
    {nullptr, &GameState::my_tochi, 0, kItems - 1},
};

// my_item[i] is a count for ordinary items, the polish of a weapon or mantle and the current HP of
// a partner, so its range follows the item's kind (the master data is loaded first).
Range item_range(const GameState& s, int i) {
  const int32_t kind = s.item_kind[static_cast<size_t>(i)];
  if (i == 409) return kFrom0;  // the star: a land adds stars with no cap
  if (kGearKinds.contains(kind)) return kFrom0;  // polish has no upper limit
  if (kPartnerKinds.contains(kind)) {  // HP: joins at its maximum, shop adds 1 up to 99
    const int32_t v = s.item_value[static_cast<size_t>(i)];
    return {std::min(0, v), std::max(99, v)};
  }
  return {0, 99};  // a count: every gain stops at 99, every loss needs one owned
}

template <int32_t Lo, int32_t Hi>
Range fixed_range(const GameState&, int) {
  return {Lo, Hi};
}

// A table file of the save: its name, its list, the table, how many entries it holds and the
// range of entry i.
struct TableFile {
  const char* name;
  LineList SaveLists::*list;
  int32_t* (*table)(GameState&);
  int count;
  Range (*range)(const GameState&, int);
};

const TableFile kTables[] = {
    {"my_item.dat", &SaveLists::my_item, [](GameState& s) { return s.my_item.data(); }, 500, item_range},
    // Proficiency: learning sets 1, use and items raise it to at most 99.
    {"my_magic.dat", &SaveLists::my_magic, [](GameState& s) { return s.my_magic.data(); }, 51, fixed_range<0, 99>},
    {"my_extra.dat", &SaveLists::my_extra, [](GameState& s) { return s.my_extra.data(); }, 51, fixed_range<0, 99>},
    // Unlock marks: a book sets 1, nothing else writes them.
    {"my_waza.dat", &SaveLists::my_waza, [](GameState& s) { return s.my_waza.data(); }, 51, fixed_range<0, 1>},
    // Battles still needed 0..98, 99 the boss can be fought, 100 cleared.
    {"map_clear.dat", &SaveLists::map_clear, [](GameState& s) { return s.map_clear.data(); }, 31, fixed_range<0, 100>},
    // Collection marks.
    {"my_item_a.dat", &SaveLists::my_item_a, [](GameState& s) { return s.my_item_a.data(); }, 500, fixed_range<0, 1>},
    // Job proficiency: raised after battles, never above 41.
    {"my_job.dat", &SaveLists::my_job, [](GameState& s) { return s.my_job_exp.data(); }, 51, fixed_range<0, 41>},
};

}  // namespace

std::vector<std::string> save_file_names() {
  std::vector<std::string> names{"my.dat"};
  for (const TableFile& t : kTables) names.push_back(t.name);
  return names;
}

void load_save(GameState& s, SaveLists& saves, Files& files, const std::filesystem::path& save_dir) {
  // A save that a kill or a power cut interrupted is finished or undone first, so the files read
  // below are all of one save.
  recover_save_set(files, save_dir, save_file_names());
  LineList& my = saves.my;
  my.load(files, save_dir / "my.dat");
  for (int i = 0; i < 35; ++i) {
    const Field& f = kMyDat[i];
    if (f.text) {
      s.*f.text = my.get(i);
      continue;
    }
    // A value outside its range is refused before it is stored.
    s.*f.num = get_in_range(my, i, {f.lo, f.hi});
  }
  for (const TableFile& t : kTables) {
    LineList& list = saves.*t.list;
    list.load(files, save_dir / t.name);
    int32_t* table = t.table(s);
    for (int i = 0; i < t.count; ++i) table[i] = get_in_range(list, i, t.range(s, i));
  }
}

void read_save_lists(SaveLists& saves, Files& files, const std::filesystem::path& save_dir) {
  // An interrupted save is finished or undone first, as for a continue; if even that fails, the
  // new game's own save at exit replaces it.
  try {
    recover_save_set(files, save_dir, save_file_names());
  } catch (const GameError&) {
  }
  // A file that cannot be read starts empty; one that can keeps all its lines, so lines beyond
  // what the game uses are written back at exit.
  auto read = [&](LineList& list, const char* name) {
    try {
      list.load(files, save_dir / name);
    } catch (const GameError&) {
      list.clear();
    }
  };
  read(saves.my, "my.dat");
  for (const TableFile& t : kTables) read(saves.*t.list, t.name);
}

void write_save(GameState& s, SaveLists& saves, Files& files, const std::filesystem::path& save_dir,
                const SaveFault& fault) {
  for (int i = 0; i < kItems; ++i) {
    if (s.my_item[i] > 0) s.my_item_a[i] = 1;
  }
  LineList& my = saves.my;
  for (int i = 0; i < 35; ++i) {
    const Field& f = kMyDat[i];
    my.put(i, f.text ? s.*f.text : dec(s.*f.num));
  }
  std::vector<SaveFile> set{{"my.dat", my.bytes()}};
  for (const TableFile& t : kTables) {
    LineList& list = saves.*t.list;
    const int32_t* table = t.table(s);
    for (int i = 0; i < t.count; ++i) list.put(i, dec(table[i]));
    set.push_back({t.name, list.bytes()});
  }
  // All eight files replace the old ones as one save, or none of them does.
  commit_save_set(files, save_dir, set, fault);
}

}  // namespace holon
