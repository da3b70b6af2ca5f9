/*
 * Builds designs from the flats of affine and projective spaces by enumerating the subspaces of
 * GF(q)^n. ForEachSubspace steps through every pivot set and every set of free values of a reduced
 * echelon basis and passes the span of each basis to a callback. AffineFlats turns each subspace
 * into its cosets, and ProjectiveFlats maps the non-zero vectors of each subspace to normalised
 * points. Code numbers a vector as base-q digits with coordinate 0 least significant, and both
 * builders sort the blocks at the end.
 */
#include "wheels/constructions/finite_geometry.h"

#include <string>

#include "wheels/constructions/galois_field.h"

namespace wheels {

namespace {

using Vector = std::vector<int>;

// Coordinate 0 is the lowest digit, matching the decode loops that take rest % q and then divide
// rest by q: with q = 3, {2,1} gives 1*3 + 2 = 5.
int Code(const Vector& x, int q) {
  int code = 0;
  for (size_t i = x.size(); i-- > 0;) code = code * q + x[i];
  return code;
}

// q^n, or 0 when it passes `limit`.
int PowerWithin(int q, int n, int limit) {
  // It stops as soon as a partial power passes the limit, so the product never grows much beyond
  // it. For example, q = 2, n = 17 and limit 100000 give 131072 > 100000, so the result is 0.
  int value = 1;
  for (int i = 0; i < n; ++i) {
    value *= q;
    if (value > limit) return 0;
  }
  return value;
}

// Calls f(vectors) for every d-dimensional subspace of GF(q)^n with all its q^d vectors: each
// subspace has one basis in reduced row echelon form, d rows with a 1 in their pivot column,
// 0 in the other pivot columns and anything in the later columns.
template <typename F>
void ForEachSubspace(const GaloisField& field, int n, int d, F&& f) {
  const int q = field.order;
  std::vector<int> pivots(static_cast<size_t>(d));
  for (int i = 0; i < d; ++i) pivots[static_cast<size_t>(i)] = i;
  // Pivot sets are visited in lexicographic order, starting from {0..d-1}.
  while (true) {
    // The free entries: row r, column c > pivot r, c not a pivot.
    std::vector<std::pair<int, int>> free;
    for (int r = 0; r < d; ++r) {
      for (int c = pivots[static_cast<size_t>(r)] + 1; c < n; ++c) {
        bool pivot = false;
        for (int p : pivots) pivot = pivot || p == c;
        if (!pivot) free.emplace_back(r, c);
      }
    }
    std::vector<int> values(free.size(), 0);
    // `values` is a base-q odometer over the free entries. With no free entries the loop still
    // runs once.
    while (true) {
      std::vector<Vector> basis(static_cast<size_t>(d), Vector(static_cast<size_t>(n), 0));
      for (int r = 0; r < d; ++r)
        basis[static_cast<size_t>(r)][static_cast<size_t>(pivots[static_cast<size_t>(r)])] = 1;
      for (size_t i = 0; i < free.size(); ++i) {
        basis[static_cast<size_t>(free[i].first)][static_cast<size_t>(free[i].second)] = values[i];
      }
      std::vector<Vector> span;
      std::vector<int> factors(static_cast<size_t>(d), 0);
      // `factors` counts through all q^d combinations of the basis rows, starting from all zeros,
      // so span[0] is always the zero vector.
      while (true) {
        Vector x(static_cast<size_t>(n), 0);
        for (int r = 0; r < d; ++r) {
          for (int c = 0; c < n; ++c) {
            const size_t cc = static_cast<size_t>(c);
            x[cc] = field.Add(x[cc], field.Mul(factors[static_cast<size_t>(r)],
                                               basis[static_cast<size_t>(r)][cc]));
          }
        }
        span.push_back(std::move(x));
        size_t i = 0;
        while (i < factors.size() && ++factors[i] == q) factors[i++] = 0;
        if (i == factors.size()) break;
      }
      f(span);
      size_t i = 0;
      while (i < values.size() && ++values[i] == q) values[i++] = 0;
      if (i == values.size()) break;
    }
    // Moves to the next pivot set: find the rightmost pivot below its maximum n-d+i, raise it, and
    // set the later ones consecutively after it. For n=4 and d=2 this gives
    // {0,1},{0,2},{0,3},{1,2},{1,3},{2,3}, and then i < 0 ends the walk.
    int i = d - 1;
    while (i >= 0 && pivots[static_cast<size_t>(i)] == n - d + i) --i;
    if (i < 0) return;
    ++pivots[static_cast<size_t>(i)];
    for (int j = i + 1; j < d; ++j)
      pivots[static_cast<size_t>(j)] = pivots[static_cast<size_t>(j - 1)] + 1;
  }
}

std::string FlatName(int d) {
  if (d == 1) return "lines";
  if (d == 2) return "planes";
  return std::to_string(d) + "-flats";
}

}  // namespace

std::optional<Design> AffineFlats(int n, int q, int d) {
  const auto field = MakeGaloisField(q);
  const int points = PowerWithin(q, n, kMaxDesignPoints);
  if (!field || d < 1 || d >= n || points == 0) return std::nullopt;
  Design design;
  design.points = points;
  // q^d cannot pass `points` here, since d < n.
  design.block_size = PowerWithin(q, d, points);
  design.method = FlatName(d) + " of AG(" + std::to_string(n) + "," + std::to_string(q) + ")";
  // For each subspace, points are swept in code order. Each point not yet placed starts a coset x
  // + span, and all of its members are marked placed, so each coset is added once: q^(n-d) blocks
  // per subspace.
  ForEachSubspace(*field, n, d, [&](const std::vector<Vector>& span) {
    std::vector<bool> placed(static_cast<size_t>(points), false);
    for (int start = 0; start < points; ++start) {
      if (placed[static_cast<size_t>(start)]) continue;
      Vector x(static_cast<size_t>(n));
      for (int c = 0, rest = start; c < n; ++c, rest /= q) x[static_cast<size_t>(c)] = rest % q;
      std::vector<int> block;
      for (const Vector& s : span) {
        Vector y(static_cast<size_t>(n));
        for (size_t c = 0; c < y.size(); ++c) y[c] = field->Add(x[c], s[c]);
        const int code = Code(y, q);
        placed[static_cast<size_t>(code)] = true;
        block.push_back(code);
      }
      design.AddBlock(std::move(block));
    }
  });
  SortBlocks(design);
  return design;
}

std::optional<Design> ProjectiveFlats(int n, int q, int d) {
  const auto field = MakeGaloisField(q);
  // The cap on vectors comes before the kMaxDesignPoints check on points. For example, n=2 and q=2
  // give 8 vectors and (8-1)/1 = 7 points.
  const int vectors = PowerWithin(q, n + 1, 100000);
  if (!field || d < 1 || d >= n || vectors == 0) return std::nullopt;
  const int points = (vectors - 1) / (q - 1);
  if (points > kMaxDesignPoints) return std::nullopt;
  // A point is a non-zero vector scaled so that its last non-zero coordinate is 1.
  std::vector<int> point_of(static_cast<size_t>(vectors), -1);
  int next = 0;
  // Only normalised vectors, those whose last non-zero coordinate is 1, get a point number, handed
  // out in code order; the others stay -1.
  for (int code = 1; code < vectors; ++code) {
    Vector x(static_cast<size_t>(n + 1));
    for (int c = 0, rest = code; c <= n; ++c, rest /= q) x[static_cast<size_t>(c)] = rest % q;
    int top = n;
    while (x[static_cast<size_t>(top)] == 0) --top;
    if (x[static_cast<size_t>(top)] == 1) point_of[static_cast<size_t>(code)] = next++;
  }
  Design design;
  design.points = points;
  design.block_size = (PowerWithin(q, d + 1, vectors) - 1) / (q - 1);
  design.method = FlatName(d) + " of PG(" + std::to_string(n) + "," + std::to_string(q) + ")";
  // A (d+1)-dimensional subspace of GF(q)^(n+1) contains exactly one normalised multiple of each
  // of its non-zero vectors. The zero vector and the non-normalised vectors map to -1 and are
  // skipped, leaving (q^(d+1)-1)/(q-1) points per block.
  ForEachSubspace(*field, n + 1, d + 1, [&](const std::vector<Vector>& span) {
    std::vector<int> block;
    for (const Vector& x : span) {
      const int point = point_of[static_cast<size_t>(Code(x, q))];
      if (point >= 0) block.push_back(point);
    }
    design.AddBlock(std::move(block));
  });
  SortBlocks(design);
  return design;
}

}  // namespace wheels
