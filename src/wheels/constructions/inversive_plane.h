// The inversive (Moebius) plane of order q, a Steiner system S(3,q+1,q^2+1): the points are
// the projective line over GF(q^2), the blocks ("circles") the images of the subline over
// GF(q) under the maps z -> (az+b)/(cz+d). Any three points lie on exactly one circle, the
// image of {infinity, 0, 1} sent to them. Order 5 gives S(3,6,26), order 4 S(3,5,17).
#pragma once

#include <optional>

#include "wheels/constructions/design.h"

namespace wheels {

// nullopt when q^2 is no field order we make or q^2 + 1 passes kMaxDesignPoints.
std::optional<Design> InversivePlane(int q);

}  // namespace wheels
