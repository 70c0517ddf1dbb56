/*
 * Answers visibility and clickability by walking up the parent links, and registers controls in a
 * list that lookup by name scans in order, so the first of equal names wins.
 */
#include "form/controls.h"

#include "text/sjis.h"

namespace holon {

bool Control::showing() const {
  for (const Control* c = this; c; c = c->parent) {
    if (!c->visible) return false;
  }
  return true;
}

bool Control::clickable() const {
  for (const Control* c = this; c; c = c->parent) {
    if (!c->visible || !c->enabled) return false;
  }
  return true;
}

Control* Form::find(std::string_view name) const {
  for (Control* c : controls) {
    if (name == c->name) return c;
  }
  return nullptr;
}

Timer* Form::find_timer(std::string_view name) const {
  for (Timer* t : timers) {
    if (name == t->name) return t;
  }
  return nullptr;
}

void Form::reg(Control& c, Control* parent, int l, int t, int w, int h, const char* caption_utf8) {
  c.parent = parent;
  c.left = l;
  c.top = t;
  c.width = w;
  c.height = h;
  c.caption = from_utf8(caption_utf8);
  // Copied once: a font set later on the parent does not reach this control.
  c.font = parent ? parent->font : font;
  controls.push_back(&c);
}

}  // namespace holon
