// The body plans. Coordinates: S = the look's size, (cx, g) = centre foot point; every plan
// keeps inside the canvas with a pixel to spare for the outline.
#include <algorithm>
#include <cmath>
#include <map>

#include "art/kit.h"

namespace holon::art {

// Turns a creature's look into a picture: draw_plan finds the look's plan by name in plan_table
// and runs its drawing function, or blob when the name is unknown. The plans defined here read
// size, foot point and variant from k.L, reduce the variant to one of their sub-forms, and paint
// from back to front, because a later part covers an earlier one. Measurements are mostly
// multiples of the size, with y growing downwards from the head to the ground. Each of them also
// leaves k.main, the mask meant for patterns, and k.face, which tells where eyes, mouth and head
// features go and which of these are already drawn.
int eye_size(double s) { return std::clamp(static_cast<int>(std::lround(s / 7.0)), 1, 4); }

// A crescent of light on the upper left of a round part.
void shine(Kit& k, double cx, double cy, double rx, double ry, Rgb col) {
  // The arc is cut from an ellipse two pixels smaller in each radius, so a part with a radius
  // under 4 would leave less than two pixels to work with and gets no shine.
  if (rx < 4 || ry < 4) return;
  // Subtracting the same ellipse moved 1.5 pixels right and down leaves a thin sliver along the
  // upper left edge. The inset of 2 keeps that sliver away from the outline.
  Mask arc = k.E(cx, cy, rx - 2, ry - 2) - k.E(cx + 1.5, cy + 1.5, rx - 2, ry - 2);
  // The rectangle starts at the canvas origin, so its width and height double as the right and
  // lower limits of the arc. With cx 32, rx 20, cy 40 and ry 16 the light stops near x 29 and y
  // 36.8, short of the middle on both axes.
  arc &= k.R(0, 0, cx - rx * 0.15, cy - ry * 0.2);
  k.fill(arc, col);
}

// Fills the placement fields in one go but leaves eyes_done and mouth_done alone, so a plan sets
// those itself. A plan that wants another mouth width or mouth row must assign it after this call,
// or it is overwritten here.
void set_face(Kit& k, double x, double y, double spacing, double size, double mouth_y, double top_x, double top_y,
              double head_r) {
  k.face.x = x;
  k.face.y = y;
  k.face.spacing = spacing;
  // The size given here is a body size, not an eye size. It is divided by 7, rounded and held to
  // 1..4: 10 gives 1, 14 gives 2, 18 gives 3, and 25 or more gives 4.
  k.face.eye = eye_size(size);
  k.face.mouth_y = mouth_y;
  // The half width follows the eye spacing, with 1.5 as the floor: a spacing of 8 gives 2.8, while
  // 4 would give 1.4 and is raised. Plans that pass a spacing of 0 also end up with 1.5.
  k.face.mouth_w = std::max(1.5, spacing * 0.35);
  k.face.top_x = top_x;
  k.face.top_y = top_y;
  k.face.head_r = head_r;
}

namespace {

using P = QPointF;

// A rounded lump with five sub-forms: 0 plain, 1 with a pointed top, 2 with a patch in the second
// colour, 3 with two feet, 4 a heart. The heart shares nothing with the others but the shine and
// returns early with its own face.
void blob(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  // The centre is set so that the ellipse reaches one pixel below the ground: with S 20 and g 56,
  // ry is 16, cy is 41 and the bottom is 57. Cutting the mask from g + 1 then gives a flat base to
  // stand on.
  const double rx = S, ry = S * 0.8, cy = g - ry + 1;
  const int v = k.L.variant % 5;
  if (v == 4) {  // a heart that beats
    const double hy = g - S * 1.05;
    // Two round lobes and a downward triangle. The triangle's upper corners lie 1.02 S from the
    // middle and the lobes reach 1.03 S, so the sides run on without a step; move one and the
    // other has to follow.
    const Mask heart = k.E(cx - S * 0.48, hy - S * 0.25, S * 0.55, S * 0.55) |
                       k.E(cx + S * 0.48, hy - S * 0.25, S * 0.55, S * 0.55) |
                       k.Poly({P(cx - S * 1.02, hy - S * 0.05), P(cx + S * 1.02, hy - S * 0.05), P(cx, g - 1)});
    k.part(heart, k.body);
    shine(k, cx - S * 0.48, hy - S * 0.25, S * 0.55, S * 0.55, k.body[4]);
    // Short slanted strokes on both sides suggest the beat. They are filled without an outline and
    // are not part of k.main, so a pattern laid on the heart does not reach them.
    for (int s = -1; s <= 1; s += 2)
      k.fill(k.Ln(cx + s * (S * 1.1 + 1), hy - S * 0.6, cx + s * (S * 1.1 + 3), hy - S * 0.9, 1), k.accent[3]);
    k.main = heart;
    set_face(k, cx, hy + S * 0.05, S * 0.62, S, hy + S * 0.45, cx, hy - S * 0.75, S * 0.7);
    return;
  }
  Mask body = k.E(cx, cy, rx, ry) - k.R(0, g + 1, k.W(), 20);
  // The tip is added to the mask before the part is drawn, so point and body share one outline
  // with no line between them. It leans four pixels to the right of the centre.
  if (v == 1)
    body |=
        k.Poly({P(cx - rx * 0.45, cy - ry * 0.45), P(cx + 4, cy - ry - S * 0.55), P(cx + rx * 0.45, cy - ry * 0.4)});
  // The feet join the mask after the cut at the ground, so they may reach slightly below it. Being
  // in the same mask, they take the body's colour and outline.
  if (v == 3) {
    for (int i = -1; i <= 1; i += 2) body |= k.E(cx + i * rx * 0.75, g - 1, S * 0.22, S * 0.2);
  }
  k.part(body, k.body);
  if (v == 2) k.c.shade(k.E(cx + rx * 0.25, cy + ry * 0.3, rx * 0.25, ry * 0.22), k.second, Light::Sphere);
  shine(k, cx, cy, rx, ry, k.body[4]);
  k.main = body;
  set_face(k, cx, cy + ry * 0.05, rx * 0.62, S, cy + ry * 0.42, cx, cy - ry, rx * 0.8);
}

// An animal in side view, head to the left and body to the right. Sub-forms 0 to 4 share legs,
// body and head and differ in ears, horns, coat and tail; 5 is a turtle, drawn apart and finished
// with an early return.
void beast(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const int v = k.L.variant % 6;
  // Body and head are shifted to opposite sides so that the whole stays roughly centred on cx.
  // With S 20 the head spans cx - 19 to cx + 1 and the body cx - 11.4 to cx + 21.4.
  const double bx = cx + S * 0.25, by = g - S * 0.62, brx = S * 0.82, bry = S * 0.46;
  const double hx = cx - S * 0.45, hy = g - S * 1.05, hr = S * 0.5;
  // Legs start below the body's centre but inside its ellipse, so no gap can open between leg and
  // belly. The floor of 2 keeps the legs of small creatures from thinning to a single pixel.
  const double leg_w = std::max(2.0, S * 0.2), leg_top = by + bry * 0.3;
  if (v == 5) {  // a turtle: a domed shell with a plated pattern
    const double sy = g - S * 0.45;
    for (double lx : {bx - brx * 0.55, bx + brx * 0.45}) k.part(k.E(lx, g - S * 0.12, S * 0.2, S * 0.16), k.second);
    k.part(k.E(cx - S * 0.75, g - S * 0.55, S * 0.38, S * 0.33), k.second);
    // Everything from two pixels below the ellipse's centre is cut away, which turns it into a
    // dome. Feet and head are drawn before it, so the shell overlaps their inner ends.
    const Mask shell = k.E(bx, sy, brx, S * 0.72) - k.R(0, sy + 2, 64, 64);
    k.part(shell, k.body);
    Mask plates(64, 64);
    for (int i = -1; i <= 1; ++i) plates |= k.E(bx + i * brx * 0.55, sy - S * 0.3, S * 0.22, S * 0.16);
    // Clipping to the eroded shell keeps the plates off the shell's edge, so the outline stays
    // whole.
    k.fill(plates & erode(shell), k.body[3]);
    // A one-pixel rim along the foot of the dome. The dilated mask lets it run on past the shell's
    // own edge at both ends instead of stopping inside it.
    k.fill(k.R(bx - brx, sy + 1, 2 * brx + 1, 1) & dilate(shell), k.body[0]);
    k.main = shell;
    set_face(k, cx - S * 0.78, g - S * 0.6, S * 0.34, S * 0.6, g - S * 0.4, cx - S * 0.75, g - S * 0.85, S * 0.35);
    // Replaces the width set_face has just worked out from the spacing: with S 20 that would be
    // 2.38, wide for a head seen from the side.
    k.face.mouth_w = 1.5;
    return;
  }
  // Far legs, tail, body, near legs, head.
  for (double lx : {bx - brx * 0.35, bx + brx * 0.7})
    k.part(k.R(lx, leg_top, leg_w, g - leg_top + 1), k.body, Light::Rim, -0.8);
  // The woolly form gets no tail. For the others it is drawn before the body, which hides its
  // root.
  if (v != 4) {
    const Mask tail = k.Cv(P(bx + brx * 0.85, by - bry * 0.1), P(bx + brx * 1.35, by - bry * 0.2),
                           P(bx + brx * 1.1, by - bry * 1.6), std::max(2.0, S * 0.16));
    k.part(tail, k.body, Light::Rim);
  }
  Mask body = k.E(bx, by, brx, bry);
  if (v == 4) {  // woolly: a cloud of curls
    // Six round curls spread evenly from 0.7 brx left of the centre to 0.7 brx right of it, every
    // second one three pixels lower. They merge with the body into one mask, so a single outline
    // follows the bumps.
    for (int i = 0; i < 6; ++i)
      body |= k.E(bx - brx * 0.7 + i * brx * 0.28, by - bry * 0.6 + (i % 2) * 3, S * 0.28, S * 0.28);
    k.part(body, k.second);
  } else {
    k.part(body, k.body);
    // The pale belly is clipped to the body, because the ellipse alone would spill over the lower
    // edge. It is shaded on top of the finished part and so adds no outline.
    k.c.shade(k.E(bx - brx * 0.1, by + bry * 0.45, brx * 0.6, bry * 0.35) & body, k.second, Light::Flat, 0.6);
  }
  // The near pair comes after the body and overlaps it, while the far pair was drawn before it and
  // given a bias of -0.8. Order and bias together tell the two pairs apart.
  for (double lx : {bx - brx * 0.6, bx + brx * 0.45})
    k.part(k.R(lx, leg_top + 1, leg_w, g - leg_top), k.body, Light::Rim);
  // Ears behind the head.
  const Ramp& er = k.body;
  // Ears and horns go on before the head, which then covers their inner ends. Sub-form 5 has
  // already returned, so the five cases handle every value left.
  switch (v) {
    case 0:
    case 4:
      // Only sub-forms 0 and 4 look at this feature; on the others it changes nothing. The ears
      // use a darkened body colour so that they stand out against a head of the same colour.
      if (k.L.feats.count("floppy")) {  // a dog's ears hang down the sides of the head
        for (int s = -1; s <= 1; s += 2)
          k.part(k.E(hx + s * hr * 0.92, hy + hr * 0.15, hr * 0.32, hr * 0.7), ramp_of(darker(k.L.body, 0.35)),
                 Light::Rim);
        // This break sits after the loop, so it leaves the switch and skips the pointed ears
        // below.
        break;
      }
      for (int s = -1; s <= 1; s += 2)
        k.part(k.Poly({P(hx + s * hr * 0.85, hy - hr * 0.2), P(hx + s * hr * 0.75, hy - hr * 1.45),
                       P(hx + s * hr * 0.1, hy - hr * 0.75)}),
               er, Light::Rim);
      break;
    case 1:
      for (int s = -1; s <= 1; s += 2) k.part(k.E(hx + s * hr * 0.4, hy - hr * 1.3, hr * 0.25, hr * 0.8), er);
      break;
    case 2:
      for (int s = -1; s <= 1; s += 2) k.part(k.E(hx + s * hr * 0.75, hy - hr * 0.75, hr * 0.32, hr * 0.32), er);
      break;
    case 3:
      for (int s = -1; s <= 1; s += 2)
        k.part(k.Cv(P(hx + s * hr * 0.6, hy - hr * 0.6), P(hx + s * hr * 1.5, hy - hr * 0.9),
                    P(hx + s * hr * 1.2, hy - hr * 1.7), std::max(2.0, hr * 0.3)),
               k.accent, Light::Rim);
      break;
  }
  const Mask head = k.E(hx, hy, hr, hr * 0.92);
  // The woolly form's head takes the second colour like its coat, while its ears stay in the body
  // colour.
  k.part(head, v == 4 ? k.second : k.body);
  const Mask snout = k.E(hx - hr * 0.05, hy + hr * 0.42, hr * 0.45, hr * 0.3);
  k.c.shade(snout, k.second, Light::Flat, 0.7);
  // The nose is painted after the snout, which would otherwise cover it.
  k.fill(k.R(hx - 1, hy + hr * 0.2, 3, 2), k.ink);  // nose
  k.main = body;
  set_face(k, hx, hy - hr * 0.12, hr * 0.95, S * 0.85, hy + hr * 0.62, hx, hy - hr * 0.85, hr);
  k.face.mouth_w = std::max(1.5, hr * 0.25);
}

// A bird facing the viewer: 0 plain, 1 flying with spread wings, 2 with an owl's tufts, 3 with a
// big round head. The standing forms get a tail, feet and one folded wing in place of the spread
// pair.
void bird(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const int v = k.L.variant % 4;
  const bool flying = v == 1;
  // In flight the body hangs at a fixed height above the ground point. Standing, it leaves a
  // quarter of S for the legs: with S 20, ry is 14, cy is g - 19 and the body ends five pixels
  // above the ground.
  const double rx = S * 0.72, ry = S * 0.7, cy = flying ? g - S * 1.15 : g - ry - S * 0.25;
  if (flying) {
    for (int s = -1; s <= 1; s += 2) {
      // The factor s, -1 then 1, mirrors every x offset about cx, so one list of points serves
      // both wings. The same device is used for paired parts in the other plans.
      const Mask wing = k.Poly({P(cx + s * rx * 0.3, cy - ry * 0.2), P(cx + s * (rx + S * 0.95), cy - ry * 1.05),
                                P(cx + s * (rx + S * 0.75), cy - ry * 0.1), P(cx + s * (rx + S * 0.3), cy + ry * 0.35),
                                P(cx + s * rx * 0.3, cy + ry * 0.3)});
      k.part(wing, k.second, Light::Rim);
      for (int f = 1; f <= 2; ++f)
        k.fill(k.Ln(cx + s * (rx * 0.5 + f * S * 0.22), cy - ry * 0.1 + f * 2, cx + s * (rx + S * 0.4 + f * 4),
                    cy - ry * 0.6 + f * 3, 1),
               k.second[1]);
    }
  } else {
    // Tail feathers and feet.
    k.part(k.Poly({P(cx + rx * 0.6, cy + ry * 0.1), P(cx + rx + S * 0.45, cy - ry * 0.35),
                   P(cx + rx + S * 0.35, cy + ry * 0.45)}),
           k.second, Light::Rim);
    // Each leg starts one pixel inside the body, and its height is chosen so that it ends with row
    // g, where the foot is laid. The body is drawn later and hides the overlap.
    for (int s = -1; s <= 1; s += 2) {
      const double fx = cx + s * rx * 0.35;
      k.fill(k.R(fx, cy + ry - 1, 2, g - cy - ry + 2), k.accent[1]);
      k.fill(k.R(fx - 2, g, 5, 1), k.accent[1]);
    }
  }
  Mask body = k.E(cx, cy, rx, ry);
  // The head is merged into the body before drawing, so no outline separates them. The face moves
  // up to the same height further down; both use ry * 0.85 and have to stay equal.
  if (v == 3) body |= k.E(cx - rx * 0.3, cy - ry * 0.85, rx * 0.5, ry * 0.5);  // a big round head
  k.part(body, k.body);
  k.c.shade(k.E(cx - rx * 0.1, cy + ry * 0.35, rx * 0.55, ry * 0.5) & body, k.second, Light::Flat, 0.8);
  if (!flying) {
    const Mask wing = k.Poly({P(cx + rx * 0.05, cy - ry * 0.1), P(cx + rx * 0.95, cy - ry * 0.05),
                              P(cx + rx * 0.85, cy + ry * 0.55), P(cx + rx * 0.2, cy + ry * 0.45)});
    // The folded wing has the body's own colours, so its outline and the bias of -0.6 are what set
    // it off.
    k.part(wing, k.body, Light::Rim, -0.6);
  }
  const double fy = v == 3 ? cy - ry * 0.85 : cy - ry * 0.3;
  if (v == 2) {  // owl tufts
    for (int s = -1; s <= 1; s += 2)
      k.part(k.Poly({P(cx + s * rx * 0.35, cy - ry * 0.75), P(cx + s * rx * 0.85, cy - ry * 1.35),
                     P(cx + s * rx * 0.8, cy - ry * 0.55)}),
             k.body, Light::Rim);
  } else {
    // A crest of three strokes that fan out from the head, drawn for each form but the owl, whose
    // tufts take that place.
    for (int f = -1; f <= 1; ++f)
      k.fill(k.Ln(cx + f * 2, fy - ry * 0.55, cx + f * 4 - 1, fy - ry * 0.55 - S * 0.35, 2), k.accent[2]);
  }
  // Beak between the eyes.
  const double by = fy + ry * 0.2;
  k.part(k.Poly({P(cx - S * 0.22, by - 1), P(cx + S * 0.22, by - 1), P(cx, by + S * 0.3)}), k.accent, Light::Rim);
  k.main = body;
  // The owl passes a larger size for its eyes. It matters only near a rounding step: with S 16 the
  // others get eye size 2, while 19.2 gives the owl 3.
  set_face(k, cx, fy, S * 0.62, v == 2 ? S * 1.2 : S, by, cx, fy - ry * 0.6, S * 0.6);
  // The beak stands in for the mouth.
  k.face.mouth_done = true;
}

// An insect: 0 a beetle with a seam down its back, 1 a butterfly, 2 a striped bee, 3 a spider. The
// butterfly is built apart and returns early; the rest share legs, body, head and feelers.
void bug(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const int v = k.L.variant % 4;
  if (v == 1) {  // butterfly
    const double cy = g - S * 1.1;
    for (int s = -1; s <= 1; s += 2) {
      const Mask up = k.E(cx + s * S * 0.62, cy - S * 0.3, S * 0.6, S * 0.52);
      const Mask low = k.E(cx + s * S * 0.5, cy + S * 0.45, S * 0.4, S * 0.36);
      // The lower wing goes on first so that the upper one overlaps it where they meet.
      k.part(low, k.second);
      k.part(up, k.body);
      k.fill(k.E(cx + s * S * 0.7, cy - S * 0.35, S * 0.17, S * 0.17), k.accent[3]);
      k.fill(k.E(cx + s * S * 0.5, cy + S * 0.5, S * 0.1, S * 0.1), k.accent[1]);
    }
    const Mask body = k.E(cx, cy + S * 0.1, S * 0.17, S * 0.55);
    k.part(body, k.second, Light::Sphere, -0.5);
    for (int s = -1; s <= 1; s += 2) {
      k.fill(k.Cv(P(cx + s, cy - S * 0.45), P(cx + s * S * 0.2, cy - S * 0.9), P(cx + s * S * 0.45, cy - S * 1.0), 1),
             k.ink);
      k.fill(k.E(cx + s * S * 0.45, cy - S * 1.0, 1, 1), k.ink);
    }
    // The pattern area is the upper wings alone. Their ellipses are built again here because the
    // masks in the loop end with each pass, so a change to the wing shape has to be made in both
    // places.
    k.main = k.E(cx - S * 0.62, cy - S * 0.3, S * 0.6, S * 0.52) | k.E(cx + S * 0.62, cy - S * 0.3, S * 0.6, S * 0.52);
    // Spacing and size are fixed numbers here, not multiples of S, because the face sits on a
    // narrow body that leaves little room for it.
    set_face(k, cx, cy - S * 0.3, 4, 8, cy - S * 0.05, cx, cy - S * 0.7, S * 0.3);
    k.face.eye = 1;
    return;
  }
  const double cy = g - S * 0.8, rx = S * 0.9, ry = S * 0.72;
  // Legs first, three a side.
  for (int s = -1; s <= 1; s += 2)
    for (int i = 0; i < 3; ++i) {
      // The three legs of a side start at different heights on the body, go out to a knee and then
      // down to a foot.
      const double ly = cy - ry * 0.3 + i * ry * 0.45;
      const double kx = cx + s * (rx + S * 0.3), ky = ly - S * 0.12;
      // The foot is held at the ground line. With S 20 the lowest leg would end 1.6 pixels below g
      // and is stopped there, while the middle one ends about 4.8 pixels above it.
      k.fill(k.Ln(cx + s * rx * 0.6, ly, kx, ky, 2) | k.Ln(kx, ky, kx + s * 2, std::min(g, ly + S * 0.45), 2), k.ink);
    }
  // The wings come before the body, so they show only where they rise above it.
  if (v == 2) {  // bee: wings above
    for (int s = -1; s <= 1; s += 2)
      k.part(k.E(cx + s * rx * 0.55, cy - ry * 1.0, rx * 0.45, ry * 0.5), ramp_of(0xDDEEFF), Light::Flat, 1);
  }
  Mask body = k.E(cx, cy, rx, ry);
  k.part(body, k.body);
  if (v == 0) {
    k.fill(k.Ln(cx, cy - ry + 2, cx, cy + ry - 1, 1), k.body[0]);
  } else if (v == 2) {
    // The stripes are drawn across the whole canvas and cut to the body, which makes them follow
    // its curve. At least two pixels of thickness keep them readable on a small bee.
    for (int i = -1; i <= 1; ++i) k.fill(k.R(0, cy + i * ry * 0.5 - 1, 64, std::max(2.0, S * 0.15)) & body, k.ink);
  } else {  // v 3: spider, more eyes
    k.fill(k.E(cx, cy + ry * 0.2, rx * 0.3, ry * 0.3) & body, k.accent[2]);
  }
  shine(k, cx, cy, rx, ry, k.body[4]);
  // Head in front, low.
  const double hy = cy + ry * 0.45, hr = S * 0.42;
  // The head lies over the lower half of the body as if seen from the front, so it must follow the
  // body and its markings.
  const Mask head = k.E(cx, hy, hr, hr * 0.8);
  k.part(head, k.second);
  for (int s = -1; s <= 1; s += 2) {
    k.fill(k.Cv(P(cx + s * hr * 0.4, hy - hr * 0.6), P(cx + s * hr * 0.6, cy - ry - S * 0.2),
                P(cx + s * hr * 1.6, cy - ry - S * 0.25), 1),
           k.ink);
    k.fill(k.E(cx + s * hr * 1.6, cy - ry - S * 0.25, 1, 1), k.accent[3]);
    k.fill(k.Cv(P(cx + s * hr * 0.3, hy + hr * 0.6), P(cx + s * hr * 0.5, hy + hr * 1.1),
                P(cx + s * hr * 0.05, hy + hr * 1.1), 1),
           k.ink);
  }
  k.main = body;
  set_face(k, cx, hy - hr * 0.15, hr * 0.95, S * 0.8, hy + hr * 0.45, cx, cy - ry, rx * 0.7);
  // Marks the spider's mouth as done, leaving just the small ink jaws drawn above.
  if (v == 3) k.face.mouth_done = true;
}

// A standing figure with seven sub-forms: 0 staff and pointed hat, 1 armour with sword and shield,
// 2 dark hood, 3 doll, 4 bandana and knife, 5 parka with two orbs, 6 cape and royal hair. The
// order is cape, feet, robe, arms, held things, head, headgear, each covering the one before.
void humanoid(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const int v = k.L.variant % 7;
  // The neck lies above the head's lower edge, so the robe begins behind the chin and no gap
  // shows. With S 20 the head's centre is 28.4 pixels above the ground and the neck about 21.
  const double hr = S * 0.46, hy = g - S * 1.42, neck = hy + hr * 0.8;
  const Ramp& cloth = k.body;
  // Cape behind.
  if (k.L.feats.count("cape") || v == 6)
    k.part(k.Poly({P(cx - S * 0.45, neck), P(cx + S * 0.45, neck), P(cx + S * 1.0, g), P(cx - S * 1.0, g)}), k.accent,
           Light::Rim, -0.7);
  // Feet and robe.
  for (int s = -1; s <= 1; s += 2)
    k.part(k.E(cx + s * S * 0.3, g - 1, S * 0.22, S * 0.13), ramp_of(darker(k.L.body, 0.55)));
  Mask robe =
      k.Poly({P(cx - S * 0.38, neck), P(cx + S * 0.38, neck), P(cx + S * 0.78, g - 2), P(cx - S * 0.78, g - 2)});
  // The parka replaces the straight robe with an ellipse that spans exactly from neck to ground,
  // its centre halfway between the two.
  if (v == 5) robe = k.E(cx, (neck + g) / 2, S * 0.75, (g - neck) / 2);  // a round parka
  k.part(robe, cloth, Light::Sphere);
  // The strip is wider than the robe at that height, and the clipping to the robe gives it the
  // right length.
  if (v == 1) k.fill(k.R(cx - S * 0.78, neck + (g - neck) * 0.55, S * 1.6, 2) & robe, k.accent[3]);  // belt
  if (v == 5) k.fill(k.R(cx - 1, neck, 2, g - neck - 2) & robe, cloth[1]);
  // Arms.
  for (int s = -1; s <= 1; s += 2) {
    // The hand is drawn at ay + 0.38 S, which is neck + 0.76 S.
    const double ax = cx + s * S * 0.62, ay = neck + S * 0.38;
    k.part(k.E(ax, ay, S * 0.18, S * 0.36), cloth, Light::Sphere, -0.3);
    k.part(k.E(ax, ay + S * 0.38, S * 0.15, S * 0.15), k.skin);
  }
  // What the right hand holds.
  const double hx_r = cx + S * 0.62, hy_r = neck + S * 0.76;
  if (v == 0) {
    // The height adds the part above the hand and the distance from hand to ground, so the staff
    // stands on the ground whatever the size.
    k.part(k.R(hx_r - 1, hy_r - S * 1.1, 2, S * 1.1 + (g - hy_r)), ramp_of(0x8A5A2B), Light::Rim);
    k.part(k.E(hx_r, hy_r - S * 1.15, S * 0.16, S * 0.16), k.accent);
  } else if (v == 1) {
    k.part(k.Poly({P(hx_r - 1, hy_r), P(hx_r + 1, hy_r), P(hx_r + 2, hy_r - S * 1.05), P(hx_r, hy_r - S * 1.25),
                   P(hx_r - 2, hy_r - S * 1.05)}),
           ramp_of(0xC8D0E0), Light::Rim);
    // The shield is placed from the neck on the left side, since the point worked out above
    // belongs to the right hand alone.
    k.part(k.E(cx - S * 0.7, neck + S * 0.55, S * 0.32, S * 0.4), k.accent);  // shield
  } else if (v == 4) {
    k.part(k.Poly({P(hx_r, hy_r), P(hx_r + 2, hy_r - S * 0.5), P(hx_r + 4, hy_r - S * 0.45)}), ramp_of(0xD8E0E8),
           Light::Rim);
  } else if (v == 5) {  // two orbs, red and blue
    // The orbs are centred 0.14 S above the hands and are larger than them, so they cover most of
    // each hand.
    k.part(k.E(cx - S * 0.66, neck + S * 0.62, S * 0.22, S * 0.22), ramp_of(0xE03A3A));
    k.part(k.E(cx + S * 0.66, neck + S * 0.62, S * 0.22, S * 0.22), ramp_of(0x3A6AE0));
  }
  // Head.
  const Mask head = k.E(cx, hy, hr, hr * 0.95);
  // The hooded forms get their head from the hood and the opening inside it; the plain head mask
  // is painted just for the others.
  const bool hooded = v == 2 || v == 5;
  if (hooded) {
    const Mask hood =
        k.E(cx, hy - hr * 0.1, hr * 1.2, hr * 1.15) |
        k.Poly({P(cx - hr * 0.5, hy - hr * 0.9), P(cx + hr * 0.4, hy - hr * 2.0), P(cx + hr * 0.7, hy - hr * 0.6)});
    k.part(hood, v == 5 ? k.second : cloth);
    // The opening is filled with skin for the parka and with ink for the hood of sub-form 2, so
    // that there the eyes look out of darkness.
    k.fill(k.E(cx, hy + hr * 0.1, hr * 0.78, hr * 0.72), v == 5 ? k.skin[2] : k.ink);
    // Growing the opening and taking the opening away leaves a thin ring, the trim of the parka's
    // hood.
    if (v == 5)
      k.fill(dilate(k.E(cx, hy + hr * 0.1, hr * 0.78, hr * 0.72)) - k.E(cx, hy + hr * 0.1, hr * 0.78, hr * 0.72),
             k.L.second == 0 ? k.ink : k.second[4]);
  } else {
    k.part(head, k.skin);
  }
  // Headgear goes on after the head and before the face is placed. The two hooded forms fall
  // through to the default, as their hood is already there.
  switch (v) {
    case 0:  // pointed hat
      k.part(k.Poly({P(cx - hr * 1.5, hy - hr * 0.45), P(cx + hr * 1.5, hy - hr * 0.45),
                     P(cx + hr * 0.25, hy - hr * 2.6)}),
             cloth, Light::Rim);
      // The hat band is a plain strip cut to the same triangle as the hat. The three points are
      // written out twice, so a change of the hat's shape has to be repeated here.
      k.fill(k.R(cx - hr * 0.9, hy - hr * 0.75, hr * 1.8, 2) &
                 k.Poly({P(cx - hr * 1.5, hy - hr * 0.45), P(cx + hr * 1.5, hy - hr * 0.45),
                         P(cx + hr * 0.25, hy - hr * 2.6)}),
             k.accent[2]);
      break;
    case 1:  // helmet with a plume
      // Cutting the ellipse just below the eye line leaves a cap and keeps the face free. The
      // doll's hair, the bandana and the king's hair are made the same way, each with its own cut
      // height.
      k.part(k.E(cx, hy - hr * 0.3, hr * 1.08, hr * 0.85) - k.R(0, hy + hr * 0.05, 64, 64), ramp_of(0xB8C0D0));
      k.part(k.Cv(P(cx, hy - hr * 1.1), P(cx + hr, hy - hr * 1.9), P(cx + hr * 1.6, hy - hr * 1.2), 3), k.accent,
             Light::Rim);
      break;
    case 3:  // doll: hair with a bow
      k.part(k.E(cx, hy - hr * 0.55, hr * 1.05, hr * 0.55) - k.R(0, hy - hr * 0.2, 64, 64), k.second);
      k.part(k.E(cx + hr * 0.8, hy - hr * 0.8, hr * 0.3, hr * 0.22), k.accent);
      break;
    case 4:  // bandana
      k.part(k.E(cx, hy - hr * 0.45, hr * 1.02, hr * 0.6) - k.R(0, hy - hr * 0.15, 64, 64), k.accent);
      k.part(
          k.Poly({P(cx + hr * 0.8, hy - hr * 0.4), P(cx + hr * 1.5, hy - hr * 0.1), P(cx + hr * 1.3, hy + hr * 0.3)}),
          k.accent, Light::Rim);
      break;
    case 6:  // a king's hair
      k.part(k.E(cx, hy - hr * 0.5, hr * 1.05, hr * 0.6) - k.R(0, hy - hr * 0.1, 64, 64), k.second);
      break;
    default: break;
  }
  k.main = robe;
  // The top point rises from 0.95 to 1.15 head radii for the hooded forms, so that head features
  // sit on the hood and not inside it.
  set_face(k, cx, hy + hr * 0.05, hr * 0.9, S * 0.8, hy + hr * 0.5, cx, hooded ? hy - hr * 1.15 : hy - hr * 0.95, hr);
  // No mouth shows in the dark opening of this hood.
  if (v == 2) k.face.mouth_done = true;
}

// A machine with four sub-forms: 0 a box on two legs, 1 a ball with one lens, 2 a domed boiler on
// treads, 3 a walking gear. The ball and the gear are complete in themselves and return early; box
// and boiler share antenna, arms, screen and face.
void machine(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const int v = k.L.variant % 4;
  const Ramp metal = k.body;
  if (v == 1) {  // a ball with one lens
    const double cy = g - S * 0.95, r = S * 0.85;
    for (int s = -1; s <= 1; s += 2) {
      k.fill(k.Ln(cx + s * r * 0.8, cy + r * 0.3, cx + s * (r + S * 0.35), cy + r * 0.9, 2), k.ink);
      k.part(k.E(cx + s * (r + S * 0.35), cy + r * 0.9, 2, 2), k.accent);
    }
    const Mask body = k.E(cx, cy, r, r);
    k.part(body, metal);
    k.fill(k.R(cx - r, cy + r * 0.1, 2 * r + 1, 1) & body, metal[0]);
    shine(k, cx, cy, r, r, metal[4]);
    k.part(k.E(cx, cy - r * 0.2, r * 0.42, r * 0.42), ramp_of(0x303848));
    // A look whose eye colour is exactly 0x302030 gets the lens in 0xFF5A3C; any other eye colour
    // is used as it stands.
    k.part(k.E(cx, cy - r * 0.2, r * 0.25, r * 0.25), ramp_of(k.L.eye == 0x302030 ? 0xFF5A3C : k.L.eye));
    k.fill(k.E(cx - r * 0.08, cy - r * 0.3, 0.6, 0.6), 0xFFFFFF);
    k.main = body;
    set_face(k, cx, cy - r * 0.2, 0, S, cy + r * 0.5, cx, cy - r, r);
    // The lens is the eye and there is no mouth, so both flags are set and the face serves just to
    // place other features.
    k.face.eyes_done = k.face.mouth_done = true;
    return;
  }
  if (v == 3) {  // a gear that walks
    const double cy = g - S * 0.95, r = S * 0.85;
    // Each tooth takes four points, so the outline has 32.
    const int teeth = 8;
    std::vector<P> pts;
    for (int i = 0; i < teeth * 4; ++i) {
      // Dividing by 4.0 and not 4 matters, since it moves every point on by 11.25 degrees. The
      // first four lie at 11.25, 22.5, 33.75 and 45 degrees.
      const double a = (i / 4.0) * 2 * M_PI / teeth + M_PI / teeth / 2;
      // Of each four points the middle two lie on the outer radius and the others at 0.8 of it,
      // which gives a flat-topped tooth with a flat gap beside it.
      const double rr = (i % 4 == 1 || i % 4 == 2) ? r : r * 0.8;
      pts.push_back(P(cx + std::cos(a) * rr, cy + std::sin(a) * rr));
    }
    Mask gear(64, 64);
    gear = polygon(k.W(), k.H(), pts);
    // The legs begin inside the gear and are drawn before it, so the gear hides where they start.
    for (int s = -1; s <= 1; s += 2) k.fill(k.R(cx + s * r * 0.35 - 1, cy + r * 0.6, 3, g - cy - r * 0.6 + 1), k.ink);
    k.part(gear, metal, Light::Sphere);
    // The hub is shaded on the finished gear with a bias of its own, so it reads as a disc without
    // a second outline.
    k.c.shade(k.E(cx, cy, r * 0.55, r * 0.55), metal, Light::Flat, -0.6);
    k.main = gear;
    set_face(k, cx, cy - r * 0.1, r * 0.55, S * 0.9, cy + r * 0.3, cx, cy - r, r * 0.8);
    return;
  }
  // Box body on legs or treads.
  const double top = g - S * 1.55, bot = g - S * 0.35, half = S * 0.72;
  if (v == 2) {
    // The tread starts one pixel above the body's lower edge, and the body is drawn later, so the
    // two meet without a gap.
    k.part(k.R(cx - half * 0.9, bot - 1, half * 1.8, g - bot + 1), ramp_of(0x3A3A44), Light::Rim);
    for (int i = 0; i < 3; ++i)
      k.part(k.E(cx - half * 0.55 + i * half * 0.55, g - (g - bot) / 2, (g - bot) * 0.32, (g - bot) * 0.32),
             ramp_of(0x8A8A96));
  } else {
    for (int s = -1; s <= 1; s += 2) {
      k.part(k.R(cx + s * half * 0.45 - 2, bot - 1, 4, g - bot), metal, Light::Rim, -0.7);
      k.part(k.R(cx + s * half * 0.45 - 4, g - 2, 8, 3), metal, Light::Rim, -0.3);
    }
  }
  // Antenna.
  k.fill(k.R(cx + half * 0.3, top - S * 0.45, 1, S * 0.45), k.ink);
  // The knob of the antenna. The face's top point further down uses the same side offset of half *
  // 0.3, so what is worn on the head sits on the antenna, not on the middle of the box.
  k.part(k.E(cx + half * 0.3, top - S * 0.5, S * 0.13, S * 0.13), k.accent);
  // The boiler is an ellipse joined to a rectangle that begins at the ellipse's centre line. The
  // box is a polygon of eight points, its corners cut by two pixels.
  const Mask body =
      v == 2
          ? (k.E(cx, top + S * 0.6, half, S * 0.62) | k.R(cx - half, top + S * 0.6, 2 * half + 1, bot - top - S * 0.6))
          : k.Poly({P(cx - half + 2, top), P(cx + half - 2, top), P(cx + half, top + 2), P(cx + half, bot - 2),
                    P(cx + half - 2, bot), P(cx - half + 2, bot), P(cx - half, bot - 2), P(cx - half, top + 2)});
  k.part(body, metal, Light::Rim);
  // Side arms.
  for (int s = -1; s <= 1; s += 2) {
    k.part(k.R(cx + s * (half + 2) - 1, top + S * 0.5, 3, S * 0.5), metal, Light::Rim, -0.4);
    k.part(k.E(cx + s * (half + 2), top + S * 1.05, S * 0.14, S * 0.14), k.accent);
  }
  // Screen face and rivets.
  const double sx = cx - half * 0.7, sy = top + S * 0.18, sw = half * 1.4, sh = S * 0.55;
  if (v == 2) {  // a round porthole in a domed boiler
    k.part(k.E(cx, sy + sh * 0.7, sw * 0.42, sh * 0.75), ramp_of(0x283040), Light::Flat);
    // Taking the porthole away from an ellipse one pixel larger leaves a thin frame around the
    // glass.
    k.fill(k.E(cx, sy + sh * 0.7, sw * 0.42 + 1, sh * 0.75 + 1) - k.E(cx, sy + sh * 0.7, sw * 0.42, sh * 0.75),
           k.accent[3]);
  } else {
    k.part(k.R(sx, sy, sw, sh), ramp_of(0x283040), Light::Flat);
  }
  // The inner list holds a single height, so this makes two rivets, one near each lower corner.
  for (double rx : {cx - half + 2, cx + half - 3})
    for (double ry : {bot - 3.0}) k.fill(k.R(rx, ry, 1, 1), metal[4]);
  k.fill(k.R(cx - half * 0.6, bot - S * 0.35, half * 1.2, 1), metal[1]);
  k.main = body;
  set_face(k, cx, sy + sh * (v == 2 ? 0.6 : 0.45), sw * 0.45, S * 0.85, sy + sh * 0.8, cx + half * 0.3, top - S * 0.55,
           half);
  // Overrides the mouth row from set_face, so the order matters. On the box it lies two pixels
  // above the screen's lower edge; on the boiler the round window reaches further down and the
  // mouth goes with it.
  k.face.mouth_y = sy + sh * (v == 2 ? 1.15 : 1.0) - 2;
}

// Mushrooms: 0 dome, 1 cone, 2 shelf, 3 with a small friend, 4 drooping bell with a ragged hem,
// 5 three slim glowing stalks, 6 parasol on a tall ringed stem, 7 puffball, 8 two-coloured pill.
// Features of their own: arms (flexed), legs (braced wide), warts (bumps round the cap).
void mushroom(Kit& k) {
  // Sub-forms 5 and 7 build everything themselves and return before arms, legs and warts are
  // looked at. The other forms share one path, steered by the stem width, the height of the cap
  // and the shape of its mask.
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const int v = k.L.variant % 9;
  const bool legs = k.L.feats.count("legs") > 0, arms = k.L.feats.count("arms") > 0;
  // The lift applies to the shared path, where the stem, arms, cap and face are measured from gb.
  // Legs, feet and the small friend still stand on g.
  const double lift = legs ? S * 0.3 : 0;  // legs raise the whole mushroom
  const double gb = g - lift;  // the stem's foot
  double stem_w = S * 0.48, cap_y = gb - S * 1.05;
  if (v == 5) {  // three slim stalks with small glowing caps, the middle one tallest
    const double hs[3] = {S * 1.2, S * 1.75, S * 0.95}, xs[3] = {cx - S * 0.6, cx, cx + S * 0.62};
    Mask caps(64, 64);
    for (int i = 0; i < 3; ++i) {
      // The middle stalk is more than twice as wide as the others because it carries the face.
      const double w = S * (i == 1 ? 0.24 : 0.11);
      k.part(k.R(xs[i] - w, g - hs[i], 2 * w + 1, hs[i] + 1), k.second, Light::Rim);
      const double r = S * (i == 1 ? 0.42 : 0.32);
      // Cutting each ellipse a quarter of its radius below the centre leaves a cap with a flat
      // underside, through which the stalk comes out.
      const Mask cap = k.E(xs[i], g - hs[i], r, r * 0.8) - k.R(0, g - hs[i] + r * 0.25, 64, 64);
      k.part(cap, k.body);
      k.fill(erode(cap) & k.E(xs[i], g - hs[i] - r * 0.2, r * 0.45, r * 0.3), k.body[4]);
      // Collects the three caps so that a pattern covers all of them and leaves the stalks bare.
      caps |= cap;
    }
    k.main = caps;
    set_face(k, cx, g - S * 1.15, S * 0.26, S * 0.5, g - S * 0.95, cx, g - S * 1.75 - S * 0.35, S * 0.4);
    k.face.mouth_w = 1.5;
    return;
  }
  if (v == 7) {  // a puffball: a round sac on a stub, a puff of spores from its top
    const double r = S * 0.8, cy = g - r;
    k.part(k.E(cx, g - 1, r * 0.55, S * 0.15) - k.R(0, g + 1, 64, 64), k.second);
    const Mask ball = k.E(cx, cy, r, r * 0.92) |
                      k.Poly({P(cx - r * 0.3, cy - r * 0.6), P(cx, cy - r * 1.2), P(cx + r * 0.3, cy - r * 0.6)});
    k.part(ball, k.body);
    shine(k, cx, cy, r, r * 0.92, k.body[4]);
    // Four small spores, three pixels apart, with every second one three pixels higher. They are
    // measured from the tip of the ball, so they stay above it at any size.
    for (int i = 0; i < 4; ++i) k.part(k.E(cx - 4 + i * 3, cy - r * 1.3 - (i % 2) * 3 - 1, 1.6, 1.6), k.second);
    k.main = ball;
    set_face(k, cx, cy + r * 0.05, r * 0.7, S * 0.9, cy + r * 0.45, cx, cy - r * 0.9, r * 0.8);
    return;
  }
  // The comma joins both assignments into one statement, so both depend on the condition. The
  // parasol's stem is narrower and its cap higher than the defaults.
  if (v == 6) stem_w = S * 0.26, cap_y = gb - S * 1.5;
  if (v == 4) cap_y = gb - S * 1.45;
  if (legs) {  // two short legs braced apart, feet turned out
    for (int s = -1; s <= 1; s += 2) {
      // The legs start two pixels above the stem's foot and are drawn before the stem, which
      // covers the joint.
      k.part(k.Ln(cx + s * stem_w * 0.4, gb - 2, cx + s * stem_w * 1.3, g - 1, std::max(2.0, S * 0.16)), k.second,
             Light::Rim);
      k.part(k.E(cx + s * (stem_w * 1.3 + 1.5), g - 1, S * 0.2, S * 0.12), k.second);
    }
  }
  if (v == 3) {  // a small friend beside it
    // The friend is built like a small mushroom at 0.4 of the size, standing to the right. It
    // comes before the main stem and cap, which overlap it where they meet.
    const double fx = cx + S * 0.95, fs = S * 0.4;
    k.part(k.R(fx - fs * 0.4, g - fs * 0.9, fs * 0.8, fs * 0.9 + 1), k.second, Light::Rim);
    k.part(k.E(fx, g - fs * 1.0, fs * 0.75, fs * 0.5) - k.R(0, g - fs * 0.85, 64, 64), k.body);
  }
  Mask stem = k.E(cx, gb - S * 0.45, stem_w, S * 0.5) | k.R(cx - stem_w * 0.8, gb - S * 0.7, stem_w * 1.6, S * 0.4);
  // The tall stem runs exactly from the cap's height to the foot, with a wider ellipse as its
  // base.
  if (v == 6) stem = k.R(cx - stem_w, cap_y, stem_w * 2, gb - cap_y) | k.E(cx, gb - S * 0.2, stem_w * 1.5, S * 0.25);
  // The cut is made at gb and not at the ground, so that with legs the space between them stays
  // open.
  k.part(stem - k.R(0, gb + 1, 64, 9), k.second, v == 6 ? Light::Rim : Light::Sphere);
  if (v == 6) k.part(k.E(cx, cap_y + S * 0.55, stem_w * 1.8, S * 0.12), k.second, Light::Rim);  // the ring
  if (arms) {  // flexed arms: upper arm out, forearm up, a fist and a bulging muscle
    for (int s = -1; s <= 1; s += 2) {
      const double sx = cx + s * stem_w * 0.8, sy = gb - S * 0.4, ex = cx + s * S * 1.3, ey = gb - S * 0.3;
      // Arms are never thinner than three pixels, or outline and fill could no longer be told
      // apart.
      const double th = std::max(3.0, S * 0.17);
      k.part(k.Ln(sx, sy, ex, ey, th), k.second, Light::Rim);  // upper arm
      // The muscle is drawn after the upper arm and before the forearm, so it bulges over the one
      // and passes behind the other. The cap comes later still and covers whatever of the arms
      // lies beneath it.
      k.part(k.E(cx + s * S * 0.95, ey - S * 0.14, S * 0.24, S * 0.17), k.second);  // the bulging muscle
      k.part(k.Ln(ex, ey, ex + s * S * 0.05, ey - S * 0.55, th), k.second, Light::Rim);  // forearm up
      k.part(k.E(ex + s * S * 0.05, ey - S * 0.62, S * 0.2, S * 0.18), k.second);  // the fist
    }
  }
  Mask cap;
  if (v == 1) {
    cap =
        k.Poly({P(cx - S * 0.8, cap_y + S * 0.05), P(cx - S * 0.3, cap_y - S * 0.85), P(cx + S * 0.1, cap_y - S * 1.2),
                P(cx + S * 0.45, cap_y - S * 0.75), P(cx + S * 0.85, cap_y + S * 0.05)});
  } else if (v == 2) {
    cap = k.E(cx, cap_y, S * 1.15, S * 0.45) - k.R(0, cap_y + S * 0.15, 64, 64);
  } else if (v == 4) {  // a tall bell drooping past the stem, its hem torn into drips
    cap = k.E(cx, cap_y, S * 0.62, S * 0.75) - k.R(0, cap_y + S * 0.45, 64, 64);
    // The drips sit along the cut edge, every second one lower by a tenth of S, which makes the
    // hem ragged. They are joined to the bell, so the outline follows them.
    for (int i = 0; i < 5; ++i)
      cap |= k.E(cx - S * 0.5 + i * S * 0.25, cap_y + S * 0.45 + (i % 2) * S * 0.1, S * 0.09 + 0.5, S * 0.14);
  } else if (v == 6) {  // a wide flat parasol with a nipple on top
    cap = (k.E(cx, cap_y + S * 0.05, S * 1.2, S * 0.42) - k.R(0, cap_y + S * 0.12, 64, 64)) |
          k.E(cx, cap_y - S * 0.38, S * 0.18, S * 0.12);
  } else if (v == 8) {  // a pill: a capsule lying across the stem
    // Half the length is w and the radius of the ends is h. With S 20 these are 19 and 9: the
    // round ends are centred 10 pixels either side of cx, and a rectangle 20 wide fills the space
    // between.
    const double w = S * 0.95, h = S * 0.45;
    cap = k.E(cx - w + h, cap_y - h * 0.4, h, h) | k.E(cx + w - h, cap_y - h * 0.4, h, h) |
          k.R(cx - w + h, cap_y - h * 1.4, 2 * (w - h), 2 * h);
  } else {
    // With arms the cap is narrower, so that the raised forearms, 1.3 S from the middle, stand
    // well clear of it.
    const double rx = arms ? S * 0.8 : S * 0.95;
    cap = k.E(cx, cap_y + S * 0.1, rx, S * 0.8) - k.R(0, cap_y + S * 0.2, 64, 64);
  }
  if (k.L.feats.count("warts")) {  // bumps all round the cap's edge
    // The ring is taken from the cap before any bump is added. Growing the cap inside the loop
    // would move the ring and set bumps upon bumps.
    const Mask rim = dilate(cap) - cap;
    Mask bumps(64, 64);
    int n = 0;
    // The remainder test picks scattered ring pixels by position alone, so the same cap always
    // gets the same bumps. At most 16 are placed, and the scan runs from the top down, so if the
    // limit is reached it is the lower ones that are left out. Pixels near the underside are ruled
    // out by the height test.
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (rim.at(x, y) && y < cap_y + S * 0.05 && (x * 7 + y * 3) % 11 == 0 && n < 16)
          bumps |= k.E(x, y, 1.6, 1.6), ++n;
    // The bumps join the cap before it is drawn, so one outline runs round all of them and
    // patterns reach them too.
    cap |= bumps;
  }
  k.part(cap, k.body);
  if (v == 8) {  // the right half of the pill is white
    const Mask half = cap & k.R(cx, 0, 64, 64);
    // The pale half is shaded over the finished pill, and the erosion leaves the pill's outline as
    // it was.
    k.c.shade(erode(half), ramp_of(0xF4F0F0), Light::Sphere);
    k.fill(k.R(cx, cap_y - S * 0.85, 1, S * 0.9) & cap, k.body[0]);
  } else {
    // Spots on the cap.
    Dice d = k.dice;
    // The spots are thrown with the local copy d. Every spot takes its x before its y, so changing
    // the order or number of throws changes where the spots fall for the same look.
    for (int i = 0; i < 5; ++i) {
      const double sx = cx - S * 0.7 + d.below(static_cast<int>(S * 1.4) + 1),
                   sy = cap_y - S * 0.6 + d.below(static_cast<int>(S * 0.7) + 1);
      // A spot that lands partly or wholly outside is cut off by the eroded cap, so no test of its
      // position is needed.
      k.fill(k.E(sx, sy, S * 0.11 + 0.5, S * 0.1 + 0.5) & erode(cap), k.accent[4]);
    }
  }
  // The dark line marks the cap's underside at the height where the domes are cut. The bell and
  // the pill have no flat underside there and go without.
  if (v != 4 && v != 8) k.fill(k.R(cx - S * 1.2, cap_y + S * 0.2, S * 2.4, 1) & dilate(cap), k.body[0]);
  k.main = cap;
  if (v == 6) {  // the face on the tall stem, under the ring
    // The face belongs below the ring, which lies at cap_y + 0.55 S; the eyes are at 0.85 S and
    // the mouth at 1.1 S.
    set_face(k, cx, cap_y + S * 0.85, stem_w * 1.1, S * 0.6, cap_y + S * 1.1, cx, cap_y - S * 0.45, S * 0.6);
  } else {
    // For the other shapes the face sits on the stem while the top point stays on the cap, so a
    // crown or halo lands above the cap.
    set_face(k, cx, gb - S * 0.5, stem_w * 0.9, S * 0.8, gb - S * 0.22, cx, cap_y - S * 0.7, S * 0.7);
  }
  k.face.mouth_w = 2;
}

// A plant with four sub-forms: 0 a flower, 1 a cactus, 2 a snapping trap, 3 a root with a leaf
// crown. The cactus stands alone; the others start from the same stem and pair of leaves and put a
// different head on it.
void plant(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const int v = k.L.variant % 4;
  // Leaves and stems take the look's second colour, whatever its hue, so a plant need not be
  // green.
  const Ramp green = ramp_of(k.L.second);
  if (v == 1) {  // cactus with arms
    const double w = S * 0.42;
    const Mask trunk = k.E(cx, g - S * 1.0, w, S * 1.0) | k.R(cx - w, g - S * 0.9, 2 * w, S * 0.9);
    for (int s = -1; s <= 1; s += 2) {
      const double ax = cx + s * S * 0.75;
      // Each arm is a short level piece joined to an upright one. The term s * 3 lifts the left
      // arm by three pixels and lowers the right by three, so the pair does not look stamped.
      k.part(k.R(cx + s * w * 0.5 - (s < 0 ? S * 0.3 : 0), g - S * 0.95 + s * 3, S * 0.35 + w * 0.5, S * 0.25) |
                 k.E(ax, g - S * 1.25 + s * 3, S * 0.22, S * 0.45),
             k.body, Light::Sphere);
    }
    // The trunk comes after the arms and covers their inner ends.
    k.part(trunk - k.R(0, g + 1, 64, 9), k.body);
    // Stepping by 5 and wrapping at the trunk's width scatters the spines without a throw of the
    // dice: with S 20 the width is 16 and the offsets are 0, 5, 10, 15, 4, 9, 14. The divisor must
    // not be zero, which needs a size of about 1.2 or more.
    for (int i = 0; i < 7; ++i)
      k.fill(k.R(cx - w * 0.8 + (i * 5) % static_cast<int>(2 * w), g - S * 1.7 + i * S * 0.24, 1, 1), k.body[4]);
    k.part(k.E(cx, g - S * 2.0, S * 0.22, S * 0.17), k.accent);
    k.main = trunk;
    set_face(k, cx, g - S * 1.2, w * 0.95, S * 0.8, g - S * 0.95, cx, g - S * 2.0, w);
    return;
  }
  // Stem and leaves.
  const double head_y = g - S * 1.2;
  // Stem and leaves are drawn for the root as well, but its body is tall enough to cover the stem,
  // so there just the leaf tips show at its sides.
  k.part(k.R(cx - 1, head_y, 3, g - head_y + 1), green, Light::Rim);
  for (int s = -1; s <= 1; s += 2)
    k.part(k.E(cx + s * S * 0.42, g - S * 0.35 - (s > 0 ? 3 : 0), S * 0.38, S * 0.16), green);
  if (v == 2) {  // a snapping trap
    const double r = S * 0.65;
    const Mask jaws = k.E(cx, head_y, r, r * 0.85);
    k.part(jaws, k.body);
    // A slanting band for the open jaws. It reaches slightly past the head on both sides and is
    // not clipped, so it breaks the outline and the mouth looks split to its corners.
    k.fill(k.Poly({P(cx - r * 1.05, head_y + 1), P(cx + r * 1.05, head_y - 2), P(cx + r * 1.05, head_y + 2),
                   P(cx - r * 1.05, head_y + 4)}),
           0xA0203A);
    // The teeth hang from the head's centre line, 0.4 r apart, from 0.8 r left of the middle to
    // 0.8 r right of it.
    for (int i = 0; i < 5; ++i) {
      const double tx = cx - r * 0.8 + i * r * 0.4;
      k.fill(k.Poly({P(tx - 1, head_y), P(tx + 1, head_y), P(tx, head_y + 2.5)}), 0xFFFFFF);
    }
    k.main = jaws;
    set_face(k, cx, head_y - r * 0.45, r * 0.75, S * 0.8, head_y, cx, head_y - r * 0.85, r);
    k.face.mouth_done = true;
    return;
  }
  if (v == 3) {  // a root with a leaf crown
    const double r = S * 0.62, cy = g - r;
    for (int s = -1; s <= 1; s += 2) k.part(k.E(cx + s * r * 0.35, cy - r * 1.2, r * 0.22, r * 0.55), green);
    // The small polygon at the foot draws the round body out to a point that ends on the ground.
    const Mask root =
        k.E(cx, cy, r, r) | k.Poly({P(cx - r * 0.4, cy + r * 0.8), P(cx + r * 0.4, cy + r * 0.8), P(cx + 1, g)});
    k.part(root - k.R(0, g + 1, 64, 9), k.body);
    k.main = root;
    set_face(k, cx, cy - r * 0.1, r * 0.8, S * 0.8, cy + r * 0.35, cx, cy - r * 1.6, r);
    return;
  }
  // A flower: petals round a face.
  const double r = S * 0.48;
  Mask petals(64, 64);
  for (int i = 0; i < 7; ++i) {
    // The first petal points straight up, since y grows downwards and the angle starts at minus a
    // quarter turn. The others follow every 51.4 degrees.
    const double a = i * 2 * M_PI / 7 - M_PI / 2;
    // Petals reach inwards to 0.7 r and the centre has radius r, so the centre, drawn later,
    // covers their inner ends. They form one mask and carry no lines between them.
    petals |= k.E(cx + std::cos(a) * r * 1.25, head_y + std::sin(a) * r * 1.25, r * 0.55, r * 0.55);
  }
  k.part(petals, k.body);
  const Mask centre = k.E(cx, head_y, r, r);
  k.part(centre, k.accent);
  // Patterns go on the centre of the flower and not on its petals.
  k.main = centre;
  set_face(k, cx, head_y - r * 0.1, r * 0.95, S * 0.8, head_y + r * 0.45, cx, head_y - r * 2, r * 1.3);
}

// A floating sheet with a ragged hem, or for sub-form 1 a wisp with a curling tail. Unlike the
// other plans here it rebuilds the canvas at the end, to take pixels away again.
void ghost(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const int v = k.L.variant % 2;
  const double top = g - S * 2.0 + 2, r = S * 0.78, cy = top + r;
  Mask sheet = k.E(cx, cy, r, r) | k.R(cx - r, cy, 2 * r + 1, S * 0.9);
  const double bottom = cy + S * 0.9;
  if (v == 0) {
    // Four bites are taken out of the hem, centred at 0.25 r, 0.75 r, 1.25 r and 1.75 r from the
    // left edge, which leaves rounded tatters between them.
    for (int i = 0; i < 4; ++i) sheet -= k.E(cx - r + r * 0.25 + i * r * 0.5, bottom + 1, r * 0.17, S * 0.18);
  } else {  // a wisp: tail curling to the right
    // The wisp discards the sheet built above and starts again from the round head.
    sheet = k.E(cx, cy, r, r) |
            k.Cv(P(cx - r * 0.3, cy + r * 0.4), P(cx + r * 0.2, bottom + 4), P(cx + r * 1.3, bottom - 2), r * 0.9);
  }
  // The hands are drawn before the sheet, so just their outer parts stick out at the sides.
  for (int s = -1; s <= 1; s += 2) k.part(k.E(cx + s * r * 1.02, cy + r * 0.35, r * 0.24, r * 0.16), k.body);
  k.part(sheet, k.body);
  // The hem fades out: every other pixel of the lowest rows shows the background.
  Mask fade(64, 64);
  // The fade has two strengths. Down to the hem one pixel in four is dropped in a slanting
  // pattern, and below it every second one, so the figure thins out towards the bottom.
  for (int y = static_cast<int>(bottom - 3); y <= bottom + 4; ++y)
    for (int x = 0; x < 64; ++x)
      if ((x + y) % 2 == 0 && (y > bottom - 1 || (x + y) % 4 == 0)) fade.set(x, y);
  Canvas tmp = k.c;
  // The member c is a reference, so this empties the caller's canvas itself. The loop then puts
  // back each covered pixel that is not marked to fade. It has to come after all the parts, since
  // what is drawn later would close the holes again.
  k.c = Canvas(k.W(), k.H());
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if (tmp.covered(x, y) && !fade.at(x, y)) k.c.put(x, y, tmp.get(x, y));
  // The mask is the whole sheet, including the places the fade has just emptied.
  k.main = sheet;
  set_face(k, cx, cy - r * 0.05, r * 0.8, S * 0.85, cy + r * 0.45, cx, top, r);
}

// A swimmer facing left: 0 a fish, 1 an eel, 2 a jellyfish. The last two have bodies of their own
// and return early.
void fish(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const int v = k.L.variant % 3;
  const double cy = g - S * 1.1;
  if (v == 2) {  // jellyfish
    const double r = S * 0.85;
    for (int i = 0; i < 5; ++i) {
      const double tx = cx - r * 0.7 + i * r * 0.35;
      // The arms bend alternately left and right by four pixels. They start at the dome's centre
      // line and come before it, so the dome hides their upper ends.
      k.fill(k.Cv(P(tx, cy), P(tx + ((i % 2) ? 4 : -4), cy + S * 0.6), P(tx, cy + S * 1.05), 2), k.second[2]);
    }
    const Mask dome = k.E(cx, cy, r, r * 0.8) - k.R(0, cy + r * 0.25, 64, 64);
    k.part(dome, k.body);
    shine(k, cx, cy, r, r * 0.8, k.body[4]);
    k.main = dome;
    set_face(k, cx, cy - r * 0.2, r * 0.7, S * 0.8, cy + r * 0.05, cx, cy - r * 0.8, r);
    return;
  }
  if (v == 1) {  // an eel: a long wavy body rising to the head, a fin along the back, open jaws
    const double ey = g - S * 0.5;
    // The eel is a chain of 13 overlapping ellipses, close enough to merge into one smooth body.
    Mask body(64, 64), fin(64, 64);
    for (int i = 0; i <= 12; ++i) {
      // The value t runs from 0 at the head to 1 at the tail.
      const double t = i / 12.0, x = cx - S * 0.8 + t * S * 1.9;
      // The sine makes the wave and the last term lifts the head end. At t 0 the body lies 0.35 S
      // above ey, at a third about 0.63 S above it, and at the tail 0.4 S below.
      const double y = ey - std::sin(t * M_PI * 1.5) * S * 0.4 - (1 - t) * S * 0.35;
      // The body tapers from 0.3 S at the head to 0.13 S at the tail.
      const double r = S * (0.3 - t * 0.17);
      body |= k.E(x, y, r + 0.5, r);
      fin |= k.E(x, y - r * 0.9, 1.2, 1.5);
    }
    // The fin's dots follow the back of each ellipse. Drawing them first leaves just their upper
    // edge showing above the body.
    k.part(fin, k.second, Light::Rim);
    const double hx = cx - S * 0.85, hy = ey - S * 0.45;
    // The open jaws are a wedge cut out of the left side of the head.
    const Mask head =
        k.E(hx, hy, S * 0.38, S * 0.3) -
        k.Poly({P(hx - S * 0.5, hy + S * 0.02), P(hx - S * 0.05, hy + S * 0.08), P(hx - S * 0.5, hy + S * 0.3)});
    // Head and body are drawn as one mask, so no outline crosses the neck. Patterns later get the
    // body alone.
    k.part(body | head, k.body);
    k.fill(k.R(hx - S * 0.35, hy + S * 0.02, 1, 1) | k.R(hx - S * 0.22, hy + S * 0.05, 1, 1), 0xFFFFFF);  // teeth
    for (int i = 0; i < 4; ++i)
      k.fill(k.E(cx - S * 0.3 + i * S * 0.35, ey - S * 0.1 - (i % 2) * 2, 1, 1) & erode(body), k.body[3]);
    k.main = body;
    // Spacing 0 puts both eye positions on the same spot, since the head is seen from the side.
    set_face(k, hx + S * 0.05, hy - S * 0.08, 0, S * 0.9, hy + S * 0.12, hx, hy - S * 0.3, S * 0.35);
    k.face.mouth_done = true;
    return;
  }
  const double rx = S * (v == 1 ? 1.0 : 0.8), ry = S * (v == 1 ? 0.45 : 0.65);
  k.part(k.Poly({P(cx + rx * 0.75, cy), P(cx + rx + S * 0.45, cy - ry * 0.9), P(cx + rx + S * 0.35, cy + ry * 0.9)}),
         k.second, Light::Rim);
  // Tail and back fin are drawn before the body, which covers their roots.
  k.part(k.Poly({P(cx - rx * 0.3, cy - ry * 0.8), P(cx + rx * 0.1, cy - ry - S * 0.35),
                 P(cx + rx * 0.45, cy - ry * 0.75)}),
         k.second, Light::Rim);
  Mask body = k.E(cx, cy, rx, ry);
  if (v == 0 && k.L.feats.count("spikes")) {
    // Ten spikes, one every 36 degrees. Each starts inside the body at 0.8 of its radii and ends
    // three pixels outside, and all join the mask so that the outline runs round them.
    for (int i = 0; i < 10; ++i) {
      const double a = i * 2 * M_PI / 10;
      body |= k.Ln(cx + std::cos(a) * rx * 0.8, cy + std::sin(a) * ry * 0.8, cx + std::cos(a) * (rx + 3),
                   cy + std::sin(a) * (ry + 3), 1);
    }
  }
  k.part(body, k.body);
  k.c.shade(k.E(cx - rx * 0.1, cy + ry * 0.5, rx * 0.7, ry * 0.4) & erode(body), k.second, Light::Flat, 0.7);
  // Scales: small arcs.
  for (int i = 0; i < 3; ++i)
    for (int j = -1; j <= 1; ++j) k.fill(k.R(cx + i * rx * 0.25, cy + j * ry * 0.35, 2, 1) & erode(body, 2), k.body[3]);
  // The gill line, cut to the eroded body so that it does not touch the outline.
  k.fill(k.Ln(cx - rx * 0.35, cy - ry * 0.7, cx - rx * 0.35, cy + ry * 0.7, 1) & erode(body), k.body[1]);
  k.main = body;
  // The face sits well left of the centre, at the front of the fish, with spacing 0 for a side
  // view.
  set_face(k, cx - rx * 0.6, cy - ry * 0.25, 0, S * 0.9, cy + ry * 0.3, cx - rx * 0.3, cy - ry, ry);
  k.face.mouth_w = 1.5;
}

// A heavy figure: 0 built of stone blocks, 1 a cluster of crystal shards. The two share nothing
// but the size and the foot point.
void golem(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const int v = k.L.variant % 2;
  if (v == 1) {  // crystal
    const double top = g - S * 1.9;
    const Mask side = k.Poly({P(cx - S * 0.95, g - S * 0.5), P(cx - S * 0.55, top + S * 0.5), P(cx - S * 0.3, g)});
    const Mask side2 = k.Poly({P(cx + S * 0.95, g - S * 0.6), P(cx + S * 0.6, top + S * 0.7), P(cx + S * 0.3, g)});
    // The side shards come first, so the main crystal stands in front. Their heights differ
    // slightly, and the right one has a bias of -0.5, so the group is not symmetrical.
    k.part(side, k.second, Light::Rim);
    k.part(side2, k.second, Light::Rim, -0.5);
    const Mask main = k.Poly({P(cx - S * 0.55, g), P(cx - S * 0.62, top + S * 0.6), P(cx, top),
                              P(cx + S * 0.62, top + S * 0.6), P(cx + S * 0.55, g)});
    k.part(main, k.body, Light::Rim);
    // The left face of the crystal is shaded again with a bias of 1, which makes an edge down its
    // middle. The erosion keeps the outline out of it.
    k.c.shade(
        k.Poly({P(cx, top), P(cx - S * 0.62, top + S * 0.6), P(cx - S * 0.55, g), P(cx - S * 0.1, g)}) & erode(main),
        k.body, Light::Flat, 1);
    k.main = main;
    set_face(k, cx, top + S * 0.95, S * 0.55, S * 0.8, top + S * 1.3, cx, top, S * 0.5);
    return;
  }
  const double top = g - S * 1.7;
  const Mask head = k.Poly({P(cx - S * 0.35, top), P(cx + S * 0.35, top), P(cx + S * 0.45, top + S * 0.55),
                            P(cx - S * 0.45, top + S * 0.55)});
  // The body begins 0.1 S above the head's lower edge, so the two overlap and no gap shows at the
  // neck. The head is drawn last and lies in front.
  const Mask body = k.Poly({P(cx - S * 0.75, top + S * 0.45), P(cx + S * 0.75, top + S * 0.45),
                            P(cx + S * 0.6, g - S * 0.35), P(cx - S * 0.6, g - S * 0.35)});
  for (int s = -1; s <= 1; s += 2)
    k.part(k.R(cx + s * S * 0.38 - S * 0.2, g - S * 0.45, S * 0.4, S * 0.45 + 1), k.body, Light::Rim, -0.6);
  k.part(body, k.body, Light::Rim);
  for (int s = -1; s <= 1; s += 2)
    k.part(k.E(cx + s * S * 0.95, top + S * 0.9, S * 0.3, S * 0.45), k.body, Light::Sphere);
  k.part(head, k.body, Light::Rim, 0.3);
  // Cracks and moss.
  k.fill(k.Ln(cx - S * 0.3, top + S * 0.6, cx - S * 0.1, top + S * 0.9, 1) |
             k.Ln(cx - S * 0.1, top + S * 0.9, cx - S * 0.2, top + S * 1.1, 1),
         k.body[0]);
  // The moss may run over the body's edge, as it is clipped to the dilated mask and not to the
  // body itself.
  k.fill(k.E(cx + S * 0.4, top + S * 0.5, S * 0.25, S * 0.1) & dilate(body), k.second[2]);
  k.main = body;
  set_face(k, cx, top + S * 0.28, S * 0.4, S * 0.7, top + S * 0.45, cx, top, S * 0.4);
  k.face.mouth_done = true;
}

// One large eye, carried by bat wings in sub-form 0 and standing on tentacles in 1. The carriers
// are drawn first and the ball covers where they begin.
void eyeball(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const int v = k.L.variant % 2;
  const double r = S * 0.75, cy = g - S * 1.15;
  if (v == 0) {  // bat wings
    for (int s = -1; s <= 1; s += 2)
      k.part(k.Poly({P(cx + s * r * 0.6, cy - r * 0.3), P(cx + s * (r + S * 0.9), cy - r * 0.9),
                     P(cx + s * (r + S * 0.7), cy + r * 0.1), P(cx + s * (r + S * 0.4), cy - r * 0.05),
                     P(cx + s * (r + S * 0.2), cy + r * 0.5), P(cx + s * r * 0.6, cy + r * 0.3)}),
             k.second, Light::Rim);
  } else {  // tentacles
    for (int i = 0; i < 4; ++i) {
      const double tx = cx - r * 0.6 + i * r * 0.4;
      // Neighbouring tentacles bend to opposite sides, and all end on the ground line.
      k.part(k.Cv(P(tx, cy + r * 0.5), P(tx + (i % 2 ? 5 : -5), cy + r + S * 0.3), P(tx + (i % 2 ? -2 : 2), g), 3),
             k.second, Light::Rim);
    }
  }
  const Mask ball = k.E(cx, cy, r, r);
  k.part(ball, ramp_of(0xF2ECE4));
  // Three red veins come in from the right edge, and the clipping to the ball cuts off whatever
  // starts outside it.
  for (int i = 0; i < 3; ++i)
    k.fill(
        k.Cv(P(cx + r * 0.9, cy - 2 + i * 3), P(cx + r * 0.7, cy + i * 2), P(cx + r * 0.5, cy + 1 + i * 2), 1) & ball,
        0xD04848);
  // The iris sits a tenth of the radius left of the middle, away from the veins. The pupil uses
  // the same offset and has to move with it.
  k.part(k.E(cx - r * 0.1, cy, r * 0.5, r * 0.5), k.body);
  k.fill(k.E(cx - r * 0.1, cy, r * 0.22, r * 0.28), k.ink);
  k.fill(k.E(cx - r * 0.3, cy - r * 0.2, 0.8, 0.8), 0xFFFFFF);
  k.main = ball;
  set_face(k, cx, cy, 0, S, cy + r * 0.6, cx, cy - r, r);
  // Iris and pupil are the eye itself, so the usual eyes and mouth are both switched off.
  k.face.eyes_done = k.face.mouth_done = true;
}

// A book: 0 lying open with teeth along its pages, 1 closed and standing on two legs.
void book(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const int v = k.L.variant % 2;
  if (v == 1) {  // a closed tome on legs
    const double top = g - S * 1.6, w = S * 0.8;
    for (int s = -1; s <= 1; s += 2)
      k.part(k.R(cx + s * w * 0.45 - 1, g - S * 0.35, 3, S * 0.35 + 1), ramp_of(0x5A4030), Light::Rim);
    // The pages are drawn before the cover and reach two pixels further to the right and two below
    // the cover's lower edge. That strip is what remains visible of them.
    const Mask pages = k.R(cx - w + 3, top + 2, 2 * w - 3, S * 1.2);
    k.part(pages, ramp_of(0xF4EAD0), Light::Flat);
    // Marks single sheets in the narrow strip that the cover leaves free on the right.
    for (int i = 0; i < 4; ++i) k.fill(k.R(cx + w - 2, top + 4 + i * 3, 1, 1), 0xC8B890);
    const Mask cover = k.R(cx - w, top, 2 * w - 2, S * 1.2);
    k.part(cover, k.body, Light::Rim);
    k.fill(k.R(cx - w + 2, top + 2, 2, S * 1.2 - 4), k.body[1]);
    // The emblem is cut to the eroded cover, so it cannot break the cover's edge.
    k.part(k.E(cx, top + S * 0.35, S * 0.2, S * 0.2) & erode(cover), k.accent);
    k.main = cover;
    set_face(k, cx, top + S * 0.72, w * 0.8, S * 0.8, top + S * 1.0, cx, top, w);
    return;
  }
  // An open book biting: two pages in a V, teeth along the edges.
  const double cy = g - S * 1.0, w = S * 0.95;
  const Mask cover = k.Poly({P(cx - w - 2, cy - S * 0.7), P(cx, cy - S * 0.3), P(cx + w + 2, cy - S * 0.7),
                             P(cx + w + 2, cy + S * 0.35), P(cx, cy + S * 0.75), P(cx - w - 2, cy + S * 0.35)});
  k.part(cover, k.body, Light::Rim);
  const Mask pages = k.Poly({P(cx - w, cy - S * 0.62), P(cx, cy - S * 0.2), P(cx + w, cy - S * 0.62),
                             P(cx + w, cy + S * 0.2), P(cx, cy + S * 0.6), P(cx - w, cy + S * 0.2)});
  k.part(pages, ramp_of(0xF4EAD0), Light::Flat);
  k.fill(k.Ln(cx, cy - S * 0.2, cx, cy + S * 0.6, 1), 0xB8A878);
  // The lines of writing slope up towards the outer edges like the pages and are cut to the page
  // area.
  for (int s = -1; s <= 1; s += 2)
    for (int i = 0; i < 3; ++i)
      k.fill(k.Ln(cx + s * (3 + i * 0.0), cy + i * 3 - S * 0.1, cx + s * (w - 3), cy + i * 3 - S * 0.4, 1) & pages,
             0x8A8070);
  for (int i = 0; i < 6; ++i) {
    const double tx = cx - w + 2 + i * (2 * w - 4) / 5.0;
    // Follows the V of the pages' lower edge: the height is cy + 0.6 S at the fold and falls back
    // to cy + 0.2 S at the outer edge. With S 20 the first tooth is 17 of 19 pixels from the
    // middle and sits at cy + 4.8.
    const double ty = cy + S * 0.2 + (S * 0.4) * (1 - std::abs(tx - cx) / w);
    k.fill(k.Poly({P(tx - 1.5, ty - 1), P(tx + 1.5, ty - 1), P(tx, ty + 2.5)}), 0xFFFFFF);
  }
  k.main = cover;
  set_face(k, cx, cy - S * 0.05, w * 0.85, S * 0.8, cy + S * 0.4, cx, cy - S * 0.55, w);
  k.face.mouth_done = true;
}

// A crab: 0 plain, 1 carrying a shell on its back. Legs and claws come before the body, the eyes
// on their stalks after it.
void crab(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const int v = k.L.variant % 2;
  const double cy = g - S * 0.6, rx = S * 0.85, ry = S * 0.5;
  for (int s = -1; s <= 1; s += 2)
    for (int i = 0; i < 3; ++i)
      k.fill(k.Ln(cx + s * rx * 0.5, cy + 1, cx + s * (rx + 2 + i * 2), g - (2 - i) * 2, 2) |
                 k.Ln(cx + s * (rx + 2 + i * 2), g - (2 - i) * 2, cx + s * (rx + 3 + i * 2), g, 1),
             k.body[0]);
  // Claws up.
  for (int s = -1; s <= 1; s += 2) {
    // The claw's centre, placed out from and above the body. Arm, claw and the notch are all
    // measured from it.
    const double clx = cx + s * (rx + S * 0.25), cly = cy - ry - S * 0.45;
    k.part(k.Ln(cx + s * rx * 0.6, cy - ry * 0.3, clx, cly + S * 0.2, std::max(2.0, S * 0.15)), k.body, Light::Rim);
    // The notch is a triangle cut from the ellipse. Its sideways offsets are multiplied by s, so
    // each claw opens upwards and to its own outer side.
    const Mask claw = k.E(clx, cly, S * 0.32, S * 0.3) -
                      k.Poly({P(clx, cly), P(clx + s * S * 0.5, cly - S * 0.5), P(clx - s * S * 0.05, cly - S * 0.6)});
    k.part(claw, k.body);
  }
  Mask body;
  if (v == 1) {  // a shell on its back
    body = k.E(cx + S * 0.15, cy - ry * 0.6, rx * 0.9, ry * 1.4);
    // Here the crab's own body is the small ellipse, drawn first, and the mask called body is the
    // shell that lies over it. So patterns go on the shell.
    k.part(k.E(cx, cy + 1, rx * 0.7, ry * 0.6), k.body);
    k.part(body, k.second);
    // Taking an eroded copy from an ellipse leaves only its edge. Each of the three rings is three
    // pixels smaller in both radii and one pixel further up and to the right, which gives the
    // shell its winding.
    for (int i = 1; i <= 3; ++i)
      k.fill((k.E(cx + S * 0.15 + i, cy - ry * 0.6 - i, rx * 0.9 - i * 3, ry * 1.4 - i * 3) -
              erode(k.E(cx + S * 0.15 + i, cy - ry * 0.6 - i, rx * 0.9 - i * 3, ry * 1.4 - i * 3))) &
                 body,
             k.second[1]);
  } else {
    body = k.E(cx, cy, rx, ry);
    k.part(body, k.body);
  }
  // Eyes on stalks.
  for (int s = -1; s <= 1; s += 2) {
    k.fill(k.R(cx + s * S * 0.25, cy - ry - S * 0.25, 1, S * 0.3), k.ink);
    k.part(k.E(cx + s * S * 0.25, cy - ry - S * 0.35, S * 0.12 + 0.5, S * 0.12 + 0.5), ramp_of(0xFFFFFF));
    // The pupils are set half a pixel outwards, so the crab looks to both sides.
    k.fill(k.E(cx + s * S * 0.25 + s * 0.5, cy - ry - S * 0.33, 0.6, 0.6), k.ink);
  }
  k.main = body;
  set_face(k, cx, cy - ry - S * 0.35, S * 0.5, S * 0.5, cy + ry * 0.2, cx, cy - ry - S * 0.5, S * 0.4);
  // The eyes on stalks replace the usual pair; the mouth is still left to be drawn.
  k.face.eyes_done = true;
}

// A cloud of three merged puffs; sub-form 1 adds rain and a lightning bolt under it.
void cloud(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const int v = k.L.variant % 2;
  const double cy = g - S * 1.15;
  if (v == 1) {  // storm: rain and a bolt
    for (int i = 0; i < 5; ++i)
      k.fill(k.Ln(cx - S * 0.7 + i * S * 0.35, cy + S * 0.5, cx - S * 0.8 + i * S * 0.35, cy + S * 1.0, 1), 0x8AB8FF);
    // The bolt starts above the cloud's lower edge, 0.3 S against 0.45 S below the centre. As the
    // cloud is drawn afterwards, the bolt seems to come out of it.
    k.part(k.Poly({P(cx + 2, cy + S * 0.3), P(cx + 6, cy + S * 0.3), P(cx + 3, cy + S * 0.7), P(cx + 6, cy + S * 0.7),
                   P(cx - 1, cy + S * 1.25), P(cx + 1, cy + S * 0.8), P(cx - 2, cy + S * 0.8)}),
           ramp_of(0xFFE040), Light::Flat, 1);
  }
  Mask puff = k.E(cx, cy, S * 0.95, S * 0.45);
  puff |= k.E(cx - S * 0.4, cy - S * 0.35, S * 0.45, S * 0.45);
  puff |= k.E(cx + S * 0.3, cy - S * 0.45, S * 0.55, S * 0.5);
  k.part(puff, k.body, Light::Sphere, 0.3);
  k.main = puff;
  // The top point is moved right by 0.3 S because the highest puff is there, not over the middle.
  set_face(k, cx, cy - S * 0.1, S * 0.6, S * 0.8, cy + S * 0.2, cx + S * 0.3, cy - S * 0.9, S * 0.5);
}

// Sub-form 0 is a flame with two tongues, 1 a dark lump of lava with glowing cracks.
void flame(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const int v = k.L.variant % 2;
  if (v == 1) {  // lava lump with glowing cracks
    const double cy = g - S * 0.65;
    const Mask lump = k.E(cx, cy, S, S * 0.68) - k.R(0, g + 1, 64, 9);
    k.part(lump, ramp_of(0x4A3038));
    Dice d = k.dice;
    // Four short cracks start at thrown points and run downwards by two to six pixels. The
    // clipping to the eroded lump drops what falls outside, so a lump may show fewer than four.
    for (int i = 0; i < 4; ++i) {
      const double x0 = cx - S * 0.7 + d.below(static_cast<int>(S * 1.4) + 1),
                   y0 = cy - S * 0.4 + d.below(static_cast<int>(S * 0.8) + 1);
      k.fill(k.Ln(x0, y0, x0 + d.range(-5, 5), y0 + d.range(2, 6), 1) & erode(lump), k.accent[3]);
    }
    k.main = lump;
    set_face(k, cx, cy - S * 0.1, S * 0.7, S * 0.9, cy + S * 0.3, cx, cy - S * 0.68, S * 0.7);
    return;
  }
  const double cy = g - S * 0.8, r = S * 0.75;
  const Mask outer = k.E(cx, cy, r, r) | k.Poly({P(cx - r * 0.95, cy - r * 0.2), P(cx - r * 0.4, cy - r * 2.0),
                                                 P(cx + r * 0.05, cy - r * 1.2), P(cx + r * 0.45, cy - r * 2.3),
                                                 P(cx + r * 0.95, cy - r * 0.2)});
  // Round base and both tongues are one mask, so the outline runs round the whole flame.
  k.part(outer, k.body, Light::Vertical, 0.5);
  const Mask inner = k.E(cx, cy + r * 0.2, r * 0.6, r * 0.6) |
                     k.Poly({P(cx - r * 0.55, cy), P(cx - r * 0.1, cy - r * 1.1), P(cx + r * 0.55, cy)});
  // The inner flame is shaded over the outer one and not drawn as a part, so no ink line divides
  // the two.
  k.c.shade(inner, k.accent, Light::Vertical, 1);
  k.main = outer;
  set_face(k, cx, cy + r * 0.05, r * 0.75, S * 0.85, cy + r * 0.5, cx, cy - r * 1.5, r);
}

// A five-pointed star; sub-form 1 trails three streaks behind it.
void star(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const int v = k.L.variant % 2;
  const double cy = g - S * 1.05, R = S * 1.0, r = R * 0.48;
  if (v == 1) {  // a trail behind
    // The streaks take the accent ramp's steps 3, 2 and 1 from top to bottom, and the middle one
    // is two pixels thick against one for the others. The star is drawn over their inner ends.
    for (int i = 0; i < 3; ++i)
      k.fill(k.Ln(cx + R * 0.3, cy + i * 3 - 2, cx + R + S * 0.6 - i * 2, cy + R * 0.6 + i * 3, 2 - (i == 1 ? 0 : 1)),
             k.accent[3 - i]);
  }
  std::vector<P> pts;
  // Ten points, 36 degrees apart, alternate between the tips at R and the notches at 0.48 R. The
  // first is a tip pointing straight up.
  for (int i = 0; i < 10; ++i) {
    const double a = -M_PI / 2 + i * M_PI / 5;
    const double rr = i % 2 ? r : R;
    pts.push_back(P(cx + std::cos(a) * rr, cy + 2 + std::sin(a) * rr));
  }
  const Mask body = polygon(k.W(), k.H(), pts);
  k.part(body, k.body, Light::Sphere, 0.3);
  k.main = body;
  set_face(k, cx, cy + 1, r * 0.95, S * 0.85, cy + r * 0.6, cx, cy - R + 2, r);
}

// A coiled snake, or for sub-form 1 a dragon, which adds wings behind the coil and horns behind
// the head.
void serpent(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const int v = k.L.variant % 2;
  // The thickness never falls under four pixels, so that belly line and outline both find room on
  // a small snake.
  const double t = std::max(4.0, S * 0.42);
  const bool dragon = v == 1;
  if (dragon) {  // wings behind
    for (int s = -1; s <= 1; s += 2)
      k.part(k.Poly({P(cx + s * 2, g - S * 1.2), P(cx + s * S * 1.15, g - S * 1.85), P(cx + s * S * 1.05, g - S * 1.1),
                     P(cx + s * S * 0.7, g - S * 0.7)}),
             k.second, Light::Rim);
  }
  // Two curves share the point at cx - 0.2 S, g - 0.75 S, where the lower coil passes into the
  // neck. Both must keep it, or the body comes apart. The neck is a tenth thinner.
  const Mask coil =
      k.Cv(P(cx + S * 0.9, g - t * 0.5), P(cx - S * 1.4, g - t * 0.3), P(cx - S * 0.2, g - S * 0.75), t) |
      k.Cv(P(cx - S * 0.2, g - S * 0.75), P(cx + S * 0.8, g - S * 1.1), P(cx - S * 0.05, g - S * 1.45), t * 0.9);
  k.part(coil, k.body, Light::Rim);
  // Belly scales along the lower coil.
  k.fill(k.Cv(P(cx + S * 0.8, g - 2), P(cx - S * 1.2, g - 1), P(cx - S * 0.3, g - S * 0.6), 1) & coil, k.second[3]);
  // The neck ends at g - 1.45 S and the head reaches down to about g - 1.24 S, so the head covers
  // the end of the curve.
  const double hx = cx - S * 0.1, hy = g - S * 1.6, hr = S * 0.42;
  if (dragon)
    for (int s = -1; s <= 1; s += 2)
      k.part(k.Poly({P(hx + s * hr * 0.3, hy - hr * 0.6), P(hx + s * hr * 0.9, hy - hr * 1.7),
                     P(hx + s * hr * 0.8, hy - hr * 0.3)}),
             k.accent, Light::Rim);
  const Mask head = k.E(hx, hy, hr * 1.1, hr * 0.85);
  k.part(head, k.body);
  // The tongue is one stroke with two single pixels beside its end, which make the fork.
  k.fill(k.Ln(hx - hr * 0.2, hy + hr * 0.75, hx - hr * 0.4, hy + hr * 1.4, 1) |
             k.R(hx - hr * 0.6, hy + hr * 1.4, 1, 1) | k.R(hx - hr * 0.2, hy + hr * 1.4, 1, 1),
         0xE04860);
  k.main = coil;
  set_face(k, hx, hy - hr * 0.1, hr * 1.0, S * 0.8, hy + hr * 0.45, hx, hy - hr * 0.85, hr);
}

// Sub-form 1 is a bell, 0 a lantern with a flame behind its glass.
void lamp(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  if (k.L.variant % 2 == 1) {  // a bell
    const double top = g - S * 1.75;
    // Taking away an ellipse two pixels smaller leaves a ring to hang the bell by.
    k.part(k.E(cx, top - S * 0.05, S * 0.2, S * 0.2) - k.E(cx, top - S * 0.05, S * 0.2 - 2, S * 0.2 - 2),
           ramp_of(0x8A6A40));
    // The clapper is drawn before the bell and reaches below its rim, so only its lower part
    // shows.
    k.part(k.E(cx, g - S * 0.1, S * 0.22, S * 0.22), k.accent);
    const Mask bell =
        k.E(cx, top + S * 0.55, S * 0.6, S * 0.5) |
        k.Poly({P(cx - S * 0.6, top + S * 0.55), P(cx + S * 0.6, top + S * 0.55), P(cx + S * 0.95, g - S * 0.35),
                P(cx + S * 1.05, g - S * 0.18), P(cx - S * 1.05, g - S * 0.18), P(cx - S * 0.95, g - S * 0.35)});
    k.part(bell, k.body, Light::Sphere);
    k.fill(k.R(cx - S, g - S * 0.42, 2 * S, 1) & erode(bell), k.body[1]);
    k.main = bell;
    set_face(k, cx, top + S * 0.75, S * 0.6, S * 0.8, top + S * 1.05, cx, top - S * 0.1, S * 0.6);
    return;
  }
  const double top = g - S * 1.8, w = S * 0.6;
  k.fill(k.Ln(cx, top - S * 0.25, cx, top, 1), k.ink);
  k.part(k.E(cx, top - S * 0.3, S * 0.12 + 0.5, S * 0.12 + 0.5), ramp_of(0x806040));
  k.part(
      k.Poly({P(cx - w * 0.7, top + 2), P(cx + w * 0.7, top + 2), P(cx + w, top + S * 0.3), P(cx - w, top + S * 0.3)}),
      ramp_of(0x605060), Light::Rim);
  const Mask glass = k.R(cx - w * 0.85, top + S * 0.3, w * 1.7, S * 1.0);
  k.part(glass, k.body, Light::Sphere, 0.8);
  // The flame is shaded on the glass after the glass itself, with a bias of 2 and no outline, so
  // it seems to glow from inside.
  k.c.shade(k.Poly({P(cx - S * 0.15, top + S * 0.9), P(cx, top + S * 0.45), P(cx + S * 0.15, top + S * 0.9)}) |
                k.E(cx, top + S * 0.9, S * 0.15, S * 0.12),
            k.accent, Light::Flat, 2);
  k.part(k.R(cx - w, top + S * 1.3, w * 2, S * 0.25), ramp_of(0x605060), Light::Rim);
  // The height of the feet is worked out from the base to the ground, so the lantern stands on g
  // at any size.
  for (int s = -1; s <= 1; s += 2)
    k.part(k.R(cx + s * w * 0.55 - 1, top + S * 1.55, 3, g - top - S * 1.55 + 1), ramp_of(0x605060), Light::Rim);
  k.main = glass;
  set_face(k, cx, top + S * 0.62, w * 0.9, S * 0.7, top + S * 1.08, cx, top - S * 0.3, w);
}

// Crockery: 0 a teapot with spout, handle and lid, 1 a cup with its tea showing.
void pot(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const int v = k.L.variant % 2;
  const double cy = g - S * 0.7, r = S * 0.8;
  if (v == 0) {  // a teapot: spout and handle
    // Spout and handle go on before the body, which hides where they are joined. The cup's handle
    // comes after its body and starts near the edge instead.
    k.part(k.Cv(P(cx - r * 0.7, cy + r * 0.1), P(cx - r * 1.4, cy), P(cx - r * 1.45, cy - r * 0.7),
                std::max(2.0, S * 0.18)),
           k.body, Light::Rim);
    k.part(k.Cv(P(cx + r * 0.75, cy - r * 0.4), P(cx + r * 1.6, cy - r * 0.2), P(cx + r * 0.8, cy + r * 0.4),
                std::max(2.0, S * 0.14)),
           k.body, Light::Rim);
  }
  // The cup is an ellipse with its top cut off level at cy - 0.55 r. The tea is an ellipse centred
  // on that same height, so the two numbers belong together.
  Mask body = v == 0 ? k.E(cx, cy, r, r * 0.75) : (k.E(cx, cy - r * 0.1, r, r * 0.85) - k.R(0, 0, 64, cy - r * 0.55));
  body -= k.R(0, g + 1, 64, 9);
  k.part(body, k.body);
  if (v == 0) {
    k.part(k.E(cx, cy - r * 0.72, r * 0.5, r * 0.2), k.body);
    k.part(k.E(cx, cy - r * 0.98, r * 0.14 + 0.5, r * 0.14 + 0.5), k.accent);
  } else {  // a cup: the rim and the tea
    k.fill(k.E(cx, cy - r * 0.55, r * 0.9, r * 0.18), k.second[1]);
    k.part(k.Cv(P(cx + r * 0.9, cy - r * 0.3), P(cx + r * 1.5, cy), P(cx + r * 0.85, cy + r * 0.35),
                std::max(2.0, S * 0.14)),
           k.body, Light::Rim);
  }
  k.fill(k.R(cx - r, cy + r * 0.2, 2 * r, 1) & erode(body), k.accent[2]);
  shine(k, cx, cy, r, r * 0.75, k.body[4]);
  k.main = body;
  set_face(k, cx, cy - r * 0.05, r * 0.75, S * 0.85, cy + r * 0.4, cx, v == 0 ? cy - r * 1.1 : cy - r * 0.7, r * 0.8);
}

// A shellfish: 0 a clam with eyes peeping from the gap, 1 a conch creeping on a soft foot.
void shell(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  if (k.L.variant % 2 == 1) {  // a conch on a soft foot, eyes on stalks
    k.part(k.E(cx - S * 0.2, g - S * 0.2, S * 0.95, S * 0.22) - k.R(0, g + 1, 64, 9), k.second);
    for (int s = -1; s <= 1; s += 2) {
      k.fill(k.Ln(cx - S * 0.75 + s * 2, g - S * 0.3, cx - S * 0.8 + s * 4, g - S * 0.85, 1), k.second[1]);
      k.part(k.E(cx - S * 0.8 + s * 4, g - S * 0.9, 1.5, 1.5), ramp_of(0xFFFFFF));
      k.fill(k.R(cx - S * 0.8 + s * 4, g - S * 0.9, 1, 1), k.ink);
    }
    const Mask conch =
        k.E(cx + S * 0.2, g - S * 0.75, S * 0.7, S * 0.62) |
        k.Poly({P(cx + S * 0.5, g - S * 1.2), P(cx + S * 1.05, g - S * 1.75), P(cx + S * 0.9, g - S * 0.9)});
    k.part(conch, k.body);
    // Three rings with radii 0.5, 0.36 and 0.22 S, each one pixel wide by taking away a circle one
    // pixel smaller. Each moves up and to the right towards the shell's point.
    for (int i = 0; i < 3; ++i) {
      const double r = S * (0.5 - i * 0.14);
      k.fill((k.E(cx + S * 0.2 + i, g - S * 0.75 - i, r, r) - k.E(cx + S * 0.2 + i, g - S * 0.75 - i, r - 1, r - 1)) &
                 erode(conch),
             k.body[1]);
    }
    k.main = conch;
    // Foot and eyes are at the left, so the face is placed there and not on the shell.
    set_face(k, cx - S * 0.8, g - S * 0.45, 0, S * 0.5, g - S * 0.3, cx - S * 0.8, g - S * 1.0, S * 0.3);
    k.face.eyes_done = true;
    k.face.mouth_w = 1.5;
    return;
  }
  // A clam peeking out between its two halves.
  const double cy = g - S * 0.55;
  // The lower half begins at cy and the upper one stops about a pixel above it. The dark ellipse
  // drawn before both shows through that gap.
  const Mask low = k.E(cx, cy, S, S * 0.55) - k.R(0, 0, 64, cy);
  const Mask up = k.E(cx, cy - 2, S, S * 0.8) - k.R(0, cy - 1, 64, 64);
  k.part(k.E(cx, cy, S * 0.9, S * 0.3), ramp_of(0x30202A), Light::Flat);
  k.part(k.E(cx + S * 0.1, cy + 1, S * 0.25, S * 0.22), ramp_of(0xF8F0F8));
  k.part(low, k.body, Light::Sphere);
  k.part(up, k.body, Light::Sphere);
  // The ribs fan out from the middle of the shell, five to each half, and the erosion stops them
  // short of the outline.
  for (int i = -2; i <= 2; ++i) {
    k.fill(k.Ln(cx, cy - 2, cx + i * S * 0.38, cy - S * 0.75, 1) & erode(up), k.body[1]);
    k.fill(k.Ln(cx, cy + S * 0.5, cx + i * S * 0.4, cy + 1, 1) & erode(low), k.body[1]);
  }
  k.main = up;
  set_face(k, cx - S * 0.35, cy, S * 0.3, S * 0.55, cy, cx, cy - S * 0.8, S * 0.6);
  // These eyes are drawn directly, in the fixed style "dots" and size 1, whatever style the look
  // asks for. They come after both halves, which would cover them, and the flags below keep a
  // second pair from being added.
  k.eye_at(cx - S * 0.45, cy, 1, "dots", true);
  k.eye_at(cx - S * 0.2, cy, 1, "dots", false);
  k.face.eyes_done = k.face.mouth_done = true;
}

// A raised hand with the face on its palm. It has one form and does not read the variant.
void hand(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const double palm_top = g - S * 1.25, w = S * 0.62;
  Mask fingers(64, 64);
  for (int i = 0; i < 4; ++i) {
    // Four fingers, half a w apart, the middle two longer than the outer ones.
    const double fx = cx - w * 0.75 + i * w * 0.5, len = S * (i == 1 || i == 2 ? 0.75 : 0.6);
    fingers |= k.E(fx, palm_top - len * 0.45, S * 0.16, len * 0.6);
  }
  const Mask thumb = k.E(cx + w * 1.05, palm_top + S * 0.45, S * 0.36, S * 0.17);
  const Mask palm = k.E(cx, palm_top + S * 0.4, w, S * 0.55) | k.R(cx - w, palm_top, 2 * w, S * 0.5);
  k.part(k.R(cx - w * 0.85, g - S * 0.4, w * 1.7, S * 0.4 + 1), k.second, Light::Rim);
  // Fingers and thumb come before the palm, which covers their roots; short lines at the palm's
  // top then mark where the fingers part. The wrist is drawn before them all in the second colour.
  k.part(fingers, k.body);
  k.part(thumb, k.body);
  k.part(palm, k.body);
  for (int i = 1; i < 4; ++i) k.fill(k.R(cx - w + i * w * 0.5, palm_top - 1, 1, 3) & palm, k.body[1]);
  k.main = palm;
  set_face(k, cx, palm_top + S * 0.35, w * 0.9, S * 0.8, palm_top + S * 0.68, cx, palm_top - S * 0.75, w);
}

// An open chest that bites. It has one form: the lid stands up behind, the dark mouth and teeth
// lie between, and the box is in front.
void chest(Kit& k) {
  const double S = k.L.size, cx = k.L.cx, g = k.L.ground;
  const double w = S * 0.95, box_top = g - S * 0.9;
  const Ramp wood = k.body, metal = k.accent;
  // The lid thrown back, the mouth full of teeth, a tongue.
  const Mask lid = k.Poly({P(cx - w, box_top - 2), P(cx + w, box_top - 2), P(cx + w - 2, box_top - S * 0.85),
                           P(cx - w + 2, box_top - S * 0.85)});
  k.part(lid, wood, Light::Rim);
  k.fill(k.R(cx - w, box_top - S * 0.5, 2 * w, 2) & lid, metal[2]);
  // The dark mouth overlaps the lower edge of the lid and the upper edge of the box, so no lid
  // colour shows between them.
  k.fill(k.R(cx - w + 2, box_top - 2, 2 * w - 3, 4), 0x301018);
  for (int i = 0; i < 5; ++i) {
    // Five teeth spread evenly from three pixels inside the left edge to three inside the right.
    const double tx = cx - w + 3 + i * (2 * w - 6) / 4.0;
    k.fill(k.Poly({P(tx - 1.5, box_top - 2), P(tx + 1.5, box_top - 2), P(tx, box_top + 1.5)}), 0xFFFFFF);
  }
  const Mask box = k.R(cx - w, box_top + 1, 2 * w, g - box_top);
  k.part(box, wood, Light::Rim);
  k.fill(k.R(cx - w, box_top + 1, 2 * w, 2) | k.R(cx - w * 0.8, box_top + 1, 2, g - box_top) |
             k.R(cx + w * 0.8 - 2, box_top + 1, 2, g - box_top),
         metal[2]);
  k.part(k.R(cx - 2, box_top + S * 0.25, 4, 5), metal, Light::Rim);
  // The tongue has to follow the box and its metal bands, as it hangs down over the front.
  k.fill(k.Cv(P(cx + 2, box_top), P(cx + w * 0.7, box_top + 3), P(cx + w * 0.5, box_top + S * 0.45), 2), 0xE05070);
  k.main = box;
  set_face(k, cx, box_top - S * 0.3, w * 0.8, S * 0.7, box_top, cx, box_top - S * 0.85, w * 0.8);
  k.face.mouth_done = true;
  // Both eyes are drawn on the lid here, always in the "glow" style and one size smaller than the
  // body would give, though never under 1: with S 20 that is 3 - 1 = 2.
  k.eye_at(cx - w * 0.4, box_top - S * 0.25, std::max(1, eye_size(S) - 1), "glow", true);
  k.eye_at(cx + w * 0.4, box_top - S * 0.25, std::max(1, eye_size(S) - 1), "glow", false);
  k.face.eyes_done = true;
}

}  // namespace

namespace {

// Every body plan with its drawing and its number of sub-forms.
struct PlanDef {
  // Must point to a function, as draw_plan calls it without a test.
  void (*draw)(Kit&);
  // Has to match the number the drawing function reduces the variant by, 9 for mushroom for
  // instance. A larger count here would offer forms that just repeat earlier ones; a smaller one
  // would hide some.
  int variants;
};

// The table is built on the first call and then kept, so the returned reference and the iterators
// taken from it stay valid. The keys are the names a look uses, which can differ from the
// function: "eye" runs eyeball. A new plan needs a row here, or its name is drawn as a blob.
const std::map<std::string, PlanDef>& plan_table() {
  static const std::map<std::string, PlanDef> kPlans = {
      {"blob", {blob, 5}},
      {"beast", {beast, 6}},
      {"bird", {bird, 4}},
      {"bug", {bug, 4}},
      {"humanoid", {humanoid, 7}},
      {"machine", {machine, 4}},
      {"mushroom", {mushroom, 9}},
      {"plant", {plant, 4}},
      {"ghost", {ghost, 2}},
      {"fish", {fish, 3}},
      {"golem", {golem, 2}},
      {"eye", {eyeball, 2}},
      {"book", {book, 2}},
      {"crab", {crab, 2}},
      {"cloud", {cloud, 2}},
      {"flame", {flame, 2}},
      {"star", {star, 2}},
      {"serpent", {serpent, 2}},
      {"lamp", {lamp, 2}},
      {"pot", {pot, 2}},
      {"shell", {shell, 2}},
      {"hand", {hand, 1}},
      {"chest", {chest, 1}},
      {"rodent", {rodent, 1}},
      {"walrus", {walrus, 1}},
      {"sheep", {sheep, 2}},
      {"camel", {camel, 1}},
      {"tapir", {tapir, 1}},
      {"seacucumber", {seacucumber, 1}},
      {"anemone", {anemone, 1}},
      {"battery", {battery, 1}},
      {"tinman", {tinman, 2}},
      {"frame", {frame, 1}},
      {"bookshelf", {bookshelf, 1}},
      {"bookmark", {bookmark, 1}},
      {"spring", {spring, 1}},
      {"lizard", {lizard, 1}},
      {"scorpion", {scorpion, 1}},
      {"cuckoo", {cuckoo, 1}},
      {"envelope", {envelope, 1}},
  };
  return kPlans;
}

}  // namespace

// Only the chosen side of the conditional is evaluated, so the end iterator is never read. The
// fallback is silent; a caller that wants to reject a misspelt name has to ask known_plan first.
void draw_plan(Kit& k) {
  const auto it = plan_table().find(k.L.plan);
  (it == plan_table().end() ? blob : it->second.draw)(k);
}

// An unknown name counts as having one form. The blob drawn in its place still reduces the look's
// own variant by five, so that variant decides which blob appears.
int plan_variants(const std::string& plan) {
  const auto it = plan_table().find(plan);
  return it == plan_table().end() ? 1 : it->second.variants;
}

bool known_plan(const std::string& plan) { return plan_table().count(plan) > 0; }

}  // namespace holon::art
