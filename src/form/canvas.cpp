#include "form/canvas.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "form/game_error.h"

namespace holon {
namespace {

bool known_format(std::string ext) {
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  static const char* const kFormats[] = {"bmp", "png", "jpg", "jpeg", "gif", "ico", "ppm", "xpm"};
  return std::any_of(std::begin(kFormats), std::end(kFormats), [&](const char* f) { return ext == f; });
}

// Reads and decodes a picture file; the errors of Canvas::load.
QImage read_picture(Files& files, const std::filesystem::path& file) {
  const std::optional<std::string> bytes = files.read(file);
  if (!bytes) throw err_cannot_open(file.string());
  const QByteArray data = QByteArray::fromRawData(bytes->data(), static_cast<qsizetype>(bytes->size()));
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // The game's own pictures are BMP (or PNG): Qt decodes those itself. Asking for them by name
  // keeps the image plugins (GIF, JPEG, SVG...) unloaded, which probing the content would load.
  if (data.startsWith("BM")) {
    reader.setFormat("bmp");
    reader.setAutoDetectImageFormat(false);
  } else if (data.startsWith("\x89PNG\r\n\x1a\n")) {
    reader.setFormat("png");
    reader.setAutoDetectImageFormat(false);
  } else {
    reader.setDecideFormatFromContent(true);
  }
  QImage img = reader.read();
  if (img.isNull()) throw err_cannot_open(file.string());
  return img.convertToFormat(QImage::Format_RGB32);
}

// The file's stamp now (false: not a regular file).
bool identify(Files& files, const std::filesystem::path& file, PictureCache::Entry& e) {
  e.stamp = files.stat(file);
  if (!e.stamp.regular) return false;
  e.file = file;
  return true;
}

}  // namespace

QImage PictureCache::get(const std::filesystem::path& file) {
  Entry now;
  if (!identify(*files_, file, now)) return read_picture(*files_, file);  // its own error
  // The game names a picture the same way each time: its spelling is its key.
  const auto it =
      std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.file.native() == file.native(); });
  if (it != entries_.end()) {
    if (it->stamp.same_file(now.stamp)) {
      it->used = ++clock_;
      return it->img;
    }
    entries_.erase(it);
  }
  now.img = read_picture(*files_, file);
  return keep(std::move(now));
}

QImage PictureCache::keep(Entry e) {
  e.used = ++clock_;
  if (entries_.size() < kCapacity) {
    entries_.push_back(std::move(e));
    return entries_.back().img;
  }
  const auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                       [](const Entry& a, const Entry& b) { return a.used < b.used; });
  *oldest = std::move(e);
  return oldest->img;
}

PictureCache::Entry PictureCache::read_ahead(Files& files, const std::filesystem::path& file) {
  Entry e;
  if (!identify(files, file, e)) return {};
  try {
    e.img = read_picture(files, file);
  } catch (...) {
    return {};
  }
  Entry after;  // changed while it was read: left to the use
  if (!identify(files, file, after) || !e.stamp.same_file(after.stamp)) return {};
  return e;
}

void PictureCache::adopt(Entry e) {
  if (e.img.isNull()) return;
  std::erase_if(entries_, [&](const Entry& old) { return old.file.native() == e.file.native(); });
  keep(std::move(e));
}

namespace {

void check_format(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  if (!ext.empty()) ext.erase(0, 1);
  if (!known_format(ext)) throw err_picture_format(ext);
}

}  // namespace

void Canvas::load(Files& files, const std::filesystem::path& file) {
  check_format(file);
  QImage img = read_picture(files, file);
  waiting_.clear();
  img_ = std::move(img);
  ++rev_;
}

void Canvas::load(const std::filesystem::path& file, PictureCache& cache) {
  check_format(file);
  QImage img = cache.get(file);
  waiting_.clear();
  img_ = std::move(img);
  ++rev_;
}

void Canvas::resize(int w, int h, uint32_t rgb) {
  waiting_.clear();
  img_ = QImage(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
  // Filled when first needed, like any fill: a canvas loaded over before it is seen (the title's
  // picture) never touches its memory.
  const Rect all{0, 0, img_.width(), img_.height()};
  queue(Stretch{QImage(), all, all, false, rgb}, true);
}

void Canvas::assign(int w, int h, const uint32_t* rgb) {
  waiting_.clear();
  img_ = QImage(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(img_.scanLine(y));
    for (int x = 0; x < w; ++x)
      line[x] =
          0xFF000000u | (rgb[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] & 0xFFFFFFu);
  }
  ++rev_;
}

void Canvas::fill(const Rect& r, uint32_t rgb) {
  if (img_.isNull() || r.right <= r.left || r.bottom <= r.top) return;
  queue(Stretch{QImage(), r, r, false, rgb}, true);
}

void Canvas::queue(Stretch st, bool opaque) {
  const Rect& to = st.to;  // turned over when right < left or bottom < top
  if (opaque && std::min(to.left, to.right) <= 0 && std::min(to.top, to.bottom) <= 0 &&
      std::max(to.left, to.right) >= img_.width() && std::max(to.top, to.bottom) >= img_.height()) {
    waiting_.clear();
  }
  // A bound on what waits, so a canvas that is drawn on and never read holds little.
  if (waiting_.size() >= 32) settle();
  waiting_.push_back(std::move(st));
  ++rev_;
}

void Canvas::stretch_from(const Canvas& src, const Rect& from, const Rect& to, bool transparent, uint32_t key) {
  if (src.empty() || img_.isNull()) return;
  const int fw = from.right - from.left, fh = from.bottom - from.top;
  const int tw = to.right - to.left, th = to.bottom - to.top;
  if (fw <= 0 || fh <= 0 || tw <= 0 || th <= 0) return;
  QImage source = src.image();  // first: the source may be this canvas, as it is now
  queue(Stretch{std::move(source), from, to, transparent, key}, !transparent);
}

void Canvas::settle() const {
  for (Stretch& s : waiting_) draw(img_, s);
  waiting_.clear();
}

namespace {

constexpr QRgb kOpaqueBlack = 0xFF000000u;

// Whether a 1:1 drawing may copy rows: both pictures hold opaque pixels (a picture of this format
// does: 0xffRRGGBB), and every coordinate is small enough that the scaled drawing below samples
// exactly pixel x + (from.left - to.left), as the copy does.
bool one_to_one_fits(const Rect& from, const Rect& to, const QImage& source) {
  constexpr int kMax = 1 << 14;
  const auto small = [](int v) { return v > -kMax && v < kMax; };
  return source.format() == QImage::Format_RGB32 && small(source.width()) && small(source.height()) &&
         small(from.left) && small(from.right) && small(from.top) && small(from.bottom) && small(to.left) &&
         small(to.right) && small(to.top) && small(to.bottom);
}

// A 1:1 drawing of from into to (the same size, not turned over), clipped to img: the source's
// rows copied as they are, black where `from` leaves the picture.
void copy_rows(QImage& img, const QImage& source, const Rect& from, const Rect& to) {
  const int x1 = std::max(to.left, 0), y1 = std::max(to.top, 0);
  const int x2 = std::min(to.right, img.width()), y2 = std::min(to.bottom, img.height());
  if (x1 >= x2 || y1 >= y2) return;
  const int dx = from.left - to.left, dy = from.top - to.top;
  // The columns x whose source column x + dx lies inside the picture.
  const int in1 = std::clamp(-dx, x1, x2), in2 = std::clamp(source.width() - dx, x1, x2);
  for (int y = y1; y < y2; ++y) {
    auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
    const int row = y + dy;
    if (row < 0 || row >= source.height()) {
      std::fill(out + x1, out + x2, kOpaqueBlack);
      continue;
    }
    const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(row));
    std::fill(out + x1, out + in1, kOpaqueBlack);
    std::memcpy(out + in1, in + in1 + dx, static_cast<size_t>(in2 - in1) * sizeof(QRgb));
    std::fill(out + in2, out + x2, kOpaqueBlack);
  }
}

// The same within one picture (the source is img as it is): rows are moved in the order that reads
// each before it is written over, and within a row memmove allows the overlap.
void move_rows(QImage& img, const Rect& from, const Rect& to) {
  const int x1 = std::max(to.left, 0), y1 = std::max(to.top, 0);
  const int x2 = std::min(to.right, img.width()), y2 = std::min(to.bottom, img.height());
  if (x1 >= x2 || y1 >= y2) return;
  const int dx = from.left - to.left, dy = from.top - to.top;
  const int in1 = std::clamp(-dx, x1, x2), in2 = std::clamp(img.width() - dx, x1, x2);
  const bool upward = dy < 0;  // a source row above its target: the bottom row first
  for (int i = 0; i < y2 - y1; ++i) {
    const int y = upward ? y2 - 1 - i : y1 + i;
    const int row = y + dy;
    auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
    if (row < 0 || row >= img.height()) {
      std::fill(out + x1, out + x2, kOpaqueBlack);
      continue;
    }
    const auto* in = reinterpret_cast<const QRgb*>(img.constScanLine(row));
    std::memmove(out + in1, in + in1 + dx, static_cast<size_t>(in2 - in1) * sizeof(QRgb));
    std::fill(out + x1, out + in1, kOpaqueBlack);
    std::fill(out + in2, out + x2, kOpaqueBlack);
  }
}

}  // namespace

void Canvas::draw(QImage& img, Stretch& st) {
  const QImage& source = st.source;
  const Rect& from = st.from;
  const Rect& to = st.to;
  if (source.isNull()) {  // a fill
    const int x1 = std::max(to.left, 0), y1 = std::max(to.top, 0);
    const int x2 = std::min(to.right, img.width()), y2 = std::min(to.bottom, img.height());
    const QRgb c = 0xFF000000u | (st.key & 0xFFFFFFu);
    for (int y = y1; y < y2; ++y) {
      auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
      std::fill(out + x1, out + std::max(x2, x1), c);
    }
    return;
  }
  const int fw = from.right - from.left, fh = from.bottom - from.top;
  const int tw = to.right - to.left, th = to.bottom - to.top;
  if (fw == tw && fh == th && !st.transparent && one_to_one_fits(from, to, source)) {
    if (source.constBits() == img.constBits()) {
      // The canvas drawn onto itself as it is (the staff roll's scroll): once the shared copy is
      // let go, the pixels move within the picture instead of the whole picture being copied.
      st.source = QImage();
      move_rows(img, from, to);
      return;
    }
    copy_rows(img, source, from, to);
    return;
  }
  // Nearest neighbour in 16.16 fixed point, sampling at each target pixel's centre, as Qt's
  // raster engine scales an image: the same pixels, drawn here without a painter (whose span
  // blending hands small jobs to a thread pool). Source pixels outside the picture are black.
  // A target whose right edge lies left of its left edge (or bottom above top) is the picture
  // drawn upright into |tw| x |th| and turned over: its pixel x shows the upright one at
  // to.left - 1 - x.
  const int aw = std::abs(tw), ah = std::abs(th);
  const int x1 = std::max(std::min(to.left, to.right), 0), y1 = std::max(std::min(to.top, to.bottom), 0);
  const int x2 = std::min(std::max(to.left, to.right), img.width());
  const int y2 = std::min(std::max(to.top, to.bottom), img.height());
  if (x1 >= x2 || y1 >= y2) return;
  const double sx = double(fw) / aw, sy = double(fh) / ah;
  const auto step_x = static_cast<uint32_t>(static_cast<int>(0x10000 * sx));
  const auto step_y = static_cast<uint32_t>(static_cast<int>(0x10000 * sy));
  // The source coordinate of the upright drawing's pixel `first`. A centre that falls exactly
  // on a source pixel's edge takes the pixel before it, or, turned over, the one after it.
  const auto start = [](int from_edge, double scale, int first, bool turned) {
    const double at = (first + 0.5) * scale * 65536;
    return static_cast<uint32_t>(from_edge * 65536) +
           static_cast<uint32_t>(turned ? static_cast<int>(std::floor(at)) : static_cast<int>(std::ceil(at)) - 1);
  };
  const uint32_t base_x = start(from.left, sx, tw < 0 ? to.left - 1 - x1 : x1 - to.left, tw < 0);
  uint32_t fixed_y = start(from.top, sy, th < 0 ? to.top - 1 - y1 : y1 - to.top, th < 0);
  const uint32_t dx = tw < 0 ? 0u - step_x : step_x, dy = th < 0 ? 0u - step_y : step_y;
  const QRgb k = 0xFF000000u | (st.key & 0xFFFFFFu);
  const int sw = source.width(), sh = source.height();
  for (int y = y1; y < y2; ++y, fixed_y += dy) {
    // The source row and column, relative to the picture, as signed values: a `from` that
    // starts left of or above the picture samples outside it.
    const int row = static_cast<int>(static_cast<int32_t>(fixed_y) >> 16);
    const QRgb* in = row >= 0 && row < sh ? reinterpret_cast<const QRgb*>(source.constScanLine(row)) : nullptr;
    auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
    uint32_t fixed_x = base_x;
    for (int x = x1; x < x2; ++x, fixed_x += dx) {
      const int col = static_cast<int>(static_cast<int32_t>(fixed_x) >> 16);
      const QRgb p = in && col >= 0 && col < sw ? (in[col] | 0xFF000000u) : 0xFF000000u;
      if (st.transparent && p == k) continue;
      out[x] = p;
    }
  }
}

void Canvas::draw_text(int x, int y, const std::string& utf8, const char* family, int points, bool bold, bool italic,
                       uint32_t fg, uint32_t bg) {
  if (img_.isNull() || !QGuiApplication::instance()) return;
  settle();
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
  QImage source = src.image();  // first: the source may be this canvas, as it is now
  queue(Stretch{std::move(source), from, to, false, 0}, true);
}

void Canvas::copy_top_left(const Canvas& src, int w, int h) {
  // A copy, not a reference: the source may be this canvas, which the resize changes.
  const QImage source = src.image();  // NOLINT(performance-unnecessary-copy-initialization)
  resize(w, h, 0xFFFFFF);
  settle();
  if (source.isNull()) return;
  QPainter p(&img_);
  p.drawImage(QPoint(0, 0), source, QRect(0, 0, w, h));
  ++rev_;
}

uint32_t Canvas::pixel(int x, int y) const {
  settle();
  if (img_.isNull() || x < 0 || y < 0 || x >= img_.width() || y >= img_.height()) return 0;
  return img_.pixel(x, y) & 0xFFFFFFu;
}

}  // namespace holon
