// Keyboard play in the main window: a second way to press what the mouse presses.
//   list panel shown:  ↑/↓ move the selection (as a click on that row), Enter = OK, Esc = CANCEL
//   otherwise, on the command panel shown: 1..9 press its buttons from the top, Space or Enter
//   the first one, Esc its CANCEL or 戻る.
// Keys go through the same press as a click, so they are refused wherever a click is (hidden,
// disabled, a handler running). A held key repeats at the game's pace: one press after the other
// has finished, never a queue of them.
#include <QKeyEvent>
#include <QWidget>
#include <QTimer>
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

// The panel's buttons the player can see, from the top.
std::vector<Control*> shown_buttons(const MainForm& f, const Panel& p) {
  std::vector<Control*> out;
  for (Control* c : f.controls) {
    if (c->parent == &p && (c->kind == Kind::Button || c->kind == Kind::ToggleButton) && c->visible) out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](const Control* a, const Control* b) { return a->top < b->top; });
  if (out.size() > 9) out.resize(9);
  return out;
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
    int n = 0;
    for (const Control* c : shown_buttons(g_.f, *p)) keys[c] = ++n;
  }
  return keys;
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
    if (key >= Qt::Key_1 && key <= Qt::Key_9 && static_cast<size_t>(key - Qt::Key_1) < buttons.size()) {
      target = buttons[static_cast<size_t>(key - Qt::Key_1)];
    } else if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && !buttons.empty()) {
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

bool QtFront::on_main_key(QKeyEvent* e) {
  const int key = e->key();
  const bool ours = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter ||
                    key == Qt::Key_Escape || key == Qt::Key_Space || (key >= Qt::Key_1 && key <= Qt::Key_9);
  if (!ours || (e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  // The system's repeats are not used: a held key is pressed again by repeat_held_key once the
  // game is ready, so a long pause never leaves a row of presses behind.
  if (e->isAutoRepeat()) return true;
  held_key_ = key == Qt::Key_Escape ? 0 : key;
  key_action(key);
  if (held_key_) key_repeat_->start(kKeyRepeatDelayMs);
  return true;
}

bool QtFront::on_main_key_release(QKeyEvent* e) {
  if (e->isAutoRepeat() || e->key() != held_key_) return false;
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
