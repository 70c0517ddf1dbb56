/*
 * Checks the files of a game folder against the limits the game relies on, and collects every
 * fault found instead of stopping at the first. Each checker opens its files through one reader
 * class, which turns missing or malformed lines into reports and harmless values, so the checks
 * can go on. The item table is read before towns, sources and saves, because those look up item
 * names and kinds in it. Along the way the checkers note which pictures and music the data asks
 * for, and that list is compared with the folder last. Reported line numbers count from 0, and -1
 * means the whole file.
 */
#include "datcheck/datcheck.h"

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>

#include "data/layouts.h"
#include "datcheck/media.h"
#include "form/game_error.h"
#include "form/line_list.h"
#include "text/sjis.h"

namespace holon::datcheck {
namespace {

namespace fs = std::filesystem;

// One data file read as the game reads it, with helpers that record what is wrong.
class File {
 public:
  // `need` is the least number of lines; a longer file is accepted. A missing file is reported
  // once and leaves no lines, so later reads give empty texts and no numbers rather than failing.
  // The reports go into the caller's vector, held by reference, which must outlive this object.
  File(const fs::path& dir, std::string name, int need, std::vector<Violation>& out) : name_("dat/" + name), out_(out) {
    std::ifstream in(dir / "dat" / name, std::ios::binary);
    if (!in) {
      report(-1, "missing or unreadable");
      missing_ = true;
      return;
    }
    lines_ = LineList::split(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    if (static_cast<int>(lines_.size()) < need) {
      report(-1, "has " + std::to_string(lines_.size()) + " lines, the game reads " + std::to_string(need));
    }
  }
  // A file of the layout table: the game reads all its records.
  File(const fs::path& dir, const DatLayout& layout, std::vector<Violation>& out)
      : File(dir, std::string(layout.file), layout.lines(), out) {}
  bool missing() const { return missing_; }
  // "dat/enemy.dat:103", where the data names a file.
  std::string where(int line) const { return name_ + ":" + std::to_string(line); }
  void report(int line, const std::string& rule) const { out_.push_back({name_, line, rule}); }
  // The text of a line (CP932), empty when the file is short.
  std::string text(int i) const { return i < static_cast<int>(lines_.size()) ? lines_[static_cast<size_t>(i)] : ""; }
  std::string utf8(int i) const { return to_utf8(text(i)); }
  // The integer of a line; reports a line that exists but is no integer.
  std::optional<int32_t> num(int i) const {
    // A line past the end gives no value and no report, since the constructor has already reported
    // the short file.
    if (i >= static_cast<int>(lines_.size())) return std::nullopt;
    try {
      return parse_int(text(i));
    } catch (const GameError&) {
      report(i, "not an integer: '" + utf8(i) + "'");
      return std::nullopt;
    }
  }
  // The fallback stands in for a line that is absent as well as for one that is no integer; the
  // latter is still reported by num().
  int32_t num_or(int i, int32_t fallback) const { return num(i).value_or(fallback); }
  int count() const { return static_cast<int>(lines_.size()); }

 private:
  std::string name_;
  std::vector<Violation>& out_;
  std::vector<std::string> lines_;
  bool missing_ = false;
};

// Three parallel vectors indexed by item number. check_items fills an entry for each record even
// when the file is missing or short, so later checks can index them by any item number in range.
// An empty name marks an unused number.
struct Items {
  std::vector<std::string> name;  // CP932
  std::vector<int32_t> kind, value;
  bool named(int i) const { return !name[static_cast<size_t>(i)].empty(); }
};

// Both bounds belong to the range.
bool in(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Twenty-one numbers: nine up to 408 and twelve from 410. Number 409 is left out because it is the
// star.
bool land_index(int i) { return (i >= 400 && i <= 408) || (i >= 410 && i <= 421); }

// Kinds an item may have that is never used up, sold, stolen or made to act when used.
bool keeps_kind(int32_t k) {
  // Covers 101..399 without 201..203, 299, 301 and 302.
  return k == 101 || in(k, 102, 199) || k == 200 || in(k, 204, 298) || k == 300 || in(k, 303, 399);
}

// Checks each named item by itself, then the items that must exist under a fixed number, then that
// each random draw has something to find. The table it returns feeds the later checks.
Items check_items(const fs::path& dir, std::vector<Violation>& out) {
  constexpr const DatLayout& d = kItemDat;
  constexpr int kName = d.field("name"), kKind = d.field("kind"), kValue = d.field("value");
  File f(dir, d, out);
  Items it;
  std::map<std::string, int> first;
  for (int i = 0; i < d.records; ++i) {
    it.name.push_back(f.text(d.line(i, kName)));
    it.kind.push_back(f.num_or(d.line(i, kKind), 0));
    it.value.push_back(f.num_or(d.line(i, kValue), 0));
    f.num(d.line(i, kKind));
    // An unnamed record is no item, so its kind and value only have to be integers.
    if (!it.named(i)) continue;
    const int line = d.line(i, kName);
    // emplace keeps the first owner of a name: if items 5, 9 and 12 share one, both 9 and 12 are
    // reported against item 5.
    if (auto [pos, fresh] = first.emplace(it.name[static_cast<size_t>(i)], i); !fresh) {
      f.report(line, "item " + std::to_string(i) + " has the name of item " + std::to_string(pos->second) +
                         " (rows map back to items by name)");
    }
    const int32_t k = it.kind[static_cast<size_t>(i)], v = it.value[static_cast<size_t>(i)];
    // The gaps are 98, 99 and everything outside 0..699; check_reachable uses the same limits for
    // `listed`.
    if (k < 0 || k >= 700 || k == 98 || k == 99)
      f.report(d.line(i, kKind), "kind " + std::to_string(k) + " is in no list");
    if (k == 97 && !in(v, 0, 21)) f.report(d.line(i, kValue), "music value must be 0..21");
    // Codes 21 and 22 fall between the two ranges and are refused.
    if (k == 23 && !(in(v, 0, 20) || in(v, 23, 30)))
      f.report(d.line(i, kValue), "status item code must be 0..20 or 23..30");
    // Number and value must agree: item 305 has to carry value 5.
    if (k == 299 && (i < 300 || i > 332 || v != i - 300)) {
      f.report(line, "a rebirth stone must sit at 300 + job with value = job (0..32)");
    }
    if (in(k, 500, 599)) {
      if (i > 498) f.report(line, "a partner above 498 can never be met");
      if (v < 1) f.report(d.line(i, kValue), "a partner needs a maximum HP of at least 1");
    }
    if (in(k, 600, 699) && !land_index(i))
      f.report(d.line(i, kKind), "a land kind outside the land numbers 400..408, 410..421");
    if (in(k, 400, 499) && v < 0) f.report(d.line(i, kValue), "negative strength");
  }
  if (it.named(0)) f.report(0, "item 0 means none and must stay unnamed");
  // An unnamed item gets only the naming report; its kind is judged once it has a name.
  auto need = [&](int i, const char* role, bool ok) {
    if (!it.named(i)) f.report(d.line(i, kName), std::string(role) + ": item " + std::to_string(i) + " must be named");
    else if (!ok) f.report(d.line(i, kKind), std::string(role) + ": item " + std::to_string(i) + " has an unfit kind");
  };
  auto kind = [&](int i) { return it.kind[static_cast<size_t>(i)]; };
  need(4, "the recovery potion", kind(4) == 0 && it.value[4] > 0);
  need(153, "the magic command (マジカルドリーマー)",
       kind(153) == 100 && to_utf8(it.name[153]) == "マジカルドリーマー");
  for (int i : {211, 224}) need(i, "a keepsake from hell", kind(i) == 101 || kind(i) == 200 || kind(i) == 300);
  for (int i : {241, 264, 371}) need(i, "a key of a hidden map", keeps_kind(kind(i)));
  need(358, "the game console", keeps_kind(kind(358)) && kind(358) != 301);
  need(409, "the star", keeps_kind(kind(409)));
  // Goes over 400..421 and skips 409, which has its own rule above.
  for (int i = 400; i <= 421; ++i) {
    if (land_index(i)) need(i, "a land", in(kind(i), 600, 699));
  }
  // Every class a random draw looks for needs a named member it can draw (0..498).
  struct Class {
    // `what` goes into the message and `fits` tests a kind. The classes overlap, but each needs
    // its own check: an item of kind 50 satisfies "kind below 100" and still leaves "kind 0"
    // without a member.
    const char* what;
    bool (*fits)(int32_t);
  } classes[] = {
      {"kind below 100", [](int32_t k) { return k < 100; }},
      {"kind 200..299", [](int32_t k) { return in(k, 200, 299); }},
      {"kind 300..399", [](int32_t k) { return in(k, 300, 399); }},
      {"kind 0", [](int32_t k) { return k == 0; }},
      {"kind 97", [](int32_t k) { return k == 97; }},
      {"kind 299", [](int32_t k) { return k == 299; }},
  };
  for (const Class& c : classes) {
    bool found = false;
    // Items 0 and 499 do not count here, even when their kind fits.
    for (int i = 1; i <= 498 && !found; ++i) found = it.named(i) && c.fits(kind(i));
    if (!found) f.report(-1, std::string("no named item of ") + c.what + " at 1..498: a random draw would never end");
  }
  return it;
}

// Checks the fields of each enemy record first, then the slots that must be filled, and notes the
// pictures of named enemies for the media check.
void check_enemies(const fs::path& dir, MediaNeeds& needs, std::vector<Violation>& out) {
  constexpr const DatLayout& d = kEnemyDat;
  constexpr int kName = d.field("name"), kItem = d.field("item"), kLearn = d.field("learn"), kCg = d.field("cg");
  File f(dir, d, out);
  for (int n = 0; n < d.records; ++n) {
    // Integer fields are checked in unnamed records too.
    for (int k = 0; k < d.lines_per_record(); ++k) {
      if (d.fields[static_cast<size_t>(k)].kind == FieldKind::Integer) f.num(d.line(n, k));
    }
    const int32_t item = f.num_or(d.line(n, kItem), 0), learn = f.num_or(d.line(n, kLearn), 0);
    if (!in(item, -1, 499)) f.report(d.line(n, kItem), "drop must be -1..499");
    if (!(learn == 0 || in(learn, 1, 20) || in(learn, 101, 125))) {
      f.report(d.line(n, kLearn), "learn code must be 0, 1..20 or 101..125");
    }
    const std::string cg = f.utf8(d.line(n, kCg));
    // A picture matters only for a named enemy, and a named enemy without one is accepted. A name
    // with a folder in it or without a dot is reported and not passed on to the media check.
    if (!f.text(d.line(n, kName)).empty() && !cg.empty()) {
      const auto dot = cg.rfind('.');
      if (dot == std::string::npos || cg.find('/') != std::string::npos || cg.find('\\') != std::string::npos) {
        f.report(d.line(n, kCg), "picture must be a file name with its extension");
      } else {
        needs.picture(cg, Look::Sprite, f.where(d.line(n, kCg)));
      }
    }
  }
  // Each map owns ten consecutive records: map 3 has its ordinary enemies at 30..36 and its boss
  // at 39. One named enemy among the seven is enough, while the boss slot must be filled. Slots 7
  // and 8 may stay empty.
  for (int m = 0; m <= 11; ++m) {
    bool any = false;
    for (int s = 0; s <= 6; ++s) any = any || !f.text(d.line(m * 10 + s, kName)).empty();
    if (!any) f.report(d.line(m * 10, kName), "map " + std::to_string(m) + " has no named ordinary enemy (slots 0..6)");
    if (f.text(d.line(m * 10 + 9, kName)).empty())
      f.report(d.line(m * 10 + 9, kName), "map " + std::to_string(m) + " has no boss");
  }
  // Record 90 is also slot 0 of map 9, where the rule above would accept an empty slot as long as
  // one of 91..96 is named; this check demands it in any case.
  if (f.text(d.line(90, kName)).empty())
    f.report(d.line(90, kName), "enemy 90 (the odd chest's monster) must be named");
}

void check_skills(const fs::path& dir, std::vector<Violation>& out) {
  constexpr const DatLayout &md = kMagicDat, &xd = kExtraDat;
  constexpr int kName = md.field("name"), kMp = md.field("mp"), kArk = xd.field("ark");
  // The loops below use one field index for the name and one record count for both files; this
  // stops the build if the two layouts drift apart.
  static_assert(xd.field("name") == kName && md.records == xd.records);
  File m(dir, md, out);
  File x(dir, xd, out);
  for (int n = 0; n < md.records; ++n) {
    // Runs the same integer check on both files, each with its own layout, since their fields may
    // differ.
    for (auto [f, d] : {std::pair{&m, &md}, std::pair{&x, &xd}}) {
      for (int k = 0; k < d->lines_per_record(); ++k) {
        if (d->fields[static_cast<size_t>(k)].kind == FieldKind::Integer) f->num(d->line(n, k));
      }
    }
  }
  // Only magic 0..20 must be filled in; later records just need valid integers.
  for (int n = 0; n <= 20; ++n) {
    if (m.text(md.line(n, kName)).empty()) m.report(md.line(n, kName), "magic " + std::to_string(n) + " must be named");
    if (!in(m.num_or(md.line(n, kMp), 0), 0, 99)) m.report(md.line(n, kMp), "MP cost must be 0..99");
  }
  if (m.num_or(md.line(0, kMp), 0) > 3)
    m.report(md.line(0, kMp), "magic 0 must cost at most 3 MP (castable in the first battles)");
  for (int n = 0; n <= 25; ++n) {
    if (x.text(xd.line(n, kName)).empty()) {
      x.report(xd.line(n, kName), "special skill " + std::to_string(n) + " must be named");
    }
    if (x.num_or(xd.line(n, kArk), 0) < 0) x.report(xd.line(n, kArk), "Ark cost must not be negative");
  }
  if (x.num_or(xd.line(0, kArk), 0) > 10) x.report(xd.line(0, kArk), "special skill 0 must cost at most 10 Ark");
  // These numbers are tied to exact names. The comparison covers the whole UTF-8 text, so an ASCII
  // 6 in place of the full-width one in number 19 is reported.
  const std::pair<int, const char*> fixed[] = {
      {1, "ラーニング"}, {19, "天界戦艦６・テイ"}, {20, "冥王のミサイル"}, {21, "ライジンでこぴん"},
      {22, "ビンタ"},    {23, "悲愴ナイト福良剣"}, {24, "ウィークネス"},   {25, "強さは弱さ"}};
  for (auto [n, name] : fixed) {
    if (x.utf8(xd.line(n, kName)) != name)
      x.report(xd.line(n, kName), std::string("special skill ") + std::to_string(n) + " must be named " + name);
  }
}

// The level rule holds for every record, but only maps 0..11 need a name.
void check_maps(const fs::path& dir, std::vector<Violation>& out) {
  constexpr const DatLayout& d = kMapDat;
  constexpr int kName = d.field("name"), kLv = d.field("lv");
  File f(dir, d, out);
  for (int m = 0; m < d.records; ++m) {
    if (f.num_or(d.line(m, kLv), 0) < 0) f.report(d.line(m, kLv), "map level must not be negative");
    if (m <= 11 && f.text(d.line(m, kName)).empty())
      f.report(d.line(m, kName), "map " + std::to_string(m) + " must be named (travel list)");
  }
}

// Every inn room must be named, but only the first twelve books need a title. Shop offers are also
// checked against the item table, so `items` must come from the same folder.
void check_towns(const fs::path& dir, const Items& items, std::vector<Violation>& out) {
  constexpr int kRoom = kYadoDat.field("name"), kTitle = kBookDat.field("title");
  constexpr int kItem = kDouguDat.field("item"), kPrice = kDouguDat.field("price");
  File y(dir, kYadoDat, out);
  for (int r = 0; r < kYadoDat.records; ++r) {
    if (y.text(kYadoDat.line(r, kRoom)).empty())
      y.report(kYadoDat.line(r, kRoom), "inn room " + std::to_string(r) + " must be named");
  }
  File b(dir, kBookDat, out);
  for (int r = 0; r <= 11; ++r) {
    if (b.text(kBookDat.line(r, kTitle)).empty())
      b.report(kBookDat.line(r, kTitle), "book " + std::to_string(r) + " must have a title");
  }
  File d(dir, kDouguDat, out);
  // Set by the first empty record. With offers in records 0 and 1, nothing in 2 and an offer in 3,
  // record 3 is reported.
  bool ended = false;
  for (int r = 0; r < kDouguDat.records; ++r) {
    const auto item = d.num(kDouguDat.line(r, kItem));
    const auto price = d.num(kDouguDat.line(r, kPrice));
    // A line that gives no number is skipped: it neither ends the list nor counts as an offer.
    if (!item) continue;
    if (*item == 0) {
      ended = true;
      continue;
    }
    if (ended)
      d.report(kDouguDat.line(r, kItem), "an offer after an empty record (offers must run without gaps from record 0)");
    // The range test comes first because the name and kind lookups use the number as an index.
    if (!in(*item, 1, 499) || !items.named(*item)) {
      d.report(kDouguDat.line(r, kItem), "offer of an unnamed or impossible item " + std::to_string(*item));
    } else if (const int32_t k = items.kind[static_cast<size_t>(*item)];
               !in(k, 0, 96) && !in(k, 400, 499) && *item != 409) {
      // Buying adds one to the count: right for consumables, the star and gear (owned, then polished),
      // but a partner would join at 1 HP, a land skip the stars and a key or keepsake stack.
      d.report(kDouguDat.line(r, kItem), "the shop sells consumables, the star and gear only");
    }
    // Reached only for records with an offer, so the price of an empty record just has to be an
    // integer.
    if (price && *price < 0) d.report(kDouguDat.line(r, kPrice), "negative price");
  }
}

// The lowest level at which the shop lists record r (it offers records 0..level / 3 + 5, at most
// 49), or -1 for a record it never offers.
int shop_level(int r) {
  if (r > 49) return -1;
  // Solves level / 3 + 5 >= r for the level, with integer division. Record 8 gives 9: level 9
  // reaches 3 + 5 = 8, while level 8 reaches only 7. Records 0..5 are there from level 1.
  return r <= 5 ? 1 : 3 * (r - 5);
}

// Every named item needs a source in normal play (theft is none): a class the game draws from,
// a fixed drop of a met enemy, a shop record offered by kPlaythroughLevel, or book 4 for item 153.
void check_reachable(const fs::path& dir, const Items& items, std::vector<Violation>& out) {
  // The files are opened a second time here, so their reports go to a list that is thrown away;
  // otherwise a missing shop file would be reported twice.
  std::vector<Violation> quiet;  // the files' own faults are reported by their checks
  const File enemy(dir, kEnemyDat, quiet), shop(dir, kDouguDat, quiet), book(dir, kBookDat, quiet);
  constexpr int kEnemyName = kEnemyDat.field("name"), kDrop = kEnemyDat.field("item");
  constexpr int kOffer = kDouguDat.field("item"), kTitle = kBookDat.field("title");
  auto kind = [&](int i) { return items.kind[static_cast<size_t>(i)]; };

  // Kinds the game hands out without a record naming the item: by random draws over items
  // 0..498 (index 499 is never drawn), by strangers, or for stars in the land shop.
  struct Drawn {
    // Both ranges include their ends, and an item must fit the two together.
    int32_t lo, hi;
    int first, last;  // item indices
  };
  // Kinds 100..199 and 400..499 have no row, so items of these kinds depend on a drop, a shop
  // record or one of the fixed sources set below.
  static constexpr Drawn kDrawn[] = {
      {0, 97, 0, 498},  // finds, the encounter's drop, the treasure island; kinds 0 and 97 also lands 412, 413
      {200, 299, 0, 498},  // rare finds; the rebirth stones also land 418
      {300, 399, 0, 498},  // phantom finds
      {500, 599, 0, 498},  // strangers on the road
      {600, 699, 400, 499},  // the land shop, for stars (the road always gives them)
  };

  // Marks items for which a fixed source was found; the draws in kDrawn are tested separately in
  // the last loop.
  std::vector<bool> source(500, false);
  // Each entry gathers pieces that start with "; ", so they can be appended straight to the reason
  // in the final message.
  std::vector<std::string> drops(500), offers(500);  // why a record naming the item does not count
  source[409] = true;  // the star: road finds, graffiti, land 408
  if (!book.text(kBookDat.line(4, kTitle)).empty()) source[153] = true;  // book 4, listed from level 12
  for (int n = 0; n < kEnemyDat.records; ++n) {
    const int32_t i = enemy.num_or(kEnemyDat.line(n, kDrop), 0);
    if (!in(i, 1, 499)) continue;
    const int32_t k = kind(i);
    // Only enemies 0..119 with a name can be met, so a drop from any other record is kept as an
    // explanation and not as a source.
    if (n > 119 || enemy.text(kEnemyDat.line(n, kEnemyName)).empty()) {
      drops[static_cast<size_t>(i)] += "; enemy " + std::to_string(n) + " drops it but is never met";
    } else if (in(k, 1, 199) || in(k, 400, 499)) {
      source[static_cast<size_t>(i)] = true;
    } else {
      // The enemy can be met, but its drop has a kind outside 1..199 and 400..499. Kind 0 is among
      // those a victory does not give.
      drops[static_cast<size_t>(i)] +=
          "; enemy " + std::to_string(n) + " drops it, but a victory never gives kind " + std::to_string(k);
    }
  }
  for (int r = 0; r < kDouguDat.records; ++r) {
    const int32_t i = shop.num_or(kDouguDat.line(r, kOffer), 0);
    if (!in(i, 1, 499)) continue;
    const int level = shop_level(r);
    // A record above number 49 has level -1 and must not pass as an early offer, hence the lower
    // bound.
    if (level >= 0 && level <= kPlaythroughLevel) {
      source[static_cast<size_t>(i)] = true;
    } else {
      offers[static_cast<size_t>(i)] +=
          "; shop record " + std::to_string(r) +
          (level < 0 ? " is never offered" : " is offered only from level " + std::to_string(level));
    }
  }

  // Joins the results: a named item passes if its kind is listed and it is either drawn or has a
  // marked source. Otherwise the message gives the main reason, then the drops and offers that did
  // not count.
  for (int i = 0; i < 500; ++i) {
    if (!items.named(i)) continue;
    const int32_t k = kind(i);
    const bool listed = in(k, 0, 97) || in(k, 100, 699);
    bool drawn = false;
    for (const Drawn& d : kDrawn) drawn = drawn || (in(k, d.lo, d.hi) && in(i, d.first, d.last));
    if (listed && (drawn || source[static_cast<size_t>(i)])) continue;
    // The tests run from the special cases to the general one, so the first that fits gives the
    // reason. A land below number 400, for example, gets the land shop's limit and not the general
    // sentence.
    std::string why;
    if (!listed) why = "kind " + std::to_string(k) + " is in no list, so it could never be shown or used";
    else if (in(k, 600, 699)) why = "the land shop sells only items 400..499";
    else if (i == 499 && !in(k, 100, 199) && !in(k, 400, 499)) why = "random draws and strangers never reach index 499";
    else if (i == 153) why = "book 4 is missing";
    else why = "kind " + std::to_string(k) + " comes only from a fixed enemy drop or the shop";
    // For a kind that is in no list no drop or offer would help, so these details are left out.
    if (listed) {
      const std::string& d = drops[static_cast<size_t>(i)];
      const std::string& o = offers[static_cast<size_t>(i)];
      why += d.empty() ? "; no enemy 0..119 drops it" : d;
      why += o.empty() ? "; no shop record sells it by level " + std::to_string(kPlaythroughLevel) : o;
    }
    out.push_back({"dat/item.dat", kItemDat.line(i, kItemDat.field("name")),
                   "item " + std::to_string(i) + " (" + to_utf8(items.name[static_cast<size_t>(i)]) +
                       ") has no source in normal play: " + why});
  }
}

// The pictures and music of the pages a chapter shows, up to its end or roll page.
void story_media(const File& f, MediaNeeds& needs, std::string& roll) {
  // Names from the story go on as file names, so one that holds a path separator or is a dot entry
  // is reported and not added to the needs.
  auto plain = [&](int line, const std::string& name) {
    const bool ok =
        name.find('/') == std::string::npos && name.find('\\') == std::string::npos && name != "." && name != "..";
    if (!ok) f.report(line, "'" + name + "' must be a plain file name");
    return ok;
  };
  for (int p = 0; p <= 100; ++p) {
    const std::string d = f.utf8(2 * p);
    if (d == "end" || d == "roll") {
      // `roll` is shared by all chapters and keeps only the first roll page, which later stands as
      // the place that asks for the portraits.
      if (d == "roll" && roll.empty()) roll = f.where(2 * p);
      // Pages after the closing one are not shown, so what they name is not asked for.
      return;
    }
    if (d == "mid") {
      // On a mid page the text line names the piece. An empty one is left to check_story, which
      // reports it.
      const std::string piece = f.utf8(2 * p + 1);
      if (!piece.empty() && plain(2 * p + 1, piece)) needs.piece(piece, f.where(2 * p + 1));
    } else if (!d.empty() && d != "cls" && d != "midnot" && plain(2 * p, d)) {
      needs.picture(d + ".bmp", Look::Portrait, f.where(2 * p));
    }
  }
}

// Checks the built chapters for the page rules that build_story applies to the sources, so a
// folder made in another way is held to them as well. The staff roll comes last because its
// portraits are needed only if a chapter leads to it.
void check_story(const fs::path& dir, MediaNeeds& needs, std::vector<Violation>& out) {
  std::string roll;  // the first roll page
  for (int n = 0; n <= 11; ++n) {
    // 202 lines are 101 pages of two lines each.
    File f(dir, "story" + std::to_string(n) + ".dat", 202, out);
    // The missing file is already reported; going on would add a second report about the absent
    // end page.
    if (f.missing()) continue;
    story_media(f, needs, roll);
    bool closed = false;
    std::string prev;
    // Stops at the first end or roll page, so leftover pages behind it are not judged.
    for (int p = 0; p <= 100 && !closed; ++p) {
      const std::string d = f.utf8(2 * p);
      if ((prev == "mid" || prev == "midnot") && (d == "end" || d == "roll" || d == "mid" || d == "midnot")) {
        f.report(2 * p, "the page after " + prev + " would load a picture named " + d);
      }
      if (d == "mid" && f.text(2 * p + 1).empty()) f.report(2 * p + 1, "mid page without a piece name");
      closed = d == "end" || d == "roll";
      prev = d;
    }
    if (!closed) f.report(-1, "no end or roll page within pages 0..100");
  }
  File s(dir, "staff.dat", 101, out);
  int end = -1;
  for (int i = 1; i <= 100 && end < 0; ++i) {
    if (s.text(i) == "end") end = i;
  }
  if (!s.missing() && end < 0) s.report(-1, "no end line in lines 1..100");
  if (end > 0 && end < 47) s.report(end, "end before line 47 cuts the partner parade short");
  // The staff roll brings in the portraits of partners 246..263.
  if (!roll.empty()) {
    // Eighteen portraits, needed whether or not the item table names these partners; a missing one
    // is reported against the first roll page.
    for (int i = 246; i <= 263; ++i) needs.picture("nakama" + std::to_string(i) + ".bmp", Look::Portrait, roll);
  }
}

// The pictures and music the item table asks for.
void item_media(const Items& items, MediaNeeds& needs) {
  // Gives the line of the item's name as the place that asks for the media, whichever field led to
  // the need.
  auto where = [](int i) { return "dat/item.dat:" + std::to_string(kItemDat.line(i, kItemDat.field("name"))); };
  // Item 0 means none. Number and kind are tested independently, so one item can ask for more than
  // one file; land pictures skip the star's number, so 408 maps to tochi8 and 410 to tochi9.
  for (int i = 1; i < 500; ++i) {
    if (!items.named(i)) continue;
    const int32_t k = items.kind[static_cast<size_t>(i)], v = items.value[static_cast<size_t>(i)];
    if (in(k, 500, 599)) needs.picture("nakama" + std::to_string(i) + ".bmp", Look::Portrait, where(i));
    if (in(k, 201, 203))
      needs.picture(std::string(k == 201 ? "cloits" : k == 202 ? "pipe" : "binta") + ".bmp", Look::Portrait, where(i));
    // Lands 400..408 and 410..421 have the land pictures tochi0..tochi20.
    if (land_index(i))
      needs.picture("tochi" + std::to_string(i <= 408 ? i - 400 : i - 401) + ".bmp", Look::Sprite, where(i));
    // A value outside the range is reported by check_items and must not reach music_item_piece.
    if (k == 97 && in(v, 0, 21)) needs.piece(music_item_piece(v), where(i));
  }
}

void check_saves(const fs::path& dir, const Items& items, std::vector<Violation>& out) {
  File my(dir, "my.dat", 35, out);
  for (int i = 1; i < 35; ++i) {
    if (i != 32) my.num(i);
  }
  // A line without a usable number falls back to `lo`, which passes, so it gets no range report on
  // top.
  auto check = [&](int line, int32_t lo, int32_t hi, const char* what) {
    const int32_t v = my.num_or(line, lo);
    if (!in(v, lo, hi))
      my.report(line, std::string(what) + " must be " + std::to_string(lo) + ".." + std::to_string(hi));
  };
  check(9, 0, 11, "now_map");
  check(33, 0, 32, "my_job");
  check(18, 0, 6, "my_st1");
  check(19, 0, 12, "my_st2");
  const std::pair<int, std::pair<int32_t, int32_t>> gear[] = {
      {13, {400, 449}}, {14, {450, 499}}, {17, {500, 599}}, {34, {600, 699}}};
  for (auto [line, kinds] : gear) {
    const int32_t v = my.num_or(line, 0);
    // 0 means nothing is equipped. The number is tested against 1..499 before it is used to look
    // up the kind.
    if (v != 0 && (!in(v, 1, 499) || !in(items.kind[static_cast<size_t>(v)], kinds.first, kinds.second))) {
      my.report(line, "equipped item " + std::to_string(v) + " is not of the matching kind");
    }
  }
  // One number per line in each of these files: `count` lines, each within lo..hi. The full int32
  // range means that only being an integer is checked.
  struct Table {
    const char* name;
    int count;
    int32_t lo, hi;
  } tables[] = {{"my_item.dat", 500, INT32_MIN, INT32_MAX},
                {"my_magic.dat", 51, 0, 99},
                {"my_extra.dat", 51, 0, 99},
                {"my_waza.dat", 51, INT32_MIN, INT32_MAX},
                {"map_clear.dat", 31, 0, 100},
                {"my_item_a.dat", 500, 0, 1},
                {"my_job.dat", 51, 0, 41}};
  for (const Table& t : tables) {
    File f(dir, t.name, t.count, out);
    bool any = false;
    // Ends at whichever comes first, so a short file gets its one report from the constructor and
    // lines beyond `count` are ignored.
    for (int i = 0; i < t.count && i < f.count(); ++i) {
      const auto v = f.num(i);
      if (v && !in(*v, t.lo, t.hi)) f.report(i, "value must be " + std::to_string(t.lo) + ".." + std::to_string(t.hi));
      // Remembers whether the file holds a value other than 0; only my_magic.dat uses it.
      any = any || (v && *v != 0);
    }
    if (std::string(t.name) == "my_magic.dat" && !any && !f.missing()) {
      f.report(-1, "no magic known: the magic-proficiency item would draw forever");
    }
  }
}

}  // namespace

// Runs all checks and returns their reports in the order of the calls; an empty result means no
// rule was broken. check_media has to come last, when the other checkers have added their pictures
// and pieces to `needs`.
std::vector<Violation> check_game_folder(const fs::path& dir, Media media) {
  std::vector<Violation> out;
  MediaNeeds needs;
  add_fixed_pictures(needs);
  check_enemies(dir, needs, out);
  check_skills(dir, out);
  const Items items = check_items(dir, out);
  item_media(items, needs);
  check_maps(dir, out);
  check_towns(dir, items, out);
  check_reachable(dir, items, out);
  check_story(dir, needs, out);
  check_saves(dir, items, out);
  // With an error code the test answers false for a missing or unreadable folder instead of
  // throwing.
  std::error_code ec;
  const bool has_cg = fs::is_directory(dir / "cg", ec);
  if (media == Media::On && !has_cg) out.push_back({"cg", -1, "missing: the pictures must be in the folder"});
  // On checks the media in any case and Auto only when the folder has a cg directory, so a folder
  // with data files alone passes under Auto.
  if (media == Media::On || (media == Media::Auto && has_cg)) check_media(dir, needs, out);
  return out;
}

std::string format(const Violation& v) {
  // A line of 9 gives "dat/my.dat:9: now_map must be 0..11"; a negative line leaves the number
  // out.
  return v.file + (v.line >= 0 ? ":" + std::to_string(v.line) : "") + ": " + v.rule;
}

}  // namespace holon::datcheck
