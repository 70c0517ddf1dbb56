/*
 * Draws the form's controls with QPainter and passes input on to callbacks. Setters store what to
 * show and call update(); the paint events later draw from that stored state alone, so a change
 * shows once Qt repaints. Views that promise Qt opaque painting must fill their whole box
 * themselves. Input handlers offer the event to a callback or handle it here, and give the base
 * class what they did not use.
 */
#include "qt/views.h"

#include <QCloseEvent>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <utility>

namespace holon::qt {

QString with_line_feeds(QString text) {
  // CR LF has to go first: replacing single CRs before it would turn "A\r\nB" into two line ends
  // and show an empty line between A and B.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar('\r'), QChar('\n'));
  return text;
}

// A view that fills every pixel of its box says so: Qt then paints neither its parent nor the
// siblings under it there (the title's panel hides the whole window: nothing beneath is drawn).
LabelView::LabelView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void LabelView::set_text(const QString& text) {
  const QString t = with_line_feeds(text);
  // Compared after normalising, so a caption that differs only in its kind of line end causes no
  // repaint.
  if (t == text_) return;
  text_ = t;
  update();
}

void LabelView::set_look(QColor back, bool transparent, QColor fore, Align align, bool wrap) {
  back_ = back;
  transparent_ = transparent;
  // A transparent label must give up the opaque promise, or Qt would not paint the parent behind
  // the text.
  setAttribute(Qt::WA_OpaquePaintEvent, !transparent);
  fore_ = fore;
  align_ = align;
  wrap_ = wrap;
  update();
}

void LabelView::set_keep_out(const QRect& r) {
  if (r == keep_out_) return;
  keep_out_ = r;
  update();
}

// Runs the same layout as painting, only without a painter, so the two agree on font size and line
// breaks.
std::vector<QRectF> LabelView::line_rects() const { return lay_out(nullptr); }

void LabelView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!transparent_) p.fillRect(rect(), back_);
  if (text_.isEmpty()) return;
  p.setClipRect(rect());
  p.setPen(fore_);
  lay_out(&p);
}

std::vector<QRectF> LabelView::lay_out(QPainter* p) const {
  QFont f = font();
  if (wrap_) {
    // The smallest size that still reads; below it the text is cut as before.
    constexpr int kFloorPx = 9;
    // pixelSize() is -1 for a font set in points; QFontInfo then gives the size in pixels.
    int px = f.pixelSize() > 0 ? f.pixelSize() : QFontInfo(f).pixelSize();
    // Measures each size without painting and stops at the first whose last line ends inside the
    // box. From 12 px it tries 12, 11 and 10; if none fits, px leaves the loop at 9, which is used
    // unmeasured.
    for (; px > kFloorPx; --px) {
      f.setPixelSize(px);
      const auto lines = lay_out_in(f, nullptr);
      if (lines.empty() || lines.back().bottom() <= height()) break;
    }
    f.setPixelSize(std::max(px, kFloorPx));
  }
  return lay_out_in(f, p);
}

std::vector<QRectF> LabelView::lay_out_in(const QFont& f, QPainter* p) const {
  std::vector<QRectF> out;
  if (text_.isEmpty()) return out;
  QTextOption opt;
  opt.setWrapMode(wrap_ ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  switch (align_) {
    case Align::Left: opt.setAlignment(Qt::AlignLeft); break;
    case Align::Right: opt.setAlignment(Qt::AlignRight); break;
    case Align::Center: opt.setAlignment(Qt::AlignHCenter); break;
  }
  const qreal full_w = width();
  const QFontMetricsF fm(f, this);
  qreal y = 0;
  // One layout a paragraph: each line end of the caption starts a new one.
  for (const QString& para : text_.split(QChar('\n'))) {
    // A paragraph that would start below the box is skipped, but one already begun is laid out to
    // its end. Its lines can thus pass the bottom, which is how lay_out notices that the font is
    // too large.
    if (y >= height()) break;
    QTextLayout layout(para, f, this);
    layout.setTextOption(opt);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      // A line beside the kept-out part stops short of it.
      const bool beside =
          wrap_ && !keep_out_.isEmpty() && y < keep_out_.bottom() + 1 && y + fm.height() > keep_out_.top();
      // QRect's bottom() is the last row inside, hence the + 1 in the test. With a kept-out part
      // at top 10 and 20 high, bottom() is 29: a 12 px line at y 24 is narrowed, one at y 36 gets
      // the full width. The width never falls below one line height, even when the part begins at
      // the left edge.
      line.setLineWidth(beside ? std::max<qreal>(keep_out_.left() - 2, fm.height()) : full_w);
      line.setPosition(QPointF(0, y));
      // The natural rectangle covers the text itself, placed by the alignment, not the whole line
      // width.
      out.push_back(QRectF(line.naturalTextRect()));
      y += line.height();
    }
    layout.endLayout();
    if (layout.lineCount() == 0) y += fm.height();  // an empty line
    // The lines already carry box coordinates, since y runs on across paragraphs, so each layout
    // is drawn at the origin.
    if (p) layout.draw(p, QPointF(0, 0));
  }
  return out;
}

PanelView::PanelView(QWidget* parent) : QFrame(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void PanelView::set_look(QColor back, bool border, QColor fore) {
  back_ = back;
  border_ = border;
  fore_ = fore;
  update();
}

void PanelView::set_caption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  update();
}

void PanelView::set_scale(int scale) {
  if (scale == scale_) return;
  scale_ = scale;
  update();
}

void PanelView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), back_);
  const int k = scale_;
  if (border_) {
    // A raised bevel: light top and left, dark bottom and right, one game pixel wide.
    const QRect r = rect();
    p.fillRect(QRect(0, 0, r.width(), k), back_.lighter(160));
    p.fillRect(QRect(0, 0, k, r.height()), back_.lighter(160));
    // Drawn after the light edges, so the dark ones own the bottom left and top right corners.
    p.fillRect(QRect(0, r.height() - k, r.width(), k), back_.darker(160));
    p.fillRect(QRect(r.width() - k, 0, k, r.height()), back_.darker(160));
  }
  if (!caption_.isEmpty()) {
    p.setPen(fore_);
    p.setFont(font());
    p.drawText(rect().adjusted(6 * k, 2 * k, -2 * k, -2 * k), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               caption_);
  }
}

// Its pictures have no alpha channel, and what they leave uncovered is filled.
PictureView::PictureView(QWidget* parent, const Canvas& canvas) : QWidget(parent), canvas_(canvas) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureView::set_look(QColor back, bool stretch) {
  back_ = back;
  stretch_ = stretch;
  update();
}

void PictureView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  // Read anew at each paint: the canvas is held by reference, so it must outlive this view, and a
  // change to it shows only with the next repaint.
  const QImage& img = canvas_.image();
  if (img.isNull()) {
    p.fillRect(rect(), back_);
    return;
  }
  if (stretch_) {
    p.drawImage(rect(), img);
    return;
  }
  const int k = scale_;
  // Filled only when the picture leaves part of the box bare: 100 pixels at scale 2 in a box 240
  // wide leave 40 at the right.
  if (img.width() * k < width() || img.height() * k < height()) p.fillRect(rect(), back_);
  p.drawImage(QRect(0, 0, img.width() * k, img.height() * k), img);  // nearest neighbour: crisp pixels
}

void PictureView::set_scale(int scale) {
  if (scale == scale_) return;
  scale_ = scale;
  update();
}

GaugeView::GaugeView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

bool GaugeView::set_values(int32_t value, int32_t max, QColor fore, QColor back) {
  if (value == value_ && max == max_ && fore == fore_ && back == back_) return false;
  value_ = value;
  max_ = max;
  fore_ = fore;
  back_ = back;
  update();
  return true;
}

// A max of zero or less gives an empty bar and keeps the division from failing. The product is
// taken in 64 bits and before dividing: width 200 with 50 of 99 is 10000 / 99, so 101 pixels,
// rounded down.
int GaugeView::filled(int width, int32_t value, int32_t max) {
  if (max <= 0 || width <= 0) return 0;
  const int64_t v = std::clamp<int64_t>(value, 0, max);
  return static_cast<int>(int64_t{width} * v / max);
}

void GaugeView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), back_);
  const int w = filled(width(), value_, max_);
  if (w > 0) p.fillRect(QRect(0, 0, w, height()), fore_);
}

void ListView::mouseReleaseEvent(QMouseEvent* e) {
  // The base class goes first, so the list has finished its own handling of the release when the
  // callback runs.
  QListWidget::mouseReleaseEvent(e);
  if (e->button() != Qt::LeftButton) return;
  const QModelIndex at = indexAt(e->position().toPoint());
  if (at.isValid() && on_row_release) on_row_release(at.row());
}

void ButtonView::keyPressEvent(QKeyEvent* e) {
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
      (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    // A held key clicks once; its repeats are still accepted, so they do not travel on to the
    // window's on_key. The keypad's Enter carries KeypadModifier, which is why the test masks it
    // out.
    if (!e->isAutoRepeat()) click();
    e->accept();
    return;
  }
  QPushButton::keyPressEvent(e);
}

void FormWindow::keyPressEvent(QKeyEvent* e) {
  // The callback comes before the Esc rule, so it can use Esc for something else and keep the
  // window open.
  if (on_key && on_key(e)) {
    e->accept();
    return;
  }
  if (escape_closes && e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    close();  // through closeEvent: refused where the close box would be refused
    e->accept();
    return;
  }
  QWidget::keyPressEvent(e);
}

void ButtonView::paintEvent(QPaintEvent* e) {
  QPushButton::paintEvent(e);
  if (!hasFocus()) return;
  QPainter p(this);
  QPen pen(QColor(0x1E, 0x64, 0xDC), 2);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  // The pen is 2 wide and centred on its path, so an inset of 2 keeps the whole ring inside the
  // button.
  p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 3, 3);
}

void FormWindow::set_game_area(const QRect& r) {
  if (r == game_area_) return;
  game_area_ = r;
  update();
}

void FormWindow::paintEvent(QPaintEvent*) {
  // The callback is cleared before it is called, so a repaint it triggers cannot run it a second
  // time.
  if (on_first_paint) std::exchange(on_first_paint, nullptr)();
  if (game_area_.isEmpty()) return;
  QPainter p(this);
  // Only the strips outside the game are filled: a game 600 wide, centred in a window 800 wide and
  // of equal height, leaves two strips of 100.
  const QRegion around = QRegion(rect()).subtracted(game_area_);
  for (const QRect& r : around) p.fillRect(r, Qt::black);
}

void FormWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (on_resize) on_resize();
}

void FormWindow::keyReleaseEvent(QKeyEvent* e) {
  if (on_key_release && on_key_release(e)) {
    e->accept();
    return;
  }
  QWidget::keyReleaseEvent(e);
}

void FormWindow::closeEvent(QCloseEvent* e) {
  // Without a callback the window closes freely; an ignored event makes Qt keep it open.
  if (!on_close || on_close()) {
    e->accept();
  } else {
    e->ignore();
  }
}

}  // namespace holon::qt
