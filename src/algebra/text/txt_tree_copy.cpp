#include "algebra/text/txt_tree_copy.h"

#include <cstring>
#include <new>

#include "algebra/kernel/cas_result_codes.h"

namespace tl {

namespace {

constexpr std::size_t kNodeBytes = sizeof(ExprNode);
constexpr std::size_t kCellBytes = sizeof(ArgCell);
constexpr std::size_t kAlign = alignof(ExprNode);
static_assert(alignof(ArgCell) <= kAlign);

constexpr std::size_t AlignUp(std::size_t n) {
    return (n + kAlign - 1) & ~(kAlign - 1);
}

std::uint8_t* AlignUp(std::uint8_t* p) {
    const auto address = reinterpret_cast<std::uintptr_t>(p);
    return p + (AlignUp(address) - address);
}

bool OwnsArguments(int kind) {
    return !CasIsLeafKind(kind) && !CasOwnsNoChildren(kind);
}

// Copies into `node`, which is already linked into the copy (and so freed with
// it when a later allocation fails). False when an allocation failed.
bool CopyInto(ExprNode* node, const ExprNode* src, CasAllocFn allocate) {
    node->kind = src->kind;
    node->flags = src->flags;
    node->argc = src->argc;
    switch (src->kind) {
        case kExprInteger:
            if (!src->integer) return true;
            node->integer = CasCopyBigWith(src->integer, allocate);
            return node->integer != nullptr;
        case kExprReal:
            node->real = src->real;
            return true;
        case kExprName:
            node->name = src->name;
            return true;
        case kExprString: {
            const std::size_t n = src->text ? std::strlen(src->text) : 0;
            if (n == 0) return true;
            node->text = static_cast<char*>(allocate(n + 1));
            if (!node->text) return false;
            std::memcpy(node->text, src->text, n + 1);
            return true;
        }
        default:
            break;
    }
    if (!OwnsArguments(src->kind)) return true;
    auto newNode = [&]() -> ExprNode* {
        void* block = allocate(kNodeBytes);
        return block ? new (block) ExprNode{} : nullptr;
    };
    if (src->args.first) {
        node->args.first = newNode();
        if (!node->args.first || !CopyInto(node->args.first, src->args.first, allocate))
            return false;
    }
    ArgCell** link = &node->args.rest;
    for (const ArgCell* c = src->args.rest; c; c = c->next) {
        void* block = allocate(kCellBytes);
        if (!block) return false;
        *link = new (block) ArgCell{nullptr, nullptr};
        if (c->node) {
            (*link)->node = newNode();
            if (!(*link)->node || !CopyInto((*link)->node, c->node, allocate)) return false;
        }
        link = &(*link)->next;
    }
    return true;
}

std::size_t PackedTextBytes(const char* text) {
    return text ? std::strlen(text) + 1 : 0;
}

}  // namespace

BigInt* CasCopyBigWith(const BigInt* big, CasAllocFn allocate) {
    const std::size_t bytes = 2 + static_cast<std::size_t>(big->length);
    void* block = allocate(bytes);
    if (!block) return nullptr;
    std::memcpy(block, big, bytes);
    return static_cast<BigInt*>(block);
}

ExprNode* CasCopyTreeWith(const ExprNode* tree, CasAllocFn allocate, CasFreeFn release,
                          int* status) {
    if (status) *status = 0;
    if (!tree) return nullptr;
    void* block = allocate(kNodeBytes);
    ExprNode* root = block ? new (block) ExprNode{} : nullptr;
    if (root && CopyInto(root, tree, allocate)) return root;
    if (root) CasFreeTreeWith(root, release);
    if (status) *status = kCasInsufficientMemory;
    return nullptr;
}

int CasFreeTreeWith(ExprNode* tree, CasFreeFn release) {
    if (!tree) return 0;
    switch (tree->kind) {
        case kExprInteger:
            release(tree->integer);
            break;
        case kExprString:
            release(tree->text);
            break;
        default:
            if (!OwnsArguments(tree->kind)) break;
            CasFreeTreeWith(tree->args.first, release);
            for (ArgCell* c = tree->args.rest; c;) {
                ArgCell* next = c->next;
                CasFreeTreeWith(c->node, release);
                release(c);
                c = next;
            }
            break;
    }
    release(tree);
    return 0;
}

std::size_t CasTreeBlockSize(const ExprNode* tree) {
    if (!tree) return 0;
    switch (tree->kind) {
        case kExprInteger:
            return tree->integer ? AlignUp(kNodeBytes + 2 + tree->integer->length) : kNodeBytes;
        case kExprString:
            return AlignUp(kNodeBytes + PackedTextBytes(tree->text));
        default:
            break;
    }
    if (!OwnsArguments(tree->kind)) return kNodeBytes;
    std::size_t size = kNodeBytes + CasTreeBlockSize(tree->args.first);
    for (const ArgCell* c = tree->args.rest; c; c = c->next)
        size = AlignUp(size + CasTreeBlockSize(c->node) + kCellBytes);
    return size;
}

ExprNode* CasPackTree(const ExprNode* tree, std::uint8_t** cursor) {
    if (!tree) return nullptr;
    std::uint8_t* at = AlignUp(*cursor);
    auto* node = new (at) ExprNode{};
    node->kind = tree->kind;
    node->flags = tree->flags;
    node->argc = tree->argc;
    *cursor = at + kNodeBytes;
    switch (tree->kind) {
        case kExprInteger:
            if (tree->integer) {
                const std::size_t bytes = 2 + static_cast<std::size_t>(tree->integer->length);
                std::memcpy(*cursor, tree->integer, bytes);
                node->integer = reinterpret_cast<BigInt*>(*cursor);
                *cursor = AlignUp(*cursor + bytes);
            }
            return node;
        case kExprReal:
            node->real = tree->real;
            return node;
        case kExprName:
            std::memcpy(node->name.text, tree->name.text, kExprNameBytes);
            return node;
        case kExprString:
            if (tree->text) {
                const std::size_t bytes = PackedTextBytes(tree->text);
                std::memcpy(*cursor, tree->text, bytes);
                node->text = reinterpret_cast<char*>(*cursor);
                *cursor = AlignUp(*cursor + bytes);
            }
            return node;
        default:
            break;
    }
    if (!OwnsArguments(tree->kind)) return node;
    node->args.first = CasPackTree(tree->args.first, cursor);
    ArgCell** link = &node->args.rest;
    for (const ArgCell* c = tree->args.rest; c; c = c->next) {
        ExprNode* arg = CasPackTree(c->node, cursor);
        *cursor = AlignUp(*cursor);
        *link = new (*cursor) ArgCell{arg, nullptr};
        *cursor += kCellBytes;
        link = &(*link)->next;
    }
    return node;
}

}  // namespace tl
