// The widgets that draw model controls: labels, panels, pictures, gauges, lists and the window.
// They only draw what they are told; the front decides what that is.
#pragma once

#include <QColor>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "form/controls.h"

namespace holon::qt {

// The text with its line ends (CR LF, CR) as LF.
QString with_line_feeds(QString text);

// Text wrapped inside a fixed box: background unless transparent, lines broken at CR, LF or CR LF,
// and with `wrap` also at word boundaries (anywhere when one word is wider than the box).
class LabelView : public QWidget {
 public:
  explicit LabelView(QWidget* parent);
  void set_text(const QString& text);  // the caption as stored, line ends not yet normalised
  const QString& text() const { return text_; }
  void set_look(QColor back, bool transparent, QColor fore, Align align, bool wrap);
  // A part of the box (a picture laid over it, at its right) that wrapped lines flow around.
  void set_keep_out(const QRect& r);
  // Where the lines of the text lie (box coordinates), as they are painted.
  std::vector<QRectF> line_rects() const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  // Lays the text out (and paints it when `p` is given). A wrapped text that would run past the
  // bottom is set in a smaller font, down to a floor, so every line shows.
  std::vector<QRectF> lay_out(QPainter* p) const;
  std::vector<QRectF> lay_out_in(const QFont& f, QPainter* p) const;

  QString text_;
  QRect keep_out_;
  QColor back_, fore_;
  bool transparent_ = false;
  Align align_ = Align::Left;
  bool wrap_ = false;
};

// A panel: background, optional raised bevel, the caption (if any) at its top left.
class PanelView : public QFrame {
 public:
  explicit PanelView(QWidget* parent);
  void set_look(QColor back, bool border, QColor fore);
  void set_caption(const QString& caption);
  const QString& caption() const { return caption_; }
  void set_scale(int scale);  // the window's whole-number scale: the bevel and margins grow with it

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QColor back_, fore_;
  bool border_ = true;
  int scale_ = 1;
  QString caption_;
};

// A picture box: the canvas 1:1 at the top left, or stretched over the box, always with
// nearest-neighbour scaling so pixels stay sharp on HiDPI screens.
class PictureView : public QWidget {
 public:
  PictureView(QWidget* parent, const Canvas& canvas);
  void set_look(QColor back, bool stretch);
  void set_scale(int scale);  // an unstretched picture is drawn this many times its size

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  const Canvas& canvas_;
  QColor back_;
  bool stretch_ = false;
  int scale_ = 1;
};

// A plain horizontal bar: value out of max in the fore colour over the back colour.
class GaugeView : public QWidget {
 public:
  explicit GaugeView(QWidget* parent);
  // Returns whether anything changed.
  bool set_values(int32_t value, int32_t max, QColor fore, QColor back);
  // Filled width in pixels for a bar `width` wide; the value is clamped for drawing only.
  static int filled(int width, int32_t value, int32_t max);
  int32_t value() const { return value_; }
  int32_t max() const { return max_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int32_t value_ = 0, max_ = 100;
  QColor fore_, back_;
};

// A list box that reports the row a mouse button was released on.
class ListView : public QListWidget {
 public:
  explicit ListView(QWidget* parent) : QListWidget(parent) {}
  std::function<void(int row)> on_row_release;

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
};

// A button that Enter presses as well as Space, as a focused button of a Japanese desktop does.
class ButtonView : public QPushButton {
 public:
  explicit ButtonView(QWidget* parent) : QPushButton(parent) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  // The focus is drawn plainly (a ring inside the edge), so keyboard players see where they are.
  void paintEvent(QPaintEvent* e) override;
};

// A top-level window of a form; asks before it closes.
class FormWindow : public QWidget {
 public:
  FormWindow() = default;
  // Returns true when the window may close now.
  std::function<bool()> on_close;
  // Esc asks to close the window, as its close box does.
  bool escape_closes = false;
  // Sees the keys no control took first; true when it used the key.
  std::function<bool(QKeyEvent*)> on_key, on_key_release;
  // Full screen: where the game lies; the rest of the screen is black. Empty: the whole window.
  void set_game_area(const QRect& r);
  // Told after the window's size changed.
  std::function<void()> on_resize;
  // Told once, when the window is first painted.
  std::function<void()> on_first_paint;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  QRect game_area_;
};

// 0xRRGGBB -> QColor.
inline QColor rgb(uint32_t c) { return QColor::fromRgb((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

}  // namespace holon::qt
