// Measuring and writing stored expressions.
#include <cstring>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_break.h"
#include "algebra/text/txt_stored_expr.h"
#include "algebra/text/txt_stored_records.h"

namespace tl {

using namespace detail;

namespace {

std::size_t TextBytes(const char* text) {
    return text ? std::strlen(text) : 0;
}

// A plain text node keeps its text in a string argument.
const char* PlainText(const ExprNode* node) {
    const ExprNode* first = node->args.first;
    return first && first->kind == kExprString ? first->text : nullptr;
}

// The count a record states. Leaves keep theirs (an integer's is its
// magnitude length); a function node's arguments after the first are counted
// again so that the record says what follows it.
std::uint16_t NormalisedCount(ExprNode* node) {
    if (node->kind == kExprInteger)
        return static_cast<std::uint16_t>(node->integer ? node->integer->length : 1);
    if (CasIsLeafKind(node->kind)) return node->argc;
    if (StoredChildless(node->kind)) return 0;
    if (node->kind > kExprLastLeaf && node->argc > 1) {
        std::uint16_t count = 1;
        for (const ArgCell* c = node->args.rest; c; c = c->next) ++count;
        node->argc = count;
    }
    if (node->kind == kExprText) return node->argc;
    return node->args.first ? node->argc : 0;
}

class Writer {
public:
    Writer(std::uint8_t* out, const std::uint8_t* end, bool pollBreak)
        : p_(out), end_(end), poll_(pollBreak) {}

    bool Node(ExprNode* node) {
        if (poll_) CasPollBreak();
        const std::uint16_t count = NormalisedCount(node);
        if (!Room(kStoredHeaderBytes)) return false;
        p_[0] = node->kind;
        StoredPutWord(p_ + 1, count);
        p_ += kStoredHeaderBytes;
        switch (node->kind) {
            case kExprInteger:
                return Integer(node->integer);
            case kExprReal:
                return Real(node->real);
            case kExprName:
                return Bytes(node->name.text, kStoredNameBytes);
            case kExprString:
                return Text(node->text);
            case kExprText:
                return Text(PlainText(node));
            default:
                break;
        }
        if (count == 0) return true;
        if (!Node(node->args.first)) return false;
        if (count == 1) return true;
        for (ArgCell* c = node->args.rest; c; c = c->next)
            if (!Node(c->node)) return false;
        return true;
    }

    std::uint8_t* Position() const { return p_; }

private:
    bool Room(std::size_t n) const { return static_cast<std::size_t>(end_ - p_) >= n; }

    bool Bytes(const void* src, std::size_t n) {
        if (!Room(n)) return false;
        std::memcpy(p_, src, n);
        p_ += n;
        return true;
    }

    bool Integer(const BigInt* big) {
        const int n = big ? big->length : 1;
        if (!Room(static_cast<std::size_t>(n) + 2 + kStoredIntegerTail)) return false;
        std::uint8_t flags = big ? big->flags : 0;
        if (CasGetSwapBytes()) CasSwapFlagByte(&flags);
        *p_++ = flags;
        *p_++ = static_cast<std::uint8_t>(n);
        if (big)
            std::memcpy(p_, big->magnitude, static_cast<std::size_t>(n));
        else
            *p_ = 0;
        p_ += n;
        std::memset(p_, 0, kStoredIntegerTail);
        p_ += kStoredIntegerTail;
        return true;
    }

    bool Real(const BcdReal& real) {
        if (!Room(kStoredRealBytes)) return false;
        std::memcpy(p_, real.b, sizeof real.b);
        // PC order keeps the exponent word little-endian.
        const bool big = CasGetSwapBytes() != 0;
        p_[10] = static_cast<std::uint8_t>(big ? real.exp >> 8 : real.exp & 0xFF);
        p_[11] = static_cast<std::uint8_t>(big ? real.exp & 0xFF : real.exp >> 8);
        p_ += kStoredRealBytes;
        return true;
    }

    bool Text(const char* text) {
        const std::size_t n = TextBytes(text);
        if (!Room(n + 1)) return false;
        if (n) std::memcpy(p_, text, n);
        p_[n] = 0;
        p_ += n + 1;
        return true;
    }

    std::uint8_t* p_;
    const std::uint8_t* end_;
    bool poll_;
};

}  // namespace

std::size_t CasStreamLength(ExprNode* tree) {
    if (!tree) return 0;
    switch (tree->kind) {
        case kExprInteger:
            return static_cast<std::size_t>(tree->integer ? tree->integer->length : 1) + 9;
        case kExprReal:
            return kStoredHeaderBytes + kStoredRealBytes;
        case kExprName:
            return kStoredHeaderBytes + kStoredNameBytes;
        case kExprString:
            return TextBytes(tree->text) + 4;
        case kExprText:
            NormalisedCount(tree);
            return TextBytes(PlainText(tree)) + 4;
        default:
            break;
    }
    const std::uint16_t count = NormalisedCount(tree);
    std::size_t length = kStoredHeaderBytes;
    if (count == 0) return length;
    length += CasStreamLength(tree->args.first);
    if (count == 1) return length;
    for (ArgCell* c = tree->args.rest; c; c = c->next) length += CasStreamLength(c->node);
    return length;
}

std::size_t CasStoredSize(ExprNode* tree) {
    const std::size_t size = (CasStreamLength(tree) + 2 + 3) & ~std::size_t{3};
    return size > 0xFFFF ? 0 : size;
}

namespace detail {

std::uint8_t* StoredWriteStream(ExprNode* node, std::uint8_t* out, const std::uint8_t* end,
                                bool pollBreak) {
    Writer writer(out, end, pollBreak);
    return writer.Node(node) ? writer.Position() : nullptr;
}

}  // namespace detail

std::uint8_t* CasStreamWriteNode(ExprNode* node, std::uint8_t* out, const std::uint8_t* end) {
    if (!node) return out;
    return StoredWriteStream(node, out, end, true);
}

std::uint8_t* CasWriteStoredExpr(ExprNode** slot, std::uint8_t* block, std::size_t size) {
    if (size < 2 || size > 0xFFFF) return nullptr;
    StoredPutWord(block, static_cast<std::uint16_t>(size));
    if (size <= 2 || !*slot) return block;
    return CasStreamWriteNode(*slot, block + 2, block + size) ? block : nullptr;
}

}  // namespace tl
