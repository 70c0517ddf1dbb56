/*
 * Fills the enemy, magic, extra, item and map tables of the game state from their files in dat/.
 * Each block loads its file into the one shared line list, wraps that list in a Reader and walks
 * the records, while the layout table decides which line holds which field. The tables must be
 * loaded before a save is read, because load_save takes the allowed range of each my_item entry
 * from the item kinds and values stored here.
 */
#include "data/game_files.h"

#include <stdexcept>

#include "data/layouts.h"
#include "data/value_ranges.h"
#include "form/game_error.h"
#include "state/game_state.h"

namespace holon {
namespace {

// Reads a file's records as its layout places them, storing each value as soon as it is read, so a
// failure leaves the earlier values in place. A number outside its range is refused before it is
// stored. A field is named by its index in the layout (DatLayout::field).
class Reader {
 public:
  // Only references are kept, so the list and layout must outlive the Reader, and loading another
  // file into the list changes what it reads.
  Reader(const LineList& l, const DatLayout& layout) : list_(l), layout_(layout) {}
  void text(std::string& dst, int record, int field) { dst = list_.get(line(record, field, FieldKind::Text)); }
  void num(int32_t& dst, int record, int field, Range r = kAny) {
    dst = get_in_range(list_, line(record, field, FieldKind::Integer), r);
  }

 private:
  int32_t line(int record, int field, FieldKind kind) const {
    // A mismatch here is a mistake in the calling code, not bad data, hence logic_error rather
    // than the error used for files.
    if (layout_.fields[static_cast<size_t>(field)].kind != kind) {
      throw std::logic_error(std::string(layout_.file) + ": field " + std::to_string(field) +
                             " read as the wrong kind");
    }
    return layout_.line(record, field);
  }
  const LineList& list_;
  const DatLayout& layout_;
};

}  // namespace

void load_master_data(GameState& s, LineList& list, Files& files, const std::filesystem::path& dat_dir) {
  {
    // The reference is constexpr so that d.field can be evaluated at compile time, where a
    // misspelt field name stops the build.
    constexpr const DatLayout& d = kEnemyDat;
    list.load(files, dat_dir / d.file);
    Reader e(list, d);
    for (int n = 0; n < d.records; ++n) {
      e.text(s.enemy_name[n], n, d.field("name"));
      e.num(s.enemy_hp[n], n, d.field("hp"));
      e.num(s.enemy_exp[n], n, d.field("exp"));
      e.num(s.enemy_gold[n], n, d.field("gold"));
      e.num(s.enemy_item[n], n, d.field("item"), kEnemyItem);
      e.num(s.enemy_learn[n], n, d.field("learn"), kEnemyLearn);
      e.num(s.enemy_element[n], n, d.field("element"));
      e.text(s.enemy_cg[n], n, d.field("cg"));
    }
  }
  {
    constexpr const DatLayout& d = kMagicDat;
    list.load(files, dat_dir / d.file);
    Reader m(list, d);
    for (int n = 0; n < d.records; ++n) {
      m.text(s.magic_name[n], n, d.field("name"));
      m.text(s.magic_text[n], n, d.field("text"));
      m.text(s.magic_elem[n], n, d.field("elem"));
      m.num(s.magic_mp[n], n, d.field("mp"));
      m.num(s.magic_pow[n], n, d.field("pow"));
    }
  }
  {
    constexpr const DatLayout& d = kExtraDat;
    list.load(files, dat_dir / d.file);
    Reader x(list, d);
    for (int n = 0; n < d.records; ++n) {
      x.text(s.extra_name[n], n, d.field("name"));
      x.text(s.extra_text[n], n, d.field("text"));
      x.text(s.extra_elem[n], n, d.field("elem"));
      x.num(s.extra_ark[n], n, d.field("ark"));
      x.num(s.extra_pow[n], n, d.field("pow"));
    }
  }
  {
    constexpr const DatLayout& d = kItemDat;
    list.load(files, dat_dir / d.file);
    Reader it(list, d);
    for (int n = 0; n < d.records; ++n) {
      it.text(s.item_name[n], n, d.field("name"));
      it.text(s.item_text[n], n, d.field("text"));
      it.num(s.item_kind[n], n, d.field("kind"));
      // The kind must be read first, since it picks the range for the value: kind 299 is held to
      // kStoneJob.
      it.num(s.item_value[n], n, d.field("value"), s.item_kind[n] == 299 ? kStoneJob : kAny);
    }
  }
  {
    constexpr const DatLayout& d = kMapDat;
    list.load(files, dat_dir / d.file);
    Reader mp(list, d);
    for (int n = 0; n < d.records; ++n) {
      mp.text(s.map_name[n], n, d.field("name"));
      mp.text(s.map_text[n], n, d.field("text"));
      mp.num(s.map_lv[n], n, d.field("lv"));
    }
  }
}

}  // namespace holon
