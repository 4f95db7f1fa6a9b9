#include "algebra/solve/cas_conics_form.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_output.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_equation_diff.h"

namespace tl {

namespace {

// An owned, evaluated tree with value semantics, so that the conic formulas
// read as arithmetic.
class Num {
public:
    Num() = default;
    explicit Num(ExprNode* tree) : tree_(tree) {}
    Num(int value) : tree_(CasIntegerFromLong(value)) {}  // NOLINT: numbers read as numbers
    Num(const Num& other) : tree_(other.tree_ ? CasCopyTree(other.tree_) : nullptr) {}
    Num(Num&& other) noexcept : tree_(std::exchange(other.tree_, nullptr)) {}
    Num& operator=(Num other) noexcept {
        std::swap(tree_, other.tree_);
        return *this;
    }
    ~Num() {
        if (tree_) CasFreeTree(tree_);
    }
    const ExprNode* get() const { return tree_; }
    ExprNode* Copy() const { return CasCopyTree(tree_); }
    ExprNode* Release() { return std::exchange(tree_, nullptr); }

    friend Num operator+(const Num& a, const Num& b) { return Num(CasAdd(a.Copy(), b.Copy())); }
    friend Num operator-(const Num& a, const Num& b) { return Num(CasSub(a.Copy(), b.Copy())); }
    friend Num operator*(const Num& a, const Num& b) { return Num(CasMul(a.Copy(), b.Copy())); }
    friend Num operator/(const Num& a, const Num& b) { return Num(CasDiv(a.Copy(), b.Copy())); }
    Num operator-() const { return Num(0) - *this; }

private:
    ExprNode* tree_ = nullptr;
};

Num Square(const Num& a) { return a * a; }
Num Sqrt(const Num& a) { return Num(CasPow(a.Copy(), CasDiv(CasInteger(1), CasInteger(2)))); }
Num Call(int kind, const Num& a) { return Num(CasEvaluate(CasNewNode1(kind, a.Copy()))); }

constexpr int kKindCos = 22;
constexpr int kKindTan = 23;

int Sign(const Num& a) { return CasSign(a.get()); }
bool IsZero(const Num& a) { return Sign(a) == kCasSignZero; }
bool IsPositive(const Num& a) { return Sign(a) == kCasSignPositive; }
bool IsNegative(const Num& a) { return Sign(a) == kCasSignNegative; }

// The linear text of a tree as the result writer gives it.
std::string Text(const Num& a) {
    const int size = CasTextBufferSize();
    std::vector<char> buffer(std::size_t(size > 0 ? size : 4096) + 1, '\0');
    const auto writer = CasGetServices().text.treeToText;
    if (!writer) return {};
    CasSetOutCount(0);
    ExprNode* copy = a.Copy();
    writer(copy, buffer.data());
    CasFreeTree(copy);
    CasSetOutCount(0);
    return std::string(buffer.data());
}

constexpr const char* kTimes = "\xEE\x92";

// A factor's text in parentheses unless it is a whole number or a name.
std::string Factor(const Num& a) {
    const std::string t = Text(a);
    if (a.get()->kind == kExprInteger || a.get()->kind == kExprName) return t;
    return "(" + t + ")";
}

// Appends sign and term: coef * body, a coefficient 1 left out; zero terms
// are skipped.
void AppendTerm(std::string& out, const Num& coef, const std::string& body) {
    if (IsZero(coef)) return;
    const bool negative = IsNegative(coef);
    const Num size = negative ? -coef : coef;
    if (negative) {
        out += "-";
    } else if (!out.empty()) {
        out += "+";
    }
    if (body.empty()) {
        out += size.get()->kind == kExprInteger ? Text(size) : Factor(size);
    } else if (CasIsOne(size.get())) {
        out += body;
    } else {
        out += Factor(size) + kTimes + body;
    }
}

// "x", or "(x-h)" with the sign of h written out.
std::string Shifted(const std::string& var, const Num& h) {
    if (IsZero(h)) return var;
    if (IsNegative(h)) return "(" + var + "+" + Text(-h) + ")";
    return "(" + var + "-" + Text(h) + ")";
}

// "(x-h)^2", divided by d unless d is 1.
std::string SquareOver(const std::string& var, const Num& h, const Num& d) {
    std::string out = Shifted(var, h) + "^2";
    if (!CasIsOne(d.get())) out += "/" + Factor(d);
    return out;
}

struct Conic {
    Num a, b, c, d, e, f;
};

Num Determinant(const Conic& q) {
    // det [[A, B/2, D/2], [B/2, C, E/2], [D/2, E/2, F]], times 4.
    return Num(4) * q.a * q.c * q.f + q.b * q.d * q.e - q.a * Square(q.e) - q.c * Square(q.d) -
           q.f * Square(q.b);
}

Num Discriminant(const Conic& q) { return Square(q.b) - Num(4) * q.a * q.c; }

// The conic kind; see the header.
int Classify(const Conic& q) {
    if (IsZero(q.a) && IsZero(q.b) && IsZero(q.c)) {
        if (!IsZero(q.e)) return 14;
        return IsZero(q.d) ? 0 : 15;
    }
    const Num disc = Discriminant(q);
    const Num det = Determinant(q);
    if (IsZero(det)) {
        if (IsPositive(disc)) return 17;
        if (IsNegative(disc)) return 0;
        // Parallel or coincident lines, or none.
        const Num rest = IsZero(q.c) ? Square(q.d) - Num(4) * q.a * q.f
                                     : Square(q.e) - Num(4) * q.c * q.f;
        return IsNegative(rest) ? 0 : 17;
    }
    if (IsNegative(disc)) {
        if (!IsNegative((q.a + q.c) * det)) return 0;  // no real points
        if (!IsZero(q.b)) return 10;
        return IsZero(q.a - q.c) ? 7 : 9;
    }
    if (IsZero(disc)) {
        if (!IsZero(q.b)) return 6;
        return IsZero(q.a) ? 3 : 5;
    }
    if (!IsZero(q.b)) return 13;
    // A*(x-h)^2 + C*(y-k)^2 = R with R = -det/(4AC): left-right when R/A > 0.
    const Num r = -det / (Num(4) * q.a * q.c);
    return IsPositive(r / q.a) ? 11 : 12;
}

// Centre (h, k) and right side R of A*(x-h)^2 + C*(y-k)^2 = R (B = 0).
struct Centred {
    Num h, k, r;
};
Centred Complete(const Conic& q) {
    Num h = IsZero(q.a) ? Num(0) : -q.d / (Num(2) * q.a);
    Num k = IsZero(q.c) ? Num(0) : -q.e / (Num(2) * q.c);
    Num r = q.a * Square(h) + q.c * Square(k) - q.f;
    return {h, k, r};
}

std::string GeneralForm(const Conic& q, const std::string& x, const std::string& y) {
    std::string out;
    AppendTerm(out, q.a, x + "^2");
    AppendTerm(out, q.b, x + kTimes + y);
    AppendTerm(out, q.c, y + "^2");
    AppendTerm(out, q.d, x);
    AppendTerm(out, q.e, y);
    AppendTerm(out, q.f, "");
    return (out.empty() ? "0" : out) + "=0";
}

// The equation in form `code`, or empty when the conic has no such form.
std::string StandardForm(const Conic& q, int kind, int code, const std::string& x,
                         const std::string& y) {
    if (code == 1 || (code == 8 && kind == 7)) return GeneralForm(q, x, y);
    if ((code == 2 || code == 3) && kind == 3) {
        // x = a*y^2 + b*y + c
        const Num a = -q.c / q.d, b = -q.e / q.d, c = -q.f / q.d;
        std::string out = x + "=";
        std::string right;
        if (code == 3) {
            AppendTerm(right, a, y + "^2");
            AppendTerm(right, b, y);
            AppendTerm(right, c, "");
        } else {
            const Num k = -b / (Num(2) * a), h = c - Square(b) / (Num(4) * a);
            AppendTerm(right, a, Shifted(y, k) + "^2");
            AppendTerm(right, h, "");
        }
        return out + right;
    }
    if ((code == 4 || code == 5) && kind == 5) {
        const Num a = -q.a / q.e, b = -q.d / q.e, c = -q.f / q.e;
        std::string right;
        if (code == 5) {
            AppendTerm(right, a, x + "^2");
            AppendTerm(right, b, x);
            AppendTerm(right, c, "");
        } else {
            const Num h = -b / (Num(2) * a), k = c - Square(b) / (Num(4) * a);
            AppendTerm(right, a, Shifted(x, h) + "^2");
            AppendTerm(right, k, "");
        }
        return y + "=" + right;
    }
    const Centred s = Complete(q);
    if (code == 7 && kind == 7) {
        return Shifted(x, s.h) + "^2+" + Shifted(y, s.k) + "^2=" + Text(s.r / q.a);
    }
    if (code == 9 && kind == 9) {
        return SquareOver(x, s.h, s.r / q.a) + "+" + SquareOver(y, s.k, s.r / q.c) + "=1";
    }
    if (code == 11 && kind == 11) {
        return SquareOver(x, s.h, s.r / q.a) + "-" + SquareOver(y, s.k, -s.r / q.c) + "=1";
    }
    if (code == 12 && kind == 12) {
        return SquareOver(y, s.k, s.r / q.c) + "-" + SquareOver(x, s.h, -s.r / q.a) + "=1";
    }
    return {};
}

// Marks a parsed tree as a result, sums in the order written, so that it is
// shown as it was written.
void MarkShown(ExprNode* tree) {
    tree->flags |= kExprFlagEvaluated;
    if (tree->kind == kExprPlus) tree->flags |= kExprFlagKeepOrder;
    if (!CasHasArgs(tree)) return;
    MarkShown(tree->args.first);
    for (ArgCell* cell = tree->args.rest; cell; cell = cell->next) MarkShown(cell->node);
}

// The tree of an equation written as display text, kept as written; null
// when it does not read. The kernel text buffer is given back as it was.
ExprNode* WrittenEquation(const std::string& text) {
    const CasTextServices& services = CasGetServices().text;
    char* buffer = CasTextBuffer();
    if (!services.parseExpr || !services.textToTokens || !buffer ||
        text.size() + 1 > std::size_t(kCasTextBufferSize))
        return nullptr;
    std::vector<char> tokens(std::size_t(kCasTextBufferSize), '\0');
    int length = 0, position = 0;
    if (services.textToTokens(text.c_str(), tokens.data(), &length, &position) != 0 || length < 0 ||
        length >= kCasTextBufferSize)
        return nullptr;
    std::vector<char> saved(buffer, buffer + kCasTextBufferSize);
    std::memcpy(buffer, tokens.data(), std::size_t(length));
    buffer[length] = 0;
    int status = 0;
    ExprNode* tree = services.parseExpr(&status);
    std::memcpy(buffer, saved.data(), saved.size());
    if (status != 0 || !tree) {
        if (tree) CasFreeTree(tree);
        return nullptr;
    }
    MarkShown(tree);
    return tree;
}

ExprNode* Equation(ExprNode* name, const Num& value) {
    ExprNode* eq = CasNewNode2(kExprEqual, name, value.Copy());
    eq->flags |= kExprFlagEvaluated;
    return eq;
}

ExprNode* ListOf(std::vector<ExprNode*> items) {
    ExprNode* list = CasNewLeaf(kExprList, 0);
    for (ExprNode* item : items) CasAppendArg(list, item);
    list->flags |= kExprFlagEvaluated;
    return list;
}

// x and y in t for an axis-parallel conic (B = 0) of kind 7, 9, 11 or 12;
// empty when its kind does not fit.
bool AxisParametric(const Conic& q, int kind, const Num& t, Num& x, Num& y) {
    const Centred s = Complete(q);
    const Num rx = s.r / q.a;
    const Num ry = s.r / q.c;
    const Num cosT = Call(kKindCos, t);
    if (kind == 7 || kind == 9) {
        const Num sinT = Call(21, t);
        x = s.h + Sqrt(rx) * cosT;
        y = s.k + Sqrt(ry) * sinT;
        return true;
    }
    const Num tanT = Call(kKindTan, t);
    if (kind == 11) {
        x = s.h + Sqrt(rx) / cosT;
        y = s.k + Sqrt(-ry) * tanT;
        return true;
    }
    if (kind == 12) {
        x = s.h + Sqrt(-rx) * tanT;
        y = s.k + Sqrt(ry) / cosT;
        return true;
    }
    return false;
}

// The drawing equations of a conic of `kind`: a list of equations.
ExprNode* DrawingForms(const Conic& q, int kind, const ExprNode* xName, const ExprNode* yName) {
    const Num x(CasCopyTree(xName)), y(CasCopyTree(yName));
    auto xEq = [&](const Num& v) { return Equation(CasCopyTree(xName), v); };
    auto yEq = [&](const Num& v) { return Equation(CasCopyTree(yName), v); };
    switch (kind) {
        case 2:
        case 3:
            if (IsZero(q.d)) break;
            return ListOf({xEq(-(q.c * Square(y) + q.e * y + q.f) / q.d)});
        case 4:
        case 5:
        case 14:
        case 16:
            if (IsZero(q.e)) break;
            return ListOf({yEq(-(q.a * Square(x) + q.d * x + q.f) / q.e)});
        case 15:
            if (IsZero(q.d)) break;
            return ListOf({xEq(-q.f / q.d)});
        case 17: {
            if (IsZero(q.a) && IsZero(q.c)) {
                // (B*x + E)*(B*y + D) = D*E - B*F, which is 0 here.
                if (IsZero(q.b)) break;
                return ListOf({xEq(-q.e / q.b), yEq(-q.d / q.b)});
            }
            // Solved in y (or in x when y^2 is missing): the discriminant is
            // the square of p*x + r.
            const bool inY = !IsZero(q.c);
            const Num& lead = inY ? q.c : q.a;
            const Num& cross = q.b;
            const Num& linOwn = inY ? q.e : q.d;      // the solved variable's own term
            const Num& other2 = inY ? q.a : q.c;      // the other variable squared
            const Num& otherLin = inY ? q.d : q.e;    // the other variable alone
            const Num& v = inY ? x : y;
            const Num p = Sqrt(Square(cross) - Num(4) * lead * other2);
            Num r = Sqrt(Square(linOwn) - Num(4) * lead * q.f);
            // 2*p*r must equal 2*B*E - 4*C*D (solved in y).
            const Num middle = Num(2) * cross * linOwn - Num(4) * lead * otherLin;
            if (!IsZero(p) && Sign(middle) != Sign(p * r)) r = -r;
            const Num base = -(cross * v + linOwn);
            const Num root = p * v + r;
            const Num two = Num(2) * lead;
            const Num first = (base - root) / two, second = (base + root) / two;
            if (inY) return ListOf({yEq(first), yEq(second)});
            return ListOf({xEq(first), xEq(second)});
        }
        default:
            break;
    }
    if (kind < 6 || kind > 13) return nullptr;
    const Num t(CasNewName("t"));
    Num px, py;
    if (IsZero(q.b)) {
        if (!AxisParametric(q, kind, t, px, py)) return nullptr;
        return ListOf({xEq(px), yEq(py)});
    }
    // Turned by theta with tan(2*theta) = B/(A - C), written through square
    // roots: cos(2*theta) = (A - C)/sqrt((A - C)^2 + B^2), 2*theta in (0, pi).
    const Num amc = q.a - q.c;
    const Num hyp = Sqrt(Square(amc) + Square(q.b));
    const Num cos2 = amc / hyp;
    Num cs = Sqrt((Num(1) + cos2) / Num(2));
    Num sn = Sqrt((Num(1) - cos2) / Num(2));
    if (IsNegative(q.b)) sn = -sn;
    // Coefficients in the turned axes (x = u*cs - w*sn, y = u*sn + w*cs).
    Conic r{q.a * Square(cs) + q.b * sn * cs + q.c * Square(sn),
            Num(0),
            q.a * Square(sn) - q.b * sn * cs + q.c * Square(cs),
            q.d * cs + q.e * sn,
            -(q.d * sn) + q.e * cs,
            q.f};
    Num u, w;
    if (kind == 6) {
        // One of the turned squares vanishes; the smaller one is it.
        const bool uFree =
            CasCompareNumeric(Square(r.a).Release(), Square(r.c).Release(), 1) == kCasOrderGreater;
        if (uFree) {
            if (IsZero(r.e)) return nullptr;
            u = t;
            w = -(r.a * Square(t) + r.d * t + r.f) / r.e;
        } else {
            if (IsZero(r.d)) return nullptr;
            w = t;
            u = -(r.c * Square(t) + r.e * t + r.f) / r.d;
        }
    } else {
        int turned = 9;
        if (kind == 13) {
            const Centred s = Complete(r);
            turned = IsPositive(s.r / r.a) ? 11 : 12;
        }
        if (!AxisParametric(r, turned, t, u, w)) return nullptr;
    }
    return ListOf({xEq(u * cs - w * sn), yEq(u * sn + w * cs)});
}

// Reads a numeric coefficient; false when it holds a name or an error.
bool IsNumericCoefficient(const Num& a) {
    return a.get() && !CasContainsKind(a.get(), kExprName) &&
           !CasContainsKind(a.get(), kExprError) && Sign(a) != kCasUndecided;
}

// f at (x, y) = (u, v), evaluated.
Num At(const Num& f, const ExprNode* xName, const ExprNode* yName, int u, int v) {
    ExprNode* list = ListOf({CasNewNode2(kExprEqual, CasCopyTree(xName), CasIntegerFromLong(u)),
                             CasNewNode2(kExprEqual, CasCopyTree(yName), CasIntegerFromLong(v))});
    return Num(CasSubstituteList(f.Copy(), list));
}

// The coefficients of expanded f; false when f is no polynomial of degree 2
// at most in x and y with numeric coefficients.
bool ReadCoefficients(const Num& f, const ExprNode* xName, const ExprNode* yName, Conic& q) {
    const Num f00 = At(f, xName, yName, 0, 0);
    const Num f10 = At(f, xName, yName, 1, 0), fm0 = At(f, xName, yName, -1, 0);
    const Num f01 = At(f, xName, yName, 0, 1), f0m = At(f, xName, yName, 0, -1);
    const Num f11 = At(f, xName, yName, 1, 1);
    const Num half = Num(1) / Num(2);
    q.f = f00;
    q.d = (f10 - fm0) * half;
    q.a = (f10 + fm0) * half - f00;
    q.e = (f01 - f0m) * half;
    q.c = (f01 + f0m) * half - f00;
    q.b = f11 - q.a - q.c - q.d - q.e - q.f;
    for (const Num* n : {&q.a, &q.b, &q.c, &q.d, &q.e, &q.f})
        if (!IsNumericCoefficient(*n)) return false;
    // The six values must give f back exactly.
    const Num x(CasCopyTree(xName)), y(CasCopyTree(yName));
    const Num rebuilt = q.a * Square(x) + q.b * x * y + q.c * Square(y) + q.d * x + q.e * y + q.f;
    const Num rest(CasExpandFull(CasSub(f.Copy(), rebuilt.Copy())));
    return rest.get() && CasIsZero(rest.get());
}

// The small non-negative integer an argument holds, or -1.
int SmallInteger(const ExprNode* n) {
    for (int k = 0; k <= 40; ++k)
        if (CasIsIntegerN(n, k)) return k;
    return -1;
}

}  // namespace

ExprNode* CasFnConicsForm(ExprNode* node) {
    if (!node || node->argc < 2 || !CasHasArgs(node))
        return CasFreeAndError(node, kCasArgumentCount);
    const ExprNode* first = node->args.first;
    const int code = SmallInteger(CasNthArg(node, 1));
    // The parser appends the variable names x and y.
    ExprNode* xArg = node->argc >= 3 ? CasNthArg(node, 2) : nullptr;
    ExprNode* yArg = node->argc >= 4 ? CasNthArg(node, 3) : nullptr;
    const Num xName(xArg && xArg->kind == kExprName ? CasCopyTree(xArg) : CasNameX());
    const Num yName(yArg && yArg->kind == kExprName ? CasCopyTree(yArg) : CasNameY());
    if (code < 0 || code > 34 || (code >= 13 && code < 17))
        return CasAttachError(node, kCasWrongArgumentType);

    if (code >= 17) {
        // The coefficient list and the kind + 17.
        if (first->kind != kExprList || first->argc != 6)
            return CasAttachError(node, kCasWrongArgumentType);
        Conic q;
        Num* slots[] = {&q.a, &q.b, &q.c, &q.d, &q.e, &q.f};
        for (int k = 0; k < 6; ++k) {
            *slots[k] = Num(CasCopyTree(CasNthArg(const_cast<ExprNode*>(first), k)));
            if (!IsNumericCoefficient(*slots[k]))
                return CasAttachError(node, kCasWrongArgumentType);
        }
        ExprNode* forms = DrawingForms(q, code - 17, xName.get(), yName.get());
        if (!forms) return CasAttachError(node, kCasWrongArgumentType);
        CasFreeTree(node);
        return forms;
    }

    const Num equation(CasCopyTree(first));
    const Num f(CasExpandFull(CasEquationToDiff(equation.Copy())));
    Conic q;
    if (!f.get() || CasContainsKind(f.get(), kExprError) ||
        !ReadCoefficients(f, xName.get(), yName.get(), q))
        return CasAttachError(node, kCasWrongArgumentType);
    // The first non-zero of A, B, C positive.
    for (const Num* lead : {&q.a, &q.b, &q.c, &q.d, &q.e, &q.f}) {
        if (IsZero(*lead)) continue;
        if (IsNegative(*lead)) {
            for (Num* n : {&q.a, &q.b, &q.c, &q.d, &q.e, &q.f}) *n = -*n;
        }
        break;
    }
    const int kind = Classify(q);
    ExprNode* shown = nullptr;
    if (code == 0) {
        shown = equation.Copy();
    } else {
        const std::string form = StandardForm(q, kind, code, Text(xName), Text(yName));
        if (!form.empty()) shown = WrittenEquation(form);
    }
    // Without the form asked for, the list ends after the kind.
    std::vector<ExprNode*> items{q.a.Copy(), q.b.Copy(), q.c.Copy(), q.d.Copy(),
                                 q.e.Copy(), q.f.Copy(), CasIntegerFromLong(kind)};
    if (shown) items.push_back(shown);
    ExprNode* list = ListOf(items);
    CasFreeTree(node);
    return list;
}

}  // namespace tl
