// The designs the direct constructions make, up to kMaxDesignPoints points and blocks of
// kMaxPickSize: flats of the affine and projective spaces, the Witt designs and those derived
// from them, inversive planes, Hermitian unitals and the quadruple systems doubled from those among
// them. Each is confirmed by the exhaustive guarantee check before it is listed; one that fails is
// left out.
#pragma once

#include <vector>

#include "wheels/constructions/design.h"

namespace wheels {

struct CatalogueDesign {
  Design design;
  int strength = 0;  // every set of this many points lies in a block
};

// Made once, on first use.
const std::vector<CatalogueDesign>& DirectDesigns();

// The designs of one construction family, unchecked, for the catalogue and the tests.
std::vector<CatalogueDesign> GeometryDesigns();
std::vector<CatalogueDesign> WittFamilyDesigns();
std::vector<CatalogueDesign> InversivePlaneDesigns();
std::vector<CatalogueDesign> UnitalDesigns();
// The quadruple systems doubled from those in `designs`, again and again while they fit.
std::vector<CatalogueDesign> DoubledQuadrupleSystems(const std::vector<CatalogueDesign>& designs);

}  // namespace wheels
