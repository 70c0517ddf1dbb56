/*
 * Turns a game state into text by walking one macro list of its variables in three ways: to write
 * every value as a JSON object, to name the variables in which two states differ, and to tell
 * where each variable lies in memory. The three walks expand the same list, so their order and
 * coverage cannot drift apart. In the JSON walk the type of the variable picks the `put` overload,
 * and a table calls it again for each element.
 */
#include "play/state_json.h"

#include <cstdio>
#include <memory>
#include <type_traits>

#include "state/game_state.h"
#include "text/sjis.h"

namespace holon {
namespace {

// Every variable of GameState, in declaration order. A variable added to the record must be
// added here too (the tools tests check that the list covers the whole record).
// A list of names laid out by hand: clang-format would move it on every run.
// clang-format off
#define HOLON_STATE_FIELDS(F)                                                                    \
  F(my_name) F(my_lv) F(my_exp) F(my_hp) F(my_maxhp) F(my_mp) F(my_maxmp) F(my_at) F(my_chi)     \
  F(now_map) F(my_ark) F(my_gold) F(my_flag12) F(my_wepon) F(my_manto) F(my_def) F(tenma)        \
  F(my_nakama) F(my_st1) F(my_st2) F(walk_count) F(kagaku) F(yasei) F(yume) F(mu) F(tyusei)      \
  F(kedakasa) F(itami) F(kami) F(die_count) F(play_time) F(point) F(suki_name) F(my_job)         \
  F(my_tochi) F(rank_name) F(die_bonus) F(my_item) F(my_item_a) F(my_magic) F(my_extra)          \
  F(my_waza) F(my_job_exp) F(map_clear) F(e_name) F(e_no) F(e_hp) F(e_maxhp) F(e_lv) F(e_exp)    \
  F(e_gold) F(e_item) F(e_learn) F(e_element) F(e_st1) F(e_st2) F(e_atk_kind) F(boss_flag)       \
  F(extra_flag) F(nakama_rate) F(nakama_odds) F(act_kind) F(sel_no) F(guest_item)                \
  F(offer_kind) F(takara_neo) F(save_flag) F(enemy_name) F(enemy_cg) F(enemy_hp) F(enemy_exp)    \
  F(enemy_gold) F(enemy_item) F(enemy_learn) F(enemy_element) F(magic_name) F(magic_text)        \
  F(magic_elem) F(magic_mp) F(magic_pow) F(extra_name) F(extra_text) F(extra_elem) F(extra_ark)  \
  F(extra_pow) F(item_name) F(item_text) F(item_kind) F(item_value) F(map_name) F(map_text)      \
  F(map_lv) F(yado_name) F(yado_text) F(book_name) F(book_text) F(book_need) F(dougu_item)       \
  F(dougu_price) F(story_cmd) F(story_text) F(story_page) F(staff_line) F(roll_count)
// clang-format on

void put_text(std::string& out, const std::string& cp932) {
  out += '"';
  // The text becomes UTF-8 before it is escaped, not after: the second byte of a CP932 character
  // can be 0x5C, the backslash, and escaping raw bytes would split such a character.
  for (char ch : to_utf8(cp932)) {
    // Where plain char is signed, a UTF-8 byte of 0x80 or more would be negative and pass the `<
    // 0x20` test below.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

void put(std::string& out, const std::string& v) { put_text(out, v); }
// Without this overload a flag would be promoted to an integer and print as 1 or 0.
void put(std::string& out, bool v) { out += v ? "true" : "false"; }
void put(std::string& out, int32_t v) { out += std::to_string(v); }

// Must stay below the overloads above: for elements of built-in type, the call in the loop finds
// only what is declared before the template.
template <class T, size_t N>
void put(std::string& out, const std::array<T, N>& a) {
  out += '[';
  for (size_t i = 0; i < N; ++i) {
    if (i) out += ',';
    put(out, a[i]);
  }
  out += ']';
}

}  // namespace

std::string state_json(const GameState& s) {
  std::string out = "{";
  bool first = true;
  auto field = [&](const char* name, const auto& v) {
    if (!first) out += ',';
    first = false;
    out += '"';
    out += name;
    out += "\":";
    put(out, v);
  };
#define HOLON_DUMP_FIELD(name) field(#name, s.name);
  HOLON_STATE_FIELDS(HOLON_DUMP_FIELD)
#undef HOLON_DUMP_FIELD
  out += '}';
  return out;
}

std::vector<std::string_view> state_differences(const GameState& a, const GameState& b) {
  std::vector<std::string_view> names;
// A table is compared as a whole, so it is named once however many of its elements differ.
#define HOLON_COMPARE_FIELD(name) \
  if (a.name != b.name) names.emplace_back(#name);
  HOLON_STATE_FIELDS(HOLON_COMPARE_FIELD)
#undef HOLON_COMPARE_FIELD
  return names;
}

std::vector<StateField> state_fields() {
  const auto s = std::make_unique<GameState>();
  const auto base = reinterpret_cast<const char*>(s.get());
  std::vector<StateField> f;
// The offset is the distance between two addresses in one live object. With `align`, padding can
// be told from a gap: an int32_t at offset 4 after a bool at 0 leaves three bytes that are only
// padding.
#define HOLON_FIELD_INFO(name)                                                                              \
  f.push_back({#name, static_cast<size_t>(reinterpret_cast<const char*>(&s->name) - base), sizeof(s->name), \
               alignof(std::remove_reference_t<decltype(s->name)>)});
  HOLON_STATE_FIELDS(HOLON_FIELD_INFO)
#undef HOLON_FIELD_INFO
  return f;
}

}  // namespace holon
