// Keyboard play in the main window: a second way to press what the mouse presses.
//   list panel shown:  ↑/↓ move the selection (as a click on that row), Enter = OK, Esc = CANCEL
//   otherwise, on the command panel shown: 1..9 press its buttons by their places from the top
//   (a command keeps its number whatever else shows), Space or Enter the first one, Esc its
//   CANCEL or 戻る. While a chest or a stranger waits, Space and Enter press nothing: a hint
//   says which numbers choose.
// Shift may be held with any of them (it is fast forward). Keys go through the same press as a
// click, so they are refused wherever a click is (hidden, disabled, a handler running). A held
// key repeats at the game's pace: one press after the other has finished, never a queue of them.
#include <QKeyEvent>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "core/game.h"
#include "dispatch/handlers.h"
#include "qt/qt_front.h"
#include "text/sjis.h"

namespace holon::qt {
namespace {

// The command panels, the first shown one taking the keys.
std::vector<Panel*> command_panels(MainForm& f) {
  return {&f.yes_com, &f.north_com, &f.item_com, &f.system_com, &f.battle_com, &f.main_com};
}

bool is_button(const Control& c) { return c.kind == Kind::Button || c.kind == Kind::ToggleButton; }

// The panel's buttons the player can see, from the top.
std::vector<Control*> shown_buttons(const MainForm& f, const Panel& p) {
  std::vector<Control*> out;
  for (Control* c : f.controls) {
    if (c->parent == &p && is_button(*c) && c->visible) out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](const Control* a, const Control* b) { return a->top < b->top; });
  return out;
}

// A button's number: the rank of its place among all the places of the panel's buttons, shown or
// not (buttons that share a place, as しらべる and 100円渡す do, share it); 0 past the ninth.
int place_number(const MainForm& f, const Control& b) {
  std::vector<int> places;
  for (const Control* c : f.controls) {
    if (c->parent == b.parent && is_button(*c)) places.push_back(c->top);
  }
  std::sort(places.begin(), places.end());
  places.erase(std::unique(places.begin(), places.end()), places.end());
  const int n = static_cast<int>(std::lower_bound(places.begin(), places.end(), b.top) - places.begin()) + 1;
  return n <= 9 ? n : 0;
}

// The digit a key stands for: with Shift held a digit key gives its shifted sign, so the key's
// place is read instead (X and Wayland key codes 10..18 are the row's 1..9).
int digit_of(const QKeyEvent& e) {
  if (e.key() >= Qt::Key_1 && e.key() <= Qt::Key_9) return e.key() - Qt::Key_0;
  if ((e.modifiers() & Qt::ShiftModifier) && e.nativeScanCode() >= 10 && e.nativeScanCode() <= 18) {
    return static_cast<int>(e.nativeScanCode()) - 9;
  }
  return 0;
}

bool is_back(const Control& c) { return c.caption == "CANCEL" || c.caption == SJ("戻る"); }

}  // namespace

Panel* QtFront::key_panel() const {
  for (Panel* p : command_panels(g_.f)) {
    if (p->visible) return p;
  }
  return nullptr;
}

std::map<const Control*, int> QtFront::key_numbers() const {
  std::map<const Control*, int> keys;
  if (g_.f.list_box.visible) return keys;
  if (const Panel* p = key_panel()) {
    for (const Control* c : shown_buttons(g_.f, *p)) {
      if (const int n = place_number(g_.f, *c)) keys[c] = n;
    }
  }
  return keys;
}

bool QtFront::something_waits() const {
  return g_.f.main_com.visible && g_.f.walk_b.visible && g_.f.walk_b.caption == SJ("無視する");
}

bool QtFront::key_action(int key) {
  compositions_.finish();
  MainForm& f = g_.f;
  Control* target = nullptr;
  if (f.list_box.visible) {
    ListBox& list = f.list;
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      if (list.rows.empty() || !list.clickable()) return false;
      const int last = static_cast<int>(list.rows.size()) - 1;
      const int row = list.selected < 0 ? 0 : std::clamp(list.selected + (key == Qt::Key_Up ? -1 : 1), 0, last);
      if (g_.busy || g_.closed) return false;
      click_row(list, row);  // the detail pane follows as for a click
      after_handler();
      return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) target = &f.ok_b;
    if (key == Qt::Key_Escape) target = &f.Button8;
  } else if (Panel* p = key_panel()) {
    const auto buttons = shown_buttons(f, *p);
    if (key >= Qt::Key_1 && key <= Qt::Key_9) {
      for (Control* c : buttons) {
        if (place_number(f, *c) == key - Qt::Key_0) target = c;
      }
    } else if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && !buttons.empty()) {
      // A chest or a stranger is never passed by the key that walks on: the player chooses.
      if (p == &f.main_com && something_waits()) {
        tell_waiting_keys();
        return false;
      }
      target = buttons.front();
    } else if (key == Qt::Key_Escape) {
      for (Control* c : buttons) {
        if (is_back(*c)) target = c;
      }
    }
  }
  if (!target || !press(g_, *target)) return false;
  after_handler();
  return true;
}

void QtFront::tell_waiting_keys() {
  QStringList choices;
  for (const auto& [c, n] : key_numbers()) {
    if (c->visible && c->enabled)
      choices << QStringLiteral("%1 %2").arg(n).arg(QString::fromStdString(to_utf8(c->caption)));
  }
  std::sort(choices.begin(), choices.end());
  const QString text = QStringLiteral("Space と Enter では進みません（%1）").arg(choices.join(QStringLiteral(" / ")));
  if (notice() != text) show_notice(text);  // a held key says it once
}

bool QtFront::on_main_key(QKeyEvent* e) {
  const int digit = digit_of(*e);
  const int key = digit ? Qt::Key_0 + digit : e->key();
  const bool ours = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter ||
                    key == Qt::Key_Escape || key == Qt::Key_Space || digit;
  if (!ours || (e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) != Qt::NoModifier) return false;
  // The system's repeats are not used: a held key is pressed again by repeat_held_key once the
  // game is ready, so a long pause never leaves a row of presses behind.
  if (e->isAutoRepeat()) return true;
  held_key_ = key == Qt::Key_Escape ? 0 : key;
  key_action(key);
  if (held_key_) key_repeat_->start(kKeyRepeatDelayMs);
  return true;
}

bool QtFront::on_main_key_release(QKeyEvent* e) {
  const int digit = digit_of(*e);
  if (e->isAutoRepeat() || (digit ? Qt::Key_0 + digit : e->key()) != held_key_) return false;
  held_key_ = 0;
  key_repeat_->stop();
  return true;
}

void QtFront::repeat_held_key() {
  if (!held_key_ || finished_ || !main_window()->isActiveWindow()) {
    held_key_ = 0;
    return;
  }
  if (!g_.busy) key_action(held_key_);
  key_repeat_->start(kKeyRepeatMs);
}

}  // namespace holon::qt
