// Shared drawing kit of the body plans: shapes on the creature's canvas, its ramps, its face.
#pragma once

#include <QPointF>
#include <initializer_list>

#include "art/creature.h"
#include "art/raster.h"

namespace holon::art {

// Where the common face and head features go; a plan fills it in.
struct Face {
  double x = 32, y = 40;     // centre between the eyes
  double spacing = 8;        // distance between the eyes
  int eye = 2;               // eye size 1..4
  double mouth_y = 46;       // mouth row
  double mouth_w = 3;        // half width of the mouth
  double top_x = 32, top_y = 20;  // top of the head (crowns, horns, halos)
  double head_r = 10;        // head radius (scales head features)
  bool eyes_done = false;    // the plan drew its own eyes
  bool mouth_done = false;
};

struct Kit {
  Canvas& c;
  const Look& L;
  Ramp body, second, accent, skin;
  Rgb ink;
  Dice dice;
  Mask main;  // the main body, for patterns
  Face face;

  Kit(Canvas& canvas, const Look& look);
  int W() const { return c.w(); }
  int H() const { return c.h(); }
  Mask E(double cx, double cy, double rx, double ry) const { return ellipse(W(), H(), cx, cy, rx, ry); }
  Mask R(double x, double y, double w, double h) const;
  Mask Poly(std::initializer_list<QPointF> pts) const;
  Mask Ln(double x0, double y0, double x1, double y1, double t) const { return line(W(), H(), x0, y0, x1, y1, t); }
  Mask Cv(QPointF a, QPointF b, QPointF e, double t) const { return curve(W(), H(), a, b, e, t); }
  void part(const Mask& m, const Ramp& r, Light light = Light::Sphere, double bias = 0) { c.part(m, r, ink, light, bias); }
  void fill(const Mask& m, Rgb col) { c.fill(m, col); }
  // Eyes and mouth by the look's styles at the face.
  void draw_eyes();
  void draw_mouth();
  void eye_at(double x, double y, int size, const std::string& style, bool left);
};

// Body plans: each draws its parts and fills in the face. Unknown plans fall back to blob.
void draw_plan(Kit& k);
bool known_plan(const std::string& plan);
int plan_variants(const std::string& plan);  // how many sub-forms a plan has

}  // namespace holon::art
