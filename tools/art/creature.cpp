// Creatures: the face and the features every body plan shares, and how an enemy's name,
// element, land and slot choose its look.
#include "art/creature.h"

#include <algorithm>
#include <cmath>

#include "art/kit.h"

namespace holon::art {
namespace {

using P = QPointF;

// Element colours: 0 none, 1 sun, 2 moon, 3 holy, 4 evil.
constexpr Rgb kElementTint[5] = {0x000000, 0xFF8A30, 0x6A8CFF, 0xFFF0B0, 0x8A2CB0};
// Indexed by element like kElementTint, so both tables need an entry for the same five values.
constexpr Rgb kElementIris[5] = {0x3A2A40, 0xE08A10, 0x5AA0E8, 0xD0A020, 0xE02838};
constexpr Rgb kGold = 0xF2C23A;

}  // namespace

// The colour ramps are worked out once here from the look, and the dice start from its seed. main
// begins as a mask of the canvas size; patterns and the extra eyes later read it as the body's
// area.
Kit::Kit(Canvas& canvas, const Look& look)
    : c(canvas),
      L(look),
      body(ramp_of(look.body)),
      second(ramp_of(look.second)),
      accent(ramp_of(look.accent)),
      skin(ramp_of(look.skin)),
      ink(look.ink),
      dice(look.seed),
      main(canvas.w(), canvas.h()) {}

// Position and size are rounded separately, not the far edge, so a part keeps its width wherever
// it lands: x 10.5 with w 1 gives column 11, one pixel wide.
Mask Kit::R(double x, double y, double w, double h) const {
  return rect(W(), H(), static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
              static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
}

Mask Kit::Poly(std::initializer_list<QPointF> pts) const { return polygon(W(), H(), std::vector<QPointF>(pts)); }

// Draws one eye of size e centred on x, y. Sizes of 1 or less become dots whatever the style, as
// there is no room for an iris. A style that matches no branch ends up as the cute eye at the
// bottom.
void Kit::eye_at(double x, double y, int e, const std::string& style, bool left) {
  const double toward = left ? 0.6 : -0.6;  // pupils look a little inward
  if (style == "dots" || e <= 1) {
    // The lower bounds keep a tiny eye visible: e = 1 would give radii 0.45 and 0.75, and gets 0.5
    // and 0.8.
    const Mask m = E(x, y, std::max(0.5, e * 0.45), std::max(0.8, e * 0.75));
    fill(m, ink);
    if (e >= 2) fill(R(x - 1, y - e * 0.5, 1, 1) & m, 0xFFFFFF);
    return;
  }
  if (style == "sleepy") {
    fill(Cv(P(x - e, y), P(x, y + e * 0.9), P(x + e, y), 1), ink);
    return;
  }
  if (style == "glow") {
    const Mask m = E(x, y, e * 0.8, e * 0.6);
    // Growing the mask and taking the mask away leaves a rim outside the eye, so the ink does not
    // eat into the coloured area.
    fill(dilate(m) - m, ink);
    fill(m, L.eye);
    fill(E(x, y, 0.5, 0.4), lighter(L.eye, 0.7));
    return;
  }
  if (style == "hollow") {
    const Mask m = E(x, y, e * 0.75, e * 1.1);
    fill(m, ink);
    // The pupil lies on solid ink, so it has to be light: white for this one dark eye colour,
    // otherwise the eye colour lightened.
    fill(E(x + toward * 0.5, y + e * 0.3, 0.6, 0.6), L.eye == 0x302030 ? 0xFFFFFF : lighter(L.eye, 0.3));
    return;
  }
  // cute and angry: white, iris, pupil, glint.
  const double rx = e * 0.72, ry = e * 1.05;
  // Size 4 gives radii 2.88 and 4.2, a tall oval. The layers below go from back to front, and
  // those inside the eye are cut to this mask so that the inward shift cannot spill over the rim.
  const Mask white = E(x, y, rx, ry);
  fill(dilate(white) - white, ink);
  fill(white, 0xFFFFFF);
  const Mask iris = E(x + toward, y + e * 0.25, rx * 0.8, ry * 0.72) & white;
  fill(iris, L.eye);
  fill(E(x + toward, y + e * 0.3, std::max(0.4, rx * 0.3), std::max(0.5, ry * 0.3)) & white, ink);
  fill(R(x - rx * 0.4, y - ry * 0.4, 1, 1) & white, 0xFFFFFF);
  if (style == "angry") {
    // s mirrors the x offsets. For the left eye the brow runs from the upper left down to the
    // lower right; for the right eye it is the reverse.
    const double s = left ? 1 : -1;  // brows slope down toward the middle
    const Mask brow = Ln(x - s * rx * 1.5, y - ry * 1.35, x + s * rx * 1.2, y - ry * 0.35, e >= 3 ? 2 : 1);
    // The polygon blackens the part of the white above the brow, giving a cut-off upper lid;
    // without it white would show over the brow.
    fill(brow | (white & Poly({P(x - s * rx * 1.6, y - ry * 1.6), P(x + s * rx * 1.4, y - ry * 0.5),
                               P(x + s * rx * 1.4, y - ry * 2)})),
         ink);
    fill(brow, ink);
  }
}

// Needs the face that the body plan has set up. When eyes_done is set, nothing is added.
void Kit::draw_eyes() {
  if (face.eyes_done) return;
  const std::string& st = L.eyes;
  const double x = face.x, y = face.y;
  // With almost no spacing two eyes would fall on each other, so a single one is drawn in the
  // middle, one size larger but at most 4.
  if (st == "cyclops" || face.spacing <= 0.5) {
    eye_at(x, y, std::min(4, face.eye + 1), st == "cyclops" ? "cute" : st, true);
    return;
  }
  if (st == "many") {
    const Mask room = erode(main, 2);
    eye_at(x - face.spacing / 2, y, face.eye, "cute", true);
    eye_at(x + face.spacing / 2, y, face.eye, "cute", false);
    // Works on a copy, so the number of tries spent here does not shift the rolls that the kit's
    // own dice give afterwards.
    Dice d = dice;
    int placed = 0;
    for (int tries = 0; tries < 60 && placed < 3; ++tries) {
      const int ex = d.below(W()), ey = d.below(H());
      // Keeps extra eyes inside the shrunken body and away from the main pair. With a spacing of
      // 10, spots less than 12 columns and 5 rows from the face centre are refused.
      if (!room.at(ex, ey) || (std::abs(ex - x) < face.spacing * 0.9 + 3 && std::abs(ey - y) < 5)) continue;
      if (!c.covered(ex, ey) || c.get(ex, ey) == 0xFFFFFF || c.get(ex, ey) == ink) continue;
      // Any white or ink within three pixels rules the spot out. Eyes leave such pixels behind, so
      // this also keeps the extra ones apart. Sixty tries may therefore place fewer than three.
      bool clear = true;
      for (int dy = -3; dy <= 3 && clear; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
          if (c.get(ex + dx, ey + dy) == 0xFFFFFF || c.get(ex + dx, ey + dy) == ink) clear = false;
      if (!clear) continue;
      // Eyes left of the face centre count as left ones, so their pupils look toward the middle.
      eye_at(ex, ey, std::max(1, face.eye - 1), "cute", ex < x);
      ++placed;
    }
    return;
  }
  eye_at(x - face.spacing / 2, y, face.eye, st, true);
  eye_at(x + face.spacing / 2, y, face.eye, st, false);
}

// A half-width of at least 1.5 keeps the mouth visible on a small face. Styles without a branch of
// their own get the smile, to which fangs and tongue add their details.
void Kit::draw_mouth() {
  if (face.mouth_done || L.mouth == "none") return;
  const double x = face.x, y = face.mouth_y, w = std::max(1.5, face.mouth_w);
  const std::string& st = L.mouth;
  if (st == "grin" || st == "zigzag") {
    // Subtracting everything above y leaves the lower half of the ellipse, and the bar then closes
    // it with a straight upper lip.
    const Mask m = E(x, y, w * 1.1, w * 0.7) - R(0, 0, 64, y);
    fill(m | R(x - w * 1.1, y, w * 2.2 + 1, 1), ink);
    // A grin has a single row of teeth under the lip; zigzag puts separate teeth two pixels apart,
    // allowed to reach slightly past the mouth.
    if (st == "grin") fill(R(x - w * 0.8, y + 1, w * 1.6 + 1, 1) & m, 0xFFFFFF);
    else
      for (int i = static_cast<int>(-w); i <= w; i += 2) fill(R(x + i, y, 1, 2) & dilate(m), 0xFFFFFF);
    return;
  }
  if (st == "oh") {
    const Mask m = E(x, y + 0.5, std::max(1.0, w * 0.5), std::max(1.0, w * 0.6));
    fill(m, ink);
    // The red is cut to the eroded mouth, so a rim of ink remains around it.
    fill(erode(m) & R(0, y + 1, 64, 64), 0xD04050);
    return;
  }
  if (st == "flat") {
    fill(R(x - w * 0.7, y, w * 1.4 + 1, 1), ink);
    return;
  }
  if (st == "cat") {
    fill(Cv(P(x - w, y - 1), P(x - w * 0.5, y + 2), P(x, y - 1), 1) |
             Cv(P(x, y - 1), P(x + w * 0.5, y + 2), P(x + w, y - 1), 1),
         ink);
    return;
  }
  fill(Cv(P(x - w, y - 1), P(x, y + 1.6), P(x + w, y - 1), 1), ink);  // smile
  if (st == "fangs") {
    fill(R(x - w * 0.55, y, 1, 2) | R(x + w * 0.55, y, 1, 2), 0xFFFFFF);
  } else if (st == "tongue") {
    fill(R(x, y + 1, 2, 2), 0xE86080);
  }
}

namespace {

// Runs before the body is drawn, so rays and wings can start inside the body's outline and be
// covered there. cy puts the centre one size above the ground.
void behind(Kit& k) {
  const Look& L = k.L;
  const double cx = L.cx, cy = L.ground - L.size;
  if (L.feats.count("sunrays")) {
    // Twelve rays, 30 degrees apart, alternate long and thick with short and thin. At size 20 they
    // start at radius 16 and end at 29 or 26. The subtracted rectangle stops them at the ground.
    for (int i = 0; i < 12; ++i) {
      const double a = i * M_PI / 6 + 0.2;
      const double r0 = L.size * 0.8, r1 = L.size * 1.2 + (i % 2 ? 2 : 5);
      k.fill(k.Ln(cx + std::cos(a) * r0, cy + std::sin(a) * r0, cx + std::cos(a) * r1, cy + std::sin(a) * r1,
                  i % 2 ? 1 : 2) -
                 k.R(0, L.ground + 1, 64, 64),
             i % 2 ? 0xFFD060 : 0xFFA030);
    }
  }
  if (L.feats.count("wings")) {
    for (int s = -1; s <= 1; s += 2)
      k.part(k.Poly({P(cx + s * L.size * 0.3, cy - L.size * 0.4), P(cx + s * L.size * 1.45, cy - L.size * 1.0),
                     P(cx + s * L.size * 1.3, cy), P(cx + s * L.size * 1.0, cy - L.size * 0.2),
                     P(cx + s * L.size * 0.85, cy + L.size * 0.3), P(cx + s * L.size * 0.3, cy + L.size * 0.2)}),
             ramp_of(darker(L.second, 0.35)), Light::Rim);
  }
}

// Reads main and face, so the body plan must be drawn first, and the eyes come later so that no
// pattern covers them. The eroded mask keeps marks off the body's edge.
void patterns(Kit& k) {
  const Mask room = erode(k.main, 2);
  if (k.L.feats.count("spots")) {
    // Separate dice with their own offset from the seed, so spots leave the kit's dice untouched.
    // Both coordinates are rolled before the test, and a refused spot is not replaced, so fewer
    // than 14 may appear.
    Dice d(k.L.seed + 7);
    for (int i = 0; i < 14; ++i) {
      const int x = d.below(64), y = d.below(64);
      if (room.at(x, y) && (std::abs(x - k.face.x) > k.face.spacing / 2 + 4 || std::abs(y - k.face.y) > 6))
        k.fill(k.E(x, y, 1.2, 1.0) & room, k.second[3]);
    }
  }
  if (k.L.feats.count("stripes")) {
    Mask st(64, 64);
    // Integer division groups the diagonals by three and the remainder keeps one group in three: x
    // + y of 0 to 2, then 9 to 11, then 18 to 20.
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (((x + y) / 3) % 3 == 0) st.set(x, y);
    // The ellipse cut out of the body area leaves the face free of stripes.
    k.fill(st & (room - k.E(k.face.x, k.face.y, k.face.spacing / 2 + 5, 6)), k.body[1]);
  }
}

// Headwear hangs from top_x and top_y, facial marks from the eye and mouth positions. The order of
// the blocks is the stacking order: a crown covers the roots of the horns, for example. The radius
// has a floor of 5 so that small heads still get readable parts.
void head_features(Kit& k) {
  const Look& L = k.L;
  const Face& f = k.face;
  const double r = std::max(5.0, f.head_r);
  if (L.feats.count("horns")) {
    for (int s = -1; s <= 1; s += 2) {
      // With r = 10 the root is 5.5 pixels to the side of the head's top and 3 below it, and the
      // tip is another 5.5 outward and 8.5 higher.
      const double bx = f.top_x + s * r * 0.55, by = f.top_y + r * 0.3;
      k.part(k.Poly({P(bx - 2, by + 1), P(bx + 2, by + 1), P(bx + s * r * 0.55, by - r * 0.85)}),
             ramp_of(L.feats.count("crown") ? 0xE8DCC0 : 0x5A3A5A), Light::Rim);
    }
  }
  if (L.feats.count("halo")) {
    const double hy = f.top_y - 4;
    // Taking a smaller ellipse out of a flat one leaves a ring seen at a slant; its right half is
    // then repainted darker as shading.
    const Mask ring = k.E(f.top_x, hy, r * 0.75, 1.6) - k.E(f.top_x, hy, r * 0.75 - 2, 0.5);
    k.fill(ring, 0xFFE878);
    k.fill(ring & k.R(f.top_x, 0, 64, 64), 0xE8B830);
  }
  if (L.feats.count("crown")) {
    // The base lies two pixels below the head's top so that the crown sits on the head without a
    // gap. At r = 20 it is 28 wide and its middle point rises 17.25 above the base.
    const double w = std::max(5.0, r * 0.7), base = f.top_y + 2, h = std::max(5.0, r * 0.75);
    const Mask crown = k.Poly({P(f.top_x - w, base), P(f.top_x - w, base - h), P(f.top_x - w * 0.5, base - h * 0.55),
                               P(f.top_x, base - h * 1.15), P(f.top_x + w * 0.5, base - h * 0.55),
                               P(f.top_x + w, base - h), P(f.top_x + w, base)});
    k.part(crown, ramp_of(kGold), Light::Rim, 0.3);
    k.fill(k.R(f.top_x - 1, base - h * 0.45, 2, 2), 0xE02848);
    k.fill(k.R(f.top_x - w * 0.7, base - h * 0.25, 1, 1) | k.R(f.top_x + w * 0.7, base - h * 0.25, 1, 1), 0x40C0F0);
  }
  if (L.feats.count("moonmark")) {
    const double mx = f.x, my = f.y - f.eye * 1.4 - 3;
    // A second circle, moved right and up, is cut from the first, which leaves a crescent.
    k.fill(k.E(mx, my, 2, 2) - k.E(mx + 1.2, my - 1, 1.6, 1.6), 0xD8E8FF);
  }
  if (L.feats.count("cross")) {
    const double mx = f.x, my = f.y - f.eye * 1.4 - 4;
    k.fill(k.R(mx - 1, my - 3, 2, 6) | k.R(mx - 3, my - 1, 6, 2), 0xE03040);
  }
  if (L.feats.count("fuse")) {
    k.fill(k.Cv(P(f.top_x + 1, f.top_y + 1), P(f.top_x + 3, f.top_y - 5), P(f.top_x + 8, f.top_y - 6), 1.5), 0x5A4030);
    // The two bars cross at top_x + 8, top_y - 7, the very pixel that turns white next.
    k.fill(k.R(f.top_x + 6, f.top_y - 7, 5, 1) | k.R(f.top_x + 8, f.top_y - 9, 1, 5), 0xFFB030);
    k.fill(k.R(f.top_x + 8, f.top_y - 7, 1, 1), 0xFFFFFF);
  }
  if (L.feats.count("sweat")) {
    const double sx = f.x + f.spacing / 2 + f.eye + 4, sy = f.y - f.eye - 2;
    k.part(k.E(sx, sy + 1, 1.3, 1.5) | k.Poly({P(sx - 1.2, sy + 0.5), P(sx, sy - 2.5), P(sx + 1.2, sy + 0.5)}),
           ramp_of(0x9AD8FF));
  }
  if (L.feats.count("leaf")) {
    k.fill(k.Ln(f.top_x, f.top_y + 1, f.top_x + 1, f.top_y - 3, 1), 0x3A7A2A);
    k.part(k.E(f.top_x + 3, f.top_y - 4, 2.5, 1.2), ramp_of(0x6AC04A));
  }
  if (L.feats.count("bow")) {
    for (int s = -1; s <= 1; s += 2)
      k.part(
          k.Poly({P(f.top_x + s * 0.5, f.top_y), P(f.top_x + s * 4.5, f.top_y - 3), P(f.top_x + s * 4.5, f.top_y + 2)}),
          ramp_of(0xF05A8A), Light::Rim);
  }
  if (L.feats.count("hat")) {
    const double w = std::max(4.0, r * 0.55);
    k.part(k.R(f.top_x - w, f.top_y - w * 1.5, 2 * w, w * 1.5), ramp_of(0x30303A), Light::Rim);
    k.part(k.R(f.top_x - w * 1.6, f.top_y - 1, w * 3.2, 2), ramp_of(0x30303A), Light::Rim);
    k.fill(k.R(f.top_x - w, f.top_y - w * 0.5, 2 * w, 1), 0xD04040);
  }
  if (L.feats.count("glasses") && f.spacing > 1) {
    for (int s = -1; s <= 1; s += 2) {
      const Mask lens = k.E(f.x + s * f.spacing / 2, f.y, f.eye + 1.5, f.eye + 1.5);
      k.fill(lens - erode(lens), k.ink);
    }
    // The bridge spans what the two lenses leave free: spacing 12 with eye size 3 gives 12 - 6 - 2
    // = 4 pixels.
    k.fill(k.R(f.x - f.spacing / 2 + f.eye + 1, f.y - 1, f.spacing - 2 * f.eye - 2, 1), k.ink);
  }
  if (L.feats.count("scar"))
    k.fill(k.Ln(f.x - f.spacing / 2 - 3, f.y - 4, f.x - f.spacing / 2 + 2, f.y + 4, 1), 0xE0A0A0);
  if (L.feats.count("mustache")) {
    for (int s = -1; s <= 1; s += 2)
      k.fill(k.Cv(P(f.x, f.mouth_y - 2), P(f.x + s * 3, f.mouth_y), P(f.x + s * 5, f.mouth_y - 3), 1.5), k.ink);
  }
  if (L.feats.count("tears") && f.spacing > 1) {  // a stream down each cheek and a drop
    for (int s = -1; s <= 1; s += 2) {
      const double tx = f.x + s * f.spacing / 2;
      k.fill(k.R(tx - 0.5, f.y + f.eye * 0.8 + 1, 1, 3), 0x8AD0FF);
      k.part(k.E(tx + s * 1, f.y + f.eye * 0.8 + 5, 1.2, 1.5), ramp_of(0x8AD0FF));
    }
  }
  if (L.feats.count("notes")) {  // a hummed tune drifting up beside the head
    const double nx = f.x + f.spacing / 2 + f.eye + 5, ny = f.top_y + 2;
    for (int i = 0; i < 2; ++i) {
      const double x = nx + i * 4, y = ny - i * 6;
      k.fill(k.E(x, y + 4, 1.5, 1.2) | k.R(x + 1, y, 1, 4), k.ink);
      // The second note alone gets a flag, so the pair does not look like one shape copied.
      if (i == 1) k.fill(k.R(x + 1, y, 3, 1), k.ink);
    }
  }
  // On a face with close eyes the two cheeks would run together, hence the minimum spacing.
  if (L.feats.count("blush") && f.spacing > 4) {
    for (int s = -1; s <= 1; s += 2) k.fill(k.R(f.x + s * (f.spacing / 2 + 1) - 1, f.y + f.eye + 2, 2, 1), 0xF08098);
  }
}

// These effects come after the ink outline: aura and stars would otherwise be outlined themselves,
// and the split needs the ink in place to leave it alone.
void after_outline(Kit& k) {
  const Look& L = k.L;
  if (L.feats.count("split")) {  // two minds: the right half in the colours of night
    for (int y = 0; y < k.H(); ++y)
      for (int x = static_cast<int>(std::ceil(L.cx)); x < k.W(); ++x)
        if (k.c.covered(x, y) && k.c.get(x, y) != L.ink) {
          const Rgb c = k.c.get(x, y);
          // Weights 3, 6 and 1 over 10 keep the brightness within 0 to 255: white gives 255, pure
          // red 76. The shading thus survives the change to night colours.
          const int lum = (((c >> 16) & 255) * 3 + ((c >> 8) & 255) * 6 + (c & 255)) / 10;
          k.c.put(x, y, mix(0x201830, 0x8A70B0, lum / 255.0 * 0.9));
        }
  }
  if (L.feats.count("aura")) {
    const Mask cov = k.c.coverage();
    // Leaves out the pixels next to the figure, so the aura floats at a distance of two to three.
    // Dots fall where x + y is even, above the ground line.
    const Mask ring = dilate(cov, 3) - dilate(cov, 1);
    Mask dots(64, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (ring.at(x, y) && (x + y) % 2 == 0 && y < L.ground) dots.set(x, y);
    // Element 0 has black as its tint, so a creature without an element glows in its accent
    // colour.
    const Rgb col = L.element ? kElementTint[L.element] : L.accent;
    k.fill(dots & (dilate(cov, 2) - cov), col);
    k.fill(dots - dilate(cov, 2), lighter(col, 0.4));
  }
  if (L.feats.count("sparkles")) {
    Dice d(L.seed + 99);
    // Taken before the stars are drawn, so it keeps them off the figure and its aura but not off
    // one another.
    const Mask cov = dilate(k.c.coverage(), 1);
    int placed = 0;
    for (int tries = 0; tries < 200 && placed < 6; ++tries) {
      // With arms of at most two pixels the stars stay within columns 1 to 62, inside the margin
      // that creature() checks.
      const int x = d.range(3, 60), y = d.range(3, 56);
      if (cov.at(x, y) || cov.at(x - 2, y) || cov.at(x + 2, y) || cov.at(x, y - 2) || cov.at(x, y + 2)) continue;
      const int arm = placed % 2 ? 1 : 2;
      k.fill(k.R(x - arm, y, 2 * arm + 1, 1) | k.R(x, y - arm, 1, 2 * arm + 1), kGold);
      k.fill(k.R(x, y, 1, 1), 0xFFFFFF);
      ++placed;
    }
  }
}

// The index wraps round the list, so callers may pass sums larger than it: 13 in a list of five
// takes entry 3. A missing or empty list gives the fallback, which also avoids a remainder by
// zero.
Rgb pick(const Palette& pal, const std::string& name, int i, Rgb fallback) {
  const auto it = pal.colours.find(name);
  if (it == pal.colours.end() || it->second.empty()) return fallback;
  return it->second[static_cast<size_t>(i) % it->second.size()];
}

// The first line (in file order) whose keywords occur in the name.
const Line* match_words(const Book& book, const std::string& kind, const std::string& name) {
  if (name.empty()) return nullptr;
  const Entry* words = book.find("words", kind);
  if (!words) return nullptr;
  // Words match as plain substrings anywhere in the name, so the order of the lines decides
  // between several hits. An empty word would match every name.
  for (const auto& l : words->lines)
    for (const auto& w : l.args)
      if (name.find(w) != std::string::npos) return &l;
  return nullptr;
}

// Splits "blob:2" into plan blob and variant 2. Without a colon the fallback variant stands;
// "blob:" gives 0, since atoi reads no digits.
void set_plan(Look& L, const std::string& plan_word, int fallback_variant) {
  const auto colon = plan_word.find(':');
  L.plan = plan_word.substr(0, colon);
  L.variant = fallback_variant;
  if (colon != std::string::npos) L.variant = std::atoi(plan_word.c_str() + colon + 1);
}

// The plan and variant enemy n would have: the land's order of plans, then its name's words.
std::pair<std::string, int> plan_of(const Book& book, int n) {
  // Enemy 47 is slot 7 of land 4; the land picks the entry and the slot the place in it.
  const int land = n / 10, slot = n % 10;
  const Entry& le = book.get("land", std::to_string(land));
  Look L;
  std::vector<std::string> plans = {"blob"};
  if (const Line* pl = le.find("plans")) plans = pl->args;
  const std::string odd = le.find("odd") ? le.find("odd")->word(0) : "eye";
  const std::string boss = le.find("boss") ? le.find("boss")->word(0) : plans[0];
  // This count is a divisor below, so a plans line must carry at least one word.
  const int np = static_cast<int>(plans.size());
  // Slots go through the plans in turn, and every full round raises the variant. With three plans
  // in land 2, slot 7 takes plan 1 and variant (2 + 2) % 5 = 4.
  if (slot <= 7) set_plan(L, plans[slot % np], (slot / np + land) % 5);
  if (slot == 8) set_plan(L, odd, land);
  if (slot == 9) set_plan(L, boss, 0);
  // A word in the name outranks the land's choice, even for slots 8 and 9.
  if (const Line* w = match_words(book, "plan", book.enemies().at(n).name)) set_plan(L, w->key, slot);
  return {L.plan, L.variant};
}

}  // namespace

// Lines apply in order, so a later one overrides an earlier one, while feats adds to the features
// already present and nofeats removes from them. Keys without a branch are passed over.
void apply_look_lines(Look& L, const Entry& e, const Palette& pal) {
  auto colour = [&](const Line& l) {
    const auto c = pal.resolve(l.word(0));
    if (!c) l.fail("\"" + l.word(0) + "\" is neither #RRGGBB nor a colour of the palette");
    return *c;
  };
  for (const auto& l : e.lines) {
    if (l.key == "plan") {
      // The variant comes from the colon form first, then from the second word, and otherwise
      // stays as it was.
      set_plan(L, l.word(0), l.num(1, L.variant));
      // Checked here and not at the end so that the message points at the line with the wrong
      // plan.
      if (!known_plan(L.plan)) l.fail("unknown body plan \"" + L.plan + "\"");
    } else if (l.key == "variant") L.variant = l.num(0);
    else if (l.key == "body") L.body = colour(l);
    else if (l.key == "second") L.second = colour(l);
    else if (l.key == "accent") L.accent = colour(l);
    else if (l.key == "eye") L.eye = colour(l);
    else if (l.key == "skin") L.skin = colour(l);
    else if (l.key == "ink") L.ink = colour(l);
    else if (l.key == "size") L.size = l.num(0);
    else if (l.key == "eyes") L.eyes = l.word(0);
    else if (l.key == "mouth") L.mouth = l.word(0);
    else if (l.key == "element") L.element = std::clamp(l.num(0), 0, 4);
    else if (l.key == "feats") L.feats.insert(l.args.begin(), l.args.end());
    else if (l.key == "nofeats") {
      for (const auto& a : l.args) L.feats.erase(a);
    }
  }
}

// Builds the look in layers, each able to override the one before: land palette, plan, slot
// defaults, slot role, element, words of the name, and last the enemy's own recipe. Moving a layer
// changes who wins.
Look enemy_look(const Book& book, int n) {
  const int land = n / 10, slot = n % 10;
  const Palette pal = book.palette(land);
  const Entry& le = book.get("land", std::to_string(land));
  const EnemyInfo& info = book.enemies().at(n);
  Look L;
  L.seed = hash_name("enemy" + std::to_string(n));
  // The element indexes the colour tables, so a value outside 0 to 4 becomes 0.
  L.element = info.element >= 0 && info.element <= 4 ? info.element : 0;
  L.body = pick(pal, "creature", slot * 3 + land, 0x88CC66);
  L.second = pick(pal, "second", slot * 2 + land, 0xF0E0B0);
  L.accent = pick(pal, "accent", slot, 0xFFCC44);
  L.ink = pick(pal, "ink", 0, 0x1A1420);
  L.skin = pick(pal, "skin", slot, 0xF6D2B0);
  L.eye = kElementIris[L.element];

  // The body plan; a plan and variant an earlier slot of the land already has moves on to the
  // plan's next variant, so that no two look alike.
  const auto [plan, variant] = plan_of(book, n);
  L.plan = plan;
  L.variant = variant;
  bool twin = false;
  const int count = plan_variants(L.plan);
  // Tries each variant at most once. With three variants and a start at 1 the order is 1, 2, 0. A
  // count of zero skips the loop, so no remainder by zero is taken.
  for (int tries = 0; tries < count; ++tries) {
    bool taken = false;
    for (int s = 0; s < slot && !taken; ++s) {
      const auto other = plan_of(book, land * 10 + s);
      taken = other.first == L.plan && other.second % count == L.variant % count;
    }
    // Holds the result of the last try, so it ends up true only when none of the variants was
    // free.
    twin = taken;
    if (!taken) break;
    L.variant = (L.variant + 1) % count;
  }

  static const char* kEyes[] = {"dots", "cute", "cute", "dots", "cute", "angry", "sleepy"};
  static const char* kMouths[] = {"smile", "oh", "fangs", "cat", "tongue", "grin", "smile"};
  L.eyes = kEyes[slot % 7];
  // Adding the land shifts the mouths against the eyes, so the same slot looks different from land
  // to land: slot 4 of land 3 gets index 0, a smile.
  L.mouth = kMouths[(slot + land) % 7];
  // Sizes grow with the slot: slot 6 of land 2 gets 15.5 + 4.2 + 1.0 = 20.7. Slots 7 to 9 replace
  // this with fixed sizes below.
  L.size = 15.5 + slot * 0.7 + (land % 3) * 0.5;
  if (slot % 3 == 0) L.feats.insert("blush");
  if (slot == 2 || slot == 6) L.feats.insert(slot == 2 ? "spots" : "stripes");

  // Slot roles: 7 rare (golden, sparkling), 8 Extra (odd, strong), 9 boss (large, crowned).
  if (twin) {  // every variant taken: a colour, a size and a pattern of its own
    L.body = hue_shift(L.body, 60 + slot * 25);
    L.size += slot % 2 ? 2 : -1;
    L.feats.insert(slot % 2 ? "stripes" : "spots");
  }
  if (slot == 7) {
    // Rare ones shine gold; one already golden turns silver instead.
    auto dist = [](Rgb a, Rgb b) {
      return std::abs(int(a >> 16) - int(b >> 16)) + std::abs(int((a >> 8) & 255) - int((b >> 8) & 255)) +
             std::abs(int(a & 255) - int(b & 255));
    };
    // The distance adds up the differences of the three channels. 0xFFCC44 is 33 away from kGold
    // and turns silver, while 0x88CC66 is 160 away and turns gold.
    L.body = dist(L.body, kGold) < 150 ? mix(L.body, 0xE8F0FF, 0.7) : mix(L.body, kGold, 0.55);
    L.size = 17;
    L.feats.insert("sparkles");
    L.eyes = "cute";
  } else if (slot == 8) {
    L.body = hue_shift(L.body, 150);
    L.second = hue_shift(L.second, 150);
    L.size = 21;
    L.eyes = land % 2 ? "many" : "cyclops";
    L.mouth = "zigzag";
    L.feats.insert("aura");
  } else if (slot == 9) {
    L.size = 27;
    L.eyes = "angry";
    L.mouth = land % 2 ? "fangs" : "zigzag";
    L.body = mix(L.body, 0x301028, 0.2);
    L.feats.insert("crown");
    // Slot 9 is divisible by 3 and so received the blush above.
    L.feats.erase("blush");
    if (L.element == 4 || land % 3 == 1) L.feats.insert("horns");
  }

  // Element: a tint, the eye colour, and a mark.
  if (L.element > 0) L.body = mix(L.body, kElementTint[L.element], 0.22);
  if (L.element == 1 && slot >= 8) L.feats.insert("sunrays");
  if (L.element == 2) L.feats.insert("moonmark");
  if (L.element == 3) L.feats.insert("halo");
  if (L.element == 4 && slot >= 4) L.feats.insert("horns");
  // Comes after the slot roles because it replaces the "many" or "cyclops" eyes set there.
  if (L.element == 4 && slot == 8) L.eyes = "glow";
  if (L.plan == "chest" && slot != 9) L.body = mix(L.body, 0x9A6A3A, 0.6);
  // Both sit on top of the head, so the crown takes precedence. Words and the recipe, applied
  // later, can still bring the halo back.
  if (L.feats.count("halo") && L.feats.count("crown")) L.feats.erase("halo");

  // Words in the name: colours and features.
  if (const Line* c = match_words(book, "colour", info.name))
    if (auto col = parse_colour(c->key)) L.body = *col;
  // Unlike the colour, where the first hit wins, every matching feature line adds its feature.
  if (const Entry* fw = book.find("words", "feature")) {
    for (const auto& l : fw->lines)
      for (const auto& w : l.args)
        if (!info.name.empty() && info.name.find(w) != std::string::npos) L.feats.insert(l.key);
  }
  // A feature word may name an eye style instead.
  for (const char* st : {"sleepy", "angry", "glow", "hollow", "cyclops", "many"})
    if (L.feats.erase(st)) L.eyes = st;
  if (const Entry* own = book.find("enemy", std::to_string(n))) apply_look_lines(L, *own, pal);
  // Catches plan names that came from the land or the word list, which apply_look_lines never
  // sees.
  if (!known_plan(L.plan)) le.fail("unknown body plan \"" + L.plan + "\"");
  return L;
}

// The look of a creature with no slot or element: it starts from the first colour of each palette
// list, and the entry's lines then override. Eye colour, size and plan keep the Look defaults
// unless a line sets them.
Look recipe_look(const Book& book, const Entry& e, int land) {
  const Palette pal = book.palette(land);
  Look L;
  L.seed = hash_name(e.kind + e.id);
  L.ink = pick(pal, "ink", 0, 0x1A1420);
  L.body = pick(pal, "creature", 0, 0x88CC66);
  L.second = pick(pal, "second", 0, 0xF0E0B0);
  L.accent = pick(pal, "accent", 0, 0xFFCC44);
  L.skin = pick(pal, "skin", 0, 0xF6D2B0);
  apply_look_lines(L, e, pal);
  return L;
}

namespace {

// The order matters. The plan must precede patterns and face, which read main and face, and the
// outline must follow all solid parts so that it goes round the whole figure.
Canvas draw_once(const Look& L) {
  Canvas c(64, 64);
  Kit k(c, L);
  behind(k);
  draw_plan(k);
  patterns(k);
  k.draw_eyes();
  k.draw_mouth();
  head_features(k);
  c.outline(L.ink);
  after_outline(k);
  return c;
}

}  // namespace

Canvas creature(const Look& look, int w, int h) {
  // Drawn on 64 x 64, shrunk and centred until it keeps a pixel clear of every edge (the
  // bottom-left pixel holds the key colour), then placed on the w x h canvas.
  Look L = look;
  Canvas c(64, 64);
  for (int tries = 0; tries < 10; ++tries) {
    c = draw_once(L);
    int x0 = 64, x1 = -1, y0 = 64, y1 = -1;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (c.covered(x, y)) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    // Nothing was drawn, so there is no box to centre and the blank canvas is returned.
    if (x1 < 0) break;
    const bool fits = x0 >= 1 && x1 <= 62 && y0 >= 1 && y1 <= 62;
    // Moves the middle of the box to the middle of the canvas: columns 10 to 40 give (63 - 50) / 2
    // = 6.5, rounded to 7. An offset of one pixel is accepted so that rounding cannot keep the
    // loop going.
    const double shift_x = std::round((63 - x1 - x0) / 2.0);
    if (fits && std::abs(shift_x) <= 1) break;
    // One vertical or size correction a pass, as lifting the feet may push the head out at the
    // top; the next pass then sees that and shrinks.
    if (y1 > 62) L.ground -= y1 - 62;  // feet below the edge: stand higher
    else if (y0 < 1 || x1 - x0 > 60) L.size -= 1.5;  // too tall or too wide: smaller
    L.cx += shift_x;
    // Stops before drawing at a size too small to read; c still holds the last drawing.
    if (L.size < 6) break;
  }
  if (w == 64 && h == 64) return c;
  Canvas out(w, h);
  // Centred across and standing on the bottom edge: on 128 x 128 the offset is 32, 64.
  out.blit(c, (w - 64) / 2, h - 64);
  return out;
}

}  // namespace holon::art
