// Shared drawing kit of the body plans: shapes on the creature's canvas, its ramps, its face.
#pragma once

#include <QPointF>
#include <initializer_list>

#include "art/creature.h"
#include "art/raster.h"

namespace holon::art {

// Where the common face and head features go; a plan fills it in.
struct Face {
  double x = 32, y = 40;  // centre between the eyes
  double spacing = 8;  // distance between the eyes
  int eye = 2;  // eye size 1..4
  double mouth_y = 46;  // mouth row
  double mouth_w = 3;  // half width of the mouth
  double top_x = 32, top_y = 20;  // top of the head (crowns, horns, halos)
  double head_r = 10;  // head radius (scales head features)
  bool eyes_done = false;  // the plan drew its own eyes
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
  void part(const Mask& m, const Ramp& r, Light light = Light::Sphere, double bias = 0) {
    c.part(m, r, ink, light, bias);
  }
  void fill(const Mask& m, Rgb col) { c.fill(m, col); }
  // Eyes and mouth by the look's styles at the face.
  void draw_eyes();
  void draw_mouth();
  void eye_at(double x, double y, int size, const std::string& style, bool left);
};

// Helpers the body plans share.
int eye_size(double s);  // eye size 1..4 for a body size
void shine(Kit& k, double cx, double cy, double rx, double ry, Rgb col);  // a crescent of light, upper left
void set_face(Kit& k, double x, double y, double spacing, double size, double mouth_y, double top_x, double top_y,
              double head_r);
void wind_key(Kit& k, double x, double y, double s);  // a wind-up key standing up from (x, y)

// Animals and beings with a shape of their own (animals.cpp).
void rodent(Kit& k);  // a rat: big round ears, pointed snout, a long bare tail
void walrus(Kit& k);  // lying down: tusks, whiskered muzzle, flippers
void sheep(Kit& k);  // 0 a wool cloud on thin legs, 1 fractal: curls on curls
void camel(Kit& k);  // two humps, a long neck, long legs
void tapir(Kit& k);  // the dream-eating baku: a short trunk, a pale saddle
void seacucumber(Kit& k);  // a lumpy sausage on tube feet with a frill of tentacles
void anemone(Kit& k);  // a column crowned with waving tentacles
void battery(Kit& k);  // a hungry dry cell
void tinman(Kit& k);  // 0 a tin wind-up king, 1 an old clockwork man sitting, key in his back
void frame(Kit& k);  // an illustration in a gilt frame on little legs
void bookshelf(Kit& k);  // a shelf of books hanging upside down on two chains
void bookmark(Kit& k);  // a tall slip with a ribbon tassel and a little mirror
void spring(Kit& k);  // a mainspring standing on its coils
void lizard(Kit& k);  // low on splayed legs, a wide head, a long tail
void scorpion(Kit& k);  // pincers, legs and a tail curled over to a sting
void cuckoo(Kit& k);  // a house-shaped wall clock with its bird out on a spring
void envelope(Kit& k);  // a letter half written, sticking out of its envelope

// Body plans: each draws its parts and fills in the face. Unknown plans fall back to blob.
void draw_plan(Kit& k);
bool known_plan(const std::string& plan);
int plan_variants(const std::string& plan);  // how many sub-forms a plan has

}  // namespace holon::art
