#include "algebra/kernel/cas_partial_linear.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_tree_order.h"

namespace tl {

namespace {

// A reduced fraction with a positive denominator; `ok` turns false for good
// once a step overflows, and the caller falls back to the general split.
struct Ratio {
    std::int64_t num = 0;
    std::int64_t den = 1;
};

class Arith {
public:
    bool ok = true;

    Ratio Make(std::int64_t n, std::int64_t d) {
        if (d == 0 || n == INT64_MIN || d == INT64_MIN) {
            ok = false;
            return {};
        }
        if (d < 0) {
            if (!Negate(&n) || !Negate(&d)) return {};
        }
        const std::int64_t g = std::gcd(n, d);
        return {n / g, d / g};
    }
    Ratio Add(Ratio a, Ratio b) {
        const std::int64_t g = std::gcd(a.den, b.den);
        std::int64_t x = 0, y = 0, n = 0, d = 0;
        if (!Mul(a.num, b.den / g, &x) || !Mul(b.num, a.den / g, &y) || !Sum(x, y, &n) ||
            !Mul(a.den / g, b.den, &d))
            return {};
        return Make(n, d);
    }
    Ratio Sub(Ratio a, Ratio b) {
        if (!Negate(&b.num)) return {};
        return Add(a, b);
    }
    Ratio Times(Ratio a, Ratio b) {
        const std::int64_t g1 = std::gcd(a.num, b.den);
        const std::int64_t g2 = std::gcd(b.num, a.den);
        std::int64_t n = 0, d = 0;
        if (!Mul(a.num / g1, b.num / g2, &n) || !Mul(a.den / g2, b.den / g1, &d))
            return {};
        return Make(n, d);
    }
    Ratio Over(Ratio a, Ratio b) {
        if (b.num == 0) {
            ok = false;
            return {};
        }
        return Times(a, Make(b.den, b.num));
    }

private:
    bool Mul(std::int64_t a, std::int64_t b, std::int64_t* out) {
        if (__builtin_mul_overflow(a, b, out)) ok = false;
        return ok;
    }
    bool Sum(std::int64_t a, std::int64_t b, std::int64_t* out) {
        if (__builtin_add_overflow(a, b, out)) ok = false;
        return ok;
    }
    bool Negate(std::int64_t* a) {
        if (*a == INT64_MIN) ok = false;
        *a = -*a;
        return ok;
    }
};

using Poly = std::vector<Ratio>;  // coefficient of v^i at i

constexpr int kLargestDegree = 16;

bool SmallInteger(const ExprNode* n, std::int64_t* out) {
    if (n->kind != kExprInteger || n->integer->length > 3) return false;
    *out = CasBigToInt32(n->integer);
    return true;
}

Poly Trimmed(Poly p) {
    while (p.size() > 1 && p.back().num == 0) p.pop_back();
    return p;
}

Poly PolyAdd(Arith& a, const Poly& x, const Poly& y) {
    Poly out(std::max(x.size(), y.size()));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = a.Add(i < x.size() ? x[i] : Ratio{}, i < y.size() ? y[i] : Ratio{});
    return Trimmed(out);
}

Poly PolyMul(Arith& a, const Poly& x, const Poly& y) {
    Poly out(x.size() + y.size() - 1);
    for (std::size_t i = 0; i < x.size(); ++i)
        for (std::size_t j = 0; j < y.size(); ++j) out[i + j] = a.Add(out[i + j], a.Times(x[i], y[j]));
    return Trimmed(out);
}

// The coefficients of t in v; false for anything but a polynomial in v with
// rational coefficients of modest degree.
bool PolyOf(Arith& a, const ExprNode* t, const ExprNode* v, Poly* out) {
    std::int64_t n = 0, d = 0;
    switch (t->kind) {
        case kExprInteger:
            if (!SmallInteger(t, &n)) return false;
            *out = {Ratio{n, 1}};
            return true;
        case kExprRational:
            if (!SmallInteger(t->args.first, &n) || !SmallInteger(t->args.rest->node, &d))
                return false;
            *out = {a.Make(n, d)};
            return a.ok;
        case kExprPlus:
        case kExprTimes: {
            *out = {Ratio{t->kind == kExprTimes ? 1 : 0, 1}};
            for (int i = 0; i < t->argc; ++i) {
                Poly p;
                if (!PolyOf(a, CasNthArg(const_cast<ExprNode*>(t), i), v, &p)) return false;
                *out = t->kind == kExprPlus ? PolyAdd(a, *out, p) : PolyMul(a, *out, p);
                if (!a.ok || static_cast<int>(out->size()) > kLargestDegree + 1) return false;
            }
            return true;
        }
        case kExprPower: {
            if (!t->args.rest || !SmallInteger(t->args.rest->node, &n) || n < 1 ||
                n > kLargestDegree)
                return false;
            Poly base;
            if (!PolyOf(a, t->args.first, v, &base)) return false;
            *out = {Ratio{1, 1}};
            for (std::int64_t i = 0; i < n; ++i) *out = PolyMul(a, *out, base);
            return a.ok && static_cast<int>(out->size()) <= kLargestDegree + 1;
        }
        default:
            if (CasTreeCompare(t, v) != 0) return false;
            *out = {Ratio{}, Ratio{1, 1}};
            return true;
    }
}

// p(t + x0) in t.
Poly Shifted(Arith& a, Poly p, Ratio x0) {
    const std::size_t n = p.size();
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = n - 1; j > i; --j) p[j - 1] = a.Add(p[j - 1], a.Times(x0, p[j]));
    return p;
}

ExprNode* NumberNode(std::int64_t n) {
    if (n >= INT32_MIN && n <= INT32_MAX) return CasIntegerFromLong(static_cast<std::int32_t>(n));
    return n < 0 ? CasMul(CasIntegerFromLong(-1), CasIntegerFromText(std::to_string(-n).c_str()))
                 : CasIntegerFromText(std::to_string(n).c_str());
}

struct Factor {
    const ExprNode* base;
    std::int64_t power;
    Poly poly;  // of the base, degree 1
};

}  // namespace

bool CasLinearPartialTerms(const ExprNode* r, const ExprNode* c, const ExprNode* factors,
                           const ExprNode* v, std::vector<ExprNode*>* terms) {
    Arith a;
    Poly numerator, constant;
    if (!PolyOf(a, r, v, &numerator) || !PolyOf(a, c, v, &constant) || constant.size() != 1 ||
        constant[0].num == 0)
        return false;
    std::vector<Factor> list;
    for (int i = 0; i < factors->argc; ++i) {
        const ExprNode* f = CasNthArg(const_cast<ExprNode*>(factors), i);
        Factor one{f, 1, {}};
        if (f->kind == kExprPower) {
            one.base = f->args.first;
            if (!f->args.rest || !SmallInteger(f->args.rest->node, &one.power) || one.power < 1 ||
                one.power > kLargestDegree)
                return false;
        }
        if (!PolyOf(a, one.base, v, &one.poly) || one.poly.size() != 2) return false;
        list.push_back(one);
    }
    std::size_t degree = 0;
    for (const Factor& f : list) degree += static_cast<std::size_t>(f.power);
    if (numerator.size() > degree) return false;  // not a proper fraction
    std::vector<Ratio> coefficients;  // for each factor, of B^-1 .. B^-k
    for (std::size_t i = 0; i < list.size(); ++i) {
        // r/(c F) = G/B^k with G = r/(c times the other factors), and with
        // B = p(v - x0) the part over B^j is g_(k-j) p^(j-k) where the g
        // are G's Taylor coefficients at x0.
        const Ratio p = list[i].poly[1];
        const Ratio x0 = a.Over(a.Sub(Ratio{}, list[i].poly[0]), p);
        Poly rest = constant;
        for (std::size_t l = 0; l < list.size(); ++l)
            for (std::int64_t e = 0; l != i && e < list[l].power; ++e)
                rest = PolyMul(a, rest, list[l].poly);
        const Poly n = Shifted(a, numerator, x0);
        const Poly h = Shifted(a, rest, x0);
        if (!a.ok || h[0].num == 0) return false;
        const std::int64_t k = list[i].power;
        std::vector<Ratio> g(k);
        for (std::int64_t s = 0; s < k; ++s) {
            Ratio sum = s < static_cast<std::int64_t>(n.size()) ? n[s] : Ratio{};
            for (std::int64_t u = 1; u <= s; ++u)
                if (u < static_cast<std::int64_t>(h.size())) sum = a.Sub(sum, a.Times(h[u], g[s - u]));
            g[s] = a.Over(sum, h[0]);
        }
        for (std::int64_t j = 1; j <= k; ++j) {
            Ratio scale{1, 1};
            for (std::int64_t e = j; e < k; ++e) scale = a.Over(scale, p);
            coefficients.push_back(a.Times(g[k - j], scale));
        }
        if (!a.ok) return false;
    }
    std::size_t next = 0;
    for (const Factor& f : list) {
        for (std::int64_t j = 1; j <= f.power; ++j) {
            const Ratio q = coefficients[next++];
            if (q.num == 0) continue;
            // Built as the general split builds it: the factor's power
            // evaluated (the factoring may hand its factors over as they
            // came), then the number over it.
            ExprNode* power = CasEvaluate(
                CasNewPower(CasCopyTree(f.base), CasIntegerFromLong(static_cast<std::int32_t>(j))));
            ExprNode* number = CasDiv(NumberNode(q.num), NumberNode(q.den));
            terms->push_back(CasDiv(number, power));
        }
    }
    return true;
}

}  // namespace tl
