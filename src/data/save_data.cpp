#include "data/game_files.h"
#include "data/save_set.h"
#include "form/game_error.h"
#include "shell/game.h"
#include "text/sjis.h"

namespace holon {
namespace {

// One variable of my.dat: a text or a number, and for numbers that index a table the range a
// loaded value must lie in.
struct Field {
  std::string GameState::*text = nullptr;
  int32_t GameState::*num = nullptr;
  int32_t lo = 0, hi = -1;  // checked when lo <= hi
};

constexpr int32_t kNoCheck = -1;

const Field kMyDat[35] = {
    {&GameState::my_name},
    {nullptr, &GameState::my_lv},
    {nullptr, &GameState::my_exp},
    {nullptr, &GameState::my_hp},
    {nullptr, &GameState::my_maxhp},
    {nullptr, &GameState::my_mp},
    {nullptr, &GameState::my_maxmp},
    {nullptr, &GameState::my_at},
    {nullptr, &GameState::my_chi},
    {nullptr, &GameState::now_map, 0, kMaps - 1},
    {nullptr, &GameState::my_ark},
    {nullptr, &GameState::my_gold},
    {nullptr, &GameState::my_flag12},
    {nullptr, &GameState::my_wepon, 0, kItems - 1},
    {nullptr, &GameState::my_manto, 0, kItems - 1},
    {nullptr, &GameState::my_def},
    {nullptr, &GameState::tenma},
    {nullptr, &GameState::my_nakama, 0, kItems - 1},
    {nullptr, &GameState::my_st1},
    {nullptr, &GameState::my_st2},
    {nullptr, &GameState::walk_count},
    {nullptr, &GameState::kagaku},
    {nullptr, &GameState::yasei},
    {nullptr, &GameState::yume},
    {nullptr, &GameState::mu},
    {nullptr, &GameState::tyusei},
    {nullptr, &GameState::kedakasa},
    {nullptr, &GameState::itami},
    {nullptr, &GameState::kami},
    {nullptr, &GameState::die_count},
    {nullptr, &GameState::play_time},
    {nullptr, &GameState::point},
    {&GameState::suki_name},
    {nullptr, &GameState::my_job, 0, kJobNames - 1},
    {nullptr, &GameState::my_tochi, 0, kItems - 1},
};

// A table file of the save: its name, its list, the table and how many entries it holds.
struct TableFile {
  const char* name;
  LineList SaveLists::*list;
  int32_t* (*table)(GameState&);
  int count;
};

const TableFile kTables[] = {
    {"my_item.dat", &SaveLists::my_item, [](GameState& s) { return s.my_item.data(); }, 500},
    {"my_magic.dat", &SaveLists::my_magic, [](GameState& s) { return s.my_magic.data(); }, 51},
    {"my_extra.dat", &SaveLists::my_extra, [](GameState& s) { return s.my_extra.data(); }, 51},
    {"my_waza.dat", &SaveLists::my_waza, [](GameState& s) { return s.my_waza.data(); }, 51},
    {"map_clear.dat", &SaveLists::map_clear, [](GameState& s) { return s.map_clear.data(); }, 31},
    {"my_item_a.dat", &SaveLists::my_item_a, [](GameState& s) { return s.my_item_a.data(); }, 500},
    {"my_job.dat", &SaveLists::my_job, [](GameState& s) { return s.my_job_exp.data(); }, 51},
};

GameError out_of_range(const std::string& file, int line, int32_t v, int32_t lo, int32_t hi) {
  return GameError(SJ("ファイル ") + from_utf8(file) + SJ(" の ") + dec(line + 1) + SJ(" 行目の値 ") + dec(v) +
                   SJ(" は範囲 ") + dec(lo) + ".." + dec(hi) + SJ(" の外です"));
}

}  // namespace

namespace {

// The eight files of the save, in their order.
std::vector<std::string> save_file_names() {
  std::vector<std::string> names{"my.dat"};
  for (const TableFile& t : kTables) names.push_back(t.name);
  return names;
}

}  // namespace

void load_save(Game& g) {
  GameState& s = g.s;
  // A save that a kill or a power cut interrupted is finished or undone first, so the files read
  // below are all of one save.
  recover_save_set(g.dir / "dat", save_file_names());
  const auto my_path = g.dat("my.dat");
  LineList& my = g.saves.my;
  my.load(my_path);
  for (int i = 0; i < 35; ++i) {
    const Field& f = kMyDat[i];
    if (f.text) {
      s.*f.text = my.get(i);
      continue;
    }
    int32_t v = my.get_int(i);
    // A value that would index outside its table is refused before it is stored.
    if (f.lo <= f.hi && (v < f.lo || v > f.hi)) throw out_of_range(my_path.string(), i, v, f.lo, f.hi);
    s.*f.num = v;
  }
  for (const TableFile& t : kTables) {
    LineList& list = g.saves.*t.list;
    list.load(g.dat(t.name));
    int32_t* table = t.table(s);
    for (int i = 0; i < t.count; ++i) table[i] = list.get_int(i);
  }
}

void write_save(Game& g) {
  GameState& s = g.s;
  for (int i = 0; i < kItems; ++i) {
    if (s.my_item[i] > 0) s.my_item_a[i] = 1;
  }
  LineList& my = g.saves.my;
  for (int i = 0; i < 35; ++i) {
    const Field& f = kMyDat[i];
    my.put(i, f.text ? s.*f.text : dec(s.*f.num));
  }
  std::vector<SaveFile> files{{"my.dat", my.bytes()}};
  for (const TableFile& t : kTables) {
    LineList& list = g.saves.*t.list;
    const int32_t* table = t.table(s);
    for (int i = 0; i < t.count; ++i) list.put(i, dec(table[i]));
    files.push_back({t.name, list.bytes()});
  }
  // All eight files replace the old ones as one save, or none of them does.
  commit_save_set(g.dir / "dat", files, g.save_fault);
}

}  // namespace holon
