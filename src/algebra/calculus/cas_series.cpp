#include "algebra/calculus/cas_derivative.h"
#include "algebra/calculus/cas_limit.h"
#include "algebra/calculus/cas_series.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_combine.h"
#include "algebra/solve/cas_int16.h"

#include <cstdlib>
#include <numeric>
#include <utility>
#include <vector>


namespace tl {

namespace {

constexpr int kRetries = 8;  // raises of the order by one while a factor vanishes
constexpr int kOrderLimit = 32767;
constexpr std::uint8_t kHeaviside = 226;
constexpr std::uint8_t kDelta = 227;
constexpr std::uint8_t kSin = 21, kCos = 22, kTan = 23, kSinh = 27, kCosh = 28, kTanh = 29;
constexpr std::uint8_t kArsinh = 30, kArcosh = 31, kArtanh = 32, kFactorial = 33;

// Exponents are small rationals.
struct Q {
    long long n = 0, d = 1;
};

Q Norm(Q q) {
    if (q.d < 0) q = {-q.n, -q.d};
    const long long g = std::gcd(q.n < 0 ? -q.n : q.n, q.d);
    if (g > 1) q = {q.n / g, q.d / g};
    return q;
}
Q Add(Q a, Q b) {
    return Norm({a.n * b.d + b.n * a.d, a.d * b.d});
}
Q Mul(Q a, Q b) {
    return Norm({a.n * b.n, a.d * b.d});
}
int Cmp(Q a, Q b) {
    const long long l = a.n * b.d, r = b.n * a.d;
    return l < r ? -1 : l > r ? 1 : 0;
}
bool IsInt(Q q) {
    return q.d == 1;
}
// Truncation toward zero.
long long IntPart(Q q) {
    return q.n / q.d;
}
bool InRange(Q q) {
    return std::llabs(q.n) <= kOrderLimit && q.d <= kOrderLimit;
}

bool QFromNode(const ExprNode* t, Q* q) {
    int v = 0;
    if (CasSmallIntegerValue(t, &v)) {
        *q = {v, 1};
        return true;
    }
    if (t && t->kind == kExprRational && t->argc == 2) {
        int a = 0, b = 0;
        if (CasSmallIntegerValue(t->args.first, &a) && CasSmallIntegerValue(t->args.rest->node, &b) &&
            b != 0) {
            *q = Norm({a, b});
            return true;
        }
    }
    return false;
}

ExprNode* QNode(Q q) {
    q = Norm(q);
    if (q.d == 1) return CasIntegerFromLong(static_cast<std::int32_t>(q.n));
    return CasRational(static_cast<std::int16_t>(q.n), static_cast<std::int16_t>(q.d));
}

bool Holds(const ExprNode* t, const ExprNode* x) {
    return CasContainsSubexpr(x, t) != 0;
}

bool IsErrorish(const ExprNode* t) {
    return !t || t->kind == kExprError || CasFindErrorCode(t) != 0 ||
           CasContainsKind(t, kExprUndefined);
}

ExprNode* Tidy(ExprNode* c) {
    const int size = CasTreeSize(c);
    if (size < 200 || (size < 500 && !CasContainsKind3(c, kExprLn, kExprLog, kExprEuler)))
        c = CasExpandForTerms(c);
    return c;
}

bool LaurentAtZero(const ExprNode* e, const ExprNode* x);

struct Term {
    Q e;
    ExprNode* c;
};

// A term list with its order field; owns its coefficients.
class Series {
public:
    Series() = default;
    Series(const Series&) = delete;
    Series& operator=(const Series&) = delete;
    Series(Series&& o) noexcept : terms(std::move(o.terms)), order(o.order), exact(o.exact) {
        o.terms.clear();
    }
    Series& operator=(Series&& o) noexcept {
        Clear();
        terms = std::move(o.terms);
        o.terms.clear();
        order = o.order;
        exact = o.exact;
        return *this;
    }
    ~Series() { Clear(); }

    void Clear() {
        for (Term& t : terms) CasFreeTree(t.c);
        terms.clear();
    }
    bool Empty() const { return terms.empty(); }
    Q Lowest() const { return terms.back().e; }
    // The coefficient at e, borrowed; null when absent.
    const ExprNode* At(Q e) const {
        for (const Term& t : terms)
            if (Cmp(t.e, e) == 0) return t.c;
        return nullptr;
    }
    // Adds v (consumed) to the coefficient at e, keeping the order and no
    // zero coefficients.
    void AddAt(Q e, ExprNode* v) {
        std::size_t i = 0;
        while (i < terms.size() && Cmp(terms[i].e, e) > 0) ++i;
        if (i < terms.size() && Cmp(terms[i].e, e) == 0) {
            terms[i].c = Tidy(CasAdd(terms[i].c, v));
            if (CasIsZero(terms[i].c)) {
                CasFreeTree(terms[i].c);
                terms.erase(terms.begin() + static_cast<long>(i));
            }
            return;
        }
        v = Tidy(v);
        if (CasIsZero(v)) {
            CasFreeTree(v);
            return;
        }
        terms.insert(terms.begin() + static_cast<long>(i), Term{e, v});
    }
    void Shift(Q by) {
        for (Term& t : terms) t.e = Add(t.e, by);
    }
    // Drops the pairs above the bound.
    void Truncate(Q bound) {
        while (!terms.empty() && Cmp(terms.front().e, bound) > 0) {
            CasFreeTree(terms.front().c);
            terms.erase(terms.begin());
        }
    }
    bool HasError() const {
        for (const Term& t : terms)
            if (IsErrorish(t.c)) return true;
        return false;
    }
    // Every exponent but the lowest is an integer.
    bool IntegerAboveLowest() const {
        for (std::size_t i = 0; i + 1 < terms.size(); ++i)
            if (!IsInt(terms[i].e)) return false;
        return true;
    }

    std::vector<Term> terms;
    int order = 0;       // terms are known through this exponent
    bool exact = false;  // the order field is plus infinity
};

Series Constant(ExprNode* c) {
    Series s;
    s.exact = true;
    s.AddAt({0, 1}, c);
    return s;
}

// The Cauchy product of two lists.
Series Product(const Series& a, const Series& b) {
    Series r;
    for (const Term& s : a.terms)
        for (const Term& t : b.terms) r.AddAt(Add(s.e, t.e), CasMul(CasCopyTree(s.c), CasCopyTree(t.c)));
    return r;
}

struct Expander {
    const ExprNode* x;
    int dir;  // 0, 1 or -1
    int* sumFlag;

    bool Expand(const ExprNode* e, int n, Series* out);

    bool Laurent(const ExprNode* e, int n, Series* out);
    bool ProductRule(const ExprNode* e, int n, Series* out);
    bool SumRule(const ExprNode* e, int n, Series* out);
    bool PowerRule(const ExprNode* e, int n, Series* out);
    bool ExpRule(const ExprNode* base, const ExprNode* v, int n, Series* out);
    bool LnRule(const ExprNode* u, int n, Series* out);
    bool PowerOfSeries(const Series& w, const ExprNode* v, int count, Series* out);
    bool DerivativeRule(const ExprNode* e, int n, Series* out);
    bool SinCosRule(const ExprNode* e, int n, Series* out);
    bool Rewritten(ExprNode* e, int n, Series* out) {
        ExprNode* r = CasEvaluate(e);
        const bool ok = Expand(r, n, out);
        CasFreeTree(r);
        return ok;
    }
    // Expands with the order raised while the result is empty.
    bool ExpandNonEmpty(const ExprNode* e, int* n, Series* out) {
        if (!Expand(e, *n, out)) return false;
        for (int i = 0; i < kRetries && out->Empty() && !out->exact; ++i) {
            ++*n;
            if (!Expand(e, *n, out)) return false;
        }
        return true;
    }
};

// One term c * x^k of an expanded Laurent polynomial at 0.
bool SplitMonomial(const ExprNode* t, const ExprNode* x, Q* k, ExprNode** c) {
    *k = {0, 1};
    const auto power = [x](const ExprNode* f, Q* e) {
        if (CasTreeEqual(f, x)) {
            *e = {1, 1};
            return true;
        }
        return f->kind == kExprPower && f->argc == 2 && CasTreeEqual(f->args.first, x) &&
               QFromNode(f->args.rest->node, e) && IsInt(*e);
    };
    Q e;
    if (power(t, &e)) {
        *k = e;
        *c = CasOne();
        return true;
    }
    if (!Holds(t, x)) {
        *c = CasCopyTree(t);
        return true;
    }
    if (t->kind != kExprTimes) return false;
    ExprNode* coef = CasOne();
    for (int i = 0; i < t->argc; ++i) {
        const ExprNode* f = CasNthArg(const_cast<ExprNode*>(t), i);
        if (power(f, &e)) {
            *k = Add(*k, e);
        } else if (!Holds(f, x)) {
            coef = CasMul(coef, CasCopyTree(f));
        } else {
            CasFreeTree(coef);
            return false;
        }
    }
    *c = coef;
    return true;
}

bool Expander::Laurent(const ExprNode* e, int n, Series* out) {
    ExprNode* t = CasExpandForTerms(CasCopyTree(e));
    Series s;
    bool ok = !IsErrorish(t);
    const auto take = [&](const ExprNode* term) {
        Q k;
        ExprNode* c = nullptr;
        if (!SplitMonomial(term, x, &k, &c)) {
            ok = false;
            return;
        }
        s.AddAt(k, c);
    };
    if (ok && t->kind == kExprPlus) {
        for (int i = 0; ok && i < t->argc; ++i) take(CasNthArg(t, i));
    } else if (ok) {
        take(t);
    }
    CasFreeTree(t);
    if (!ok) return false;
    s.Truncate({n, 1});
    s.order = n;
    s.exact = !Holds(e, x);
    *out = std::move(s);
    return true;
}

bool Expander::ProductRule(const ExprNode* e, int n, Series* out) {
    ExprNode* node = const_cast<ExprNode*>(e);
    // The Laurent factors first: their lowest powers are known at once, so
    // the other factors are expanded to the order the product needs without
    // a second pass.
    std::vector<const ExprNode*> factors;
    for (int i = 0; i < node->argc; ++i)
        if (LaurentAtZero(CasNthArg(node, i), x)) factors.push_back(CasNthArg(node, i));
    for (int i = 0; i < node->argc; ++i)
        if (!LaurentAtZero(CasNthArg(node, i), x)) factors.push_back(CasNthArg(node, i));
    Series s;
    int n0 = n;
    if (!ExpandNonEmpty(factors[0], &n0, &s)) return false;
    n = std::max(n, n0);
    ExprNode* sofar = CasCopyTree(factors[0]);
    bool ok = true;
    for (std::size_t i = 1; ok && i < factors.size(); ++i) {
        const ExprNode* f = factors[i];
        const Q q = s.Empty() ? Q{0, 1} : s.Lowest();
        const Q qn = Cmp(q, {0, 1}) < 0 ? q : Q{0, 1};
        Series fs;
        if (!Expand(f, static_cast<int>(n - IntPart(qn)), &fs)) {
            ok = false;
            break;
        }
        const Q p = fs.Empty() ? Q{0, 1} : fs.Lowest();
        const Q pn = Cmp(p, {0, 1}) < 0 ? p : Q{0, 1};
        if (Cmp(pn, {0, 1}) < 0 && !Expand(sofar, static_cast<int>(n - IntPart(pn)), &s)) {
            ok = false;
            break;
        }
        Series r = Product(s, fs);
        r.Truncate({n, 1});
        r.exact = s.exact && fs.exact;
        s = std::move(r);
        sofar = CasMul(sofar, CasCopyTree(f));
    }
    CasFreeTree(sofar);
    if (!ok) return false;
    s.order = n + 1;
    *out = std::move(s);
    return true;
}

bool Expander::SumRule(const ExprNode* e, int n, Series* out) {
    *sumFlag = 1;
    Series s;
    s.exact = true;
    for (int i = 0; i < e->argc; ++i) {
        Series t;
        if (!Expand(CasNthArg(const_cast<ExprNode*>(e), i), n, &t)) return false;
        for (Term& term : t.terms) {
            s.AddAt(term.e, term.c);
            term.c = nullptr;
        }
        t.terms.clear();
        s.exact = s.exact && t.exact;
    }
    s.order = n + 1;
    *out = std::move(s);
    return true;
}

// w (a non-zero constant term) raised to v by Miller's recurrence, through
// `count` terms.
bool Expander::PowerOfSeries(const Series& w, const ExprNode* v, int count, Series* out) {
    const ExprNode* c0 = w.At({0, 1});
    if (!c0) return false;
    for (const Term& t : w.terms)
        if (!IsInt(t.e) || Cmp(t.e, {0, 1}) < 0) return false;
    if (count < 0 || count > kOrderLimit) return false;
    std::vector<ExprNode*> g;
    g.push_back(CasPow(CasCopyTree(c0), CasCopyTree(v)));
    bool ok = !IsErrorish(g[0]);
    const auto coef = [&w](int j) -> ExprNode* {
        const ExprNode* c = w.At({j, 1});
        return c ? CasCopyTree(c) : CasZero();
    };
    for (int k = 1; ok && k <= count; ++k) {
        ExprNode* sum = CasZero();
        for (int j = 1; j <= k; ++j) {
            if (!w.At({j, 1}) || CasIsZero(g[static_cast<std::size_t>(k - j)])) continue;
            // ((v + 1) j - k) c_j g_(k-j)
            ExprNode* factor =
                CasSub(CasMul(CasAdd(CasCopyTree(v), CasOne()), CasInteger(static_cast<std::int16_t>(j))),
                       CasInteger(static_cast<std::int16_t>(k)));
            sum = CasAdd(sum, CasMul(CasMul(factor, coef(j)),
                                     CasCopyTree(g[static_cast<std::size_t>(k - j)])));
        }
        ExprNode* gk = Tidy(CasDiv(sum, CasMul(CasInteger(static_cast<std::int16_t>(k)), CasCopyTree(c0))));
        ok = !IsErrorish(gk);
        g.push_back(gk);
    }
    Series s;
    for (std::size_t k = 0; k < g.size(); ++k) {
        if (ok) s.AddAt({static_cast<long long>(k), 1}, g[k]);
        else CasFreeTree(g[k]);
    }
    if (!ok) return false;
    *out = std::move(s);
    return true;
}

bool Expander::PowerRule(const ExprNode* e, int n, Series* out) {
    const ExprNode* u = e->args.first;
    const ExprNode* v = e->args.rest->node;
    if (!Holds(u, x)) return ExpRule(u, v, n, out);
    if (Holds(v, x)) {
        // u^v as e^(v ln u), taken apart directly: evaluating that power
        // would give u^v back.
        ExprNode* w = CasMul(CasCopyTree(v), CasEvaluate(CasNewNode1(kExprLn, CasCopyTree(u))));
        ExprNode* e = CasEuler();
        const bool ok = ExpRule(e, w, n, out);
        CasFreeTree(e);
        CasFreeTree(w);
        return ok;
    }
    Series us;
    if (!Expand(u, n, &us)) return false;
    Q vq;
    const bool vRational = QFromNode(v, &vq);
    if (us.Empty() && vRational && IsInt(vq) && vq.n >= 0) {
        us.order = n;
        *out = std::move(us);
        return true;
    }
    if (!CasIsNumber(v) || us.HasError() || !us.IntegerAboveLowest()) return false;
    int m = n;
    for (int i = 0; i < kRetries && (us.Empty() || (!us.At({0, 1}) && !us.At({1, 1}))); ++i)
        if (!Expand(u, ++m, &us)) return false;
    if (us.Empty()) return false;
    if (us.terms.size() == 1 && Cmp(us.Lowest(), {0, 1}) == 0) {
        ExprNode* c = CasPow(CasCopyTree(us.terms[0].c), CasCopyTree(v));
        if (IsErrorish(c)) {
            CasFreeTree(c);
            return false;
        }
        Series s = Constant(c);
        s.exact = us.exact;
        s.order = n + 1;
        *out = std::move(s);
        return true;
    }
    const Q d = us.Lowest();
    if (Cmp(d, {0, 1}) == 0) {
        if (!PowerOfSeries(us, v, n, out)) return false;
        out->Truncate({n, 1});
        out->order = n + 1;
        return true;
    }
    if (!vRational) return false;
    const Q s = Mul(d, vq);
    if (!InRange(s) || !InRange(d)) return false;
    // The leading power factored out: u = (x)^d * w with w(0) != 0.
    ExprNode* w = CasMul(CasPow(CasCopyTree(x), QNode({-d.n, d.d})), CasCopyTree(u));
    w = CasEvaluate(w);
    int m2 = static_cast<int>(n - IntPart(s));
    Series ws;
    const bool ok = ExpandNonEmpty(w, &m2, &ws);
    CasFreeTree(w);
    if (!ok || ws.Empty()) return false;
    Series r;
    if (ws.terms.size() == 1) {
        ExprNode* c = CasPow(CasCopyTree(ws.terms[0].c), CasCopyTree(v));
        if (IsErrorish(c)) {
            CasFreeTree(c);
            return false;
        }
        r.AddAt(Add(ws.terms[0].e, s), c);
    } else {
        if (!PowerOfSeries(ws, v, static_cast<int>(n - IntPart(s)), &r)) return false;
        r.Shift(s);
    }
    if (dir == -1 && vq.d != 1) {
        // One side below the point: the branch of (-h)^d taken through v.
        ExprNode* k = CasMul(CasPow(CasPow(CasMinusOne(), QNode(d)), CasCopyTree(v)),
                             CasPow(CasMinusOne(), QNode(s)));
        for (Term& t : r.terms) t.c = Tidy(CasMul(t.c, CasCopyTree(k)));
        CasFreeTree(k);
        if (r.HasError()) return false;
    }
    r.Truncate({n, 1});
    r.order = n + 1;
    *out = std::move(r);
    return true;
}

bool Expander::ExpRule(const ExprNode* base, const ExprNode* v, int n, Series* out) {
    const bool isE = base->kind == kExprEuler;
    ExprNode* lnb = isE ? CasOne() : CasEvaluate(CasNewNode1(kExprLn, CasCopyTree(base)));
    Series vs;
    if (!Expand(v, n, &vs) || vs.HasError() || !vs.IntegerAboveLowest()) {
        CasFreeTree(lnb);
        return false;
    }
    if (vs.Empty()) {
        CasFreeTree(lnb);
        *out = Constant(CasOne());
        return true;
    }
    if (Cmp(vs.Lowest(), {0, 1}) < 0 || !IsInt(vs.Lowest())) {
        CasFreeTree(lnb);
        return false;
    }
    ExprNode* g0 = CasOne();
    if (const ExprNode* v0 = vs.At({0, 1})) {
        CasFreeTree(g0);
        g0 = CasIsOne(v0) ? CasCopyTree(base) : CasPow(CasCopyTree(base), CasCopyTree(v0));
        if (IsErrorish(g0)) {
            CasFreeTree(g0);
            CasFreeTree(lnb);
            return false;
        }
        if (vs.terms.size() == 1) {
            CasFreeTree(lnb);
            *out = Constant(g0);
            return true;
        }
    }
    std::vector<ExprNode*> g{g0};
    for (int k = 1; k <= n; ++k) {
        ExprNode* sum = CasZero();
        for (int j = 1; j <= k; ++j) {
            const ExprNode* vj = vs.At({j, 1});
            if (!vj) continue;
            sum = CasAdd(sum, CasMul(CasMul(CasInteger(static_cast<std::int16_t>(j)), CasCopyTree(vj)),
                                     CasCopyTree(g[static_cast<std::size_t>(k - j)])));
        }
        if (!isE) sum = CasMul(CasCopyTree(lnb), sum);
        if (k > 1) sum = CasDiv(sum, CasInteger(static_cast<std::int16_t>(k)));
        g.push_back(Tidy(sum));
    }
    CasFreeTree(lnb);
    Series s;
    for (std::size_t k = 0; k < g.size(); ++k) s.AddAt({static_cast<long long>(k), 1}, g[k]);
    s.order = n + 1;
    *out = std::move(s);
    return true;
}

bool Expander::LnRule(const ExprNode* u, int n, Series* out) {
    Series us;
    if (!Expand(u, n, &us) || us.Empty() || us.HasError() || !us.IntegerAboveLowest()) return false;
    const ExprNode* c0 = us.At({0, 1});
    if (!c0 || Cmp(us.Lowest(), {0, 1}) != 0) return false;
    ExprNode* l0 = CasEvaluate(CasNewNode1(kExprLn, CasCopyTree(c0)));
    if (us.terms.size() == 1) {
        *out = Constant(l0);
        return true;
    }
    std::vector<ExprNode*> g{l0};
    const auto coef = [&us](int j) -> ExprNode* {
        const ExprNode* c = us.At({j, 1});
        return c ? CasCopyTree(c) : CasZero();
    };
    for (int k = 1; k <= n; ++k) {
        ExprNode* sum = CasMul(CasInteger(static_cast<std::int16_t>(k)), coef(k));
        for (int j = 1; j < k; ++j)
            sum = CasSub(sum, CasMul(CasMul(CasInteger(static_cast<std::int16_t>(j)),
                                            CasCopyTree(g[static_cast<std::size_t>(j)])),
                                     coef(k - j)));
        g.push_back(Tidy(CasDiv(sum, CasMul(CasInteger(static_cast<std::int16_t>(k)), CasCopyTree(c0)))));
    }
    Series s;
    for (std::size_t k = 0; k < g.size(); ++k) s.AddAt({static_cast<long long>(k), 1}, g[k]);
    if (s.HasError()) return false;
    s.order = n + 1;
    *out = std::move(s);
    return true;
}

// The value of a Heaviside or delta node beside the point.
ExprNode* SideValue(const ExprNode* e, const ExprNode* x, int dir) {
    return CasLimitSided(CasCopyTree(e), x, CasZero(), dir, 0);
}

bool Expander::DerivativeRule(const ExprNode* e, int n, Series* out) {
    const auto valueAt0 = [this](const ExprNode* t) -> ExprNode* {
        if (dir != 0 && (t->kind == kHeaviside || t->kind == kDelta)) return SideValue(t, x, dir);
        return CasSubstAt(CasCopyTree(t), x, CasZero());
    };
    ExprNode* v = valueAt0(e);
    if (IsErrorish(v) || CasIsUndetermined(v)) {
        CasFreeTree(v);
        return false;
    }
    Series s;
    s.AddAt({0, 1}, v);
    ExprNode* d = CasCopyTree(e);
    ExprNode* fact = CasOne();
    bool ok = true;
    for (int k = 1; k <= n; ++k) {
        d = CasDerivative(d, x);
        if (CasIsUndetermined(d) || CasContainsKind(d, kExprDiff) || IsErrorish(d)) {
            ok = false;
            break;
        }
        if (CasIsZero(d)) break;
        fact = CasMul(fact, CasInteger(static_cast<std::int16_t>(k)));
        ExprNode* dv = valueAt0(d);
        if (IsErrorish(dv) || CasIsUndetermined(dv)) {
            CasFreeTree(dv);
            ok = false;
            break;
        }
        s.AddAt({k, 1}, CasDiv(dv, CasCopyTree(fact)));
    }
    CasFreeTree(d);
    CasFreeTree(fact);
    if (!ok) return false;
    s.order = n + 1;
    *out = std::move(s);
    return true;
}

// sin u and cos u from the series of u with a constant term u0: s = sin u
// and c = cos u satisfy s' = c u' and c' = -s u', so k s_k is the sum of
// j u_j c_(k-j) and k c_k minus the sum of j u_j s_(k-j), from sin u0 and
// cos u0.
bool Expander::SinCosRule(const ExprNode* e, int n, Series* out) {
    if (n < 0) return false;
    Series us;
    if (!Expand(e->args.first, n, &us) || us.HasError() || !us.IntegerAboveLowest()) return false;
    if (!us.Empty() && Cmp(us.Lowest(), {0, 1}) < 0) return false;
    const ExprNode* u0 = us.At({0, 1});
    std::vector<ExprNode*> sv{CasEvaluate(CasNewNode1(kSin, u0 ? CasCopyTree(u0) : CasZero()))};
    std::vector<ExprNode*> cv{CasEvaluate(CasNewNode1(kCos, u0 ? CasCopyTree(u0) : CasZero()))};
    bool ok = !IsErrorish(sv[0]) && !IsErrorish(cv[0]);
    for (int k = 1; ok && k <= n; ++k) {
        ExprNode* ss = CasZero();
        ExprNode* cs = CasZero();
        for (int j = 1; j <= k; ++j) {
            const ExprNode* uj = us.At({j, 1});
            if (!uj) continue;
            ExprNode* w = CasMul(CasInteger(static_cast<std::int16_t>(j)), CasCopyTree(uj));
            const std::size_t i = static_cast<std::size_t>(k - j);
            ss = CasAdd(ss, CasMul(CasCopyTree(w), CasCopyTree(cv[i])));
            cs = CasSub(cs, CasMul(w, CasCopyTree(sv[i])));
        }
        sv.push_back(Tidy(CasDiv(ss, CasInteger(static_cast<std::int16_t>(k)))));
        cv.push_back(Tidy(CasDiv(cs, CasInteger(static_cast<std::int16_t>(k)))));
        ok = !IsErrorish(sv.back()) && !IsErrorish(cv.back());
    }
    std::vector<ExprNode*>& keep = e->kind == kSin ? sv : cv;
    std::vector<ExprNode*>& drop = e->kind == kSin ? cv : sv;
    for (ExprNode* t : drop) CasFreeTree(t);
    Series r;
    for (std::size_t k = 0; k < keep.size(); ++k) {
        if (ok) r.AddAt({static_cast<long long>(k), 1}, keep[k]);
        else CasFreeTree(keep[k]);
    }
    if (!ok) return false;
    r.order = n + 1;
    *out = std::move(r);
    return true;
}

bool Expander::Expand(const ExprNode* e, int n, Series* out) {
    CasPollBreak();
    if (n > kOrderLimit || n < -kOrderLimit) return false;
    if (!Holds(e, x)) {
        if (IsErrorish(e)) return false;
        *out = Constant(CasCopyTree(e));
        return true;
    }
    if (LaurentAtZero(e, x)) return Laurent(e, n, out);
    Series s;
    bool ok = false;
    switch (e->kind) {
        case kExprTimes: ok = ProductRule(e, n, &s); break;
        case kExprPlus: ok = SumRule(e, n, &s); break;
        case kExprPower:
            ok = e->argc == 2 && PowerRule(e, n, &s);
            break;
        case kExprAbs:
        case kFactorial: return false;
        case kExprLn: ok = LnRule(e->args.first, n, &s); break;
        case kExprLog:
            ok = Rewritten(CasDiv(CasNewNode1(kExprLn, CasCopyTree(e->args.first)),
                                  CasNewNode1(kExprLn, CasTen())),
                           n, &s);
            break;
        case kSin:
        case kCos: {
            // First order at a zero of the argument: sin u is u.
            if (e->kind == kSin && !*sumFlag && n == 1) {
                ExprNode* u0 = CasSubstAt(CasCopyTree(e->args.first), x, CasZero());
                const bool zero = CasIsZero(u0);
                CasFreeTree(u0);
                if (zero) {
                    ok = Expand(e->args.first, n, &s);
                    break;
                }
            }
            ok = SinCosRule(e, n, &s) || DerivativeRule(e, n, &s);
            break;
        }
        case kTan:
        case kTanh: {
            const std::uint8_t sk = e->kind == kTan ? kSin : kSinh;
            const std::uint8_t ck = e->kind == kTan ? kCos : kCosh;
            ok = Rewritten(CasMul(CasNewNode1(sk, CasCopyTree(e->args.first)),
                                  CasPow(CasNewNode1(ck, CasCopyTree(e->args.first)), CasMinusOne())),
                           n, &s);
            break;
        }
        case kSinh:
        case kCosh: {
            ExprNode* u = e->args.first;
            ExprNode* r = (e->kind == kSinh ? CasSub : CasAdd)(
                CasMul(CasHalf(), CasPow(CasEuler(), CasCopyTree(u))),
                CasMul(CasHalf(), CasPow(CasEuler(), CasMul(CasMinusOne(), CasCopyTree(u)))));
            ok = Rewritten(r, n, &s);
            break;
        }
        case kArsinh: {
            ExprNode* u = e->args.first;
            ok = Rewritten(CasNewNode1(kExprLn, CasAdd(CasCopyTree(u),
                                                       CasPow(CasAdd(CasOne(), CasPow(CasCopyTree(u), CasTwo())),
                                                              CasHalf()))),
                           n, &s);
            break;
        }
        case kArcosh: {
            ExprNode* u = e->args.first;
            ok = Rewritten(CasNewNode1(kExprLn, CasAdd(CasCopyTree(u),
                                                       CasMul(CasPow(CasAdd(CasCopyTree(u), CasOne()), CasHalf()),
                                                              CasPow(CasSub(CasCopyTree(u), CasOne()), CasHalf())))),
                           n, &s);
            break;
        }
        case kArtanh: {
            ExprNode* u = e->args.first;
            ok = Rewritten(CasMul(CasHalf(), CasSub(CasNewNode1(kExprLn, CasAdd(CasOne(), CasCopyTree(u))),
                                                    CasNewNode1(kExprLn, CasSub(CasOne(), CasCopyTree(u))))),
                           n, &s);
            break;
        }
        default: ok = DerivativeRule(e, n, &s); break;
    }
    if (!ok) return false;
    *out = std::move(s);
    return true;
}

ExprNode* TermListNode(const Series& s) {
    ExprNode* list = CasNewLeaf(kExprList, 0);
    for (const Term& t : s.terms) {
        ExprNode* pair = CasNewNode2Flags(kExprList, QNode(t.e), CasCopyTree(t.c));
        CasAppendArg(list, pair);
    }
    list->flags |= kExprFlagEvaluated;
    return list;
}

bool IsInfinityNode(const ExprNode* t) {
    return t && t->kind == kExprInfinity;
}

bool LaurentAtZero(const ExprNode* e, const ExprNode* x) {
    ExprNode* zero = CasZero();
    const bool r = CasIsLaurentPoly(e, x, zero);
    CasFreeTree(zero);
    return r;
}

}  // namespace

bool CasIsLaurentPoly(const ExprNode* e, const ExprNode* x, const ExprNode* a) {
    switch (e->kind) {
        case kExprInteger:
        case kExprReal:
        case kExprName:
        case kExprString:
        case kExprRational:
        case kExprComplex: return true;
        case kExprInfinity: return false;
        case kExprPlus:
        case kExprTimes:
            for (int i = 0; i < e->argc; ++i)
                if (!CasIsLaurentPoly(CasNthArg(const_cast<ExprNode*>(e), i), x, a)) return false;
            return true;
        case kExprPower: {
            const ExprNode* b = e->args.first;
            const ExprNode* v = e->args.rest->node;
            if (Holds(v, x)) return false;
            if (v->kind != kExprInteger) return !Holds(b, x);
            if (IsInfinityNode(a)) return CasTreeEqual(b, x);
            if (!CasIsNegativeNumber(v)) return CasIsLaurentPoly(b, x, a);
            if (CasIsZero(a)) return CasTreeEqual(b, x);
            ExprNode* shifted = CasSub(CasCopyTree(x), CasCopyTree(a));
            const bool same = CasTreeEqual(b, shifted);
            CasFreeTree(shifted);
            return same;
        }
        default: return !Holds(e, x);
    }
}

ExprNode* CasNewSeriesRequest(ExprNode* var, ExprNode* point, ExprNode* expr, int direction) {
    ExprNode* r = CasNewNode2Flags(kExprTaylor, CasMinusInfinity(), var);
    CasAppendArg(r, point);
    CasAppendArg(r, CasNewLeaf(kExprList, 0));
    CasAppendArg(r, expr);
    if (direction != 0) CasAppendArg(r, CasInteger(static_cast<std::int16_t>(direction)));
    r->flags |= kExprFlagEvaluated;
    return r;
}

ExprNode* CasSeriesCore(ExprNode* request, int n, int* sumFlag) {
    ExprNode* x = CasCopyTree(CasNthArg(request, kSeriesVarArg));
    ExprNode* point = CasNthArg(request, kSeriesPointArg);
    ExprNode* expr = CasCopyTree(CasNthArg(request, kSeriesExprArg));
    int dir = 0;
    if (request->argc > kSeriesDirArg) {
        const ExprNode* d = CasNthArg(request, kSeriesDirArg);
        dir = CasIsNegativeNumber(d) || CasIsMinusInfinity(d) ? -1 : 1;
    }
    if (IsInfinityNode(point)) {
        // In powers of 1/x: the point becomes 0, approached from its side.
        dir = CasIsMinusInfinity(point) ? -1 : 1;
        expr = CasSubstAt(expr, x, CasPow(CasCopyTree(x), CasMinusOne()));
        if (CasTreeSize(expr) < 200) expr = CasCombineExpr(expr);
    } else if (!CasIsZero(point)) {
        expr = CasSubstAt(expr, x, CasAdd(CasCopyTree(x), CasCopyTree(point)));
    }
    Expander ex{x, dir, sumFlag};
    Series s;
    const bool ok = !IsErrorish(expr) && ex.Expand(expr, n, &s) && !s.HasError();
    CasFreeTree(expr);
    CasFreeTree(x);
    if (!ok) {
        CasFreeTree(request);
        return CasUndetermined();
    }
    ExprNode* oldOrder = CasNthArg(request, kSeriesOrderArg);
    CasSetNthArg(request, kSeriesOrderArg,
                 s.exact ? CasPlusInfinity() : CasIntegerFromLong(s.order));
    CasFreeTree(oldOrder);
    ExprNode* oldTerms = CasNthArg(request, kSeriesTermsArg);
    CasSetNthArg(request, kSeriesTermsArg, TermListNode(s));
    CasFreeTree(oldTerms);
    return request;
}

}  // namespace tl
