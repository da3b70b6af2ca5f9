/*
 * Builds the Hermitian unital. It lists the points of PG(2,q^2) and keeps those whose coordinates'
 * (q+1)th powers sum to zero. Each plane point is then read as a line [a,b,c], and the curve
 * points on it are collected. Blocks come in the order of the plane's points and are left
 * unsorted.
 */
#include "wheels/constructions/hermitian_unital.h"

#include <array>

#include "wheels/constructions/galois_field.h"
#include "wheels/constructions/witt_designs.h"

namespace wheels {

namespace {

using Point = std::array<int, 3>;

// The points of PG(2,f): the non-zero vectors whose last non-zero coordinate is 1.
std::vector<Point> ProjectivePoints(const GaloisField& f) {
  // With Q = f.order: z=1 gives Q^2 points, z=0 and y=1 give Q, and z=y=0 with x=1 gives 1, for
  // Q^2+Q+1 in all.
  std::vector<Point> points;
  const int q = f.order;
  for (int z = 0; z <= 1; ++z) {
    for (int y = 0; y < q; ++y) {
      for (int x = 0; x < q; ++x) {
        const bool normal = z == 1 || y == 1 || (y == 0 && x == 1);
        if (normal) points.push_back({x, y, z});
      }
    }
  }
  return points;
}

}  // namespace

std::optional<Design> HermitianUnital(int q) {
  const int points_wanted = q * q * q + 1;
  if (q < 2 || points_wanted > kMaxDesignPoints) return std::nullopt;
  const auto field = MakeGaloisField(q * q);
  if (!field) return std::nullopt;
  const GaloisField& f = *field;
  const std::vector<Point> plane = ProjectivePoints(f);
  std::vector<Point> curve;
  for (const Point& p : plane) {
    int sum = 0;
    for (int c : p) sum = f.Add(sum, f.Power(c, q + 1));
    if (sum == 0) curve.push_back(p);
  }
  // Returns nullopt unless the curve has exactly q^3+1 points.
  if (static_cast<int>(curve.size()) != points_wanted) return std::nullopt;
  Design design;
  design.points = points_wanted;
  design.block_size = q + 1;
  design.method = SteinerName(2, q + 1, points_wanted) + " (Hermitian unital)";
  // The lines are the points of the dual plane: [a,b,c] holds (x,y,z) when ax + by + cz = 0.
  for (const Point& line : plane) {
    std::vector<int> block;
    for (size_t i = 0; i < curve.size(); ++i) {
      const Point& p = curve[i];
      const int value =
          f.Add(f.Add(f.Mul(line[0], p[0]), f.Mul(line[1], p[1])), f.Mul(line[2], p[2]));
      if (value == 0) block.push_back(static_cast<int>(i));
    }
    // Lines that meet the curve in some other number of points are left out; only the meetings
    // with exactly q+1 points become blocks.
    if (static_cast<int>(block.size()) == q + 1) design.AddBlock(std::move(block));
  }
  return design;
}

}  // namespace wheels
