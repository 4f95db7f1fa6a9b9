#include "algebra/solve/cas_factor_multi.h"

#include <vector>

#include "algebra/kernel/big_int_arith.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_poly_ext_gcd.h"
#include "algebra/kernel/cas_poly_gcd.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_term_list.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_degree.h"
#include "algebra/solve/cas_factor_driver.h"
#include "algebra/solve/cas_factor_zx.h"
#include "algebra/solve/cas_int_poly.h"

namespace tl {

namespace {

ExprNode* Int(int v) {
    return CasBigIntToNode(CasBigFromLong(v));
}

bool IsError(const ExprNode* e) {
    return e && e->kind == kExprError;
}

struct Setting {
    const ExprNode* x;
    std::vector<const ExprNode*> ys;
};

// Every y replaced by y + sign a (the point's value), expanded.
ExprNode* Shift(ExprNode* tree, const Setting& s, const std::vector<int>& point, int sign) {
    for (std::size_t j = 0; j < s.ys.size(); ++j) {
        ExprNode* repl = CasAdd(CasCopyTree(s.ys[j]), Int(sign * point[j]));
        tree = CasSubstituteEvaluate(tree, s.ys[j], repl);
        CasFreeTree(repl);
    }
    return CasExpandForTerms(tree);
}

// f (read) at the point, as a dense integer polynomial in x; false when a
// coefficient is not an integer.
bool ImageAt(const ExprNode* f, const Setting& s, const std::vector<int>& point, CasIntPoly* out) {
    ExprNode* t = CasCopyTree(f);
    for (std::size_t j = 0; j < s.ys.size(); ++j) {
        ExprNode* v = Int(point[j]);
        t = CasSubstituteEvaluate(t, s.ys[j], v);
        CasFreeTree(v);
    }
    ExprNode* list = CasPolyTermList(t, s.x);
    bool ok = CasIsTermList(list) && !CasForSomeArg(list, [](const ExprNode* pair) {
        return pair->args.first->kind != kExprInteger ||
               pair->args.rest->node->kind != kExprInteger;
    });
    if (ok) *out = CasIntPoly::FromTermList(list);
    CasFreeTree(list);
    return ok;
}

ExprNode* ToTree(const CasIntPoly& p, const ExprNode* x) {
    return CasPolyFromTermList(p.ToTermList(), CasCopyTree(x));
}

int TotalDegree(const ExprNode* term, const Setting& s) {
    int d = 0;
    for (const ExprNode* y : s.ys) d += CasDegreeIn(term, y);
    return d;
}

// The terms of the expanded e (read) of total degree i in the ys.
ExprNode* HomogeneousPart(const ExprNode* e, const Setting& s, int i) {
    ExprNode* sum = CasNewLeaf(kExprPlus, 0);
    auto take = [&](const ExprNode* t) {
        if (!CasIsZero(t) && TotalDegree(t, s) == i) CasAppendArg(sum, CasCopyTree(t));
        return false;
    };
    if (e->kind == kExprPlus)
        CasForSomeArg(e, take);
    else
        take(e);
    if (sum->argc == 0) {
        CasFreeTree(sum);
        return Int(0);
    }
    return CasEvaluate(sum);
}

ExprNode* Expand(ExprNode* e) {
    return CasExpandForTerms(e);
}

// p with its coefficient of x^d replaced by c (both consumed).
ExprNode* WithLead(ExprNode* p, int d, ExprNode* c, const Setting& s) {
    ExprNode* old = CasLeadingCoeff(p, s.x);
    ExprNode* change = CasMul(CasSub(c, old), CasPow(CasCopyTree(s.x), Int(d)));
    return Expand(CasAdd(p, change));
}

// Lifts T = G H from G0 H0 (integer polynomials in x) in the shifted ys,
// the leading coefficients in x forced to lc. G comes back on success.
bool LiftPair(const ExprNode* target, const ExprNode* lc, const CasIntPoly& g0,
              const CasIntPoly& h0, const Setting& s, ExprNode** factor) {
    ExprNode* G0 = ToTree(g0, s.x);
    ExprNode* H0 = ToTree(h0, s.x);
    ExprNode *bs = nullptr, *bt = nullptr, *bd = nullptr;
    ExprNode* g = CasPolyExtGcd(CasCopyTree(G0), CasCopyTree(H0), s.x, &bs, &bt, &bd);
    bool ok = !IsError(g) && CasPolyDegree(g, s.x) == 0;
    if (ok) {
        // bs G0 + bt H0 = 1 after dividing by bd g.
        ExprNode* scale = CasMul(bd, CasCopyTree(g));
        bs = Expand(CasDiv(bs, CasCopyTree(scale)));
        bt = Expand(CasDiv(bt, scale));
    } else {
        CasFreeTree(bd);
    }
    CasFreeTree(g);
    if (!ok) {
        CasFreeTree(bs);
        CasFreeTree(bt);
        CasFreeTree(G0);
        CasFreeTree(H0);
        return false;
    }
    ExprNode* G = WithLead(CasCopyTree(G0), g0.Degree(), CasCopyTree(lc), s);
    ExprNode* H = WithLead(CasCopyTree(H0), h0.Degree(), CasCopyTree(lc), s);
    int top = 0;
    if (target->kind == kExprPlus)
        CasForSomeArg(target, [&](const ExprNode* t) {
            top = std::max(top, TotalDegree(t, s));
            return false;
        });
    else
        top = TotalDegree(target, s);
    ExprNode* e = Expand(CasSub(CasCopyTree(target), CasMul(CasCopyTree(G), CasCopyTree(H))));
    for (int i = 1; i <= top && !CasIsZero(e); ++i) {
        CasPollBreak();
        ExprNode* c = HomogeneousPart(e, s, i);
        if (CasIsZero(c)) {
            CasFreeTree(c);
            continue;
        }
        // sigma H0 + tau G0 = c with deg sigma < deg G0.
        ExprNode *rem = nullptr, *mult = nullptr;
        ExprNode* quo = CasPolyPseudoDivide(Expand(CasMul(CasCopyTree(c), CasCopyTree(bt))),
                                            CasCopyTree(G0), s.x, &rem, &mult);
        ExprNode* sigma = Expand(CasDiv(rem, CasCopyTree(mult)));
        ExprNode* tau = Expand(CasAdd(CasMul(c, CasCopyTree(bs)),
                                      CasMul(CasDiv(quo, mult), CasCopyTree(H0))));
        G = Expand(CasAdd(G, sigma));
        H = Expand(CasAdd(H, tau));
        CasFreeTree(e);
        e = Expand(CasSub(CasCopyTree(target), CasMul(CasCopyTree(G), CasCopyTree(H))));
    }
    const bool closed = CasIsZero(e);
    CasFreeTree(e);
    CasFreeTree(bs);
    CasFreeTree(bt);
    CasFreeTree(G0);
    CasFreeTree(H0);
    CasFreeTree(H);
    if (!closed) {
        CasFreeTree(G);
        return false;
    }
    *factor = G;
    return true;
}

// The primitive part in x of an expanded polynomial (consumed).
ExprNode* PrimitiveIn(ExprNode* p, const ExprNode* x) {
    ExprNode* list = CasPolyTermList(p, x);
    if (!CasIsTermList(list)) return list;
    CasFreeTree(CasTermListPrimitivePart(list));
    return Expand(CasPolyFromTermList(list, CasCopyTree(x)));
}

// f(a) / g for integer polynomials where g divides exactly.
CasIntPoly ExactQuotient(const CasIntPoly& f, const CasIntPoly& g) {
    CasIntPoly rem = f, quo;
    const int dg = g.Degree();
    while (!rem.IsZero() && rem.Degree() >= dg) {
        BigInt* r = nullptr;
        BigInt* c = CasBigDivMod(CasBigCopy(rem.Lead()), CasBigCopy(g.Lead()), &r);
        CasBigFree(r);
        CasIntPoly term;
        term.Set(rem.Degree() - dg, c);
        rem.Sub(term * g);
        quo.Add(term);
    }
    return quo;
}

// The compositions of sum into m positive parts, in order, until visit
// answers true.
template <typename Visit>
bool ForCompositions(int m, int sum, std::vector<int>& point, std::size_t at, Visit&& visit) {
    if (at + 1 == static_cast<std::size_t>(m)) {
        point[at] = sum;
        return visit(point);
    }
    for (int v = 1; v <= sum - (m - static_cast<int>(at) - 1); ++v) {
        point[at] = v;
        if (ForCompositions(m, sum - v, point, at + 1, visit)) return true;
    }
    return false;
}

}  // namespace

ExprNode* CasFactorMultivariate(ExprNode* sum, ExprNode* vars) {
    Setting s;
    ExprNode* x = CasTakeMainVar(sum, vars);
    s.x = x;
    CasForSomeArg(vars, [&](const ExprNode* y) {
        s.ys.push_back(y);
        return false;
    });
    const int n = CasPolyDegree(sum, x);
    const int m = static_cast<int>(s.ys.size());
    auto done = [&](ExprNode* r) {
        CasFreeTree(x);
        CasFreeTree(vars);
        return r;
    };
    if (m == 0 || n <= 1) return done(sum);

    // A content in x (a polynomial in the other variables) is factored on
    // its own; the lifting wants a primitive polynomial.
    {
        ExprNode* list = CasPolyTermList(CasCopyTree(sum), x);
        if (CasIsTermList(list)) {
            ExprNode* content = CasTermListPrimitivePart(list);
            if (!CasIsIntegerN(content, 1) && !CasIsMinusOne(content) && !IsError(content)) {
                ExprNode* primitive = Expand(CasPolyFromTermList(list, CasCopyTree(x)));
                CasFreeTree(sum);
                ExprNode* p = CasFactorSquareFreeSum(primitive);
                return done(CasMul(CasFactorExpr(content), p));
            }
            CasFreeTree(content);
        }
        CasFreeTree(list);
    }

    // A point of small positive integers keeping the degree in x and a
    // square-free image. The search is bounded: past the sums m + 20 the
    // polynomial is returned whole, which is true.
    std::vector<int> point(static_cast<std::size_t>(m), 1);
    CasIntPoly image;
    bool found = false;
    for (int total = m; total <= m + 20 && !found; ++total) {
        found = ForCompositions(m, total, point, 0, [&](const std::vector<int>& p) {
            CasPollBreak();
            CasIntPoly im;
            if (!ImageAt(sum, s, p, &im) || im.Degree() != n) return false;
            if (CasHasRepeatedFactorModP(im.Residues(32749), 32749)) return false;
            image = std::move(im);
            return true;
        });
    }
    if (!found) return done(sum);

    BigInt* content = image.Content();
    CasIntPoly primitive = image;
    primitive.DivScalar(content);
    CasBigFree(content);
    int split = 0;
    std::vector<CasIntPoly> images;
    for (CasIntPoly& g : CasFactorIntegerPolyDense(std::move(primitive), 1, &split))
        if (g.Degree() >= 1) images.push_back(std::move(g));
    if (images.size() < 2 || images.size() > static_cast<std::size_t>(kCasMaxSubsetFactors))
        return done(sum);

    std::vector<ExprNode*> factors;
    ExprNode* f = sum;
    for (int d = 1; 2 * d <= CasPolyDegree(f, x) && images.size() >= 2;) {
        const std::size_t r = images.size();
        bool lifted = false;
        CasIntPoly fa;
        ImageAt(f, s, point, &fa);
        ExprNode* shifted = Shift(CasCopyTree(f), s, point, 1);
        ExprNode* lc = CasLeadingCoeff(shifted, x);
        ExprNode* target = Expand(CasMul(CasCopyTree(lc), CasCopyTree(shifted)));
        CasFreeTree(shifted);
        for (std::uint64_t mask = 1; mask + 1 < (std::uint64_t{1} << r) && !lifted; ++mask) {
            int deg = 0;
            CasIntPoly g;
            g.Set(0, CasBigFromLong(1));
            for (std::size_t i = 0; i < r; ++i)
                if ((mask >> i) & 1u) {
                    deg += images[i].Degree();
                    g = g * images[i];
                }
            if (deg != d) continue;
            CasIntPoly h = ExactQuotient(fa, g);
            CasIntPoly g0 = g, h0 = h;
            g0.Scale(h.Lead());
            h0.Scale(g.Lead());
            ExprNode* G = nullptr;
            if (!LiftPair(target, lc, g0, h0, s, &G)) continue;
            ExprNode* factor = PrimitiveIn(Shift(G, s, point, -1), x);
            ExprNode* cofactor = CasPolyDivide(CasCopyTree(f), CasCopyTree(factor));
            if (IsError(cofactor) || CasPolyDegree(cofactor, x) != CasPolyDegree(f, x) - d) {
                CasFreeTree(factor);
                CasFreeTree(cofactor);
                continue;
            }
            factors.push_back(factor);
            CasFreeTree(f);
            f = Expand(cofactor);
            std::vector<CasIntPoly> rest;
            for (std::size_t i = 0; i < r; ++i)
                if (!((mask >> i) & 1u)) rest.push_back(std::move(images[i]));
            images = std::move(rest);
            lifted = true;
        }
        CasFreeTree(lc);
        CasFreeTree(target);
        if (!lifted) ++d;  // on success the same degree is tried again
    }
    if (factors.empty()) return done(f);
    ExprNode* product = CasNewLeaf(kExprTimes, 0);
    for (ExprNode* g : factors) CasAppendArg(product, g);
    CasAppendArg(product, f);
    return done(CasEvaluate(product));
}

}  // namespace tl
