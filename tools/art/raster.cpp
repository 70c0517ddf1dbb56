/*
 * Builds shapes as one-byte-per-pixel masks, paints them onto a small canvas with shaded colour
 * ramps, and exports the result as a QImage. Shape functions each return a mask on a w x h grid;
 * masks can be combined, grown or shifted before the canvas paints through them. Canvas painting
 * ends in put, which clips to the canvas and sets a pixel's colour together with its coverage
 * flag; outline, blit and image read those flags to tell painted pixels from bare ones. Later
 * painting overwrites earlier, so call order is layer order.
 */
#include "art/raster.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace holon::art {

bool Mask::empty() const {
  return std::none_of(bits.begin(), bits.end(), [](uint8_t b) { return b; });
}
// Relies on bits holding exactly 0 or 1; the bitwise operators below keep that rule.
int Mask::count() const { return static_cast<int>(std::count(bits.begin(), bits.end(), 1)); }
// Both masks must have the same dimensions: the loop runs over this mask's size and indexes the
// other without a check.
Mask& Mask::operator|=(const Mask& o) {
  for (size_t i = 0; i < bits.size(); ++i) bits[i] = bits[i] | o.bits[i];
  return *this;
}
Mask& Mask::operator&=(const Mask& o) {
  for (size_t i = 0; i < bits.size(); ++i) bits[i] = bits[i] & o.bits[i];
  return *this;
}
Mask& Mask::operator-=(const Mask& o) {
  for (size_t i = 0; i < bits.size(); ++i) bits[i] = bits[i] & !o.bits[i];
  return *this;
}
Mask operator|(Mask a, const Mask& b) { return a |= b; }
Mask operator&(Mask a, const Mask& b) { return a &= b; }
Mask operator-(Mask a, const Mask& b) { return a -= b; }

Mask ellipse(int w, int h, double cx, double cy, double rx, double ry) {
  Mask m(w, h);
  // The extra half pixel reaches the outer edge of the border pixels: radius 2 about x = 5 becomes
  // 2.5, so x = 3 to 7 pass and 8 fails.
  rx += 0.5;
  ry += 0.5;
  const int x0 = std::max(0, static_cast<int>(std::floor(cx - rx))),
            x1 = std::min(w - 1, static_cast<int>(std::ceil(cx + rx)));
  const int y0 = std::max(0, static_cast<int>(std::floor(cy - ry))),
            y1 = std::min(h - 1, static_cast<int>(std::ceil(cy + ry)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const double dx = (x - cx) / rx, dy = (y - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) m.set(x, y);
    }
  }
  return m;
}

Mask rect(int w, int h, int x, int y, int rw, int rh) {
  Mask m(w, h);
  for (int yy = std::max(0, y); yy < std::min(h, y + rh); ++yy)
    for (int xx = std::max(0, x); xx < std::min(w, x + rw); ++xx) m.set(xx, yy);
  return m;
}

namespace {

// Rasterises a painter path without antialiasing: a pixel is in when its centre is. Shapes
// are given in pixel-centre coordinates, Qt samples at +0.5: hence the translation.
Mask from_path(int w, int h, const QPainterPath& path) {
  QImage img(w, h, QImage::Format_ARGB32);
  // Starts fully transparent, so alpha alone tells afterwards which pixels the path touched.
  img.fill(0);
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.translate(0.5, 0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawPath(path);
  }
  Mask m(w, h);
  for (int y = 0; y < h; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < w; ++x) m.bits[y * w + x] = qAlpha(row[x]) > 127;
  }
  return m;
}

}  // namespace

// Fewer than three points enclose no area and give an empty mask. The path keeps Qt's default
// odd-even fill, so regions that a self-crossing outline covers twice stay empty.
Mask polygon(int w, int h, const std::vector<QPointF>& pts) {
  if (pts.size() < 3) return Mask(w, h);
  QPainterPath path;
  path.moveTo(pts[0]);
  for (size_t i = 1; i < pts.size(); ++i) path.lineTo(pts[i]);
  path.closeSubpath();
  return from_path(w, h, path);
}

Mask line(int w, int h, double x0, double y0, double x1, double y1, double thick) {
  Mask m(w, h);
  const double len = std::hypot(x1 - x0, y1 - y0);
  // Two samples per pixel of length leave no gaps. The minimum of 1 keeps the division by steps
  // valid when both ends coincide, which then draws a single dot.
  const int steps = std::max(1, static_cast<int>(std::ceil(len * 2)));
  const double r = thick / 2.0;
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    const double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
    if (thick <= 1.0) {
      m.set(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    } else {
      // Takes off the half pixel that ellipse adds back: thick 3 gives r = 1.5, passes 1.0, and
      // stamps a disc three pixels across.
      m |= ellipse(w, h, x, y, r - 0.5, r - 0.5);
    }
  }
  return m;
}

Mask curve(int w, int h, QPointF p0, QPointF p1, QPointF p2, double thick) {
  Mask m(w, h);
  const int steps = 24;
  QPointF prev = p0;
  for (int i = 1; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps, u = 1 - t;
    // The weights sum to 1. At t = 0.5 they are 0.25, 0.5 and 0.25, so the curve is pulled toward
    // p1 without reaching it.
    const QPointF p = p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
    m |= line(w, h, prev.x(), prev.y(), p.x(), p.y(), thick);
    prev = p;
  }
  return m;
}

Mask text(int w, int h, const QString& s, const QFont& font, int x, int y) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(0);
  {
    QPainter p(&img);
    // Works on a copy because the style strategy and hinting are changed here; the caller's font
    // stays as it was.
    QFont f(font);
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    p.setFont(f);
    p.setPen(QColor(255, 255, 255));
    p.drawText(x, y, s);
  }
  Mask m(w, h);
  for (int yy = 0; yy < h; ++yy) {
    const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(yy));
    for (int xx = 0; xx < w; ++xx) m.bits[yy * w + xx] = qAlpha(row[xx]) > 127;
  }
  return m;
}

Mask dilate(const Mask& m, int r) {
  Mask out = m;
  for (int i = 0; i < r; ++i) {
    // Reads from out and writes to next, so pixels added in this pass cannot spread further within
    // it and each pass grows by exactly one pixel.
    Mask next = out;
    for (int y = 0; y < m.h; ++y)
      for (int x = 0; x < m.w; ++x)
        if (!out.at(x, y))
          for (int dy = -1; dy <= 1 && !next.at(x, y); ++dy)
            for (int dx = -1; dx <= 1; ++dx)
              if (out.at(x + dx, y + dy)) {
                // The break leaves only the dx loop; the dy loop stops because its condition sees
                // the pixel just set in next.
                next.set(x, y);
                break;
              }
    out = std::move(next);
  }
  return out;
}

// Peels pixels that lack one of their four direct neighbours, so a 3 x 3 block shrinks to its
// centre. Off-grid neighbours count as empty, so shapes also shrink where they touch the border.
Mask erode(const Mask& m, int r) {
  Mask out = m;
  for (int i = 0; i < r; ++i) {
    Mask next = out;
    for (int y = 0; y < m.h; ++y)
      for (int x = 0; x < m.w; ++x)
        if (out.at(x, y) && (!out.at(x - 1, y) || !out.at(x + 1, y) || !out.at(x, y - 1) || !out.at(x, y + 1)))
          next.set(x, y, false);
    out = std::move(next);
  }
  return out;
}

// Pixels moved off the grid are dropped by set, so shifting back does not restore them.
Mask shift(const Mask& m, int dx, int dy) {
  Mask out(m.w, m.h);
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x)
      if (m.at(x, y)) out.set(x + dx, y + dy);
  return out;
}

Mask edge(const Mask& m, int dx, int dy) {
  Mask out(m.w, m.h);
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x)
      if (m.at(x, y) && !m.at(x + dx, y + dy)) out.set(x, y);
  return out;
}

// ---- colour ----

namespace {

QColor qc(Rgb c) { return QColor((c >> 16) & 255, (c >> 8) & 255, c & 255); }
Rgb rgb(const QColor& q) { return (static_cast<Rgb>(q.red()) << 16) | (q.green() << 8) | q.blue(); }

// Moves hue h toward target by at most step degrees.
double toward(double h, double target, double step) {
  // Signed shortest way round the circle, -180 to 180. From 355 to 55 it is +60, so a step of 14
  // gives 369, wrapped to 9.
  double d = std::fmod(target - h + 540.0, 360.0) - 180.0;
  if (std::abs(d) < step) return target;
  return std::fmod(h + (d > 0 ? step : -step) + 360.0, 360.0);
}

Rgb hsv(double h, double s, double v) {
  return rgb(QColor::fromHsvF(static_cast<float>(std::clamp(h, 0.0, 359.99) / 360.0),
                              static_cast<float>(std::clamp(s, 0.0, 1.0)),
                              static_cast<float>(std::clamp(v, 0.0, 1.0))));
}

}  // namespace

Rgb mix(Rgb a, Rgb b, double t) {
  auto ch = [&](int sh) {
    // Blends each channel in place at its own shift; black and white at t = 0.5 give 127.5,
    // rounded to 128.
    const double x = ((a >> sh) & 255) * (1 - t) + ((b >> sh) & 255) * t;
    return static_cast<Rgb>(std::clamp(static_cast<int>(std::lround(x)), 0, 255)) << sh;
  };
  return ch(16) | ch(8) | ch(0);
}
Rgb darker(Rgb c, double f) { return mix(c, 0x000000, f); }
Rgb lighter(Rgb c, double f) { return mix(c, 0xFFFFFF, f); }

Rgb hue_shift(Rgb c, int degrees) {
  float h, s, v;
  qc(c).getHsvF(&h, &s, &v);
  // Qt reports a negative hue for greys, which have no hue to turn.
  if (h < 0) return c;
  // Adding 720 keeps the fmod argument positive for negative shifts: hue 10 turned by -30 becomes
  // 700, then 340.
  return hsv(std::fmod(h * 360.0 + degrees + 720.0, 360.0), s, v);
}

Ramp ramp_of(Rgb base) {
  float hf, sf, vf;
  qc(base).getHsvF(&hf, &sf, &vf);
  const double s = sf, v = vf;
  // Greys have no hue, so a bluish 230 stands in. It shows only in the shadows, where saturation
  // gets an added amount; the highlights multiply a saturation of zero and stay grey.
  const double h = hf < 0 ? 230.0 : hf * 360.0;
  const double grey = hf < 0 || s < 0.08 ? 0.4 : 1.0;  // greys get only a faint tint
  Ramp r;
  r.c[0] = hsv(toward(h, 250, 22), std::min(1.0, s * 1.1 + 0.12 * grey), v * 0.42);
  r.c[1] = hsv(toward(h, 250, 11), std::min(1.0, s * 1.05 + 0.06 * grey), v * 0.68);
  // Stored directly rather than through HSV, so the middle tone is the exact input colour.
  r.c[2] = base;
  r.c[3] = hsv(toward(h, 55, 7 * grey), s * 0.82, std::min(1.0, v * 1.12 + 0.07));
  r.c[4] = hsv(toward(h, 55, 14 * grey), s * 0.5, std::min(1.0, v * 1.25 + 0.2));
  return r;
}

double bayer(int x, int y) {
  static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // Adding 0.5 centres the 16 levels around zero, from -0.46875 to 0.46875, so dithering does not
  // shift the average tone. The & 3 repeats the tile and also works for negative coordinates.
  return (m[y & 3][x & 3] + 0.5) / 16.0 - 0.5;
}

// ---- canvas ----

Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w * h), 0), cov_(static_cast<size_t>(w * h), 0) {}

void Canvas::put(int x, int y, Rgb c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  px_[y * w_ + x] = c;
  cov_[y * w_ + x] = 1;
}
Rgb Canvas::get(int x, int y) const {
  // Off-canvas reads look like black; covered is what tells the two apart.
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
  return px_[y * w_ + x];
}
bool Canvas::covered(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_ && cov_[y * w_ + x]; }

Mask Canvas::coverage() const {
  Mask m(w_, h_);
  m.bits = cov_;
  return m;
}

void Canvas::fill(const Mask& m, Rgb c) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (m.at(x, y)) put(x, y, c);
}
void Canvas::fill_all(Rgb c) { fill(rect(w_, h_, 0, 0, w_, h_), c); }

void Canvas::gradient(const Mask& m, Rgb top, Rgb bottom, int y0, int y1, int bands) {
  const double span = std::max(1, y1 - y0);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      if (!m.at(x, y)) continue;
      const double t = std::clamp((y - y0) / span, 0.0, 1.0) * (bands - 1);
      // Rounds to the nearest band with a dithered threshold. At t = 2 the sum stays between 2.07
      // and 2.93, so the row is solid band 2; at t = 2.5 half the pixels take band 2 and half band
      // 3.
      const int band = std::clamp(static_cast<int>(std::floor(t + 0.5 + bayer(x, y) * 0.9)), 0, bands - 1);
      put(x, y, mix(top, bottom, static_cast<double>(band) / std::max(1, bands - 1)));
    }
}

void Canvas::shade(const Mask& m, const Ramp& r, Light light, double bias) {
  int minx = w_, maxx = -1, miny = h_, maxy = -1;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (m.at(x, y)) {
        minx = std::min(minx, x), maxx = std::max(maxx, x);
        miny = std::min(miny, y), maxy = std::max(maxy, y);
      }
  // An empty mask has no bounding box to light.
  if (maxx < 0) return;
  const double cx = (minx + maxx) / 2.0, cy = (miny + maxy) / 2.0;
  // The 0.75 margin keeps the radii above zero for parts one pixel wide or high.
  const double rx = (maxx - minx) / 2.0 + 0.75, ry = (maxy - miny) / 2.0 + 0.75;
  // Unit vector toward the light: left, up and out of the picture.
  const double lx = -0.597, ly = -0.697, lz = 0.398;
  for (int y = miny; y <= maxy; ++y)
    for (int x = minx; x <= maxx; ++x) {
      if (!m.at(x, y)) continue;
      double tone = 2;
      switch (light) {
        case Light::Flat: tone = 2 + bias; break;
        case Light::Sphere: {
          const double nx = (x - cx) / rx, ny = (y - cy) / ry;
          // The floor of 0.04 covers mask corners beyond the fitted ellipse, where the root would
          // be of a negative number; nz stays at least 0.2, so len is never zero.
          const double nz = std::sqrt(std::max(0.04, 1 - nx * nx - ny * ny));
          const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
          const double v = (nx * lx + ny * ly + nz * lz) / len;
          // With no bias, v = 0.3 gives 2.45, and the dither of at most 0.375 leaves it in tone 2;
          // a surface facing the light reaches about 4.3.
          tone = std::floor(2.45 + (v - 0.3) * 2.7 + bias + bayer(x, y) * 0.8);
          tone = std::max(tone, 1.0);
          break;
        }
        case Light::Vertical: {
          const double t = (y - miny) / std::max(1.0, static_cast<double>(maxy - miny));
          // Without bias, runs from 3.4 on the top row to 1.0 on the bottom, so the top is mostly
          // tone 3 and the bottom mixes 0 and 1.
          tone = std::floor(3.4 - t * 2.4 + bias + bayer(x, y) * 0.9);
          break;
        }
        case Light::Rim: tone = 2 + bias; break;
      }
      // Rim light: the edges facing the light catch it, the far edges fall into shadow.
      if (!m.at(x + 1, y + 1) || !m.at(x + 1, y)) tone = std::min(tone, 1.0);
      else if (light == Light::Rim && !m.at(x + 2, y + 2)) tone = std::min(tone, 1.0 + (bayer(x, y) > 0 ? 1 : 0));
      // Lifts only the middle tone. It must follow the shadow test above, so that a pixel on both
      // a lit and a far edge stays dark.
      if (light != Light::Flat && (!m.at(x - 1, y - 1) || !m.at(x, y - 1)) && tone < 3 && tone >= 2) tone = 3;
      // The cast drops fractions, so in Flat and Rim a bias of 0.5 still gives tone 2 while -0.5
      // gives tone 1.
      put(x, y, r[static_cast<int>(std::clamp(tone, 0.0, 4.0))]);
    }
}

void Canvas::part(const Mask& m, const Ramp& r, Rgb ink, Light light, double bias) {
  // Removing m leaves only the surrounding ring, so the ink and the shading never touch the same
  // pixel.
  fill(dilate(m, 1) - m, ink);
  shade(m, r, light, bias);
}

void Canvas::outline(Rgb ink) {
  // Ring pixels become covered once painted, so a second call adds another ring outside the first.
  const Mask c = coverage();
  fill(dilate(c, 1) - c, ink);
}

void Canvas::tint(const Mask& m, Rgb c, double t) {
  // Uncovered pixels hold 0 unless painted, so they blend from black.
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (m.at(x, y)) put(x, y, mix(get(x, y), c, t));
}

void Canvas::blit(const Canvas& src, int x, int y, int scale) {
  for (int sy = 0; sy < src.h_; ++sy)
    for (int sx = 0; sx < src.w_; ++sx) {
      if (!src.covered(sx, sy)) continue;
      const Rgb c = src.get(sx, sy);
      for (int j = 0; j < scale; ++j)
        for (int i = 0; i < scale; ++i) put(x + sx * scale + i, y + sy * scale + j, c);
    }
}

QImage Canvas::image(Rgb key, int scale) const {
  QImage img(w_ * scale, h_ * scale, QImage::Format_RGB32);
  for (int y = 0; y < h_ * scale; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w_ * scale; ++x) {
      const int i = (y / scale) * w_ + x / scale;
      Rgb c = cov_[i] ? px_[i] : key;
      // Flips the lowest bit of red and green, so 0xFF00FF becomes 0xFE01FF, visually the same but
      // no longer equal to the key.
      if (cov_[i] && c == key) c = key ^ 0x010100;  // never the key inside the art
      row[x] = 0xFF000000u | c;
    }
  }
  return img;
}

uint64_t hash_name(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  // Iterating as unsigned char keeps bytes above 127 from sign-extending into the upper bits of
  // the hash.
  for (unsigned char ch : s) {
    h ^= ch;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace holon::art
