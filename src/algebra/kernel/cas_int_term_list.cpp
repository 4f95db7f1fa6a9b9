#include "algebra/kernel/cas_int_term_list.h"

#include <climits>

#include "algebra/kernel/big_int_arith.h"
#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/big_int_mod.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_int_term_list_acc.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_term_list.h"

namespace tl {

namespace {

constexpr int kShortDegreeMax = 32767;

const BigInt* IntOf(const ExprNode* leaf) {
    if (!leaf || leaf->kind != kExprInteger) {
        CasRaise(kCasWrongArgumentType);
    }
    return leaf->integer;
}

ArgCell* Yield(ArgCell* next, const ExprNode* c, const ExprNode* d, const BigInt** coef,
               const BigInt** degree) {
    *coef = c ? IntOf(c) : nullptr;
    *degree = d ? IntOf(d) : nullptr;
    return next;
}

// The integer of a leaf the list handed out as a copy; the leaf is freed.
BigInt* TakeBig(ExprNode* leaf) {
    const BigInt* b = IntOf(leaf);
    BigInt* copy = b ? CasBigCopy(b) : CasBigFromByte(0);
    CasFreeTree(leaf);
    return copy;
}

// Every pair of `list` times the pairs of `other` into acc, each product
// negated when `negate`; `mul` multiplies two copied coefficients.
template <typename Mul>
void AddProducts(CasIntTermAccumulator& acc, const ExprNode* a, const ExprNode* b, bool negate,
                 Mul mul) {
    const BigInt* ca;
    const BigInt* da;
    for (ArgCell* ia = CasIntTermListFirst(a, &ca, &da); ca;
         ia = CasIntTermListNext(ia, &ca, &da)) {
        const BigInt* cb;
        const BigInt* db;
        for (ArgCell* ib = CasIntTermListFirst(b, &cb, &db); cb;
             ib = CasIntTermListNext(ib, &cb, &db)) {
            BigInt* product = mul(CasBigCopy(ca), CasBigCopy(cb));
            if (negate) CasBigNegate(product);
            acc.Add(CasIntDegree(da) + CasIntDegree(db), product);
        }
    }
}

BigInt* PlainMul(BigInt* a, BigInt* b) {
    return CasBigMul(a, b);
}

ExprNode* CombineMul(ExprNode* r, ExprNode* a, ExprNode* b, bool negate) {
    CasIntTermAccumulator acc;
    acc.AddList(r);
    AddProducts(acc, a, b, negate, PlainMul);
    CasFreeTree(r);
    CasFreeTree(a);
    CasFreeTree(b);
    return acc.TakeList();
}

}  // namespace

// --- accumulator ----------------------------------------------------------------------

std::int32_t CasIntDegree(const BigInt* degree) {
    if (!degree || CasBigCompareLongMag(degree, INT32_MAX) == 1) {
        CasRaise(kCasInsufficientMemory);
    }
    return CasBigToInt32(degree);
}

CasIntTermAccumulator::~CasIntTermAccumulator() {
    for (auto& term : terms_) CasBigFree(term.second);
}

void CasIntTermAccumulator::Add(std::int32_t degree, BigInt* c) {
    auto [it, fresh] = terms_.try_emplace(degree, c);
    if (!fresh) it->second = CasBigAdd(it->second, c);
}

void CasIntTermAccumulator::AddList(const ExprNode* list) {
    const BigInt* c;
    const BigInt* d;
    for (ArgCell* i = CasIntTermListFirst(list, &c, &d); c; i = CasIntTermListNext(i, &c, &d))
        Add(CasIntDegree(d), CasBigCopy(c));
}

ExprNode* CasIntTermAccumulator::TakeList() {
    ExprNode* out = CasTermListEmpty();
    while (!terms_.empty()) {
        auto it = terms_.begin();
        const std::int32_t degree = it->first;
        BigInt* c = it->second;
        terms_.erase(it);
        if (CasBigIsZero(c))
            CasBigFree(c);
        else
            CasAppendArg(out, CasTermPair(degree, CasBigIntToNode(c)));
    }
    return out;
}

// --- reading --------------------------------------------------------------------------

ArgCell* CasIntTermListFirst(const ExprNode* list, const BigInt** coef, const BigInt** degree) {
    ExprNode* c;
    ExprNode* d;
    ArgCell* next = CasTermListFirst(list, &c, &d);
    return Yield(next, c, d, coef, degree);
}

ArgCell* CasIntTermListNext(ArgCell* cells, const BigInt** coef, const BigInt** degree) {
    ExprNode* c;
    ExprNode* d;
    ArgCell* next = CasTermListNext(cells, &c, &d);
    return Yield(next, c, d, coef, degree);
}

BigInt* CasIntTermListCoef(const ExprNode* list, const BigInt* degree) {
    return TakeBig(CasTermCoefficientBig(list, degree));
}

BigInt* CasIntTermListCoefAt(const ExprNode* list, std::int16_t n) {
    return TakeBig(CasTermCoefficient(list, n));
}

BigInt* CasTermListLeadInt(const ExprNode* list) {
    return TakeBig(CasTermListLeadCoef(list));
}

int CasTermListDegreeChecked(const ExprNode* list) {
    const BigInt* d = CasTermListDegreeBig(list);
    if (!d) return 0;
    if (CasBigCompareLong(d, kShortDegreeMax) == 1) {
        CasRaise(kCasInsufficientMemory);
    }
    return CasBigToInt32(d);
}

// --- update ---------------------------------------------------------------------------

ExprNode* CasIntTermListSetCoef(ExprNode* list, const BigInt* degree, BigInt* value) {
    return CasTermListSetCoefBig(list, degree, CasBigIntToNode(value));
}

ExprNode* CasIntTermListSetCoefAt(ExprNode* list, std::int16_t n, BigInt* value) {
    return CasTermListSetCoef(list, n, CasBigIntToNode(value));
}

ExprNode* CasIntTermListSetLead(ExprNode* list, BigInt* value) {
    const BigInt* lead = CasTermListDegreeBig(list);
    if (!lead) {
        CasBigFree(value);
        return list;
    }
    // Setting through the degree keeps the list free of a zero coefficient.
    BigInt* degree = CasBigCopy(lead);
    list = CasIntTermListSetCoef(list, degree, value);
    CasBigFree(degree);
    return list;
}

ExprNode* CasIntTermListAddToCoef(ExprNode* list, const BigInt* degree, BigInt* value) {
    if (CasBigIsZero(value)) {
        CasBigFree(value);
        return list;
    }
    return CasIntTermListSetCoef(list, degree, CasBigAdd(CasIntTermListCoef(list, degree), value));
}

// --- arithmetic -----------------------------------------------------------------------

ExprNode* CasIntTermListAdd(ExprNode* a, ExprNode* b) {
    if (CasTermListIsEmpty(a)) {
        CasFreeTree(a);
        return b;
    }
    if (CasTermListIsEmpty(b)) {
        CasFreeTree(b);
        return a;
    }
    CasIntTermAccumulator acc;
    acc.AddList(b);
    acc.AddList(a);
    CasFreeTree(a);
    CasFreeTree(b);
    return acc.TakeList();
}

ExprNode* CasIntTermListAddMul(ExprNode* r, ExprNode* a, ExprNode* b) {
    return CombineMul(r, a, b, false);
}

ExprNode* CasIntTermListSubMul(ExprNode* r, ExprNode* a, ExprNode* b) {
    return CombineMul(r, a, b, true);
}

ExprNode* CasIntTermListMul(ExprNode* a, ExprNode* b) {
    return CombineMul(CasTermListEmpty(), a, b, false);
}

ExprNode* CasIntTermListMulModP(ExprNode* a, ExprNode* b, const BigInt* p) {
    CasIntTermAccumulator acc;
    AddProducts(acc, a, b, false,
                [p](BigInt* x, BigInt* y) { return CasBigMulModP(x, y, CasBigCopy(p)); });
    CasFreeTree(a);
    CasFreeTree(b);
    return acc.TakeList();
}

void CasTermListToShorts(const ExprNode* list, std::span<std::int16_t> buffer) {
    const int degree = CasTermListDegreeChecked(list);
    if (static_cast<std::size_t>(degree) >= buffer.size()) {
        CasRaise(kCasInsufficientMemory);
    }
    for (int i = 0; i <= degree; ++i) buffer[static_cast<std::size_t>(i)] = 0;
    const BigInt* c;
    const BigInt* d;
    for (ArgCell* i = CasIntTermListFirst(list, &c, &d); c; i = CasIntTermListNext(i, &c, &d)) {
        const std::int32_t n = CasIntDegree(d);
        if (n < 0 || n > degree) continue;
        buffer[static_cast<std::size_t>(n)] = CasBigToShort(c);
    }
}

}  // namespace tl
