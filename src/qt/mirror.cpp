// The mirror of one control into its widget: what every kind shares (place, visibility, enabled,
// tooltip, font, colours), then what each kind shows. Touches only what changed since the last sync.
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>

#include "core/game.h"
#include "qt/front_parts.h"

namespace holon::qt {

namespace {

using View = QtFront::View;

// What the shared part of the mirror found: the contents never shown, the look (colours, font,
// style) changed, the caption changed; and the window's scale.
struct Changes {
  bool fresh, look, caption;
  int scale;
};

// The control's text colour, and its own ground where it is not the button face.
void set_colours(QWidget* w, const Control& c, QPalette::ColorRole text, QPalette::ColorRole ground) {
  QPalette pal = w->palette();
  pal.setColor(text, rgb(c.font.color));
  if (c.color != clr::kBtnFace) pal.setColor(ground, rgb(c.color));
  w->setPalette(pal);
}

bool mirror_label(Label& l, LabelView* lv, View& v, Changes ch) {
  if (l.align != v.align || l.wrap != v.wrap) {
    v.align = l.align;
    v.wrap = l.wrap;
    ch.look = true;
  }
  if (ch.look) lv->set_look(rgb(l.color), l.transparent, rgb(l.font.color), l.align, l.wrap);
  if (ch.caption) lv->set_text(qs(l.caption));
  return ch.look || ch.caption;
}

bool mirror_panel(Panel& p, PanelView* pv, View& v, Changes ch) {
  if (p.border != v.border) {
    v.border = p.border;
    ch.look = true;
  }
  if (ch.look) pv->set_look(rgb(p.color), p.border, rgb(p.font.color));
  if (ch.fresh) pv->set_scale(ch.scale);
  if (ch.caption) pv->set_caption(qs(p.caption));
  return ch.look || ch.caption;
}

bool mirror_picture(Picture& p, PictureView* pv, View& v, Changes ch) {
  bool changed = false;
  if (p.stretch != v.stretch) {
    v.stretch = p.stretch;
    ch.look = true;
  }
  if (ch.look) pv->set_look(rgb(p.color), p.stretch);
  if (ch.fresh) pv->set_scale(ch.scale);
  if (ch.fresh || p.canvas.revision() != v.revision) {
    v.revision = p.canvas.revision();
    pv->update();
    changed = true;
  }
  return changed || ch.look;
}

bool mirror_button(Control& c, QPushButton* b, Changes ch) {
  bool changed = false;
  if (ch.caption) {
    b->setText(qs(c.caption));
    changed = true;
  }
  if (ch.look) {
    set_colours(b, c, QPalette::ButtonText, QPalette::Button);
    changed = true;
  }
  if (c.kind == Kind::ToggleButton) {
    const bool down = static_cast<ToggleButton&>(c).down;
    if (b->isChecked() != down) {
      // The model keeps one down per group; the group's own exclusivity must not veto this.
      QButtonGroup* grp = b->group();
      if (grp) grp->setExclusive(false);
      b->setChecked(down);
      if (grp) grp->setExclusive(true);
      changed = true;
    }
  }
  return changed;
}

bool mirror_edit(Edit& e, QLineEdit* le, View& v, Changes ch) {
  bool changed = false;
  // The field's own limit would cut a long commit without a word: the model cuts it, and says so.
  if (ch.fresh) le->setMaxLength(32767);
  if (ch.fresh || e.text != v.text) {
    le->setText(qs(e.text));
    v.text = e.text;
    changed = true;
  }
  if (ch.look) {
    set_colours(le, e, QPalette::Text, QPalette::Base);
    changed = true;
  }
  return changed;
}

bool mirror_list(ListBox& l, ListView* lw, View& v, Changes ch) {
  bool changed = false;
  if (ch.fresh || l.rows != v.rows) {
    lw->clear();
    QStringList items;
    items.reserve(static_cast<int>(l.rows.size()));
    for (const std::string& r : l.rows) items << qs(r);
    lw->addItems(items);
    v.rows = l.rows;
    changed = true;
  }
  const int sel = (l.selected >= 0 && l.selected < lw->count()) ? l.selected : -1;
  if (lw->currentRow() != sel || (sel >= 0) != lw->selectionModel()->hasSelection()) {
    if (sel < 0) {
      lw->clearSelection();
      lw->setCurrentRow(-1);
    } else {
      lw->setCurrentRow(sel);
      lw->scrollToItem(lw->item(sel));
    }
    changed = true;
  }
  if (ch.look) {
    set_colours(lw, l, QPalette::Text, QPalette::Base);
    changed = true;
  }
  return changed;
}

// What the control's own kind shows; true when the widget changed.
bool mirror_contents(Control& c, QWidget* wd, View& v, Changes ch) {
  switch (c.kind) {
    case Kind::Label: return mirror_label(static_cast<Label&>(c), static_cast<LabelView*>(wd), v, ch);
    case Kind::Panel: return mirror_panel(static_cast<Panel&>(c), static_cast<PanelView*>(wd), v, ch);
    case Kind::Picture: return mirror_picture(static_cast<Picture&>(c), static_cast<PictureView*>(wd), v, ch);
    case Kind::Gauge: {
      auto& g = static_cast<Gauge&>(c);
      return static_cast<GaugeView*>(wd)->set_values(g.value, g.max, rgb(g.fore), rgb(g.back));
    }
    case Kind::Button:
    case Kind::ToggleButton: return mirror_button(c, static_cast<QPushButton*>(wd), ch);
    case Kind::Edit: return mirror_edit(static_cast<Edit&>(c), static_cast<QLineEdit*>(wd), v, ch);
    case Kind::ListBox: return mirror_list(static_cast<ListBox&>(c), static_cast<ListView*>(wd), v, ch);
  }
  return false;
}

}  // namespace

void QtFront::sync_view(Window& w, View& v) {
  Control& c = *v.c;
  QWidget* wd = v.w;
  const bool first = v.fresh;  // never placed
  v.fresh = false;
  bool changed = false;

  QRect geom(c.left * scale_, c.top * scale_, c.width * scale_, c.height * scale_);
  if (w.is_main && !c.parent) geom.translate(origin_);  // full screen: the game is centred
  // The controls parked beyond the window's edge (the story buttons, DEBUG MODE, hidden
  // pictures) stay out of sight: clipped by the window, or in full screen the black around the
  // game, and never shown to a screen reader or pressed through it.
  const bool parked = w.is_main && !c.parent &&
                      !QRect(c.left, c.top, c.width, c.height).intersects(QRect(QPoint(0, 0), client_size(w.form)));
  const bool shown = c.visible && !parked;
  if (first || geom != v.geom || shown != v.visible) {
    if (!first) {
      w.dirty += QRect(wd->mapTo(w.win.get(), QPoint(0, 0)), wd->size());
    }
    wd->setGeometry(geom);
    wd->setVisible(shown);
    v.geom = geom;
    v.visible = shown;
    changed = true;
    w.rearranged = true;
  }
  // What is not on the screen waits: its contents are brought up to date when it shows.
  const bool was_on_screen = v.on_screen;
  v.on_screen = shown && w.form.visible && (!v.parent || v.parent->on_screen);
  if (!v.on_screen) {
    // A list's rows exist only while it is shown: a screen reader never finds rows (or a row
    // with the focus) of a list that has gone.
    if (was_on_screen && c.kind == Kind::ListBox) {
      static_cast<ListView*>(wd)->clear();
      v.rows.clear();
      v.contents_fresh = true;
    }
    return;
  }
  const bool fresh = v.contents_fresh;  // contents never shown
  v.contents_fresh = false;
  bool look = fresh;  // colours, font or style changed
  if (fresh || c.enabled != v.enabled) {
    wd->setEnabled(c.enabled);
    v.enabled = c.enabled;
    changed = true;
  }
  if (fresh || c.hint != v.hint) {
    v.hint = c.hint;
    wd->setToolTip(tooltip(v));
  }
  if (fresh || !same_font(v.font, c.font)) {
    const FontKey fk = key_of(c.font);
    if (fresh || fk.family != v.font.family || fk.px != v.font.px || fk.bold != v.font.bold ||
        fk.italic != v.font.italic) {
      wd->setFont(qfont(fk, scale_));
    }
    v.font = fk;
    look = true;
  }
  if (c.color != v.color || c.transparent != v.transparent) {
    v.color = c.color;
    v.transparent = c.transparent;
    look = true;
  }
  const bool caption_changed = fresh || c.caption != v.caption;
  if (caption_changed) v.caption = c.caption;

  changed |= mirror_contents(c, wd, v, {fresh, look, caption_changed, scale_});
  if (changed && wd->isVisible()) w.dirty += QRect(wd->mapTo(w.win.get(), QPoint(0, 0)), wd->size());
}

}  // namespace holon::qt
