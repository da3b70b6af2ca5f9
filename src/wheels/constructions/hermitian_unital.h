// The Hermitian unital of order q, a Steiner system S(2,q+1,q^3+1): the points of the
// projective plane PG(2,q^2) on the curve x^(q+1) + y^(q+1) + z^(q+1) = 0, the blocks its
// meetings with the lines that meet it in more than one point (q + 1 points each). Order 3
// gives S(2,4,28), order 4 S(2,5,65).
#pragma once

#include <optional>

#include "wheels/constructions/design.h"

namespace wheels {

// nullopt when q^2 is no field order we make or q^3 + 1 passes kMaxDesignPoints.
std::optional<Design> HermitianUnital(int q);

}  // namespace wheels
