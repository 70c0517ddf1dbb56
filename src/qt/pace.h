// How long the window waits: the game's own pauses (a message's wait, a screen effect, a page
// typed a character at a time) and animation frames, shortened by the player's message speed
// or while the fast-forward key is held. Only the waiting changes, never what is shown or in
// which order.
#pragma once

#include <QString>
#include <array>

namespace holon::qt {

enum class MessageSpeed { Normal = 0, Double = 1, Quadruple = 2, Fastest = 3 };

// The menu's entries, in order of MessageSpeed.
inline constexpr std::array<const char*, 4> kMessageSpeedNames = {"標準", "×2", "×4", "最速"};

// The shortest wait after a message: it is still drawn and can be read at a glance.
inline constexpr int kFastestMessageMs = 100;

class Pace {
 public:
  void set_speed(MessageSpeed s) { speed_ = s; }
  MessageSpeed speed() const { return speed_; }
  // Fast forward while held: the fastest pace whatever the setting.
  void set_fast_forward(bool on) { fast_forward_ = on; }
  bool fast_forward() const { return fast_forward_; }

  // The wait for a pause of `ms` (a message's wait when `message`), or a frame's.
  int pause_ms(int ms, bool message) const;
  // The interval of an animation's timer (the staff roll) of `ms` at the game's own pace.
  int timer_ms(int ms) const;

 private:
  MessageSpeed effective() const { return fast_forward_ ? MessageSpeed::Fastest : speed_; }
  MessageSpeed speed_ = MessageSpeed::Normal;
  bool fast_forward_ = false;
};

}  // namespace holon::qt
