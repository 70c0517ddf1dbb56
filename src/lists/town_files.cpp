#include "lists/town_files.h"

#include "core/game.h"
#include "data/value_ranges.h"

namespace holon {

void read_yado(Game& g) {
  g.yado_list.load(g.dat("yado.dat"));
  for (int r = 0; r <= 20; ++r) {
    g.s.yado_name[r] = g.yado_list.get(2 * r);
    g.s.yado_text[r] = g.yado_list.get(2 * r + 1);
  }
}

void read_book(Game& g) {
  g.yado_list.load(g.dat("book.dat"));
  for (int r = 0; r <= 20; ++r) {
    g.s.book_name[r] = g.yado_list.get(3 * r);
    g.s.book_text[r] = g.yado_list.get(3 * r + 1);
    g.s.book_need[r] = g.yado_list.get(3 * r + 2);
  }
}

void read_dougu(Game& g) {
  g.yado_list.load(g.dat("dougu.dat"));
  for (int r = 0; r <= 50; ++r) {
    g.s.dougu_item[r] = get_in_range(g.yado_list, 2 * r, kDouguItem);
    g.s.dougu_price[r] = g.yado_list.get_int(2 * r + 1);
  }
}

}  // namespace holon
