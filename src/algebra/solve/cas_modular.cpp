#include "algebra/solve/cas_modular.h"

#include <array>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/big_int_mod.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

constexpr int kSmallPrimeLimit = 32;

// inverse[p][a] for the primes below 32, found by search at compile time.
constexpr auto kSmallInverses = [] {
    std::array<std::array<std::uint8_t, kSmallPrimeLimit>, kSmallPrimeLimit> t{};
    for (int p = 2; p < kSmallPrimeLimit; ++p) {
        bool prime = true;
        for (int d = 2; d * d <= p; ++d) prime = prime && p % d != 0;
        if (!prime) continue;
        for (int a = 1; a < p; ++a)
            for (int x = 1; x < p; ++x)
                if (a * x % p == 1) t[p][a] = static_cast<std::uint8_t>(x);
    }
    return t;
}();

}  // namespace

std::uint16_t CasAddModP16(std::uint16_t a, std::uint16_t b, std::uint16_t p) {
    return static_cast<std::uint16_t>((std::uint32_t{a} + b) % p);
}

std::uint16_t CasSubModP16(std::uint16_t a, std::uint16_t b, std::uint16_t p) {
    return static_cast<std::uint16_t>((std::uint32_t{a} + p - b % p) % p);
}

std::uint16_t CasMulModP16(std::uint16_t a, std::uint16_t b, std::uint16_t p) {
    return static_cast<std::uint16_t>(std::uint32_t{a} * b % p);
}

std::uint16_t CasReduceModP16(std::int32_t a, std::uint16_t p) {
    const std::int32_t r = a % p;
    return static_cast<std::uint16_t>(r < 0 ? r + p : r);
}

std::uint16_t CasInvModP(std::uint16_t a, std::uint16_t p) {
    if (p < kSmallPrimeLimit) {
        const std::uint16_t r = static_cast<std::uint16_t>(a % p);
        const std::uint8_t inverse = kSmallInverses[p][r];
        if (r != 0 && inverse == 0) CasRaise(kCasDomain);  // p not prime
        return inverse;
    }
    BigInt* inverse = CasBigInverseModP(CasBigFromLong(a), CasBigFromLong(p));
    const std::int32_t value = CasBigToInt32(inverse);
    CasBigFree(inverse);
    return static_cast<std::uint16_t>(value);
}

namespace {

// Reduces the integers below node; true when one changed.
bool ReduceBelow(ExprNode** slot, const BigInt* m, bool symmetric) {
    ExprNode* node = *slot;
    switch (node->kind) {
        case kExprInteger: {
            BigInt* modulus = CasBigCopy(m);
            BigInt* copy = CasBigCopy(node->integer);
            BigInt* r = symmetric ? CasBigSymmetricMod(copy, modulus) : CasBigModP(copy, modulus);
            if (CasBigCompare(r, node->integer) == 0) {
                CasBigFree(r);
                return false;
            }
            CasFreeTree(node);
            *slot = CasBigIntToNode(r);
            return true;
        }
        case kExprRational:
        case kExprHold:
            return false;
        default:
            break;
    }
    if (!CasHasArgs(node)) return false;
    bool changed = false;
    if (node->kind == kExprPower) {
        changed = ReduceBelow(&node->args.first, m, symmetric);
    } else {
        CasVisitArgSlots(node, [&](ExprNode** arg) {
            changed = ReduceBelow(arg, m, symmetric) || changed;
            return false;
        });
    }
    if (changed) {
        node->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
        *slot = CasEvaluate(node);
    }
    return changed;
}

ExprNode* ReduceTree(ExprNode* expr, ExprNode* m, bool symmetric) {
    if (m->kind != kExprInteger || CasBigIsNegative(m->integer) || CasBigIsZero(m->integer)) {
        CasFreeTree(m);
        CasFreeTree(expr);
        CasRaise(kCasDomain);
    }
    ReduceBelow(&expr, m->integer, symmetric);
    CasFreeTree(m);
    return expr;
}

bool SameAbsReal(const ExprNode* a, const ExprNode* b) {
    BcdReal x = a->real;
    BcdReal y = b->real;
    BcdAbs(x);
    BcdAbs(y);
    return BcdCompare(x, y) == 1;
}

bool SameNumber(const ExprNode* a, const ExprNode* b) {
    if (a->kind != b->kind) return false;
    switch (a->kind) {
        case kExprInteger:
            return CasBigCompare(a->integer, b->integer) == 0;
        case kExprReal: {
            BcdReal x = a->real;
            return BcdCompare(x, b->real) == 1;
        }
        case kExprRational:
            return SameNumber(a->args.first, b->args.first) &&
                   SameNumber(a->args.rest->node, b->args.rest->node);
        default:
            return false;
    }
}

// b's parts negated equal a's.
bool OppositeNumber(const ExprNode* a, const ExprNode* b) {
    if (a->kind != b->kind) return false;
    switch (a->kind) {
        case kExprInteger:
            return CasBigCompareMagnitude(a->integer, b->integer) == 0 &&
                   (CasBigIsNegative(a->integer) != CasBigIsNegative(b->integer) ||
                    CasBigIsZero(a->integer));
        case kExprReal: {
            BcdReal x = a->real;
            BcdNegate(x);
            return BcdCompare(x, b->real) == 1;
        }
        case kExprRational:
            return OppositeNumber(a->args.first, b->args.first) &&
                   SameNumber(a->args.rest->node, b->args.rest->node);
        default:
            return false;
    }
}

}  // namespace

ExprNode* CasReduceModP(ExprNode* expr, ExprNode* m) {
    return ReduceTree(expr, m, false);
}

ExprNode* CasSymmetricModP(ExprNode* expr, ExprNode* m) {
    return ReduceTree(expr, m, true);
}

int CasSameMagnitude(const ExprNode* a, const ExprNode* b) {
    if (!a || !b || a->kind != b->kind) return 0;
    switch (a->kind) {
        case kExprInteger:
            return CasBigCompareMagnitude(a->integer, b->integer) == 0;
        case kExprReal:
            return SameAbsReal(a, b);
        case kExprRational:
            return CasBigCompareMagnitude(a->args.first->integer, b->args.first->integer) == 0 &&
                   CasBigCompareMagnitude(a->args.rest->node->integer,
                                          b->args.rest->node->integer) == 0;
        case kExprComplex: {
            const ExprNode* ar = a->args.first;
            const ExprNode* ai = a->args.rest->node;
            const ExprNode* br = b->args.first;
            const ExprNode* bi = b->args.rest->node;
            return (SameNumber(ar, br) && SameNumber(ai, bi)) ||
                   (OppositeNumber(ar, br) && OppositeNumber(ai, bi));
        }
        default:
            return 0;
    }
}

}  // namespace tl
