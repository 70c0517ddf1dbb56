// What a screen reader is told: the fields and gauges named by their meaning, the picture by
// what it shows, each message and story page once as it appears, and the S and R keys.
#include <QStringList>

#include "core/game.h"
#include "qt/front_parts.h"

namespace holon::qt {

// A text field reads to a screen reader by its heading: the nearest label above it in its panel
// (「あなたの名前を入力せよ」 for the heroine's name).
void QtFront::name_fields(Window& w) {
  for (Control* e : w.form.controls) {
    if (e->kind != Kind::Edit) continue;
    const Control* heading = nullptr;
    for (Control* l : w.form.controls) {
      if (l->kind != Kind::Label || l->parent != e->parent || l->caption.empty()) continue;
      if (l->top + l->height > e->top + 2) continue;  // not above the field
      if (!heading || l->top > heading->top) heading = l;
    }
    if (QWidget* f = widget(*e); f && heading) f->setAccessibleName(qs(heading->caption));
  }
}

// The status panel's lines and the message line tell in their tooltips the keys that read them
// aloud (S, R).
void QtFront::show_reading_keys(Window& w) {
  for (auto& v : w.views) {
    if (v->c == &g_.f.moji_l) v->reading_key = "キー: R でもう一度読み上げ";
    for (const Label* l : status_lines()) {
      if (v->c == l) v->reading_key = "キー: S でステータスを読み上げ";
    }
  }
}

// A gauge reads by its meaning: the caption beside it (科学, 野性, ...) or its name here.
void QtFront::name_gauges(Window& w) {
  static constexpr std::pair<std::string_view, const char*> kNames[] = {
      {"hp_l", "HP"}, {"exp_l", "経験値"}, {"e_hp_l", "敵のHP"}, {"tenma_l", "魔王星と天界"}};
  for (Control* g : w.form.controls) {
    if (g->kind != Kind::Gauge) continue;
    QWidget* gw = widget(*g);
    if (!gw) continue;
    const std::string_view n = g->name;
    for (const auto& [name, text] : kNames) {
      if (n == name) gw->setAccessibleName(QString::fromUtf8(text));
    }
    if (n.size() > 2 && n.substr(n.size() - 2) == "_l") {
      const std::string cap = "cap_" + std::string(n.substr(0, n.size() - 2));
      if (const Control* l = w.form.find(cap); l && !l->caption.empty()) gw->setAccessibleName(qs(l->caption));
    }
  }
}

void QtFront::announce(QWidget* where, const QString& text) {
  if (text.trimmed().isEmpty()) return;
  if (on_announce_) on_announce_(text);
  Announcer*& a = announcers_[where->window()];
  if (!a) a = new Announcer(where->window());
  a->say(text);
}

std::array<const Label*, 9> QtFront::status_lines() const {
  const MainForm& f = g_.f;
  return {&f.tanken_l, &f.my_l, &f.mp_l, &f.my_state2_l, &f.my_state3_l, &f.wepon_l, &f.my_l2, &f.nakama_l, &f.point_l};
}

void QtFront::read_status() {
  QStringList parts;
  for (const Label* l : status_lines()) {
    QWidget* wd = widget(*l);
    if (!wd || !wd->isVisible() || l->caption.empty()) continue;
    parts << with_line_feeds(qs(l->caption)).split(QChar('\n'), Qt::SkipEmptyParts).join(QStringLiteral("、"));
  }
  if (!parts.isEmpty()) announce(main_->win.get(), parts.join(QStringLiteral("。")));
}

void QtFront::read_message_again() {
  QWidget* line = widget(g_.f.moji_l);
  if (!line || !line->isVisible()) return;
  announce(line, with_line_feeds(qs(g_.f.moji_l.caption)));
}

void QtFront::read_message(bool shown_again) {
  QWidget* line = widget(g_.f.moji_l);
  if (!line || !line->isVisible() || !main_->win->isVisible()) return;
  const std::string& now = g_.f.moji_l.caption;
  if (now == read_message_ && !shown_again) return;
  // add_msg adds a line: only that line is new.
  std::string part = now;
  if (!read_message_.empty() && now.size() > read_message_.size() &&
      now.compare(0, read_message_.size(), read_message_) == 0 && now[read_message_.size()] == '\r') {
    part = now.substr(read_message_.size() + 1);
  }
  read_message_ = now;
  announce(line, with_line_feeds(qs(part)));
}

// The picture reads as what it shows: in a battle the enemy (the enemy panel's first line), on
// the road a chest or the stranger the rules name; scenery has no name.
// The staff roll reads as the line it has just written.
void QtFront::name_picture() {
  // Runs at every sync: compares the model's bytes, and converts only what changed.
  const std::string& caption = g_.f.e_state_l.caption;
  const std::string cg =
      g_.f.e_state_box.visible ? caption.substr(0, caption.find_first_of("\r\n")) : g_.f.cg.description;
  if (cg != cg_named_) {
    cg_named_ = cg;
    if (QWidget* pic = widget(g_.f.cg)) pic->setAccessibleName(qs(cg));
  }
  if (g_.story.staff_cg.description != roll_named_) {
    roll_named_ = g_.story.staff_cg.description;
    if (QWidget* roll = widget(g_.story.staff_cg)) roll->setAccessibleName(qs(roll_named_));
  }
}

}  // namespace holon::qt
