#include "algebra/solve/cas_binomial_split.h"

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_term_list.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

using Dense = std::vector<std::int64_t>;

// a times (t^k - 1), false on overflow.
bool MulBinomial(Dense& a, int k) {
    Dense r(a.size() + static_cast<std::size_t>(k), 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (__builtin_add_overflow(r[i + static_cast<std::size_t>(k)], a[i],
                                   &r[i + static_cast<std::size_t>(k)]) ||
            __builtin_sub_overflow(r[i], a[i], &r[i]))
            return false;
    }
    a = std::move(r);
    return true;
}

// a divided by (t^k - 1), which divides it exactly.
bool DivBinomial(Dense& a, int k) {
    const std::size_t n = a.size() - 1, kk = static_cast<std::size_t>(k);
    Dense q(n - kk + 1, 0);
    Dense r = a;
    for (std::size_t i = n + 1; i-- > kk;) {
        const std::int64_t c = r[i];
        q[i - kk] = c;
        r[i] = 0;
        if (__builtin_add_overflow(r[i - kk], c, &r[i - kk])) return false;
    }
    a = std::move(q);
    return true;
}

ExprNode* Int(std::int64_t v) {
    return CasBigIntToNode(CasBigFromLong(static_cast<std::int32_t>(v)));
}

bool IntegerNode(const ExprNode* n) {
    return n && n->kind == kExprInteger;
}

}  // namespace

std::vector<std::int64_t> CasCyclotomicCoefficients(int d) {
    if (d < 1) return {};
    if (d == 1) return {-1, 1};
    std::vector<int> primes;
    int rest = d;
    for (int p = 2; p * p <= rest; ++p) {
        if (rest % p != 0) continue;
        primes.push_back(p);
        while (rest % p == 0) rest /= p;
    }
    if (rest > 1) primes.push_back(rest);
    int f = 1;
    for (int p : primes) f *= p;
    // Phi_f = product over square-free m | f of (t^(f/m) - 1)^mu(m): the
    // factors with mu = 1 first, then the exact divisions.
    Dense a{1};
    const unsigned count = 1u << primes.size();
    for (int pass = 0; pass < 2; ++pass) {
        for (unsigned mask = 0; mask < count; ++mask) {
            int m = 1, bits = 0;
            for (std::size_t i = 0; i < primes.size(); ++i)
                if ((mask >> i) & 1u) {
                    m *= primes[i];
                    ++bits;
                }
            const bool even = bits % 2 == 0;
            if (pass == 0 && even && !MulBinomial(a, f / m)) return {};
            if (pass == 1 && !even && !DivBinomial(a, f / m)) return {};
        }
    }
    // An even number of -1 factors each time: the sign is right for f > 1.
    const int h = d / f;
    if (h == 1) return a;
    Dense r((a.size() - 1) * static_cast<std::size_t>(h) + 1, 0);
    for (std::size_t i = 0; i < a.size(); ++i) r[i * static_cast<std::size_t>(h)] = a[i];
    return r;
}

ExprNode* CasCyclotomicForm(int d, const ExprNode* x, const ExprNode* y) {
    const Dense c = CasCyclotomicCoefficients(d);
    if (c.empty()) return nullptr;
    const int top = static_cast<int>(c.size()) - 1;
    ExprNode* sum = CasNewLeaf(kExprPlus, 0);
    for (int k = top; k >= 0; --k) {
        const std::int64_t ck = c[static_cast<std::size_t>(k)];
        if (ck == 0) continue;
        if (ck > INT32_MAX || ck < INT32_MIN) {
            CasFreeTree(sum);
            return nullptr;
        }
        ExprNode* term = CasMul(Int(ck), CasPow(CasCopyTree(x), Int(k)));
        term = CasMul(term, CasPow(CasCopyTree(y), Int(top - k)));
        CasAppendArg(sum, term);
    }
    return CasEvaluate(sum);
}

namespace {

// The product of the cyclotomic forms Phi_d(x, y) over the divisors d of m
// that do not divide `skip` (0 skips none); takes x and y.
ExprNode* CyclotomicProduct(int m, int skip, ExprNode* x, ExprNode* y) {
    ExprNode* product = CasNewLeaf(kExprTimes, 0);
    for (int d = 1; d <= m; ++d) {
        if (m % d != 0 || (skip != 0 && skip % d == 0)) continue;
        ExprNode* f = CasCyclotomicForm(d, x, y);
        if (!f) {
            CasFreeTree(product);
            product = nullptr;
            break;
        }
        CasAppendArg(product, f);
    }
    ExprNode* result = nullptr;
    if (product) result = CasEvaluate(product);
    CasFreeTree(x);
    CasFreeTree(y);
    return result;
}

}  // namespace

ExprNode* CasPowerDifference(int n, ExprNode* x, ExprNode* y) { return CyclotomicProduct(n, 0, x, y); }

ExprNode* CasPowerSum(int n, ExprNode* x, ExprNode* y) {
    // x^n + y^n = (x^2n - y^2n) / (x^n - y^n): the forms of the divisors of
    // 2n that do not divide n.
    return CyclotomicProduct(2 * n, n, x, y);
}

ExprNode* CasExactRoot(const ExprNode* term, int n, int* status) {
    *status = 0;
    if (!IntegerNode(term)) return nullptr;
    ExprNode* root = CasPow(CasCopyTree(term), CasNewNode2(kExprRational, Int(1), Int(n)));
    if (IntegerNode(root)) {
        *status = 1;
        return root;
    }
    // c^(1/k) with k a proper divisor of n.
    if (root->kind == kExprPower) {
        const ExprNode* base = root->args.first;
        const ExprNode* e = root->args.rest->node;
        if (IntegerNode(base) && e->kind == kExprRational && CasIsOne(e->args.first) &&
            IntegerNode(e->args.rest->node)) {
            const int k = CasBigToShort(e->args.rest->node->integer);
            if (k > 1 && k < n && n % k == 0) {
                *status = n / k;
                ExprNode* c = CasCopyTree(base);
                CasFreeTree(root);
                return c;
            }
        }
    }
    CasFreeTree(root);
    return nullptr;
}

ExprNode* CasSplitBinomial(ExprNode* e, const ExprNode* var, int* done, bool* substituted) {
    *done = 0;
    if (substituted) *substituted = false;
    ExprNode* list = CasPolyTermList(CasCopyTree(e), var);
    if (!CasIsTermList(list) || CasTermListLength(list) != 2) {
        CasFreeTree(list);
        return e;
    }
    ExprNode *a = nullptr, *da = nullptr, *b = nullptr, *db = nullptr;
    ArgCell* cell = CasTermListFirst(list, &a, &da);
    if (cell) CasTermListNext(cell, &b, &db);
    const int n = CasTermListDegree(list);
    if (!IntegerNode(a) || !IntegerNode(b) || !IntegerNode(db) || !CasIsZero(db) || n < 2 ||
        CasIsZero(b)) {
        CasFreeTree(list);
        return e;
    }
    ExprNode* ca = CasCopyTree(a);
    ExprNode* cb = CasCopyTree(b);
    CasFreeTree(list);
    const bool negated = CasBigIsNegative(ca->integer);
    if (negated) {
        ca = CasMul(Int(-1), ca);
        cb = CasMul(Int(-1), cb);
    }
    int sa = 0;
    ExprNode* ra = CasExactRoot(ca, n, &sa);
    ExprNode* result = nullptr;
    if (sa == 1) {
        ExprNode* minusB = CasMul(Int(-1), CasCopyTree(cb));
        int sb = 0;
        ExprNode* rb = CasExactRoot(minusB, n, &sb);
        CasFreeTree(minusB);
        if (sb == 0 && n % 2 == 1) {
            // An odd sum: X^n + c^n = X^n - (-c)^n.
            rb = CasExactRoot(cb, n, &sb);
            if (rb) rb = CasMul(Int(-1), rb);
        } else if (sb == 0) {
            // An even sum X^n + c^n with c an integer.
            rb = CasExactRoot(cb, n, &sb);
            if (sb == 1) {
                result = CasPowerSum(n, CasMul(CasCopyTree(ra), CasCopyTree(var)), rb);
                rb = nullptr;
                sb = 0;
            } else if (rb) {
                CasFreeTree(rb);
                rb = nullptr;
                sb = 0;
            }
        }
        if (sb != 0) {
            ExprNode* x = CasMul(CasCopyTree(ra), CasCopyTree(var));
            if (sb != 1) {
                x = CasPow(x, Int(n / sb));
                if (substituted) *substituted = true;
            }
            result = CasPowerDifference(sb == 1 ? n : sb, x, rb);
        }
    }
    if (ra) CasFreeTree(ra);
    CasFreeTree(ca);
    CasFreeTree(cb);
    if (!result) return e;
    CasFreeTree(e);
    *done = 1;
    return negated ? CasMul(Int(-1), result) : result;
}

ExprNode* CasFactorListProduct(ExprNode* list, ExprNode* var) {
    ExprNode* product = nullptr;
    CasForSomeArg(list, [&](const ExprNode* f) {
        ExprNode* term = CasPolyFromTermList(CasCopyTree(f), CasCopyTree(var));
        if (product && term->kind != kExprError) {
            int done = 0;
            term = CasSplitBinomial(term, var, &done);
        }
        product = product ? CasMul(product, term) : term;
        return false;
    });
    CasFreeTree(list);
    CasFreeTree(var);
    return product ? product : Int(0);
}

}  // namespace tl
