/*
 * Reads the inn, library and shop files into the tables of the game state. Each reader loads its
 * file into the shared yado_list, then finds each field's line through the layout, so record r
 * lands at index r. The next read reuses yado_list, so later code should take its values from the
 * tables.
 */
#include "lists/town_files.h"

#include "core/game.h"
#include "data/layouts.h"
#include "data/value_ranges.h"

namespace holon {

void read_yado(Game& g) {
  constexpr DatLayout L = kYadoDat;
  g.yado_list.load(g.files, g.dat(std::string(L.file)));
  for (int r = 0; r < L.records; ++r) {
    g.s.yado_name[r] = g.yado_list.get(L.line(r, L.field("name")));
    g.s.yado_text[r] = g.yado_list.get(L.line(r, L.field("text")));
  }
}

void read_book(Game& g) {
  constexpr DatLayout L = kBookDat;
  g.yado_list.load(g.files, g.dat(std::string(L.file)));
  for (int r = 0; r < L.records; ++r) {
    g.s.book_name[r] = g.yado_list.get(L.line(r, L.field("title")));
    g.s.book_text[r] = g.yado_list.get(L.line(r, L.field("text")));
    g.s.book_need[r] = g.yado_list.get(L.line(r, L.field("need")));
  }
}

void read_dougu(Game& g) {
  constexpr DatLayout L = kDouguDat;
  g.yado_list.load(g.files, g.dat(std::string(L.file)));
  for (int r = 0; r < L.records; ++r) {
    // fill_list uses this value as an index into item_name, hence the range check.
    g.s.dougu_item[r] = get_in_range(g.yado_list, L.line(r, L.field("item")), kDouguItem);
    g.s.dougu_price[r] = g.yado_list.get_int(L.line(r, L.field("price")));
  }
}

}  // namespace holon
