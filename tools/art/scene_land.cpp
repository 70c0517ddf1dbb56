// Scene commands for sky, light, terrain and weather.
#include <algorithm>
#include <cmath>
#include <vector>

#include "art/scene.h"

namespace holon::art {
namespace {

constexpr int N = 64;

Mask all() { return rect(N, N, 0, 0, N, N); }

// Columns of a terrain line: the mask of everything at or below it.
Mask below(const std::vector<double>& top) {
  // `top` needs a height for each of the N columns. Since y grows downward, filling runs from the
  // rounded-up height to the bottom, starting at row 0 if the terrain rises above the canvas.
  Mask m(N, N);
  for (int x = 0; x < N; ++x)
    for (int y = std::max(0, static_cast<int>(std::ceil(top[x]))); y < N; ++y) m.set(x, y);
  return m;
}

// Perspective rows of a floor from y0 down: each row band grows toward the viewer.
std::vector<int> floor_rows(int y0) {
  // Bands start 1.5 rows high and grow by 1.35 each time: y0 = 40 gives rows 40, 41, 43, 46, 49,
  // 54 and 61. As no step is under 1.5, no row repeats; a y0 of 64 or more gives an empty list.
  std::vector<int> rows;
  double y = y0, h = 1.5;
  while (y < N) {
    rows.push_back(static_cast<int>(y));
    y += h;
    h *= 1.35;
  }
  return rows;
}

// The lightened top serves as the lower colour only when the palette has no sky list at all:
// palette indices wrap, so with a single sky colour "sky.1" resolves to that same colour.
void sky(SceneCtx& s, const Line& l) {
  const Rgb top = s.colour(l, 0, "sky", 0x78C8F0),
            low = s.colour(l, 1, s.pal.resolve("sky.1").value_or(lighter(top, 0.5)));
  s.c.gradient(all(), top, low, l.num(2, 0), l.num(3, 44), l.num(4, 6));
}

void fill(SceneCtx& s, const Line& l) { s.c.fill_all(s.colour(l, 0)); }

void stars(SceneCtx& s, const Line& l) {
  const int n = l.num(0), ymax = l.num(2, 40);
  const Rgb col = s.colour(l, 1, 0xFFFFFF);
  for (int i = 0; i < n; ++i) {
    // The limit is raised to at least 1 so that a zero or negative ymax still leaves a valid
    // range, the top row.
    const int x = s.dice.below(N), y = s.dice.below(std::max(1, ymax));
    // Every seventh star, beginning with the first, is a faint cross with a white centre; the
    // others are single pixels in three strengths.
    if (i % 7 == 0) {
      s.c.fill(rect(N, N, x - 1, y, 3, 1) | rect(N, N, x, y - 1, 1, 3), mix(col, s.c.get(x, y), 0.45));
      s.c.put(x, y, 0xFFFFFF);
    } else {
      s.c.put(x, y, mix(col, s.c.get(x, y), (i % 3) * 0.3));
    }
  }
}

// A soft halo: dithered rings of tint around a point.
void glow_at(SceneCtx& s, double x, double y, double r, Rgb col, double strength) {
  for (int yy = 0; yy < N; ++yy)
    for (int xx = 0; xx < N; ++xx) {
      const double d = std::hypot(xx - x, yy - y) / r;
      if (d >= 1) continue;
      const double t = (1 - d) * strength;
      // Rounding down to quarters makes the rings, and the bayer offset lifts some pixels into the
      // next one, which breaks up the edges. At half the radius with strength 0.5, t * 4 is 1, so
      // a zero offset gives a step of 0.25.
      const double step = std::floor(t * 4 + bayer(xx, yy) * 0.9) / 4;
      if (step > 0) s.c.put(xx, yy, mix(s.c.get(xx, yy), col, std::min(1.0, step)));
    }
}

void glow(SceneCtx& s, const Line& l) {
  glow_at(s, l.num(0), l.num(1), l.num(2), s.colour(l, 3, 0xFFF0A0), l.num(4, 50) / 100.0);
}

void sun(SceneCtx& s, const Line& l) {
  const double x = l.num(0), y = l.num(1), r = l.num(2, 5);
  const Rgb col = s.colour(l, 3, 0xFFF0A0);
  // The halo goes down first because it also tints the area the disc will cover.
  glow_at(s, x, y, r * 2.6, col, 0.5);
  const Mask disc = ellipse(N, N, x, y, r, r);
  s.c.fill(disc, col);
  // Removing a copy moved up and left leaves the lower right rim, which is shaded; the highlight
  // below sits on the opposite side.
  s.c.fill(disc - shift(disc, -1, -1), mix(col, 0xFF9040, 0.35));
  s.c.fill(ellipse(N, N, x - r * 0.35, y - r * 0.35, r * 0.3, r * 0.3), lighter(col, 0.7));
}

void moon(SceneCtx& s, const Line& l) {
  const double x = l.num(0), y = l.num(1), r = l.num(2, 5);
  const Rgb col = s.colour(l, 3, 0xF4F0D0);
  glow_at(s, x, y, r * 2.2, col, 0.35);
  // A smaller disc, set up and to the right, is cut out to leave a crescent open on that side. For
  // r = 5 the cut has radius 4.25 and is centred 3.25 right and 1.75 up.
  const Mask disc = ellipse(N, N, x, y, r, r) - ellipse(N, N, x + r * 0.65, y - r * 0.35, r * 0.85, r * 0.85);
  s.c.fill(disc, col);
  s.c.fill(disc - shift(disc, 1, 1), darker(col, 0.15));
}

void planet(SceneCtx& s, const Line& l) {
  const double x = l.num(0), y = l.num(1), r = l.num(2);
  const Rgb col = s.colour(l, 3);
  const bool ring = l.num(4, 0) != 0;
  glow_at(s, x, y, r * 2.0, col, 0.45);
  // Without a ring the mask is empty, so both ring fills below do nothing.
  const Mask ring_m =
      ring ? ellipse(N, N, x, y, r * 1.9, r * 0.45) - ellipse(N, N, x, y, r * 1.5, r * 0.28) : Mask(N, N);
  // The half above the centre is drawn before the sphere and the lower half after it, so the ring
  // passes behind the planet and then in front. Changing this order flattens the effect.
  s.c.fill(ring_m & rect(N, N, 0, 0, N, static_cast<int>(y)), darker(lighter(col, 0.4), 0.1));
  s.c.shade(ellipse(N, N, x, y, r, r), ramp_of(col), Light::Sphere);
  s.c.fill(ring_m & rect(N, N, 0, static_cast<int>(y), N, N), lighter(col, 0.45));
}

void clouds(SceneCtx& s, const Line& l) {
  const int n = l.num(0), y0 = l.num(1);
  const Rgb col = s.colour(l, 2, 0xFFFFFF);
  const int w = l.num(3, 10);
  for (int i = 0; i < n; ++i) {
    // Each cloud starts from the middle of its own share of the width, then is nudged: four clouds
    // begin at 8, 24, 40 and 56. This keeps them from bunching up.
    const double x = (i + 0.5) * N / n + s.dice.range(-6, 6), y = y0 + s.dice.range(-4, 4);
    const double cw = w * (0.7 + s.dice.unit() * 0.6);
    Mask m = ellipse(N, N, x, y, cw, cw * 0.28) | ellipse(N, N, x - cw * 0.3, y - cw * 0.2, cw * 0.38, cw * 0.32) |
             ellipse(N, N, x + cw * 0.25, y - cw * 0.25, cw * 0.45, cw * 0.38);
    // Cuts the underside flat. The main ellipse reaches 0.28 of cw below its centre, and
    // everything from 0.2 down is removed.
    m -= rect(N, N, 0, static_cast<int>(y + cw * 0.2), N, N);
    s.c.shade(m, ramp_of(col), Light::Rim, 0.4);
  }
}

void mountains(SceneCtx& s, const Line& l) {
  const int base = l.num(0), height = l.num(1);
  const Rgb col = s.colour(l, 2);
  const bool snow = l.num(3, 0) != 0;
  struct Peak {
    double x, y, slope;
  };
  std::vector<Peak> peaks;
  // Peaks start left of the canvas or near its left edge and run past the right one, so slopes
  // also come in from outside. The braced list is evaluated left to right, which fixes the order
  // of the two rolls: height, then slope.
  for (double x = -8 + s.dice.below(10); x < N + 10; x += 14 + s.dice.below(12))
    peaks.push_back({x, base - height * (0.45 + s.dice.unit() * 0.55), 0.7 + s.dice.unit() * 0.6});
  // The huge start value lets the first peak claim every column. Smaller y is higher, so the loop
  // keeps the lowest y and records whose slope it is; on a tie the earlier peak keeps the column.
  std::vector<double> ridge(N, 1e9);
  std::vector<int> owner(N, 0);
  for (int x = 0; x < N; ++x)
    for (size_t i = 0; i < peaks.size(); ++i) {
      const double y = peaks[i].y + std::abs(x - peaks[i].x) * peaks[i].slope;
      if (y < ridge[x]) ridge[x] = y, owner[x] = static_cast<int>(i);
    }
  const Ramp r = ramp_of(col);
  for (int x = 0; x < N; ++x)
    for (int y = std::max(0, static_cast<int>(std::ceil(ridge[x]))); y < N; ++y) {
      const Peak& p = peaks[owner[x]];
      const bool lit = x < p.x;
      Rgb c = lit ? r[3] : r[2];
      // Near the base both sides take the same shade, so the light and dark flanks merge at the
      // foot.
      if (y > base - 2) c = r[2];
      // Snow lies on peaks rising above 0.6 of the height. It is three rows deep, plus one in
      // every third column through the bool added as 1, giving a ragged lower edge.
      if (snow && y < ridge[x] + 3 + (x % 3 == 0) && p.y < base - height * 0.6) c = lit ? 0xFFFFFF : 0xD8E0F0;
      s.c.put(x, y, c);
    }
}

void hills(SceneCtx& s, const Line& l) {
  const int y0 = l.num(0), amp = l.num(1);
  const Rgb col = s.colour(l, 2);
  const double period = l.num(3, 40);
  const double p1 = s.dice.unit() * 6.28, p2 = s.dice.unit() * 6.28;
  std::vector<double> top(N);
  // The weights 0.6 and 0.4 add up to 1, so the surface stays within amp of y0: for 40 and 6,
  // between 34 and 46. That is why the gradient below can start at y0 - amp.
  for (int x = 0; x < N; ++x)
    top[x] = y0 - amp * (0.6 * std::sin(x * 6.2832 / period + p1) + 0.4 * std::sin(x * 6.2832 / (period * 0.53) + p2));
  const Mask m = below(top);
  s.c.gradient(m, col, darker(col, 0.18), y0 - amp, N, 4);
  // Subtracting the mask moved one row down leaves just the top edge of the hills.
  s.c.fill(m - shift(m, 0, 1), lighter(col, 0.25));
}

void dunes(SceneCtx& s, const Line& l) {
  const int y0 = l.num(0);
  const Rgb col = s.colour(l, 1);
  const Ramp r = ramp_of(col);
  // Each layer sits 7 rows lower, with a flatter and longer wave, and fills to the bottom. Later
  // layers therefore cover earlier ones and must be drawn in this order.
  for (int layer = 0; layer < 3; ++layer) {
    const double base = y0 + layer * 7, amp = 4 - layer, period = 30 + layer * 9, ph = s.dice.unit() * 6.28;
    std::vector<double> top(N);
    for (int x = 0; x < N; ++x) top[x] = base - amp * std::sin(x * 6.2832 / period + ph);
    for (int x = 0; x < N; ++x) {
      // Lit where the next column is higher, meaning the slope faces left. The last column has no
      // neighbour and counts as unlit.
      const bool lit = x + 1 < N && top[x + 1] < top[x];
      for (int y = std::max(0, static_cast<int>(std::ceil(top[x]))); y < N; ++y) {
        const double t = (y - top[x]) / 10.0;
        Rgb c = lit ? r[3] : r[2];
        if (!lit && t < 0.5 && bayer(x, y) < 0.2) c = r[1];
        // Set last so that the crest line wins over both the slope shade and the dither.
        if (y - top[x] < 1) c = r[4];
        s.c.put(x, y, c);
      }
    }
  }
}

void ground(SceneCtx& s, const Line& l) {
  const int y0 = l.num(0);
  const Rgb c1 = s.colour(l, 1, "ground", 0x7CC653),
            c2 = s.colour(l, 2, s.pal.resolve("ground.1").value_or(darker(c1, 0.25)));
  // "none", or a word matched by no branch below, leaves the plain gradient.
  const std::string tex = l.word(3, "none");
  const Mask m = rect(N, N, 0, y0, N, N - y0);
  s.c.gradient(m, c1, c2, y0, N, 4);
  const Ramp r = ramp_of(c1);
  if (tex == "grass") {
    for (int i = 0; i < 70; ++i) {
      const int x = s.dice.below(N), y = y0 + 1 + s.dice.below(N - y0);
      // Blades lengthen toward the viewer: 1 pixel just below the horizon, 3 at 16 rows down. They
      // grow upward from y, and taller ones with an odd index get a pixel leaning right near the
      // tip.
      const int h = 1 + (y - y0) / 8;
      const Rgb c = i % 3 ? mix(s.c.get(x, y), r[0], 0.45) : r[3];
      s.c.fill(rect(N, N, x, y - h + 1, 1, h), c);
      if (h > 1 && i % 2) s.c.put(x + 1, y - h + 2, c);
    }
  } else if (tex == "sand") {
    for (int i = 0; i < 40; ++i) {
      const int x = s.dice.below(N), y = y0 + 1 + s.dice.below(N - y0);
      const int w = 1 + (y - y0) / 6;
      s.c.fill(rect(N, N, x, y, w, 1), i % 2 ? r[3] : mix(s.c.get(x, y), r[1], 0.6));
    }
  } else if (tex == "stone" || tex == "tiles" || tex == "wood" || tex == "check") {
    const auto rows = floor_rows(y0);
    const Rgb seam = mix(c1, r[0], 0.6);
    for (size_t i = 0; i < rows.size(); ++i) {
      const int ya = rows[i], yb = i + 1 < rows.size() ? rows[i + 1] : N;
      if (tex != "wood") s.c.fill(rect(N, N, 0, ya, N, 1), seam);
      // Columns converge toward the vanishing point above the middle.
      const double spread = (ya - y0 + 6.0) / (N - y0 + 6.0);
      // Adding 6 keeps the spread above zero at the horizon. With y0 = 40, tiles are 8 * 0.2 + 1.5
      // = 3.1 pixels wide in the first row and 8.7 in the row at 61.
      const double cell = (tex == "stone" ? 9.0 : 8.0) * spread + 1.5;
      // Odd rows of stone move by half a stone, so their joints do not line up with the rows next
      // to them.
      const double off = tex == "stone" ? (i % 2) * cell / 2 : 0;
      for (double x = 32 - 6 * cell - off; x < N + cell; x += cell) {
        // Squares whose column and row numbers add up to an even number take the second colour.
        // Columns left of the middle are negative, which is harmless because the remainder is only
        // compared with 0.
        if (tex == "check" && (static_cast<int>(std::floor((x - 32) / cell)) + static_cast<int>(i)) % 2 == 0)
          s.c.fill(rect(N, N, static_cast<int>(x), ya + 1, static_cast<int>(std::ceil(cell)), yb - ya - 1), c2);
        else if (tex != "check")
          s.c.fill(rect(N, N, static_cast<int>(x), ya + (tex == "wood" ? 0 : 1), 1, yb - ya - (tex == "wood" ? 0 : 1)),
                   seam);
      }
      if (tex == "stone") s.c.fill(rect(N, N, 0, ya + 1, N, 1), r[3]);
    }
  } else if (tex == "water") {
    for (int i = 0; i < 30; ++i) {
      const int x = s.dice.below(N), y = y0 + 1 + s.dice.below(N - y0);
      s.c.fill(rect(N, N, x, y, 2 + (y - y0) / 5, 1), r[4]);
    }
  }
}

void sea(SceneCtx& s, const Line& l) {
  const int y0 = l.num(0), h = l.num(1);
  const Rgb c1 = s.colour(l, 2, "sea", 0x3A90D0), c2 = s.colour(l, 3, s.pal.resolve("sea.1").value_or(darker(c1, 0.3)));
  s.c.gradient(rect(N, N, 0, y0, N, h), c1, c2, y0, y0 + h, 4);
  s.c.fill(rect(N, N, 0, y0, N, 1), lighter(c1, 0.35));
  const Ramp r = ramp_of(c1);
  // The number of glints follows the height, so a sea 20 rows deep gets 26. They lengthen by a
  // pixel every four rows down, and every third one uses the lightest shade.
  for (int i = 0; i < 6 + h; ++i) {
    const int y = y0 + 1 + s.dice.below(std::max(1, h - 1)), x = s.dice.below(N);
    s.c.fill(rect(N, N, x, y, 2 + (y - y0) / 4, 1), i % 3 ? r[3] : r[4]);
  }
}

void shore(SceneCtx& s, const Line& l) {
  const int y0 = l.num(0);
  const Rgb col = s.colour(l, 1, 0xFFFFFF);
  for (int x = 0; x < N; ++x) {
    // The rounded sine moves the waterline by at most one row either way, repeating about every 18
    // columns.
    const int y = y0 + static_cast<int>(std::lround(1.5 * std::sin(x * 0.35)));
    s.c.put(x, y, col);
    if (x % 5 < 2) s.c.put(x, y + 1, mix(col, s.c.get(x, y + 1), 0.5));
  }
}

void mist(SceneCtx& s, const Line& l) {
  const int y0 = l.num(0), h = l.num(1);
  const Rgb col = s.colour(l, 2, 0xFFFFFF);
  const double t = l.num(3, 50) / 100.0;
  for (int y = y0; y < y0 + h && y < N; ++y)
    for (int x = 0; x < N; ++x) {
      // Density is 0 at the top of the band and 1 in its middle. With t at 0.5 the middle passes
      // the threshold everywhere, while the top row passes only where bayer exceeds 0.7. A height
      // of 0 never enters the loop, so it never divides.
      const double edge = 1 - std::abs((y - y0) - h / 2.0) / (h / 2.0);
      if (edge * t + bayer(x + y0, y) * 0.5 > 0.35) s.c.put(x, y, mix(s.c.get(x, y), col, std::min(0.85, t + 0.15)));
    }
}

void rain(SceneCtx& s, const Line& l) {
  const int n = l.num(0);
  const Rgb col = s.colour(l, 1, 0xA0C8FF);
  for (int i = 0; i < n; ++i) {
    const int x = s.dice.below(N + 8), y = s.dice.below(N);
    // The blend is worked out once, from the pixel at the top of the drop, and used for its whole
    // length.
    s.c.fill(line(N, N, x, y, x - 1, y + 2, 1), mix(s.c.get(x, y), col, 0.7));
  }
}

void spores(SceneCtx& s, const Line& l) {
  const int n = l.num(0);
  const Rgb col = s.colour(l, 1, 0xC0FFE0);
  const int y0 = l.num(2, 0), y1 = l.num(3, N - 1);
  for (int i = 0; i < n; ++i) {
    const int x = s.dice.below(N), y = s.dice.range(y0, y1);
    for (int d = 0; d < 4; ++d) {
      // d walks through the left, right, upper and lower neighbours, which get a weak tint before
      // the centre is painted in full colour.
      const int dx = d == 0 ? -1 : d == 1 ? 1 : 0, dy = d == 2 ? -1 : d == 3 ? 1 : 0;
      s.c.put(x + dx, y + dy, mix(s.c.get(x + dx, y + dy), col, 0.35));
    }
    s.c.put(x, y, col);
  }
}

void sparkles(SceneCtx& s, const Line& l) {
  const int n = l.num(0);
  const Rgb col = s.colour(l, 1, 0xFFF0A0);
  const int y0 = l.num(2, 0), y1 = l.num(3, N - 1);
  for (int i = 0; i < n; ++i) {
    // The two-pixel margin leaves room for the longest arm: a large sparkle at x = 2 begins at
    // column 0.
    const int x = s.dice.range(2, N - 3), y = s.dice.range(y0, y1);
    const int a = i % 3 == 0 ? 2 : 1;
    s.c.fill(rect(N, N, x - a, y, 2 * a + 1, 1) | rect(N, N, x, y - a, 1, 2 * a + 1), col);
    s.c.put(x, y, 0xFFFFFF);
  }
}

void rings(SceneCtx& s, const Line& l) {
  const double x = l.num(0), y = l.num(1), r = l.num(2);
  const int n = l.num(3, 4);
  const Rgb col = s.colour(l, 4);
  // Radii are even fractions of r: 20 with n = 4 gives 20, 15, 10 and 5, each ring about a pixel
  // thick. Odd rings take the plain colour, so the innermost always does.
  for (int i = n; i >= 1; --i) {
    const double rr = r * i / n;
    const Mask ring = ellipse(N, N, x, y, rr, rr) - ellipse(N, N, x, y, rr - 1, rr - 1);
    s.c.fill(ring, i % 2 ? col : lighter(col, 0.35));
  }
}

void vignette(SceneCtx& s, const Line& l) {
  const Rgb col = s.colour(l, 0, 0x000000);
  const double t = l.num(1, 40) / 100.0;
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      const double d = std::hypot((x - 31.5) / 32, (y - 31.5) / 32);
      // Darkening begins around 0.75 of the half width and grows in dithered steps of a quarter.
      // With the default 40 percent, a corner at d = 1.39 reaches step 2, or half the colour; the
      // cap is 0.8.
      const double a = std::floor((d - 0.75) * 8 * t + bayer(x, y) * 0.9);
      if (a > 0) s.c.put(x, y, mix(s.c.get(x, y), col, std::min(0.8, a * 0.25)));
    }
}

void tint(SceneCtx& s, const Line& l) { s.c.tint(all(), s.colour(l, 0), l.num(1, 30) / 100.0); }

void wall(SceneCtx& s, const Line& l) {
  const int y1 = l.num(0);
  const Rgb c1 = s.colour(l, 1, "wall", 0xC8A878),
            c2 = s.colour(l, 2, s.pal.resolve("wall.1").value_or(darker(c1, 0.2)));
  // The colours run in reverse here: c2 is at the top and c1 at the foot of the wall.
  s.c.gradient(rect(N, N, 0, 0, N, y1), c2, c1, 0, y1, 4);
  // The last six rows form a skirting: for y1 = 40, a dark line at 34, a light one at 35, and
  // joints in rows 36 to 39 at every eighth column.
  s.c.fill(rect(N, N, 0, y1 - 6, N, 1), darker(c1, 0.3));
  s.c.fill(rect(N, N, 0, y1 - 5, N, 1), lighter(c1, 0.2));
  for (int x = 3; x < N; x += 8) s.c.fill(rect(N, N, x, y1 - 4, 1, 4), darker(c1, 0.15));
}

void world_edge(SceneCtx& s, const Line& l) {
  // The ground stops at x0: a cliff and, beyond it, empty sky falling away.
  const int x0 = l.num(0), y0 = l.num(1);
  const Rgb rock = s.colour(l, 2, 0x6A5A5A), beyond = s.colour(l, 3, 0x101020);
  const Mask drop =
      polygon(N, N, {QPointF(x0, y0 - 1), QPointF(N + 1, y0 - 1), QPointF(N + 1, N + 1), QPointF(x0 - 6, N + 1)});
  // Without a palette sky, the colour is read from the right edge two rows above y0, so whatever
  // sky is wanted there must already be drawn.
  s.c.gradient(drop, s.pal.resolve("sky.1").value_or(s.c.get(N - 1, y0 - 2)), beyond, y0, N, 5);
  for (int i = 0; i < 8; ++i) {  // the sky goes on below the world
    const int x = s.dice.range(x0, N - 1), y = s.dice.range(y0 + 2, N - 1);
    if (drop.at(x, y)) s.c.put(x, y, 0xFFF4D0);
  }
  // Drawn last because the rock band slants along with the left side of the drop and covers that
  // boundary from top to bottom.
  const Mask cliff =
      polygon(N, N, {QPointF(x0 - 2, y0), QPointF(x0 + 1, y0), QPointF(x0 - 4, N + 1), QPointF(x0 - 9, N + 1)});
  s.c.shade(cliff, ramp_of(rock), Light::Rim);
}

}  // namespace

// The functions above are private to this unit, so recipes reach them only through these keys.
// Assigning by key replaces a command already registered under the same word.
void add_land_commands(CommandTable& t) {
  t["sky"] = sky;
  t["fill"] = fill;
  t["stars"] = stars;
  t["glow"] = glow;
  t["sun"] = sun;
  t["moon"] = moon;
  t["planet"] = planet;
  t["clouds"] = clouds;
  t["mountains"] = mountains;
  t["hills"] = hills;
  t["dunes"] = dunes;
  t["ground"] = ground;
  t["sea"] = sea;
  t["shore"] = shore;
  t["mist"] = mist;
  t["rain"] = rain;
  t["spores"] = spores;
  t["sparkles"] = sparkles;
  t["rings"] = rings;
  t["vignette"] = vignette;
  t["tint"] = tint;
  t["wall"] = wall;
  // The recipe word here is `edge`, which differs from the function's name.
  t["edge"] = world_edge;
}

}  // namespace holon::art
