// The simulated player in battle: heal when low, learn, cast, use a skill, steal, or flick.
#include <initializer_list>

#include "sim/player.h"

namespace holon {
namespace {

// Attack magic, strongest first (their power needs no attribute to be worth the MP).
constexpr std::initializer_list<int> kAttackMagic = {20, 19, 18, 17, 16, 15, 11, 7};
// Attack skills, strongest first; 3 (a tenth of the enemy's maximum HP) only against bosses.
constexpr std::initializer_list<int> kAttackSkills = {21, 20, 19, 23, 18, 14, 17};
constexpr int kHealMagic = 2, kLearn = 1, kSteal = 4, kSureSteal = 5, kShave = 3;

}  // namespace

// Ark kept for the next fare (and a little more); the rest may go on skills.
int32_t Player::ark_reserve() {
  const int next = s().now_map + 1;
  return next < kSimMaps ? next * 5 + 1 + 5 : 5;
}

bool Player::use_technique(std::string_view opener, int row) {
  if (!press_name(opener)) return false;
  if (pick_row(row) && press_name("ok_b")) return true;
  close_list();
  return false;
}

bool Player::battle_heal() {
  if (!low(35)) return false;
  if (f().b4.clickable()) {
    if (const int32_t i = best_heal(); i > 0 && press_name("b4")) {
      if (use_listed(i)) return true;
      close_list();
    }
  }
  const bool knows = s().my_magic[kHealMagic] != 0 && f().b2.clickable();
  return knows && s().my_mp >= s().magic_mp[kHealMagic] && use_technique("b2", kHealMagic);
}

// ラーニング once the enemy is down to half its HP, while it teaches something new.
bool Player::learn() {
  if (s().my_extra[kLearn] == 0 || !f().b3.clickable() || learn_tries_ >= 3) return false;
  if (static_cast<long long>(s().e_hp) * 2 > s().e_maxhp) return false;
  const int32_t code = at(s().enemy_learn, s().e_no);
  const bool fresh = (code >= 1 && code <= 20 && s().my_magic[code] == 0) ||
                     (code >= 101 && code <= 125 && s().my_extra[code - 100] == 0);
  if (!fresh || s().my_ark < s().extra_ark[kLearn] + ark_reserve()) return false;
  learn_tries_ += 1;
  return use_technique("b3", kLearn);
}

bool Player::cast() {
  if (!f().b2.clickable()) return false;
  for (int m : kAttackMagic) {
    if (s().my_magic[m] != 0 && s().my_mp >= s().magic_mp[m]) return use_technique("b2", m);
  }
  return false;
}

bool Player::skill() {
  if (!f().b3.clickable()) return false;
  for (int x : kAttackSkills) {
    if (s().my_extra[x] != 0 && s().my_ark >= s().extra_ark[x] + ark_reserve()) return use_technique("b3", x);
  }
  if (s().boss_flag && s().my_extra[kShave] != 0 && s().my_ark >= s().extra_ark[kShave] + ark_reserve())
    return use_technique("b3", kShave);
  return false;
}

// Gear the enemy carries and the player lacks is worth a try or two.
bool Player::steal() {
  if (!f().b3.clickable() || steal_tries_ >= 2) return false;
  const int32_t i = s().e_item;
  if (i < 1 || i >= kItems) return false;
  const int32_t k = s().item_kind[i];
  if (k < 400 || k > 499 || s().my_item[i] > 0) return false;
  for (int x : {kSureSteal, kSteal}) {
    if (s().my_extra[x] != 0 && s().my_ark >= s().extra_ark[x] + ark_reserve()) {
      steal_tries_ += 1;
      return use_technique("b3", x);
    }
  }
  return false;
}

void Player::fight() {
  if (battle_heal() || learn() || steal() || cast() || skill()) return;
  // Too weak to take another blow, nothing to heal with and the enemy still strong: run (the
  // battle's end heals a fifth of the HP).
  const bool strong = static_cast<long long>(s().e_hp) * 2 > s().e_maxhp;
  if (low(25) && strong && !s().boss_flag && press_name("BitBtn12")) return;
  press_name("BitBtn4");
}

}  // namespace holon
