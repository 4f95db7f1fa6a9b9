#include "algebra/matrix/cas_eigen_numeric.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_may_be_complex.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/matrix/cas_mat_elements.h"
#include "algebra/matrix/cas_mat_kinds.h"
#include "algebra/matrix/cas_row_reduce.h"
#include "algebra/solve/cas_compare.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

constexpr const char* kSmall = "0.000001";

// An owned value: the kernel's trees freed on every way out.
struct Value {
    ExprNode* node = nullptr;
    Value() = default;
    explicit Value(ExprNode* n) : node(n) {}
    Value(const Value& o) : node(o.node ? CasCopyTree(o.node) : nullptr) {}
    Value& operator=(Value o) {
        std::swap(node, o.node);
        return *this;
    }
    ~Value() {
        if (node) CasFreeTree(node);
    }
    ExprNode* Copy() const { return CasCopyTree(node); }
    ExprNode* Release() {
        ExprNode* n = node;
        node = nullptr;
        return n;
    }
};

Value Num(int v) {
    return Value(CasInteger(static_cast<std::int16_t>(v)));
}
// Decimal numbers (and the small integers the routines start from) take the
// kernel's number arithmetic directly; anything else its general sums and
// products, approximated.
bool Plain(const ExprNode* x) {
    if (x->kind == kExprReal || x->kind == kExprInteger) return true;
    return x->kind == kExprComplex && x->args.first->kind == kExprReal && x->args.rest->node->kind == kExprReal;
}
bool Plain(const Value& a, const Value& b) {
    return Plain(a.node) && Plain(b.node);
}
Value Decimal(ExprNode* x) {
    return Value(x->kind == kExprInteger ? CasApproximate(x) : x);
}
Value operator+(const Value& a, const Value& b) {
    if (Plain(a, b)) return Decimal(CasNumberAdd(a.Copy(), b.Copy()));
    return Value(CasApproximate(CasAdd(a.Copy(), b.Copy())));
}
Value operator-(const Value& a, const Value& b) {
    if (Plain(a, b)) return Decimal(CasNumberAdd(a.Copy(), CasNumberNegate(b.Copy())));
    return Value(CasApproximate(CasSub(a.Copy(), b.Copy())));
}
Value operator*(const Value& a, const Value& b) {
    if (Plain(a, b)) return Decimal(CasNumberMul(a.Copy(), b.Copy()));
    return Value(CasApproximate(CasMul(a.Copy(), b.Copy())));
}
Value operator/(const Value& a, const Value& b) {
    if (a.node->kind == kExprReal && b.node->kind == kExprReal && !CasRealIsZero(b.node->real)) {
        int status = 0;
        const BcdReal q = CasRealDiv(a.node->real, b.node->real, &status);
        if (status == 0) return Value(CasBcdToNode(q));
    }
    return Value(CasApproximate(CasDiv(a.Copy(), b.Copy())));
}
Value Fn(int kind, const Value& a) {
    return Value(CasApproximate(CasNewNode1Eval(kind, a.Copy())));
}
Value Sqrt(const Value& a) {
    if (a.node->kind == kExprReal && !CasRealLess(a.node->real, CasRealFromText("0"))) {
        int status = 0;
        const BcdReal root = CasRealSqrt(a.node->real, &status);
        if (status == 0) return Value(CasBcdToNode(root));
    }
    return Value(CasApproximate(CasPow(a.Copy(), CasDiv(CasInteger(1), CasInteger(2)))));
}
Value Conj(const Value& a) {
    if (a.node->kind == kExprReal) return a;
    return Fn(kExprConjg, a);
}
Value Abs(const Value& a) {
    if (a.node->kind == kExprReal) return Value(CasBcdToNode(CasRealAbs(a.node->real)));
    return Fn(kExprAbs, a);
}
Value Re(const Value& a) {
    if (a.node->kind == kExprReal) return a;
    return Fn(kExprRe, a);
}
bool IsZero(const Value& a) {
    return CasIsZeroTol(a.node, kCasTolExact) != 0;
}
// Reals compared: a > b.
bool Greater(const Value& a, const Value& b) {
    return CasCompareValues(a.node, b.node) == kCasOrderGreater;
}
Value Small() {
    static const BcdReal small = CasRealFromText(kSmall);
    return Value(CasBcdToNode(small));
}

// A square block of values, 1-based.
struct Block {
    int n = 0;
    std::vector<Value> e;
    explicit Block(int size) : n(size), e(static_cast<std::size_t>(size * size)) {
        for (Value& v : e) v = Num(0);
    }
    Value& At(int r, int c) { return e[static_cast<std::size_t>((r - 1) * n + (c - 1))]; }
    Block Sub(int from, int to) {
        Block b(to - from + 1);
        for (int r = from; r <= to; ++r)
            for (int c = from; c <= to; ++c) b.At(r - from + 1, c - from + 1) = At(r, c);
        return b;
    }
};

// The Householder vector of x and its beta: (I - beta v v*) x is a multiple
// of the first unit vector.
std::vector<Value> HouseholderVector(const std::vector<Value>& x, Value* beta) {
    Value s = Num(0);
    for (const Value& xi : x) s = s + xi * Conj(xi);
    s = Sqrt(s);
    Value p = Num(0);
    Value phase = Num(1);
    if (!IsZero(x[0])) {
        // e^(i arg x1), as x1 / |x1|.
        phase = x[0] / Abs(x[0]);
        p = x[0] + phase * s;
    }
    std::vector<Value> plus = x;
    std::vector<Value> minus = x;
    plus[0] = p;
    minus[0] = x[0] - phase * s;
    auto norm = [](const std::vector<Value>& v) {
        Value sum = Num(0);
        for (const Value& vi : v) sum = sum + vi * vi;
        return Re(sum);
    };
    const Value np = norm(plus);
    const Value nm = norm(minus);
    const bool takeMinus = Greater(nm, np);
    const Value& chosen = takeMinus ? nm : np;
    *beta = IsZero(s) || IsZero(chosen) ? Num(0) : Num(2) / chosen;
    return takeMinus ? minus : plus;
}

// Rows r1.., columns c1..c2 of h reflected from the left by (v, beta).
void ReflectLeft(Block& h, const std::vector<Value>& v, const Value& beta, int r1, int c1, int c2) {
    const int m = static_cast<int>(v.size());
    for (int j = c1; j <= c2; ++j) {
        Value p = Num(0);
        for (int k = 0; k < m; ++k) p = p + h.At(r1 + k, j) * Conj(v[static_cast<std::size_t>(k)]);
        p = beta * p;
        for (int k = 0; k < m; ++k) h.At(r1 + k, j) = h.At(r1 + k, j) - v[static_cast<std::size_t>(k)] * p;
    }
}

// Rows r1..r2, columns c1.. of h reflected from the right.
void ReflectRight(Block& h, const std::vector<Value>& v, const Value& beta, int r1, int r2, int c1) {
    const int m = static_cast<int>(v.size());
    for (int i = r1; i <= r2; ++i) {
        Value q = Num(0);
        for (int k = 0; k < m; ++k) q = q + h.At(i, c1 + k) * v[static_cast<std::size_t>(k)];
        q = beta * q;
        for (int k = 0; k < m; ++k)
            h.At(i, c1 + k) = h.At(i, c1 + k) - q * Conj(v[static_cast<std::size_t>(k)]);
    }
}

bool Negligible(const std::vector<Value>& v) {
    Value sum = Num(0);
    for (const Value& vi : v) sum = sum + vi * vi;
    return IsZero(sum);
}

void Hessenberg(Block& h) {
    const int n = h.n;
    for (int b = 1; b <= n - 2; ++b) {
        std::vector<Value> x;
        for (int r = b + 1; r <= n; ++r) x.push_back(h.At(r, b));
        Value beta;
        const std::vector<Value> v = HouseholderVector(x, &beta);
        ReflectLeft(h, v, beta, b + 1, b, n);
        ReflectRight(h, v, beta, 1, n, b + 1);
    }
    for (int r = 3; r <= n; ++r)
        for (int c = 1; c <= r - 2; ++c) h.At(r, c) = Num(0);
}

void FrancisStep(Block& h) {
    const int m = h.n;
    const Value s = h.At(m - 1, m - 1) + h.At(m, m);
    const Value p = h.At(m - 1, m - 1) * h.At(m, m) - h.At(m - 1, m) * h.At(m, m - 1);
    std::vector<Value> x{h.At(1, 1) * h.At(1, 1) + h.At(1, 2) * h.At(2, 1) - s * h.At(1, 1) + p,
                         h.At(2, 1) * (h.At(1, 1) + h.At(2, 2) - s), h.At(2, 1) * h.At(3, 2)};
    for (int i = 1; i <= m - 2; ++i) {
        Value beta;
        const std::vector<Value> v = HouseholderVector(x, &beta);
        if (!Negligible(v)) {
            ReflectLeft(h, v, beta, i, std::max(1, i - 1), m);
            ReflectRight(h, v, beta, 1, std::min(m, i + 3), i);
        }
        x = {h.At(i + 1, i), h.At(i + 2, i)};
        if (i < m - 2) x.push_back(h.At(i + 3, i));
    }
    Value beta;
    const std::vector<Value> v = HouseholderVector(x, &beta);
    if (!Negligible(v)) {
        ReflectLeft(h, v, beta, m - 1, m - 2, m);
        ReflectRight(h, v, beta, 1, m, m - 1);
    }
}

// cos, sin and r of the plane rotation taking (a, b) to (r, 0). The scale is
// the larger magnitude, so a negative entry is never lost.
void Givens(const Value& a, const Value& b, Value* c, Value* s, Value* r) {
    const Value aa = Abs(a);
    const Value ab = Abs(b);
    const Value t = Greater(ab, aa) ? ab : aa;
    if (IsZero(t)) {
        *c = Num(1);
        *s = Num(0);
        *r = Num(0);
        return;
    }
    const Value a1 = a / t;
    const Value b1 = b / t;
    const Value e = Sqrt(a1 * a1 + b1 * b1);
    *c = a1 / e;
    *s = b1 / e;
    *r = t * e;
}

// One single-shift QR step by plane rotations.
void QrShiftStep(Block& h) {
    const int n = h.n;
    const Value w = (h.At(n, n) + h.At(n - 1, n - 1) + h.At(n - 1, n) + h.At(n, n - 1)) / Num(4);
    for (int k = 1; k <= n; ++k) h.At(k, k) = h.At(k, k) - w;
    std::vector<Value> cs, sn;
    for (int k = 1; k < n; ++k) {
        Value c, s, r;
        Givens(h.At(k, k), h.At(k + 1, k), &c, &s, &r);
        for (int j = 1; j <= n; ++j) {
            const Value top = h.At(k, j);
            const Value bottom = h.At(k + 1, j);
            h.At(k, j) = c * top + s * bottom;
            h.At(k + 1, j) = c * bottom - s * top;
        }
        cs.push_back(c);
        sn.push_back(s);
    }
    for (int k = 1; k < n; ++k) {
        const Value& c = cs[static_cast<std::size_t>(k - 1)];
        const Value& s = sn[static_cast<std::size_t>(k - 1)];
        for (int i = 1; i <= n; ++i) {
            const Value left = h.At(i, k);
            const Value right = h.At(i, k + 1);
            h.At(i, k) = c * left + s * right;
            h.At(i, k + 1) = c * right - s * left;
        }
    }
    for (int k = 1; k <= n; ++k) h.At(k, k) = h.At(k, k) + w;
}

void Eigen2x2(Block& h, int a, std::vector<Value>& out) {
    const Value& p = h.At(a, a);
    const Value& q = h.At(a, a + 1);
    const Value& r = h.At(a + 1, a);
    const Value& d = h.At(a + 1, a + 1);
    const Value w = Sqrt((p - d) * (p - d) + Num(4) * q * r);
    out.push_back((p + d + w) / Num(2));
    out.push_back((p + d - w) / Num(2));
}

struct Iteration {
    std::unique_ptr<Block> active;
    std::vector<Block> pending;
    std::vector<Value> results;

    // Splits the active block where subdiagonal entries are negligible; true
    // when it shrank or vanished.
    bool Deflate() {
        Block& h = *active;
        const int size = h.n;
        std::vector<int> cuts{0};
        for (int i = 2; i <= size; ++i) {
            const Value sub = Abs(h.At(i, i - 1));
            const Value a = Abs(h.At(i, i));
            const Value b = Abs(h.At(i - 1, i - 1));
            const Value smaller = Greater(a, b) ? b : a;
            if (CasIsZeroTol(sub.node, kCasTolLoose) || Greater(Small() * smaller, sub)) {
                h.At(i, i - 1) = Num(0);
                cuts.push_back(i - 1);
            }
        }
        cuts.push_back(size);
        for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
            const int d = cuts[k];
            const int f = cuts[k + 1];
            if (f - d == 1)
                results.push_back(h.At(f, f));
            else if (f - d == 2)
                Eigen2x2(h, d + 1, results);
            else
                pending.push_back(h.Sub(d + 1, f));
        }
        if (pending.empty()) {
            active.reset();
            return true;
        }
        auto largest = pending.begin();
        for (auto it = pending.begin(); it != pending.end(); ++it)
            if (it->n > largest->n) largest = it;
        active = std::make_unique<Block>(std::move(*largest));
        pending.erase(largest);
        return active->n < size;
    }

    // One shift step when the trailing diagonal is where it started.
    void ExceptionalShift(const Block& q0) {
        Block& h = *active;
        const int n = h.n;
        auto close = [](const Value& x, const Value& y) {
            return Greater(Small(), Abs(Abs(x) - Abs(y)));
        };
        Block q = q0;
        if (close(h.At(n - 1, n - 1), q.At(1, 1)) && close(h.At(n, n), q.At(2, 2))) QrShiftStep(h);
    }
};

// The eigenvalues of the approximated matrix, unsorted; null when the
// iteration stalled.
ExprNode* QrIterate(const ExprNode* m, int n, int bound) {
    Iteration it;
    it.active = std::make_unique<Block>(n);
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) it.active->At(r, c) = Value(CasApproximate(CasMatGetElement(m, r, c)));
    Hessenberg(*it.active);
    Block q0(std::min(n, 2));
    if (n >= 2) q0 = it.active->Sub(n - 1, n);
    int counter = 1;
    bool exceptionalDone = false;
    while (counter < bound && it.active) {
        if (it.Deflate()) {
            counter = 1;
            exceptionalDone = false;
        } else if (!exceptionalDone && counter != 1) {
            it.ExceptionalShift(q0);
            exceptionalDone = true;
        }
        if (it.active) FrancisStep(*it.active);
        ++counter;
    }
    if (it.active || !it.pending.empty()) return nullptr;
    ExprNode* list = CasNewLeaf(kExprList, 0);
    for (Value& v : it.results) CasAppendArg(list, v.Release());
    return list;
}

// A real within 1E-6 of an integer, as that integer (a real); else kept.
ExprNode* SnapReal(ExprNode* x) {
    if (x->kind != kExprReal) return x;
    int status = 0;
    BcdReal nearest = CasRealFloor(CasRealAdd(x->real, CasRealFromText("0.5"), &status));
    BcdReal gap = CasRealSub(x->real, nearest, &status);
    BcdAbs(gap);
    if (BcdCompare(gap, CasRealFromText(kSmall)) != 2) return x;
    CasFreeTree(x);
    return CasBcdToNode(nearest);
}

bool BelowSmall(const ExprNode* x) {
    return x->kind == kExprReal ? CasIsZeroTol(x, kCasTolLoose) != 0 : CasIsZero(x) != 0;
}

ExprNode* CleanValue(ExprNode* x) {
    x = CasApproximate(x);
    if (x->kind != kExprComplex) return SnapReal(x);
    ExprNode* re = SnapReal(CasCopyTree(x->args.first));
    ExprNode* im = SnapReal(CasCopyTree(x->args.rest->node));
    CasFreeTree(x);
    if (BelowSmall(im)) {
        CasFreeTree(im);
        return re;
    }
    if (BelowSmall(re)) {
        CasFreeTree(re);
        re = CasBcdToNode(CasRealFromText("0"));
    }
    const BcdReal r = re->kind == kExprReal ? re->real : CasRealFromText("0");
    const BcdReal i = im->kind == kExprReal ? im->real : CasRealFromText("0");
    CasFreeTree(re);
    CasFreeTree(im);
    return CasBcdComplexToNode(r, i);
}

// Parts of a number for the ordering; false for anything else.
bool Parts(const ExprNode* x, BcdReal* re, BcdReal* im, bool* complex) {
    *complex = x->kind == kExprComplex;
    const ExprNode* r = *complex ? x->args.first : x;
    if (r->kind != kExprReal) return false;
    *re = r->real;
    *im = CasRealFromText("0");
    if (*complex) {
        if (x->args.rest->node->kind != kExprReal) return false;
        *im = x->args.rest->node->real;
    }
    return true;
}

// a must come before b in the descending order.
bool Precedes(const ExprNode* a, const ExprNode* b) {
    BcdReal ar, ai, br, bi;
    bool ac = false, bc = false;
    if (!Parts(a, &ar, &ai, &ac) || !Parts(b, &br, &bi, &bc)) return false;
    const int byReal = BcdCompare(ar, br);
    if (byReal == 4) return true;
    if (byReal == 2) return false;
    if (!ac && bc) return true;
    if (ac && !bc) return false;
    return ac && bc && BcdCompare(ai, bi) == 4;
}

struct ModeGuard {
    int complexCalc = CasComplexCalc();
    int angle = CasGetAngleMode();
    int assistant = CasGetAssistantMode();
    ModeGuard() {
        CasSetComplexCalc(1);
        CasSetAngleMode(kCasAngleRadian);
        CasSetAssistantMode(0);
    }
    ~ModeGuard() {
        CasSetComplexCalc(complexCalc);
        CasSetAngleMode(angle);
        CasSetAssistantMode(assistant);
    }
};

}  // namespace

void CasGivensRotation(const ExprNode* a, const ExprNode* b, ExprNode** c, ExprNode** s, ExprNode** r) {
    Value vc, vs, vr;
    Givens(Value(CasApproximate(CasCopyTree(a))), Value(CasApproximate(CasCopyTree(b))), &vc, &vs, &vr);
    *c = CasApproximate(vc.Release());
    *s = CasApproximate(vs.Release());
    *r = CasApproximate(vr.Release());
}

ExprNode* CasCleanNumericList(ExprNode* list) {
    for (int i = 0; i < list->argc; ++i) CasSetNthArg(list, i, CleanValue(CasNthArg(list, i)));
    return list;
}

ExprNode* CasSortEigenvalues(ExprNode* list) {
    std::vector<ExprNode*> items;
    for (int i = 0; i < list->argc; ++i) items.push_back(CasNthArg(list, i));
    std::stable_sort(items.begin(), items.end(), Precedes);
    for (int i = 0; i < list->argc; ++i) CasSetNthArg(list, i, items[static_cast<std::size_t>(i)]);
    return list;
}

ExprNode* CasEigenValuesNumeric(const ExprNode* m, int n, int bound) {
    const bool ownsComplex = CasComplexCalc() == 0;
    ExprNode* values = nullptr;
    {
        ModeGuard guard;
        values = QrIterate(m, n, bound);
        if (values) values = CasCleanNumericList(values);
    }
    if (!values) return CasError(kCasCantSolve);
    if (ownsComplex && CasMayBeComplex(values)) {
        CasFreeTree(values);
        return CasError(kCasNonReal);
    }
    return CasSortEigenvalues(values);
}

}  // namespace tl
