#include "algebra/solve/cas_substitute.h"

#include <cstring>

#include "algebra/kernel/cas_call.h"
#include "algebra/kernel/cas_fetch.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_names.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

// The names whose values are being put in, outermost first.
struct OpenNames {
    char joined[kCasSubstituteDepth][kCasBoundNameBytes] = {};
    int count = 0;

    bool Holds(const char* name) const {
        for (int i = 0; i < count; ++i)
            if (std::strcmp(joined[i], name) == 0) return true;
        return false;
    }
};

class AssistantOffScope {
public:
    AssistantOffScope() : was_(CasGetAssistantMode()) { CasSetAssistantMode(0); }
    ~AssistantOffScope() { CasSetAssistantMode(was_); }
    AssistantOffScope(const AssistantOffScope&) = delete;
    AssistantOffScope& operator=(const AssistantOffScope&) = delete;

private:
    int was_;
};

ExprNode* Substitute(ExprNode* tree, OpenNames& open, bool* changed);

// Commands whose second argument names a variable of their own (or, for
// solve, a list of them): inside them that name is not the stored variable.
bool BindsSecondArg(int kind) {
    switch (kind) {
        case kExprDiff:
        case kExprIntegral:
        case kExprLim:
        case kExprTaylor:
        case kExprPiProduct:
        case kExprSigmaSum:
        case kExprSolve:
        case kExprSeq:
        case kExprFMin:
        case kExprFMax:
            return true;
        default:
            return false;
    }
}

// Opens the bound names of the node, so that they stay names below it; the
// number opened.
int OpenBoundNames(const ExprNode* node, OpenNames& open) {
    if (!BindsSecondArg(node->kind) || !CasHasArgs(node) || !node->args.rest) return 0;
    const ExprNode* v = node->args.rest->node;
    int opened = 0;
    auto openName = [&](const ExprNode* n) {
        if (n->kind != kExprName || open.count == kCasSubstituteDepth) return false;
        char folder[kCasNamePartBytes], text[kCasNamePartBytes];
        CasQualifiedNameText(n, open.joined[open.count], folder, text);
        ++open.count;
        ++opened;
        return false;
    };
    if (v->kind == kExprList)
        CasForSomeArg(v, openName);
    else
        openName(v);
    return opened;
}

ExprNode* SubstituteName(ExprNode* name, OpenNames& open, bool* changed) {
    char joined[kCasBoundNameBytes], folder[kCasNamePartBytes], text[kCasNamePartBytes];
    CasQualifiedNameText(name, joined, folder, text);
    if (open.Holds(joined) || open.count == kCasSubstituteDepth) return name;
    ExprNode* value = CasStoredValueOfName(name);
    if (!value) return name;
    CasFreeTree(name);
    *changed = true;
    std::strcpy(open.joined[open.count++], joined);
    bool inner = false;
    value = Substitute(value, open, &inner);
    --open.count;
    return value;
}

ExprNode* ExpandCall(ExprNode* call, bool* changed) {
    AssistantOffScope off;
    ExprNode* result = CasEvalCall(call);
    if (result && result->kind != kExprCall) *changed = true;
    return result;
}

ExprNode* Substitute(ExprNode* tree, OpenNames& open, bool* changed) {
    if (!tree) return tree;
    if (tree->kind == kExprName) return SubstituteName(tree, open, changed);
    if (CasIsLeafKind(tree->kind)) return tree;
    bool below = false;
    const int bound = OpenBoundNames(tree, open);
    const bool call = tree->kind == kExprCall;
    bool callee = call;
    CasVisitArgSlots(tree, [&](ExprNode** arg) {
        if (callee) {
            callee = false;
            return false;
        }
        *arg = Substitute(*arg, open, &below);
        return false;
    });
    open.count -= bound;
    if (below) {
        tree->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
        *changed = true;
    }
    if (call && CasGetAssistantMode()) return ExpandCall(tree, changed);
    return tree;
}

}  // namespace

ExprNode* CasSubstituteVariables(ExprNode* tree) {
    OpenNames open;
    bool changed = false;
    return Substitute(tree, open, &changed);
}

}  // namespace tl
