// Scene commands for sprites: the road's events and the lands' events, drawn on a transparent
// canvas and outlined.
#include <algorithm>
#include <cmath>
#include <vector>

#include "art/grid64.h"
#include "art/scene.h"

namespace holon::art {
namespace {

using namespace grid64;

// Some palettes may not define ink, so a fixed dark colour stands in and callers always get an
// outline colour.
Rgb ink_of(const SceneCtx& s) { return s.pal.resolve("ink").value_or(0x1A1420); }
void obj(SceneCtx& s, const Mask& m, Rgb col, Light light = Light::Rim, double bias = 0) {
  s.c.part(m, ramp_of(col), ink_of(s), light, bias);
}

// x is the middle and y the foot of the front face; the other sizes follow from w. With w = 20 the
// front is 11 high and the lid 6 deep, so top is y - 11. The lid is drawn before the box so that
// the box's front edge covers the seam.
void chest(SceneCtx& s, const Line& l) {
  const double x = l.num(0), y = l.num(1), w = l.num(2);
  const Rgb wood = s.colour(l, 3, 0x9A5A2A), metal = s.colour(l, 4, 0xF0C040);
  const bool open = l.num(5, 0) != 0;
  const double h = w * 0.55, depth = w * 0.3;
  const double top = y - h;
  const Ramp mr = ramp_of(metal);
  if (open) {
    // The lid thrown back shows its dark inner face; the inside glows with treasure.
    const double back = top - depth;
    // The open lid stands on the back edge of the opening. With w = 20 it runs from y - 17 up to y
    // - 25.8, so an open chest needs about 9 more rows above it than a closed one.
    const Mask lid = Poly({P(x - w / 2 + 3, back), P(x + w / 2 - 3, back), P(x + w / 2 + 1, back - h * 0.8),
                           P(x - w / 2 - 1, back - h * 0.8)});
    s.c.part(lid, ramp_of(darker(wood, 0.35)), ink_of(s), Light::Vertical, -0.5);
    // The trim is cut with the lid mask because plain rectangles would stick out past its slanted
    // sides.
    s.c.fill(R(x - w / 2, back - h * 0.8, w + 1, 2) & lid, mr[3]);
    s.c.fill(R(x - w * 0.3, back - h * 0.8, 3, h * 0.8) & lid, mr[1]);
    s.c.fill(R(x + w * 0.3 - 3, back - h * 0.8, 3, h * 0.8) & lid, mr[1]);
    const Mask inside = Poly({P(x - w / 2, top), P(x + w / 2, top), P(x + w / 2 - 3, back), P(x - w / 2 + 3, back)});
    // The dilated shape minus the shape leaves only the ring around the opening, so the ink frames
    // the glow without lying under it.
    s.c.fill(dilate(inside) - inside, ink_of(s));
    s.c.gradient(inside, 0xFFF8C8, 0xF0B030, static_cast<int>(back), static_cast<int>(top), 3);
    // The four glints sit at -0.3, -0.1, 0.1 and 0.3 of w from the middle, and i % 2 lifts every
    // other one by a pixel so they don't form a row.
    for (int i = 0; i < 4; ++i) s.c.fill(E(x - w * 0.3 + i * w * 0.2, top - depth * 0.45 - (i % 2), 2, 1), 0xFFE070);
  } else {
    const Mask lid =
        Poly({P(x - w / 2, top), P(x + w / 2, top), P(x + w / 2 - 3, top - depth), P(x - w / 2 + 3, top - depth)});
    obj(s, lid, wood, Light::Rim, 0.6);
    s.c.fill(R(x - w * 0.32, top - depth, 3, depth) | R(x + w * 0.32 - 3, top - depth, 3, depth), mr[3]);
  }
  const Mask box = R(x - w / 2, top, w, h + 1);
  obj(s, box, wood);
  for (int i = 1; i <= 2; ++i) s.c.fill(R(x - w / 2 + 1, top + i * h / 3, w - 2, 1) & box, ramp_of(wood)[1]);
  // Both straps and the top rim form one mask, so they are shaded and outlined as a single piece
  // with no ink where they cross.
  s.c.part(R(x - w * 0.32, top, 3, h + 1) | R(x + w * 0.32 - 3, top, 3, h + 1) | R(x - w / 2, top, w, 2), mr, ink_of(s),
           Light::Rim);
  s.c.part(R(x - 2, top + 1, 5, 6), mr, ink_of(s), Light::Rim, 0.5);
  s.c.fill(R(x, top + 4, 1, 2), ink_of(s));
}

void cloud(SceneCtx& s, const Line& l) {
  const double x = l.num(0), y = l.num(1), w = l.num(2);
  const Rgb col = s.colour(l, 3, 0xF4F6FF);
  const Mask m = E(x, y, w / 2, w * 0.2) | E(x - w * 0.2, y - w * 0.16, w * 0.22, w * 0.2) |
                 E(x + w * 0.12, y - w * 0.22, w * 0.27, w * 0.24) | E(x + w * 0.34, y - w * 0.04, w * 0.17, w * 0.15);
  // Taking away everything below y + 0.14 w gives the cloud its flat base. With w = 40 the main
  // ellipse would reach y + 8 and is cut from about y + 5.6.
  obj(s, m - R(0, y + w * 0.14, N, N), col, Light::Sphere, 0.4);
}

// Draws one drop around (x, y). The index i only varies the look, by colour, size or an extra
// stroke, so neighbours differ without using the dice.
void one_drop(SceneCtx& s, const std::string& kind, double x, double y, Rgb c, Rgb c2, int i) {
  Canvas& cv = s.c;
  const Rgb ink = ink_of(s);
  if (kind == "drop") {
    obj(s, E(x, y, 1.3, 1.3) | Poly({P(x - 1.2, y - 0.5), P(x, y - 4), P(x + 1.2, y - 0.5)}), c, Light::Sphere);
  } else if (kind == "streak") {
    cv.fill(line(N, N, x, y, x - 1, y + 3, 1), c);
  } else if (kind == "sparkle") {
    // Odd drops get arms of 1 and even ones arms of 2, which makes crosses 3 or 5 pixels wide. The
    // white centre goes on last, or the cross would cover it.
    const int a = i % 2 ? 1 : 2;
    cv.fill(R(x - a, y, 2 * a + 1, 1) | R(x, y - a, 1, 2 * a + 1), c);
    cv.put(static_cast<int>(x), static_cast<int>(y), 0xFFFFFF);
  } else if (kind == "heart") {
    obj(s,
        E(x - 1, y - 1, 1, 1) | E(x + 1, y - 1, 1, 1) | Poly({P(x - 2.2, y - 0.6), P(x + 2.2, y - 0.6), P(x, y + 2.2)}),
        i % 2 ? c : c2, Light::Sphere);
  } else if (kind == "star") {
    cv.fill(R(x - 1, y, 3, 1) | R(x, y - 1, 1, 3), i % 2 ? c : c2);
    // The five-pixel row minus its middle three leaves just the two end pixels, which get a paler
    // tint as the star's glow.
    cv.fill(R(x - 2, y, 5, 1) - R(x - 1, y, 3, 1), mix(i % 2 ? c : c2, 0xFFFFFF, 0.5));
    cv.put(static_cast<int>(x), static_cast<int>(y), 0xFFFFFF);
  } else if (kind == "candy") {
    const Rgb cc = i % 2 ? c : c2;
    obj(s,
        E(x, y, 1.6, 1.6) | Poly({P(x - 1, y), P(x - 3.5, y - 1.5), P(x - 3.5, y + 1.5)}) |
            Poly({P(x + 1, y), P(x + 3.5, y - 1.5), P(x + 3.5, y + 1.5)}),
        cc, Light::Sphere);
    cv.put(static_cast<int>(x), static_cast<int>(y), 0xFFFFFF);
  } else if (kind == "marble") {
    // The colours cycle in threes: c, c2, then c with its hue turned by 120, so two given colours
    // yield three kinds of marble.
    obj(s, E(x, y, 1.8, 1.1), i % 3 == 0 ? c : i % 3 == 1 ? c2 : hue_shift(c, 120), Light::Sphere, 0.5);
  } else if (kind == "nail") {
    cv.fill(line(N, N, x, y - 3, x, y + 2, 1), c);
    cv.fill(R(x - 1, y - 3, 3, 1), c2);
    cv.put(static_cast<int>(x), static_cast<int>(y + 2), ink);
  } else if (kind == "coin") {
    obj(s, E(x, y, 1.8, 1.8), c, Light::Sphere, 0.4);
  } else if (kind == "feather") {
    cv.fill(line(N, N, x - 2, y + 2, x + 2, y - 2, 1), c2);
    // Two strokes run alongside the quill, one on each side, and are painted after it.
    cv.fill(line(N, N, x - 1, y + 2, x + 2, y - 1, 1) | line(N, N, x - 2, y + 1, x + 1, y - 2, 1), c);
  } else if (kind == "stone") {
    obj(s, E(x, y, 1.6, 1.3), i % 2 ? c : c2, Light::Sphere, 0.3);
  } else if (kind == "note") {
    cv.fill(E(x - 1, y + 1, 1.2, 1), c);
    cv.fill(R(x, y - 3, 1, 4), c);
    if (i % 2) cv.fill(R(x, y - 3, 2, 1) | R(x + 2, y - 2, 1, 1), c);
  } else {
    // There is no Line at hand here, so the error is thrown bare and drops() catches it to report
    // it against the command.
    throw ArtError("unknown drop \"" + kind + "\"");
  }
}

void drops(SceneCtx& s, const Line& l) {
  const std::string kind = l.word(0);
  const int n = l.num(1), x0 = l.num(2), y0 = l.num(3), x1 = l.num(4), y1 = l.num(5);
  const Rgb c = s.colour(l, 6, 0x8AC8FF), c2 = s.colour(l, 7, c);
  // A jittered grid keeps the drops apart.
  const int cols = std::max(1, static_cast<int>(std::lround(std::sqrt(n * double(x1 - x0) / std::max(1, y1 - y0)))));
  // Rounds up so that all n drops find a cell: 13 drops in 6 columns take 3 rows, the last holding
  // one drop.
  const int rows = std::max(1, (n + cols - 1) / cols);
  int i = 0;
  for (int r = 0; r < rows && i < n; ++r)
    for (int q = 0; q < cols && i < n; ++q, ++i) {
      // Odd rows move right by half a cell, like bricks. Their last drop would then sit on x1
      // itself, which is why x is capped at x1 - 1 below. The dice belong to the whole scene, so
      // adding or removing a roll here also changes the random details of later commands.
      const double x = x0 + (q + 0.5 + (r % 2) * 0.5) * (x1 - x0) / double(cols) + s.dice.range(-1, 1);
      const double y = y0 + (r + 0.5) * (y1 - y0) / double(rows) + s.dice.range(-2, 2);
      try {
        one_drop(s, kind, std::min(x, x1 - 1.0), y, c, c2, i);
      } catch (const ArtError& e) {
        l.fail(e.what());
      }
    }
}

void hole(SceneCtx& s, const Line& l) {
  const double x = l.num(0), y = l.num(1), rx = l.num(2), ry = l.num(3);
  const Rgb rim = s.colour(l, 4, 0x6AB04A), earth = s.colour(l, 5, 0x7A5A3A);
  // The rim is 4 wider and 3 taller than the pit on each side, and must come first because the pit
  // is painted over its middle.
  obj(s, E(x, y, rx + 4, ry + 3), rim, Light::Flat, 0.2);
  const Mask pit = E(x, y, rx, ry);
  s.c.fill(dilate(pit) - pit, ramp_of(earth)[0]);
  s.c.gradient(pit, 0x0A0608, darker(earth, 0.5), static_cast<int>(y - ry), static_cast<int>(y + ry), 4);
  // An ellipse raised by 1, minus a smaller one lowered by 1.5, leaves a thin strip of earth along
  // the far wall. The pit mask trims what would rise above the edge.
  s.c.fill(pit & (E(x, y - 1, rx, ry) - E(x, y + 1.5, rx - 1, ry - 1)), ramp_of(earth)[1]);
  // Broken boards that gave way.
  obj(s, Poly({P(x - rx - 3, y - 2), P(x - rx * 0.3, y + 1), P(x - rx * 0.35, y + 3), P(x - rx - 3, y)}), 0xB08050);
  // Mirrors the left board but sits 2 pixels higher, so the break looks uneven. Both boards come
  // last because their inner ends hang over the pit.
  obj(s, Poly({P(x + rx + 3, y - 4), P(x + rx * 0.4, y - 1), P(x + rx * 0.45, y + 1), P(x + rx + 3, y - 2)}), 0xB08050);
}

void swamp(SceneCtx& s, const Line& l) {
  const double x = l.num(0), y = l.num(1), rx = l.num(2), ry = l.num(3);
  const Rgb col = s.colour(l, 4, 0x8A40B0);
  const Ramp r = ramp_of(col);
  const Mask pool =
      E(x, y, rx, ry) | E(x - rx * 0.5, y + 1, rx * 0.6, ry * 0.8) | E(x + rx * 0.55, y - 1, rx * 0.5, ry * 0.9);
  s.c.fill(dilate(pool) - pool, ink_of(s));
  s.c.fill(pool, r[1]);
  // Eroding by 2 and then moving 2 left and 1 up leaves the base tone showing about 4 pixels wide
  // on the right, 3 at the bottom and almost nothing on the left, as if lit from the upper left.
  s.c.fill(pool & shift(erode(pool, 2), -2, -1), r[2]);
  for (int i = 0; i < 7; ++i) {
    // With rx = 20 and ry = 6, bx falls between x - 20 and x + 19, and by between y - 3 and y + 3.
    const double bx = x - rx + s.dice.below(static_cast<int>(2 * rx)),
                 by = y - ry * 0.5 + s.dice.below(static_cast<int>(ry) + 1);
    const double br = 1 + (i % 3);
    // The rolls cover a box but the pool is rounded, so a bubble whose centre misses it is
    // dropped. Seven is therefore the most that can appear. The dice are rolled before the test,
    // so later rolls don't depend on which bubbles were kept.
    if (!pool.at(static_cast<int>(bx), static_cast<int>(by))) continue;
    s.c.fill(E(bx, by, br, br) - E(bx, by, br - 1, br - 1), r[4]);
    s.c.put(static_cast<int>(bx - br * 0.5), static_cast<int>(by - br * 0.5), 0xFFFFFF);
  }
  // Fumes.
  for (int i = 0; i < 3; ++i) {
    const double fx = x - rx * 0.6 + i * rx * 0.6, fy = y - ry - 4;
    s.c.fill(curve(N, N, P(fx, fy), P(fx - 4, fy - 6), P(fx + 1, fy - 13), 2), i % 2 ? mix(r[3], 0xFFFFFF, 0.3) : r[3]);
  }
}

void splat(SceneCtx& s, const Line& l) {
  const double x = l.num(0), y = l.num(1), r = l.num(2);
  const Rgb col = s.colour(l, 3, 0xD01828);
  Mask m = E(x, y, r, r * 0.8);
  for (int i = 0; i < 9; ++i) {
    // Nine arms stand 40 degrees apart, each turned by up to 0.4 radians. With r = 10 they reach 9
    // to 14 pixels, flattened to 0.8 in height like the body, and end in a blob 3 further out.
    const double a = i * 2 * M_PI / 9 + s.dice.unit() * 0.4, d = r * (0.9 + s.dice.unit() * 0.5);
    m |= line(N, N, x, y, x + std::cos(a) * d, y + std::sin(a) * d * 0.8, 3 + (i % 3));
    m |= E(x + std::cos(a) * (d + 3), y + std::sin(a) * (d + 3) * 0.8, 1 + (i % 2), 1 + (i % 2));
  }
  // Arms and blobs were gathered in one mask first, so the outline runs around the whole splat and
  // not around each piece.
  obj(s, m, col, Light::Sphere, 0.3);
}

void puff(SceneCtx& s, const Line& l) {
  const double x = l.num(0), y = l.num(1), r = l.num(2);
  const Rgb col = s.colour(l, 3, 0xF4F0F8);
  for (int i = 0; i < 8; ++i) {
    const double a = i * 2 * M_PI / 8 + 0.3;
    const double pr = r * (0.32 + (i % 3) * 0.06);
    // Each lump is its own part, so the outlines between neighbours stay visible and the puff
    // looks billowy. The middle lump comes last to cover the inner ends of the ring.
    obj(s, E(x + std::cos(a) * r * 0.75, y + std::sin(a) * r * 0.65, pr, pr), col, Light::Sphere, 0.4);
  }
  obj(s, E(x, y, r * 0.45, r * 0.4), col, Light::Sphere, 0.6);
}

void coins(SceneCtx& s, const Line& l) {
  const double x = l.num(0), y = l.num(1);
  const int n = l.num(2);
  const Rgb col = s.colour(l, 3, 0xF2C23A);
  // A pile: rows of coins seen edge-on, smaller toward the top.
  int placed = 0;
  for (int row = 0; placed < n; ++row) {
    // Rows hold 5, 4, 3, 2 and 1 coins, so 12 coins fill exactly three rows. From the fifth row on
    // there is one coin a row, so the outer loop advances for any n.
    const int in_row = std::max(1, 5 - row);
    for (int i = 0; i < in_row && placed < n; ++i, ++placed) {
      // Coins are 7 apart and centred on x, so the bottom row spans -14 to 14. Odd rows lean 1.5
      // to the right to keep the pile from looking too regular.
      const double cx = x + (i - (in_row - 1) / 2.0) * 7 + (row % 2) * 1.5, cy = y - row * 4;
      obj(s, E(cx, cy, 4, 2), col, Light::Sphere, 0.4);
      s.c.fill(E(cx, cy, 2, 0.6), ramp_of(col)[1]);
    }
  }
}

void slab(SceneCtx& s, const Line& l) {
  const double x = l.num(0), y = l.num(1), w = l.num(2), h = l.num(3);
  const Rgb col = s.colour(l, 4, 0xB8B0A8);
  obj(s, Poly({P(x, y + 2), P(x + w, y), P(x + w + 1, y + h - 1), P(x + 1, y + h)}), col, Light::Rim, 0.3);
  const Ramp r = ramp_of(col);
  // The offsets keep the specks off the outline: with w = 30 they fall from x + 2 to x + 28, and
  // the rows run from y + 3 to y + h - 3 in the same way.
  for (int i = 0; i < 8; ++i)
    s.c.put(static_cast<int>(x + 2 + s.dice.below(static_cast<int>(w) - 3)),
            static_cast<int>(y + 3 + s.dice.below(static_cast<int>(h) - 5)), r[1]);
}

// Builds one mask for the chosen kind and fills it in a single flat colour, without shading or
// ink. sz is the full size, and shapes are laid out by its half, h, around (x, y).
void doodle(SceneCtx& s, const Line& l) {
  const std::string kind = l.word(0);
  const double x = l.num(1), y = l.num(2), sz = l.num(3);
  const Rgb c = s.colour(l, 4, 0xFFFFFF);
  const double h = sz / 2;
  Mask m(N, N);
  if (kind == "heart") {
    // Each half is two curves that meet at the top of the lobe, h / 2 to the side. The halves
    // share the foot at y + h and the notch at y - 0.4 h, so the outline closes.
    m = curve(N, N, P(x, y + h), P(x - h * 1.6, y - h * 0.2), P(x - h * 0.5, y - h), 1) |
        curve(N, N, P(x - h * 0.5, y - h), P(x, y - h * 0.9), P(x, y - h * 0.4), 1) |
        curve(N, N, P(x, y + h), P(x + h * 1.6, y - h * 0.2), P(x + h * 0.5, y - h), 1) |
        curve(N, N, P(x + h * 0.5, y - h), P(x, y - h * 0.9), P(x, y - h * 0.4), 1);
  } else if (kind == "smile") {
    m = (E(x, y, h, h) - E(x, y, h - 1, h - 1)) | R(x - h * 0.4, y - h * 0.35, 1, 2) |
        R(x + h * 0.35, y - h * 0.35, 1, 2) |
        curve(N, N, P(x - h * 0.5, y + h * 0.2), P(x, y + h * 0.7), P(x + h * 0.5, y + h * 0.2), 1);
  } else if (kind == "arrow") {
    m = line(N, N, x - h, y, x + h, y, 1) | line(N, N, x + h, y, x + h * 0.5, y - h * 0.5, 1) |
        line(N, N, x + h, y, x + h * 0.5, y + h * 0.5, 1);
  } else if (kind == "star") {
    for (int i = 0; i < 5; ++i) {
      // Each stroke turns by 4 pi / 5, or 144 degrees, which skips one point of the pentagon. Five
      // such strokes return to the top and draw the crossed star in one line.
      const double a0 = -M_PI / 2 + i * 4 * M_PI / 5, a1 = -M_PI / 2 + (i + 1) * 4 * M_PI / 5;
      m |= line(N, N, x + std::cos(a0) * h, y + std::sin(a0) * h, x + std::cos(a1) * h, y + std::sin(a1) * h, 1);
    }
  } else if (kind == "swirl") {
    P prev(x, y);
    for (int i = 1; i <= 24; ++i) {
      // 24 steps of half a radian make 12 radians, a little under two turns, while the radius
      // grows evenly to h. prev carries the end of each piece to the next so the line has no gaps.
      const double a = i * 0.5, r = h * i / 24.0;
      const P p(x + std::cos(a) * r, y + std::sin(a) * r);
      m |= line(N, N, prev.x(), prev.y(), p.x(), p.y(), 1);
      prev = p;
    }
  } else if (kind == "question") {
    m = curve(N, N, P(x - h * 0.5, y - h * 0.4), P(x, y - h * 1.3), P(x + h * 0.5, y - h * 0.4), 2) |
        curve(N, N, P(x + h * 0.5, y - h * 0.4), P(x, y), P(x, y + h * 0.3), 2) | E(x, y + h * 0.8, 1, 1);
  } else if (kind == "exclaim") {
    m = Poly({P(x - 1.5, y - h), P(x + 1.5, y - h), P(x + 0.7, y + h * 0.4), P(x - 0.7, y + h * 0.4)}) |
        E(x, y + h * 0.8, 1, 1);
  } else if (kind == "cross") {
    m = line(N, N, x - h, y - h, x + h, y + h, 2) | line(N, N, x - h, y + h, x + h, y - h, 2);
  } else if (kind == "scribble") {
    for (int i = 0; i < 3; ++i) m |= curve(N, N, P(x - h, y + i * 3), P(x, y + i * 3 - 3), P(x + h, y + i * 3 + 1), 1);
  } else {
    l.fail("unknown doodle \"" + kind + "\"");
  }
  s.c.fill(m, c);
}

// Takes no shape of its own but works on the canvas as it stands, so a scene should call it after
// the parts it is meant to surround.
void outline_cmd(SceneCtx& s, const Line& l) { s.c.outline(s.colour(l, 0, "ink", 0x1A1420)); }

void beams(SceneCtx& s, const Line& l) {
  const double x = l.num(0), y = l.num(1);
  const int n = l.num(2);
  const Rgb col = s.colour(l, 3, 0xFFF0A0);
  for (int i = 0; i < n; ++i) {
    // The fan is centred on straight up with 0.32 radians between beams. The 2.0 matters: with n =
    // 4 the offsets are -1.5 to 1.5, which integer division would push to one side. Odd beams are
    // longer, thinner and paler.
    const double a = -M_PI / 2 + (i - (n - 1) / 2.0) * 0.32, len = 16 + (i % 2) * 6;
    s.c.fill(line(N, N, x, y, x + std::cos(a) * len, y + std::sin(a) * len, i % 2 ? 1 : 2),
             i % 2 ? lighter(col, 0.5) : col);
  }
}

void rainbow(SceneCtx& s, const Line& l) {
  const double x = l.num(0), y = l.num(1), r = l.num(2);
  static const Rgb kBands[] = {0xF05050, 0xF8A040, 0xF8E050, 0x60D060, 0x50A0F0, 0x9070E0};
  for (int i = 0; i < 6; ++i) {
    // Each band is a ring 1.5 thick just inside the last. With r = 20 the six bands take up radii
    // 20 down to 11. The rectangle then removes what lies below y, leaving the arch.
    const double rr = r - i * 1.5;
    s.c.fill((E(x, y, rr, rr) - E(x, y, rr - 1.5, rr - 1.5)) - R(0, y + 1, N, N), kBands[i]);
  }
}

void glove(SceneCtx& s, const Line& l) {
  const double x = l.num(0), y = l.num(1), sz = l.num(2);
  const Rgb col = s.colour(l, 3, 0xD83030);
  const bool left = l.num(4, 0) != 0;
  // Mirrors the fist and, with the opposite sign, the thumb. The thumb is a separate part drawn
  // last so that its outline shows against the hand.
  const double d = left ? -1 : 1;
  obj(s, R(x - sz * 0.3, y, sz * 0.6, sz * 0.35), 0xF4F0E8);
  obj(s, E(x, y - sz * 0.4, sz * 0.55, sz * 0.5) | E(x + d * sz * 0.3, y - sz * 0.65, sz * 0.4, sz * 0.35), col,
      Light::Sphere);
  obj(s, E(x - d * sz * 0.45, y - sz * 0.3, sz * 0.22, sz * 0.3), col, Light::Sphere);
}

void sword(SceneCtx& s, const Line& l) {
  const double x = l.num(0), y = l.num(1), len = l.num(2), deg = l.num(3);
  const Rgb col = s.colour(l, 4, 0xD8E0F0);
  // Rows count downward, so 0 degrees points right and -90 points up. (x, y) is the end of the
  // grip, and len is measured from there to the tip.
  const double a = deg * M_PI / 180, ux = std::cos(a), uy = std::sin(a);
  const double tx = x + ux * len, ty = y + uy * len;
  obj(s, line(N, N, x + ux * 4, y + uy * 4, tx, ty, 3), col);
  // (-uy, ux) is the blade's direction turned by a right angle, so the guard crosses it 4 pixels
  // along and reaches 4 to either side, whatever the angle.
  obj(s, line(N, N, x + ux * 4 - uy * 4, y + uy * 4 + ux * 4, x + ux * 4 + uy * 4, y + uy * 4 - ux * 4, 2), 0xC8A040);
  obj(s, line(N, N, x, y, x + ux * 3, y + uy * 3, 2), 0x6A3A2A);
}

void piano(SceneCtx& s, const Line& l) {
  const double x = l.num(0), y = l.num(1), w = l.num(2);
  const Rgb col = s.colour(l, 3, 0x2A2430);
  obj(s,
      Poly({P(x, y - w * 0.25), P(x + w * 0.35, y - w * 0.55), P(x + w, y - w * 0.45), P(x + w, y - w * 0.2),
            P(x, y - w * 0.2)}),
      col);
  obj(s, R(x, y - w * 0.2, w, w * 0.14), col);
  const double ky = y - w * 0.2 + 1;
  s.c.fill(R(x + 1, ky, w - 2, 3), 0xF8F8F8);
  for (double kx = x + 2; kx < x + w - 2; kx += 3) s.c.fill(R(kx, ky, 1, 2), 0x101010);
  // x is the left edge and y the floor. With w = 40 the legs stand at x + 2, x + 19.5 and x + 37,
  // so the outer two stay inside the body.
  for (int i = 0; i < 3; ++i) obj(s, R(x + 2 + i * (w - 5) / 2, y - w * 0.06, 2, w * 0.06 + 1), col);
}

void crescent(SceneCtx& s, const Line& l) {
  const double x = l.num(0), y = l.num(1), r = l.num(2);
  const Rgb col = s.colour(l, 3, 0xF8F0B0);
  // The circle taken away sits up and to the right, leaving the thick part at the lower left. The
  // face is placed on that part: with r = 10 the eye spans x - 7.5 to x - 3.5.
  const Mask m = E(x, y, r, r) - E(x + r * 0.6, y - r * 0.3, r * 0.8, r * 0.8);
  obj(s, m, col, Light::Sphere, 0.3);
  // A sad closed eye and a tear.
  s.c.fill(curve(N, N, P(x - r * 0.75, y - r * 0.15), P(x - r * 0.55, y + r * 0.05), P(x - r * 0.35, y - r * 0.15), 1),
           ink_of(s));
  s.c.fill(R(x - r * 0.8, y + r * 0.3, 2, 1), 0xF0A0A0);
}

void paper(SceneCtx& s, const Line& l) {
  const double x = l.num(0), y = l.num(1), w = l.num(2), h = l.num(3);
  const Rgb col = s.colour(l, 4, 0xF8F4E4);
  obj(s, Poly({P(x, y), P(x + w, y + 1), P(x + w - 1, y + h), P(x + 1, y + h - 1)}), col, Light::Flat);
  // The third line of writing is 5 shorter, like the end of a paragraph: with w = 30 the lengths
  // are 22, 22 and 17.
  for (int i = 0; i < 3; ++i) s.c.fill(R(x + 3, y + 4 + i * 4, w - 8 - (i == 2 ? 5 : 0), 1), 0x8A8090);
  s.c.fill(E(x + w - 5, y + h - 5, 2.5, 2.5) - E(x + w - 5, y + h - 5, 1.2, 1.2), 0xD03030);
}

void island(SceneCtx& s, const Line& l) {
  const double x = l.num(0), y = l.num(1), w = l.num(2);
  // The water goes first and is wider than the land, 0.7 w against 0.5 w to each side. The land's
  // lower part is cut off at y + 2 so that it seems to rise from the water.
  obj(s, E(x, y + 2, w * 0.7, 3), 0x4AA8E0, Light::Flat, 0.5);
  obj(s, E(x, y, w / 2, w * 0.18) - R(0, y + 2, N, N), s.colour(l, 3, 0xF0D890), Light::Sphere, 0.3);
}

}  // namespace

// The functions above are private to this file, so this table is how scenes reach them. A new
// command needs an entry here, and reusing a name replaces the command already stored under it.
void add_sprite_commands(CommandTable& t) {
  t["chest"] = chest;
  t["cloud"] = cloud;
  t["drops"] = drops;
  t["hole"] = hole;
  t["swamp"] = swamp;
  t["splat"] = splat;
  t["puff"] = puff;
  t["coins"] = coins;
  t["slab"] = slab;
  t["doodle"] = doodle;
  t["outline"] = outline_cmd;
  t["beams"] = beams;
  t["rainbow"] = rainbow;
  t["glove"] = glove;
  t["sword"] = sword;
  t["piano"] = piano;
  t["crescent"] = crescent;
  t["paper"] = paper;
  t["island"] = island;
}

}  // namespace holon::art
