#include "algebra/solve/cas_factor_zx.h"

#include <algorithm>
#include <deque>
#include <numeric>

#include "algebra/kernel/big_int_arith.h"
#include "algebra/kernel/big_int_bytes.h"
#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/big_int_power.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_int_term_list.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_prime_table.h"
#include "algebra/kernel/cas_term_list.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_berlekamp.h"
#include "algebra/solve/cas_hensel.h"

namespace tl {

namespace {

ExprNode* PolyList(const std::vector<CasIntPoly>& polys) {
    ExprNode* list = CasNewLeaf(kExprList, 0);
    for (const CasIntPoly& p : polys) CasAppendArg(list, p.ToTermList());
    return list;
}

// Every degree divided by c (all of them are multiples of c).
CasIntPoly DivDegrees(const CasIntPoly& f, int c) {
    CasIntPoly r;
    for (int i = 0; i <= f.Degree(); i += c)
        if (f.Coef(i)) r.Set(i / c, CasBigCopy(f.Coef(i)));
    return r;
}

CasIntPoly MulDegrees(const CasIntPoly& f, int c) {
    CasIntPoly r;
    for (int i = f.Degree(); i >= 0; --i)
        if (f.Coef(i)) r.Set(i * c, CasBigCopy(f.Coef(i)));
    return r;
}

// f over x: every degree lowered by one (the constant term is 0).
CasIntPoly ShiftDown(const CasIntPoly& f) {
    CasIntPoly r;
    for (int i = f.Degree(); i >= 1; --i)
        if (f.Coef(i)) r.Set(i - 1, CasBigCopy(f.Coef(i)));
    return r;
}

int ExponentGcdDivisor(const CasIntPoly& f) {
    int g = 0, terms = 0;
    for (int i = 0; i <= f.Degree(); ++i) {
        if (!f.Coef(i)) continue;
        ++terms;
        g = std::gcd(g, i);
        if (g == 1) return 1;
    }
    if (terms < 2) return 1;
    return f.Degree() == g ? CasDivideBySmallPrime(g) : g;
}

bool LeadNegative(const CasIntPoly& f) {
    return f.Lead() && CasBigIsNegative(f.Lead());
}

CasIntPoly Constant(long v) {
    CasIntPoly c;
    c.Set(0, CasBigFromLong(v));
    return c;
}

CasIntPoly Variable() {
    CasIntPoly x;
    x.Set(1, CasBigFromLong(1));
    return x;
}

std::vector<int> CutDegrees(std::vector<int> d, int bound) {
    d.erase(std::remove_if(d.begin(), d.end(), [bound](int v) { return v > bound; }), d.end());
    return d;
}

int FindOneFactorDense(const CasIntPoly& f, int minDegree, CasIntPoly* g, CasIntPoly* h) {
    const CasPrimeChoice choice = CasChooseFactorPrimeDense(f, nullptr);
    if (choice.prime == 0) return 0;
    const std::vector<int> degrees = CutDegrees(choice.degrees, (f.Degree() + 1) / 2);
    if (degrees.empty()) return 0;
    int err = 0;
    BigInt* bound = CasFactorCoefficientBound(f, &err);
    if (!bound) return 0;
    int found = 0;
    const CasLiftedConstants lifted(f, choice.factors, choice.prime);
    for (int d : degrees) {
        if (d < minDegree) continue;
        if (CasTrySubsetsDense(f, choice.factors, d, bound, choice.prime, g, h, nullptr, &lifted)) {
            found = d;
            break;
        }
    }
    CasBigFree(bound);
    return found;
}

// The queue of the univariate driver on dense polynomials.
std::vector<CasIntPoly> FactorDense(CasIntPoly f, bool allowReduce, int* split) {
    *split = 0;
    std::vector<CasIntPoly> out;
    if (LeadNegative(f)) {
        f.Negate();
        out.push_back(Constant(-1));
    }
    std::deque<CasIntPoly> queue;
    queue.push_back(std::move(f));
    while (!queue.empty()) {
        CasPollBreak();
        CasIntPoly r = std::move(queue.front());
        queue.pop_front();
        if (r.Degree() < 2) {
            out.push_back(std::move(r));
            continue;
        }
        if (!r.Coef(0)) {
            out.push_back(Variable());
            queue.push_back(ShiftDown(r));
            *split = 1;
            continue;
        }
        if (allowReduce) {
            bool reduced = false;
            for (int c = ExponentGcdDivisor(r); c > 1; c = CasDivideBySmallPrime(c)) {
                int inner = 0;
                std::vector<CasIntPoly> parts = FactorDense(DivDegrees(r, c), false, &inner);
                if (parts.size() > 1) {
                    for (CasIntPoly& part : parts) queue.push_back(MulDegrees(part, c));
                    reduced = true;
                    break;
                }
            }
            if (reduced) {
                *split = 1;
                continue;
            }
        }
        *split = 0;
        CasIntPoly g, h;
        const int d = FindOneFactorDense(r, 1, &g, &h);
        if (d == 0) {
            out.push_back(std::move(r));
            continue;
        }
        out.push_back(std::move(g));
        if (h.Degree() < d || h.Degree() <= 1)
            out.push_back(std::move(h));
        else
            queue.push_back(std::move(h));
        *split = 1;
    }
    return out;
}

}  // namespace

int CasDivideBySmallPrime(int n) {
    if (n < 4) return 1;
    const auto primes = CasPrimeTable();
    for (int i = 0; i < 15; ++i)
        if (n % primes[static_cast<std::size_t>(i)] == 0) return n / primes[static_cast<std::size_t>(i)];
    return 1;
}

bool CasHasRepeatedFactorModP(const CasZpPoly& f, std::uint16_t p) {
    const CasZpPoly d = CasZpDeriv(f, p);
    if (d.empty()) return true;
    return CasZpDegree(CasZpGcd(f, d, p)) > 0;
}

bool CasIsUnluckyPrime(const CasIntPoly& f, std::uint16_t p) {
    if (!f.Lead() || CasBigResidue(f.Lead(), p) == 0) return true;
    return CasHasRepeatedFactorModP(f.Residues(p), p);
}

std::vector<int> CasSubsetDegreeSetDense(const std::vector<CasZpPoly>& factors) {
    std::vector<int> degrees;
    for (const CasZpPoly& f : factors) degrees.push_back(CasZpDegree(f));
    return CasSubsetDegreeSetOf(degrees);
}

std::vector<int> CasSubsetDegreeSetOf(const std::vector<int>& degrees) {
    const std::size_t n = degrees.size();
    if (n > static_cast<std::size_t>(kCasMaxSubsetFactors) || n < 2) return {};
    int total = 0;
    for (int d : degrees) total += d;
    // Reachable degree sums by a bitset walk over the factors: the same set
    // as every proper nonempty mask gives, without the 2^n loop.
    std::vector<char> reach(static_cast<std::size_t>(total) + 1, 0);
    reach[0] = 1;
    for (int d : degrees) {
        for (int s = total; s >= d; --s)
            if (reach[static_cast<std::size_t>(s - d)]) reach[static_cast<std::size_t>(s)] = 1;
    }
    std::vector<int> out;
    for (int s = 1; s < total; ++s)
        if (reach[static_cast<std::size_t>(s)]) out.push_back(s);
    return out;
}

CasPrimeChoice CasChooseFactorPrimeDense(const CasIntPoly& f, const BigInt* avoid) {
    CasPrimeChoice best;
    bool haveDegrees = false;
    int usable = 0;
    int bestMin = -1;
    std::size_t bestCount = 0;
    CasZpPoly bestImage;
    // Only the count and degrees of a prime's factors decide the choice:
    // they come from the distinct-degree split, and only the chosen prime's
    // factors are split apart.
    const auto primes = CasPrimeTable();
    for (std::size_t k = 1; k < primes.size(); ++k) {
        const std::uint16_t p = primes[k];
        if (avoid && !CasBigIsZero(avoid) && CasBigResidue(avoid, p) == 0) continue;
        if (CasIsUnluckyPrime(f, p)) continue;
        CasPollBreak();
        ++usable;
        CasZpPoly fp = f.Residues(p);
        const std::vector<int> degrees = CasFactorDegreesModP(CasZpMonic(fp, p), p);
        const std::vector<int> s = CasSubsetDegreeSetOf(degrees);
        bool stop = false;
        // A prime with more factors than the subsets are formed for tells
        // nothing about the degrees: it leaves the set as it is.
        const bool informative = degrees.size() <= static_cast<std::size_t>(kCasMaxSubsetFactors);
        if (!informative) {
        } else if (!haveDegrees) {
            best.degrees = s;
            haveDegrees = true;
        } else {
            std::vector<int> both;
            std::set_intersection(best.degrees.begin(), best.degrees.end(), s.begin(), s.end(),
                                  std::back_inserter(both));
            stop = both.size() == best.degrees.size() || both.empty();
            best.degrees = std::move(both);
        }
        int least = 32767;
        for (int d : degrees) least = std::min(least, d);
        if (best.prime == 0 || degrees.size() < bestCount ||
            (degrees.size() == bestCount && least >= bestMin)) {
            best.prime = p;
            bestCount = degrees.size();
            bestImage = std::move(fp);
            bestMin = least;
        }
        if (stop || bestCount <= 3 || usable >= kCasFactorPrimeTries) break;
    }
    if (best.prime != 0) {
        const std::uint16_t lc = bestImage.back();
        best.factors = CasFactorModPDense(CasZpMonic(bestImage, best.prime), best.prime);
        if (lc != 1) best.factors[0] = CasZpScale(best.factors[0], lc, best.prime);
    }
    return best;
}

std::vector<CasIntPoly> CasFactorIntegerPolyDense(CasIntPoly f, int allowReduce, int* split) {
    return FactorDense(std::move(f), allowReduce != 0, split);
}

ExprNode* CasFactorIntegerPoly(ExprNode* list, int allowReduce, int* split) {
    CasIntPoly f = CasIntPoly::FromTermList(list);
    CasFreeTree(list);
    return PolyList(FactorDense(std::move(f), allowReduce != 0, split));
}

int CasLiftExponent(std::uint16_t p, const BigInt* bound) {
    BigInt* q = CasBigFromLong(static_cast<long>(p) * p);
    BigInt* prime = CasBigFromLong(p);
    int k = 2;
    while (k < 32000 && CasBigCompareMagnitude(q, bound) == 2) {
        q = CasBigMul(q, CasBigCopy(prime));
        ++k;
    }
    CasBigFree(q);
    CasBigFree(prime);
    return k;
}

}  // namespace tl
