#include "data/game_files.h"
#include "form/game_error.h"
#include "state/game_state.h"
#include "data/value_ranges.h"

namespace holon {
namespace {

// Reads record fields in file order, storing each value as soon as it is read, so a failure
// leaves the earlier values in place. A number outside its range is refused before it is stored.
class Reader {
 public:
  explicit Reader(const LineList& l) : list_(l) {}
  void text(std::string& dst) { dst = list_.get(line_++); }
  void num(int32_t& dst, Range r = kAny) { dst = get_in_range(list_, line_++, r); }

 private:
  const LineList& list_;
  int32_t line_ = 0;
};

}  // namespace

void load_master_data(GameState& s, LineList& list, const std::filesystem::path& dat_dir) {

  list.load(dat_dir / "enemy.dat");
  Reader e(list);
  for (int n = 0; n < 150; ++n) {
    e.text(s.enemy_name[n]);
    e.num(s.enemy_hp[n]);
    e.num(s.enemy_exp[n]);
    e.num(s.enemy_gold[n]);
    e.num(s.enemy_item[n], kEnemyItem);
    e.num(s.enemy_learn[n], kEnemyLearn);
    e.num(s.enemy_element[n]);
    e.text(s.enemy_cg[n]);
  }

  list.load(dat_dir / "magic.dat");
  Reader m(list);
  for (int n = 0; n < 50; ++n) {
    m.text(s.magic_name[n]);
    m.text(s.magic_text[n]);
    m.text(s.magic_elem[n]);
    m.num(s.magic_mp[n]);
    m.num(s.magic_pow[n]);
  }

  list.load(dat_dir / "extra.dat");
  Reader x(list);
  for (int n = 0; n < 50; ++n) {
    x.text(s.extra_name[n]);
    x.text(s.extra_text[n]);
    x.text(s.extra_elem[n]);
    x.num(s.extra_ark[n]);
    x.num(s.extra_pow[n]);
  }

  list.load(dat_dir / "item.dat");
  Reader it(list);
  for (int n = 0; n < 500; ++n) {
    it.text(s.item_name[n]);
    it.text(s.item_text[n]);
    it.num(s.item_kind[n]);
    it.num(s.item_value[n], s.item_kind[n] == 299 ? kStoneJob : kAny);
  }

  list.load(dat_dir / "map.dat");
  Reader mp(list);
  for (int n = 0; n < 31; ++n) {
    mp.text(s.map_name[n]);
    mp.text(s.map_text[n]);
    mp.num(s.map_lv[n]);
  }
}

}  // namespace holon
