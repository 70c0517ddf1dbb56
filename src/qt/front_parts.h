// What the Qt front's own files share (qt_front.cpp, mirror.cpp, window_size.cpp,
// settings_menu.cpp, reading.cpp): a view per control with what its widget shows now, a window
// per form, and the small conversions between the model and Qt. Not for use outside the front.
#pragma once

#include <QButtonGroup>
#include <QFont>
#include <QLabel>
#include <QRegion>
#include <QTimer>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/main_form.h"
#include "form/controls.h"
#include "qt/qt_front.h"
#include "qt/views.h"
#include "text/sjis.h"

namespace holon::qt {

inline QString qs(const std::string& cp932) { return QString::fromStdString(to_utf8(cp932)); }

// The font of a control as the widget needs it; compared to see whether it changed.
struct FontKey {
  std::string family;
  int px = 0;
  bool bold = false, italic = false;
  uint32_t color = 0;
  bool operator==(const FontKey&) const = default;
};

inline FontKey key_of(const Font& f) { return {f.family ? f.family : "", f.px, f.bold, f.italic, f.color}; }

// Whether `f` is the font `k` was made of (compared in place: this runs for every control at
// every sync).
inline bool same_font(const FontKey& k, const Font& f) {
  return k.px == f.px && k.bold == f.bold && k.italic == f.italic && k.color == f.color &&
         k.family == std::string_view(f.family ? f.family : "");
}

// A face the game names (ＭＳ Ｐゴシック...) as the installed fonts it stands for (install_fonts),
// in the same order: Qt then finds the first at once, where the game's own name, never
// installed, would first have it ask the system for every fallback of that name.
inline QFont game_face(const QString& family) {
  QFont f(family);
  if (const QStringList installed = QFont::substitutes(family); !installed.isEmpty()) f.setFamilies(installed);
  return f;
}

// The font of a control at the window's scale: text is drawn at the scaled size, not enlarged.
inline QFont qfont(const FontKey& k, int scale = 1) {
  QFont f = game_face(QString::fromUtf8(k.family.c_str()));
  f.setPixelSize((k.px > 0 ? k.px : 12) * scale);
  f.setBold(k.bold);
  f.setItalic(k.italic);
  return f;
}

// The client area of a form: its outer size less the original frame.
inline QSize client_size(const Form& f) {
  return {std::max(f.width - MainForm::kFrameW, 1), std::max(f.height - MainForm::kFrameH, 1)};
}

// A line for the player laid over a window: light on dark, sized to its text, never in the way
// of a click.
inline QLabel* overlay_line(const QString& text, QWidget* over) {
  auto* label = new QLabel(text, over);
  label->setStyleSheet(
      QStringLiteral("QLabel { background: rgba(0, 0, 0, 200); color: white; padding: 5px 9px; border-radius: 4px; }"));
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  label->adjustSize();
  return label;
}

// One control and its widget, with what the widget shows now.
struct QtFront::View {
  Control* c = nullptr;
  QWidget* w = nullptr;
  View* parent = nullptr;  // the view of the control's parent, made before this one
  bool fresh = true;  // never placed
  bool contents_fresh = true;  // never synced while on the screen
  bool on_screen = false;  // it, its parents and its window are shown
  std::string caption, hint, text;
  bool visible = false, enabled = false, transparent = false;
  QRect geom;
  uint32_t color = 0;
  FontKey font;
  Align align = Align::Left;
  bool wrap = false, border = false, stretch = false;
  int key = 0;  // the number key that presses it now, 0 none
  bool space_too = true;  // key 1 is also Space and Enter
  const char* reading_key = nullptr;  // UTF-8: the key that reads it aloud, for its tooltip
  std::vector<std::string> rows;
  uint64_t revision = 0;
};

// One form and its top-level window.
struct QtFront::Window {
  Window(Form& f, bool main) : form(f), is_main(main) {}
  Form& form;
  bool is_main;
  FormBindings bind;
  std::unique_ptr<FormWindow> win;
  std::vector<std::unique_ptr<View>> views;  // creation order
  // Controls whose widgets are made later: a list out of sight at start-up (the costliest widget),
  // made once the first frame is painted, or as soon as it is shown or asked for.
  std::vector<Control*> deferred;
  std::unordered_map<const Control*, View*> by_control;
  std::vector<std::pair<Timer*, QTimer*>> timers;
  std::map<std::pair<const Control*, int>, QButtonGroup*> groups;
  QRegion dirty;  // changed since the last paint_now
  // What the window shows now.
  bool fresh = true;
  std::string caption;
  QSize size;
  uint32_t color = 0;
  int shown = -1;  // -1 not yet decided, else 0/1
  bool placed = false;  // the story window opens once over the main window, then stays put
  bool rearranged = true;  // a place, a visibility or the window's size changed
};

}  // namespace holon::qt
