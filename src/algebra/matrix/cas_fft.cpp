#include "algebra/matrix/cas_fft.h"

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/matrix/cas_mat_elements.h"
#include "algebra/matrix/cas_sort.h"
#include "algebra/solve/cas_int16.h"
#include "base/setup_flags.h"
#include "numbers/bcd_constants.h"
#include "numbers/bcd_elementary.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_trig.h"

namespace tl {

namespace {

// Setup flag 36: the FFT scaling constant.
constexpr int kFftScalingFlag = 36;
constexpr int kRadians = 1;

void Check(int status) {
    if (status) CasRaise(kCasOverflow);
}

BcdReal Zero() {
    BcdReal z{};
    BcdFromSmallInt(0, z);
    return z;
}

// The list of a one-row matrix's elements, or of a matrix whose rows hold
// one element each; null for any other matrix. m consumed.
ExprNode* VectorToList(ExprNode* m) {
    const int rows = CasMatRows(m);
    const int cols = CasMatCols(m);
    if (rows != 1 && cols != 1) {
        CasFreeTree(m);
        return nullptr;
    }
    ExprNode* list = CasNewLeaf(kExprList, 0);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) CasAppendArg(list, CasMatGetElement(m, r, c));
    CasFreeTree(m);
    return list;
}

bool IsNumberElement(const ExprNode* x) {
    return CasIsNumberOrComplex(x) != 0;
}

bool PowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

}  // namespace

CasComplexPair CasComplexPairAdd(CasComplexPair a, const CasComplexPair& b) {
    Check(BcdAdd(a.re, b.re));
    Check(BcdAdd(a.im, b.im));
    return a;
}

CasComplexPair CasComplexPairSub(CasComplexPair a, const CasComplexPair& b) {
    Check(BcdSub(a.re, b.re));
    Check(BcdSub(a.im, b.im));
    return a;
}

CasComplexPair CasComplexPairMul(const CasComplexPair& a, const CasComplexPair& b) {
    BcdReal ac = a.re;
    Check(BcdMul(ac, b.re));
    BcdReal bd = a.im;
    Check(BcdMul(bd, b.im));
    BcdReal ad = a.re;
    Check(BcdMul(ad, b.im));
    BcdReal bc = a.im;
    Check(BcdMul(bc, b.re));
    Check(BcdSub(ac, bd));
    Check(BcdAdd(ad, bc));
    return {ac, ad};
}

CasComplexPair CasComplexPairScale(CasComplexPair a, const BcdReal& factor) {
    Check(BcdMul(a.re, factor));
    Check(BcdMul(a.im, factor));
    return a;
}

CasComplexPair CasUnitComplex(const BcdReal& t) {
    CasComplexPair z{t, t};
    Check(BcdCos(z.re, kRadians));
    Check(BcdSin(z.im, kRadians));
    return z;
}

CasComplexPair CasNodeToComplexPair(const ExprNode* x) {
    if (x->kind == kExprReal) return {x->real, Zero()};
    if (x->kind == kExprComplex && x->argc == 2) {
        const ExprNode* re = CasNthArg(const_cast<ExprNode*>(x), 0);
        const ExprNode* im = CasNthArg(const_cast<ExprNode*>(x), 1);
        if (re->kind == kExprReal && im->kind == kExprReal) return {re->real, im->real};
    }
    CasRaise(kCasWrongArgumentType);
}

ExprNode* CasStoreComplexPair(const CasComplexPair& z) {
    BcdReal im = z.im;
    if (BcdIsZeroTest(im) == 1) return CasBcdToNode(z.re);
    return CasBcdComplexToNode(z.re, z.im);
}

CasComplexPair CasFftTwiddle(int k, int m, int direction) {
    BcdReal t{};
    BcdFromInt(direction == kCasFftForward ? -k : k, t);
    BcdReal twoPi{};
    BcdMakeTwoPi(twoPi);
    Check(BcdMul(t, twoPi));
    BcdReal mm{};
    BcdFromInt(m, mm);
    Check(BcdDiv(t, mm));
    return CasUnitComplex(t);
}

const CasComplexPair& CasFftTwiddles::Get(int k, int m) {
    std::size_t level = 0;
    while ((1 << level) < m) ++level;
    if (byLength_.size() <= level) {
        byLength_.resize(level + 1);
        made_.resize(level + 1);
    }
    if (byLength_[level].size() < static_cast<std::size_t>(m)) {
        byLength_[level].resize(static_cast<std::size_t>(m));
        made_[level].assign(static_cast<std::size_t>(m), false);
    }
    if (!made_[level][static_cast<std::size_t>(k)]) {
        byLength_[level][static_cast<std::size_t>(k)] = CasFftTwiddle(k, m, direction_);
        made_[level][static_cast<std::size_t>(k)] = true;
    }
    return byLength_[level][static_cast<std::size_t>(k)];
}

CasComplexPair CasFftTwiddleMul(const CasComplexPair& d, int k, int m, int direction,
                                const CasComplexPair* factor) {
    if (m < 1) CasRaise(kCasUndefined);
    if (k == 0) return d;
    CasComplexPair out = d;
    if (2 * k == m) {
        BcdNegate(out.re);
        BcdNegate(out.im);
        return out;
    }
    const bool forward = direction == kCasFftForward;
    if (4 * k == m || 4 * k == 3 * m) {
        // times -i or i
        const bool minusI = (4 * k == m) == forward;
        out.re = d.im;
        out.im = d.re;
        BcdNegate(minusI ? out.im : out.re);
        return out;
    }
    return CasComplexPairMul(d, factor ? *factor : CasFftTwiddle(k, m, direction));
}

namespace {

bool QuarterPoint(std::size_t k, std::size_t m) {
    return k == 0 || 2 * k == m || 4 * k == m || 4 * k == 3 * m;
}

}  // namespace

void CasFftButterflies(std::vector<CasComplexPair>& data, std::size_t first, std::size_t m,
                       CasFftTwiddles& twiddles) {
    CasPollBreak();
    while (m > 1) {
        const std::size_t h = m / 2;
        for (std::size_t j = 0; j < h; ++j) {
            const CasComplexPair a = data[first + j];
            const CasComplexPair b = data[first + j + h];
            data[first + j] = CasComplexPairAdd(a, b);
            const int k = static_cast<int>(j);
            const int length = static_cast<int>(m);
            const CasComplexPair* factor = QuarterPoint(j, m) ? nullptr : &twiddles.Get(k, length);
            data[first + j + h] =
                CasFftTwiddleMul(CasComplexPairSub(a, b), k, length, twiddles.Direction(), factor);
        }
        CasFftButterflies(data, first, h, twiddles);
        first += h;
        m = h;
        CasPollBreak();
    }
}

void CasFftReorder(std::vector<CasComplexPair>& data) {
    const std::size_t n = data.size();
    if (n < 3) return;
    std::size_t bits = 0;
    while ((std::size_t{1} << bits) < n) ++bits;
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t r = 0;
        for (std::size_t b = 0; b < bits; ++b)
            if (i & (std::size_t{1} << b)) r |= std::size_t{1} << (bits - 1 - b);
        if (i < r) std::swap(data[i], data[r]);
    }
}

BcdReal CasFftInvN(int n) {
    BcdReal x{};
    BcdFromInt(n, x);
    Check(BcdReciprocal(x));
    return x;
}

BcdReal CasFftInvSqrtN(int n) {
    BcdReal x{};
    BcdFromInt(n, x);
    Check(BcdSqrt(x));
    Check(BcdReciprocal(x));
    return x;
}

ExprNode* CasFftTransform(ExprNode* list, int direction, int s) {
    std::vector<CasComplexPair> data;
    data.reserve(list->argc);
    for (ExprNode* x : CasListArgs(list)) data.push_back(CasNodeToComplexPair(x));
    const int n = static_cast<int>(data.size());
    CasFftTwiddles twiddles(direction);
    CasFftButterflies(data, 0, data.size(), twiddles);
    const bool forward = direction == kCasFftForward;
    if (s == 1 || (s == 0 && !forward) || (s == 2 && forward)) {
        const BcdReal factor = s == 1 ? CasFftInvSqrtN(n) : CasFftInvN(n);
        for (CasComplexPair& z : data) z = CasComplexPairScale(z, factor);
    }
    CasFftReorder(data);
    std::size_t i = 0;
    CasVisitArgSlots(list, [&](ExprNode** slot) {
        CasFreeTree(*slot);
        *slot = CasStoreComplexPair(data[i++]);
        return false;
    });
    return list;
}

ExprNode* CasFnFFT(ExprNode* node, int direction) {
    int s = OsGetSetupFlag(kFftScalingFlag);
    if (node->argc < 1 || node->argc > 2) return CasAttachError(node, kCasArgumentCount);
    if (node->argc == 2) {
        s = CasNodeToInt16Domain(CasNthArg(node, 1));
        if (s < 0 || s > 2) return CasFreeAndError(node, kCasDomain);
        CasFreeTree(CasPopLastArg(node));
    }
    ExprNode* x = CasUnwrap(node);
    if (x->kind == kExprMatrix) {
        x = CasIsMatrix(x) ? VectorToList(x) : (CasFreeTree(x), nullptr);
        if (!x) return CasError(kCasInvalidDimension);
    }
    if (x->kind != kExprList) return CasFreeAndError(x, kCasWrongArgumentType);
    x = CasApproximate(x);
    if (x->kind != kExprList || !CasForSomeArg(x, IsNumberElement))
        return CasFreeAndError(x, kCasWrongArgumentType);
    if (x->argc == 1) return x;
    if (!PowerOfTwo(x->argc)) return CasFreeAndError(x, kCasInvalidDimension);
    return CasFftTransform(x, direction, s);
}

ExprNode* CasFnFFTForward(ExprNode* node) {
    return CasFnFFT(node, kCasFftForward);
}

ExprNode* CasFnIFFT(ExprNode* node) {
    return CasFnFFT(node, kCasFftInverse);
}

}  // namespace tl
