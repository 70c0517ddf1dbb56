// Portraits: the `backdrop` and `face` scene commands (a head-and-shoulders bust on the 64 x 64
// grid), and the portrait pictures (partners, the road's two strangers, the summons), which are
// scenes doubled to 128 x 128.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "art/draw.h"
#include "art/grid64.h"
#include "art/scene.h"

namespace holon::art {
namespace {

using namespace grid64;

// key=value arguments of a line (from index `from`).
std::map<std::string, std::string> settings(const Line& l, size_t from) {
  // Each argument is cut at its first equals sign, so "a=b=c" stores "b=c" under "a". A repeated
  // key keeps its last value, and the map hands the pairs back in key order, not in the order of
  // the line.
  std::map<std::string, std::string> out;
  for (size_t i = from; i < l.args.size(); ++i) {
    const auto eq = l.args[i].find('=');
    if (eq == std::string::npos) l.fail("expected key=value, got \"" + l.args[i] + "\"");
    out[l.args[i].substr(0, eq)] = l.args[i].substr(eq + 1);
  }
  return out;
}

// Empty pieces are dropped and repeats collapse: "a,,b,a" gives the two words a and b, and an
// empty string gives an empty set.
std::set<std::string> split_commas(const std::string& s) {
  std::set<std::string> out;
  std::stringstream in(s);
  for (std::string w; std::getline(in, w, ',');)
    if (!w.empty()) out.insert(w);
  return out;
}

// The gradient goes down first and the pattern is blended or painted over it. The pattern colour
// is optional and falls back to a lightened top colour.
void backdrop(SceneCtx& s, const Line& l) {
  const Rgb top = s.colour(l, 0), bottom = s.colour(l, 1);
  const std::string pattern = l.word(2, "none");
  const Rgb pc = s.colour(l, 3, mix(top, 0xFFFFFF, 0.28));
  Canvas& c = s.c;
  c.gradient(R(0, 0, N, N), top, bottom, 0, N, 6);
  // Blends one pixel toward the pattern colour, so the gradient still shows through. The bounds
  // check guards both the read and the write.
  auto dot = [&](int x, int y, Rgb col) {
    if (x >= 0 && y >= 0 && x < N && y < N) c.put(x, y, mix(c.get(x, y), col, 0.6));
  };
  if (pattern == "dots") {
    // Rows start at y = 3 and step by 8. Odd rows shift by 4: y = 3 starts at x = 2, y = 11 at x =
    // 6. The last column, x = 62, still fits its 2-pixel square on the grid. Each square takes a
    // single colour from its top left pixel.
    for (int y = 3; y < N; y += 8)
      for (int x = (y / 8) % 2 * 4 + 2; x < N; x += 8) c.fill(R(x, y, 2, 2), mix(c.get(x, y), pc, 0.55));
  } else if (pattern == "stripes") {
    // x + y is constant along a diagonal, so sums 0 to 3 are painted, 4 to 7 skipped, and so on.
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x)
        if (((x + y) / 4) % 2 == 0) dot(x, y, pc);
  } else if (pattern == "rays") {
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) {
        // The rays fan out from (32, 40). Adding pi moves the angle into 0 to 2 pi, which the next
        // line cuts into 16 sectors and paints the even ones. Straight left of the centre the
        // angle is exactly pi, giving sector 16, which is even and so joins sector 0 without a
        // seam.
        const double a = std::atan2(y - 40.0, x - 32.0);
        if (static_cast<int>(std::floor((a + M_PI) / (M_PI / 8))) % 2 == 0) dot(x, y, pc);
      }
  } else if (pattern == "checks") {
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x)
        if ((x / 8 + y / 8) % 2 == 0) dot(x, y, pc);
  } else if (pattern == "stars") {
    for (int i = 0; i < 24; ++i) {
      // The positions come from the scene's own dice, x before y. Changing the number or order of
      // these draws moves the stars and alters every later draw from the same dice.
      const int x = s.dice.below(N), y = s.dice.below(N);
      c.put(x, y, pc);
      // Stars 0, 5, 10, 15 and 20 grow into small plus shapes; the rest stay single pixels.
      if (i % 5 == 0) c.fill(R(x - 1, y, 3, 1) | R(x, y - 1, 1, 3), pc);
    }
  } else if (pattern == "hearts" || pattern == "notes" || pattern == "bubbles") {
    // Motifs sit 14 apart, with every other row moved by 7: y = 6 starts at x = 4, y = 20 at x =
    // 11.
    for (int y = 6; y < N; y += 14)
      for (int x = (y / 14) % 2 * 7 + 4; x < N; x += 14) {
        Mask m(N, N);
        if (pattern == "hearts")
          m = E(x - 1, y - 1, 1, 1) | E(x + 1, y - 1, 1, 1) |
              Poly({P(x - 2.2, y - 0.5), P(x + 2.2, y - 0.5), P(x, y + 2.2)});
        if (pattern == "notes") m = E(x - 1, y + 2, 1.3, 1) | R(x, y - 3, 1, 5) | R(x, y - 3, 3, 1);
        if (pattern == "bubbles") m = E(x, y, 2, 2) - E(x, y, 1, 1);
        c.fill(m, mix(top, pc, 0.8));
      }
  } else if (pattern == "frame") {  // an oval mirror frame
    // The outer oval is taller than the grid, so the frame runs off the top and bottom. The three
    // masks below (outside, ring, inside) meet without overlap and together cover the whole
    // gradient painted earlier.
    const Mask outer = E(31.5, 31.5, 31, 33), inner = E(31.5, 31.5, 27, 29);
    c.fill(R(0, 0, N, N) - outer, darker(bottom, 0.4));
    c.shade(outer - inner, ramp_of(0xE0B040), Light::Sphere);
    c.gradient(inner, lighter(top, 0.35), top, 4, 60, 5);
  } else if (pattern != "none") {
    l.fail("unknown backdrop pattern \"" + pattern + "\"");
  }
}

// ---- the bust ----

struct FaceLook {
  // These values stand for whatever a face line leaves out. The glasses in accessories() compare
  // against the default of extra, so the two must change together.
  Rgb skin = 0xF8D8C0, hair = 0x6A3A2A, iris = 0x4A6AC8, clothes = 0x5A7AD0, clothes2 = 0xF4F4F4, extra = 0xE8B830,
      ink = 0x2A1A20;
  std::string hairstyle = "short", eyes = "round", mouth = "smile", brows = "calm", collar = "robe", ears = "round";
  std::set<std::string> extras;
};

// Turns the settings of one face line into a FaceLook. Keys are checked here, but style names are
// stored as they come; of those, only the collar is checked later, in shoulders().
FaceLook parse_face(SceneCtx& s, const Line& l) {
  FaceLook f;
  // The ink comes from the palette, with a fixed fallback, and has no key of its own on the line.
  f.ink = s.pal.resolve("ink").value_or(0x2A1A20);
  for (const auto& [key, val] : settings(l, 0)) {
    // Before C++20 a lambda cannot capture a structured binding directly, hence the named capture
    // of val. The dereference at the end relies on fail() not returning.
    auto col = [&, &val = val]() {
      const auto c = s.pal.resolve(val);
      if (!c) l.fail("\"" + val + "\" is not a colour");
      return *c;
    };
    if (key == "skin") f.skin = col();
    else if (key == "hair") f.hair = col();
    else if (key == "iris") f.iris = col();
    else if (key == "clothes") f.clothes = col();
    else if (key == "clothes2") f.clothes2 = col();
    else if (key == "extra") f.extra = col();
    else if (key == "style") f.hairstyle = val;
    else if (key == "eyes") f.eyes = val;
    else if (key == "mouth") f.mouth = val;
    else if (key == "brows") f.brows = val;
    else if (key == "collar") f.collar = val;
    else if (key == "ears") f.ears = val;
    else if (key == "with") f.extras = split_commas(val);
    else l.fail("unknown face setting \"" + key + "\"");
  }
  return f;
}

// Skin shades toward warm red rather than the blue-violet of other ramps.
Ramp skin_ramp(Rgb skin) {
  // Only the two darkest steps are replaced; the others stay as ramp_of made them. Step 0 is
  // darkened and reddened more than step 1.
  Ramp r = ramp_of(skin);
  r.c[1] = mix(darker(skin, 0.12), 0xD06050, 0.22);
  r.c[0] = mix(darker(skin, 0.3), 0xA04040, 0.25);
  return r;
}

// Shared state of the drawing passes: the canvas, the settings and one ramp per colour, built
// once. It holds the canvas and the look by reference, so both must outlive it.
struct Bust {
  Canvas& c;
  const FaceLook& f;
  Ramp skin, hair, cloth, cloth2, extra;
  Rgb ink;
  Bust(Canvas& canvas, const FaceLook& look)
      : c(canvas),
        f(look),
        skin(skin_ramp(look.skin)),
        hair(ramp_of(look.hair)),
        cloth(ramp_of(look.clothes)),
        cloth2(ramp_of(look.clothes2)),
        extra(ramp_of(look.extra)),
        ink(look.ink) {}
  bool has(const char* x) const { return f.extras.count(x) > 0; }
  void part(const Mask& m, const Ramp& r, Light li = Light::Sphere, double bias = 0) { c.part(m, r, ink, li, bias); }
};

// Head geometry.
constexpr double kHx = 31.5, kHy = 30, kHrx = 13, kHry = 14;
// The eyes lie 6 to either side of the head's centre line at 31.5.
constexpr double kEyeY = 33, kEyeL = 25.5, kEyeR = 37.5;

// An oval joined to a tapering jaw: the oval ends at y = 44 and the polygon carries the chin down
// to 45.
Mask head_mask() {
  return E(kHx, kHy, kHrx, kHry) | Poly({P(18.6, 31), P(44.4, 31), P(38, 42), P(31.5, 45), P(25, 42)});
}

// Paints what lies behind the figure. It must run before shoulders() and head(), which cover the
// inner ends of these shapes.
void behind(Bust& b) {
  if (b.has("wings") || b.has("batwings")) {
    // If both kinds of wings are asked for, the bat wings win.
    const bool bat = b.has("batwings");
    const Ramp r = bat ? ramp_of(0x3A2840) : ramp_of(0xF8F8FF);
    // s is -1 for the left side and 1 for the right; multiplying the x offsets by it mirrors a
    // single set of points. The other paired parts use the same scheme.
    for (int s = -1; s <= 1; s += 2) {
      // The wing roots fall at 19.5 and 43.5. The widest points, 28 further out, reach -8.5 and
      // 71.5, so the grid cuts the wings off at its sides.
      const double x0 = kHx + s * 12;
      Mask w = bat ? Poly({P(x0, 52), P(x0 + s * 24, 22), P(x0 + s * 20, 36), P(x0 + s * 28, 38), P(x0 + s * 18, 46),
                           P(x0 + s * 22, 54)})
                   : Poly({P(x0, 54), P(x0 + s * 14, 24), P(x0 + s * 26, 20), P(x0 + s * 28, 32), P(x0 + s * 22, 44),
                           P(x0 + s * 14, 52)});
      b.part(w, r, Light::Rim);
      if (!bat)
        for (int i = 0; i < 3; ++i)
          b.c.fill(line(N, N, x0 + s * 6, 50 - i * 2, x0 + s * (18 + i * 3), 32 + i * 5, 1) & erode(w), r[1]);
    }
  }
  if (b.has("scythe")) {
    b.part(line(N, N, 50, 63, 54, 6, 2), ramp_of(0x5A4030), Light::Rim);
    b.part(Poly({P(54, 6), P(30, 4), P(16, 12), P(36, 9), P(53, 12)}), ramp_of(0xC8D0E0), Light::Rim);
  }
  if (b.has("windkey")) {
    b.part(R(44, 27, 10, 3), ramp_of(0xC8A050), Light::Rim);
    b.part(E(55, 22, 3, 4) | E(55, 34, 3, 4), ramp_of(0xC8A050), Light::Sphere);
  }
  // Hair behind the head.
  const std::string& st = b.f.hairstyle;
  if (st == "long" || st == "princess")
    b.part(Poly({P(17, 24), P(46, 24), P(50, 60), P(13, 60)}) | E(kHx, 28, 16, 16), b.hair, Light::Sphere);
  // The oval would reach y = 46; removing everything from row 44 down gives the hair a straight
  // hem.
  if (st == "bob") b.part(E(kHx, 30, 16.5, 16) - R(0, 44, N, N), b.hair, Light::Sphere);
  if (st == "twin") {
    for (int s = -1; s <= 1; s += 2) b.part(E(kHx + s * 18, 40, 5, 13), b.hair, Light::Sphere);
  }
  if (st == "bun") b.part(E(kHx, 13, 6.5, 6), b.hair, Light::Sphere);
  if (st == "braids")
    for (int s = -1; s <= 1; s += 2) b.part(E(kHx + s * 14, 44, 3.5, 12), b.hair, Light::Sphere);
}

// Paints the neck, then the body, then the collar on top. The collar name is checked only at the
// end of the chain, after neck and body are already on the canvas.
void shoulders(Bust& b) {
  const std::string& col = b.f.collar;
  // Neck in shadow, then the shoulders.
  b.c.fill(dilate(R(28, 40, 8, 14)) - R(28, 40, 8, 14), b.ink);
  b.c.fill(R(28, 40, 8, 14), mix(b.f.skin, b.skin[1], 0.5));
  b.c.fill(R(28, 40, 8, 3), b.skin[1]);
  // The oval's centre lies below the grid, so only its upper arc, from about y = 52, shows as
  // shoulders.
  const Mask body = E(kHx, 68, 27, 16);
  if (col == "bare") {
    b.part(body, b.skin, Light::Rim);
    return;
  }
  b.part(body, b.cloth, Light::Rim);
  if (col == "robe") {
    b.c.fill(Poly({P(27, 51), P(36, 51), P(31.5, 60)}), b.skin[1]);
    // The edge lines start at y = 51, just above the shoulders, so they are clipped to the body.
    b.c.fill((line(N, N, 27, 51, 31.5, 60, 1) | line(N, N, 36, 51, 31.5, 60, 1)) & body, b.cloth[4]);
  } else if (col == "sailor") {
    b.part(Poly({P(20, 54), P(43, 54), P(38, 62), P(31.5, 58), P(25, 62)}), b.cloth2, Light::Rim);
    b.c.fill(R(20, 56, 24, 1) & Poly({P(20, 54), P(43, 54), P(38, 62), P(31.5, 58), P(25, 62)}), b.cloth[1]);
    b.part(Poly({P(28, 58), P(35, 58), P(33, 61), P(31.5, 60), P(30, 61)}), b.extra, Light::Rim);
  } else if (col == "gakuran") {
    b.part(R(25, 49, 14, 6), b.cloth, Light::Rim);
    b.c.fill(R(31, 57, 2, 2) | R(31, 61, 2, 2), 0xF0C840);
  } else if (col == "coat") {
    // Layered in order: the shirt opening, the tie over it, then the coat's edges over both.
    b.c.fill(Poly({P(27, 51), P(36, 51), P(31.5, 62)}), b.cloth2[2]);
    b.c.fill(Poly({P(30.5, 53), P(32.5, 53), P(33, 60), P(31.5, 62), P(30, 60)}), b.extra[2]);
    b.c.fill((line(N, N, 26, 51, 31, 63, 1) | line(N, N, 37, 51, 32, 63, 1)) & body, b.cloth[1]);
  } else if (col == "cape") {
    for (int s = -1; s <= 1; s += 2)
      b.part(Poly({P(kHx + s * 6, 53), P(kHx + s * 19, 36), P(kHx + s * 21, 56)}), b.cloth2, Light::Rim);
    b.c.fill(Poly({P(27, 51), P(36, 51), P(31.5, 60)}), 0xF4F0F0);
  } else if (col == "armour") {
    for (int s = -1; s <= 1; s += 2) b.part(E(kHx + s * 19, 58, 9, 6), ramp_of(0xB8C0D0), Light::Sphere);
    b.c.fill(Poly({P(27, 51), P(36, 51), P(31.5, 58)}), b.cloth2[2]);
  } else if (col == "overalls") {
    b.c.fill(Poly({P(27, 51), P(36, 51), P(31.5, 57)}), b.skin[1]);
    b.part(R(22, 56, 20, 10), b.cloth2, Light::Rim);
    for (int s = -1; s <= 1; s += 2) b.c.fill(R(kHx + s * 7 - 1, 51, 3, 6), b.cloth2[1]);
  } else if (col == "hood") {
    b.c.fill(Poly({P(27, 51), P(36, 51), P(31.5, 58)}), b.cloth[0]);
  } else if (col != "plain") {
    // No recipe line is at hand here, so this throws and face_cmd() adds the line to the message.
    throw ArtError("unknown collar \"" + col + "\"");
  }
}

// Ears come first so that the head overlaps their inner ends. A hood goes over the ears and under
// the face.
void head(Bust& b) {
  const std::string& ears = b.f.ears;
  for (int s = -1; s <= 1; s += 2) {
    if (ears == "pointed")
      b.part(Poly({P(kHx + s * 11, 30), P(kHx + s * 19, 26), P(kHx + s * 12, 37)}), b.skin, Light::Rim);
    else if (ears == "round") b.part(E(kHx + s * 13, 34, 2, 3), b.skin, Light::Sphere);
  }
  if (b.f.hairstyle == "hood") {
    b.part(E(kHx, 29, 17, 18) | R(14.5, 29, 34, 20), b.cloth, Light::Sphere, -0.4);
    // The dark opening is slightly larger than the face, so a thin shadow remains around it once
    // the head is painted.
    b.c.fill(E(kHx, 32, 13.5, 15), b.cloth[0]);
  }
  b.part(head_mask(), b.skin, Light::Rim);
  // Soft shade down the far cheek.
  Mask shade(N, N);
  // The limit is 38.5 on even rows and 39.5 on odd ones, so the shade starts at x = 39 or 40 by
  // turns and gets a ragged edge.
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x)
      if (x > kHx + 7 + (y % 2) && y > 26) shade.set(x, y);
  // Subtracting an equal oval moved 4 left and 2 up leaves a crescent at the lower right. The
  // eroded head mask keeps it off the rim of the face.
  b.c.fill(shade & erode(head_mask()) & (E(kHx + 3, 34, 10.5, 11.5) - E(kHx - 1, 32, 10.5, 11.5)),
           mix(b.f.skin, b.skin[1], 0.55));
}

// Paints one eye in layers, each covering part of the one before. Simple styles return early; a
// name that matches no test gets the full open eye.
void eye(Bust& b, double x, bool left) {
  const std::string& st = b.f.eyes;
  // lround takes halves away from zero, so 25.5 and 37.5 become columns 26 and 38.
  const int ex = static_cast<int>(std::lround(x)), ey = static_cast<int>(kEyeY);
  const int out = left ? -1 : 1;  // toward the outer corner
  Canvas& c = b.c;
  const Ramp ir = ramp_of(b.f.iris);
  if (st == "closed" || st == "happy") {
    // ^ ^
    c.fill(line(N, N, ex - 2, ey, ex, ey - 2, 1) | line(N, N, ex, ey - 2, ex + 2, ey, 1), b.ink);
    return;
  }
  if (st == "line") {
    c.fill(R(ex - 2, ey - 1, 5, 1), b.ink);
    return;
  }
  // Lashes along the top, with a flick at the outer corner.
  const int top = st == "sleepy" ? ey - 1 : ey - 4;
  c.fill(R(ex - 2, top, 5, 1) | R(ex + out * 3, top + 1, 1, 1), b.ink);
  if (st == "sharp") c.fill(R(ex - out * 2, top + 1, 1, 1), b.ink);
  // The white always ends on row 34. An open eye has its lashes on row 29 and five rows of white,
  // 30 to 34; a sleepy one has them on row 32 and just rows 33 and 34.
  const Mask white = R(ex - 2, top + 1, 5, ey + 2 - top - 1);
  c.fill(white, st == "blank" ? b.skin[3] : 0xFFFFFF);
  if (st == "blank") return;
  const Mask iris = R(ex - 1 - (left ? 0 : 0), top + 1, 3, ey + 2 - top - 1) & white;
  if (st == "stars") {
    c.fill(iris, ir[2]);
    c.fill(R(ex - 1, ey - 1, 3, 1) | R(ex, ey - 2, 1, 3), 0xFFF0A0);
    return;
  }
  if (st == "glow") {
    c.fill(iris, ir[3]);
    c.put(ex, ey - 1, 0xFFFFFF);
    return;
  }
  c.fill(iris, ir[2]);
  // Order matters for the sleepy eye: its iris has two rows, both darkened here, and the next fill
  // then lightens the lower one again.
  c.fill(iris & R(0, top + 1, N, 2), ir[0]);
  c.fill(iris & R(0, ey + 1, N, 1), ir[3]);
  c.fill(R(ex, ey - 1, 1, 2) & iris, darker(b.f.iris, 0.75));
  // The highlight sits left of the pupil in both eyes instead of being mirrored, so the light
  // seems to come from one side.
  c.fill(R(ex - 1, top + 1 + (st == "sleepy" ? 0 : 1), 1, st == "sleepy" ? 1 : 2) & iris, 0xFFFFFF);
  if (st != "sleepy") c.put(ex + 1, ey + 1, lighter(b.f.iris, 0.6));
}

void face_features(Bust& b) {
  Canvas& c = b.c;
  eye(b, kEyeL, true);
  eye(b, kEyeR, false);
  // Brows in a darker tone of the hair.
  const Rgb brow = b.f.hairstyle == "bald" ? darker(b.f.skin, 0.45) : b.hair[0];
  const int by = static_cast<int>(kEyeY) - 6;
  for (int s = -1; s <= 1; s += 2) {
    const double x = s < 0 ? kEyeL : kEyeR;
    const std::string& st = b.f.brows;
    // Offsets are added to y, so a positive value lowers that end. With "angry" the inner end
    // drops to 29 and the outer rises to 26; a name not listed leaves the brows level at 27.
    double inner = 0, outer = 0;
    if (st == "angry") inner = 2, outer = -1;
    if (st == "worried") inner = -2, outer = 0;
    if (st == "raised") inner = -1, outer = -1;
    c.fill(line(N, N, x - s * 2, by + inner, x + s * 2, by + outer, 1), brow);
  }
  // Nose and mouth.
  c.put(static_cast<int>(kHx), 37, b.skin[1]);
  c.put(static_cast<int>(kHx) + 1, 38, b.skin[1]);
  const Rgb lip = mix(darker(b.f.skin, 0.55), 0x8A2030, 0.4);
  // The grid has an even width, so the six-pixel smile runs from 29 to 34 to centre on 31.5. A
  // mouth name outside this chain draws no mouth.
  const int mx = static_cast<int>(kHx), my = 41;
  const std::string& m = b.f.mouth;
  if (m == "smile" || m == "fangs") {
    c.fill(R(mx - 2, my, 1, 1) | R(mx - 1, my + 1, 4, 1) | R(mx + 3, my, 1, 1), lip);
    if (m == "fangs") c.fill(R(mx - 1, my + 2, 1, 1) | R(mx + 2, my + 2, 1, 1), 0xFFFFFF);
  } else if (m == "grin") {
    // The dark opening must come first, since the teeth and the tongue are painted into it.
    c.fill(R(mx - 3, my, 7, 1) | R(mx - 2, my + 1, 5, 2), 0x6A1828);
    c.fill(R(mx - 2, my, 5, 1), 0xFFFFFF);
    c.fill(R(mx - 1, my + 2, 3, 1), 0xE06070);
  } else if (m == "open") {
    c.fill(E(mx + 0.5, my + 1, 1.5, 1.5), 0x6A1828);
    c.fill(R(mx, my + 2, 2, 1), 0xE06070);
  } else if (m == "flat") {
    c.fill(R(mx - 1, my + 1, 4, 1), lip);
  } else if (m == "smirk") {
    c.fill(R(mx - 2, my + 1, 4, 1) | R(mx + 2, my, 1, 1) | R(mx + 3, my - 1, 1, 1), lip);
  } else if (m == "cat") {
    c.fill(R(mx - 2, my, 1, 1) | R(mx - 1, my + 1, 1, 1) | R(mx, my, 1, 1) | R(mx + 1, my, 1, 1) |
               R(mx + 2, my + 1, 1, 1) | R(mx + 3, my, 1, 1),
           lip);
  } else if (m == "pout") {
    c.fill(R(mx, my + 1, 2, 1), lip);
  }
  if (b.has("blush")) {
    // Four pixels per cheek alternate between rows 37 and 38, which gives a loose zigzag instead
    // of a solid bar.
    for (int s = -1; s <= 1; s += 2)
      for (int i = 0; i < 4; ++i)
        c.put(static_cast<int>((s < 0 ? kEyeL : kEyeR) - 2 + i), 37 + (i % 2), mix(b.f.skin, 0xF06080, 0.45));
  }
  if (b.has("wrinkles")) {
    for (int s = -1; s <= 1; s += 2) {
      const double x = s < 0 ? kEyeL - 4 : kEyeR + 4;
      c.put(static_cast<int>(x), 33, b.skin[0]);
      c.put(static_cast<int>(x), 35, b.skin[0]);
    }
    // These forehead lines lie on row 22, which the hair cap covers later, so they can show only
    // with the "bald" and "hood" styles, where hair_front() paints no cap.
    c.fill(R(27, 22, 4, 1) | R(33, 22, 4, 1), b.skin[1]);
  }
  if (b.has("scar")) c.fill(line(N, N, kEyeR + 2, 35, kEyeR + 5, 39, 1), 0xC87070);
  if (b.has("sweat")) {
    c.fill(E(45, 26, 1, 1.4) | R(45, 23, 1, 2), 0x8AD0FF);
  }
}

// Gathers the cap, the fringe and the style's extra shapes into one mask before painting, so they
// are shaded as a single mass with no inner outlines. An unlisted style gets just the cap and
// fringe.
void hair_front(Bust& b) {
  const std::string& st = b.f.hairstyle;
  // The hood itself was already painted by head().
  if (st == "hood") return;
  if (st == "bald") {
    for (int s = -1; s <= 1; s += 2) b.part(E(kHx + s * 13, 29, 3, 5), b.hair, Light::Sphere);
    b.c.fill(E(26, 19, 2.5, 1.2), b.skin[4]);
    return;
  }
  const Mask cap = E(kHx, 26, 14.6, 13.5) - R(0, 27, N, N);
  // The outline goes down and up the left side, across and down the right, then back leftwards in
  // a zigzag whose low points form the locks on the forehead.
  std::vector<P> fringe = {P(17, 33),     P(17, 22),     P(46, 22),   P(46, 33),   P(43, 26),
                           P(40.5, 28.5), P(37.5, 24.5), P(34.5, 28), P(31.5, 24), P(28.5, 28),
                           P(25.5, 24.5), P(22.5, 28.5), P(20, 26)};
  Mask front = cap | Poly(fringe);
  if (st == "spiky" || st == "wild") {
    for (int i = 0; i < 7; ++i) {
      // Bases run from x = 17 to 44.6. The tips lean outward by (i - 3) * 1.2, so the first leans
      // 3.6 left, the fourth stands straight and the last leans 3.6 right.
      const double x = 17 + i * 4.6;
      front |=
          Poly({P(x - 3, 20), P(x + 3, 20), P(x + (i - 3) * 1.2, st == "wild" ? 6 + (i % 2) * 4 : 9 + (i % 2) * 3)});
    }
  }
  if (st == "pompadour") front |= E(kHx - 2, 15, 15, 7) | E(kHx - 9, 18, 9, 5);
  if (st == "princess" || st == "long" || st == "bob")
    front |= Poly({P(17, 26), P(20, 26), P(20, 44), P(17, 46)}) | Poly({P(43, 26), P(46, 26), P(46, 46), P(43, 44)});
  if (st == "curly") {
    for (int i = 0; i < 6; ++i) front |= E(19 + i * 5, 18 + (i % 2) * 2, 4, 4);
  }
  b.part(front, b.hair, Light::Sphere);
  // The shine band across the crown.
  const Mask band = (E(kHx - 2, 24, 10, 7) - E(kHx - 2, 25.5, 10, 7)) & erode(front) & R(0, 0, N, 22);
  b.c.fill(band, b.hair[4]);
  // The shade the fringe throws on the forehead.
  const Mask under = shift(front, 0, 1) - front;
  b.c.fill(under & head_mask(), b.skin[1]);
}

// Runs last, so these pieces lie over face and hair. The tests are independent and extras can be
// combined; where two overlap, the later one in this order covers the earlier.
void accessories(Bust& b) {
  Canvas& c = b.c;
  if (b.has("horns"))
    for (int s = -1; s <= 1; s += 2)
      b.part(Poly({P(kHx + s * 6, 17), P(kHx + s * 10, 15), P(kHx + s * 12, 6)}), ramp_of(0x5A3A5A), Light::Rim);
  if (b.has("headband")) {
    // Cutting the band with the slightly widened cap oval makes its ends follow the curve of the
    // head.
    b.part(R(17, 22, 30, 3) & dilate(E(kHx, 26, 14.6, 13.5)), b.extra, Light::Rim);
    b.part(Poly({P(45, 22), P(53, 19), P(52, 25)}) | Poly({P(45, 24), P(52, 28), P(49, 31)}), b.extra, Light::Rim);
  }
  if (b.has("goggles")) {
    c.fill(R(17, 19, 30, 2), 0x4A3A30);
    for (int s = -1; s <= 1; s += 2) b.part(E(kHx + s * 6, 19, 4, 3.5), ramp_of(0x70C8E0), Light::Sphere, 0.4);
  }
  if (b.has("glasses")) {
    for (int s = -1; s <= 1; s += 2) {
      const double x = s < 0 ? kEyeL : kEyeR;
      const Mask rim = E(x, kEyeY - 0.5, 4, 3.5) - E(x, kEyeY - 0.5, 3, 2.5);
      // The default value of extra means that no colour was chosen, and gives dark rims. Asking
      // for that exact colour on the line therefore gives dark rims too.
      c.fill(rim, b.f.extra == 0xE8B830 ? 0x3A3040 : b.f.extra);
    }
    c.fill(R(kEyeL + 4, kEyeY - 1, kEyeR - kEyeL - 8, 1), 0x3A3040);
  }
  if (b.has("mustache")) {
    for (int s = -1; s <= 1; s += 2)
      b.part(curve(N, N, P(kHx + s * 0.5, 39), P(kHx + s * 4, 41), P(kHx + s * 7, 38), 2), b.hair, Light::Rim);
  }
  if (b.has("beard")) {
    // The small oval is cut out so that the mouth, painted earlier, stays visible through the
    // beard.
    const Mask beard =
        Poly({P(20, 36), P(24, 42), P(28, 40), P(35, 40), P(39, 42), P(43, 36), P(42, 48), P(31.5, 56), P(21, 48)}) -
        E(kHx + 0.5, 42, 3, 1.5);
    b.part(beard, b.hair, Light::Sphere, 0.3);
  }
  if (b.has("beads")) {
    for (int i = 0; i < 9; ++i) {
      // Nine beads run from 0.15 pi to 0.85 pi, evenly to both sides of the centre. Since y grows
      // downward, the arc hangs below the chin; bead 4 falls at 0.5 pi, the lowest point (31.5,
      // 57), and is the red one.
      const double a = M_PI * (0.15 + i * 0.0875);
      const double x = kHx + std::cos(a) * 13, y = 48 + std::sin(a) * 9;
      b.part(E(x, y, 1.2, 1.2), ramp_of(i == 4 ? 0xD04040 : 0x8A5A34), Light::Sphere);
    }
  }
  if (b.has("ribbon")) {
    b.part(Poly({P(42, 16), P(49, 11), P(49, 20)}) | Poly({P(42, 16), P(36, 10), P(37, 19)}), b.extra, Light::Rim);
    b.part(E(42, 16, 1.5, 1.5), b.extra, Light::Sphere);
  }
  if (b.has("flower")) {
    // A step of 1.257 radians is a fifth of a turn, which spaces the five petals evenly.
    for (int i = 0; i < 5; ++i)
      b.part(E(44 + std::cos(i * 1.257) * 2.2, 18 + std::sin(i * 1.257) * 2.2, 1.5, 1.5), b.extra, Light::Sphere);
    c.put(44, 18, 0xFFE060);
  }
  if (b.has("crown") || b.has("tiara")) {
    // With both words set, the tiara's measures are used. For the crown the middle point rises to
    // 5.2, the outer points to 7 and the dips lie at 11.5, all above a base at 16.
    const bool small = b.has("tiara");
    const double w = small ? 6 : 10, base = small ? 17 : 16, h = small ? 5 : 9;
    const Mask cr =
        Poly({P(kHx - w, base), P(kHx - w, base - h), P(kHx - w / 2, base - h * 0.5), P(kHx, base - h * 1.2),
              P(kHx + w / 2, base - h * 0.5), P(kHx + w, base - h), P(kHx + w, base)});
    b.part(cr, ramp_of(0xF2C23A), Light::Rim, 0.3);
    c.fill(R(kHx - 1, base - h * 0.5, 2, 2), small ? 0x60D0F0 : 0xE02848);
  }
  if (b.has("halo")) {
    const Mask ring = E(kHx, 9, 10, 2.4) - E(kHx, 9, 7.5, 1);
    c.fill(ring, 0xFFE878);
    // Repaints the right half of the ring in a deeper gold.
    c.fill(ring & R(kHx, 0, N, N), 0xE8B830);
  }
  if (b.has("tophat")) {
    b.part(R(21, 4, 21, 12), ramp_of(0x30303A), Light::Rim);
    b.part(R(16, 15, 31, 3), ramp_of(0x30303A), Light::Rim);
    c.fill(R(21, 12, 21, 2), b.f.extra);
  }
  if (b.has("cap")) {
    b.part(E(kHx, 20, 14, 8) - R(0, 21, N, N), b.extra, Light::Sphere);
    b.part(Poly({P(16, 20), P(34, 20), P(24, 24), P(10, 23)}), b.extra, Light::Rim, -0.5);
  }
  if (b.has("witchhat")) {
    b.part(Poly({P(12, 19), P(51, 19), P(40, 14), P(38, 1), P(24, 14)}), b.extra, Light::Rim);
  }
  if (b.has("bottle")) {  // seen through the glass of a little bottle
    const Mask glass = R(6, 10, 52, 54) | E(31.5, 10, 26, 6);
    // A border two pixels thick: it is tinted so the picture shows through, then its outermost
    // pixel is painted solid as the edge of the glass.
    const Mask wall = glass - erode(glass, 2);
    c.tint(wall, 0xC8F0FF, 0.55);
    c.fill(wall - erode(glass, 1), 0x5A8AA0);
    c.fill(R(23, 0, 18, 5), 0xA07048);
    c.fill(R(10, 16, 1, 20) | R(11, 14, 1, 2), 0xFFFFFF);
  }
}

// Draws one bust from back to front; each pass relies on the earlier ones being on the canvas.
// Parsing stays outside the try block, so its own errors are not wrapped a second time.
void face_cmd(SceneCtx& s, const Line& l) {
  const FaceLook f = parse_face(s, l);
  Bust b(s.c, f);
  try {
    behind(b);
    shoulders(b);
    head(b);
    face_features(b);
    hair_front(b);
    accessories(b);
  } catch (const ArtError& e) {
    l.fail(e.what());
  }
}

}  // namespace

void add_face_commands(CommandTable& t) {
  t["backdrop"] = backdrop;
  t["face"] = face_cmd;
}

// Finds the recipe entry, sets up palette and dice for it, runs its lines as a scene on a 64 x 64
// canvas and returns the result enlarged.
QImage portrait_picture(const Book& book, const std::string& kind, const std::string& id) {
  const Entry* e = book.find(kind, id);
  if (!e && kind == "partner") e = &book.get("partner", "_default");  // a partner the recipes do not know yet
  // For other kinds, get() deals with the missing entry under the name that was asked for. It
  // yields a reference, so e is not null from here on.
  if (!e) e = &book.get(kind, id);
  Canvas c(N, N);
  int land = 0;
  // The land line is optional; without it the palette of land 0 is used.
  if (const Line* l = e->find("land")) land = l->num(0);
  const Palette pal = book.palette(land);
  // The dice are seeded from the requested kind and id, even when the default partner entry stands
  // in, so partners sharing that entry can still differ where the scene rolls dice.
  SceneCtx ctx{c, book, pal, Dice(hash_name(kind + id)), land};
  run_scene(ctx, *e);
  return c.image(0, 2);
}

}  // namespace holon::art
