// FFT and IFFT: the discrete Fourier transform of a numeric list whose length
// is a power of two, in the number engine's decimal reals, by radix-2
// decimation in frequency with exact quarter-point twiddles.
#pragma once

#include <cstdint>
#include <vector>

#include "algebra/kernel/expr_node.h"
#include "numbers/bcd_complex.h"

namespace tl {

inline constexpr std::uint8_t kExprFFT = 224;
inline constexpr std::uint8_t kExprIFFT = 225;
inline constexpr int kCasFftForward = 0;
inline constexpr int kCasFftInverse = 1;

// A working pair; errors of the number engine raise 15.
using CasComplexPair = BcdComplex;
CasComplexPair CasComplexPairAdd(CasComplexPair a, const CasComplexPair& b);
CasComplexPair CasComplexPairSub(CasComplexPair a, const CasComplexPair& b);
CasComplexPair CasComplexPairMul(const CasComplexPair& a, const CasComplexPair& b);
CasComplexPair CasComplexPairScale(CasComplexPair a, const BcdReal& factor);
// (cos t, sin t), t in radians.
CasComplexPair CasUnitComplex(const BcdReal& t);
// A real, or a complex number of two reals; anything else raises 43.
CasComplexPair CasNodeToComplexPair(const ExprNode* x);
// A real node when the imaginary part is zero, else a complex number.
ExprNode* CasStoreComplexPair(const CasComplexPair& z);

// W(k, m) = e^(-2 pi i k/m) forward, e^(+2 pi i k/m) inverse, through cosine
// and sine of t = (-+k) 2pi / m.
CasComplexPair CasFftTwiddle(int k, int m, int direction);
// d times W(k, m): exact at the quarter points, otherwise times the given
// factor (null: computed by CasFftTwiddle).
CasComplexPair CasFftTwiddleMul(const CasComplexPair& d, int k, int m, int direction,
                                const CasComplexPair* factor = nullptr);

// The factors W(k, m) of one transform, each computed once: every block of
// length m asks for the same ones.
class CasFftTwiddles {
public:
    explicit CasFftTwiddles(int direction) : direction_(direction) {}
    int Direction() const { return direction_; }
    const CasComplexPair& Get(int k, int m);

private:
    int direction_;
    std::vector<std::vector<CasComplexPair>> byLength_;  // [log2 m][k]
    std::vector<std::vector<bool>> made_;
};

// The butterflies over data[first .. first + m), in place; polls the break key.
void CasFftButterflies(std::vector<CasComplexPair>& data, std::size_t first, std::size_t m,
                       CasFftTwiddles& twiddles);
// Bit-reversed order undone.
void CasFftReorder(std::vector<CasComplexPair>& data);
// 1/n and 1/sqrt(n).
BcdReal CasFftInvN(int n);
BcdReal CasFftInvSqrtN(int n);
// The list (length a power of two, at least 2, approximated) transformed in
// place; s the scaling setting 0..2.
ExprNode* CasFftTransform(ExprNode* list, int direction, int s);

// The handler of both codes: direction 0 FFT, 1 IFFT.
ExprNode* CasFnFFT(ExprNode* node, int direction);
ExprNode* CasFnFFTForward(ExprNode* node);
ExprNode* CasFnIFFT(ExprNode* node);

}  // namespace tl
