#include "algebra/solve/cas_int16.h"

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_result_codes.h"

namespace tl {

namespace {

// The magnitude when it fits in 16 bits and one more (32768 passes only
// when negative); -1 otherwise.
std::int32_t SmallMagnitude(const BigInt* b) {
    std::int32_t m = 0;
    for (int i = b->length - 1; i >= 0; --i) {
        m = m * 256 + b->magnitude[i];
        if (m > 32768) return -1;
    }
    return m;
}

}  // namespace

std::int16_t CasNodeToInt16(const ExprNode* node, int code) {
    if (!node || !CasIsIntegerValued(node)) CasRaise(code);
    ExprNode* owned = node->kind == kExprReal ? CasRealToIntegerNode(node->real) : nullptr;
    const BigInt* b = owned ? owned->integer : node->integer;
    const bool negative = CasBigIsNegative(b);
    const std::int32_t m = SmallMagnitude(b);
    CasFreeTree(owned);
    if (m < 0 || (m == 32768 && !negative)) CasRaise(code);
    return static_cast<std::int16_t>(negative ? -m : m);
}

int CasNodeToInt16Overflow(const ExprNode* node) {
    return CasNodeToInt16(node, kCasOverflow);
}

int CasNodeToInt16Domain(const ExprNode* node) {
    return CasNodeToInt16(node, kCasDomain);
}

int CasNodeToInt16Memory(const ExprNode* node) {
    return CasNodeToInt16(node, kCasInsufficientMemory);
}

bool CasSmallIntegerValue(const ExprNode* node, int* value) {
    if (!node || node->kind != kExprInteger) return false;
    const std::int32_t m = SmallMagnitude(node->integer);
    if (m < 0 || m > 32767) return false;
    *value = CasBigIsNegative(node->integer) ? -m : m;
    return true;
}

}  // namespace tl
