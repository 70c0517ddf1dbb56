// The town files, read into the town tables each time a building's list opens.
#pragma once

namespace holon {

struct Game;

// Each reads its whole file into yado_list, then its records line by line. A missing file, a
// short file or (dougu.dat) a line that is not an integer, or an offer that is not an item index,
// raises the error; the records read before it stay.
void read_yado(Game& g);  // yado.dat: rooms 0..20, name and description
void read_book(Game& g);  // book.dat: books 0..20, title, description and requirement text
void read_dougu(Game& g);  // dougu.dat: records 0..50, item index and price

}  // namespace holon
