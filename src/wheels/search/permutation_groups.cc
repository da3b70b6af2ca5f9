#include "wheels/search/permutation_groups.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "wheels/constructions/galois_field.h"

namespace wheels {

namespace {

using Permutation = std::vector<uint8_t>;

bool IsPrime(int n) {
  if (n < 2) return false;
  for (int d = 2; d * d <= n; ++d) {
    if (n % d == 0) return false;
  }
  return true;
}

// The prime p with p^d = n, d >= 1; 0 when n is not a prime power.
int PrimeOf(int n) {
  for (int p = 2; p <= n; ++p) {
    if (n % p != 0) continue;
    if (!IsPrime(p)) return 0;
    while (n % p == 0) n /= p;
    return n == 1 ? p : 0;
  }
  return 0;
}

int Power(int base, int exponent) {
  int result = 1;
  for (int i = 0; i < exponent; ++i) result *= base;
  return result;
}

int Inverse(int a, int p) {
  for (int x = 1; x < p; ++x) {
    if (a * x % p == 1) return x;
  }
  return 0;
}

// A permutation of the first image.size() points, the others (a fixed point) left in place.
Permutation Extend(const std::vector<int>& image, int points) {
  Permutation permutation(points);
  for (int i = 0; i < points; ++i) {
    permutation[i] = static_cast<uint8_t>(i < static_cast<int>(image.size()) ? image[i] : i);
  }
  return permutation;
}

std::string Named(const std::string& name, int points, int moved) {
  return moved < points ? name + " and a fixed point" : name;
}

// Z_n with each group of multipliers <a> (a a unit mod n) once.
void AddCyclic(int n, int points, std::vector<PointGroup>& groups) {
  std::set<std::vector<int>> seen;
  for (int a = 1; a < n; ++a) {
    if (std::gcd(a, n) != 1) continue;
    std::vector<int> multipliers{1};
    for (int x = a % n; x != 1; x = x * a % n) multipliers.push_back(x);
    std::sort(multipliers.begin(), multipliers.end());
    if (!seen.insert(multipliers).second) continue;
    const uint64_t size = multipliers.size();
    std::string name = "Z_" + std::to_string(n);
    if (IsPrime(n) && size == static_cast<uint64_t>(n - 1) && n > 2) {
      name = "AGL(1," + std::to_string(n) + ")";
    } else if (size > 1) {
      name += " with multiplier " + std::to_string(a);
    }
    PointGroup group{Named(name, points, n), n * size, {}};
    std::vector<int> image(n);
    for (int i = 0; i < n; ++i) image[i] = (i + 1) % n;
    group.generators.push_back(Extend(image, points));
    if (size > 1) {
      for (int i = 0; i < n; ++i) image[i] = i * a % n;
      group.generators.push_back(Extend(image, points));
    }
    groups.push_back(std::move(group));
  }
}

// The field's elements as the first q points, moved by `map`; the points after them (infinity,
// a fixed point) stay.
template <typename Map>
Permutation OfField(const GaloisField& f, int points, Map&& map) {
  std::vector<int> image(f.order);
  for (int x = 0; x < f.order; ++x) image[x] = map(x);
  return Extend(image, points);
}

// x -> x + b for b = 1, p, p^2, ...: a basis of GF(q) over GF(p), so they generate every
// translation.
std::vector<Permutation> Translations(const GaloisField& f, int points) {
  std::vector<Permutation> generators;
  for (int b = 1; b < f.order; b *= f.characteristic) {
    generators.push_back(OfField(f, points, [&](int x) { return f.Add(x, b); }));
  }
  return generators;
}

// x -> x^p, the field's automorphism that generates the others.
Permutation Frobenius(const GaloisField& f, int points) {
  return OfField(f, points, [&](int x) { return f.Power(x, f.characteristic); });
}

// For q = p^e, e >= 2 (prime q is Z_p with its multipliers): the translations of GF(q) with
// the multipliers x -> ax for a in each subgroup of the units but the trivial one (that is
// Z_p^e), all of them giving AGL(1,q), which also comes with the automorphisms as AGammaL(1,q).
void AddAffineLine(const GaloisField& f, int points, std::vector<PointGroup>& groups) {
  const int q = f.order;
  const int g = f.PrimitiveElement();
  for (int m = 2; m <= q - 1; ++m) {
    if ((q - 1) % m != 0) continue;
    const std::string q_text = std::to_string(q);
    PointGroup group{
        Named(m == q - 1 ? "AGL(1," + q_text + ")"
                         : "GF(" + q_text + ") with multipliers of order " + std::to_string(m),
              points, q),
        static_cast<uint64_t>(q) * m, Translations(f, points)};
    const int a = f.Power(g, (q - 1) / m);
    group.generators.push_back(OfField(f, points, [&](int x) { return f.Mul(a, x); }));
    groups.push_back(group);
    if (m == q - 1) {
      group.name = Named("AGammaL(1," + q_text + ")", points, q);
      group.order *= static_cast<uint64_t>(f.degree);
      group.generators.push_back(Frobenius(f, points));
      groups.push_back(std::move(group));
    }
  }
}

// PGL(2,q) and, for odd q, PSL(2,q) on the projective line: the field's elements and infinity
// as point q. Translations, multiplications (by squares for PSL) and an inversion; for q = p^e,
// e >= 2, also PGammaL(2,q) with the automorphisms.
void AddProjectiveLine(const GaloisField& f, int points, std::vector<PointGroup>& groups) {
  const int q = f.order;
  const int infinity = q;
  const int g = f.PrimitiveElement();
  const std::string q_text = std::to_string(q);
  for (const bool special : {false, true}) {
    if (special && f.characteristic == 2) continue;
    const uint64_t order =
        static_cast<uint64_t>(q) * (static_cast<uint64_t>(q) * q - 1) / (special ? 2 : 1);
    PointGroup group{
        Named(std::string(special ? "PSL" : "PGL") + "(2," + q_text + ")", points, q + 1), order,
        Translations(f, points)};
    const int a = special ? f.Mul(g, g) : g;
    group.generators.push_back(OfField(f, points, [&](int x) { return f.Mul(a, x); }));
    const int sign = special ? f.negative[1] : 1;  // x -> -1/x or 1/x
    std::vector<int> inversion(q + 1);
    for (int x = 1; x < q; ++x) inversion[x] = f.Div(sign, x);
    inversion[0] = infinity;
    inversion[infinity] = 0;
    group.generators.push_back(Extend(inversion, points));
    if (!special && f.degree > 1) {
      PointGroup semilinear = group;
      semilinear.name = Named("PGammaL(2," + q_text + ")", points, q + 1);
      semilinear.order *= static_cast<uint64_t>(f.degree);
      semilinear.generators.push_back(Frobenius(f, points));
      groups.push_back(std::move(semilinear));
    }
    groups.push_back(std::move(group));
  }
}

// Vectors of GF(p)^d as the numbers sum c_i p^i.
struct VectorSpace {
  int p = 0;
  int d = 0;
  int size = 0;

  int Coordinate(int x, int i) const { return x / Power(p, i) % p; }
  int Of(const std::vector<int>& c) const {
    int x = 0;
    for (int i = d - 1; i >= 0; --i) x = x * p + c[i];
    return x;
  }
  // y = M x for the d x d matrix M (row-major).
  int Apply(const std::vector<int>& m, int x) const {
    std::vector<int> y(d, 0);
    for (int i = 0; i < d; ++i) {
      for (int j = 0; j < d; ++j) y[i] = (y[i] + m[i * d + j] * Coordinate(x, j)) % p;
    }
    return Of(y);
  }
  // Generators of GL(d,p): a diagonal matrix with a primitive root, a transvection, and the
  // cyclic shift of the coordinates.
  std::vector<std::vector<int>> LinearGenerators() const {
    std::vector<std::vector<int>> matrices;
    std::vector<int> identity(d * d, 0);
    for (int i = 0; i < d; ++i) identity[i * d + i] = 1;
    if (p > 2) {
      matrices.push_back(identity);
      matrices.back()[0] = MakeGaloisField(p)->PrimitiveElement();
    }
    matrices.push_back(identity);
    matrices.back()[1] = 1;
    std::vector<int> shift(d * d, 0);
    for (int i = 0; i < d; ++i) shift[i * d + (i + 1) % d] = 1;
    matrices.push_back(shift);
    return matrices;
  }
  uint64_t LinearOrder() const {
    uint64_t order = 1;
    for (int i = 0; i < d; ++i) order *= static_cast<uint64_t>(size - Power(p, i));
    return order;
  }
};

// The translations Z_p^d and AGL(d,p) on the p^d vectors.
void AddAffineSpace(int p, int d, int points, std::vector<PointGroup>& groups) {
  const VectorSpace space{p, d, Power(p, d)};
  std::vector<int> image(space.size);
  PointGroup translations{
      Named("Z_" + std::to_string(p) + "^" + std::to_string(d), points, space.size),
      static_cast<uint64_t>(space.size),
      {}};
  for (int i = 0; i < d; ++i) {
    std::vector<int> unit(d, 0);
    unit[i] = 1;
    for (int x = 0; x < space.size; ++x) {
      std::vector<int> c(d);
      for (int j = 0; j < d; ++j) c[j] = (space.Coordinate(x, j) + unit[j]) % p;
      image[x] = space.Of(c);
    }
    translations.generators.push_back(Extend(image, points));
  }
  PointGroup affine{
      Named("AGL(" + std::to_string(d) + "," + std::to_string(p) + ")", points, space.size),
      space.size * space.LinearOrder(),
      {translations.generators.front()}};
  for (const auto& matrix : space.LinearGenerators()) {
    for (int x = 0; x < space.size; ++x) image[x] = space.Apply(matrix, x);
    affine.generators.push_back(Extend(image, points));
  }
  groups.push_back(std::move(translations));
  groups.push_back(std::move(affine));
}

// PGL(d,p) on the points of the projective space: the non-zero vectors whose first non-zero
// coordinate is 1.
void AddProjectiveSpace(int p, int d, int points, std::vector<PointGroup>& groups) {
  const VectorSpace space{p, d, Power(p, d)};
  std::vector<int> point_of(space.size, -1);
  std::vector<int> vector_of;
  for (int x = 1; x < space.size; ++x) {
    int first = 0;
    while (space.Coordinate(x, first) == 0) ++first;
    if (space.Coordinate(x, first) != 1) continue;
    point_of[x] = static_cast<int>(vector_of.size());
    vector_of.push_back(x);
  }
  // The point of a non-zero vector: its multiple whose first non-zero coordinate is 1.
  auto normalised = [&](int x) {
    int first = 0;
    while (space.Coordinate(x, first) == 0) ++first;
    const int scale = Inverse(space.Coordinate(x, first), p);
    std::vector<int> c(d);
    for (int i = 0; i < d; ++i) c[i] = space.Coordinate(x, i) * scale % p;
    return point_of[space.Of(c)];
  };
  const int moved = static_cast<int>(vector_of.size());
  PointGroup group{Named("PGL(" + std::to_string(d) + "," + std::to_string(p) + ")", points, moved),
                   space.LinearOrder() / (p - 1),
                   {}};
  std::vector<int> image(moved);
  for (const auto& matrix : space.LinearGenerators()) {
    for (int i = 0; i < moved; ++i) image[i] = normalised(space.Apply(matrix, vector_of[i]));
    group.generators.push_back(Extend(image, points));
  }
  groups.push_back(std::move(group));
}

}  // namespace

std::vector<PointGroup> GroupsOn(int points) {
  std::vector<PointGroup> groups;
  if (points < 2 || points > 64) return groups;
  for (int moved = points; moved >= points - 1 && moved >= 3; --moved) {
    AddCyclic(moved, points, groups);
    if (const auto line = MakeGaloisField(moved - 1)) AddProjectiveLine(*line, points, groups);
    const int p = PrimeOf(moved);
    if (p != 0 && p != moved) AddAffineLine(*MakeGaloisField(moved), points, groups);
    for (int d = 2; p != 0 && Power(p, d) <= moved; ++d) {
      if (Power(p, d) == moved) AddAffineSpace(p, d, points, groups);
    }
    for (int q = 2; q < moved; ++q) {
      if (!IsPrime(q)) continue;
      for (int d = 3; (Power(q, d) - 1) / (q - 1) <= moved; ++d) {
        if ((Power(q, d) - 1) / (q - 1) == moved) AddProjectiveSpace(q, d, points, groups);
      }
    }
  }
  std::stable_sort(groups.begin(), groups.end(),
                   [](const PointGroup& a, const PointGroup& b) { return a.order > b.order; });
  return groups;
}

}  // namespace wheels
