#include "wheels/constructions/inversive_plane.h"

#include <algorithm>
#include <set>

#include "wheels/constructions/galois_field.h"
#include "wheels/constructions/witt_designs.h"

namespace wheels {

std::optional<Design> InversivePlane(int q) {
  const int order = q * q;
  if (q < 2 || order + 1 > kMaxDesignPoints) return std::nullopt;
  const auto field = MakeGaloisField(order);
  if (!field) return std::nullopt;
  const int infinity = order;  // the points are the field's elements and infinity
  // The subfield GF(q): the elements with x^q = x.
  std::vector<int> subline;
  for (int x = 0; x < order; ++x) {
    if (field->Power(x, q) == x) subline.push_back(x);
  }
  if (static_cast<int>(subline.size()) != q) return std::nullopt;

  const GaloisField& f = *field;
  std::set<std::vector<int>> circles;
  // The circle through infinity, b and c is the line b + (c - b) w; through a, b, c finite,
  // the image of w under (a(c-b)w + b(a-c)) / ((c-b)w + (a-c)), infinity going to a.
  for (int a = 0; a <= order; ++a) {
    for (int b = 0; b < order; ++b) {
      for (int c = b + 1; c < order; ++c) {
        if (b == a || c == a || (a != infinity && (b < a))) continue;
        std::vector<int> circle{a};
        for (int w : subline) {
          if (a == infinity) {
            circle.push_back(f.Add(b, f.Mul(f.Sub(c, b), w)));
            continue;
          }
          const int numerator = f.Add(f.Mul(f.Mul(a, f.Sub(c, b)), w), f.Mul(b, f.Sub(a, c)));
          const int denominator = f.Add(f.Mul(f.Sub(c, b), w), f.Sub(a, c));
          circle.push_back(denominator == 0 ? infinity : f.Div(numerator, denominator));
        }
        std::sort(circle.begin(), circle.end());
        circles.insert(std::move(circle));
      }
    }
  }
  Design design;
  design.points = order + 1;
  design.block_size = q + 1;
  design.method = SteinerName(3, q + 1, order + 1);
  for (const auto& circle : circles) design.AddBlock(circle);
  return design;
}

}  // namespace wheels
