#include "qt/qt_front.h"

#include <QAccessible>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string_view>
#include <unordered_map>

#include "core/core.h"
#include "core/game.h"
#include "core/main_form.h"
#include "qt/accessible.h"
#include "qt/soundfont.h"
#include "qt/views.h"
#include "text/sjis.h"
#include "title/title.h"

namespace holon::qt {
namespace {

QString qs(const std::string& cp932) { return QString::fromStdString(to_utf8(cp932)); }

// The font of a control as the widget needs it; compared to see whether it changed.
struct FontKey {
  std::string family;
  int px = 0;
  bool bold = false, italic = false;
  uint32_t color = 0;
  bool operator==(const FontKey&) const = default;
};

FontKey key_of(const Font& f) { return {f.family ? f.family : "", f.px, f.bold, f.italic, f.color}; }

// Whether `f` is the font `k` was made of (compared in place: this runs for every control at
// every sync).
bool same_font(const FontKey& k, const Font& f) {
  return k.px == f.px && k.bold == f.bold && k.italic == f.italic && k.color == f.color &&
         k.family == std::string_view(f.family ? f.family : "");
}

// The font of a control at the window's scale: text is drawn at the scaled size, not enlarged.
QFont qfont(const FontKey& k, int scale = 1) {
  QFont f(QString::fromUtf8(k.family.c_str()));
  f.setPixelSize((k.px > 0 ? k.px : 12) * scale);
  f.setBold(k.bold);
  f.setItalic(k.italic);
  return f;
}

// The client area of a form: its outer size less the original frame.
QSize client_size(const Form& f) {
  return {std::max(f.width - MainForm::kFrameW, 1), std::max(f.height - MainForm::kFrameH, 1)};
}

// A line for the player laid over a window: light on dark, sized to its text, never in the way
// of a click.
QLabel* overlay_line(const QString& text, QWidget* over) {
  auto* label = new QLabel(text, over);
  label->setStyleSheet(QStringLiteral(
      "QLabel { background: rgba(0, 0, 0, 200); color: white; padding: 5px 9px; border-radius: 4px; }"));
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  label->adjustSize();
  return label;
}

}  // namespace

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

void install_fonts() {
  const QStringList pgothic = {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "VL PGothic", "TakaoPGothic"};
  const QStringList gothic = {"IPAGothic", "IPAPGothic", "Noto Sans CJK JP", "VL Gothic", "TakaoGothic"};
  const QStringList pmincho = {"IPAPMincho", "IPAMincho", "Noto Serif CJK JP", "TakaoPMincho"};
  const QStringList mincho = {"IPAMincho", "IPAPMincho", "Noto Serif CJK JP", "TakaoMincho"};
  QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"), pgothic);
  QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"), gothic);
  QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐ明朝"), pmincho);
  QFont::insertSubstitutions(QStringLiteral("ＭＳ 明朝"), mincho);
  QFont app(QStringLiteral("ＭＳ Ｐゴシック"));
  app.setPixelSize(12);
  QApplication::setFont(app);
}

// ---------------------------------------------------------------------------------------------
// Building

QtFront::QtFront(Game& g, QtHost& host) : g_(g), host_(host) {
  host_.attach(this);
  install_accessibility();
  main_ = std::make_unique<Window>(g.f, true);
  story_ = std::make_unique<Window>(g.story, false);

  main_->bind.press = [this](Control& c) { press(g_, c); };
  main_->bind.list_click = [this](ListBox& list, int row) { click_row(list, row); };
  main_->bind.timer = find_timer;
  main_->bind.close = [this] { return on_close_main(); };
  story_->bind.press = [this](Control& c) { press(g_, c); };
  story_->bind.timer = find_story_timer;
  story_->bind.close = [this] { return on_close_story(); };
  set_music_notify(find_story_click("midNotify"));

  build(*main_);
  build(*story_);
  main_->win->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
  story_->win->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint);
  story_->win->escape_closes = true;
  // The player's settings: a right-click anywhere on either window, and M for the music.
  for (Window* w : {main_.get(), story_.get()}) {
    w->win->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(w->win.get(), &QWidget::customContextMenuRequested, w->win.get(),
                     [this, w](const QPoint& at) { show_settings_menu(*w, at); });
    const bool is_main = w == main_.get();
    w->win->on_key = [this, is_main](QKeyEvent* e) {
      if (e->modifiers() == Qt::ControlModifier && e->key() >= Qt::Key_1 && e->key() < Qt::Key_1 + kMaxScale) {
        if (!e->isAutoRepeat()) choose_scale(e->key() - Qt::Key_0);
        return true;
      }
      if (e->key() == Qt::Key_M && e->modifiers() == Qt::NoModifier) {
        if (!e->isAutoRepeat()) set_music_muted(!settings_.muted);
        return true;
      }
      // For a screen reader: S reads the status aloud, R the message line again.
      if (is_main && (e->key() == Qt::Key_S || e->key() == Qt::Key_R) && e->modifiers() == Qt::NoModifier) {
        if (!e->isAutoRepeat()) e->key() == Qt::Key_S ? read_status() : read_message_again();
        return true;
      }
      if (is_main && e->key() == Qt::Key_F11 && e->modifiers() == Qt::NoModifier) {
        if (!e->isAutoRepeat()) toggle_full_screen();
        return true;
      }
      if (is_main) return on_main_key(e);
      // The story window: Space and Enter press NEXT.
      if ((e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
          !e->isAutoRepeat()) {
        if (press(g_, g_.story.ok_b)) after_handler();
        return true;
      }
      return false;
    };
  }
  main_->win->on_key_release = [this](QKeyEvent* e) { return on_main_key_release(e); };
  main_->win->on_resize = [this] { fit_full_screen(); };
  key_repeat_ = new QTimer(main_->win.get());
  key_repeat_->setSingleShot(true);
  QObject::connect(key_repeat_, &QTimer::timeout, key_repeat_, [this] { repeat_held_key(); });
  sync();
}

QtFront::~QtFront() { host_.attach(nullptr); }

void QtFront::click_row(ListBox& list, int row) {
  compositions_.finish();
  if (g_.busy || g_.closed || !list.clickable()) return;
  list.selected = row;
  if (Handler fn = find_click("listMouseDown")) run_handler(g_, fn);
}

void QtFront::build(Window& w) {
  w.win = std::make_unique<FormWindow>();
  w.win->setAttribute(Qt::WA_QuitOnClose, false);
  w.win->setAutoFillBackground(true);
  w.win->setFont(qfont(key_of(w.form.font)));
  w.win->on_close = [this, &w] { return w.bind.close ? w.bind.close() : true; };
  for (Control* c : w.form.controls) build_view(w, *c);
  name_fields(w);
  name_gauges(w);
  if (w.is_main) show_reading_keys(w);
  for (Timer* t : w.form.timers) {
    auto* qt = new QTimer(w.win.get());
    qt->setTimerType(Qt::PreciseTimer);
    QObject::connect(qt, &QTimer::timeout, qt, [this, &w, t] { on_timer(w, *t); });
    w.timers.emplace_back(t, qt);
  }
}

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

void QtFront::build_view(Window& w, Control& c) {
  auto v = std::make_unique<View>();
  v->c = &c;
  QWidget* parent = w.win.get();
  if (c.parent) {
    auto it = w.by_control.find(c.parent);
    if (it != w.by_control.end()) {
      v->parent = it->second;
      parent = it->second->w;
    }
  }
  switch (c.kind) {
    case Kind::Label: v->w = new LabelView(parent); break;
    case Kind::Panel: v->w = new PanelView(parent); break;
    case Kind::Picture: v->w = new PictureView(parent, static_cast<Picture&>(c).canvas); break;
    case Kind::Gauge: v->w = new GaugeView(parent); break;
    case Kind::Button:
    case Kind::ToggleButton: {
      auto* b = new ButtonView(parent);
      b->setAutoDefault(false);
      if (c.kind == Kind::ToggleButton) {
        b->setCheckable(true);
        QButtonGroup*& grp = w.groups[{c.parent, static_cast<ToggleButton&>(c).group}];
        if (!grp) {
          grp = new QButtonGroup(w.win.get());
          grp->setExclusive(true);
        }
        grp->addButton(b);
      }
      QObject::connect(b, &QPushButton::clicked, b, [this, &w, &c] { on_click(w, c); });
      v->w = b;
      break;
    }
    case Kind::Edit: {
      auto* e = new QLineEdit(parent);
      compositions_.watch(e);
      View* vp = v.get();
      QObject::connect(e, &QLineEdit::textEdited, e, [this, vp](const QString& t) { on_edit(*vp, t); });
      v->w = e;
      break;
    }
    case Kind::ListBox: {
      auto* l = new ListView(parent);
      l->setFocusPolicy(Qt::NoFocus);  // rows are chosen with the mouse only
      l->setSelectionMode(QAbstractItemView::SingleSelection);
      auto& list = static_cast<ListBox&>(c);
      l->on_row_release = [this, &w, &list](int row) {
        if (w.bind.list_click) w.bind.list_click(list, row);
        after_handler();
      };
      v->w = l;
      break;
    }
  }
  v->w->setObjectName(QString::fromUtf8(c.name));
  w.by_control[&c] = v.get();
  w.views.push_back(std::move(v));
}

void QtFront::use_settings(std::filesystem::path file) {
  settings_file_ = std::move(file);
  settings_ = load_settings(settings_file_);
  apply_settings();
}

void QtFront::choose_soundfont(const std::string& option) {
  const SoundfontChoice c = qt::choose_soundfont(option, settings_.soundfont, std::getenv("HOLON_SOUNDFONT"));
  host_.music().set_soundfont(c.path);
}

QFont QtFront::scaled_ui_font() const {
  QFont f = QApplication::font();
  f.setPixelSize(kUiFontPx * std::max(scale_, 1));
  return f;
}

int QtFront::largest_scale() const {
  const QScreen* screen = main_->win->screen();
  if (!screen) return 1;
  const QSize avail = screen->availableGeometry().size();
  const QSize one = client_size(g_.f);
  // Room for the window's frame and title bar as well.
  const int k = std::min((avail.width() - 16) / one.width(), (avail.height() - 48) / one.height());
  return std::clamp(k, 1, kMaxScale);
}

void QtFront::set_scale(int scale, int most) {
  scale = std::clamp(scale, 1, most);
  if (scale == scale_) return;
  scale_ = scale;
  // Everything is laid out again at the new size: the model's coordinates stay as they are.
  for (Window* w : {main_.get(), story_.get()}) {
    w->fresh = true;
    for (auto& v : w->views) v->fresh = v->contents_fresh = true;
    w->win->setFont(qfont(key_of(w->form.font), scale_));
  }
  QToolTip::setFont(scaled_ui_font());  // the tooltips and the settings menu follow the window
  sync();
  if (started_ && !full_screen_) {
    if (QScreen* screen = main_->win->screen()) {
      const QRect avail = screen->availableGeometry();
      const QSize sz = client_size(g_.f) * scale_;
      main_->win->move(avail.center() - QPoint(sz.width() / 2, sz.height() / 2));
    }
    story_->placed = false;
  }
}

void QtFront::toggle_full_screen() {
  FormWindow& win = *main_->win;
  QScreen* screen = win.screen();
  if (!full_screen_ && screen) {
    full_screen_ = true;
    win.setMinimumSize(0, 0);
    win.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    win.showFullScreen();
    fit_full_screen();  // and again whenever the window manager gives the window its size
  } else if (full_screen_) {
    full_screen_ = false;
    origin_ = QPoint();
    win.set_game_area(QRect());
    win.showNormal();
    scale_ = 0;
    set_scale(windowed_scale());
  }
  if (settings_.full_screen != full_screen_) {
    settings_.full_screen = full_screen_;
    store_settings();
  }
}

int QtFront::windowed_scale() const {
  // The chosen scale where the screen has room for it, else the largest that fits.
  const int most = largest_scale();
  return settings_.scale > 0 ? std::min(settings_.scale, most) : most;
}

void QtFront::fit_full_screen() {
  if (!full_screen_) return;
  // The largest whole scale the window holds, the game in the middle, black around.
  const QSize one = client_size(g_.f);
  const QSize all = main_->win->size();
  const int k = std::max(1, std::min(all.width() / one.width(), all.height() / one.height()));
  const QPoint origin(std::max(0, (all.width() - one.width() * k) / 2), std::max(0, (all.height() - one.height() * k) / 2));
  if (k == scale_ && origin == origin_) return;
  origin_ = origin;
  scale_ = 0;  // lay everything out again
  set_scale(k, k);
}

void QtFront::choose_scale(int scale) {
  // Only a size the screen has room for (the menu offers no other; Ctrl+3 is refused likewise).
  if (scale < 1 || scale > largest_scale()) return;
  settings_.scale = scale;
  if (!full_screen_) set_scale(settings_.scale);  // full screen keeps its own until it ends
  store_settings();
}

void QtFront::choose_message_speed(int speed) {
  settings_.message_speed = std::clamp(speed, 0, static_cast<int>(kMessageSpeedNames.size()) - 1);
  apply_settings();
  store_settings();
}

void QtFront::set_music_volume(int percent) {
  settings_.volume = std::clamp(percent, 0, 100);
  settings_.muted = false;
  apply_settings();
  store_settings();
}

void QtFront::set_music_muted(bool muted) {
  settings_.muted = muted;
  apply_settings();
  store_settings();
  show_notice(muted ? QStringLiteral("音楽を消しました（M キーで戻ります）")
                    : QStringLiteral("音楽を鳴らします（音量 %1%）").arg(settings_.volume));
}

void QtFront::apply_settings() {
  // Only the loudness changes: what plays and when it ends stay the game's own.
  host_.music().set_level(settings_.music_level());
  host_.set_message_speed(static_cast<MessageSpeed>(settings_.message_speed));
  // No scale chosen yet: the largest whole one the screen has room for.
  if (!full_screen_) set_scale(windowed_scale());
}

void QtFront::store_settings() {
  if (!settings_file_.empty() && !save_settings(settings_file_, settings_)) {
    std::fprintf(stderr, "holon: cannot write the settings file %s\n", settings_file_.c_str());
  }
}

void QtFront::show_settings_menu(Window& w, const QPoint& at) {
  QMenu menu(w.win.get());
  QMenu* speed = menu.addMenu(QStringLiteral("メッセージの速さ"));
  auto* speeds = new QActionGroup(speed);
  for (int k = 0; k < static_cast<int>(kMessageSpeedNames.size()); ++k) {
    QAction* a = speed->addAction(QString::fromUtf8(kMessageSpeedNames[static_cast<size_t>(k)]));
    a->setCheckable(true);
    a->setChecked(settings_.message_speed == k);
    speeds->addAction(a);
    QObject::connect(a, &QAction::triggered, &menu, [this, k] { choose_message_speed(k); });
  }
  speed->addSeparator();
  speed->addAction(QStringLiteral("Shift を押している間は最速"))->setEnabled(false);
  QMenu* volume = menu.addMenu(QStringLiteral("音楽の音量"));
  auto* group = new QActionGroup(volume);
  for (int v : {100, 75, 50, 25}) {
    QAction* a = volume->addAction(QStringLiteral("%1%").arg(v));
    a->setCheckable(true);
    a->setChecked(!settings_.muted && settings_.volume == v);
    group->addAction(a);
    QObject::connect(a, &QAction::triggered, &menu, [this, v] { set_music_volume(v); });
  }
  QMenu* size = menu.addMenu(QStringLiteral("画面の大きさ"));
  auto* sizes = new QActionGroup(size);
  for (int k = 1; k <= largest_scale(); ++k) {  // only the sizes the screen has room for
    QAction* a = size->addAction(QStringLiteral("×%1").arg(k));
    a->setCheckable(true);
    a->setChecked(scale_ == k);
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + k)));  // shown; the window takes the key
    a->setShortcutContext(Qt::WidgetShortcut);
    sizes->addAction(a);
    QObject::connect(a, &QAction::triggered, &menu, [this, k] { choose_scale(k); });
  }
  if (&w == main_.get()) {
    QAction* full = size->addAction(QStringLiteral("全画面"));
    full->setCheckable(true);
    full->setChecked(full_screen_);
    full->setShortcut(QKeySequence(Qt::Key_F11));
    full->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(full, &QAction::triggered, &menu, [this] { toggle_full_screen(); });
  }
  QAction* mute = menu.addAction(QStringLiteral("音楽を消す"));
  mute->setCheckable(true);
  mute->setChecked(settings_.muted);
  mute->setShortcut(QKeySequence(Qt::Key_M));  // shown in the menu; the window takes the key
  mute->setShortcutContext(Qt::WidgetShortcut);
  QObject::connect(mute, &QAction::triggered, &menu, [this](bool on) { set_music_muted(on); });
  // At the window's scale, the submenus too (each is a window of its own: no font reaches it).
  menu.setFont(scaled_ui_font());
  for (QMenu* sub : menu.findChildren<QMenu*>()) sub->setFont(scaled_ui_font());
  menu.exec(w.win->mapToGlobal(at));
}

void QtFront::show_notice(const QString& text) {
  // Over the window the game shows (a handler may not have let the front show it yet).
  QWidget* over = g_.story.visible && !g_.f.visible ? story_->win.get() : main_->win.get();
  if (notice_) notice_->deleteLater();
  QLabel* label = overlay_line(text, over);
  notice_ = label;
  // In the main window: over the foot of the side picture, clear of the status panel, the
  // message line and the command buttons. In the story window: its bottom left.
  QRect room(0, 0, over->width(), over->height());
  if (over == main_->win.get()) {
    if (QWidget* pic = widget(g_.f.side_cg)) room = QRect(pic->mapTo(over, QPoint(0, 0)), pic->size());
  }
  const int margin = std::max(6, room.width() / 40);
  if (label->width() > room.width() - 2 * margin) {
    label->setWordWrap(true);
    label->setFixedWidth(room.width() - 2 * margin);
    label->adjustSize();
  }
  label->move(room.left() + margin, room.bottom() + 1 - label->height() - margin);
  label->show();
  label->raise();
  QTimer::singleShot(8000, label, [label] { label->deleteLater(); });
}

QString QtFront::notice() const { return notice_ ? notice_->text() : QString(); }

QWidget* QtFront::main_window() const { return main_->win.get(); }
QWidget* QtFront::story_window() const { return story_->win.get(); }

QWidget* QtFront::widget(const Control& c) const {
  for (const Window* w : {main_.get(), story_.get()}) {
    auto it = w->by_control.find(&c);
    if (it != w->by_control.end()) return it->second->w;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Running

void QtFront::start() {
  run_handler(g_, FormCreate);
  started_ = true;
  // Centre the window on the screen it will open on.
  if (QScreen* screen = main_->win->screen()) {
    QRect avail = screen->availableGeometry();
    QSize sz = client_size(g_.f) * scale_;
    main_->win->move(avail.center() - QPoint(sz.width() / 2, sz.height() / 2));
  }
  if (settings_.full_screen && !full_screen_) toggle_full_screen();  // as the player left it
  after_handler();
  // The music's synthesiser is set up once the title is on the screen (or after a second, if
  // the window is never painted), so the window shows without waiting or sharing the processor.
  auto release = [this] { host_.release_music(); };
  main_->win->on_first_paint = [this, release] { QTimer::singleShot(0, main_->win.get(), release); };
  QTimer::singleShot(1000, main_->win.get(), release);
  // The title starts with the focus on COUNTINUE, so Enter or Space goes on with the game.
  if (g_.f.Button9.clickable()) {
    if (QWidget* b = widget(g_.f.Button9)) b->setFocus();
  }
}

void QtFront::on_click(Window& w, Control& c) {
  if (finished_) return;
  // A widget out of sight cannot be clicked: one pressed all the same (a screen reader's
  // action) is refused as a click there would be.
  if (QWidget* wd = widget(c); wd && !wd->isVisibleTo(w.win.get())) return;
  compositions_.finish();  // a name being composed is taken before the click acts
  if (w.bind.press) w.bind.press(c);
  after_handler();
}

void QtFront::press_control(Control& c) {
  if (finished_) return;
  for (Window* w : {main_.get(), story_.get()}) {
    if (w->by_control.count(&c) && w->bind.press) w->bind.press(c);
  }
  after_handler();
}

void QtFront::on_edit(View& v, const QString& typed) {
  auto& e = static_cast<Edit&>(*v.c);
  auto* le = static_cast<QLineEdit*>(v.w);
  hint_anchor_ = le;
  const int cursor = le->cursorPosition();
  std::string why;
  if (!type_text(e, typed.toStdString(), &why)) {
    // Refused: the field keeps the text it had, the cursor stays where the typing started.
    const QString old = qs(e.text);
    le->setText(old);
    le->setCursorPosition(std::clamp<int>(cursor - (typed.size() - old.size()), 0, old.size()));
    host_.hint(why);
  } else {
    const QString now = qs(e.text);
    if (now != typed) {
      le->setText(now);
      le->setCursorPosition(std::min<int>(cursor, now.size()));
      // Cut to the field's length (a long commit of an input method, a paste): say so.
      if (now.size() < typed.size()) host_.hint(from_utf8("名前は" + std::to_string(e.max_length) + "文字までです"));
    }
  }
  v.text = e.text;
  sync();
}

void QtFront::on_timer(Window& w, Timer& t) {
  if (finished_ || g_.busy || g_.closed || !t.enabled) return;  // busy: it comes again
  if (!w.bind.timer) return;
  // A tick that could change nothing is left out: the idle window does no work at its beat.
  if (Handler fn = w.bind.timer(t.name); fn && run_timer(g_, fn)) after_handler();
}

void QtFront::set_music_notify(Handler fn) {
  music_notify_ = fn;
  // The end's handler plays the piece again: the player starts it again at its very end, so
  // the loop keeps its beat while a handler runs, and the handler's play() is that restart.
  host_.music().set_restart_at_end(fn != nullptr);
}

void QtFront::music_ended() {
  MusicPlayer& m = host_.music();
  if (finished_ || g_.closed || !music_notify_) {
    m.take_ended();  // nobody listens: the piece stays ended
    m.end_handled();
    return;
  }
  if (g_.busy) return;  // the player asks again at its next poll
  m.take_ended();
  run_handler(g_, music_notify_);
  m.end_handled();
  after_handler();
}

bool QtFront::on_close_main() {
  if (finished_) return true;
  compositions_.finish();
  request_close(g_);
  if (!g_.closed) return false;  // the game is busy: closed after the running handler
  finish();
  return true;
}

bool QtFront::on_close_story() {
  if (finished_) return true;
  // While a page is being typed the window stays: the close is refused, not lost in the middle.
  if (g_.busy || g_.closed) return false;
  compositions_.finish();
  run_handler(g_, find_story_click("FormClose"));
  after_handler();
  return true;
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

void QtFront::after_handler() {
  if (finished_) return;
  sync();
  read_message(false);
  // A story page is read once it is written out: the handler that types it has returned.
  if (QWidget* page = widget(g_.story.moji); page && page->isVisible() && g_.story.moji.caption != read_story_) {
    read_story_ = g_.story.moji.caption;
    announce(page, with_line_feeds(qs(read_story_)));
  }
  // The staff roll is read a line at a time, as each is written.
  if (QWidget* roll = widget(g_.story.staff_cg);
      roll && roll->isVisible() && g_.story.staff_cg.description != read_roll_) {
    read_roll_ = g_.story.staff_cg.description;
    announce(roll, qs(read_roll_));
  }
  // Every change has scheduled its own update; the event loop paints it.
  main_->dirty = QRegion();
  story_->dirty = QRegion();
  if (g_.closed) finish();
}

void QtFront::finish() {
  if (finished_) return;
  finished_ = true;
  for (Window* w : {main_.get(), story_.get()}) {
    for (auto& [t, qt] : w->timers) qt->stop();
    w->win->hide();
  }
  if (on_finished_) on_finished_();
}

// ---------------------------------------------------------------------------------------------
// Sync

void QtFront::sync() {
  if (syncing_) return;
  syncing_ = true;
  sync_window(*main_);
  sync_window(*story_);
  name_picture();
  syncing_ = false;
}

// The picture reads as what it shows: in a battle the enemy (the enemy panel's first line), on
// the road a chest or the stranger the rules name; scenery has no name.
// The staff roll reads as the line it has just written.
void QtFront::name_picture() {
  if (QWidget* pic = widget(g_.f.cg)) {
    QString name = qs(g_.f.cg.description);
    if (g_.f.e_state_box.visible) name = with_line_feeds(qs(g_.f.e_state_l.caption)).section(QChar('\n'), 0, 0);
    if (pic->accessibleName() != name) pic->setAccessibleName(name);
  }
  if (QWidget* roll = widget(g_.story.staff_cg); roll && roll->accessibleName() != qs(g_.story.staff_cg.description)) {
    roll->setAccessibleName(qs(g_.story.staff_cg.description));
  }
}

void QtFront::sync_window(Window& w) {
  Form& f = w.form;
  FormWindow& win = *w.win;
  if (w.fresh || f.caption != w.caption) {
    win.setWindowTitle(qs(f.caption));
    w.caption = f.caption;
  }
  const QSize size = client_size(f) * scale_;
  if (w.fresh || size != w.size) {
    if (w.is_main && full_screen_) {
      win.set_game_area(QRect(origin_, size));
    } else if (w.is_main) {
      win.setFixedSize(size);  // not resizable; re-applied when the model widens it
    } else {
      win.resize(size);
    }
    w.size = size;
    w.dirty += QRect(QPoint(0, 0), size);
    w.rearranged = true;
  }
  if (w.fresh || f.color != w.color) {
    QPalette pal = win.palette();
    pal.setColor(QPalette::Window, rgb(f.color));
    win.setPalette(pal);
    w.color = f.color;
    w.dirty += win.rect();
  }
  w.fresh = false;

  for (auto& v : w.views) sync_view(w, *v);
  if (w.rearranged) {
    w.rearranged = false;
    keep_focus_in_view(w);
    flow_text_around_pictures(w);
    if (w.is_main) show_key_hints(w);
  }
  if (!w.is_main) show_close_hint(w);
  if (started_ && !finished_) {
    sync_timers(w);
    if (w.shown != int(f.visible)) {
      if (f.visible && !w.is_main && !w.placed) {
        const QRect over = main_->win->geometry();
        win.move(over.center() - QPoint(win.width() / 2, win.height() / 2));
        w.placed = true;
      }
      win.setVisible(f.visible);
      w.shown = f.visible;
    }
  }
}

void QtFront::show_close_hint(Window& w) {
  // After the staff roll nothing on the window says how to leave it: a line does.
  const bool after_roll = g_.story.roll_box.visible && !g_.story.Timer1.enabled;
  if (after_roll && !close_hint_) {
    close_hint_ = overlay_line(QStringLiteral("Esc キーか × ボタンで閉じます"), w.win.get());
    close_hint_->setObjectName(QStringLiteral("close_hint"));
  }
  if (!close_hint_) return;
  if (after_roll) {
    close_hint_->move(w.win->width() - close_hint_->width() - 6, w.win->height() - close_hint_->height() - 6);
    close_hint_->raise();
  }
  close_hint_->setVisible(after_roll);
}

void QtFront::keep_focus_in_view(Window& w) {
  const QRect client = w.is_main ? QRect(origin_, client_size(w.form) * scale_) : w.win->rect();
  for (auto& v : w.views) {
    const Kind k = v->c->kind;
    if (k != Kind::Button && k != Kind::ToggleButton && k != Kind::Edit) continue;
    // Only what the player can see takes the focus: controls parked beyond the window's edge
    // (the story buttons, the debug button) are left out of Tab until the window shows them.
    const QRect at(v->w->mapTo(w.win.get(), QPoint(0, 0)), v->w->size());
    const bool seen = client.contains(at);
    // Buttons take the focus by Tab only: a click leaves Space and Enter to the panel's keys.
    const Qt::FocusPolicy policy = k == Kind::Edit ? Qt::StrongFocus : Qt::TabFocus;
    v->w->setFocusPolicy(seen ? policy : Qt::NoFocus);
    if (!seen && v->w->hasFocus()) v->w->clearFocus();
  }
  // A control that has gone out of sight (the name field once the game starts) keeps no keys:
  // they go to the window, which hands them to the command panel.
  QWidget* focus = w.win->focusWidget();
  if (focus && focus != w.win.get() && (!focus->isVisibleTo(w.win.get()) || focus->focusPolicy() == Qt::NoFocus)) {
    w.win->setFocus();
  }
}

QString QtFront::tooltip(const View& v) {
  QString tip = qs(v.hint);
  if (v.key > 0) {
    if (!tip.isEmpty()) tip += QChar('\n');
    tip += v.key == 1 && v.space_too ? QStringLiteral("キー: 1 / Space / Enter") : QStringLiteral("キー: %1").arg(v.key);
    if (v.key == 1) tip += QStringLiteral("\nShift を押している間は早送り");
  }
  if (v.reading_key) {
    if (!tip.isEmpty()) tip += QChar('\n');
    tip += QString::fromUtf8(v.reading_key);
  }
  return tip;
}

void QtFront::show_key_hints(Window& w) {
  const auto keys = key_numbers();
  const bool space_too = !something_waits();  // a waiting chest is never passed by Space
  for (auto& v : w.views) {
    const auto it = keys.find(v->c);
    const int key = it == keys.end() ? 0 : it->second;
    if (key == v->key && space_too == v->space_too) continue;
    v->key = key;
    v->space_too = space_too;
    v->w->setToolTip(tooltip(*v));
  }
}

void QtFront::flow_text_around_pictures(Window& w) {
  // A picture shown over a wrapped label (the partner's portrait in the detail pane) takes its
  // part of the box out of the text's way instead of covering words.
  for (auto& lv : w.views) {
    if (lv->c->kind != Kind::Label || !static_cast<Label&>(*lv->c).wrap) continue;
    QRect keep_out;
    for (auto& pv : w.views) {
      if (pv->c->kind != Kind::Picture || pv->c->parent != lv->c->parent || !pv->c->visible) continue;
      const QRect over = pv->w->geometry().intersected(lv->w->geometry());
      if (!over.isEmpty()) keep_out = keep_out.united(over.translated(-lv->w->pos()));
    }
    static_cast<LabelView*>(lv->w)->set_keep_out(keep_out);
  }
}

void QtFront::sync_timers(Window& w) {
  for (auto& [t, qt] : w.timers) {
    // The staff roll moves at the message speed; the game's other timers keep their own beat.
    const int interval = t == &g_.story.Timer1 ? host_.paced_timer(t->interval) : t->interval;
    if (qt->interval() != interval) qt->setInterval(std::max(interval, 0));
    if (t->enabled && !qt->isActive()) {
      qt->start();
    } else if (!t->enabled && qt->isActive()) {
      qt->stop();
    }
  }
}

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

  switch (c.kind) {
    case Kind::Label: {
      auto& l = static_cast<Label&>(c);
      auto* lv = static_cast<LabelView*>(wd);
      if (l.align != v.align || l.wrap != v.wrap) {
        v.align = l.align;
        v.wrap = l.wrap;
        look = true;
      }
      if (look) lv->set_look(rgb(c.color), c.transparent, rgb(c.font.color), l.align, l.wrap);
      if (caption_changed) lv->set_text(qs(c.caption));
      changed |= look || caption_changed;
      break;
    }
    case Kind::Panel: {
      auto& p = static_cast<Panel&>(c);
      auto* pv = static_cast<PanelView*>(wd);
      if (p.border != v.border) {
        v.border = p.border;
        look = true;
      }
      if (look) pv->set_look(rgb(c.color), p.border, rgb(c.font.color));
      if (fresh) pv->set_scale(scale_);
      if (caption_changed) pv->set_caption(qs(c.caption));
      changed |= look || caption_changed;
      break;
    }
    case Kind::Picture: {
      auto& p = static_cast<Picture&>(c);
      auto* pv = static_cast<PictureView*>(wd);
      if (p.stretch != v.stretch) {
        v.stretch = p.stretch;
        look = true;
      }
      if (look) pv->set_look(rgb(c.color), p.stretch);
      if (fresh) pv->set_scale(scale_);
      if (fresh || p.canvas.revision() != v.revision) {
        v.revision = p.canvas.revision();
        pv->update();
        changed = true;
      }
      changed |= look;
      break;
    }
    case Kind::Gauge: {
      auto& g = static_cast<Gauge&>(c);
      changed |= static_cast<GaugeView*>(wd)->set_values(g.value, g.max, rgb(g.fore), rgb(g.back));
      break;
    }
    case Kind::Button:
    case Kind::ToggleButton: {
      auto* b = static_cast<QPushButton*>(wd);
      if (caption_changed) {
        b->setText(qs(c.caption));
        changed = true;
      }
      if (look) {
        QPalette pal = b->palette();
        pal.setColor(QPalette::ButtonText, rgb(c.font.color));
        if (c.color != clr::kBtnFace) pal.setColor(QPalette::Button, rgb(c.color));
        b->setPalette(pal);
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
      break;
    }
    case Kind::Edit: {
      auto& e = static_cast<Edit&>(c);
      auto* le = static_cast<QLineEdit*>(wd);
      // The field's own limit would cut a long commit without a word: the model cuts it, and says so.
      if (fresh) le->setMaxLength(32767);
      if (fresh || e.text != v.text) {
        le->setText(qs(e.text));
        v.text = e.text;
        changed = true;
      }
      if (look) {
        QPalette pal = le->palette();
        pal.setColor(QPalette::Text, rgb(c.font.color));
        if (c.color != clr::kBtnFace) pal.setColor(QPalette::Base, rgb(c.color));
        le->setPalette(pal);
        changed = true;
      }
      break;
    }
    case Kind::ListBox: {
      auto& l = static_cast<ListBox&>(c);
      auto* lw = static_cast<ListView*>(wd);
      if (fresh || l.rows != v.rows) {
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
      if (look) {
        QPalette pal = lw->palette();
        pal.setColor(QPalette::Text, rgb(c.font.color));
        if (c.color != clr::kBtnFace) pal.setColor(QPalette::Base, rgb(c.color));
        lw->setPalette(pal);
        changed = true;
      }
      break;
    }
  }
  if (changed && wd->isVisible()) w.dirty += QRect(wd->mapTo(w.win.get(), QPoint(0, 0)), wd->size());
}

void QtFront::paint_now() {
  for (Window* w : {main_.get(), story_.get()}) {
    if (!w->dirty.isEmpty() && w->win->isVisible()) w->win->repaint(w->dirty);
    w->dirty = QRegion();
  }
}

}  // namespace holon::qt
