/*
 * Turns status, element and job codes into their labels. Each table is written in UTF-8, converted
 * once on the first call and kept for the program's life; lookups go through pick, so a code
 * outside a table gives an empty text. An entry's position is its code, so inserting or reordering
 * entries would rename the codes after it.
 */
#include "state/codes.h"

#include <array>
#include <vector>

#include "text/sjis.h"

namespace holon {
namespace {

// Hands out references, so the tables must be static: a temporary one would leave the caller with
// a dangling text.
const std::string& pick(const std::vector<std::string>& table, int32_t code) {
  static const std::string kEmpty;
  return (code >= 0 && static_cast<size_t>(code) < table.size()) ? table[static_cast<size_t>(code)] : kEmpty;
}

std::vector<std::string> convert(std::initializer_list<const char*> utf8) {
  std::vector<std::string> out;
  for (const char* s : utf8) out.push_back(from_utf8(s));
  return out;
}

}  // namespace

const std::string& st1_label(int32_t code) {
  static const auto t = convert({"", "<毒>", "<眠>", "<石化>", "<混乱>", "<暴走>", "<感染>"});
  return pick(t, code);
}

const std::string& st2_label_player(int32_t code) {
  // The order must match the st2 constants: kDefenceDouble is 4 and finds <防x2>.
  static const auto t = convert({"", "<癒し>", "<攻x1.5>", "<攻x2>", "<防x2>", "<援護>", "<防x1/2>", "<防=0>",
                                 "<攻x1/2>", "<物反射>", "<物吸収>", "<魔反射>", "<魔吸収>"});
  return pick(t, code);
}

const std::string& st2_label_enemy(int32_t code) {
  static const std::string kEmpty;
  return code == 5 ? kEmpty : st2_label_player(code);
}

const std::string& element_label(int32_t code) {
  // Unlike the status tables, code 0 has a visible label here.
  static const auto t = convert({"【無】", "【太陽】", "【月】", "【聖】", "【悪】"});
  return pick(t, code);
}

const std::string& job_name(int32_t index) {
  static const auto t = [] {
    auto v = convert({"人",         "黄金王",     "フェニックス", "天界騎士",
                      "探検家",     "混沌神",     "星士",         "獣使い",
                      "ルシファー", "月人",       "剣聖",         "アヴェンジャー",
                      "死神",       "風の旅人",   "東洋医学博士", "手袋草",
                      "忍者",       "地獄の使い", "破壊神",       "阿修羅",
                      "こネこ",     "鬼神",       "泥棒",         "ヴァンパイア",
                      "賢者",       "喰師",       "Ｍマシン",     "センチ・ビート",
                      "ドリーマー", "超勇者",     "スクーター",   "アーク・ザ・ラッド",
                      "ＧｕＧｕ"});
    // The 33 names are padded with 17 empty ones to 50 entries.
    v.resize(50);
    return v;
  }();
  return pick(t, index);
}

}  // namespace holon
