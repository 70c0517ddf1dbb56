// Animals and beings that need a silhouette of their own rather than a shared body plan.
// Coordinates as in plans.cpp: S = the look's size, (cx, g) = centre foot point, heads on the
// left so a creature faces the heroine, who comes from the left.
#include <algorithm>
#include <cmath>

#include "art/kit.h"

namespace holon::art {
namespace {

using P = QPointF;

constexpr Rgb kTusk = 0xF4ECD8;
constexpr Rgb kPink = 0xF0A0B0;
constexpr Rgb kBrass = 0xD8A840;

}  // namespace

void wind_key(Kit& k, double x, double y, double s) {
  const Ramp brass = ramp_of(kBrass);
  k.part(k.R(x - 1, y - s * 0.55, 2, s * 0.55 + 1), brass, Light::Rim);
  for (int d = -1; d <= 1; d += 2) k.part(k.E(x + d * s * 0.38, y - s * 0.75, s * 0.36, s * 0.26), brass);
  k.fill(k.E(x - s * 0.38, y - s * 0.75, s * 0.12, s * 0.08) | k.E(x + s * 0.38, y - s * 0.75, s * 0.12, s * 0.08),
         darker(kBrass, 0.55));
}

void rodent(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const double bx = cx + S * 0.2, by = g - S * 0.48, brx = S * 0.78, bry = S * 0.5;
  const double hx = cx - S * 0.4, hy = g - S * 0.95, hr = S * 0.5;
  // A long bare tail curling up behind.
  k.part(k.Cv(P(bx + brx * 0.8, by + bry * 0.4), P(cx + S * 1.7, g + 1), P(cx + S * 1.35, g - S * 1.05),
              std::max(1.5, S * 0.09)),
         ramp_of(kPink), Light::Rim);
  const Mask body = k.E(bx, by, brx, bry) - k.R(0, g + 1, 64, 64);
  k.part(body, k.body);
  k.c.shade(k.E(bx - brx * 0.3, by + bry * 0.5, brx * 0.5, bry * 0.35) & body, k.second, Light::Flat, 0.5);
  for (double fx : {bx - brx * 0.55, bx + brx * 0.45}) k.part(k.E(fx, g - 1, S * 0.2, S * 0.11), ramp_of(kPink));
  if (k.L.feats.count("key")) wind_key(k, bx + brx * 0.15, by - bry * 0.75, S * 0.95);
  // Big round ears with pink insides, then the head narrowing to a pointed snout.
  for (int s = -1; s <= 1; s += 2) {
    const double ex = hx + s * hr * 0.8, ey = hy - hr * 0.85;
    k.part(k.E(ex, ey, hr * 0.55, hr * 0.55), k.body);
    k.fill(k.E(ex, ey + 0.5, hr * 0.3, hr * 0.32), kPink);
  }
  const Mask head =
      k.E(hx, hy, hr, hr * 0.8) |
      k.Poly({P(hx - hr * 0.75, hy + hr * 0.1), P(hx - hr * 1.55, hy + hr * 0.55), P(hx + hr * 0.1, hy + hr * 0.75)});
  k.part(head, k.body);
  k.fill(k.E(hx - hr * 1.5, hy + hr * 0.5, 1.5, 1.3), 0xE06080);  // the nose
  for (int i = 0; i < 2; ++i)
    k.fill(k.Ln(hx - hr * 1.25, hy + hr * (0.45 + i * 0.3), hx - hr * 2.0, hy + hr * (0.25 + i * 0.55), 1),
           darker(k.L.body, 0.6));
  k.main = body;
  set_face(k, hx - hr * 0.15, hy - hr * 0.05, hr * 0.8, S * 0.8, hy + hr * 0.6, hx, hy - hr * 0.8, hr);
  k.face.mouth_w = 1.5;
}

void walrus(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const double bx = cx + S * 0.2, by = g - S * 0.55;
  const double hx = cx - S * 0.55, hy = g - S * 1.0, hr = S * 0.52;
  // Tail flippers, a heavy lying body, a front flipper, the head raised.
  for (int s = -1; s <= 1; s += 2)
    k.part(k.Poly({P(bx + S * 0.9, g - S * 0.3), P(bx + S * 1.35, g - S * 0.35 + s * S * 0.25),
                   P(bx + S * 1.25, g - S * 0.05)}),
           k.body, Light::Rim);
  const Mask body =
      (k.E(bx, by, S * 1.05, S * 0.58) | k.E(hx + S * 0.2, g - S * 0.6, S * 0.5, S * 0.6)) - k.R(0, g + 1, 64, 64);
  k.part(body, k.body);
  k.fill(k.Cv(P(bx - S * 0.1, by - S * 0.15), P(bx + S * 0.3, by - S * 0.25), P(bx + S * 0.6, by - S * 0.05), 1) &
             erode(body),
         k.body[1]);  // a fold of fat
  k.part(k.Poly({P(hx, g - S * 0.3), P(hx - S * 0.45, g), P(hx + S * 0.4, g)}), k.body, Light::Rim);
  const Mask head = k.E(hx, hy, hr, hr * 0.85);
  k.part(head, k.body);
  shine(k, hx, hy, hr, hr * 0.85, k.body[4]);
  // Long tusks under a whiskered muzzle.
  for (int s = -1; s <= 1; s += 2)
    k.part(k.Poly({P(hx + s * hr * 0.28 - 1, hy + hr * 0.5), P(hx + s * hr * 0.28 + 1, hy + hr * 0.5),
                   P(hx + s * hr * 0.34, hy + hr * 1.5)}),
           ramp_of(kTusk), Light::Rim);
  const Mask muzzle = k.E(hx - hr * 0.25, hy + hr * 0.38, hr * 0.32, hr * 0.27) |
                      k.E(hx + hr * 0.25, hy + hr * 0.38, hr * 0.32, hr * 0.27);
  k.part(muzzle, k.second);
  for (int i = 0; i < 6; ++i)
    k.c.put(static_cast<int>(hx - hr * 0.45 + (i % 3) * 2 + (i / 3) * hr * 0.55),
            static_cast<int>(hy + hr * 0.33 + (i % 2)), darker(k.L.second, 0.5));
  k.fill(k.E(hx, hy + hr * 0.12, 1.2, 1.0), k.ink);  // nose
  k.main = body;
  set_face(k, hx, hy - hr * 0.3, hr * 0.9, S * 0.6, hy + hr * 0.7, hx, hy - hr * 0.8, hr);
  k.face.mouth_done = true;
}

void sheep(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const bool fractal = k.L.variant % 2 == 1;
  const double bx = cx + S * 0.2, by = g - S * 0.88, brx = S * 0.85, bry = S * 0.5;
  const double hx = cx - S * 0.62, hy = g - S * 1.1, hr = S * 0.33;
  const Rgb face_col = mix(k.L.second, 0x302830, 0.55);
  const Ramp face = ramp_of(face_col);
  // Thin dark legs under a cloud of wool.
  for (double lx : {bx - brx * 0.55, bx - brx * 0.2, bx + brx * 0.3, bx + brx * 0.6})
    k.part(k.R(lx, by + bry * 0.5, std::max(2.0, S * 0.11), g - by - bry * 0.5 + 1), face, Light::Rim);
  Mask wool = k.E(bx, by, brx, bry);
  const int n = 7;
  for (int i = 0; i < n; ++i) {  // puffs round the rim
    const double a = M_PI * 2 * i / n + 0.3;
    wool |= k.E(bx + std::cos(a) * brx * 0.85, by + std::sin(a) * bry * 0.8, S * 0.3, S * 0.3);
  }
  if (fractal) {  // smaller puffs on the puffs, smaller again on those
    Mask more = wool;
    for (int i = 0; i < 14; ++i) {
      const double a = M_PI * 2 * i / 14 + 0.1;
      more |= k.E(bx + std::cos(a) * (brx + S * 0.2), by + std::sin(a) * (bry + S * 0.15), S * 0.14, S * 0.14);
    }
    for (int i = 0; i < 28; ++i) {
      const double a = M_PI * 2 * i / 28;
      if (std::sin(a) > 0.5) continue;  // not under the belly
      more |=
          k.E(bx + std::cos(a) * (brx + S * 0.36), by + std::sin(a) * (bry + S * 0.28), S * 0.06 + 0.6, S * 0.06 + 0.6);
    }
    wool = more;
  }
  wool -= k.R(0, g - S * 0.3, 64, 64);
  k.part(wool, k.second);
  // Curls on the wool: spirals when fractal, small arcs otherwise.
  const Mask inside = erode(wool, 2);
  for (int i = 0; i < (fractal ? 9 : 6); ++i) {
    const double x = bx - brx * 0.6 + (i % 3) * brx * 0.6 + (i / 3 % 2) * brx * 0.25,
                 y = by - bry * 0.45 + (i / 3) * bry * 0.45;
    const double r = fractal ? S * (0.16 - (i % 3) * 0.04) + 1 : S * 0.12 + 1;
    k.fill((k.E(x, y, r, r) - k.E(x + 0.7, y + 0.7, r - 1, r - 1)) & inside, k.second[1]);
    if (fractal) k.fill(k.R(x, y, 1, 1) & inside, k.second[1]);
  }
  // A long dark face with ears held out sideways and a tuft on top.
  for (int s = -1; s <= 1; s += 2) k.part(k.E(hx + s * hr * 1.25, hy - hr * 0.35, hr * 0.55, hr * 0.25), face);
  const Mask head = k.E(hx, hy, hr, hr * 1.3);
  k.part(head, face);
  k.part(k.E(hx, hy - hr * 1.2, hr * 0.8, hr * 0.45), k.second);
  k.main = wool;
  set_face(k, hx, hy - hr * 0.2, hr * 1.0, S * 0.5, hy + hr * 0.75, hx, hy - hr * 1.4, hr * 1.2);
  k.face.mouth_w = 1.5;
}

void camel(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const double bx = cx + S * 0.3, by = g - S * 1.0, brx = S * 0.72, bry = S * 0.34;
  const double leg_w = std::max(2.0, S * 0.12);
  for (double lx : {bx - brx * 0.5, bx + brx * 0.62})
    k.part(k.R(lx, by, leg_w, g - by + 1), ramp_of(darker(k.L.body, 0.2)), Light::Rim);
  k.part(k.Cv(P(bx + brx * 0.9, by - bry * 0.2), P(bx + brx * 1.2, by), P(bx + brx * 1.1, by + bry * 1.4), 1.5), k.body,
         Light::Rim);  // tail
  const Mask body = k.E(bx, by, brx, bry) | k.E(bx - brx * 0.4, by - bry * 0.9, brx * 0.38, bry * 1.1) |
                    k.E(bx + brx * 0.38, by - bry * 0.9, brx * 0.38, bry * 1.1);
  k.part(body, k.body);
  for (double lx : {bx - brx * 0.75, bx + brx * 0.35}) {
    k.part(k.R(lx, by + bry * 0.4, leg_w, g - by - bry * 0.4 + 1), k.body, Light::Rim);
    k.part(k.E(lx + leg_w / 2, g - 0.5, leg_w * 0.8, 1.2), k.second);
  }
  // A long neck curving up and forward to a small head with a droopy muzzle.
  const double hx = cx - S * 0.78, hy = g - S * 1.62, hr = S * 0.3;
  k.part(k.Cv(P(bx - brx * 0.7, by + bry * 0.2), P(cx - S * 0.8, by + bry * 0.3), P(hx + hr * 0.3, hy + hr * 0.2),
              std::max(3.0, S * 0.22)),
         k.body, Light::Rim);
  k.part(k.E(hx + hr * 0.5, hy - hr * 0.9, hr * 0.22, hr * 0.35), k.body);  // ear
  const Mask head = k.E(hx, hy, hr * 1.05, hr * 0.85) | k.E(hx - hr * 0.8, hy + hr * 0.35, hr * 0.6, hr * 0.5);
  k.part(head, k.body);
  k.fill(k.R(hx - hr * 1.25, hy + hr * 0.2, 1, 1), k.ink);  // nostril
  k.main = body;
  set_face(k, hx, hy - hr * 0.2, hr * 0.9, S * 0.55, hy + hr * 0.65, hx, hy - hr * 0.8, hr);
  k.face.mouth_w = 1.5;
}

void tapir(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const double bx = cx + S * 0.25, by = g - S * 0.62, brx = S * 0.85, bry = S * 0.5;
  const double hx = cx - S * 0.5, hy = g - S * 0.85, hr = S * 0.45;
  const double leg_w = std::max(2.0, S * 0.2), leg_top = by + bry * 0.3;
  for (double lx : {bx - brx * 0.35, bx + brx * 0.6})
    k.part(k.R(lx, leg_top, leg_w, g - leg_top + 1), k.body, Light::Rim, -0.8);
  const Mask body = k.E(bx, by, brx, bry);
  k.part(body, k.body);
  // The pale saddle round the middle.
  k.c.shade(erode(body) & k.R(bx - brx * 0.15, 0, brx * 0.75, by + bry * 0.75), k.second, Light::Sphere);
  for (double lx : {bx - brx * 0.6, bx + brx * 0.4})
    k.part(k.R(lx, leg_top + 1, leg_w, g - leg_top), k.body, Light::Rim);
  for (int s = -1; s <= 1; s += 2)
    k.part(k.E(hx + s * hr * 0.6, hy - hr * 0.85, hr * 0.28, hr * 0.32), k.body);  // small round ears
  const Mask head = k.E(hx, hy, hr, hr * 0.9);
  k.part(head, k.body);
  // A short trunk hanging down and curling out, a dream bubble at its tip.
  k.part(k.Cv(P(hx - hr * 0.1, hy + hr * 0.4), P(hx - hr * 0.35, hy + hr * 1.15), P(hx - hr * 0.95, hy + hr * 1.0),
              std::max(2.0, hr * 0.42)),
         k.body, Light::Rim);
  const Mask bubble = k.E(hx - hr * 1.35, hy + hr * 0.2, hr * 0.42, hr * 0.42);
  k.fill(bubble - erode(bubble), lighter(k.L.accent, 0.3));
  k.fill(k.R(hx - hr * 1.5, hy, 1, 1), 0xFFFFFF);
  k.main = body;
  set_face(k, hx, hy - hr * 0.15, hr * 0.95, S * 0.8, hy + hr * 0.6, hx, hy - hr * 0.85, hr);
  k.face.mouth_done = true;
}

void seacucumber(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const double ry = S * 0.42;
  // A long lumpy body along the sand, the tail end a little raised.
  Mask body(64, 64);
  for (int i = 0; i < 6; ++i) {
    const double x = cx - S * 0.95 + i * S * 0.4, lift = i >= 4 ? (i - 3) * S * 0.12 : 0;
    body |= k.E(x, g - ry - lift, S * 0.42, ry * (i == 0 ? 0.95 : 1.0 - i * 0.03));
  }
  body -= k.R(0, g + 1, 64, 64);
  // Tube feet along the belly.
  for (int i = 0; i < 7; ++i) k.part(k.E(cx - S * 0.9 + i * S * 0.32, g - 0.5, 1.0, 1.2), k.second);
  // A frill of small branching tentacles round the mouth end.
  for (int i = 0; i < 5; ++i) {
    const double a = 0.1 + i * 0.32;  // from level to steeply up
    const double x0 = cx - S * 1.15, y0 = g - ry * 1.1;
    const double x1 = x0 - std::cos(a) * S * 0.5, y1 = y0 - std::sin(a) * S * 0.5;
    k.part(k.Ln(x0, y0, x1, y1, 1.5) | k.E(x1, y1, 1.3, 1.3), k.accent, Light::Rim);
  }
  k.part(body, k.body);
  // Warty bumps along the back.
  for (int i = 0; i < 8; ++i) {
    const double x = cx - S * 0.75 + i * S * 0.28, y = g - ry * 1.85 - (i >= 5 ? (i - 4) * S * 0.1 : 0) + (i % 2);
    k.part(k.E(x, y, 1.5, 1.5) & dilate(body, 2), k.body, Light::Sphere, 0.4);
  }
  shine(k, cx - S * 0.2, g - ry, S * 1.2, ry, k.body[3]);
  k.main = body;
  set_face(k, cx - S * 0.6, g - ry * 1.05, S * 0.42, S * 0.7, g - ry * 0.4, cx - S * 0.6, g - ry * 2, ry);
  k.face.mouth_w = 1.5;
}

void anemone(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const double top = g - S * 0.95, w = S * 0.55;
  // Waving tentacles fanning from the crown, then the column over them.
  const int n = 9;
  for (int i = 0; i < n; ++i) {
    const double t = (i - (n - 1) / 2.0) / ((n - 1) / 2.0);  // -1 .. 1
    const double x0 = cx + t * w * 0.85, y0 = top + 1;
    const double x1 = cx + t * S * 1.05, y1 = top - S * (0.95 - std::abs(t) * 0.45);
    const double bend = (i % 2 ? 1 : -1) * S * 0.18;
    const double th = std::max(2.0, S * 0.15);
    k.part(k.Cv(P(x0, y0), P((x0 + x1) / 2 + bend, (y0 + y1) / 2), P(x1, y1), th), k.second, Light::Rim);
    k.part(k.E(x1, y1, th * 0.75, th * 0.75), k.accent);
  }
  const Mask column =
      (k.R(cx - w, top, 2 * w, g - top) | k.E(cx, top, w, S * 0.22) | k.E(cx, g - 1, w * 1.2, S * 0.18)) -
      k.R(0, g + 1, 64, 64);
  k.part(column, k.body, Light::Sphere);
  k.fill(k.E(cx, top, w - 2, S * 0.12), k.body[1]);  // the mouth disc
  for (int i = -1; i <= 1; ++i)
    k.fill(k.R(cx + i * w * 0.55, top + S * 0.35, 1, S * 0.5) & erode(column), k.body[3]);  // stripes up the column
  k.main = column;
  set_face(k, cx, g - S * 0.52, w * 0.95, S * 0.7, g - S * 0.28, cx, top - S * 0.2, w);
  k.face.mouth_w = 1.5;
}

void battery(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const double w = S * 0.6, top = g - S * 1.6;
  // Stubby feet, a cylinder with a plus cap, a label band and a wide mouth for eating others.
  for (int s = -1; s <= 1; s += 2) k.part(k.E(cx + s * w * 0.5, g - 1, S * 0.22, S * 0.14), k.second);
  const Mask can = k.R(cx - w, top, 2 * w, g - top - 1) | k.E(cx, top, w, S * 0.18) | k.E(cx, g - 2, w, S * 0.18);
  k.part(can, k.body, Light::Vertical);
  k.part(k.R(cx - S * 0.18, top - S * 0.28, S * 0.36, S * 0.3) | k.E(cx, top - S * 0.28, S * 0.18, S * 0.08),
         ramp_of(0xC8CCD8), Light::Rim);
  const Mask band = can & k.R(0, top + S * 0.25, 64, S * 0.28);
  k.c.shade(band, k.second, Light::Vertical);
  k.fill(k.R(cx + w * 0.45, top + S * 0.28, 3, 1) | k.R(cx + w * 0.45 + 1, top + S * 0.28 - 1, 1, 3), k.ink);  // +
  // A lightning bolt on the side.
  k.fill(k.Poly({P(cx - w * 0.65, top + S * 0.95), P(cx - w * 0.3, top + S * 0.95), P(cx - w * 0.5, top + S * 1.12),
                 P(cx - w * 0.25, top + S * 1.12), P(cx - w * 0.75, top + S * 1.45), P(cx - w * 0.55, top + S * 1.2),
                 P(cx - w * 0.8, top + S * 1.2)}) &
             erode(can),
         k.accent[3]);
  k.main = can;
  const double my = top + S * 1.0;
  const Mask mouth = k.E(cx + w * 0.1, my, w * 0.55, S * 0.22) & k.R(0, my - S * 0.05, 64, 64);
  k.fill(mouth, 0x401020);
  for (int i = 0; i < 4; ++i) k.fill(k.R(cx + w * 0.1 - w * 0.45 + i * w * 0.3, my - S * 0.05, 1, 2) & mouth, 0xFFFFFF);
  set_face(k, cx, top + S * 0.75, w * 0.9, S * 0.7, my, cx, top - S * 0.25, w);
  k.face.mouth_done = true;
}

void tinman(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const Ramp tin = k.body, trim = k.accent;
  if (k.L.variant % 2 == 1) {  // an old clockwork man sitting in the road, legs out, key in his back
    const double bx = cx + S * 0.15, by = g - S * 0.75, hr = S * 0.42, hx = cx + S * 0.05, hy = g - S * 1.55;
    wind_key(k, bx + S * 0.6, by - S * 0.2, S * 0.95);
    k.part(k.R(bx + S * 0.4, by - S * 0.25, S * 0.35, 3), ramp_of(kBrass),
           Light::Rim);  // the key's shaft into his back
    // Legs stretched out forward (left), boots.
    k.part(k.R(cx - S * 0.95, g - S * 0.32, S * 1.05, S * 0.3), k.second, Light::Rim);
    k.part(k.E(cx - S * 1.0, g - S * 0.4, S * 0.2, S * 0.3), ramp_of(0x4A3428));
    const Mask body = k.E(bx, by, S * 0.55, S * 0.6) - k.R(0, g - S * 0.05, 64, 64);
    k.part(body, tin);
    k.fill(k.R(bx - S * 0.55, by + S * 0.1, S * 1.1, 1) & body, trim[2]);
    for (int i = 0; i < 3; ++i) k.fill(k.R(bx - 1, by - S * 0.35 + i * S * 0.22, 2, 2), trim[3]);  // rivets
    // An arm resting on the knee.
    k.part(k.Ln(bx - S * 0.35, by - S * 0.3, cx - S * 0.55, g - S * 0.45, std::max(2.0, S * 0.14)), tin, Light::Rim);
    k.part(k.E(cx - S * 0.6, g - S * 0.45, S * 0.14, S * 0.14), k.skin);
    // The head: bald dome, white tufts at the sides, a big white moustache, a clock-face ear.
    const Mask head = k.E(hx, hy, hr, hr * 0.95);
    k.part(head, k.skin);
    for (int s = -1; s <= 1; s += 2)
      k.part(k.E(hx + s * hr * 0.92, hy - hr * 0.05, hr * 0.2, hr * 0.3), ramp_of(0xF0F0F4));
    const Mask ear = k.E(hx + hr * 0.98, hy + hr * 0.1, hr * 0.28, hr * 0.28);
    k.part(ear, ramp_of(kBrass));
    k.main = body;
    set_face(k, hx - hr * 0.1, hy - hr * 0.05, hr * 0.8, S * 0.55, hy + hr * 0.6, hx, hy - hr * 0.95, hr);
    for (int s = -1; s <= 1; s += 2)
      k.part(k.Cv(P(hx - hr * 0.1, hy + hr * 0.35), P(hx - hr * 0.1 + s * hr * 0.45, hy + hr * 0.65),
                  P(hx - hr * 0.1 + s * hr * 0.7, hy + hr * 0.3), 2),
             ramp_of(0xF0F0F4), Light::Rim);
    k.face.mouth_done = true;
    return;
  }
  // A tin wind-up king: barrel body on little wheels, round head, arms out, a huge key behind.
  const double bx = cx, by = g - S * 0.7, hr = S * 0.42, hy = g - S * 1.55;
  wind_key(k, cx + S * 0.05, by - S * 0.45, S * 1.25);
  for (int s = -1; s <= 1; s += 2) k.part(k.E(cx + s * S * 0.4, g - S * 0.15, S * 0.18, S * 0.18), ramp_of(0x5A5A66));
  for (int s = -1; s <= 1; s += 2)
    k.part(k.Ln(cx + s * S * 0.5, by - S * 0.35, cx + s * S * 1.0, by - S * 0.05, std::max(2.0, S * 0.14)), tin,
           Light::Rim);
  for (int s = -1; s <= 1; s += 2) k.part(k.E(cx + s * S * 1.02, by, S * 0.14, S * 0.14), trim);
  const Mask body = k.R(bx - S * 0.55, by - S * 0.55, S * 1.1, S * 0.95) | k.E(bx, by - S * 0.55, S * 0.55, S * 0.15) |
                    k.E(bx, by + S * 0.4, S * 0.55, S * 0.15);
  k.part(body, tin, Light::Vertical);
  for (int i = 0; i < 2; ++i) k.fill(k.R(bx - S * 0.55, by - S * 0.3 + i * S * 0.5, S * 1.1, 2) & body, trim[2]);
  k.part(k.E(bx, by - S * 0.05, S * 0.2, S * 0.2), ramp_of(0xF4F0E0));  // a clock face on the chest
  k.fill(k.R(bx, by - S * 0.17, 1, S * 0.13) | k.R(bx, by - S * 0.05, S * 0.13, 1), k.ink);
  const Mask head = k.E(cx, hy, hr, hr * 0.9);
  k.part(head, tin);
  shine(k, cx, hy, hr, hr * 0.9, tin[4]);
  k.main = body;
  set_face(k, cx, hy, hr * 0.95, S * 0.7, hy + hr * 0.55, cx, hy - hr * 0.8, hr);
}

void frame(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const double w = S * 1.1, h = S * 0.55, top = g - S * 1.75;
  // An illustration that left its page: a wide gilt frame floating on its hanging cord, a sunny
  // hill inside, a tassel swinging below.
  k.fill(k.Ln(cx - w * 0.6, top + 1, cx, top - S * 0.5, 1) | k.Ln(cx + w * 0.6, top + 1, cx, top - S * 0.5, 1),
         k.second[1]);
  k.part(k.E(cx, top - S * 0.5, 1.5, 1.5), k.second);
  k.part(k.Ln(cx, top + 2 * h, cx, top + 2 * h + S * 0.4, 1.5) | k.E(cx, top + 2 * h + S * 0.5, 1.6, 2.2), k.accent,
         Light::Rim);
  const Mask outer = k.R(cx - w, top, 2 * w, 2 * h);
  k.part(outer, k.body, Light::Rim, 0.3);
  const Mask inner = k.R(cx - w + 3, top + 3, 2 * w - 6, 2 * h - 6);
  k.c.gradient(inner, 0x8AD0F8, 0xE8F4FF, static_cast<int>(top + 3), static_cast<int>(top + 2 * h - 3), 3);
  k.fill(inner & k.E(cx + w * 0.2, top + 2 * h, w * 1.1, h * 0.8), 0x6AC04A);
  k.fill(inner & k.E(cx - w * 0.45, top + h * 0.6, 2, 2), 0xFFE060);
  for (int s = -1; s <= 1; s += 2)
    for (int t = -1; t <= 1; t += 2)
      k.fill(k.R(cx + s * (w - 1.5) - 0.5, top + h + t * (h - 1.5) - 0.5, 1, 1), k.body[4]);  // corner studs
  k.main = inner;
  set_face(k, cx, top + h * 1.05, w * 0.75, S * 0.7, top + h * 1.45, cx, top, w * 0.8);
}

void bookshelf(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const double w = S * 0.95, top = g - S * 1.5, bottom = g - S * 0.15;
  // Hanging upside down from two chains: a shelf of books with a face on its board.
  for (int s = -1; s <= 1; s += 2) k.fill(k.Ln(cx + s * w * 0.7, top - S * 0.55, cx + s * w * 0.7, top, 1), 0x8A8A96);
  const Mask box = k.R(cx - w, top, 2 * w, bottom - top);
  k.part(box, k.body, Light::Rim);
  const Mask inside = k.R(cx - w + 2, top + S * 0.5, 2 * w - 4, bottom - top - S * 0.5 - 2);
  k.fill(inside, k.body[0]);
  static const Rgb kSpines[] = {0xC84040, 0x4A70C8, 0x4AA060, 0xD8B040, 0x8A5AB0};
  double x = cx - w + 3;
  for (int i = 0; x < cx + w - 4; ++i) {
    const double bw = 2 + i % 2, bh = (bottom - top - S * 0.5 - 3) * (0.7 + 0.1 * (i % 3));
    k.c.shade(k.R(x, top + S * 0.5 + 1, bw, bh) & inside, ramp_of(kSpines[i % 5]),
              Light::Rim);  // upside down: hanging from the top
    x += bw + 1;
  }
  k.main = k.R(cx - w, top, 2 * w, S * 0.5);
  set_face(k, cx, top + S * 0.22, w * 0.7, S * 0.5, top + S * 0.4, cx, top, w * 0.8);
  k.face.mouth_done = true;
}

void bookmark(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const double w = S * 0.42, top = g - S * 1.75;
  // A tall slip with a ribbon tassel through its hole and a little mirror for a face.
  k.part(k.Cv(P(cx, top + 3), P(cx + S * 0.6, top - S * 0.2), P(cx + S * 0.45, top + S * 0.5), 1.5) |
             k.Cv(P(cx, top + 3), P(cx - S * 0.5, top - S * 0.1), P(cx - S * 0.65, top + S * 0.45), 1.5),
         ramp_of(0xE05A7A), Light::Rim);
  const Mask slip = (k.R(cx - w, top + w, 2 * w, g - top - w) | k.E(cx, top + w, w, w)) -
                    k.Poly({P(cx - w, g + 1), P(cx, g - S * 0.3), P(cx + w, g + 1)});
  k.part(slip, k.body, Light::Rim);
  k.fill(k.E(cx, top + w * 0.8, 1, 1), k.body[0]);  // the hole
  const Mask mirror = k.E(cx, top + S * 0.85, w * 0.8, S * 0.45);
  k.part(mirror, ramp_of(0xD8E8F4));
  k.fill(k.Ln(cx - w * 0.4, top + S * 0.6, cx - w * 0.1, top + S * 0.45, 1) & mirror, 0xFFFFFF);
  k.main = slip;
  set_face(k, cx, top + S * 0.85, w * 0.85, S * 0.55, top + S * 1.1, cx, top, w);
}

void spring(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  // A mainspring standing on end: coils narrowing upward, a round cap with the face, a loose end.
  k.part(k.Cv(P(cx + S * 0.7, g - S * 0.3), P(cx + S * 1.2, g - S * 0.4), P(cx + S * 1.1, g - S * 1.0), 2), k.body,
         Light::Rim);
  Mask coils(64, 64);
  for (int i = 0; i < 5; ++i) {
    const double y = g - S * 0.2 - i * S * 0.3, rx = S * (0.85 - i * 0.08);
    const Mask ring = k.E(cx, y, rx, S * 0.2) - k.E(cx, y - 1, rx - 2.5, S * 0.2 - 1.5);
    k.part(ring, k.body);
    coils |= ring;
  }
  const double hy = g - S * 1.6;
  const Mask head = k.E(cx, hy, S * 0.55, S * 0.45);
  k.part(head, k.body);
  shine(k, cx, hy, S * 0.55, S * 0.45, k.body[4]);
  k.main = coils | head;
  set_face(k, cx, hy, S * 0.5, S * 0.7, hy + S * 0.25, cx, hy - S * 0.4, S * 0.5);
}

void lizard(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const double bx = cx + S * 0.1, by = g - S * 0.4, brx = S * 0.7, bry = S * 0.3;
  const double hx = cx - S * 0.75, hy = g - S * 0.6, hr = S * 0.38;
  // A long tail sweeping up behind, splayed legs, a low body, a wide flat head.
  k.part(
      k.Cv(P(bx + brx * 0.8, by), P(cx + S * 1.6, g - S * 0.1), P(cx + S * 1.3, g - S * 1.2), std::max(2.0, S * 0.16)),
      k.body, Light::Rim);
  for (double lx : {bx - brx * 0.45, bx + brx * 0.55})
    k.part(k.Ln(lx, by, lx + S * 0.15, g - 1, std::max(2.0, S * 0.13)) | k.E(lx + S * 0.2, g - 1, S * 0.17, S * 0.09),
           k.body, Light::Rim, -0.6);
  const Mask body = k.E(bx, by, brx, bry);
  k.part(body, k.body);
  for (int i = 0; i < 4; ++i)
    k.fill(k.E(bx - brx * 0.5 + i * brx * 0.35, by - bry * 0.5, 1.2, 1.0) & erode(body),
           k.second[3]);  // spots down the back
  for (double lx : {bx - brx * 0.7, bx + brx * 0.35})
    k.part(
        k.Ln(lx, by + 1, lx - S * 0.15, g - 1, std::max(2.0, S * 0.13)) | k.E(lx - S * 0.2, g - 1, S * 0.17, S * 0.09),
        k.body, Light::Rim);
  const Mask head = k.E(hx, hy, hr * 1.25, hr * 0.85);
  k.part(head, k.body);
  k.c.shade(k.E(hx - hr * 0.2, hy + hr * 0.4, hr * 0.9, hr * 0.35) & head, k.second, Light::Flat, 0.5);
  k.main = body;
  set_face(k, hx + hr * 0.1, hy - hr * 0.3, hr * 1.1, S * 0.6, hy + hr * 0.4, hx, hy - hr * 0.8, hr);
  k.face.mouth_w = 2;
}

void scorpion(Kit& k) {
  const double S = k.L.size * 1.35, cx = k.L.cx, g = k.L.ground;  // low and long: drawn larger
  const double by = g - S * 0.35;
  // Legs, a segmented body, the tail curling up over the back to a sting, two big pincers.
  for (int s = -1; s <= 1; s += 2)
    for (int i = 0; i < 3; ++i) {
      const double lx = cx + s * S * (0.15 + i * 0.2);
      k.part(k.Ln(lx, by, lx + s * S * 0.25, g - 1, 1.5), k.second, Light::Rim, -0.5);
    }
  // The tail rises from the rear and arches forward over the back.
  const double tcx = cx + S * 0.4, tcy = by - S * 0.4, tr = S * 0.55;
  Mask tail(64, 64);
  for (int i = 0; i < 6; ++i) {
    const double a = M_PI * (-0.15 + i * 0.17);
    tail |= k.E(tcx + std::cos(a) * tr, tcy - std::sin(a) * tr, S * (0.18 - i * 0.01), S * (0.18 - i * 0.01));
  }
  k.part(tail, k.body);
  const double a_end = M_PI * (-0.15 + 5 * 0.17), ex = tcx + std::cos(a_end) * tr, ey = tcy - std::sin(a_end) * tr;
  k.part(k.Poly({P(ex - S * 0.12, ey - 1), P(ex + S * 0.12, ey + 1), P(ex - S * 0.2, ey + S * 0.3)}), k.accent,
         Light::Rim);  // the sting
  Mask body(64, 64);
  for (int i = 0; i < 3; ++i) body |= k.E(cx - S * 0.1 + i * S * 0.3, by, S * 0.3, S * 0.25);
  // Two arms reaching forward, each ending in a big notched pincer.
  for (int s = -1; s <= 1; s += 2) {
    const double px = cx - S * 0.75, py = by + (s < 0 ? -S * 0.3 : S * 0.05);
    k.part(k.Ln(cx - S * 0.3, by - S * 0.05, px, py, 2), k.body, Light::Rim);
    const double tx = px - S * 0.2;
    k.part(k.E(tx, py, S * 0.24, S * 0.15) -
               k.Poly({P(tx - S * 0.3, py - 0.5), P(tx - S * 0.02, py), P(tx - S * 0.3, py + 1)}),
           k.body);
  }
  k.part(body, k.body);
  k.main = body;
  set_face(k, cx - S * 0.1, by - S * 0.05, S * 0.3, S * 0.5, by + S * 0.12, cx - S * 0.1, by - S * 0.25, S * 0.3);
  k.face.mouth_w = 1.5;
}

void cuckoo(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const double w = S * 0.75, top = g - S * 1.6, roof = top - S * 0.45;
  // A wall clock shaped like a little house: pine-cone weights on chains, a bird out on its
  // spring from the door, a clock face that is the face.
  for (int s = -1; s <= 1; s += 2) {
    k.fill(k.Ln(cx + s * w * 0.4, top + S * 1.0, cx + s * w * 0.4, g - S * 0.3, 1), 0x8A8A96);
    k.part(k.E(cx + s * w * 0.4, g - S * 0.2, S * 0.1 + 0.5, S * 0.2), ramp_of(0xA87030));
  }
  const Mask house = k.R(cx - w, top, 2 * w, S * 1.0) |
                     k.Poly({P(cx - w - S * 0.2, top + 1), P(cx, roof), P(cx + w + S * 0.2, top + 1)});
  k.part(house, k.body, Light::Rim);
  k.part(k.Poly({P(cx - w - S * 0.25, top + 1), P(cx, roof - 1), P(cx + w + S * 0.25, top + 1),
                 P(cx + w + S * 0.25, top + 3), P(cx, roof + 2), P(cx - w - S * 0.25, top + 3)}),
         k.second, Light::Rim);
  // The bird on a zigzag spring out of the door under the roof (broken: it hangs crooked).
  const double dx = cx, dy = top - S * 0.05;
  k.fill(k.R(dx - 1.5, dy - 1.5, 3, 3), 0x2A1A10);
  k.fill(k.Ln(dx, dy, dx - S * 0.25, dy - S * 0.15, 1) |
             k.Ln(dx - S * 0.25, dy - S * 0.15, dx - S * 0.45, dy + S * 0.05, 1),
         0xC8C8D0);
  k.part(k.E(dx - S * 0.6, dy + S * 0.05, S * 0.2, S * 0.15), k.accent);
  k.fill(k.R(dx - S * 0.82, dy + S * 0.05, 2, 1), 0xF0A020);
  const double fy = top + S * 0.55;
  const Mask dial = k.E(cx, fy, w * 0.7, w * 0.7);
  k.part(dial, ramp_of(0xF4ECD8));
  k.main = dial;
  set_face(k, cx, fy - w * 0.1, w * 0.7, S * 0.6, fy + w * 0.35, cx, roof, w);
}

void envelope(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const double w = S * 0.95, h = S * 0.65, top = g - S * 1.1;
  // A letter written only halfway: the sheet sticks up out of its envelope, three lines and
  // then nothing; the envelope walks on two small feet.
  for (int s = -1; s <= 1; s += 2) k.part(k.E(cx + s * w * 0.45, g - 1, S * 0.2, S * 0.12), k.second);
  const Mask sheet = k.R(cx - w * 0.75, top - S * 0.75, w * 1.5, S * 1.0);
  k.part(sheet, ramp_of(0xF8F4E8), Light::Rim);
  for (int i = 0; i < 3; ++i) k.fill(k.R(cx - w * 0.6, top - S * 0.6 + i * 3, w * (i == 2 ? 0.6 : 1.2), 1), 0x6A6A88);
  const Mask env = k.R(cx - w, top, 2 * w, 2 * h - 1);
  k.part(env, k.body, Light::Rim);
  k.fill(
      k.Ln(cx - w + 1, top + 2 * h - 2, cx, top + h * 0.9, 1) | k.Ln(cx + w - 1, top + 2 * h - 2, cx, top + h * 0.9, 1),
      k.body[1]);
  k.part(k.E(cx, top + h * 0.95, S * 0.16, S * 0.16), ramp_of(0xD03040));  // the seal
  k.main = env;
  set_face(k, cx, top + h * 0.45, w * 0.9, S * 0.6, top + h * 1.45, cx, top - S * 0.75, w * 0.7);
}

}  // namespace holon::art
