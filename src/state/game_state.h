// The one record of game state: the player, the player tables, the current enemy, the battle
// flags, the interaction context and the read-only master, town and story tables.
// Integers are signed 32-bit; texts are CP932 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace holon {

inline constexpr int kItems = 500;  // item numbers 0..499
inline constexpr int kSkillSlots = 255;  // my_magic, my_extra, my_waza
inline constexpr int kJobs = 51;  // my_job_exp
inline constexpr int kMaps = 100;  // map tables and map_clear
inline constexpr int kEnemies = 255;  // enemy tables
inline constexpr int kMagics = 255;  // magic and special-skill tables
inline constexpr int kJobNames = 50;
inline constexpr int kStoryPages = 101;

using I32 = int32_t;
template <int N>
using Ints = std::array<I32, N>;
template <int N>
using Texts = std::array<std::string, N>;

// The names keep the game's romanised Japanese; my_ is the player's, e_ the current enemy's.
//   chi       知 (知力): intellect
//   manto     マント: the mantle, the armour worn (my_wepon is the weapon, spelled so)
//   tenma     天魔 (天魔計): the gauge from the demon star (魔王星, 0) to heaven (天界, 100)
//   nakama    仲間: a partner (my_nakama: the one along, by its item number)
//   kagaku 科学 science, yasei 野性 wildness, yume 夢 dreams, mu 無 nothingness, tyusei 忠誠 loyalty,
//   kedakasa 気高さ nobility, itami 痛み pain, kami 神 god: the eight attributes of the status panel
//   suki      好き: loved (suki_name: the name of the one the player loves)
//   tochi     土地: a plot of land (my_tochi: the one built in)
//   waza      技: the battle commands learned (my_waza); my_extra and extra_*: 特殊, the special skills
//   takara    宝: treasure (takara_neo: the chest found is the odd one, 変わった宝箱)
//   yado      宿: the inn's rooms
//   dougu     道具: the item shop's goods
struct GameState {
  // --- player record (my.dat) ---
  std::string my_name;
  I32 my_lv = 0, my_exp = 0, my_hp = 0, my_maxhp = 0, my_mp = 0, my_maxmp = 0;
  I32 my_at = 0, my_chi = 0, now_map = 0, my_ark = 0, my_gold = 0, my_flag12 = 0;
  I32 my_wepon = 0, my_manto = 0, my_def = 0, tenma = 0, my_nakama = 0;
  I32 my_st1 = 0, my_st2 = 0, walk_count = 0;
  I32 kagaku = 0, yasei = 0, yume = 0, mu = 0, tyusei = 0, kedakasa = 0, itami = 0, kami = 0;
  I32 die_count = 0, play_time = 0, point = 0;
  std::string suki_name;
  I32 my_job = 0, my_tochi = 0;

  // --- other player values ---
  std::string rank_name;
  I32 die_bonus = 0;

  // --- player tables ---
  Ints<kItems> my_item{};
  Ints<kItems> my_item_a{};
  Ints<kSkillSlots> my_magic{};
  Ints<kSkillSlots> my_extra{};
  Ints<kSkillSlots> my_waza{};
  Ints<kJobs> my_job_exp{};
  Ints<kMaps> map_clear{};

  // --- current enemy ---
  std::string e_name;
  I32 e_no = 0, e_hp = 0, e_maxhp = 0, e_lv = 0, e_exp = 0, e_gold = 0, e_item = 0;
  I32 e_learn = 0, e_element = 0, e_st1 = 0, e_st2 = 0;
  std::string e_atk_kind;

  // --- battle flags and constants ---
  bool boss_flag = false;
  bool extra_flag = false;
  I32 nakama_rate = 8;
  I32 nakama_odds = 0;

  // --- interaction context ---
  I32 act_kind = 0, sel_no = 0, guest_item = 0, offer_kind = 0;
  bool takara_neo = false;

  // --- run flag ---
  bool save_flag = false;

  // --- master tables (read only after loading) ---
  Texts<kEnemies> enemy_name, enemy_cg;
  Ints<kEnemies> enemy_hp{}, enemy_exp{}, enemy_gold{}, enemy_item{}, enemy_learn{}, enemy_element{};
  Texts<kMagics> magic_name, magic_text, magic_elem;
  Ints<kMagics> magic_mp{}, magic_pow{};
  Texts<kMagics> extra_name, extra_text, extra_elem;
  Ints<kMagics> extra_ark{}, extra_pow{};
  Texts<kItems> item_name, item_text;
  Ints<kItems> item_kind{}, item_value{};
  Texts<kMaps> map_name, map_text;
  Ints<kMaps> map_lv{};

  // --- town tables ---
  Texts<50> yado_name, yado_text, book_name, book_text, book_need;
  Ints<101> dougu_item{}, dougu_price{};

  // --- story pages ---
  Texts<kStoryPages> story_cmd, story_text;
  I32 story_page = 0;  // the next page to show; kept between chapters
  Texts<101> staff_line;
  I32 roll_count = 0;  // staff roll ticks since the roll started

  GameState();
};

// The new-game values.
void reset_state(GameState& s);

// Bounds-checked read of a table: 0 / empty text for an index outside it.
template <class T, size_t N>
const T& at(const std::array<T, N>& a, long long i) {
  static const T kNone{};
  return (i >= 0 && static_cast<size_t>(i) < N) ? a[static_cast<size_t>(i)] : kNone;
}

// The element of a table at a data-given index, for writing; nullptr outside the table.
template <class T, size_t N>
T* cell(std::array<T, N>& a, long long i) {
  return (i >= 0 && static_cast<size_t>(i) < N) ? &a[static_cast<size_t>(i)] : nullptr;
}

// my_item[i] += n, then at most `cap` (no cap when cap < 0); nothing for an index outside.
void add_item(GameState& s, int32_t i, int32_t n = 1, int32_t cap = 99);

}  // namespace holon
