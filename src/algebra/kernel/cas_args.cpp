#include "algebra/kernel/cas_args.h"

#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_tree_order.h"

namespace tl {

namespace {

ArgCell* LastCell(ArgCell* cell) {
    while (cell && cell->next) cell = cell->next;
    return cell;
}

// The link that holds `cell` in the node's chain, or null when it is not there.
ArgCell** LinkTo(ExprNode* node, const ArgCell* cell) {
    for (ArgCell** link = &node->args.rest; *link; link = &(*link)->next)
        if (*link == cell) return link;
    return nullptr;
}

// The slot holding argument n, or null past the end.
ExprNode** Slot(ExprNode* node, int n) {
    if (n < 0 || !CasHasArgs(node) || n >= node->argc) return nullptr;
    if (n == 0) return &node->args.first;
    ArgCell* c = node->args.rest;
    for (int i = 1; c && i < n; ++i) c = c->next;
    return c ? &c->node : nullptr;
}

bool HoldsListOutsideCall(const ExprNode* node) {
    if (!node || node->kind == kExprCall) return false;
    if (node->kind == kExprList || node->kind == kExprMatrix) return true;
    if (!CasHasArgs(node)) return false;
    if (HoldsListOutsideCall(node->args.first)) return true;
    for (const ArgCell* c = node->args.rest; c; c = c->next)
        if (HoldsListOutsideCall(c->node)) return true;
    return false;
}

}  // namespace

void CasAppendArg(ExprNode* node, ExprNode* a) {
    if (!node->args.first) {
        node->args.first = a;
        node->args.rest = nullptr;
    } else if (ArgCell* last = LastCell(node->args.rest)) {
        last->next = CasNewArgCell(a, nullptr);
    } else {
        node->args.rest = CasNewArgCell(a, nullptr);
    }
    ++node->argc;
}

void CasPrependArg(ExprNode* node, ExprNode* a) {
    if (node->args.first) node->args.rest = CasNewArgCell(node->args.first, node->args.rest);
    node->args.first = a;
    ++node->argc;
}

void CasInsertArgAfter(ExprNode* node, ArgCell* cell, ExprNode* a) {
    if (cell)
        cell->next = CasNewArgCell(a, cell->next);
    else if (!node->args.first)
        node->args.first = a;
    else
        node->args.rest = CasNewArgCell(a, node->args.rest);
    ++node->argc;
}

ExprNode* CasPopFirstArg(ExprNode* node) {
    ExprNode* a = node->args.first;
    if (ArgCell* c = node->args.rest) {
        node->args.first = c->node;
        node->args.rest = c->next;
        CasFree(c);
    } else {
        node->args.first = nullptr;
    }
    if (node->argc > 0) --node->argc;
    return a;
}

ExprNode* CasPopLastArg(ExprNode* node) {
    if (!node->args.rest) return CasPopFirstArg(node);
    ArgCell** link = &node->args.rest;
    while ((*link)->next) link = &(*link)->next;
    ArgCell* last = *link;
    ExprNode* a = last->node;
    *link = nullptr;
    CasFree(last);
    --node->argc;
    return a;
}

ArgCell* CasDropFirstArg(ExprNode* node) {
    CasFreeTree(CasPopFirstArg(node));
    return node->args.rest;
}

ExprNode* CasRemoveArgAt(ExprNode* node, ArgCell* cell) {
    if (!cell) return CasPopFirstArg(node);
    ArgCell** link = LinkTo(node, cell);
    if (!link) return nullptr;
    *link = cell->next;
    ExprNode* a = cell->node;
    CasFree(cell);
    --node->argc;
    return a;
}

ArgCell* CasRemoveArgCell(ExprNode* node, ArgCell* cell) {
    if (!cell) return CasDropFirstArg(node);
    ArgCell* next = cell->next;
    CasFreeTree(CasRemoveArgAt(node, cell));
    return next;
}

ExprNode* CasNthArg(ExprNode* node, int n) {
    ExprNode** slot = Slot(node, n);
    return slot ? *slot : node;
}

void CasSetNthArg(ExprNode* node, int n, ExprNode* a) {
    if (ExprNode** slot = Slot(node, n)) *slot = a;
}

ExprNode* CasLastArg(ExprNode* node) {
    if (!CasHasArgs(node)) return nullptr;
    ArgCell* last = LastCell(node->args.rest);
    return last ? last->node : node->args.first;
}

ArgCell* CasLastArgOrNull(ExprNode* node) {
    return CasHasArgs(node) ? LastCell(node->args.rest) : nullptr;
}

ExprNode* CasSixthArg(ExprNode* node) {
    return CasNthArg(node, 5);
}

ArgCell* CasArgFirst(ExprNode* node, ExprNode** out) {
    *out = node->args.first;
    return node->args.rest;
}

ArgCell* CasArgNext(ArgCell* cell, ExprNode** out) {
    *out = cell->node;
    return cell->next;
}

void CasArgSet(ExprNode* node, ArgCell* cell, ExprNode* a) {
    (cell ? cell->node : node->args.first) = a;
}

void CasRecountArgs(ExprNode* node) {
    int count = node->args.first ? 1 : 0;
    for (const ArgCell* c = node->args.rest; c; c = c->next) ++count;
    node->argc = static_cast<std::uint16_t>(count);
}

ExprNode* CasCopyFirstArgs(const ExprNode* node, int n) {
    ExprNode* list = CasNewLeaf(kExprList, 0);
    if (!CasHasArgs(node) || n <= 0) return list;
    CasAppendArg(list, CasCopyTree(node->args.first));
    for (const ArgCell* c = node->args.rest; c && list->argc < n; c = c->next)
        CasAppendArg(list, CasCopyTree(c->node));
    return list;
}

ExprNode* CasConcatArgs(ExprNode* a, ExprNode* b) {
    if (!CasHasArgs(a)) {
        CasFreeTree(a);
        return b;
    }
    if (!CasHasArgs(b)) {
        CasFreeTree(b);
        return a;
    }
    ArgCell* moved = CasNewArgCell(b->args.first, b->args.rest);
    if (ArgCell* last = LastCell(a->args.rest))
        last->next = moved;
    else
        a->args.rest = moved;
    a->argc = static_cast<std::uint16_t>(a->argc + b->argc);
    CasFree(b);
    return a;
}

ExprNode* CasShellWithoutFirst(const ExprNode* node) {
    const ArgCell* rest = node->args.rest;
    ExprNode* shell = CasNewLeaf(node->kind, node->argc > 0 ? node->argc - 1 : 0);
    if (rest) {
        shell->args.first = rest->node;
        shell->args.rest = rest->next;
        shell->flags =
            rest->node ? static_cast<std::uint8_t>(rest->node->flags & kExprFlagNumeric) : 0;
    }
    return shell;
}

ArgCell* CasCellBefore(const ExprNode* node, const ArgCell* cell) {
    if (!CasHasArgs(node) || node->argc < 3) return nullptr;
    for (ArgCell* c = node->args.rest; c; c = c->next)
        if (c->next == cell) return c;
    return nullptr;
}

// --- splicing ----------------------------------------------------------------

void CasFlattenSameKind(ExprNode* node) {
    if (!CasHasArgs(node)) return;
    const int kind = node->kind;
    // The first argument is not held in a cell: splice it here.
    while (node->args.first && node->args.first->kind == kind) {
        ExprNode* inner = node->args.first;
        CasFlattenSameKind(inner);
        if (!CasHasArgs(inner)) {
            CasFreeTree(inner);
            node->args.first = nullptr;
            if (ArgCell* c = node->args.rest) {
                node->args.first = c->node;
                node->args.rest = c->next;
                CasFree(c);
            }
            continue;
        }
        node->args.first = inner->args.first;
        if (ArgCell* innerRest = inner->args.rest) {
            LastCell(innerRest)->next = node->args.rest;
            node->args.rest = innerRest;
        }
        CasFree(inner);
    }
    for (ArgCell** link = &node->args.rest; *link;) link = CasFlattenCellSplice(link, kind);
    CasRecountArgs(node);
}

ArgCell** CasFlattenCellSplice(ArgCell** link, int kind) {
    ArgCell* cell = *link;
    ExprNode* inner = cell->node;
    if (!inner || inner->kind != kind) return &cell->next;
    CasFlattenSameKind(inner);
    if (!CasHasArgs(inner)) {
        CasFreeTree(inner);
        *link = cell->next;
        CasFree(cell);
        return link;
    }
    // The cell keeps the first argument; the inner node's cells follow it.
    ArgCell* last = cell;
    if (ArgCell* innerRest = inner->args.rest) {
        last = LastCell(innerRest);
        last->next = cell->next;
        cell->next = innerRest;
    }
    cell->node = inner->args.first;
    CasFree(inner);
    return &last->next;
}

void CasFlattenAssoc(ExprNode* node) {
    if (node->kind >= kExprRational && node->kind != kExprPower) CasFlattenSameKind(node);
}

// --- sets of arguments -------------------------------------------------------

void CasAppendArgUnique(ExprNode* node, ExprNode* a) {
    if (CasHasArgs(node)) {
        bool present = CasTreeCompare(node->args.first, a) == 0;
        for (const ArgCell* c = node->args.rest; c && !present; c = c->next)
            present = CasTreeCompare(c->node, a) == 0;
        if (present) {
            CasFreeTree(a);
            return;
        }
    }
    CasAppendArg(node, a);
}

ExprNode* CasUnionArgs(ExprNode* node, ExprNode* other) {
    if (!CasHasArgs(node)) {
        CasFreeTree(node);
        return other;
    }
    if (!CasHasArgs(other)) {
        CasFreeTree(other);
        return node;
    }
    for (ArgCell* cell = CasDetachArgs(other); cell;) {
        ArgCell* next = cell->next;
        CasAppendArgUnique(node, cell->node);
        CasFree(cell);
        cell = next;
    }
    return node;
}

int CasArgsHaveListOutsideCall(const ExprNode* node) {
    if (!CasHasArgs(node)) return 0;
    if (HoldsListOutsideCall(node->args.first)) return 1;
    for (const ArgCell* c = node->args.rest; c; c = c->next)
        if (HoldsListOutsideCall(c->node)) return 1;
    return 0;
}

}  // namespace tl
