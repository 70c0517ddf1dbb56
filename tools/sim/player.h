// The simulated player of holon-sim: plays a new game through the real handlers the way a person
// would, and records per map what happened (sim.h's MapStats).
//
// In battle it heals when low (and flees when it cannot), learns what the enemy teaches (ラーニング) when it can spare
// the Ark, casts its strongest attack magic when the MP allows, uses its strongest attack skill with the Ark beyond the
// next fare, steals gear it lacks, and otherwise flicks. Roaming, it equips the strongest weapon and mantle and a
// partner, becomes a 天界騎士 (or another helpful job) when it finds the stone, builds its best land, heals with items
// or the inn, shops (healing stock, the items the first five books need, then stars, gear and lasting stat boosts with
// the money above a reserve), reads the books, buys lands with its stars, pays strangers the price that wins them,
// answers the colour question blue, says yes to heaven and no to the demon, fights the boss at
// (nearly) full HP and travels on as soon as it can.
//
// The newcomer (SimStyle::Newcomer) plays a first game with only what the first screens offer:
// it walks, flicks, searches ordinary chests (never odd ones) and walks past strangers, sleeps in
// the cheapest room it can pay for when below half HP, flees once below a quarter, fights the
// boss at 90 % HP and travels as soon as it can.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "core/game.h"
#include "sim/sim.h"
#include "testing/recording_host.h"

namespace holon {

class Player {
 public:
  Player(const std::filesystem::path& dir, int64_t seed, SimStyle style = SimStyle::Careful);
  void play(long long steps, int max_deaths);

  SimRun run;

 private:
  GameState& s() { return g_.s; }
  MainForm& f() { return g_.f; }
  bool in_battle();
  void stop(const std::string& why);
  void arrive(int m);
  MapStats* here(int m);

  // --- presses and what they changed (player.cpp) ---
  struct Before {
    int map;
    int32_t walks, deaths, hp, maxhp, gold, stars, lands;
    bool battle;
  };
  Before before();
  bool press_name(std::string_view name);
  bool pick_row(int r);
  void after(const Before& b);
  void note_events(int m);
  void note_battle(const Before& b);
  int row_of(int32_t item);
  bool use_listed(int32_t i);
  void close_list();
  void act();
  void act_newcomer();
  bool sleep_cheapest(int percent);

  // --- battle (fight.cpp) ---
  void fight();
  bool battle_heal();
  bool learn();
  bool cast();
  bool skill();
  bool steal();
  bool use_technique(std::string_view opener, int row);
  int32_t ark_reserve();

  // --- roaming (roam.cpp) ---
  void roam();
  bool equip();
  bool change_job();
  bool build_land();
  bool use_boosts();
  bool use_dreamer();
  bool heal_with_items(int percent);
  bool inn(int percent);
  bool town();
  bool buy(int record, int count);
  bool read_books();
  bool land_shop();
  bool travel();
  bool boss();
  void stranger();
  int32_t best_heal();
  int heal_count();
  bool low(int percent);
  int32_t reserve();
  int shop_record(int32_t kind, bool strongest);
  bool land_wanted();
  int32_t fare_short();

  SimStyle style_;
  RecordingHost host_;
  SeededRng rng_;
  Game g_;
  std::array<bool, kItems> refused_{};  // gear the game would not equip
  std::array<bool, kItems> ever_{};  // items owned at some time
  int collected_ = 0;
  long long next_travel_ = 0, next_town_ = 0;
  bool battle_boss_ = false;  // the battle under way is a boss fight
  long long battle_loss_ = 0;  // HP lost in it
  int learn_tries_ = 0, steal_tries_ = 0;
};

}  // namespace holon
