#include "algebra/text/txt_eval_tree.h"

#include <cstring>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_prime_table.h"
#include "algebra/text/txt_state.h"
#include "base/host_services.h"
#include "base/setup_flags.h"
#include "numbers/bcd_elementary.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_rounding.h"
#include "numbers/bcd_trig.h"

namespace tl {

namespace {

TxtEvalSlot* Slots() {
    return TxtGlobals().evalSlots;
}

BcdReal ErrorValue(int code) {
    BcdReal r;
    BcdMakeError(code, r);
    return r;
}

bool IsError(const BcdReal& x) {
    return BcdClassify(x) == kBcdClassError;
}

const ExprNode* SecondArg(const ExprNode* node) {
    return node->args.rest ? node->args.rest->node : nullptr;
}

BcdReal Integer(const BigInt* big) {
    if (HostPollBreak() != 0) return ErrorValue(kEvalBreak);
    if (!big || CasBigIsSpecial(big)) return ErrorValue(kEvalCannot);
    BcdReal sum, weight, byte, base;
    BcdMakeZero(sum);
    BcdFromInt(1, weight);
    BcdFromInt(256, base);
    // Past the real range a step gives an error or an infinity.
    auto overflowed = [](int code, const BcdReal& x) {
        return code != 0 || BcdClassify(x) != kBcdClassFinite;
    };
    for (int i = 0; i < big->length; ++i) {
        if (i > 0 && overflowed(BcdMul(weight, base), weight)) return ErrorValue(kEvalCannot);
        if (big->magnitude[i] == 0) continue;
        BcdFromInt(big->magnitude[i], byte);
        if (overflowed(BcdMul(byte, weight), byte) || overflowed(BcdAdd(sum, byte), sum))
            return ErrorValue(kEvalCannot);
    }
    if (CasBigIsNegative(big)) BcdNegate(sum);
    return sum;
}

using Unary = int (*)(BcdReal&);
using Binary = int (*)(BcdReal&, const BcdReal&);
using Trig = int (*)(BcdReal&, int);

Unary UnaryOf(int kind) {
    switch (kind) {
        case 15: return BcdSignInt;
        case 16: return BcdAbs;
        case 18: return BcdExp;
        case 19: return BcdLn;
        case 20: return BcdLog10;
        case 27: return BcdSinh;
        case 28: return BcdCosh;
        case 29: return BcdTanh;
        case 30: return BcdAsinh;
        case 31: return BcdAcosh;
        case 32: return BcdAtanh;
        case 120: return BcdNegate;
        case 123: return BcdReciprocal;
        case 173: return BcdSqrt;
        case 181: return BcdIntPart;
        case 183: return BcdFracPart;
        default: return nullptr;
    }
}

Trig TrigOf(int kind) {
    switch (kind) {
        case 21: return BcdSin;
        case 22: return BcdCos;
        case 23: return BcdTan;
        case 24: return BcdAsin;
        case 25: return BcdAcos;
        case 26: return BcdAtan;
        default: return nullptr;
    }
}

Binary BinaryOf(int kind) {
    switch (kind) {
        case kExprRational:
        case 122: return BcdDiv;
        case kExprPower: return BcdPower;
        case 121: return BcdSub;
        default: return nullptr;
    }
}

// Sums and products: stop at the first error value.
BcdReal Fold(const ExprNode* node, Binary combine) {
    BcdReal acc;
    if (!node->args.first) {
        BcdMakeZero(acc);
        return acc;
    }
    acc = BcdEvalTree(node->args.first);
    for (const ArgCell* c = node->args.rest; c; c = c->next) {
        if (IsError(acc)) return acc;
        const BcdReal term = BcdEvalTree(c->node);
        if (IsError(term)) return term;
        combine(acc, term);
    }
    return acc;
}

}  // namespace

void BcdEvalClearVars() {
    for (int i = 0; i < kTxtEvalSlots; ++i) Slots()[i].name[0] = '0';
}

void BcdEvalFreeVar(int slot) {
    if (slot < 0 || slot >= kTxtEvalSlots) return;
    std::memset(Slots()[slot].name, 0, sizeof Slots()[slot].name);
}

void BcdEvalSetVar(int slot, const char* name, const BcdReal& value) {
    if (slot < 0 || slot >= kTxtEvalSlots) return;
    TxtEvalSlot& s = Slots()[slot];
    std::memset(s.name, 0, sizeof s.name);
    if (!name || !name[0]) return;
    std::memcpy(s.name, name, strnlen(name, sizeof s.name));
    s.value = value;
}

int BcdEvalLookupVar(const char* name, BcdReal* value) {
    for (int i = 0; i < kTxtEvalSlots; ++i) {
        const TxtEvalSlot& s = Slots()[i];
        if (s.name[0] == '0') return 0;
        if (s.name[0] == 0) continue;
        if (std::strncmp(s.name, name, sizeof s.name) == 0) {
            *value = s.value;
            return 1;
        }
    }
    return 0;
}

BcdReal BcdEvalTree(const ExprNode* tree) {
    if (HostPollBreak() != 0) return ErrorValue(kEvalBreak);
    if (!tree) return ErrorValue(kEvalCannot);
    const int kind = tree->kind;
    switch (kind) {
        case kExprInteger:
            return Integer(tree->integer);
        case kExprReal:
            return tree->real;
        case kExprName: {
            BcdReal v;
            return BcdEvalLookupVar(tree->name.text, &v) ? v : ErrorValue(kEvalCannot);
        }
        case kExprPi:
        case kExprEuler: {
            // Without its decimal value the constant is the full algebra's.
            const ExprNode* value = tree->args.first;
            if (tree->argc == 0 || !value || value->kind != kExprReal)
                return ErrorValue(kEvalCannot);
            return value->real;
        }
        case kExprTimes:
        case 91:
            return Fold(tree, BcdMul);
        case kExprPlus:
            return Fold(tree, BcdAdd);
        default:
            break;
    }
    if (Binary op = BinaryOf(kind)) {
        const ExprNode* second = CasHasArgs(tree) ? SecondArg(tree) : nullptr;
        if (!second) return ErrorValue(kEvalCannot);
        BcdReal a = BcdEvalTree(tree->args.first);
        const BcdReal b = BcdEvalTree(second);
        if (IsError(a)) return a;
        if (IsError(b)) return b;
        op(a, b);
        return a;
    }
    const Unary unary = UnaryOf(kind);
    const Trig trig = TrigOf(kind);
    if (!unary && !trig) return ErrorValue(kEvalCannot);
    if (!CasHasArgs(tree)) return ErrorValue(kEvalCannot);
    BcdReal x = BcdEvalTree(tree->args.first);
    if (IsError(x)) return x;
    if (unary)
        unary(x);
    else
        trig(x, OsGetSetupFlag(kFlagAngleUnit));
    return x;
}

int CasNthPrime(std::int16_t n) {
    if (n < 0 || n >= kCasPrimeCount) return 0;
    return CasPrimeTable()[static_cast<std::size_t>(n)];
}

}  // namespace tl
