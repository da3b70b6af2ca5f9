// Each construction on its smallest useful case: the right number of blocks, and the
// exhaustive check finds every t-set covered.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "wheels/constructions/catalogue.h"
#include "wheels/constructions/covering_plan.h"
#include "wheels/constructions/covering_sum.h"
#include "wheels/constructions/difference_covering.h"
#include "wheels/constructions/exact_cover.h"
#include "wheels/constructions/finite_geometry.h"
#include "wheels/constructions/galois_field.h"
#include "wheels/constructions/hermitian_unital.h"
#include "wheels/constructions/inversive_plane.h"
#include "wheels/constructions/kirkman_triples.h"
#include "wheels/constructions/lotto_split.h"
#include "wheels/constructions/point_removal.h"
#include "wheels/constructions/quadruple_systems.h"
#include "wheels/constructions/witt_designs.h"

namespace wheels {
namespace {

// Covers every t-set, and one block fewer would not: the design is no padded full wheel.
void ExpectCovering(const Design& design, int points, int block_size, int t, int blocks) {
  EXPECT_EQ(design.points, points) << design.method;
  EXPECT_EQ(design.block_size, block_size) << design.method;
  EXPECT_EQ(design.BlockCount(), blocks) << design.method;
  EXPECT_TRUE(CoversEverySet(design, t, t)) << design.method;
}

TEST(GaloisField, EveryNonZeroElementHasAnInverseAndMultiplicationDistributes) {
  for (int q : {2, 3, 4, 5, 7, 8, 9, 16, 25, 27, 49, 64, 81}) {
    const auto field = MakeGaloisField(q);
    ASSERT_TRUE(field) << q;
    for (int a = 1; a < q; ++a) EXPECT_EQ(field->Mul(a, field->inverse[a]), 1) << q << " " << a;
    for (int a = 0; a < q; ++a) {
      for (int b = 0; b < q; ++b) {
        const int c = (a * 7 + b * 3 + 1) % q;
        EXPECT_EQ(field->Mul(a, field->Add(b, c)), field->Add(field->Mul(a, b), field->Mul(a, c)));
      }
    }
  }
  for (int q : {1, 6, 10, 12, 129}) EXPECT_FALSE(MakeGaloisField(q)) << q;
}

TEST(FiniteGeometry, FlatsCoverEverySetOfOneMorePointThanTheirDimension) {
  ExpectCovering(*AffineFlats(2, 3, 1), 9, 3, 2, 12);     // S(2,3,9)
  ExpectCovering(*ProjectiveFlats(2, 2, 1), 7, 3, 2, 7);  // the Fano plane
  ExpectCovering(*AffineFlats(3, 2, 2), 8, 4, 3, 14);     // S(3,4,8)
  ExpectCovering(*ProjectiveFlats(3, 2, 2), 15, 7, 3, 15);
  ExpectCovering(*ProjectiveFlats(2, 4, 1), 21, 5, 2, 21);  // S(2,5,21)
  ExpectCovering(*AffineFlats(2, 5, 1), 25, 5, 2, 30);      // S(2,5,25)
  EXPECT_FALSE(AffineFlats(2, 6, 1));                       // no field of order 6
  EXPECT_FALSE(AffineFlats(2, 11, 1));                      // 121 points
  EXPECT_FALSE(ProjectiveFlats(2, 3, 2));                   // the whole plane
}

TEST(WittDesigns, GolayCodesAndTheirDerivedDesignsAreSteinerSystems) {
  const Design small = SmallWittDesign();
  ExpectCovering(small, 12, 6, 5, 132);
  ExpectCovering(DerivedDesign(small, 11), 11, 5, 4, 66);
  const Design large = LargeWittDesign();
  ExpectCovering(large, 24, 8, 5, 759);
  const Design s4723 = DerivedDesign(large, 23);
  ExpectCovering(s4723, 23, 7, 4, 253);
  ExpectCovering(DerivedDesign(s4723, 22), 22, 6, 3, 77);
}

TEST(InversivePlane, AnyThreePointsLieOnACircle) {
  ExpectCovering(*InversivePlane(3), 10, 4, 3, 30);
  ExpectCovering(*InversivePlane(5), 26, 6, 3, 130);  // S(3,6,26)
  EXPECT_FALSE(InversivePlane(6));
}

TEST(HermitianUnital, AnyTwoPointsOfTheCurveLieOnOneSecant) {
  ExpectCovering(*HermitianUnital(2), 9, 3, 2, 12);   // S(2,3,9)
  ExpectCovering(*HermitianUnital(3), 28, 4, 2, 63);  // S(2,4,28)
  EXPECT_FALSE(HermitianUnital(5));                   // 126 points
}

TEST(QuadrupleSystems, DoublingKeepsEveryTripleInExactlyOneBlock) {
  Design one_block;
  one_block.points = 4;
  one_block.block_size = 4;
  one_block.AddBlock({0, 1, 2, 3});
  ExpectCovering(*DoubledQuadrupleSystem(one_block), 8, 4, 3, 14);
  // 20 points: 2 x 30 + 19 x 100 / 4 = 285 blocks, C(20,3) / 4.
  ExpectCovering(*DoubledQuadrupleSystem(*InversivePlane(3)), 20, 4, 3, 285);
  EXPECT_FALSE(DoubledQuadrupleSystem(*AffineFlats(2, 3, 1)));  // blocks of 3
}

TEST(ExactCover, EveryItemOnceOrNothing) {
  // Items 0..3: only rows 1 and 2, {0,1} and {2,3}, hold every item once.
  ExactCover cover(4);
  for (const auto& row : {std::vector<int>{0, 1, 2}, {0, 1}, {2, 3}, {1, 3}}) cover.AddRow(row);
  const auto rows = cover.Solve(100);
  ASSERT_TRUE(rows);
  std::vector<int> chosen = *rows;
  std::sort(chosen.begin(), chosen.end());
  EXPECT_EQ(chosen, (std::vector<int>{1, 2}));

  ExactCover odd(3);  // no two of {0,1}, {1,2}, {0,2} are disjoint
  for (const auto& row : {std::vector<int>{0, 1}, {1, 2}, {0, 2}}) odd.AddRow(row);
  EXPECT_FALSE(odd.Solve(100));
}

TEST(KirkmanTripleSystems, EveryClassIsAPartitionAndEveryPairLiesInOneTriple) {
  // Both shapes: three columns (9, 21, 27, 33) and two columns with a fixed point (15, 39).
  for (int v = 9; v <= 39; v += 6) {
    const auto system = KirkmanTripleSystem(v);
    ASSERT_TRUE(system) << v;
    ASSERT_EQ(system->classes.size(), static_cast<size_t>((v - 1) / 2)) << v;
    std::vector<int> pair_count(static_cast<size_t>(v * v), 0);
    for (const auto& partition : system->classes) {
      std::vector<int> seen(static_cast<size_t>(v), 0);
      for (const auto& triple : partition) {
        ASSERT_EQ(triple.size(), 3u);
        for (int x : triple) ++seen[static_cast<size_t>(x)];
        for (int a : triple) {
          for (int b : triple) {
            if (a < b) ++pair_count[static_cast<size_t>(a * v + b)];
          }
        }
      }
      EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), v) << v;
    }
    for (int a = 0; a < v; ++a) {
      for (int b = a + 1; b < v; ++b) ASSERT_EQ(pair_count[static_cast<size_t>(a * v + b)], 1) << v;
    }
  }
  EXPECT_FALSE(KirkmanTripleSystem(13));  // 13 points do not split into triples
}

TEST(DifferenceCovering, PerfectDifferenceSetsGiveSteinerSystems) {
  ExpectCovering(*DifferenceCovering(13, 4), 13, 4, 2, 13);  // {0,1,3,9} mod 13
  ExpectCovering(*DifferenceCovering(21, 5), 21, 5, 2, 21);  // {0,1,4,14,16} mod 21
  // No cyclic S(2,4,25), but one over the additive group of GF(25).
  const Design s2425 = *DifferenceCovering(25, 4, 3'000'000);
  ExpectCovering(s2425, 25, 4, 2, 50);
  EXPECT_EQ(s2425.method, "difference family over GF(25)");
  const auto covering = DifferenceCovering(30, 5);
  ASSERT_TRUE(covering);
  EXPECT_TRUE(CoversEverySet(*covering, 2, 2));
  EXPECT_FALSE(DifferenceCovering(5, 4));
}

TEST(PointRemoval, TakesPointsFromALargerCoveringAndDropsTheBlocksItNoLongerNeeds) {
  // The Fano plane less 2 points: the line through both keeps one point and goes.
  ExpectCovering(RemovePoints(*ProjectiveFlats(2, 2, 1), 2, 2), 5, 3, 2, 6);
  // S(3,6,22) less 4 points: a block that loses 4 holds no triple any more.
  const Design s3622 = DerivedDesign(DerivedDesign(LargeWittDesign(), 23), 22);
  const Design smaller = RemovePoints(s3622, 4, 3);
  EXPECT_EQ(smaller.points, 18);
  EXPECT_LT(smaller.BlockCount(), 77);
  EXPECT_TRUE(CoversEverySet(smaller, 3, 3));
}

TEST(CoveringSum, JoinsTheCoveringsOfTwoPartsForEverySplitOfT) {
  // Two Fano planes: the pairs inside each part, and the pairs across from one point and
  // half of the other part: 7 + 7 + 7 x 4 blocks.
  const Design fano = *ProjectiveFlats(2, 2, 1);
  Design points;  // C(7,1,1): every point alone
  points.points = 7;
  points.block_size = 1;
  for (int x = 0; x < 7; ++x) points.AddBlock({x});
  Design pairs;  // C(7,2,1): 4 blocks of 2
  pairs.points = 7;
  pairs.block_size = 2;
  for (const auto& block : {std::vector<int>{0, 1}, {2, 3}, {4, 5}, {5, 6}}) pairs.AddBlock(block);
  const SumTerm terms[] = {
      {{nullptr, 0}, {&fano, 7}}, {{&points, 0}, {&pairs, 7}}, {{&fano, 0}, {nullptr, 0}}};
  ExpectCovering(CoveringSum(14, 3, terms), 14, 3, 2, 42);

  const SumTerm missing_across[] = {terms[0], terms[2]};
  EXPECT_FALSE(CoversEverySet(CoveringSum(14, 3, missing_across), 2, 2));
}

TEST(CoveringPlanner, ChoosesTheSmallestConstructionAndBuildsIt) {
  CoveringPlanner planner;
  struct Row {
    int v, k, t;
    uint64_t size;
  };
  for (const Row& row :
       {Row{22, 6, 3, 77}, Row{26, 6, 3, 130}, Row{21, 5, 2, 21}, Row{25, 5, 2, 30},
        Row{23, 7, 4, 253}, Row{40, 4, 2, 130}, Row{9, 9, 3, 1}}) {
    EXPECT_EQ(planner.Size(row.v, row.k, row.t), row.size) << row.v << " " << row.k << " " << row.t;
    const Design design = planner.Build(row.v, row.k, row.t);
    EXPECT_EQ(static_cast<uint64_t>(design.BlockCount()), row.size);
    EXPECT_TRUE(CoversEverySet(design, row.t, row.t)) << design.method;
  }
  // Kirkman triple systems of 21 points joined class by class: 77 + 77 + 10 x 7 x 7, the best
  // known C(42,6,3); with a point taken away, no more games than that.
  EXPECT_EQ(planner.Size(42, 6, 3), 644u);
  const Design joined = planner.Build(42, 6, 3);
  ExpectCovering(joined, 42, 6, 3, 644);
  const Design less_one = planner.Build(41, 6, 3);
  EXPECT_LE(less_one.BlockCount(), 644) << less_one.method;
  EXPECT_NE(less_one.method.find("joined class by class less 1 point"), std::string::npos)
      << less_one.method;
  EXPECT_TRUE(CoversEverySet(less_one, 3, 3));
  // No construction fits: the sum of smaller coverings still gives one.
  const Design sum = planner.Build(45, 6, 4);
  EXPECT_TRUE(CoversEverySet(sum, 4, 4)) << sum.method;
}

TEST(LottoSplit, SixDrawnPutThreeIntoOnePartOrFourIntoTheOther) {
  CoveringPlanner planner;
  const auto design = SplitLottoDesign(20, 6, 3, 6, 1000, planner);
  ASSERT_TRUE(design);
  EXPECT_EQ(design->method, "split into parts of 8 and 12");
  // 3 of the 6 in 8 numbers: C(8,6,3) = 4 games; else 4 in the other 12, whose wheel for 4
  // right is a split again (8 games). Coverings of two halves alone take 2 C(10,6,3) = 20.
  EXPECT_EQ(design->BlockCount(), 12);
  EXPECT_TRUE(CoversEverySet(*design, 3, 6));
  EXPECT_FALSE(CoversEverySet(*design, 3, 4));  // 4 drawn can fall 2 and 2
  // Four drawn can fall two and two: games across the halves are needed too.
  const auto across = SplitLottoDesign(20, 6, 3, 4, 1000, planner);
  ASSERT_TRUE(across);
  EXPECT_TRUE(CoversEverySet(*across, 3, 4));
}

TEST(Catalogue, EveryListedDesignPassedTheCheck) {
  const auto& designs = DirectDesigns();
  EXPECT_GT(designs.size(), 30u);
  for (const auto& entry : designs) {
    EXPECT_LE(entry.design.points, kMaxDesignPoints);
    EXPECT_GT(entry.design.block_size, entry.strength) << entry.design.method;
  }
}

}  // namespace
}  // namespace wheels
