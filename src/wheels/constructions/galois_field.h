// The finite field GF(q) for prime powers q = p^e up to kMaxFieldOrder, by addition and
// multiplication tables: elements are 0..q-1, read as the base-p digits of a polynomial's
// coefficients modulo the first monic irreducible polynomial of degree e (0 and 1 are zero
// and one).
#pragma once

#include <optional>
#include <vector>

namespace wheels {

inline constexpr int kMaxFieldOrder = 128;

struct GaloisField {
  int order = 0;
  int characteristic = 0;
  int degree = 0;            // order = characteristic^degree
  std::vector<int> sum;      // order x order
  std::vector<int> product;  // order x order
  std::vector<int> negative;
  std::vector<int> inverse;  // inverse[0] unused

  int Add(int a, int b) const { return sum[static_cast<size_t>(a * order + b)]; }
  int Mul(int a, int b) const { return product[static_cast<size_t>(a * order + b)]; }
  int Sub(int a, int b) const { return Add(a, negative[static_cast<size_t>(b)]); }
  int Div(int a, int b) const { return Mul(a, inverse[static_cast<size_t>(b)]); }
  int Power(int a, int exponent) const;
  // The smallest element of multiplicative order `order` - 1 (it generates the units).
  int PrimitiveElement() const;
};

// nullopt when q is not a prime power in 2..kMaxFieldOrder.
std::optional<GaloisField> MakeGaloisField(int q);

}  // namespace wheels
