#include "algebra/calculus/cas_rsolve_names.h"

#include <initializer_list>

#include <cstring>
#include <utility>

#include "algebra/calculus/cas_calculus_state.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

// The character of a name leaf, 0 for other names.
int CharOf(const ExprNode* n) {
    if (n->kind != kExprName) return 0;
    const auto* t = reinterpret_cast<const unsigned char*>(n->name.text);
    if (t[0] != 0xE4 || t[2] != 0) return 0;
    return 0xE400 | t[1];
}

bool IsIndexName(const ExprNode* n) {
    return n->kind == kExprName && n->name.text[0] == 'n' && n->name.text[1] == 0;
}

// Term of (seq, shift) or initial of (seq, index) read off a character.
bool TermOf(int c, int* seq, int* shift) {
    if (c < 0xE436 || c > 0xE442) return false;
    const int d = c - 0xE436;
    if (d % 5 > 2) return false;
    *seq = d / 5;
    *shift = d % 5;
    return true;
}

bool InitialOf(int c, int* seq, int* index) {
    if (c < 0xE449 || c > 0xE451) return false;
    *seq = (c - 0xE449) / 3;
    *index = (c - 0xE449) % 3;
    return true;
}

int InClass(const ExprNode* n) {
    return CasRsNameInClass(n, CasCalculusGlobals().rsolveClass) ? 1 : 0;
}

int Swapped(int seq, int mode) {
    const int a = mode == 3 ? 1 : 0;
    const int b = mode == 1 ? 1 : 2;
    if (seq == a) return b;
    if (seq == b) return a;
    return seq;
}

void Rename(ExprNode* t, int mode) {
    if (t->kind == kExprName) {
        const int c = CharOf(t);
        int seq = 0, k = 0, code = 0;
        if (TermOf(c, &seq, &k)) {
            if (mode <= 3) code = CasRsTermCode(Swapped(seq, mode), k);
            else if (seq == 0 && mode == 4 && k == 1) code = CasRsTermCode(0, 0);
            else if (seq == 0 && mode == 5 && k == 2) code = CasRsTermCode(0, 0);
            else if (seq == 0 && mode == 6 && k == 2) code = CasRsTermCode(0, 1);
        } else if (InitialOf(c, &seq, &k) && mode <= 3) {
            code = CasRsInitialCode(Swapped(seq, mode), k);
        }
        if (code) {
            t->name.text[0] = static_cast<char>(0xE4);
            t->name.text[1] = static_cast<char>(code & 0xFF);
        }
        return;
    }
    if (!CasHasArgs(t)) return;
    for (int i = 0; i < t->argc; ++i) Rename(CasNthArg(t, i), mode);
}

}  // namespace

ExprNode* CasRsTerm(int seq, int shift) {
    return CasNewNameChar(CasRsTermCode(seq, shift));
}

ExprNode* CasRsInitial(int seq, int index) {
    return CasNewNameChar(CasRsInitialCode(seq, index));
}

ExprNode* CasRsIndex() {
    return CasNewNameChar('n');
}

bool CasRsNameInClass(const ExprNode* name, int cls) {
    const int c = CharOf(name);
    int seq = -1, k = -1;
    const bool term = TermOf(c, &seq, &k);
    int iseq = -1, idx = -1;
    const bool initial = InitialOf(c, &iseq, &idx);
    const bool index = IsIndexName(name);
    if (!term && !initial && !index) return false;
    switch (cls) {
        case 0: return true;
        case 1:
        case 2:
        case 3: return !(index || (term && seq == cls - 1 && k < 2));
        case 4:
        case 5:
        case 6: return term && seq == 0 && k == cls - 4;
        case 7: return index;
        case 8:
        case 9:
        case 10: return initial || (term && seq != cls - 8);
        case 11: return index || initial || (term && (seq == 2 || k == 2));
        case 12:
        case 13: return term && seq == 1 && k == cls - 12;
        case 14:
        case 15:
        case 16: return initial && iseq == 0 && idx == cls - 14;
        case 17:
        case 18: return initial && iseq == 1 && idx == cls - 17;
        default: return false;
    }
}

bool CasRsContainsClass(const ExprNode* tree, int cls) {
    int& current = CasCalculusGlobals().rsolveClass;
    const int saved = std::exchange(current, cls);
    const bool r = CasTreeAny(tree, InClass) != 0;
    current = saved;
    return r;
}

bool CasRsHoldsTerm(const ExprNode* tree, int seq, int shift) {
    ExprNode* t = CasRsTerm(seq, shift);
    const bool r = CasContainsSubexpr(t, tree) != 0;
    CasFreeTree(t);
    return r;
}

bool CasRsInitialName(const ExprNode* name, int* seq, int* index, bool allowTwo) {
    if (!InitialOf(CharOf(name), seq, index)) return false;
    return *index < 2 || allowTwo;
}

void CasRsRenameSeq(ExprNode* tree, int mode) {
    Rename(tree, mode);
}

ExprNode* CasRsTypedInitials(ExprNode* tree) {
    for (int seq = 0; seq < 3; ++seq) {
        for (int i = 0; i < 3; ++i) {
            const char text[3] = {static_cast<char>('a' + seq), static_cast<char>('0' + i), 0};
            ExprNode* typed = CasNewName(text);
            ExprNode* initial = CasRsInitial(seq, i);
            while (CasReplaceEx(&tree, typed, initial, 0)) {
            }
            CasFreeTree(typed);
            CasFreeTree(initial);
        }
    }
    return tree;
}

ExprNode* CasRsPickSumVar(const ExprNode* tree) {
    char candidates[40][3] = {};
    int count = 0;
    for (const char c : {'k', 'x', 'y', 'z'}) candidates[count++][0] = c;
    for (char c = 'a'; c <= 'w'; ++c)
        if (c != 'k' && c != 'n' && c != 'x' && c != 'y' && c != 'z') candidates[count++][0] = c;
    for (char d = '0'; d <= '9'; ++d) {
        candidates[count][0] = 'k';
        candidates[count++][1] = d;
    }
    for (int i = 0; i < count; ++i) {
        ExprNode* name = CasNewName(candidates[i]);
        if (!CasContainsSubexpr(name, tree)) return name;
        CasFreeTree(name);
    }
    return CasNewName("0");
}

}  // namespace tl
