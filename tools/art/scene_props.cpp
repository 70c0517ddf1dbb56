// Scene commands for things standing in a scene: plants, buildings, furniture, small things,
// people and creatures; and the command runner.
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "art/creature.h"
#include "art/grid64.h"
#include "art/scene.h"

namespace holon::art {
namespace {

using namespace grid64;
// One above 0xFFFFFF, the largest 24-bit colour, so no #RRGGBB value can equal it. Compare against
// it before shading: ramp_of and darker must get a real colour.
constexpr Rgb kNone = 0x1000000;  // "no colour given": the thing's own default

// An object of the scene: shaded and outlined in a darker tone of its own colour.
void obj(Canvas& c, const Mask& m, Rgb col, Light light = Light::Rim, double bias = 0) {
  c.part(m, ramp_of(col), darker(col, 0.62), light, bias);
}

// ---- plants ----

void one_tree(SceneCtx& s, double x, double y, const std::string& kind, double h, Rgb col, Rgb col2) {
  // (x, y) is the foot of the tree and y grows downwards, so every kind subtracts fractions of h
  // to climb. An unlisted kind gets the round tree and no error, unlike thing, which throws.
  Canvas& c = s.c;
  // Only the pine, palm and round tree use this trunk colour. The mushroom reads col2 itself, with
  // its own default for the stem, and the other kinds ignore col2.
  const Rgb trunk = col2 != kNone ? col2 : 0x7A5234;
  if (kind == "pine") {
    // The extra 1 in the height makes the trunk cover row y itself; the same + 1 recurs wherever
    // something has to touch the ground.
    obj(c, R(x - 1, y - h * 0.25, 2, h * 0.25 + 1), trunk);
    for (int t = 0; t < 3; ++t) {
      // Tiers go from the bottom up so that each overlaps the one below. With h = 20 their bases
      // lie 4, 9 and 14 above y, their half widths are 7.2, 5.6 and 4, and the last tip ends 22.4
      // above y, slightly over h.
      const double ty = y - h * 0.2 - t * h * 0.25, w = h * (0.36 - t * 0.08);
      obj(c, Poly({P(x - w, ty), P(x + w, ty), P(x, ty - h * 0.42)}), col);
    }
  } else if (kind == "palm") {
    obj(c, curve(N, N, P(x, y), P(x + h * 0.15, y - h * 0.5), P(x - h * 0.05, y - h * 0.85), std::max(2.0, h * 0.09)),
        trunk);
    const double tx = x - h * 0.05, ty = y - h * 0.85;
    for (int i = 0; i < 5; ++i) {
      // Angles run from -180 to 0 degrees in steps of 45. A negative sine points up on this grid,
      // so the fronds fan over the top half; the -2 lifts the middle of each and the +3 lets its
      // tip droop.
      const double a = -M_PI + i * M_PI / 4;
      obj(c,
          curve(N, N, P(tx, ty), P(tx + std::cos(a) * h * 0.35, ty + std::sin(a) * h * 0.35 - 2),
                P(tx + std::cos(a) * h * 0.5, ty + std::sin(a) * h * 0.2 + 3), 2),
          col);
    }
  } else if (kind == "dead") {
    // Trunk and twigs are joined into one mask and filled flat with col, so this kind has neither
    // shading nor outline.
    const Mask t = line(N, N, x, y, x, y - h * 0.7, std::max(2.0, h * 0.1)) |
                   line(N, N, x, y - h * 0.45, x - h * 0.3, y - h * 0.8, 1) |
                   line(N, N, x, y - h * 0.55, x + h * 0.3, y - h * 0.9, 1) |
                   line(N, N, x + h * 0.15, y - h * 0.7, x + h * 0.3, y - h * 0.65, 1);
    c.fill(t, col);
  } else if (kind == "mushroom") {
    obj(c, R(x - h * 0.12, y - h * 0.6, h * 0.24, h * 0.6 + 1), col2 != kNone ? col2 : 0xEFE6D0, Light::Rim);
    // Subtracting everything from y - h * 0.55 down cuts the ellipse into a dome with a flat
    // underside.
    const Mask cap = E(x, y - h * 0.6, h * 0.45, h * 0.35) - R(0, y - h * 0.55, N, N);
    obj(c, cap, col, Light::Sphere);
    // Intersecting with the eroded cap keeps the spots off its rim, so they can't break the
    // outline drawn by obj.
    for (int i = 0; i < 3; ++i)
      c.fill(E(x - h * 0.22 + i * h * 0.2, y - h * 0.75 + (i % 2) * 2, 0.8, 0.8) & erode(cap), lighter(col, 0.6));
  } else if (kind == "cactus") {
    // Both arms come before the stem, which then covers the inner ends of their horizontal pieces
    // and hides the joints.
    obj(c, R(x - h * 0.38, y - h * 0.65, h * 0.16, h * 0.3) | R(x - h * 0.38, y - h * 0.4, h * 0.3, h * 0.12), col);
    obj(c, R(x + h * 0.14, y - h * 0.55, h * 0.16, h * 0.25) | R(x, y - h * 0.35, h * 0.3, h * 0.12), col);
    obj(c, E(x, y - h * 0.75, h * 0.13, h * 0.13) | R(x - h * 0.13, y - h * 0.75, h * 0.26 + 1, h * 0.75 + 1), col);
  } else if (kind == "crystal") {
    obj(c,
        Poly({P(x - h * 0.2, y), P(x - h * 0.25, y - h * 0.6), P(x, y - h), P(x + h * 0.22, y - h * 0.55),
              P(x + h * 0.2, y)}),
        col, Light::Rim, 0.3);
  } else if (kind == "bush") {
    obj(c, E(x, y - h * 0.3, h * 0.5, h * 0.32) - R(0, y + 1, N, N), col, Light::Sphere);
  } else {  // round
    // The max calls hold the trunk at two cells wide for small trees, where h * 0.14 drops below 2
    // (h under about 14).
    obj(c, R(x - std::max(1.0, h * 0.07), y - h * 0.45, std::max(2.0, h * 0.14), h * 0.45 + 1), trunk);
    // The three ellipses are united before drawing, so the crown is shaded and outlined as one
    // shape, without lines where they overlap.
    const Mask crown = E(x, y - h * 0.62, h * 0.34, h * 0.32) | E(x - h * 0.2, y - h * 0.45, h * 0.22, h * 0.18) |
                       E(x + h * 0.2, y - h * 0.47, h * 0.22, h * 0.18);
    obj(c, crown, col, Light::Sphere);
  }
}

// Arguments: x, y, kind, height, then optional crown and trunk colours. Without a crown colour the
// palette's "tree" entry is used, and the fixed green if there is none.
void tree(SceneCtx& s, const Line& l) {
  one_tree(s, l.num(0), l.num(1), l.word(2), l.num(3), s.colour(l, 4, "tree", 0x4E9A3A), s.colour(l, 5, kNone));
}

// Scatters n trees between rows y0 and y1, each in its own slot across the width so they can't all
// bunch together. On a grid 64 wide, n = 4 gives slot centres 8, 24, 40 and 56 before the random
// shift.
void trees(SceneCtx& s, const Line& l) {
  const int n = l.num(0), y0 = l.num(1), y1 = l.num(2);
  const std::string kind = l.word(3);
  const int h = l.num(4);
  const Rgb col = s.colour(l, 5, "tree", 0x4E9A3A), col2 = s.colour(l, 6, kNone);
  // Pairs hold y first and x second. That order matters for the sort below, and the braces fix the
  // order of the two dice draws: y, then x.
  std::vector<std::pair<int, int>> at;
  for (int i = 0; i < n; ++i)
    at.push_back({s.dice.range(y0, y1), static_cast<int>((i + 0.5) * N / n) + s.dice.range(-4, 4)});
  // Sorting by y draws the higher, more distant trees first, so nearer ones overlap them.
  std::sort(at.begin(), at.end());
  for (auto [y, x] : at) {
    // Size follows depth: 0.6 of h at y0, full h at y1. For y0 = 40, y1 = 60 and y = 50 the scale
    // is 0.8. When y1 is not above y0 the test avoids dividing by zero and keeps full size.
    const double scale = y1 > y0 ? 0.6 + 0.4 * (y - y0) / double(y1 - y0) : 1.0;
    one_tree(s, x, y, kind, h * scale, col, col2);
  }
}

// ---- buildings and machines ----

void house(SceneCtx& s, const Line& l) {
  // x is the middle of the front wall and y its ground row; h is the wall height alone, and the
  // roof rises another w * 0.45.
  const double x = l.num(0), y = l.num(1), w = l.num(2), h = l.num(3);
  const Rgb wall = s.colour(l, 4, "house", 0xE8D8B0), roof = s.colour(l, 5, "roof", 0xB04A3A);
  const bool lit = l.num(6, 1) != 0;
  obj(s.c, R(x - w / 2, y - h, w, h + 1), wall);
  // The chimney has to come before the roof, whose slope then hides its lower end. With w = 20 and
  // h = 12 it spans 21 to 15 above y, and the roof covers it from about 18 down.
  obj(s.c, R(x + w * 0.2, y - h - w * 0.45, std::max(2.0, w * 0.14), w * 0.3), darker(wall, 0.3));
  obj(s.c, Poly({P(x - w / 2 - 2, y - h + 1), P(x + w / 2 + 2, y - h + 1), P(x, y - h - w * 0.45)}), roof);
  s.c.fill(R(x - 1.5, y - h * 0.5, 3, h * 0.5 + 1), darker(wall, 0.55));
  const Rgb win = lit ? 0xFFD870 : darker(wall, 0.5);
  // At w = 10 the left window spans x - 3.5 to x - 1.5 and just meets the door; on a narrower
  // house the windows would run into it.
  if (w >= 10) {
    s.c.fill(R(x - w * 0.35, y - h * 0.7, 2, 2) | R(x + w * 0.35 - 2, y - h * 0.7, 2, 2), win);
  }
}

// Fills the width with a row of buildings standing on row y. All sizes, roofs and windows come
// from the scene's dice, so an extra draw here changes what later dice-driven commands produce.
void town(SceneCtx& s, const Line& l) {
  const int y = l.num(0), hmax = l.num(1);
  const Rgb col = s.colour(l, 2);
  const bool lit = l.num(3, 1) != 0;
  for (int x = -2; x < N;) {
    // The width is 5 to 11 cells and the height runs from half of hmax up to hmax: hmax = 20 gives
    // 10 to 20.
    const int w = 5 + s.dice.below(7), h = hmax / 2 + s.dice.below(hmax / 2 + 1);
    Mask b = R(x, y - h, w, h + 1);
    if (s.dice.below(3) == 0) b |= Poly({P(x, y - h), P(x + w - 1, y - h), P(x + (w - 1) / 2.0, y - h - 3)});
    s.c.fill(b, col);
    // Subtracting the mask moved by one column leaves a strip one cell wide along one side, which
    // is lightened as an edge.
    s.c.fill(b - shift(b, -1, 0), lighter(col, 0.12));
    // Windows sit on a grid of every third row and second column, about one in four of them lit.
    // With lit off the && skips the dice draw, so the following buildings get other sizes than
    // with lit on.
    for (int wy = y - h + 2; wy < y - 1; wy += 3)
      for (int wx = x + 1; wx < x + w - 1; wx += 2)
        if (lit && s.dice.below(4) == 0) s.c.put(wx, wy, 0xFFD870);
    // Leaves a gap of no or one column. Since w is at least 5, x advances each time and the loop
    // ends.
    x += w + s.dice.below(2);
  }
}

void tower(SceneCtx& s, const Line& l) {
  const double x = l.num(0), y = l.num(1), w = l.num(2), h = l.num(3);
  const Rgb col = s.colour(l, 4);
  obj(s.c, R(x - w / 2, y - h, w, h + 1), col);
  obj(s.c, Poly({P(x - w / 2 - 1, y - h), P(x + w / 2 + 1, y - h), P(x, y - h - w * 0.8)}), darker(col, 0.3));
  // The clock face scales with the width, not the height: its lower edge lies 0.88 * w below the
  // top of the wall, so h should be larger than that to keep it on the tower.
  const double cy = y - h + w * 0.55, r = w * 0.33;
  s.c.part(E(x, cy, r, r), ramp_of(0xF4ECD8), darker(col, 0.6), Light::Sphere);
  s.c.fill(line(N, N, x, cy, x, cy - r * 0.8, 1) | line(N, N, x, cy, x + r * 0.6, cy + 1, 1), 0x302020);
}

// Builds the rim from four points per tooth, two on the inner radius and two on the outer one.
void gear(SceneCtx& s, const Line& l) {
  const double x = l.num(0), y = l.num(1), r = l.num(2);
  const Rgb col = s.colour(l, 3);
  const int teeth = l.num(4, 8);
  std::vector<P> pts;
  for (int i = 0; i < teeth * 4; ++i) {
    // The angle step is a quarter of a tooth: 8 teeth give 32 points, 11.25 degrees apart. Points
    // 1 and 2 of each group reach r, points 0 and 3 stay at 0.78 * r, which gives flat-topped
    // teeth.
    const double a = (i / 4.0) * 2 * M_PI / teeth;
    const double rr = (i % 4 == 1 || i % 4 == 2) ? r : r * 0.78;
    pts.push_back(P(x + std::cos(a) * rr, y + std::sin(a) * rr));
  }
  // The hole is removed before drawing, so the background shows through it and it gets an outline
  // too.
  const Mask g = polygon(N, N, pts) - E(x, y, r * 0.25, r * 0.25);
  obj(s.c, g, col, Light::Sphere);
  s.c.fill((E(x, y, r * 0.5, r * 0.5) - E(x, y, r * 0.5 - 1, r * 0.5 - 1)) & g, darker(col, 0.3));
}

// Rotates points about pivot by deg degrees. QTransform applies the last added step first: the
// pivot is moved to the origin, the points are turned, then moved back. The list is taken by
// value, so the caller's points stay as they were.
std::vector<P> tilt(std::vector<P> pts, P pivot, double deg) {
  QTransform t;
  t.translate(pivot.x(), pivot.y());
  t.rotate(deg);
  t.translate(-pivot.x(), -pivot.y());
  for (auto& p : pts) p = t.map(p);
  return pts;
}

// Every piece is laid out upright and sent through tilt with the same pivot and angle, so the
// tower leans as one. A new piece must do the same or it will stand apart from the rest at a
// non-zero angle.
void lighthouse(SceneCtx& s, const Line& l) {
  const double x = l.num(0), y = l.num(1), h = l.num(2);
  const Rgb col = s.colour(l, 3, 0xF4F0E8), band = s.colour(l, 4, 0xD04040);
  const double deg = l.num(5, 0);
  const P pv(x, y);
  const double bw = h * 0.17, tw = h * 0.11;
  const Mask body =
      polygon(N, N, tilt({P(x - bw, y), P(x + bw, y), P(x + tw, y - h * 0.75), P(x - tw, y - h * 0.75)}, pv, deg));
  obj(s.c, body, col);
  // The bands cover 0.15 to 0.27 and 0.45 to 0.57 of the height. Each strip is far wider than the
  // tower and is cut to shape by body, so it follows the tapering sides.
  for (int i = 0; i < 2; ++i) {
    const double y0 = y - h * (0.15 + i * 0.3);
    s.c.fill(
        body & polygon(N, N,
                       tilt({P(x - h, y0), P(x + h, y0), P(x + h, y0 - h * 0.12), P(x - h, y0 - h * 0.12)}, pv, deg)),
        band);
  }
  const Mask room =
      polygon(N, N,
              tilt({P(x - tw, y - h * 0.75), P(x + tw, y - h * 0.75), P(x + tw, y - h * 0.9), P(x - tw, y - h * 0.9)},
                   pv, deg));
  obj(s.c, room, 0xFFE070, Light::Flat, 1);
  obj(s.c, polygon(N, N, tilt({P(x - tw - 1, y - h * 0.9), P(x + tw + 1, y - h * 0.9), P(x, y - h)}, pv, deg)), band);
}

void volcano(SceneCtx& s, const Line& l) {
  const double x = l.num(0), y = l.num(1), w = l.num(2), h = l.num(3);
  const Rgb col = s.colour(l, 4), lava = s.colour(l, 5, 0xFF7A30);
  // The two inner points at the top lie 2 rows lower than the rim, which forms the crater.
  const Mask m = Poly({P(x - w / 2, y), P(x - w * 0.12, y - h), P(x - w * 0.04, y - h + 2), P(x + w * 0.04, y - h + 2),
                       P(x + w * 0.12, y - h), P(x + w / 2, y)});
  const Ramp r = ramp_of(col);
  // Shades by hand instead of through obj, so the mountain has no outline. The first border moves
  // left by 0.1 column per row: 20 rows below the rim, r[3] ends at x - 2. The second lies near x
  // + 2, and bayer roughens it by up to about 3 columns.
  for (int yy = 0; yy < N; ++yy)
    for (int xx = 0; xx < N; ++xx)
      if (m.at(xx, yy))
        s.c.put(xx, yy, xx < x - (yy - (y - h)) * 0.1 ? r[3] : (xx < x + 2 + bayer(xx, yy) * 3 ? r[2] : r[1]));
  // Three streams start in the crater and spread outwards as they fall, the middle one lighter.
  // The intersection with m keeps them on the slopes.
  for (int i = -1; i <= 1; ++i)
    s.c.fill(curve(N, N, P(x + i * 2, y - h + 2), P(x + i * w * 0.1, y - h * 0.6),
                   P(x + i * w * 0.2, y - h * 0.25 + std::abs(i) * 3), 1) &
                 m,
             i ? lava : lighter(lava, 0.4));
  s.c.fill(E(x, y - h + 1, w * 0.08, 1.2), 0xFFE080);
}

// Throws n sparks upwards from (x, y), using two dice draws for each: direction, then distance.
void erupt(SceneCtx& s, const Line& l) {
  const double x = l.num(0), y = l.num(1);
  const int n = l.num(2);
  const Rgb col = s.colour(l, 3, 0xFFE070);
  for (int i = 0; i < n; ++i) {
    // The direction is straight up plus or minus 1.1 radians, about 63 degrees, and the distance
    // runs from 3 to 27. The d * d / 70 term below bends the flight down: 0.7 row at d = 7 but
    // over 10 rows at d = 27.
    const double a = -M_PI / 2 + (s.dice.unit() - 0.5) * 2.2, d = 3 + s.dice.unit() * 24;
    const int px = static_cast<int>(x + std::cos(a) * d), py = static_cast<int>(y + std::sin(a) * d + d * d / 70);
    // Every fourth spark is a small cross with a white centre. The rest are single cells, plain
    // for odd i and lighter for even i.
    if (i % 4 == 0) {
      s.c.fill(R(px - 1, py, 3, 1) | R(px, py - 1, 1, 3), col);
      s.c.put(px, py, 0xFFFFFF);
    } else {
      s.c.put(px, py, i % 2 ? col : lighter(col, 0.5));
    }
  }
}

// ---- inside ----

std::vector<Rgb> book_colours(const SceneCtx& s) {
  // An empty "books" list counts as absent, so the result always holds at least one colour.
  // Callers rely on this: they pass its size to the dice or divide by it.
  const auto it = s.pal.colours.find("books");
  if (it != s.pal.colours.end() && !it->second.empty()) return it->second;
  return {0xA03838, 0x3868A0, 0x3A8A5A, 0xC8A050, 0x8A5AA0, 0xD8C8A8};
}

// Fills the area from x0, y0 to x1, y1 with rows of random books. The upside flag hangs the books
// below their planks instead of standing them on top.
void shelves(SceneCtx& s, const Line& l) {
  const int y0 = l.num(0), y1 = l.num(1);
  const Rgb wood = s.colour(l, 2, 0x6A4428);
  const bool upside = l.num(3, 0) != 0;
  const int x0 = l.num(4, 0), x1 = l.num(5, N);
  const auto books = book_colours(s);
  s.c.fill(R(x0, y0, x1 - x0, y1 - y0), darker(wood, 0.55));
  // A row takes 9 cells: 8 for books and 1 for the plank. The + 1 lets the last plank lie on row
  // y1 itself: y0 = 0 and y1 = 26 give three rows, with planks at 8, 17 and 26.
  for (int py = y0; py + 9 <= y1 + 1; py += 9) {
    const int plank = upside ? py : py + 8;
    for (int x = x0 + 1; x < x1 - 1;) {
      const int w = 1 + s.dice.below(3), h = 5 + s.dice.below(3);
      const Rgb c = books[s.dice.below(static_cast<int>(books.size()))];
      // Books are 5 to 7 high, so of the 8 cells above or below the plank at least one stays free.
      // The dark line drawn next to the neighbouring plank lies there and isn't covered.
      const int top = upside ? plank + 1 : plank - h;
      s.c.fill(R(x, top, w, h), c);
      // The light row marks the end of the book away from the plank, which is the bottom one when
      // the shelf is upside down.
      s.c.fill(R(x, upside ? top + h - 1 : top, w, 1), lighter(c, 0.35));
      // A book one cell wide has no dark side, as that would cover its whole spine.
      if (w > 1) s.c.fill(R(x + w - 1, top, 1, h), darker(c, 0.3));
      x += w + (s.dice.below(6) == 0 ? 1 : 0);
    }
    s.c.fill(R(x0, plank, x1 - x0, 1), wood);
    s.c.fill(R(x0, plank + (upside ? -1 : 1), x1 - x0, 1), darker(wood, 0.3));
  }
  s.c.fill(R(x0, y0, 1, y1 - y0) | R(x1 - 1, y0, 1, y1 - y0), wood);
}

// Scatters n books in the air between rows y0 and y1, alternating closed and open ones.
void books(SceneCtx& s, const Line& l) {
  const int n = l.num(0), y0 = l.num(1, 4), y1 = l.num(2, 40);
  const auto cols = book_colours(s);
  for (int i = 0; i < n; ++i) {
    // Keeps x between 4 and N - 5, since an open book reaches 4 cells to either side and would
    // otherwise be cut off at the edge.
    const double x = 4 + s.dice.below(N - 8), y = s.dice.range(y0, y1);
    const Rgb c = cols[s.dice.below(static_cast<int>(cols.size()))];
    if (i % 2) {  // open, flapping
      obj(s.c, Poly({P(x - 4, y - 2), P(x, y), P(x + 4, y - 2), P(x + 4, y + 1), P(x, y + 3), P(x - 4, y + 1)}), c);
      s.c.fill(Poly({P(x - 3, y - 1), P(x, y + 1), P(x + 3, y - 1), P(x + 3, y), P(x, y + 2), P(x - 3, y)}), 0xF4EAD0);
    } else {
      obj(s.c, R(x - 3, y - 2, 6, 4), c);
      s.c.fill(R(x + 2, y - 1, 1, 2), 0xF4EAD0);
    }
  }
}

// Here (x, y) is the top left corner of the pane, unlike the house, which is placed by its foot.
// The frame goes down first, one cell larger all round, and the sky then covers all but its
// border.
void window(SceneCtx& s, const Line& l) {
  const double x = l.num(0), y = l.num(1), w = l.num(2), h = l.num(3);
  const Rgb sky = s.colour(l, 4, "sky", 0x78C8F0), frame = s.colour(l, 5, 0x6A4428);
  obj(s.c, R(x - 1, y - 1, w + 2, h + 2), frame);
  s.c.gradient(R(x, y, w, h), sky, lighter(sky, 0.45), static_cast<int>(y), static_cast<int>(y + h), 4);
  s.c.fill(R(x + w / 2, y, 1, h) | R(x, y + h / 2, w, 1), frame);
  s.c.fill(R(x + 1, y + 1, 1, 2), 0xFFFFFF);
}

void counter(SceneCtx& s, const Line& l) {
  const int y = l.num(0);
  const Rgb col = s.colour(l, 1, 0x8A5A34);
  s.c.fill(R(0, y, N, 2), lighter(col, 0.3));
  s.c.fill(R(0, y + 2, N, N - y), col);
  s.c.fill(R(0, y + 2, N, 1), darker(col, 0.35));
  for (int x = 4; x < N; x += 8) s.c.fill(R(x, y + 3, 1, N - y), darker(col, 0.2));
}

// Row y is the top of the plank and the items stand on it. Any word other than "jars" gives
// bottles.
void shelf(SceneCtx& s, const Line& l) {
  const double x = l.num(0), y = l.num(1), w = l.num(2);
  const Rgb wood = s.colour(l, 3, 0x6A4428);
  const std::string what = l.word(4, "bottles");
  const auto cols = book_colours(s);
  // Items stand 5 apart, and one is added only while it has room: w = 20 gives four, at x + 2, 7,
  // 12 and 17.
  for (int i = 0; i * 5 + 3 < w; ++i) {
    const double bx = x + 2 + i * 5;
    // The colour follows from the position and not from the dice, so adding a shelf doesn't
    // disturb later random draws. With the six default colours the step of 5 passes through all of
    // them before repeating.
    const Rgb c = cols[(i * 5 + static_cast<int>(x) / 3 + static_cast<int>(y)) % cols.size()];
    if (what == "jars") {
      obj(s.c, R(bx - 1, y - 5, 4, 5), c, Light::Sphere);
      s.c.fill(R(bx - 1, y - 6, 4, 1), 0x8A6A4A);
    } else {
      obj(s.c, E(bx + 1, y - 2.5, 1.8, 2.2) | R(bx + 0.5, y - 6, 1, 2), c, Light::Sphere);
    }
  }
  obj(s.c, R(x, y, w, 2), wood);
}

// The head is on the left, with the taller board. The blanket starts at x + 11 and ends at x + w -
// 3, where the foot board begins, so w must be above 14 for any of it to show.
void bed(SceneCtx& s, const Line& l) {
  const double x = l.num(0), y = l.num(1), w = l.num(2);
  const Rgb col = s.colour(l, 3, 0x5A7AD0), wood = s.colour(l, 4, 0x8A5A34);
  obj(s.c, R(x, y - 12, 3, 13) | R(x + w - 3, y - 8, 3, 9), wood);
  obj(s.c, R(x + 2, y - 6, w - 4, 4), 0xF4F0E8);
  obj(s.c, E(x + 7, y - 8, 4, 2.2), 0xFFFFFF, Light::Sphere);
  obj(s.c, R(x + 11, y - 7, w - 14, 5), col, Light::Rim);
  s.c.fill(R(x + 11, y - 7, 1, 5), lighter(col, 0.4));
}

void table(SceneCtx& s, const Line& l) {
  const double x = l.num(0), y = l.num(1), w = l.num(2);
  const Rgb col = s.colour(l, 3, 0x8A5A34);
  obj(s.c, R(x + 2, y - 6, 2, 7) | R(x + w - 4, y - 6, 2, 7), darker(col, 0.2));
  obj(s.c, R(x, y - 8, w, 3), col);
}

// The glow blends with what is already on the canvas, so the command belongs after the background
// it should light up. The candle itself is drawn after its glow to keep its own colours.
void candle(SceneCtx& s, const Line& l) {
  const double x = l.num(0), y = l.num(1);
  const Rgb col = s.colour(l, 2, 0xF4ECD8);
  for (int yy = 0; yy < N; ++yy)
    for (int xx = 0; xx < N; ++xx) {
      // Distance from the flame in units of the glow radius, 10 cells. The bayer term thins the
      // glow outwards: at d = 0.5 any positive value passes, at d = 0.9 only those above 0.6.
      const double d = std::hypot(xx - x, yy - (y - 7)) / 10;
      if (d < 1 && (1 - d) * 0.6 + bayer(xx, yy) * 0.4 > 0.3) s.c.put(xx, yy, mix(s.c.get(xx, yy), 0xFFC860, 0.3));
    }
  obj(s.c, R(x - 1, y - 5, 3, 6), col);
  s.c.fill(E(x, y - 7, 1, 1.5), 0xFFB040);
  s.c.put(static_cast<int>(x), static_cast<int>(y - 7), 0xFFFFE0);
}

// x is the left edge and y the bottom row. The arch is a circle as wide as the door, and the
// rectangle starts at the circle's centre, so the top of the circle ends h above y.
void door(SceneCtx& s, const Line& l) {
  const double x = l.num(0), y = l.num(1), w = l.num(2), h = l.num(3);
  const Rgb col = s.colour(l, 4, 0x7A4A2A);
  obj(s.c, E(x + w / 2.0, y - h + w / 2.0, w / 2.0, w / 2.0) | R(x, y - h + w / 2.0, w + 1, h - w / 2.0 + 1), col);
  s.c.fill(R(x + w - 2, y - h / 2.0, 1, 1), 0xF0D060);
}

void path(SceneCtx& s, const Line& l) {
  const double x0 = l.num(0), y0 = l.num(1), w = l.num(2);
  const Rgb col = s.colour(l, 3, 0xD8C090);
  // Two cells wide at the far end (x0, y0), w wide at the bottom edge. The near end is fixed
  // around column 32, wherever x0 lies.
  const Mask m = Poly({P(x0 - 1, y0), P(x0 + 1, y0), P(32 + w / 2, N), P(32 - w / 2, N)});
  s.c.gradient(m, lighter(col, 0.1), col, static_cast<int>(y0), N, 3);
  // A mask minus its eroded self is its rim, so only the border of the path is darkened.
  s.c.fill(m - erode(m), darker(col, 0.2));
}

void rocks(SceneCtx& s, const Line& l) {
  const int n = l.num(0), y0 = l.num(1), y1 = l.num(2);
  const Rgb col = s.colour(l, 3, 0x8A8090);
  for (int i = 0; i < n; ++i) {
    // Rocks grow towards the viewer: 20 rows below y0 the radius is 3.9 plus up to 1.5 at random,
    // against 1.5 plus the same at y0. The part below row y is cut off next, for a flat base.
    const double x = s.dice.below(N), y = s.dice.range(y0, y1), r = 1.5 + (y - y0) * 0.12 + s.dice.unit() * 1.5;
    obj(s.c, E(x, y - r * 0.5, r * 1.3, r) - R(0, y + 1, N, N), col, Light::Sphere);
  }
}

void islands(SceneCtx& s, const Line& l) {
  const int n = l.num(0), y0 = l.num(1), y1 = l.num(2);
  const Rgb top = s.colour(l, 3, 0x7CC653), rock = s.colour(l, 4, 0x8A6A5A);
  for (int i = 0; i < n; ++i) {
    // One island per equal slot of the width, as in trees. The half width w is 4 to 8, and below
    // only islands of 7 or 8 are large enough for a tree.
    const double x = (i + 0.5) * N / n + s.dice.range(-3, 3), y = s.dice.range(y0, y1), w = 4 + s.dice.below(5);
    obj(s.c, Poly({P(x - w, y), P(x + w, y), P(x + w * 0.3, y + w * 0.9), P(x - w * 0.1, y + w * 1.3)}), rock);
    obj(s.c, E(x, y, w, 1.5), top, Light::Rim, 0.5);
    if (w > 6) one_tree(s, x - 2, y, "round", 7, top, kNone);
  }
}

void lamps(SceneCtx& s, const Line& l) {
  const int n = l.num(0), y = l.num(1);
  const Rgb col = s.colour(l, 2, 0x3A3040), light = s.colour(l, 3, 0xFFD870);
  for (int i = 0; i < n; ++i) {
    // Lower posts count as nearer and are taller: 10 high at row 30, 14 at row 50.
    const double x = (i + 0.5) * N / n + s.dice.range(-3, 3), yy = y + s.dice.range(-2, 2), h = 10 + (yy - 30) * 0.2;
    for (int py = 0; py < N; ++py)
      for (int px = 0; px < N; ++px) {
        // The glow is centred on the lamp head with a radius of 8. Each cell is read back before
        // mixing, so overlapping glows of neighbouring lamps add up.
        const double d = std::hypot(px - x, py - (yy - h)) / 8;
        if (d < 1 && (1 - d) * 0.7 + bayer(px, py) * 0.45 > 0.3) s.c.put(px, py, mix(s.c.get(px, py), light, 0.3));
      }
    s.c.fill(R(x, yy - h, 1, h + 1), col);
    obj(s.c, R(x - 1, yy - h - 2, 3, 3), light, Light::Flat, 1);
  }
}

// ---- small things ----

void thing(Canvas& c, double x, double y, double sz, const std::string& kind, Rgb col) {
  // Most measures use half the size. The meaning of (x, y) depends on the kind: a star, gear or
  // letter is centred on it, while a cup, flower or keyhole stands on it.
  const double h = sz / 2;
  if (kind == "letter") {
    const Mask env = R(x - h, y - h * 0.65, sz, sz * 0.65);
    obj(c, env, col != kNone ? col : 0xF8F4E8, Light::Flat);
    c.fill(line(N, N, x - h, y - h * 0.65, x, y, 1) | line(N, N, x + h - 1, y - h * 0.65, x, y, 1),
           darker(col != kNone ? col : 0xF8F4E8, 0.3));
    c.fill(E(x, y - 0.5, 1.5, 1.5), 0xD03040);
  } else if (kind == "key") {
    const Rgb g = col != kNone ? col : 0xF0C040;
    // The hole is cut from the ring before the shaft is joined on, so the subtraction can't touch
    // the shaft.
    obj(c,
        (E(x - h * 0.5, y, h * 0.45, h * 0.45) - E(x - h * 0.5, y, h * 0.18, h * 0.18)) |
            R(x - h * 0.1, y - 1, h * 1.1, 2) | R(x + h * 0.6, y, 2, h * 0.45),
        g, Light::Rim);
  } else if (kind == "teacup") {
    const Rgb cc = col != kNone ? col : 0xF4F0F8;
    obj(c, E(x, y, h * 1.1, h * 0.25), cc, Light::Flat);
    // The handle comes before the bowl, which covers the inner part of the ring and leaves only
    // the outer loop showing.
    obj(c, E(x + h * 0.75, y - h * 0.45, h * 0.3, h * 0.3) - E(x + h * 0.75, y - h * 0.45, h * 0.12, h * 0.12), cc);
    obj(c, E(x, y - h * 0.55, h * 0.75, h * 0.55) - R(0, 0, N, y - h * 0.8), cc, Light::Sphere);
    c.fill(E(x, y - h * 0.8, h * 0.6, h * 0.15), 0xB06A30);
    for (int i = 0; i < 2; ++i)
      c.fill(curve(N, N, P(x - 1 + i * 3, y - h * 1.0), P(x - 3 + i * 3, y - h * 1.5), P(x + i * 3, y - h * 2.0), 1),
             0xF8F8F8);
  } else if (kind == "pebble") {
    // The base colour can be chosen, but the eyes and mouth drawn over it are always dark.
    const Mask m = E(x, y - h * 0.55, h * 0.8, h * 0.6);
    obj(c, m, col != kNone ? col : 0x9A9AA8, Light::Sphere);
    c.fill(R(x - h * 0.35, y - h * 0.65, 1, 2) | R(x + h * 0.25, y - h * 0.65, 1, 2), 0x202028);
    c.fill(R(x - 1, y - h * 0.3, 3, 1), 0x202028);
  } else if (kind == "book") {
    obj(c, R(x - h, y - h * 0.7, sz, sz * 0.7), col != kNone ? col : 0xA03838);
    c.fill(R(x + h - 2, y - h * 0.7 + 1, 1, sz * 0.7 - 2), 0xF4EAD0);
  } else if (kind == "openbook") {
    const Rgb cc = col != kNone ? col : 0x6A3A8A;
    obj(c,
        Poly({P(x - h, y - h * 0.5), P(x, y - h * 0.2), P(x + h, y - h * 0.5), P(x + h, y + h * 0.2), P(x, y + h * 0.5),
              P(x - h, y + h * 0.2)}),
        cc);
    c.fill(Poly({P(x - h + 1, y - h * 0.4), P(x, y - h * 0.1), P(x + h - 1, y - h * 0.4), P(x + h - 1, y + h * 0.1),
                 P(x, y + h * 0.4), P(x - h + 1, y + h * 0.1)}),
           0xF8F0D8);
    c.fill(line(N, N, x, y - h * 0.1, x, y + h * 0.4, 1), 0xC8B890);
  } else if (kind == "heart") {
    const Rgb cc = col != kNone ? col : 0xF04A6A;
    obj(c,
        E(x - h * 0.45, y - h * 0.35, h * 0.5, h * 0.5) | E(x + h * 0.45, y - h * 0.35, h * 0.5, h * 0.5) |
            Poly({P(x - h * 0.95, y - h * 0.2), P(x + h * 0.95, y - h * 0.2), P(x, y + h * 0.8)}),
        cc, Light::Sphere);
  } else if (kind == "drop") {
    const Rgb cc = col != kNone ? col : 0x8AD0FF;
    obj(c,
        E(x, y, h * 0.6, h * 0.6) |
            Poly({P(x - h * 0.55, y - h * 0.2), P(x, y - h * 1.3), P(x + h * 0.55, y - h * 0.2)}),
        cc, Light::Sphere);
    c.put(static_cast<int>(x - h * 0.25), static_cast<int>(y - h * 0.2), 0xFFFFFF);
  } else if (kind == "keyhole") {
    obj(c, R(x - h, y - sz, sz, sz), col != kNone ? col : 0xC0A060);
    c.fill(E(x, y - h * 1.2, h * 0.25, h * 0.25) | Poly({P(x - h * 0.15, y - h * 1.1), P(x + h * 0.15, y - h * 1.1),
                                                         P(x + h * 0.3, y - h * 0.3), P(x - h * 0.3, y - h * 0.3)}),
           0x101018);
  } else if (kind == "shell") {
    const Rgb cc = col != kNone ? col : 0xF8C8B0;
    const Mask m = E(x, y - h * 0.4, h * 0.9, h * 0.75) - R(0, y - h * 0.1, N, N);
    obj(c, m | Poly({P(x - h * 0.3, y - h * 0.15), P(x + h * 0.3, y - h * 0.15), P(x, y + h * 0.2)}), cc,
        Light::Sphere);
    for (int i = -1; i <= 1; ++i) c.fill(line(N, N, x, y, x + i * h * 0.6, y - h * 0.9, 1) & m, darker(cc, 0.25));
  } else if (kind == "star") {
    std::vector<P> pts;
    // Ten points 36 degrees apart, alternating between h and 0.45 * h. Starting at -90 degrees
    // makes the first tip point straight up.
    for (int i = 0; i < 10; ++i) {
      const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? h * 0.45 : h;
      pts.push_back(P(x + std::cos(a) * r, y + std::sin(a) * r));
    }
    obj(c, polygon(N, N, pts), col != kNone ? col : 0xFFD850, Light::Sphere, 0.4);
  } else if (kind == "cup") {
    obj(c, Poly({P(x - h * 0.6, y - h), P(x + h * 0.6, y - h), P(x + h * 0.4, y), P(x - h * 0.4, y)}),
        col != kNone ? col : 0xE0E0F0, Light::Rim);
  } else if (kind == "bottle") {
    obj(c, E(x, y - h * 0.5, h * 0.5, h * 0.55) | R(x - h * 0.15, y - h * 1.3, h * 0.3 + 1, h * 0.6),
        col != kNone ? col : 0x60C0F0, Light::Sphere);
  } else if (kind == "gear") {
    std::vector<P> pts;
    // The same tooth profile as the gear command, fixed at 8 teeth: 8 times 4 makes the 32 points.
    for (int i = 0; i < 32; ++i) {
      const double a = (i / 4.0) * 2 * M_PI / 8;
      pts.push_back(P(x + std::cos(a) * ((i % 4 == 1 || i % 4 == 2) ? h : h * 0.78),
                      y + std::sin(a) * ((i % 4 == 1 || i % 4 == 2) ? h : h * 0.78)));
    }
    obj(c, polygon(N, N, pts) - E(x, y, h * 0.25, h * 0.25), col != kNone ? col : 0xC8A050, Light::Sphere);
  } else if (kind == "flower") {
    // Only the stem grows with the size; the five petals stay one cell in radius, 1.6 cells from
    // the centre.
    c.fill(R(x, y - h, 1, h + 1), 0x4A8A3A);
    for (int i = 0; i < 5; ++i) {
      const double a = i * 2 * M_PI / 5;
      c.fill(E(x + std::cos(a) * 1.6, y - h + std::sin(a) * 1.6, 1, 1), col != kNone ? col : 0xF8A0C0);
    }
    c.put(static_cast<int>(x), static_cast<int>(y - h), 0xFFE060);
  } else if (kind == "lantern") {
    obj(c, R(x - h * 0.45, y - sz * 0.8, h * 0.9 + 1, sz * 0.6), col != kNone ? col : 0xFFD870, Light::Flat, 1);
    c.fill(R(x - h * 0.55, y - sz * 0.85, h * 1.1 + 1, 1) | R(x - h * 0.55, y - sz * 0.2, h * 1.1 + 1, 1), 0x40303A);
  } else {
    // There is no Line here to report against, so the error is thrown and thing_cmd and things
    // pass its text to the fail of their line.
    throw ArtError("unknown thing \"" + kind + "\"");
  }
}

void thing_cmd(SceneCtx& s, const Line& l) {
  try {
    thing(s.c, l.num(0), l.num(1), l.num(2), l.word(3), s.colour(l, 4, kNone));
  } catch (const ArtError& e) {
    l.fail(e.what());
  }
}

// Places n copies of one kind in equal slots across the width. Kind and colour are looked up
// inside the loop, so with n = 0 a wrong one goes unnoticed.
void things(SceneCtx& s, const Line& l) {
  const int n = l.num(0), y0 = l.num(1), y1 = l.num(2), sz = l.num(3);
  for (int i = 0; i < n; ++i) {
    const double x = (i + 0.5) * N / n + s.dice.range(-3, 3), y = s.dice.range(y0, y1);
    try {
      // Items nearer the top are smaller: 0.7 of sz at y0, full size at y1, so halfway gives 0.85.
      // Equal rows give full size without dividing by zero.
      thing(s.c, x, y, sz * (y1 > y0 ? 0.7 + 0.3 * (y - y0) / (y1 - y0) : 1.0), l.word(4), s.colour(l, 5, kNone));
    } catch (const ArtError& e) {
      l.fail(e.what());
    }
  }
}

// ---- people ----

void figure(SceneCtx& s, const Line& l) {
  // (x, y) is the point between the feet and h the full height. Only "old" and "back" are treated
  // specially; any other kind gives a figure facing the viewer.
  const double x = l.num(0), y = l.num(1), h = l.num(2);
  const std::string kind = l.word(3);
  const Rgb cloth = s.colour(l, 4, 0x5A7AD0), hair = s.colour(l, 5, 0x6A3A2A);
  const Rgb skin = s.colour(l, 6, 0xF6D2B0);
  Canvas& c = s.c;
  const double hr = h * 0.2;
  // Puts the top of the head at y - h: for h = 30 the head radius is 6 and its centre lies 24
  // above y.
  const double hy = y - h + hr;
  // One outline tone, taken from the cloth, serves skin, hair and clothes alike. That is why part
  // is used here instead of obj, which outlines each piece in its own colour.
  const Rgb ink = darker(cloth, 0.7);
  auto part = [&](const Mask& m, Rgb col, Light li = Light::Rim) { c.part(m, ramp_of(col), ink, li); };
  // The whole figure is drawn here, with the head a tenth of h lower, and the return skips the
  // upright body below.
  if (kind == "old") {  // bent, with a stick and a bun
    part(line(N, N, x + h * 0.3, y, x + h * 0.25, y - h * 0.55, 1), 0x7A5234);
    part(Poly({P(x - h * 0.25, y - h * 0.62), P(x + h * 0.15, y - h * 0.62), P(x + h * 0.3, y), P(x - h * 0.3, y)}),
         cloth);
    part(E(x - h * 0.02, hy + h * 0.1, hr, hr), skin, Light::Sphere);
    part(E(x + hr * 0.2, hy + h * 0.1 - hr * 0.4, hr * 1.05, hr * 0.7) - R(0, hy + h * 0.1, N, N), hair, Light::Sphere);
    part(E(x + hr * 0.6, hy + h * 0.1 - hr * 1.1, hr * 0.5, hr * 0.45), hair, Light::Sphere);
    c.put(static_cast<int>(x - hr * 0.4), static_cast<int>(hy + h * 0.12), 0x202020);
    return;
  }
  // Legs, dress, arms, head.
  part(R(x - h * 0.13, y - h * 0.2, 2, h * 0.2 + 1) | R(x + h * 0.13 - 1, y - h * 0.2, 2, h * 0.2 + 1),
       darker(cloth, 0.35));
  // Drawn after the legs and before arms and head, so the dress hides the tops of the legs and the
  // arms lie over it.
  part(Poly({P(x - h * 0.16, y - h * 0.68), P(x + h * 0.16, y - h * 0.68), P(x + h * 0.3, y - h * 0.18),
             P(x - h * 0.3, y - h * 0.18)}),
       cloth);
  part(R(x - h * 0.27, y - h * 0.64, 2, h * 0.3) | R(x + h * 0.27 - 1, y - h * 0.64, 2, h * 0.3),
       kind == "back" ? cloth : skin);
  if (kind == "back") {  // the heroine seen from behind: all hair, a ponytail
    part(E(x, hy, hr, hr * 1.05), hair, Light::Sphere);
    part(curve(N, N, P(x + hr * 0.3, hy + hr * 0.4), P(x + hr * 1.6, hy + hr * 1.0), P(x + hr * 0.8, hy + hr * 2.5), 2),
         hair);
    c.fill(R(x - 1, hy + hr * 0.3, 3, 1), 0xF05A7A);
  } else {
    part(E(x, hy, hr, hr * 1.05), skin, Light::Sphere);
    // Cutting the hair off just above the middle of the head leaves the face free for the two eyes
    // set below that line.
    part(E(x, hy - hr * 0.35, hr * 1.1, hr * 0.8) - R(0, hy - hr * 0.05, N, N), hair, Light::Sphere);
    c.put(static_cast<int>(x - hr * 0.4), static_cast<int>(hy + hr * 0.2), 0x202020);
    c.put(static_cast<int>(x + hr * 0.4), static_cast<int>(hy + hr * 0.2), 0x202020);
  }
}

// ---- creatures ----

// A creature stands with its feet at (x, y); `flip` turns it to face the other way.
void place_look(SceneCtx& s, const Look& look, double x, double y, bool flip = false) {
  // The creature is rendered on a canvas of its own, so it can be mirrored as a whole before it
  // reaches the scene.
  Canvas cr = creature(look);
  if (flip) {
    Canvas turned(cr.w(), cr.h());
    // Only covered cells are copied; the others stay uncovered in the mirrored canvas and don't
    // hide the scene behind the creature.
    for (int yy = 0; yy < cr.h(); ++yy)
      for (int xx = 0; xx < cr.w(); ++xx)
        if (cr.covered(xx, yy)) turned.put(cr.w() - 1 - xx, yy, cr.get(xx, yy));
    cr = turned;
  }
  // Column 32 and row 60 of the creature's canvas land on (x, y): for (40, 50) it is pasted at (8,
  // -10). lround treats negative offsets like positive ones, where a plain cast would pull them
  // towards zero.
  s.c.blit(cr, static_cast<int>(std::lround(x - 32)), static_cast<int>(std::lround(y - 60)));
}

// The key=value settings of a creature line from argument `from` on: colours, eyes, mouth,
// feats (comma-separated, added), nofeats (taken away) and flip=yes. Returns whether to flip.
bool look_settings(SceneCtx& s, const Line& l, size_t from, Look& look) {
  bool flip = false;
  auto words = [](const std::string& val) {
    std::vector<std::string> out;
    size_t start = 0;
    // The <= lets an empty value or a trailing comma yield one empty word: "a," becomes "a" and
    // "".
    while (start <= val.size()) {
      const auto comma = val.find(',', start);
      out.push_back(val.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    return out;
  };
  // Settings apply from left to right and a later one wins, so nofeats= removes what an earlier
  // feats= added as well as what the look already had.
  for (size_t i = from; i < l.args.size(); ++i) {
    const std::string& a = l.args[i];
    const auto eq = a.find('=');
    if (eq == std::string::npos) l.fail("expected key=value, got \"" + a + "\"");
    const std::string key = a.substr(0, eq), val = a.substr(eq + 1);
    // Called only for the colour keys, so values such as eyes= aren't looked up in the palette.
    // The dereference relies on l.fail not returning.
    auto col = [&] {
      const auto c = s.pal.resolve(val);
      if (!c) l.fail("\"" + val + "\" is not a colour");
      return *c;
    };
    if (key == "body") look.body = col();
    else if (key == "second") look.second = col();
    else if (key == "accent") look.accent = col();
    else if (key == "eye") look.eye = col();
    else if (key == "skin") look.skin = col();
    else if (key == "eyes") look.eyes = val;
    else if (key == "mouth") look.mouth = val;
    else if (key == "feats") {
      for (const auto& f : words(val)) look.feats.insert(f);
    } else if (key == "nofeats") {
      for (const auto& f : words(val)) look.feats.erase(f);
    } else if (key == "flip") flip = val == "yes";
    else l.fail("unknown creature setting \"" + key + "\"");
  }
  return flip;
}

// Arguments: x, y, size, plan, then key=value settings. Defaults such as the eyes are set before
// look_settings runs, so the line can override them.
void creature_cmd(SceneCtx& s, const Line& l) {
  Look look;
  // The seed is hashed from l.where and not drawn from s.dice, so adding a creature leaves the
  // random draws of later commands unchanged.
  look.seed = hash_name(l.where);
  look.size = l.num(2);
  look.ink = s.pal.resolve("ink").value_or(0x1A1420);
  const std::string plan = l.word(3);
  const auto colon = plan.find(':');
  // "name:3" splits into plan "name" and variant 3. Without a colon substr takes the whole word
  // and the variant keeps its default; atoi turns text that isn't a number into 0.
  look.plan = plan.substr(0, colon);
  if (colon != std::string::npos) look.variant = std::atoi(plan.c_str() + colon + 1);
  look.eyes = "cute";
  const bool flip = look_settings(s, l, 4, look);
  place_look(s, look, l.num(0), l.num(1), flip);
}

void enemy_cmd(SceneCtx& s, const Line& l) {
  const int n = l.num(0);
  if (n < 0 || n >= 150) l.fail("enemy number out of 0..149");
  Look look = enemy_look(s.book, n);
  // Argument 3 is read as the size whenever present, so a line with settings must give the size
  // before them.
  if (l.args.size() > 3) look.size = l.num(3);
  const bool flip = look_settings(s, l, 4, look);
  place_look(s, look, l.num(1), l.num(2), flip);
}

void being_cmd(SceneCtx& s, const Line& l) {
  const Entry* e = s.book.find(l.word(0), l.word(1));
  if (!e) l.fail("no recipe \"" + l.word(0) + " " + l.word(1) + "\"");
  const Line* land = e->find("land");
  // A land set in the recipe itself takes precedence over the land of the scene the being stands
  // in.
  Look look = recipe_look(s.book, *e, land ? land->num(0) : s.land);
  if (l.args.size() > 4) look.size = l.num(4);
  const bool flip = look_settings(s, l, 5, look);
  place_look(s, look, l.num(2), l.num(3), flip);
}

// ---- shapes ----

void rect_cmd(SceneCtx& s, const Line& l) { s.c.fill(R(l.num(0), l.num(1), l.num(2), l.num(3)), s.colour(l, 4)); }
void disc_cmd(SceneCtx& s, const Line& l) {
  const Mask m = E(l.num(0), l.num(1), l.num(2), l.num(3, l.num(2)));
  // With "shaded" as sixth argument the disc is lit as a sphere and outlined; otherwise it is a
  // flat fill.
  if (l.args.size() > 5 && l.word(5) == "shaded") obj(s.c, m, s.colour(l, 4), Light::Sphere);
  else s.c.fill(m, s.colour(l, 4));
}
void line_cmd(SceneCtx& s, const Line& l) {
  s.c.fill(line(N, N, l.num(0), l.num(1), l.num(2), l.num(3), l.num(5, 1)), s.colour(l, 4));
}
void poly_cmd(SceneCtx& s, const Line& l) {
  std::vector<P> pts;
  // The colour comes first and the points follow in pairs, so a triangle takes 7 arguments. The i
  // + 1 test keeps the loop from reading past the last complete pair.
  for (size_t i = 1; i + 1 < l.args.size(); i += 2) pts.push_back(P(l.num(i), l.num(i + 1)));
  if (pts.size() < 3) l.fail("a polygon needs a colour and at least three points");
  obj(s.c, polygon(N, N, pts), s.colour(l, 0));
}

// ---- nesting ----

void map_cmd(SceneCtx& s, const Line& l);
void place_cmd(SceneCtx& s, const Line& l);

// Runs another recipe on the same canvas, in the same coordinates, as if its lines stood here, but
// with its own land, palette and dice.
void nested(SceneCtx& s, const Line& l, const std::string& kind) {
  // Stops recipes that include themselves or each other: every level adds 1 to depth, and a call
  // from depth 4 fails instead of recursing on.
  if (s.depth > 3) l.fail("recipes include each other too deeply");
  // `@` names the scene's own land.
  const std::string id = l.word(0) == "@" ? std::to_string(s.land) : l.word(0);
  const Entry* e = s.book.find(kind, id);
  if (!e) l.fail("no recipe \"" + kind + " " + id + "\"");
  const Line* land = e->find("land");
  const int pl = land ? land->num(0) : s.land;
  const Palette pal = s.book.palette(pl);
  // Seeding the dice from kind and id makes a recipe draw the same random choices wherever it is
  // included, and the outer scene's dice don't advance.
  SceneCtx inner{s.c, s.book, pal, Dice(hash_name(kind + e->id)), pl, s.depth + 1};
  run_scene(inner, *e);
}

void map_cmd(SceneCtx& s, const Line& l) { nested(s, l, "map"); }
void place_cmd(SceneCtx& s, const Line& l) { nested(s, l, "place"); }

}  // namespace

// Adds this group's commands to a shared table. Assignment through [] replaces an earlier entry of
// the same name without notice, so names must be unique across the groups.
void add_prop_commands(CommandTable& t) {
  t["tree"] = tree;
  t["trees"] = trees;
  t["house"] = house;
  t["town"] = town;
  t["tower"] = tower;
  t["gear"] = gear;
  t["lighthouse"] = lighthouse;
  t["volcano"] = volcano;
  t["erupt"] = erupt;
  t["shelves"] = shelves;
  t["books"] = books;
  t["window"] = window;
  t["counter"] = counter;
  t["shelf"] = shelf;
  t["bed"] = bed;
  t["table"] = table;
  t["candle"] = candle;
  t["door"] = door;
  t["path"] = path;
  t["rocks"] = rocks;
  t["islands"] = islands;
  t["lamps"] = lamps;
  t["thing"] = thing_cmd;
  t["things"] = things;
  t["figure"] = figure;
  t["creature"] = creature_cmd;
  t["enemy"] = enemy_cmd;
  t["being"] = being_cmd;
  t["rect"] = rect_cmd;
  t["disc"] = disc_cmd;
  t["line"] = line_cmd;
  t["poly"] = poly_cmd;
  t["map"] = map_cmd;
  t["place"] = place_cmd;
}

const CommandTable& scene_commands() {
  // Built once, on the first call, and constant from then on. A group added later wins if two use
  // the same name.
  static const CommandTable table = [] {
    CommandTable t;
    add_land_commands(t);
    add_prop_commands(t);
    add_sprite_commands(t);
    add_face_commands(t);
    return t;
  }();
  return table;
}

// These keys sit among a recipe's lines but draw nothing. A new setting must be listed here, or
// run_scene will reject it as an unknown command.
bool is_setting(const std::string& key) {
  static const std::set<std::string> kSettings = {"land", "like", "hue", "seed"};
  return kSettings.count(key) > 0;
}

// Lines run in the order written and paint over each other, so backgrounds must come first. If a
// line fails, what earlier lines drew is already on the canvas.
void run_scene(SceneCtx& ctx, const Entry& e) {
  const auto& table = scene_commands();
  for (const auto& l : e.lines) {
    if (is_setting(l.key)) continue;
    const auto it = table.find(l.key);
    if (it == table.end()) l.fail("unknown scene command");
    it->second(ctx, l);
  }
}

// For a required colour: the word may be #RRGGBB or a palette name, and anything else fails the
// line.
Rgb SceneCtx::colour(const Line& l, size_t i) const {
  const auto rgb = pal.resolve(l.word(i));
  if (!rgb) l.fail("\"" + l.word(i) + "\" is neither #RRGGBB nor a colour of the land's palette");
  return *rgb;
}
// The fallback applies only when the argument is missing; one that is present but wrong still
// fails. It is returned unchecked, which lets callers pass kNone.
Rgb SceneCtx::colour(const Line& l, size_t i, Rgb fallback) const {
  return i < l.args.size() ? colour(l, i) : fallback;
}
// Order of choice: the argument, then the land's palette entry, then the fixed fallback. This is
// how trees, houses and skies take on the land's colours by default.
Rgb SceneCtx::colour(const Line& l, size_t i, const std::string& palette_name, Rgb fallback) const {
  if (i < l.args.size()) return colour(l, i);
  return pal.resolve(palette_name).value_or(fallback);
}

}  // namespace holon::art
