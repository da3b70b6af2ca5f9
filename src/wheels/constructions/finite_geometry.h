// Designs from finite geometries: the d-flats of the affine space AG(n,q) (the cosets of the
// d-dimensional subspaces of GF(q)^n) and of the projective space PG(n,q) (the
// (d+1)-dimensional subspaces of GF(q)^(n+1), their 1-dimensional subspaces as points). Any d+1
// points lie in a d-flat, so the d-flats cover every (d+1)-set: the lines of a plane are a
// Steiner system S(2,q,q^2) or S(2,q+1,q^2+q+1), the planes of AG(n,2) a Steiner quadruple
// system S(3,4,2^n).
#pragma once

#include <optional>

#include "wheels/constructions/design.h"

namespace wheels {

// nullopt when q is no prime power of a field we make, d is not within 1..n-1, or the
// space has more than kMaxDesignPoints points.
std::optional<Design> AffineFlats(int n, int q, int d);
std::optional<Design> ProjectiveFlats(int n, int q, int d);

}  // namespace wheels
