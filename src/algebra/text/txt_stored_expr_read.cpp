// Reading stored expressions from blocks that may come from anywhere.
#include <cstring>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_local_binding.h"
#include "algebra/text/txt_state.h"
#include "algebra/text/txt_stored_expr.h"
#include "algebra/text/txt_stored_records.h"

namespace tl {

using namespace detail;

namespace {

[[noreturn]] void Malformed() {
    CasRaise(kTxtErrDataType);
}

bool IsCalculusKind(int kind) {
    return kind == kExprDiff || kind == kExprIntegral || kind == kExprLim ||
           kind == kExprPiProduct || kind == kExprSigmaSum;
}

class Reader {
public:
    Reader(const std::uint8_t* pos, const std::uint8_t* end) : p_(pos), end_(end) {}

    ExprNode* Root() {
        // Zero padding where the root belongs: a block written for a null tree.
        const std::size_t left = Left();
        if (left > 0 && left < kStoredHeaderBytes && IsZeroPadding()) {
            p_ = end_;
            return CasNewLeaf(0, 0);
        }
        return Node(0);
    }

    const std::uint8_t* Position() const { return p_; }

    ExprNode* Node(int depth) {
        CasPollBreak();
        if (depth > kStoredMaxDepth) Malformed();
        Need(kStoredHeaderBytes);
        const std::uint8_t kind = p_[0];
        const std::uint16_t count = StoredGetWord(p_ + 1);
        p_ += kStoredHeaderBytes;
        switch (kind) {
            case kExprInteger:
                return Integer();
            case kExprReal:
                return Real(count);
            case kExprName:
                return Name(count);
            case kExprString:
                return String(count);
            case kExprText: {
                ExprNode* node = CasNewLeaf(kExprText, count);
                node->args.first = String(0);
                return node;
            }
            default:
                break;
        }
        if (StoredChildless(kind) && count != 0) Malformed();
        if (kind == kExprRational && count != 2) Malformed();
        ExprNode* node = CasNewLeaf(kind, count);
        if (count == 0) return node;
        // Every record takes at least its header.
        if (static_cast<std::size_t>(count) * kStoredHeaderBytes > Left()) Malformed();
        node->args.first = Node(depth + 1);
        ArgCell** link = &node->args.rest;
        for (int i = 1; i < count; ++i) {
            *link = CasNewArgCell(Node(depth + 1), nullptr);
            link = &(*link)->next;
        }
        // The number code reads a rational's two integers without checking.
        if (kind == kExprRational && (node->args.first->kind != kExprInteger ||
                                      node->args.rest->node->kind != kExprInteger))
            Malformed();
        CasNodeNumericFlag(node);
        if (IsCalculusKind(kind) && count >= 2 && !TxtGlobals().storedBindingOff)
            return BindOnce(node);
        return node;
    }

private:
    // A node stored after its variable was made local (by the parser, or by
    // an earlier read) already holds the binding: binding it again would add
    // a layer on every read, so a block saved and loaded repeatedly would
    // grow. Such a node only gets its variable marked, as a binding marks it.
    static ExprNode* BindOnce(ExprNode* node) {
        ExprNode* variables = node->args.rest->node;
        const ExprNode* first = node->args.first;
        const bool bound = first && first->kind == kExprLocalBinding && first->argc == 2 &&
                           first->args.rest && SameTree(first->args.rest->node, variables);
        if (!bound) return CasBindCalculusVar(node, variables);
        if (TxtGetParseMode() == kTxtParseEvaluate) variables->flags |= kExprFlagEvaluated;
        return node;
    }

    static bool SameTree(const ExprNode* a, const ExprNode* b) {
        return a && b && a->kind == b->kind && a->argc == b->argc && CasTreeCompare(a, b) == 0;
    }

    std::size_t Left() const { return static_cast<std::size_t>(end_ - p_); }
    void Need(std::size_t n) const {
        if (Left() < n) Malformed();
    }
    bool IsZeroPadding() const {
        for (const std::uint8_t* q = p_; q < end_; ++q)
            if (*q) return false;
        return true;
    }

    ExprNode* Integer() {
        Need(2);
        std::uint8_t flags = p_[0];
        const int n = p_[1];
        if (n == 0 || n > kBigMaxBytes) Malformed();
        Need(2 + static_cast<std::size_t>(n) + kStoredIntegerTail);
        if (CasGetSwapBytes())
            CasSwapFlagByte(&flags);
        else
            flags &= kBigSignBit | kBigClassMask;
        BigInt* big = CasBigAlloc(n);
        big->flags = flags;
        std::memcpy(big->magnitude, p_ + 2, static_cast<std::size_t>(n));
        p_ += 2 + n + kStoredIntegerTail;
        ExprNode* node = CasNewLeaf(kExprInteger, n);
        node->integer = big;
        node->flags = kExprFlagNumeric;
        return node;
    }

    ExprNode* Real(std::uint16_t count) {
        Need(kStoredRealBytes);
        ExprNode* node = CasNewLeaf(kExprReal, count);
        std::memcpy(node->real.b, p_, sizeof node->real.b);
        node->real.exp = CasGetSwapBytes() ? static_cast<std::uint16_t>(p_[10] << 8 | p_[11])
                                           : static_cast<std::uint16_t>(p_[11] << 8 | p_[10]);
        p_ += kStoredRealBytes;
        node->flags = kExprFlagNumeric;
        return node;
    }

    ExprNode* Name(std::uint16_t count) {
        Need(kStoredNameBytes);
        ExprNode* node = CasNewLeaf(kExprName, count);
        std::memcpy(node->name.text, p_, kStoredNameBytes);
        node->name.assume = 0;
        p_ += kStoredNameBytes;
        return node;
    }

    ExprNode* String(std::uint16_t count) {
        const void* zero = std::memchr(p_, 0, Left());
        if (!zero) Malformed();
        const auto* stop = static_cast<const std::uint8_t*>(zero);
        ExprNode* node = CasNewLeaf(kExprString, count);
        node->text = CasStrDup(reinterpret_cast<const char*>(p_));
        p_ = stop + 1;
        return node;
    }

    const std::uint8_t* p_;
    const std::uint8_t* end_;
};

}  // namespace

namespace detail {

ExprNode* StoredReadBlock(const std::uint8_t* block, std::size_t available,
                          std::size_t* streamBytes) {
    if (available < 2) Malformed();
    const std::uint16_t length = StoredGetWord(block);
    if (streamBytes) *streamBytes = 0;
    if (length <= 2) return nullptr;
    if (length > available) Malformed();
    Reader reader(block + 2, block + length);
    ExprNode* tree = reader.Root();
    if (streamBytes) *streamBytes = static_cast<std::size_t>(reader.Position() - (block + 2));
    return tree;
}

}  // namespace detail

ExprNode* CasReadStoredExpr(const std::uint8_t* block, std::size_t available) {
    return StoredReadBlock(block, available, nullptr);
}

std::uint16_t CasStoredLength(const std::uint8_t* block) {
    return StoredGetWord(block);
}

int CasStoredRootKind(const std::uint8_t* const* block, std::size_t available) {
    if (available < 3) return 0;
    const std::uint8_t* b = *block;
    const unsigned length = static_cast<unsigned>(b[1] << 8 | b[0]);
    return length <= 2 ? 0 : b[2];
}

}  // namespace tl
