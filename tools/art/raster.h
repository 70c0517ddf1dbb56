// Pixel-art raster: shape masks, colour ramps, shaded and outlined parts on a small canvas.
// Everything is drawn at the picture's logical size without antialiasing; larger pictures are
// scaled up by whole factors so every picture shares one pixel grid.
#pragma once

#include <QImage>
#include <QPointF>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class QFont;

namespace holon::art {

using Rgb = uint32_t;  // 0xRRGGBB

inline constexpr Rgb kKey = 0xFF00FF;  // transparent colour of sprites, never used by the art

// A set of pixels on a w x h grid.
struct Mask {
  int w = 0, h = 0;
  std::vector<uint8_t> bits;
  Mask() = default;
  Mask(int w_, int h_) : w(w_), h(h_), bits(static_cast<size_t>(w_ * h_), 0) {}
  bool at(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && bits[y * w + x]; }
  void set(int x, int y, bool on = true) {
    if (x >= 0 && y >= 0 && x < w && y < h) bits[y * w + x] = on;
  }
  bool empty() const;
  int count() const;
  Mask& operator|=(const Mask& o);
  Mask& operator&=(const Mask& o);
  Mask& operator-=(const Mask& o);
};
Mask operator|(Mask a, const Mask& b);
Mask operator&(Mask a, const Mask& b);
Mask operator-(Mask a, const Mask& b);

// Shapes. Coordinates are pixel centres; an ellipse of radius r covers 2r + 1 pixels.
Mask ellipse(int w, int h, double cx, double cy, double rx, double ry);
Mask rect(int w, int h, int x, int y, int rw, int rh);
Mask polygon(int w, int h, const std::vector<QPointF>& pts);
Mask line(int w, int h, double x0, double y0, double x1, double y1, double thick);
// A quadratic curve from p0 to p2 bent toward p1, thick pixels wide.
Mask curve(int w, int h, QPointF p0, QPointF p1, QPointF p2, double thick);
Mask text(int w, int h, const QString& s, const QFont& font, int x, int y);  // y = baseline
Mask dilate(const Mask& m, int r = 1);  // 8-neighbour growth
Mask erode(const Mask& m, int r = 1);
Mask shift(const Mask& m, int dx, int dy);
// Pixels of m whose neighbour at (dx, dy) lies outside m.
Mask edge(const Mask& m, int dx, int dy);

// Five tones of one colour, 0 = deepest shadow, 2 = the base, 4 = highlight. Shadows lean to
// blue-violet, highlights to warm yellow: the hue shift that keeps pixel shading lively.
struct Ramp {
  std::array<Rgb, 5> c{};
  Rgb operator[](int i) const { return c[i < 0 ? 0 : i > 4 ? 4 : i]; }
};
Ramp ramp_of(Rgb base);
Rgb mix(Rgb a, Rgb b, double t);  // t = 0 gives a
Rgb darker(Rgb c, double f);  // f in 0..1: how much darker
Rgb lighter(Rgb c, double f);
Rgb hue_shift(Rgb c, int degrees);

// How a part is lit. The light comes from the upper left.
enum class Light { Flat, Sphere, Rim, Vertical };

// 4 x 4 ordered dither threshold in -0.5..0.5.
double bayer(int x, int y);

// An RGB canvas with coverage; uncovered pixels become the key colour (sprites) or stay as
// painted (backgrounds, which fill the canvas first).
class Canvas {
 public:
  Canvas(int w, int h);
  int w() const { return w_; }
  int h() const { return h_; }
  void put(int x, int y, Rgb c);
  Rgb get(int x, int y) const;
  bool covered(int x, int y) const;
  Mask coverage() const;
  void fill(const Mask& m, Rgb c);
  void fill_all(Rgb c);
  // A vertical gradient over the mask, dithered in `bands` steps between top and bottom rows.
  void gradient(const Mask& m, Rgb top, Rgb bottom, int y0, int y1, int bands = 6);
  // A shaded part: ramp tones chosen by the light model, dithered at band edges.
  void shade(const Mask& m, const Ramp& r, Light light, double bias = 0.0);
  // A part with a one-pixel outline drawn first (so it also separates it from earlier parts).
  void part(const Mask& m, const Ramp& r, Rgb ink, Light light = Light::Sphere, double bias = 0.0);
  // Outline around everything covered so far.
  void outline(Rgb ink);
  // Blend colour c into the mask's pixels by amount t (for glows and mist; covers them).
  void tint(const Mask& m, Rgb c, double t);
  // Another canvas drawn at (x, y), scaled by a whole factor; its uncovered pixels are skipped.
  void blit(const Canvas& src, int x, int y, int scale = 1);

  // The picture: uncovered pixels get `key`; a covered pixel that happens to equal the key is
  // nudged so the key colour never appears inside the art. Scaled by a whole factor.
  QImage image(Rgb key = kKey, int scale = 1) const;

 private:
  int w_, h_;
  std::vector<Rgb> px_;
  std::vector<uint8_t> cov_;
};

// A small fixed random sequence for placing details (seeded from the picture's name).
struct Dice {
  uint64_t s;
  explicit Dice(uint64_t seed) : s(seed * 6364136223846793005ull + 1442695040888963407ull) {}
  uint32_t next() {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(s >> 33);
  }
  int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint32_t>(n)); }
  int range(int lo, int hi) { return lo + below(hi - lo + 1); }  // lo..hi
  double unit() { return (next() & 0xFFFFFF) / double(0x1000000); }
};
uint64_t hash_name(const std::string& s);  // FNV-1a

}  // namespace holon::art
