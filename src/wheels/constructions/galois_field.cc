/*
 * Builds GF(q) as lookup tables. Elements are base-p digit vectors of polynomial coefficients:
 * addition is digitwise mod p, and multiplication is the polynomial product reduced by a monic
 * degree-e polynomial found by trial. MakeGaloisField fills `sum`, then `product`, and then
 * derives `negative` and `inverse` through Add and Mul, so that order is needed. Power and
 * PrimitiveElement work only through Mul.
 */
#include "wheels/constructions/galois_field.h"

namespace wheels {

namespace {

// q = p^e with p prime; false otherwise.
bool SplitPrimePower(int q, int& p, int& e) {
  // The smallest divisor p ≥ 2 of q is prime. Dividing by p must then reach 1: q=8 gives e=3,
  // while q=12 gives rest 12, 6, 3, and 3 % 2 fails.
  if (q < 2) return false;
  p = 2;
  while (q % p != 0) ++p;
  e = 0;
  for (int rest = q; rest > 1; rest /= p) {
    if (rest % p != 0) return false;
    ++e;
  }
  return true;
}

// Digit i is the coefficient of x^i: with p=3 and e=2, 7 gives {1,2}.
std::vector<int> Digits(int value, int p, int e) {
  std::vector<int> digits(static_cast<size_t>(e));
  for (int i = 0; i < e; ++i, value /= p) digits[static_cast<size_t>(i)] = value % p;
  return digits;
}

int FromDigits(const std::vector<int>& digits, int p) {
  int value = 0;
  for (size_t i = digits.size(); i-- > 0;) value = value * p + digits[i];
  return value;
}

// a * b modulo the monic polynomial x^e + low (low's digits are its lower coefficients).
int PolynomialProduct(int a, int b, const std::vector<int>& low, int p, int e) {
  const std::vector<int> x = Digits(a, p, e);
  const std::vector<int> y = Digits(b, p, e);
  std::vector<int> full(static_cast<size_t>(2 * e), 0);
  for (int i = 0; i < e; ++i) {
    for (int j = 0; j < e; ++j) {
      full[static_cast<size_t>(i + j)] += x[static_cast<size_t>(i)] * y[static_cast<size_t>(j)];
    }
  }
  // Reduces from the top degree down. Since x^e equals -low, the coefficient at degree k moves to
  // degrees k-e..k-1 with factor p - low[i], which is -low[i] mod p. Entries are only reduced mod
  // p when read.
  for (int degree = 2 * e - 1; degree >= e; --degree) {
    const int top = full[static_cast<size_t>(degree)] % p;
    full[static_cast<size_t>(degree)] = 0;
    for (int i = 0; i < e; ++i) {
      full[static_cast<size_t>(degree - e + i)] += (p - low[static_cast<size_t>(i)]) * top;
    }
  }
  std::vector<int> result(static_cast<size_t>(e));
  for (int i = 0; i < e; ++i) result[static_cast<size_t>(i)] = full[static_cast<size_t>(i)] % p;
  return FromDigits(result, p);
}

}  // namespace

// Multiplies 1 by a `exponent` times: Power(a,0) is 1, and Power(0,k) is 0 for k > 0.
int GaloisField::Power(int a, int exponent) const {
  int result = 1;
  for (int i = 0; i < exponent; ++i) result = Mul(result, a);
  return result;
}

// Counts the steps until the powers of g return to 1. For q=3, g=2 gives 2*2 = 1, order 2 = q-1.
// GF(2) has no candidate at all.
int GaloisField::PrimitiveElement() const {
  for (int g = 2; g < order; ++g) {
    int multiplicative_order = 1;
    for (int x = g; x != 1; x = Mul(x, g)) ++multiplicative_order;
    if (multiplicative_order == order - 1) return g;
  }
  return 1;  // GF(2)
}

std::optional<GaloisField> MakeGaloisField(int q) {
  int p = 0;
  int e = 0;
  if (q > kMaxFieldOrder || !SplitPrimePower(q, p, e)) return std::nullopt;
  GaloisField field;
  field.order = q;
  field.characteristic = p;
  field.degree = e;
  // Both tables are indexed a*q + b.
  const size_t cells = static_cast<size_t>(q) * static_cast<size_t>(q);
  field.sum.resize(cells);
  field.product.resize(cells);
  for (int a = 0; a < q; ++a) {
    const std::vector<int> x = Digits(a, p, e);
    for (int b = 0; b < q; ++b) {
      std::vector<int> y = Digits(b, p, e);
      for (int i = 0; i < e; ++i) {
        y[static_cast<size_t>(i)] = (y[static_cast<size_t>(i)] + x[static_cast<size_t>(i)]) % p;
      }
      field.sum[static_cast<size_t>(a * q + b)] = FromDigits(y, p);
    }
  }
  // The first x^e + low whose products of non-zero elements are never zero is irreducible.
  for (int low = 0; low < q; ++low) {
    const std::vector<int> coefficients = Digits(low, p, e);
    bool is_field = true;
    for (int a = 1; a < q && is_field; ++a) {
      for (int b = 1; b < q; ++b) {
        const int c = PolynomialProduct(a, b, coefficients, p, e);
        field.product[static_cast<size_t>(a * q + b)] = c;
        if (c == 0) {
          is_field = false;
          break;
        }
      }
    }
    if (is_field) break;
  }
  // Row and column 0 were never filled by the trial, which starts a and b at 1.
  for (int a = 0; a < q; ++a) {
    field.product[static_cast<size_t>(a)] = 0;
    field.product[static_cast<size_t>(a * q)] = 0;
  }
  field.negative.resize(static_cast<size_t>(q));
  field.inverse.assign(static_cast<size_t>(q), 0);
  // Found by search over the finished tables. inverse[0] stays 0, since no b gives 0*b = 1.
  for (int a = 0; a < q; ++a) {
    for (int b = 0; b < q; ++b) {
      if (field.Add(a, b) == 0) field.negative[static_cast<size_t>(a)] = b;
      if (field.Mul(a, b) == 1) field.inverse[static_cast<size_t>(a)] = b;
    }
  }
  return field;
}

}  // namespace wheels
