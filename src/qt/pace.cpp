#include "qt/pace.h"

#include <algorithm>

namespace holon::qt {

int Pace::pause_ms(int ms, bool message) const {
  if (ms <= 0) return ms;
  switch (effective()) {
    case MessageSpeed::Normal: return ms;
    case MessageSpeed::Double: return ms / 2;
    case MessageSpeed::Quadruple: return ms / 4;
    case MessageSpeed::Fastest:
      // A message stays a moment; an effect's frames are drawn one after the other with no wait.
      return message ? std::min(ms, kFastestMessageMs) : ms / 16;
  }
  return ms;
}

int Pace::timer_ms(int ms) const {
  if (ms <= 0) return ms;
  switch (effective()) {
    case MessageSpeed::Normal: return ms;
    case MessageSpeed::Double: return std::max(1, ms / 2);
    case MessageSpeed::Quadruple: return std::max(1, ms / 4);
    case MessageSpeed::Fastest: return 1;
  }
  return ms;
}

}  // namespace holon::qt
