#include "algebra/text/cas_math_box.h"

#include <string>

#include "algebra/kernel/cas_kind_catalogue.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/text/cas_fin_names.h"
#include "algebra/text/cas_tree_text.h"
#include "algebra/text/txt_state.h"
#include "base/setup_flags.h"

namespace tl {

namespace {

inline constexpr int kKindFactorial = 33;
inline constexpr int kKindAns = 43;
inline constexpr int kKindUnknownSymbol = 82;
inline constexpr int kKindImplicitProduct = 91;
inline constexpr int kKindSubstitute = 117;
inline constexpr int kKindMinus = 121;
inline constexpr int kKindDivide = 122;
inline constexpr int kKindRoot = 124;
inline constexpr int kKindParens = 125;
inline constexpr int kKindElement = 166;
inline constexpr int kKindSqrt = 173;
inline constexpr int kKindDegreeMark = 184;
inline constexpr int kKindRadianMark = 185;
inline constexpr int kKindPercent = 198;
inline constexpr int kKindDone = 220;
inline constexpr int kKindLaplace = 219;
inline constexpr int kKindInvLaplace = 222;
inline constexpr int kKindHeaviside = 226;
inline constexpr int kKindDelta = 227;
inline constexpr int kKindFourier = 228;
inline constexpr int kKindInvFourier = 229;
inline constexpr int kKindSymbolOp = 236;
inline constexpr int kKindGamma = 243;
inline constexpr int kKindJoin = 247;

inline constexpr int kIFuncCodes = 7;
inline constexpr int kDayCountGroup = 15;
inline constexpr int kCashFlowGroup = 2;
inline constexpr int kCashIrr = 1;

bool Is(const ExprNode* n, int kind) {
    return n && n->kind == kind;
}

bool IsInteger(const ExprNode* n, int value) {
    if (!Is(n, kExprInteger)) return false;
    return value == 0 ? CasIsZero(n) != 0 : CasIsOne(n) != 0;
}

int ArgCount(const ExprNode* n) {
    return CasHasArgs(n) ? n->argc : 0;
}

ExprNode* Arg(const ExprNode* n, int index) {
    if (!CasHasArgs(n)) return nullptr;
    if (index == 0) return n->args.first;
    const ArgCell* c = n->args.rest;
    for (int i = 1; c && i < index; ++i) c = c->next;
    return c ? c->node : nullptr;
}

std::vector<ExprNode*> Args(const ExprNode* n) {
    std::vector<ExprNode*> out;
    if (!CasHasArgs(n)) return out;
    out.push_back(n->args.first);
    for (const ArgCell* c = n->args.rest; c; c = c->next) out.push_back(c->node);
    return out;
}

// Binary digits of n (0 for 0).
int BitCount(std::size_t n) {
    int bits = 0;
    for (; n != 0; n >>= 1) ++bits;
    return bits;
}

class Builder {
public:
    explicit Builder(CasMathBoxMaker& maker) : m_(maker) {}

    RefHandle Box(ExprNode* node);

private:
    RefHandle Run(const char* text) { return m_.Text(MbString(text)); }
    RefHandle Join(const RefHandle& a, const RefHandle& b) { return m_.JoinRow(a, b); }

    // The node's linear text, written into the kernel's text buffer; a caller
    // outside a computation (buffer closed) gets a private one of the same size.
    RefHandle AsText(ExprNode* node) {
        char* buffer = CasTextBuffer();
        if (!buffer) {
            if (own_.empty()) own_.resize(kCasTextBufferSize);
            buffer = own_.data();
        }
        CasNodeText(node, buffer);
        return m_.Text(MbString(buffer));
    }

    RefHandle Chain(const std::vector<ExprNode*>& args, const char* op) {
        RefHandle row;
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (i == 0) {
                row = Box(args[i]);
                continue;
            }
            if (op) row = Join(row, Run(op));
            row = Join(row, Box(args[i]));
        }
        return row;
    }

    RefHandle FunctionForm(const char* name, const std::vector<ExprNode*>& args) {
        if (args.empty()) return Run((std::string(name) + "()").c_str());
        return Join(Run(name), m_.Paren(Chain(args, ",")));
    }
    RefHandle Generic(ExprNode* node) {
        return FunctionForm(CasFunctionName(node->kind), Args(node));
    }

    RefHandle Balanced(int kind, const std::vector<ExprNode*>& args);
    RefHandle BalancedHalf(int depth, int kind, const std::vector<ExprNode*>& args,
                           std::size_t& next, bool& dropNegation);

    RefHandle Power(ExprNode* node);
    RefHandle Matrix(ExprNode* node);
    RefHandle Template(ExprNode* node);
    RefHandle Limit(ExprNode* node);
    RefHandle Solve(ExprNode* node);
    RefHandle Piecewise(ExprNode* node);
    RefHandle IFunc(ExprNode* node);
    RefHandle FinCalc(ExprNode* node);

    CasMathBoxMaker& m_;
    std::vector<char> own_;
};

// The operator shown before `next`; sets dropNegation when the negation of
// `next` is carried by the operator.
const char* BalancedOperator(int kind, const ExprNode* next, bool& dropNegation) {
    dropNegation = false;
    switch (kind) {
        case kExprTimes:
            return "\xEE\x92";
        case kExprPlus:
            dropNegation = Is(next, kExprNegate);
            return dropNegation ? "-" : "+";
        case kKindMinus:
            dropNegation = Is(next, kExprNegate);
            return dropNegation ? "+" : "-";
        case kKindJoin:
            return "\xEE\x14";
        default:
            return ",";
    }
}

RefHandle Builder::BalancedHalf(int depth, int kind, const std::vector<ExprNode*>& args,
                                std::size_t& next, bool& dropNegation) {
    if (next >= args.size()) return RefHandle();
    if (depth == 0) {
        ExprNode* arg = args[next++];
        if (dropNegation) arg = Arg(arg, 0);
        RefHandle leaf = Box(arg);
        if (next < args.size()) {
            const char* op = BalancedOperator(kind, args[next], dropNegation);
            leaf = Join(leaf, Run(op));
        } else {
            dropNegation = false;
        }
        return leaf;
    }
    RefHandle first = BalancedHalf(depth - 1, kind, args, next, dropNegation);
    if (next >= args.size()) return first;
    return Join(first, BalancedHalf(depth - 1, kind, args, next, dropNegation));
}

// Rows nested as a balanced binary tree, so the depth grows with the
// logarithm of the argument count.
RefHandle Builder::Balanced(int kind, const std::vector<ExprNode*>& args) {
    if (args.empty()) return Run("");
    std::size_t next = 0;
    bool dropNegation = false;
    return BalancedHalf(BitCount(args.size() - 1), kind, args, next, dropNegation);
}

// Bases that read unambiguously before a raised exponent.
bool BaseNeedsNoParens(const ExprNode* base) {
    const int k = base->kind;
    return k <= kExprString || (k >= kExprComplex && k <= kExprEuler) || k == kExprMatrix;
}

RefHandle Builder::Power(ExprNode* node) {
    ExprNode* base = Arg(node, 0);
    ExprNode* exponent = Arg(node, 1);
    if (!base || !exponent) return AsText(node);
    RefHandle shown = Box(base);
    if (!BaseNeedsNoParens(base)) shown = m_.Paren(shown);
    return Join(shown, m_.Power(Box(exponent)));
}

RefHandle Builder::Matrix(ExprNode* node) {
    const std::vector<ExprNode*> rows = Args(node);
    const int columns = ArgCount(rows.front());
    if (columns == 0) return Generic(node);
    std::vector<RefHandle> cells;
    cells.reserve(rows.size() * static_cast<std::size_t>(columns));
    for (ExprNode* row : rows)
        for (int j = 0; j < columns; ++j) {
            ExprNode* cell = Arg(row, j);
            cells.push_back(cell ? Box(cell) : RefHandle());
        }
    return m_.Bracket(m_.Grid(static_cast<int>(rows.size()), columns, std::move(cells)));
}

RefHandle Builder::Limit(ExprNode* node) {
    const int argc = ArgCount(node);
    RefHandle point = argc >= 3 ? Box(Arg(node, 2)) : Run("0");
    if (argc >= 4) {
        ExprNode* side = Arg(node, 3);
        if (CasIsPositive(side))
            point = Join(point, Run("\xED\xFA"));
        else if (CasIsNegative(side))
            point = Join(point, Run("\xED\xFB"));
    }
    return m_.Limit(Box(Arg(node, 0)), Box(Arg(node, 1)), point);
}

RefHandle Builder::Solve(ExprNode* node) {
    ExprNode* equations = Arg(node, 0);
    ExprNode* variables = Arg(node, 1);
    if (ArgCount(node) != 2 || !Is(equations, kExprList) || !Is(variables, kExprList) ||
        ArgCount(equations) == 0)
        return Generic(node);
    std::vector<RefHandle> cells;
    for (ExprNode* e : Args(equations)) cells.push_back(Box(e));
    const int rows = static_cast<int>(cells.size());
    RefHandle grid = m_.Grid(rows, 1, std::move(cells));
    return m_.SimulEq(grid, Balanced(kExprList, Args(variables)));
}

bool IsOneOverZero(const ExprNode* n) {
    return Is(n, kExprRational) && IsInteger(Arg(n, 0), 1) && IsInteger(Arg(n, 1), 0);
}

// Nested piecewise nodes become the rows of one grid: value, then condition.
RefHandle Builder::Piecewise(ExprNode* node) {
    if (ArgCount(node) != 3) return Generic(node);
    std::vector<RefHandle> cells;
    ExprNode* level = node;
    for (;;) {
        cells.push_back(Box(Arg(level, 1)));
        cells.push_back(Box(Arg(level, 0)));
        ExprNode* rest = Arg(level, 2);
        if (Is(rest, kExprPiecewise) && ArgCount(rest) == 3) {
            level = rest;
            continue;
        }
        if (!IsOneOverZero(rest)) {
            cells.push_back(Box(rest));
            cells.emplace_back();
        }
        break;
    }
    const int rows = static_cast<int>(cells.size() / 2);
    return m_.Piecewise(m_.Grid(rows, 2, std::move(cells)));
}

// A selector code; -1 when the argument is not a number at all.
int Selector(const ExprNode* x) {
    if (!Is(x, kExprInteger) && !Is(x, kExprReal)) return -1;
    return CasGetServices().solve.nodeToInt16Overflow(x);
}

RefHandle Builder::IFunc(ExprNode* node) {
    static const char* const kNames[kIFuncCodes] = {"iMod",     "iGcd",    "iLcm", "isPrime",
                                                    "randNorm", "randBin", "ncrln"};
    const int code = Selector(Arg(node, 0));
    ExprNode* list = Arg(node, 1);
    if (code < 0 || code >= kIFuncCodes || !list) return Generic(node);
    return FunctionForm(kNames[code], Args(list));
}

RefHandle Builder::FinCalc(ExprNode* node) {
    const int group = Selector(Arg(node, 0));
    const int subcode = group < 0 ? -1 : Selector(Arg(node, 1));
    ExprNode* list = Arg(node, 2);
    ExprNode* cashFlow = Arg(node, 3);
    const CasFinName* row = nullptr;
    if (Is(list, kExprList) && (group != kDayCountGroup || subcode == 0))
        row = CasFindFinName(group, subcode);
    if (!row || (row->cashFlow && !cashFlow)) return Generic(node);
    const std::vector<ExprNode*> elements = Args(list);
    std::vector<ExprNode*> shown;
    if (row->wholeList) {
        shown = elements;
    } else if (group == kCashFlowGroup) {
        // The flows' list is long; only its first element stands in the call.
        if (subcode != kCashIrr && !elements.empty()) shown.push_back(elements.front());
        shown.push_back(cashFlow);
    } else {
        for (std::size_t i = 0; i < elements.size(); ++i)
            if (CasFinElementShown(*row, static_cast<int>(i) + 1)) shown.push_back(elements[i]);
    }
    if (shown.empty()) return Run((std::string(row->name) + "()").c_str());
    return Join(Run(row->name), m_.Paren(Chain(shown, ",")));
}

RefHandle Builder::Template(ExprNode* node) {
    const int argc = ArgCount(node);
    auto box = [&](int i) { return Box(Arg(node, i)); };
    switch (node->kind) {
        case kExprDiff:
            if (argc == 4 || argc < 2) return AsText(node);
            if (argc == 3 && !IsInteger(Arg(node, 2), 1))
                return m_.DerivOrder(box(0), box(1), box(2));
            return m_.Deriv(box(0), box(1));
        case kExprIntegral:
            if (argc >= 5 || argc < 2) return AsText(node);
            if (argc == 4) return m_.Integral(box(0), box(2), box(3), box(1));
            return m_.Integral(box(0), Run(""), Run(""), box(1));
        case kExprLim:
            if (argc < 2) return AsText(node);
            return Limit(node);
        case kExprPiProduct:
            if (argc < 4) return AsText(node);
            return m_.Product(box(0), box(1), box(2), box(3));
        case kExprSigmaSum:
            if (argc < 4 || (argc == 5 && !IsInteger(Arg(node, 4), 1))) return AsText(node);
            return m_.Sum(box(0), box(1), box(2), box(3));
        case kExprSolve:
            return Solve(node);
        case kExprPiecewise:
            return Piecewise(node);
        case kKindLaplace:
            if (argc != 3) return AsText(node);
            return m_.Laplace(box(0), box(1), box(2));
        case kKindInvLaplace:
            if (argc < 3) return AsText(node);
            return m_.InvLaplace(box(0), box(1), box(2));
        case kKindFourier:
        case kKindInvFourier: {
            const bool shown = argc == 3 || (argc == 4 && CasGetServices().solve.nodeToInt16Domain(
                                                              Arg(node, 3)) == OsGetFlag35Field(0));
            if (!shown) return AsText(node);
            if (node->kind == kKindFourier) return m_.Fourier(box(0), box(1), box(2));
            return m_.InvFourier(box(0), box(1), box(2));
        }
        default:
            return Generic(node);
    }
}

RefHandle Builder::Box(ExprNode* node) {
    if (!node) return Run("");
    ExprNode* first = Arg(node, 0);
    switch (node->kind) {
        case kExprInteger:
        case kExprName:
        case kExprString:
        case kKindAns:
        case kKindUnknownSymbol:
        case 83:
        case kExprUndefined:
        case 86:
        case kExprError:
        case kKindElement:
        case kExprText:
        case kKindSymbolOp:
            return AsText(node);
        case kExprLocalBinding:
        case kKindSubstitute:
            return first ? AsText(first) : AsText(node);
        case kExprReal:
            return m_.Value(node->real);
        case kExprRational:
        case kKindDivide:
            if (ArgCount(node) < 2) return AsText(node);
            return m_.Fraction(Box(first), Box(Arg(node, 1)));
        case kExprComplex:
            return Run("\xEE\x01");
        case kExprPi:
            return Run("\xEE\x04");
        case kExprEuler:
            return Run("\xEE\x02");
        case kExprInfinity:
            return Run("\xEE\x05");
        case kExprFalse:
            return Run("FALSE");
        case kExprTrue:
            return Run("TRUE");
        case kKindDone:
            return Run("done");
        case kExprList:
            return m_.Brace(Balanced(kExprList, Args(node)));
        case kExprTimes:
        case kExprPlus:
        case kKindMinus:
            return Balanced(node->kind, Args(node));
        case kKindImplicitProduct:
            return Chain(Args(node), nullptr);
        case kExprPower:
            return Power(node);
        case kExprAbs:
            return first ? m_.Abs(Box(first)) : Generic(node);
        case kExprLog:
            if (ArgCount(node) == 2) return m_.LogBase(Box(Arg(node, 1)), Box(first));
            return Generic(node);
        case kKindFactorial:
            return Join(Box(first), Run("!"));
        case kKindPercent:
            return Join(Box(first), Run("%"));
        case kKindDegreeMark:
            return Join(Box(first), Run("\xEE\x06"));
        case kKindRadianMark:
            return Join(Box(first), Run("\xEE\x07"));
        case kExprNegate:
            return Join(Run("-"), Box(first));
        case kKindRoot:
            if (ArgCount(node) < 2) return AsText(node);
            return m_.Root(Box(first), Box(Arg(node, 1)));
        case kKindParens:
            return m_.Paren(Box(first));
        case kKindSqrt:
            return m_.Sqrt(Box(first));
        case kExprEqual:
            return Chain(Args(node), "=");
        case kExprLess:
            return Chain(Args(node), "<");
        case kExprGreater:
            return Chain(Args(node), ">");
        case kExprLessEqual:
            return Chain(Args(node), "\xEE\x12");
        case kExprGreaterEqual:
            return Chain(Args(node), "\xEE\x13");
        case kExprNotEqual:
            return Chain(Args(node), "\xEE\x11");
        case kExprAnd:
            return Chain(Args(node), " and ");
        case kExprOr:
            return Chain(Args(node), " or ");
        case kExprXor:
            return Chain(Args(node), " xor ");
        case kExprWith:
            return Chain(Args(node), "|");
        case 93:
        case 94:
        case 95: {
            RefHandle shown = Box(first);
            for (int i = 93; i <= node->kind; ++i) shown = Join(shown, Run("'"));
            return shown;
        }
        case kExprMatrix:
            return first ? Matrix(node) : Generic(node);
        case kKindHeaviside:
            return first ? m_.Heaviside(Box(first)) : Generic(node);
        case kKindDelta: {
            ExprNode* order = Arg(node, 1);
            if (ArgCount(node) == 2 && !IsInteger(order, 0))
                return m_.DeltaOrder(Box(first), Box(order));
            return first ? m_.Delta(Box(first)) : Generic(node);
        }
        case kKindGamma:
            return first ? m_.Gamma(Box(first)) : Generic(node);
        case kKindJoin:
            if (ArgCount(node) == 1) return Join(Run("\xEE\x14"), Box(first));
            return Balanced(kKindJoin, Args(node));
        case kExprCall: {
            ExprNode* list = Arg(node, 1);
            return Join(Box(first), m_.Paren(Balanced(kExprCall, Args(list))));
        }
        case kExprDiff:
        case kExprIntegral:
        case kExprLim:
        case kExprPiProduct:
        case kExprSigmaSum:
        case kExprSolve:
        case kExprPiecewise:
        case kKindLaplace:
        case kKindInvLaplace:
        case kKindFourier:
        case kKindInvFourier:
            return Template(node);
        case kExprIFunc:
            return IFunc(node);
        case kExprFinCalc:
            return FinCalc(node);
        default:
            return Generic(node);
    }
}

}  // namespace

void CasSetMathBoxMaker(CasMathBoxMaker* maker) {
    TxtGlobals().mathBoxMaker = maker;
}

CasMathBoxMaker* CasGetMathBoxMaker() {
    return TxtGlobals().mathBoxMaker;
}

RefHandle& CasTreeToMathBox(RefHandle& out, ExprNode* tree) {
    CasMathBoxMaker* const maker = CasGetMathBoxMaker();
    if (!maker) {
        out.Release();
        return out;
    }
    Builder builder(*maker);
    RefHandle box = builder.Box(tree);
    out = std::move(box);
    return out;
}

}  // namespace tl
