// The detail pane beside the list: the chosen row's description, and the table index OK acts on.
#include <optional>

#include "core/game.h"
#include "form/game_error.h"
#include "lists/list_modes.h"
#include "lists/lists.h"
#include "state/codes.h"
#include "text/sjis.h"

namespace holon {
namespace {

// Turns the selected list row into sel_no and a text for the pane. show_detail reads the current
// mode from the OK button's caption, looks up the item number where rows are item names, and then
// builds the text for that mode from the state tables. It runs on a click in the list and again in
// the closing steps of an item, so the numbers shown follow its use.
constexpr char CR = '\r';

std::string stars(int32_t n) {
  std::string out;
  for (int32_t i = 0; i < n; ++i) out += SJ("★");
  return out;
}

// The pane's lines joined with CR.
std::string lines(std::initializer_list<std::string> parts) {
  std::string out;
  bool first = true;
  for (const std::string& p : parts) {
    // An empty part still gets its separator and so makes a blank line; an empty last part leaves
    // a trailing CR.
    if (!first) out += CR;
    out += p;
    first = false;
  }
  return out;
}

const std::string& rule() {
  static const std::string r = "---------------------";
  return r;
}

// The row text names an item: the last item of that name in `lo`..`hi`, or nothing.
std::optional<int32_t> item_by_name(const GameState& s, const std::string& name, int lo, int hi) {
  std::optional<int32_t> found;
  for (int i = lo; i <= hi; ++i) {
    if (s.item_name[i] == name) found = i;
  }
  return found;
}

// A rebirth stone's line: its job's proficiency in stars, four of them being "MASTER".
std::string job_stars(const GameState& s, int32_t item) {
  // Item 300 maps to job entry 0, and each full 10 of proficiency is one star: item 305 with 37 in
  // entry 5 shows three stars, and 40 to 49 shows MASTER.
  const std::string st = stars(at(s.my_job_exp, item - 300) / 10);
  return SJ("◎JOB Lv : ") + (st == SJ("★★★★") ? std::string("MASTER") : st);
}

struct Category {
  std::string line, note;
};

// The tests run from the top and the first match wins, so their order matters; an unmatched kind
// gets two empty strings.
Category category(const GameState& s, int32_t i) {
  const int32_t k = at(s.item_kind, i);
  static const char* const kOnlyOne = "（この世に１つしかないアイテム。使用すると装備できます。無くなりません）";
  if (k >= 0 && k <= 97) return {SJ("【消費アイテム】"), ""};
  if (kSpecialKinds.contains(k))
    return {SJ("【EVENTアイテム】"),
            SJ("（この世に１つしかないアイテム。条件を満たす事で入手可能。使用しても無くなりません）")};
  if (k >= 200 && k <= 298) return {SJ("【レアアイテム】"), ""};
  if (k == 299) return {"", job_stars(s, i)};
  if (kPhantomKinds.contains(k))
    return {SJ("【幻アイテム】"), SJ("（この世に１つしかないアイテム。使用しても無くなりません）")};
  if (kWeaponKinds.contains(k)) return {SJ("【武器】"), from_utf8(kOnlyOne)};
  if (kMantleKinds.contains(k)) return {SJ("【マント】"), from_utf8(kOnlyOne)};
  if (kPartnerKinds.contains(k)) return {SJ("【仲間】"), SJ("（パートナーとして選択すれば戦闘中助けてくれるよ）")};
  if (kLandKinds.contains(k)) {
    return {SJ("【土地】"), SJ("（選択し決定すると、【歩く】実行時に、時々出現するようになる。）") + CR + CR +
                                (s.my_tochi == i ? SJ("●組み込まれている") : std::string())};
  }
  return {"", ""};
}

// "MAGIC USE" and "EXTRA USE" share one layout.
std::string skill_pane(const std::string& name, int32_t prof, const std::string& text, const std::string& elem,
                       const std::string& cost) {
  // prof holds both level and progress: 37 gives LV 4 with seven stars, 99 gives LV 10 with nine.
  return lines({SJ("○") + name, "", SJ("LV > ") + dec(prof / 10 + 1), "exp:" + stars(prof % 10), rule(), text, "",
                SJ("依存ｴﾚﾒﾝﾄ > "), elem, "", cost});
}

std::string map_pane(const GameState& s, int32_t j) {
  const int32_t clear = at(s.map_clear, j);
  std::string state;
  // A value above 100 matches no branch and leaves the state line blank.
  if (clear <= 98) state = SJ("戦闘必要状態");
  else if (clear == 99) state = SJ("ボス戦可能状態");
  else if (clear == 100) state = SJ("ThisMAPクリア");
  // map_lv counts from 0 but is shown from 1. The Ark cost grows by 5 with each map number: map 0
  // costs 1, map 3 costs 16.
  return lines({SJ("○") + at(s.map_name, j), "", "MAP LV > " + dec(at(s.map_lv, j) + 1), rule(), at(s.map_text, j), "",
                "map exp. > ", dec(clear), state, "", SJ("移動必要Ark > ") + dec(j * 5 + 1)});
}

// "ITEM USE". A partner's portrait goes up beside the text. A portrait that cannot be loaded is
// reported after the text has been written and the pane goes on without it: the item's use and
// the battle around it must not stop over a picture.
void item_pane(Game& g, int32_t i) {
  const GameState& s = g.s;
  const int32_t k = at(s.item_kind, i);
  const Category c = category(s, i);
  std::string middle;
  // The same two arrays change meaning with the kind: gear keeps polish in item_value and
  // proficiency in my_item, a partner keeps maximum and current HP there, and otherwise my_item is
  // the count held.
  if (kGearKinds.contains(k)) {
    middle = SJ("○磨き > ") + dec(at(s.item_value, i)) + CR + SJ("○熟練度 > ") + dec(at(s.my_item, i));
  } else if (kPartnerKinds.contains(k)) {
    middle = "HP > " + dec(at(s.my_item, i)) + "/" + dec(at(s.item_value, i));
  } else {
    middle = SJ("○持ち数 > ") + dec(at(s.my_item, i));
  }
  g.f.list_l.caption =
      lines({SJ("○") + at(s.item_name, i), "", middle, rule(), at(s.item_text, i), "", c.line, c.note});
  if (kPartnerKinds.contains(k)) {
    Picture& portrait = g.f.nakama_cg;
    try {
      // The picture is chosen by item number, so partner item 510 loads nakama510.bmp. It is made
      // visible only once load has returned without a GameError.
      portrait.canvas.load(g.cgfile("nakama" + dec(i) + ".bmp"), g.pictures);
      portrait.visible = true;
    } catch (const GameError& e) {
      portrait.visible = false;  // never another partner's portrait beside this one's text
      g.host.error_box(e.text());
    }
  }
}

}  // namespace

// With no selection, a selection past the last row or an empty row, sel_no and the pane stay as
// they were. A mode without a branch below changes sel_no but not the pane.
void show_detail(Game& g) {
  GameState& s = g.s;
  MainForm& f = g.f;
  const ListBox& list = f.list;
  if (list.selected < 0 || static_cast<size_t>(list.selected) >= list.rows.size()) return;
  const std::string& row = list.rows[static_cast<size_t>(list.selected)];
  if (row.empty()) return;
  s.sel_no = list.selected;

  const std::optional<ListMode> mode = list_mode(f.ok_b.caption);
  // Rows are item names in these modes, so the row number is not the item number. A name that is
  // not found leaves sel_no at the row number, whereas LandShop falls back to 0.
  if (mode == ListMode::ItemUse || mode == ListMode::Sell) {
    if (auto i = item_by_name(s, row, 0, kItems - 1)) s.sel_no = *i;
  } else if (mode == ListMode::LandShop) {
    s.sel_no = item_by_name(s, row, 400, 499).value_or(0);
  }
  const int32_t n = s.sel_no;
  std::string& pane = f.list_l.caption;

  if (mode == ListMode::MagicUse) {
    pane = skill_pane(at(s.magic_name, n), at(s.my_magic, n), at(s.magic_text, n), at(s.magic_elem, n),
                      SJ("必要Mp > ") + dec(at(s.magic_mp, n)));
  } else if (mode == ListMode::ExtraUse) {
    pane = skill_pane(at(s.extra_name, n), at(s.my_extra, n), at(s.extra_text, n), at(s.extra_elem, n),
                      SJ("必要Ark > ") + dec(at(s.extra_ark, n)));
  } else if (mode == ListMode::MapMove) {
    pane = map_pane(s, n);
  } else if (mode == ListMode::ItemUse) {
    item_pane(g, n);
  } else if (mode == ListMode::Inn) {
    // The price rises with the square of the row number: row 2 at my_lv 10 costs 20 + 10 + 1 = 31.
    pane = lines(
        {SJ("○") + row, rule(), at(s.yado_text, n), "", SJ("○値段 > ") + dec(n * n * 5 + s.my_lv + 1) + SJ("円")});
  } else if (mode == ListMode::Library) {
    pane = lines({SJ("○") + row, rule(), at(s.book_text, n), "", SJ("必要能力 > "), at(s.book_need, n)});
  } else if (mode == ListMode::Shop) {
    // n is a place in the shop's own tables; dougu_item gives the item number k for the text and
    // the count held, while the price is read at n.
    const int32_t k = at(s.dougu_item, n);
    pane = lines({SJ("○") + row, dec(at(s.dougu_price, n)) + SJ("円"), "", rule(), at(s.item_text, k), "",
                  SJ("○持ち数 > ") + dec(at(s.my_item, k)) + SJ("コ")});
  } else if (mode == ListMode::Sell) {
    // The sale price is half of item_value without the remainder: 15 sells for 7.
    pane = lines({SJ("○") + at(s.item_name, n), "", SJ("○持ち数 > ") + dec(at(s.my_item, n)), rule(),
                  at(s.item_text, n), "", rule(), "", SJ("○売値 > ") + dec(at(s.item_value, n) / 2) + SJ("円")});
  } else if (mode == ListMode::LandShop) {
    pane = lines({SJ("○") + at(s.item_name, n), "", rule(), at(s.item_text, n), "",
                  SJ("○星") + dec(at(s.item_value, n)) + SJ("コで買える")});
  }
}

void listMouseDown(Game& g) { show_detail(g); }

}  // namespace holon
