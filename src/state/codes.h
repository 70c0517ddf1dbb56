// The code tables: status labels, element labels and job names (CP932).
#pragma once

#include <cstdint>
#include <string>

namespace holon {

// A range of item kinds (item_kind), both ends included.
struct KindRange {
  int32_t lo, hi;
  constexpr bool contains(int32_t kind) const { return kind >= lo && kind <= hi; }
};

// The first status (my_st1, e_st1); 0 is none.
namespace st1 {
inline constexpr int32_t kPoison = 1, kSleep = 2, kStone = 3, kConfusion = 4, kBerserk = 5, kInfection = 6;
}  // namespace st1

// The second status (my_st2, e_st2); 0 is none.
namespace st2 {
inline constexpr int32_t kHealing = 1, kAttackUp = 2, kAttackDouble = 3, kDefenceDouble = 4, kSupport = 5,
                         kDefenceHalf = 6, kDefenceZero = 7, kAttackHalf = 8, kReflectPhysical = 9,
                         kAbsorbPhysical = 10, kReflectMagic = 11, kAbsorbMagic = 12;
}  // namespace st2

// The jobs (my_job), in the order of job_name's table.
namespace job {
inline constexpr int32_t kHuman = 0;  // 人
inline constexpr int32_t kGoldenKing = 1;  // 黄金王
inline constexpr int32_t kPhoenix = 2;  // フェニックス
inline constexpr int32_t kHeavenlyKnight = 3;  // 天界騎士
inline constexpr int32_t kExplorer = 4;  // 探検家
inline constexpr int32_t kChaosGod = 5;  // 混沌神
inline constexpr int32_t kStarSage = 6;  // 星士
inline constexpr int32_t kBeastTamer = 7;  // 獣使い
inline constexpr int32_t kLucifer = 8;  // ルシファー
inline constexpr int32_t kMoonFolk = 9;  // 月人
inline constexpr int32_t kSwordSaint = 10;  // 剣聖
inline constexpr int32_t kAvenger = 11;  // アヴェンジャー
inline constexpr int32_t kReaper = 12;  // 死神
inline constexpr int32_t kWindTraveller = 13;  // 風の旅人
inline constexpr int32_t kEasternDoctor = 14;  // 東洋医学博士
inline constexpr int32_t kGloveGrass = 15;  // 手袋草
inline constexpr int32_t kNinja = 16;  // 忍者
inline constexpr int32_t kHellMessenger = 17;  // 地獄の使い
inline constexpr int32_t kDestroyer = 18;  // 破壊神
inline constexpr int32_t kAsura = 19;  // 阿修羅
inline constexpr int32_t kKitten = 20;  // こネこ
inline constexpr int32_t kDemonGod = 21;  // 鬼神
inline constexpr int32_t kThief = 22;  // 泥棒
inline constexpr int32_t kVampire = 23;  // ヴァンパイア
inline constexpr int32_t kSage = 24;  // 賢者
inline constexpr int32_t kEater = 25;  // 喰師
inline constexpr int32_t kMMachine = 26;  // Ｍマシン
inline constexpr int32_t kCentiBeat = 27;  // センチ・ビート
inline constexpr int32_t kDreamer = 28;  // ドリーマー
inline constexpr int32_t kSuperHero = 29;  // 超勇者
inline constexpr int32_t kScooter = 30;  // スクーター
inline constexpr int32_t kArkLad = 31;  // アーク・ザ・ラッド
inline constexpr int32_t kGuGu = 32;  // ＧｕＧｕ
}  // namespace job

// act_kind: the damage rule deal_damage applies, and the list panel's mode as its openers record it.
namespace act {
inline constexpr int32_t kFlick = 1;  // strength, level and the weapon
inline constexpr int32_t kMagic = 2;  // intellect and the magic's proficiency
inline constexpr int32_t kSkill = 3;  // strength, intellect and the skill's proficiency (items too)
inline constexpr int32_t kFixed = 4;  // the power as it is (the partner, a summons)
inline constexpr int32_t kMapMove = 50;  // the list panel's modes
inline constexpr int32_t kItemUse = 99;
inline constexpr int32_t kInn = 200, kLibrary = 201, kShop = 202, kLandShop = 203;
}  // namespace act

// The item classes by kind.
inline constexpr KindRange kConsumableKinds{0, 96};
inline constexpr KindRange kSpecialKinds{100, 199};  // one of a kind; 100 unlocks the magic command
inline constexpr KindRange kRareKinds{200, 299};  // 299: the rebirth stones
inline constexpr KindRange kPhantomKinds{300, 399};
inline constexpr KindRange kGearKinds{400, 499};  // weapons and mantles
inline constexpr KindRange kWeaponKinds{400, 449};
inline constexpr KindRange kMantleKinds{450, 499};
inline constexpr KindRange kPartnerKinds{500, 599};
inline constexpr KindRange kLandKinds{600, 699};

// Label of a first status (0..6); empty for codes without a label.
const std::string& st1_label(int32_t code);
// Label of a second status for the player (0..12).
const std::string& st2_label_player(int32_t code);
// Label of a second status for the enemy: as the player's, but support (5) shows nothing.
const std::string& st2_label_enemy(int32_t code);
// Label of an element code 0..4; empty otherwise.
const std::string& element_label(int32_t code);
// Name of job 0..49 (33..49 empty); empty outside the table.
const std::string& job_name(int32_t index);

}  // namespace holon
