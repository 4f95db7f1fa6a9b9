#include "algebra/matrix/cas_rand_fns.h"

#include <cstdint>
#include <string>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/big_int_text.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/matrix/cas_mat_elements.h"
#include "algebra/matrix/stat_random.h"
#include "algebra/solve/cas_int16.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

using Wide = __int128;

constexpr std::int64_t kRangeLimit = 10000000000;  // 10^10

// The next draw, or 0 with *error set to the code rand reports.
bool Draw(BcdReal& r, int* error) {
    const int code = StatRandomValue(r);
    if (code == 0) return true;
    *error = code == kCasBreak ? kCasBreak : kCasInsufficientMemory;
    return false;
}

bool IsLogic(const ExprNode* n) {
    return n->kind >= kExprAnd && n->kind <= kExprXor;
}

// The error for a bound that is not an integer.
int BoundError(const ExprNode* n) {
    if (n->kind == kExprInteger) return 0;
    if (CasContainsBoolean(n)) return kCasInvalidSyntax;
    if (CasIsRelation(n) || n->kind == kExprString || n->kind == kExprList || CasIsMatrix(n) ||
        IsLogic(n))
        return kCasWrongArgumentType;
    return kCasDomain;
}

// An integer leaf of magnitude below 2^63.
bool SmallInteger(const ExprNode* n, std::int64_t* value) {
    if (n->kind != kExprInteger || CasBigIsSpecial(n->integer) || n->integer->length > 7)
        return false;
    std::int64_t v = 0;
    for (int i = n->integer->length - 1; i >= 0; --i) v = (v << 8) | n->integer->magnitude[i];
    *value = CasBigIsNegative(n->integer) ? -v : v;
    return true;
}

ExprNode* IntegerNode(std::int64_t v) {
    const std::string digits = std::to_string(v < 0 ? -v : v);
    ExprNode* node = CasIntegerFromText(digits.c_str());
    if (v < 0) CasBigNegate(node->integer);
    return node;
}

// floor(r (b - a + 1)) + a, exactly: r is a draw in [0, 1) and the range
// is below 10^10, so the product has at most 26 digits.
std::int64_t Scale(const BcdReal& r, std::int64_t a, std::int64_t b) {
    if (BcdClassify(r) != kBcdClassFinite || r.exp == 0) return a;
    Wide mantissa = 0;
    for (int d = 1; d <= kBcdDigits; ++d) {
        const std::uint8_t byte = r.b[d / 2];
        mantissa = mantissa * 10 + ((d % 2) ? (byte & 0x0F) : (byte >> 4));
    }
    const int shift = kBcdDigits - 1 - BcdDecodeExpWord(r.exp);
    if (shift > 36) return a;
    Wide scale = 1;
    for (int i = 0; i < shift; ++i) scale *= 10;
    return a + static_cast<std::int64_t>(mantissa * Wide(b - a + 1) / scale);
}

// One result of rand(a, b), or an error node.
ExprNode* RangeDraw(const ExprNode* lo, const ExprNode* hi) {
    std::int64_t a = 0, b = 0;
    if (!SmallInteger(lo, &a) || !SmallInteger(hi, &b)) {
        // A truth value in either bound outranks a wrong type, which
        // outranks any other bound that is no integer.
        const int first = BoundError(lo), second = BoundError(hi);
        if (first == kCasInvalidSyntax || second == kCasInvalidSyntax)
            return CasError(kCasInvalidSyntax);
        if (first == kCasWrongArgumentType || second == kCasWrongArgumentType)
            return CasError(kCasWrongArgumentType);
        return CasError(kCasDomain);
    }
    if (a >= b || b - a >= kRangeLimit || a <= -kRangeLimit || a >= kRangeLimit ||
        b <= -kRangeLimit || b >= kRangeLimit)
        return CasError(kCasDomain);
    BcdReal r{};
    int error = 0;
    if (!Draw(r, &error)) return CasError(error);
    return IntegerNode(Scale(r, a, b));
}

// One result of rand().
ExprNode* PlainDraw() {
    BcdReal r{};
    int error = 0;
    if (!Draw(r, &error)) return CasError(error);
    // The exact form is the decimal's own value, not a nearby small fraction.
    return CasGetDecimalMode() ? CasBcdToNode(r) : CasRealToExactDecimal(r);
}

}  // namespace

ExprNode* CasFnRand(ExprNode* node) {
    const int argc = CasHasArgs(node) ? node->argc : 0;
    if (argc == 0) {
        CasFreeTree(node);
        return PlainDraw();
    }
    if (argc != 2) return CasFreeAndError(node, kCasArgumentCount);
    ExprNode* a = CasRealsToExact(CasCopyTree(CasNthArg(node, 0)));
    ExprNode* b = CasRealsToExact(CasCopyTree(CasNthArg(node, 1)));
    ExprNode* result = RangeDraw(a, b);
    CasFreeTree(a);
    CasFreeTree(b);
    CasFreeTree(node);
    return result;
}

ExprNode* CasFnRandList(ExprNode* node) {
    const int argc = CasHasArgs(node) ? node->argc : 0;
    if (argc != 1 && argc != 3) return CasFreeAndError(node, kCasArgumentCount);
    ExprNode* count = CasRealsToExact(CasCopyTree(node->args.first));
    int error = 0;
    if (CasIsRelation(count) || count->kind == kExprList || CasIsMatrix(count))
        error = kCasWrongArgumentType;
    else if (count->kind != kExprInteger || CasBigIsNegative(count->integer) ||
             CasBigIsZero(count->integer))
        error = kCasDomain;
    if (error) {
        CasFreeTree(count);
        return CasFreeAndError(node, error);
    }
    const int n = CasNodeToInt16Memory(count);
    CasFreeTree(count);
    if (n < 1) CasRaise(kCasDomain);
    ExprNode* lo = argc == 3 ? CasRealsToExact(CasCopyTree(CasNthArg(node, 1))) : nullptr;
    ExprNode* hi = argc == 3 ? CasRealsToExact(CasCopyTree(CasNthArg(node, 2))) : nullptr;
    ExprNode* list = CasNewLeaf(kExprList, 0);
    for (int i = 0; i < n; ++i) {
        CasPollBreak();
        ExprNode* item = lo ? RangeDraw(lo, hi) : PlainDraw();
        if (item->kind == kExprError) {
            CasFreeTree(list);
            list = item;
            break;
        }
        CasAppendArg(list, item);
    }
    CasFreeTree(lo);
    CasFreeTree(hi);
    CasFreeTree(node);
    return list;
}

}  // namespace tl
