#include "form/canvas.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "form/game_error.h"

namespace holon {
namespace {

bool known_format(std::string ext) {
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  static const char* const kFormats[] = {"bmp", "png", "jpg", "jpeg", "gif", "ico", "ppm", "xpm"};
  return std::any_of(std::begin(kFormats), std::end(kFormats), [&](const char* f) { return ext == f; });
}

}  // namespace

void Canvas::load(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  if (!ext.empty()) ext.erase(0, 1);
  if (!known_format(ext)) throw err_picture_format(ext);
  QFile f(QString::fromStdString(file.string()));
  if (!f.open(QIODevice::ReadOnly)) throw err_cannot_open(file.string());
  QImageReader reader(&f);
  reader.setDecideFormatFromContent(true);
  QImage img = reader.read();
  if (img.isNull()) throw err_cannot_open(file.string());
  img_ = img.convertToFormat(QImage::Format_RGB32);
  ++rev_;
}

void Canvas::resize(int w, int h, uint32_t rgb) {
  img_ = QImage(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
  img_.fill(QColor::fromRgb(rgb));
  ++rev_;
}

void Canvas::assign(int w, int h, const uint32_t* rgb) {
  img_ = QImage(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(img_.scanLine(y));
    for (int x = 0; x < w; ++x) line[x] = 0xFF000000u | (rgb[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] & 0xFFFFFFu);
  }
  ++rev_;
}

void Canvas::fill(const Rect& r, uint32_t rgb) {
  QPainter p(&img_);
  p.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), QColor::fromRgb(rgb));
  ++rev_;
}

void Canvas::stretch_from(const Canvas& src, const Rect& from, const Rect& to, bool transparent,
                          uint32_t key) {
  if (src.empty() || img_.isNull()) return;
  int fw = from.right - from.left, fh = from.bottom - from.top;
  int tw = to.right - to.left, th = to.bottom - to.top;
  if (fw <= 0 || fh <= 0 || tw <= 0 || th <= 0) return;
  QImage part = src.img_.copy(from.left, from.top, fw, fh);
  if (transparent) {
    part = part.convertToFormat(QImage::Format_ARGB32);
    const QRgb k = 0xFF000000u | (key & 0xFFFFFFu);
    for (int y = 0; y < part.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(part.scanLine(y));
      for (int x = 0; x < part.width(); ++x) {
        if (line[x] == k) line[x] = 0;
      }
    }
  }
  QPainter p(&img_);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.drawImage(QRect(to.left, to.top, tw, th), part);
  ++rev_;
}

void Canvas::draw_text(int x, int y, const std::string& utf8, const char* family, int points, bool bold,
                       bool italic, uint32_t fg, uint32_t bg) {
  if (img_.isNull() || !QGuiApplication::instance()) return;
  QFont font(QString::fromUtf8(family));
  font.setPointSize(points);
  font.setBold(bold);
  font.setItalic(italic);
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  const QFontMetrics fm(font, &img_);
  QPainter p(&img_);
  p.setFont(font);
  // The cell is as wide as the text and its slant; glyphs are kept inside it, so a tall or
  // slanted glyph never leaves pixels above, below or beside the cell it paints.
  const int width = std::max(fm.horizontalAdvance(text), fm.boundingRect(text).right() + 1) + 2;
  const QRect box(x, y, width, fm.height());
  p.fillRect(box, QColor::fromRgb(bg & 0xFFFFFFu));
  p.setClipRect(box);
  p.setPen(QColor::fromRgb(fg & 0xFFFFFFu));
  p.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
  ++rev_;
}

void Canvas::stretch_mirrored(const Canvas& src, const Rect& from, const Rect& to) {
  if (src.empty() || img_.isNull()) return;
  const int fw = from.right - from.left, fh = from.bottom - from.top;
  const int tw = to.right - to.left, th = to.bottom - to.top;
  if (fw <= 0 || fh <= 0 || tw == 0 || th == 0) return;
  // Pixels of `from` outside the source come out black.
  const QImage part = src.img_.copy(from.left, from.top, fw, fh);
  QPainter p(&img_);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  // Qt draws nothing into a rectangle of negative size: draw upright at the origin and let the
  // transform turn it over.
  p.translate(to.left, to.top);
  p.scale(tw < 0 ? -1.0 : 1.0, th < 0 ? -1.0 : 1.0);
  p.drawImage(QRect(0, 0, std::abs(tw), std::abs(th)), part);
  ++rev_;
}

void Canvas::copy_top_left(const Canvas& src, int w, int h) {
  resize(w, h, 0xFFFFFF);
  if (src.empty()) return;
  QPainter p(&img_);
  p.drawImage(QPoint(0, 0), src.img_, QRect(0, 0, w, h));
  ++rev_;
}

uint32_t Canvas::pixel(int x, int y) const {
  if (img_.isNull() || x < 0 || y < 0 || x >= img_.width() || y >= img_.height()) return 0;
  return img_.pixel(x, y) & 0xFFFFFFu;
}

}  // namespace holon
