/*
 * Works out the score from the player's state and turns it into a warrior rank. Timer4Timer stores
 * both in the state, and the status button shows the stored rank next to freshly counted items.
 */
#include <iterator>
#include <vector>

#include "core/core.h"
#include "core/game.h"
#include "text/sjis.h"

namespace holon {
namespace {

struct Rank {
  int32_t above;
  const char* title;
};

// Must stay in ascending order, because rank_title keeps the last entry whose limit the score
// exceeds. The limits are exclusive: 1000 still earns the title of the 500 entry, and 1001 the
// next.
constexpr Rank kRanks[] = {
    {500, "Ｃ級戦士"},
    {1000, "Ｂ級戦士"},
    {1500, "Ａ級戦士"},
    {2000, "Ｓ級戦士"},
    {2500, "戦士トロス級"},
    {3000, "戦士スターダンス級"},
    {3500, "戦士ライジン級"},
    {4000, "戦士マクロス級"},
    {4500, "戦士カルロ級"},
    {5000, "戦士トレジャー級"},
    {5500, "戦士落ちるカルロ級"},
    {6000, "戦士火の尻尾ジル級"},
    {7000, "流れ"},
    {7500, "時の最果て"},
    {8000, "若さ"},
    {8500, "無"},
    {10000, "９９９９"},
    {20000, "遠く遠く、あの丘"},
    {50000, "ノーザンバランド"},
    {106500, "ノーストリリア"},
    {206500, "ホロン・ワーカー"},
    {506500, "ＥＸＣＥＰＴエウロパ"},
    {999900, "さよなら！！！"},
};

}  // namespace

int32_t collected_count(const Game& g) {
  int32_t a = 0;
  for (int i = 0; i < kItems; ++i) a += g.s.my_item_a[i] == 1;
  return a;
}

int32_t named_item_count(const Game& g) {
  int32_t t = 0;
  for (int i = 0; i < kItems; ++i) t += !g.s.item_name[i].empty();
  return t;
}

int32_t compute_point(const Game& g) {
  const GameState& s = g.s;
  // Wide enough that no sum of 32-bit values overflows before the cap.
  long long items = 0, magic = 0, extra = 0, cleared = 0, mastered = 0;
  for (int i = 0; i < kItems; ++i) items += s.my_item[i];
  for (int i = 0; i <= 50; ++i) {
    magic += s.my_magic[i];
    extra += s.my_extra[i];
    mastered += s.my_job_exp[i] >= 40;
  }
  for (int m = 0; m <= 29; ++m) cleared += s.map_clear[m] == 100;
  // With level 1, 50 HP, 3 MP, 10 ark and nothing else, this gives 10 + 50 + 60 + 10 - 120 = 10.
  // Deaths cost 2 each, so the sum can be negative.
  long long p = 10LL * s.my_lv + s.my_maxhp + 20LL * s.my_maxmp + s.my_ark + s.my_gold / 2 + 20LL * collected_count(g) +
                items + magic + extra + 100 * cleared - 2LL * s.die_count - 120 + 100 * mastered;
  if (p > 999999999) p = 999999999;
  // Below, the score has no floor; a sum beyond 32 bits wraps as the game's arithmetic does.
  return static_cast<int32_t>(p);
}

const std::string& rank_title(int32_t point) {
  // Both statics are converted once and live until the program ends, which keeps the returned
  // reference valid.
  static const std::string kNovice = from_utf8("見習戦士");
  static const auto kTitles = [] {
    std::vector<std::string> t;
    for (const Rank& r : kRanks) t.push_back(from_utf8(r.title));
    return t;
  }();
  const std::string* title = &kNovice;
  for (size_t i = 0; i < std::size(kRanks); ++i) {
    if (point > kRanks[i].above) title = &kTitles[i];
  }
  return *title;
}

void Timer4Timer(Game& g) {
  g.s.point = compute_point(g);
  g.s.rank_name = rank_title(g.s.point);
}

void BitBtn7Click(Game& g) {
  // rank_name is the value from the last timer run, so it can trail the item counts.
  show_msg_battle(g, SJ("これまで取得したアイテム数") + '\n' + SJ("　") + dec(collected_count(g)) + SJ("／") +
                         dec(named_item_count(g)) + '\r' + SJ("戦士Ｒａｎｋ") + '\r' + SJ("　【") + g.s.rank_name +
                         SJ("】"));
}

}  // namespace holon
