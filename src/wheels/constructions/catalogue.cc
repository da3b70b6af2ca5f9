/*
 * Collects the designs the direct constructions give. Each family function walks its
 * construction's parameters, and most pass each result through AddUseful, while the Witt family
 * derives its designs step by step from two starting designs. DirectDesigns joins the families in
 * a fixed order and appends the quadruple systems doubled from them. It then keeps only the
 * designs that pass CoversEverySet at their strength.
 */
#include "wheels/constructions/catalogue.h"

#include <algorithm>

#include "wheels/constructions/finite_geometry.h"
#include "wheels/constructions/hermitian_unital.h"
#include "wheels/constructions/inversive_plane.h"
#include "wheels/constructions/quadruple_systems.h"
#include "wheels/constructions/witt_designs.h"

namespace wheels {

namespace {

constexpr int kFieldOrders[] = {2, 3, 4, 5, 7, 8, 9};

// Skips an empty result, a design whose blocks hold no more points than its strength, and one
// whose blocks exceed kMaxPickSize, which CoversEverySet would refuse.
void AddUseful(std::vector<CatalogueDesign>& list, std::optional<Design> design, int strength) {
  if (design && design->block_size > strength && design->block_size <= kMaxPickSize) {
    list.push_back({std::move(*design), strength});
  }
}

}  // namespace

std::vector<CatalogueDesign> GeometryDesigns() {
  std::vector<CatalogueDesign> list;
  for (int q : kFieldOrders) {
    for (int n = 2; n <= 6; ++n) {
      for (int d = 1; d < n; ++d) {
        // Any d + 1 points lie in some d-flat, so the flats of dimension d are listed at strength
        // d + 1.
        AddUseful(list, AffineFlats(n, q, d), d + 1);
        AddUseful(list, ProjectiveFlats(n, q, d), d + 1);
      }
    }
  }
  return list;
}

std::vector<CatalogueDesign> WittFamilyDesigns() {
  std::vector<CatalogueDesign> list;
  for (Design design : {LargeWittDesign(), SmallWittDesign()}) {
    // Each pass lists the design at strength t, then derives it at its last point, which lowers
    // points, block size and strength by one. The loop ends below t = 2, or at the first design
    // whose blocks exceed kMaxPickSize.
    for (int t = 5; t >= 2 && design.block_size <= kMaxPickSize; --t) {
      design.method = SteinerName(t, design.block_size, design.points);
      list.push_back({design, t});
      design = DerivedDesign(design, design.points - 1);
    }
  }
  return list;
}

std::vector<CatalogueDesign> InversivePlaneDesigns() {
  std::vector<CatalogueDesign> list;
  for (int q = 3; q <= 9; ++q) AddUseful(list, InversivePlane(q), 3);
  return list;
}

std::vector<CatalogueDesign> UnitalDesigns() {
  std::vector<CatalogueDesign> list;
  for (int q = 3; q <= 4; ++q) AddUseful(list, HermitianUnital(q), 2);
  return list;
}

std::vector<CatalogueDesign> DoubledQuadrupleSystems(const std::vector<CatalogueDesign>& designs) {
  std::vector<CatalogueDesign> list;
  std::vector<int> have;
  for (const auto& entry : designs) {
    if (entry.design.block_size == 4 && entry.strength == 3) have.push_back(entry.design.points);
  }
  // The index runs on into list, so each newly doubled system is itself doubled again, and have
  // holds the point counts already present so that none is made twice. entry is not used after the
  // push, which may move list's elements.
  for (size_t i = 0; i < designs.size() + list.size(); ++i) {
    const CatalogueDesign& entry = i < designs.size() ? designs[i] : list[i - designs.size()];
    if (entry.design.block_size != 4 || entry.strength != 3) continue;
    auto doubled = DoubledQuadrupleSystem(entry.design);
    if (!doubled || std::find(have.begin(), have.end(), doubled->points) != have.end()) continue;
    have.push_back(doubled->points);
    list.push_back({std::move(*doubled), 3});
  }
  return list;
}

const std::vector<CatalogueDesign>& DirectDesigns() {
  static const std::vector<CatalogueDesign> designs = [] {
    std::vector<CatalogueDesign> made;
    for (auto family :
         {WittFamilyDesigns(), InversivePlaneDesigns(), UnitalDesigns(), GeometryDesigns()}) {
      for (auto& entry : family) made.push_back(std::move(entry));
    }
    // The doubled systems come back in a separate list, so made is not changed while
    // DoubledQuadrupleSystems reads it.
    for (auto& entry : DoubledQuadrupleSystems(made)) made.push_back(std::move(entry));
    std::vector<CatalogueDesign> checked;
    for (auto& entry : made) {
      if (CoversEverySet(entry.design, entry.strength, entry.strength)) {
        checked.push_back(std::move(entry));
      }
    }
    return checked;
  }();
  return designs;
}

}  // namespace wheels
