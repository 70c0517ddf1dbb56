// Shorthands for shapes on the 64 x 64 drawing grid that sprites, props and portraits share.
#pragma once

#include <QPointF>
#include <cmath>
#include <vector>

#include "art/raster.h"

namespace holon::art::grid64 {

inline constexpr int N = 64;
using P = QPointF;

inline Mask E(double x, double y, double rx, double ry) { return ellipse(N, N, x, y, rx, ry); }
inline Mask R(double x, double y, double w, double h) {
  return rect(N, N, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
              static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
}
inline Mask Poly(std::vector<P> p) { return polygon(N, N, p); }

}  // namespace holon::art::grid64
