#include "algebra/text/cas_function_node.h"

#include <cstring>
#include <initializer_list>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_variables.h"
#include "algebra/text/cas_parse_actions.h"
#include "algebra/text/txt_local_binding.h"
#include "algebra/text/txt_state.h"
#include "base/mcs_state.h"
#include "base/setup_flags.h"

namespace tl {

namespace {

constexpr std::uint32_t Counts(std::initializer_list<int> counts) {
    std::uint32_t mask = 0;
    for (int c : counts) mask |= 1u << c;
    return mask;
}
constexpr std::uint32_t AtLeast(int n) {
    return ~0u << n;
}
constexpr std::uint32_t Range(int from, int to) {
    return AtLeast(from) & ~AtLeast(to + 1);
}

// Allowed argument counts of the kinds that take anything but exactly one.
struct CountRule {
    std::uint8_t kind;
    std::uint32_t counts;
};

constexpr CountRule kCountRules[] = {
    // 1 or 2
    {20, Range(1, 2)}, {99, Range(1, 2)}, {100, Range(1, 2)}, {101, Range(1, 2)},
    {102, Range(1, 2)}, {108, Range(1, 2)}, {109, Range(1, 2)}, {144, Range(1, 2)},
    {145, Range(1, 2)}, {146, Range(1, 2)}, {153, Range(1, 2)}, {154, Range(1, 2)},
    {175, Range(1, 2)}, {176, Range(1, 2)}, {178, Range(1, 2)}, {192, Range(1, 2)},
    {193, Range(1, 2)}, {194, Range(1, 2)}, {195, Range(1, 2)}, {227, Range(1, 2)},
    {240, Range(1, 2)}, {224, Range(1, 2)}, {225, Range(1, 2)},
    // exactly 2
    {50, Counts({2})}, {59, Counts({2})}, {104, Counts({2})}, {105, Counts({2})},
    {133, Counts({2})}, {136, Counts({2})}, {139, Counts({2})}, {140, Counts({2})},
    {165, Counts({2})}, {167, Counts({2})}, {201, Counts({2})}, {204, Counts({2})},
    {205, Counts({2})}, {207, Counts({2})}, {208, Counts({2})}, {215, Counts({2})},
    {235, Counts({2})}, {115, Counts({2})}, {168, Counts({2})}, {236, Counts({2})},
    {255, Counts({2})},
    // exactly 3 and 4
    {143, Counts({3})}, {148, Counts({3})}, {150, Counts({3})}, {214, Counts({3})},
    {217, Counts({3})}, {54, Counts({3})}, {67, Counts({3})}, {196, Counts({3})},
    {162, Counts({3})}, {163, Counts({3})}, {222, Counts({3})}, {149, Counts({4})},
    {38, Counts({4})}, {39, Counts({4})},
    // other sets
    {55, AtLeast(2)}, {79, AtLeast(2)}, {138, Counts({0})}, {155, Range(1, 5)},
    {164, Range(1, 3)}, {189, Range(1, 3)}, {135, Range(2, 3)}, {223, Range(2, 3)},
    {166, Range(2, 3)}, {216, AtLeast(0)}, {137, AtLeast(1)}, {179, AtLeast(1)},
    {206, Range(3, 4)}, {239, Range(3, 4)}, {209, Counts({0, 2})}, {221, Counts({1, 3})},
    {34, Range(1, 4)}, {35, Counts({1, 2, 4, 5})}, {36, Range(3, 4)}, {37, Range(3, 4)},
    {40, Range(4, 5)}, {41, Range(1, 3)}, {42, Range(1, 3)}, {57, Range(1, 2)},
    {61, Range(1, 2)}, {66, Counts({1, 2, 3, 5})}, {96, Range(3, 7) | Counts({9})},
    {113, Range(4, 5)}, {114, Counts({1, 3})}, {197, Range(2, 3)}, {199, Counts({1, 2, 4, 5})},
    {200, Counts({1, 2, 4, 5})}, {218, Range(1, 2)}, {219, Range(3, 4)}, {228, Range(3, 4)},
    {229, Range(3, 4)}, {244, Range(1, 3)},
};

bool CountAllowed(int kind, int count) {
    for (const CountRule& r : kCountRules)
        if (r.kind == kind) return count < 32 && ((r.counts >> count) & 1u);
    return count == 1;
}

// A node under test: the failures give an error node in its place.
class Checked {
public:
    explicit Checked(ExprNode* node) : node_(node) {}

    ExprNode* node() const { return node_; }
    bool failed() const { return failed_; }
    int count() const { return node_->argc; }
    ExprNode* arg(int i) const { return i < node_->argc ? CasNthArg(node_, i) : nullptr; }

    void Fail(int code) {
        if (failed_) return;
        node_ = CasFreeAndError(node_, code);
        failed_ = true;
    }
    // The argument must be a name (43 otherwise).
    void NeedName(int i) {
        if (!failed_ && (!arg(i) || arg(i)->kind != kExprName)) Fail(kCasWrongArgumentType);
    }
    // The arguments from `from` to `to` that are present must be plain: no list, no matrix.
    void NeedPlain(int from, int to) {
        for (int i = from; i <= to && !failed_; ++i) {
            const ExprNode* a = arg(i);
            if (a && (a->kind == kExprList || a->kind == kExprMatrix)) Fail(kCasWrongArgumentType);
        }
    }
    void Append(ExprNode* a) {
        if (!failed_) CasAppendArg(node_, a);
    }
    // A name argument is bound for the computation (35 for a reserved name).
    void Test(int i) {
        ExprNode* a = arg(i);
        if (failed_ || !a) return;
        if (a->kind == kExprList) {
            ExprNode* e = nullptr;
            for (ArgCell* c = CasArgFirst(a, &e); e && !failed_; c = CasArgNext(c, &e)) {
                TestName(e);
                if (!c) break;
            }
            return;
        }
        TestName(a);
    }
    // A name the function works in without naming it, tested like an argument.
    void TestImplied(const char* text) {
        if (failed_) return;
        char name[kExprNameBytes + 1] = {};
        std::strncpy(name, text, kExprNameBytes);
        ExprNode* node = CasNewName(name);
        TestName(node);
        CasFreeTree(node);
    }
    // The argument is made local; the node may come back wrapped, so this is
    // the last step of a rule.
    void MakeLocal(int i) {
        if (failed_ || !arg(i)) return;
        node_ = CasBindCalculusVar(node_, arg(i));
    }

private:
    // A name that holds a stored variable keeps its value; only a free name
    // is bound for the computation.
    static bool IsStoredVariable(const ExprNode* name) {
        if (!McsGlobalState().current) return false;
        char folder[9] = {}, text[9] = {};
        std::memcpy(text, name->name.text, kExprNameBytes);
        std::uint8_t type = 0;
        McsAddr data = 0;
        std::uint32_t size = 0;
        const int found = CasFindVarInFolders(folder, text, &type, &data, &size);
        return found == 0 || found == -1;
    }
    void TestName(const ExprNode* name) {
        if (name->kind != kExprName || IsStoredVariable(name)) return;
        if (ExprNode* err = CasBindNameNode(name)) {
            CasFreeTree(node_);
            node_ = err;
            failed_ = true;
        }
    }

    ExprNode* node_;
    bool failed_ = false;
};

ExprNode* X() {
    return CasNameX();
}

bool IsEquation(const ExprNode* n) {
    return n && n->kind == kExprEqual;
}

// A list of `count` equations (any count when `count` is 0).
bool IsEquationList(const ExprNode* n, int count) {
    if (!n || n->kind != kExprList || !CasHasArgs(n) || (count && n->argc != count)) return false;
    return !CasForSomeArg(n, [](const ExprNode* e) { return !IsEquation(e); });
}

// rSolve: the recurrence and its initial conditions must be equations, one
// list of two for a system.
void RecurrenceArgs(Checked& c) {
    if (c.count() == 3) {
        for (int i = 0; i < 3; ++i)
            if (!IsEquation(c.arg(i))) return c.Fail(kCasWrongArgumentType);
        return;
    }
    const ExprNode* first = c.arg(0);
    const ExprNode* second = c.arg(1);
    if (IsEquation(first)) {
        if (!IsEquation(second) && !IsEquationList(second, 0)) c.Fail(kCasWrongArgumentType);
        return;
    }
    // A system is two recurrences with one condition each.
    if (!IsEquationList(first, 0) || !IsEquationList(second, 0)) return c.Fail(kCasWrongArgumentType);
    if (first->argc != 2 || second->argc != first->argc) c.Fail(kCasArgumentCount);
}

// dSolve: the independent variable is a name; a system gives a list of one
// or two equations and as many unknowns; conditions are equations.
void DifferentialArgs(Checked& c) {
    c.NeedName(1);
    if (c.failed()) return;
    const ExprNode* first = c.arg(0);
    if (first->kind == kExprList) {
        const ExprNode* unknowns = c.arg(2);
        if (!IsEquationList(first, 0) || first->argc > 2 || unknowns->kind != kExprList ||
            unknowns->argc != first->argc)
            return c.Fail(kCasWrongArgumentType);
    }
    for (int i = 3; i < c.count(); ++i) {
        const ExprNode* condition = c.arg(i);
        if (!IsEquation(condition) && !IsEquationList(condition, 0))
            return c.Fail(kCasWrongArgumentType);
    }
    c.Test(1);
}

// A condition written on the variable goes to the expression, where the
// function reads it: fMin(f, x|x>1) is fMin(f|x>1, x).
void ConditionToExpression(Checked& c) {
    ExprNode* with = c.arg(1);
    if (!with || with->kind != kExprWith || with->argc != 2 || !CasHasArgs(with) ||
        with->args.first->kind != kExprName)
        return;
    ExprNode* node = c.node();
    CasSetNthArg(node, 1, with->args.first);
    with->args.first = node->args.first;
    node->args.first = with;
}

// The calculus functions whose second argument is a bound name and whose
// third and later arguments (up to `plainTo`) are plain.
void BoundSecond(Checked& c, int plainTo) {
    c.NeedName(1);
    c.NeedPlain(2, plainTo);
    c.MakeLocal(1);
}

ExprNode* Rules(ExprNode* node) {
    Checked c(node);
    const int kind = node->kind;
    const int n = c.count();
    switch (kind) {
        case kExprDiff:
            if (n == 1) {
                c.Append(X());
                c.Append(CasOne());
            } else {
                c.NeedName(1);
                if (n == 2) c.Append(CasOne());
            }
            c.NeedPlain(2, 3);
            c.MakeLocal(1);
            break;
        case kExprIntegral:
            if (n == 1) {
                c.Append(X());
                c.MakeLocal(1);
                break;
            }
            BoundSecond(c, 3);
            break;
        case kExprLim:
            BoundSecond(c, 3);
            break;
        case kExprTaylor:
            if (n == 3) c.Append(CasZero());
            BoundSecond(c, 3);
            break;
        case 38:
        case kExprPiProduct:
        case kExprSigmaSum:
            BoundSecond(c, 3);
            break;
        case 41:  // sequence
        case 42:  // sumSeq
            if (n == 1) {
                c.Append(X());
                c.MakeLocal(1);
            } else if (n == 2) {
                if (c.arg(1)->kind != kExprName) c.Append(X());
                c.MakeLocal(c.arg(1)->kind == kExprName ? 1 : 2);
            } else {
                c.NeedName(2);
                c.MakeLocal(2);
            }
            break;
        case 54:   // eliminate
        case 67:   // tanLine
        case 196:  // normal
            c.NeedName(1);
            if (kind != 54) c.NeedPlain(2, 2);
            c.MakeLocal(1);
            break;
        case 55: {
            // The first argument stays; the others are a with-condition.
            if (n == 2) return CasBindConditionNames(node, c.arg(1));
            ExprNode* names = CasNewLeaf(kExprList, 0);
            for (int i = 1; i < n; ++i) CasCollectConditionNames(c.arg(i), names);
            if (CasHasArgs(names)) node = CasBindCalculusVar(node, names);
            CasFreeTree(names);
            return node;
        }
        case 57:  // collect
            if (n == 1) c.Append(X());
            c.NeedPlain(1, 1);
            break;
        case 61:  // expand
            if (n == 2) {
                c.NeedName(1);
                c.MakeLocal(1);
            }
            break;
        case 62:  // factor of an expand node is factor of what it expands
            if (c.arg(0)->kind == 61 && CasHasArgs(c.arg(0))) {
                ExprNode* expand = c.arg(0);
                node->args.first = CasPopFirstArg(expand);
                CasFreeTree(expand);
            }
            break;
        case kExprSolve:
            if (n == 1) {
                c.Append(X());
                c.Test(1);
            } else if (n == 2) {
                ConditionToExpression(c);
                ExprNode* v = c.arg(1);
                if (v->kind == kExprList) {
                    ExprNode* e = nullptr;
                    if (!CasHasArgs(v)) c.Fail(kCasWrongArgumentType);
                    for (ArgCell* cell = CasArgFirst(v, &e); !c.failed() && e;
                         cell = CasArgNext(cell, &e)) {
                        if (e->kind != kExprName) c.Fail(kCasWrongArgumentType);
                        if (!cell) break;
                    }
                } else {
                    c.NeedName(1);
                }
                c.Test(1);
            } else {
                c.NeedName(1);
                c.Test(1);
            }
            break;
        case kExprWith: {
            ExprNode* first = CasPopFirstArg(node);
            if (node->argc == 1) {
                ExprNode* b = CasPopFirstArg(node);
                CasFreeTree(node);
                return CasParseWith(first, b);
            }
            node->kind = kExprList;
            return CasParseWith(first, node);
        }
        case 96:  // dSolve
            DifferentialArgs(c);
            break;
        case kExprSeq:
            c.NeedName(1);
            c.MakeLocal(1);
            break;
        case 114:  // invert
            if (n == 1) {
                c.Append(X());
                c.Append(CasNameY());
            }
            c.NeedName(1);
            c.NeedName(2);
            if (!c.failed()) {
                ExprNode* names = CasNewNode2(kExprList, CasCopyTree(c.arg(1)), CasCopyTree(c.arg(2)));
                ExprNode* bound = CasBindCalculusVar(c.node(), names);
                CasFreeTree(names);
                return bound;
            }
            break;
        case kExprMod: {
            ExprNode* a = c.arg(0);
            if (TxtGetParseMode() == kTxtParseEvaluate && !CasContainsKind(a, kExprName) &&
                a->kind == kExprPower && CasHasArgs(a))
                a->args.first = CasNewNode1(kExprHeld, a->args.first);
            break;
        }
        case 162:  // LU
        case 163:  // QR
            c.NeedName(1);
            c.NeedName(2);
            c.Test(1);
            c.Test(2);
            break;
        case kExprElement:
            if (c.arg(0)->kind == kExprName && CasNameIsFree(c.arg(0))) c.Test(0);
            break;
        case 168:  // conicsForm
            c.Append(X());
            c.Append(CasNameY());
            c.Test(2);
            c.Test(3);
            break;
        case 197:  // rSolve
            // The index n of the sequence terms is the recurrence's variable.
            RecurrenceArgs(c);
            c.TestImplied("n");
            if (!c.failed()) CasGlobals().modes.recurrence = true;
            break;
        case kExprFMin:
        case kExprFMax:
            if (n == 1) {
                c.Append(X());
                break;
            }
            ConditionToExpression(c);
            c.NeedName(1);
            c.NeedPlain(2, 4);
            c.Test(1);
            break;
        case 218:  // completeSqr
            if (n == 1) c.Append(X());
            c.Test(1);
            break;
        case 219:  // laplace
        case 222:  // invLaplace
            c.MakeLocal(1);
            break;
        case 228:  // fourier
        case 229:  // invFourier
            if (n == 3) c.Append(CasInteger(static_cast<std::int16_t>(OsGetFlag35Field(0))));
            c.MakeLocal(1);
            break;
        case kExprStore: {
            ExprNode* target = c.arg(1);
            if (target->kind == kExprName || target->kind == kExprElement ||
                target->kind == kExprCall)
                target->flags |= kExprFlagEvaluated;
            if (target->kind != kExprName && target->kind != kExprElement)
                c.Fail(kCasWrongArgumentType);
            break;
        }
        case 244:  // impDiff
            if (n == 1) c.Append(X());
            if (n <= 2) c.Append(CasNameY());
            c.NeedName(1);
            c.NeedName(2);
            c.Test(1);
            c.Test(2);
            break;
        case kExprCall:
            c.arg(0)->flags |= kExprFlagEvaluated;
            break;
        default:
            break;
    }
    return c.node();
}

}  // namespace

ExprNode* CasBuildFunctionNode(int kind, ExprNode* args, int test) {
    ExprNode* node = args ? args : CasNewLeaf(kind, 0);
    node->kind = static_cast<std::uint8_t>(kind);
    node->flags = 0;
    CasNodeNumericFlag(node);
    if (!test) return node;
    if (!CountAllowed(kind, node->argc)) return CasFreeAndError(node, kCasArgumentCount);
    return Rules(node);
}

}  // namespace tl
